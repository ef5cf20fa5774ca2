/*
 * Creation of band records on the report heap and the height they are placed at.
 */
#include "model/band_record.h"

#include <algorithm>

#include "model/object_record.h"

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

void tfUnlinkBandObject(TFBandRecord* band, TFObjectRecord* object) {
    // An object that was never put into the list leaves the band's ends alone.
    if (object->previous)
        object->previous->next = object->next;
    else if (band->firstObject == object)
        band->firstObject = object->next;
    if (object->next)
        object->next->previous = object->previous;
    else if (band->lastObject == object)
        band->lastObject = object->previous;
    object->next = object->previous = nullptr;
}

void tfInsertBandObject(TFBandRecord* band, TFObjectRecord* object, TFObjectRecord* before) {
    object->band = band;
    object->next = before;
    object->previous = before ? before->previous : band->lastObject;
    if (object->previous)
        object->previous->next = object;
    else
        band->firstObject = object;
    if (before)
        before->previous = object;
    else
        band->lastObject = object;
}
