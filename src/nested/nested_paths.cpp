/*
 * Path strings of nested children (nested_paths.h).
 */
#include "nested/nested_paths.h"

#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"

namespace {

// Climbs the parent links from the record and appends one decimal number per level, so a record
// that is not a nested child yields an empty path. The callback receives each level's link.
template <typename Part>
std::u16string pathOf(const TFReportRecord* record, Part part) {
    std::u16string path;
    for (const TFReportRecord* r = record; tfIsNestedChild(r); r = r->nestedLink->parent) {
        if (!path.empty()) path += u'_';
        for (char c : std::to_string(part(r->nestedLink))) path += char16_t(c);
    }
    return path;
}

}  // namespace

std::u16string tfNestedIdPath(const TFReportRecord* record) {
    return pathOf(record, [](const TFNestedLink* link) -> unsigned {
        // A level whose object is missing or is not a report still contributes 0, which keeps the
        // number of parts equal to the nesting depth.
        const TFObjectRecord* object = link->object;
        return object && object->kind == TF_OBJ_REPORT ? reinterpret_cast<const TFNestedReportRecord*>(object)->number
                                                       : 0;
    });
}

std::u16string tfNestedRowPath(const TFReportRecord* record) {
    // boundRow is 0-based, so row 4 is written as 5.
    return pathOf(record, [](const TFNestedLink* link) -> unsigned long { return static_cast<unsigned long>(link->boundRow) + 1; });
}

int tfNestedDepthSuffix(const TFReportRecord* record, int start) {
    for (const TFReportRecord* r = record; tfIsNestedChild(r); r = r->nestedLink->parent) ++start;
    return start;
}
