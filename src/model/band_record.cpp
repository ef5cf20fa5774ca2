/*
 * Creation of band records on the report heap and the height they are placed at.
 */
#include "model/band_record.h"

#include <algorithm>

TFBandRecord* tfNewBandRecord(ZVHeap* heap, ZVGroup group, uint16_t flag1) {
    auto* band = static_cast<TFBandRecord*>(zvshrPoolAlloc(heap, sizeof(TFBandRecord), group));
    band->flag1 = flag1;
    band->flag2 = 1;
    return band;
}

int32_t tfGetBandHeight(const TFBandRecord* band) {
    if (!band) return 0;
    return band->heightAutosize ? std::max(band->height, band->autosizedHeight) : band->height;
}
