/*
 * The look-up of a report's engine graph by its object's name (business_graph.h).
 */
#include "graph/business_graph.h"

#include <string>

#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"

namespace {

constexpr size_t kGraphNameMax = 390;

}  // namespace

TFBusinessGraph* tfFindGraphByName(TFReportRecord* record, const char16_t* name) {
    // A nested child's record is refused before the look-up, whatever graphs it holds.
    if (!record || !name || (record->state2 & TF_STATE2_NESTED_CHILD)) return nullptr;
    std::u16string key(name, std::min(wcslen(name), kGraphNameMax));
    TFObjectRecord* object = tfFindLayoutObject(record, key.c_str());
    if (!object || object->kind != TF_OBJ_GRAPH) return nullptr;
    // The cast checks nothing itself, so the kind test must come first; an empty side block passes
    // through as null.
    return static_cast<TFBusinessGraph*>(object->sideBlock);
}
