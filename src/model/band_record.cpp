/*
 * Creation of band records on the report heap.
 */
#include "model/band_record.h"

TFBandRecord* tfNewBandRecord(ZVHeap* heap, ZVGroup group, uint16_t flag1) {
    auto* band = static_cast<TFBandRecord*>(zvshrPoolAlloc(heap, sizeof(TFBandRecord), group));
    band->flag1 = flag1;
    band->flag2 = 1;
    return band;
}
