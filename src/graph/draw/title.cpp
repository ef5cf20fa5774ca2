/*
 * The graph's title (paint_pass.h): placed in its area by the pass, and drawn again
 * on the cached picture when a title of the same shape replaces it, without a new
 * layout.
 */
#include "graph/engine/expression_report.h"
#include "graph/engine/fill_select.h"
#include "graph/engine/graph.h"
#include "graph/draw/paint_pass.h"
#include "platform/gdi.h"

BGRDrawnObject* BGRPlaceTitle(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    pass.drawing->RemoveObjects(kBGRClickedTitle);
    const std::u16string shown = BGRShownLabel(g, 1);
    if (shown.empty()) return nullptr;
    BGRText* text = g->title->Text();
    const BGRLayout& a = pass.layout;
    const RECT box{a.left[kBGRTitleArea], a.top[kBGRTitleArea], a.Right(kBGRTitleArea), a.Bottom(kBGRTitleArea)};
    int32_t x = 0, y = 0;
    if (text->Anchor(pass.reference, shown.c_str(), box, &x, &y) != 0) return nullptr;
    BGRDrawnObject* owner = pass.drawing->AddObject(kBGRClickedTitle, kBGRClickedTitle);
    BGRPainterPart* part = pass.drawing->AddPart(owner, BGRPainterPart::kText, kBGRNoDepthKey);
    part->text = text;
    part->words = shown;
    part->anchor = {x, y};
    part->horizontal = text->horizontalAlignment;
    part->vertical = text->verticalAlignment;
    part->box = box;
    return owner;
}

void BGRRedrawTitle(BGRGraph* g) {
    if (!g->painted || !g->picture) return;
    HDC window = GetDC(g->window);
    if (!window) return;
    HDC memory = CreateCompatibleDC(window);
    ReleaseDC(g->window, window);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, g->picture);
    BGRDrawing& drawing = BGRDrawingOf(g);
    BGRPass pass{g, memory, memory, &drawing, drawing.layout, 0, 0, {}};
    const BGRLayout& a = drawing.layout;
    RECT area{a.left[kBGRTitleArea], a.top[kBGRTitleArea], a.Right(kBGRTitleArea), a.Bottom(kBGRTitleArea) + 1};
    BGRDCState state{};
    BGRSelectFill(g->Style(), memory, memory, &state, 1, nullptr);
    FillRect(memory, &area, static_cast<HBRUSH>(GetCurrentObject(memory, OBJ_BRUSH)));
    BGRRestoreFill(&state, memory);
    // The title's label needs the expression report, which lives for one drawing.
    if (BGREnsureExpressionAnchor(g)) BGRFillGraphColumns(g);
    if (BGRDrawnObject* title = BGRPlaceTitle(pass))
        for (const BGRPainterPart* part : title->parts) part->Paint(memory, memory);
    BGRDestroyExpressionAnchor(g);
    SelectObject(memory, old);
    DeleteDC(memory);
}
