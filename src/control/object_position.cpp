/*
 * Moving a layout object between bands (object_position.h).
 */
#include "control/object_position.h"

#include <algorithm>
#include <string>

#include "host/shr/wstr.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "platform/paint.h"

namespace {

constexpr size_t kNameLimit = 389;

void unlink(TFObjectRecord* object) {
    TFBandRecord* band = object->band;
    if (object->previous)
        object->previous->next = object->next;
    else
        band->firstObject = object->next;
    if (object->next)
        object->next->previous = object->previous;
    else
        band->lastObject = object->previous;
    object->next = object->previous = nullptr;
}

void link(TFObjectRecord* object, TFBandRecord* band, bool atEnd) {
    object->band = band;
    if (atEnd) {
        object->previous = band->lastObject;
        if (band->lastObject)
            band->lastObject->next = object;
        else
            band->firstObject = object;
        band->lastObject = object;
        return;
    }
    object->next = band->firstObject;
    if (band->firstObject)
        band->firstObject->previous = object;
    else
        band->lastObject = object;
    band->firstObject = object;
}

void repaint(const TFReportRecord* record) {
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}

}  // namespace

int16_t tfPositionObject(TFReportRecord* record, const char16_t* name, const char16_t* band, int32_t toFront) {
    if ((record->state2 & TF_STATE2_NESTED_CHILD) || !name) return -5;
    std::u16string wanted(name);
    wanted.resize(std::min(wanted.size(), kNameLimit));
    TFObjectRecord* object = tfFindLayoutObject(record, wanted.c_str());
    if (!object || !object->band) return -5;
    TFBandRecord* target = tfBandOfName(record, band);
    if (!target) target = object->band;
    repaint(record);
    unlink(object);
    link(object, target, toFront != 0);
    repaint(record);
    return 0;
}
