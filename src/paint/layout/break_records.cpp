/*
 * The group-break and repeated-header records (see break_records.h).
 */
#include "paint/layout/break_records.h"

#include <cstddef>

TFGroupBreak* tfNewGroupBreak(ZVHeap* heap, int32_t levels) {
    const size_t count = levels > 0 ? size_t(levels) : 1;
    auto* b = static_cast<TFGroupBreak*>(
        zvshrPoolAlloc(heap, offsetof(TFGroupBreak, heights) + 2 * count * sizeof(int32_t), 0));
    b->levels = levels;
    b->startLevel = b->endLevel = -1;
    return b;
}

TFRepeatedHeaders* tfNewRepeatedHeaders(ZVHeap* heap, int32_t levels) {
    const size_t count = levels > 0 ? size_t(levels) : 1;
    auto* r = static_cast<TFRepeatedHeaders*>(
        zvshrPoolAlloc(heap, offsetof(TFRepeatedHeaders, heights) + count * sizeof(int32_t), 0));
    r->levels = levels;
    return r;
}
