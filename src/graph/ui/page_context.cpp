/*
 * The context of an open graph page (page_context.h).
 */
#include "graph/ui/page_context.h"

#include <new>

#include "graph/engine/graph.h"
#include "platform/dialog.h"
#include "platform/window.h"

// Ties a heap-allocated context to a page window through its DWLP_USER slot, from creation through
// lookup to release. Placement new gives the raw block its member defaults before the request is
// set and the pointer stored.
BGRPageContext* BGRPageContextCreate(HWND page, BGRPageRequest* request) {
    if (!request || !request->graph) return nullptr;
    void* block = nullptr;
    try {
        block = zvshrPoolAlloc(request->graph->heap, sizeof(BGRPageContext), request->graph->group);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    auto* context = new (block) BGRPageContext;
    context->request = request;
    SetWindowLongPtrW(page, DWLP_USER, reinterpret_cast<LONG_PTR>(context));
    return context;
}

BGRPageContext* BGRPageContextOf(HWND page) {
    return reinterpret_cast<BGRPageContext*>(GetWindowLongPtrW(page, DWLP_USER));
}

void BGRPageContextFree(HWND page) {
    BGRPageContext* context = BGRPageContextOf(page);
    if (!context) return;
    SetWindowLongPtrW(page, DWLP_USER, 0);
    // The heap is reached through the context's request, so the request and its graph must outlive
    // the page's context.
    zvshrPoolFree(context->request->graph->heap, context);
}
