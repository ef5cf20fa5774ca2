/*
 * The exported expression anchor of a graph: the hidden report's window asked for,
 * handed to a parent window (the caller then owns it), given back, destroyed, and the
 * computed-column number of a text.
 */
#include "bgr_graph.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/graph.h"
#include "platform/window.h"

TF_EXPORT int32_t BGR_GetExpressionAnchor(BGRGraph* g, HWND__** window) {
    return bgrGuard(-1, [&] {
        HWND anchor = BGREnsureExpressionAnchor(g);
        if (window) *window = anchor;
        return anchor ? 0 : -1;
    });
}

TF_EXPORT int32_t BGR_SetExpressionAnchorEx(BGRGraph* g, HWND__* parent, HWND__** window, int32_t textIndex) {
    return bgrGuard(-1, [&] {
        if (window) *window = nullptr;
        if (textIndex < 0 || textIndex > 9) return -1;
        if (g->expressionAnchor && !IsWindow(g->expressionAnchor)) g->expressionAnchor = nullptr;
        if (!g->expressionAnchor && BGRMakeExpressionAnchor(g, textIndex) != 0) return -1;
        SetParent(g->expressionAnchor, parent);
        g->ownsAnchor = 0;
        if (window) *window = g->expressionAnchor;
        return 0;
    });
}

TF_EXPORT int32_t BGR_SetExpressionAnchor(BGRGraph* g, HWND__* parent, HWND__** window) {
    return BGR_SetExpressionAnchorEx(g, parent, window, 0);
}

TF_EXPORT int32_t BGR_ReleaseExpressionAnchor(BGRGraph* g) {
    g->ownsAnchor = 1;
    return 0;
}

TF_EXPORT int32_t BGR_DestroyExpressionAnchor(BGRGraph* g) { return BGRDestroyExpressionAnchor(g); }

TF_EXPORT int16_t BGR_GetExpressionComputeColumnNumber(BGRGraph* g, int32_t textIndex) {
    return textIndex >= 0 && textIndex <= 9 ? g->computedColumns[textIndex] : int16_t(0);
}
