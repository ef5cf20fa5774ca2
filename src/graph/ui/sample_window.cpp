/*
 * GraphWindowProc: the graph page's sample, the page's working copy drawn over
 * the static it subclasses.
 */
#include <cstdint>

#include "bgr_graph.h"
#include "graph/ui/page_context.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"

// Paints the page's working copy over the whole client area of the sample control, then hands the
// message on to the procedure the control had before. The context comes from the parent page, so
// the sample keeps no state of its own.
intptr_t GraphWindowProc(HWND window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const BGRPageContext* context = BGRPageContextOf(GetParent(window));
    if (!context || !context->workingCopy) return 0;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client;
        GetClientRect(window, &client);
        BGR_ShowGraph(context->workingCopy, dc, 0, 0, client.right, client.bottom);
        EndPaint(window, &ps);
    }
    // EndPaint has already closed the paint cycle, so the earlier procedure finds no area left to
    // repaint.
    return context->sampleProc ? CallWindowProcW(context->sampleProc, window, message, wParam, lParam)
                               : DefWindowProcW(window, message, wParam, lParam);
}
