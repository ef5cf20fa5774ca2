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
    tfUnlinkBandObject(object->band, object);
    tfInsertBandObject(target, object, toFront ? nullptr : target->firstObject);
    repaint(record);
    return 0;
}
