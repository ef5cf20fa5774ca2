/*
 * The attribute values of a removed object given back (see removed_object_values.h).
 */
#include "definition/removed_object_values.h"

#include <algorithm>
#include <vector>

#include "definition/image_layout.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "model/nested_release.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/nested_report_object.h"

void tfFreeRemovedObjectValues(TFReportRecord* record, TFObjectRecord* object) {
    const TFImageLayout* layout = object ? tfImageObjectLayout(object->kind) : nullptr;
    if (!layout) return;
    // A kind may keep one value in two fields (an ink picture's pointer): each value
    // is freed once.
    std::vector<TFAttrValue*> values;
    for (size_t i = 0; i < layout->count; ++i) {
        const TFImageField& field = layout->fields[i];
        if (field.value != TF_IV_ATTR || !field.member) continue;
        auto** slot = static_cast<TFAttrValue**>(field.member(object));
        if (!*slot) continue;
        if (std::find(values.begin(), values.end(), *slot) == values.end()) values.push_back(*slot);
        *slot = nullptr;
    }
    for (TFAttrValue* value : values) tfFreeExpr(record->heap, value);
    // A nested report takes its children and its argument block with it.
    if (object->kind == TF_OBJ_REPORT) {
        tfReleaseNestedObject(record, object);
        auto* nested = reinterpret_cast<TFNestedReportRecord*>(object);
        tfFreeNestArguments(record->heap, nested->arguments);
        nested->arguments = nullptr;
    }
}
