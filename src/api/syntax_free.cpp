/*
 * Release of definition text handed to the host (see include/tabulaform.h).
 */
#include "tabulaform.h"

#include "control/export_guard.h"
#include "host/shr/heap.h"

int tfSyntaxFree(ZVHeap* heap, char16_t* text) {
    if (!heap) return 0;
    return tfExportBoundary(nullptr, 0, [&] { return zvshrPoolFree(heap, text); });
}
