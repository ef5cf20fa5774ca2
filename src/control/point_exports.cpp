/*
 * The exported functions of points in the control's client area (tf_current.h): the
 * row and column at a point, whether a point lies off every editable item, a point
 * made relative to an object, and the drag objects a host makes for what lies under
 * a point.
 */
#include "tf_current.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "control/export_guard.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "paint/hit_test.h"
#include "paint/view_geometry.h"
#include "platform/win32_types.h"
#include "rows/row_operations.h"
#include "tf_properties.h"

namespace {

constexpr size_t kObjectNameChars = 49;

// The pointed row and object of a point search, cleared again when the search is
// done so that no later operation takes them for the mouse's.
class PointSearch {
public:
    PointSearch(TFReportRecord* record, int32_t x, int32_t y) : record_(record) { tfFindObjectAtPoint(record, x, y); }
    ~PointSearch() {
        record_->pointedRow = 0;
        record_->pointedObject = nullptr;
    }
    PointSearch(const PointSearch&) = delete;
    PointSearch& operator=(const PointSearch&) = delete;
    int32_t row() const { return record_->pointedObject || record_->pointedRow > 0 ? record_->pointedRow : 0; }
    TFObjectRecord* object() const { return record_->pointedObject; }

private:
    TFReportRecord* record_;
};

int32_t columnOf(const TFObjectRecord* object) {
    return object && object->kind == TF_OBJ_COLUMN ? reinterpret_cast<const TFColumnRecord*>(object)->columnId : 0;
}

}  // namespace

TF_EXPORT int32_t tfGetRowColUnderPoint(HWND__* window, int32_t x, int32_t y, int32_t* row, int32_t* column) {
    if (row) *row = 0;
    if (column) *column = 0;
    return tfWindowExport(window, 0, [&](TFReportRecord* record) {
        PointSearch search(record, x, y);
        if (row) *row = search.row();
        if (column) *column = columnOf(search.object());
        return search.row() > 0 ? 1 : 0;
    });
}

TF_EXPORT int32_t tfIsPointOutsideEditCol(HWND__* window, int32_t x, int32_t y) {
    return tfWindowExport(window, 0, [&](TFReportRecord* record) {
        int32_t row = 0, tab = 0;
        return tfGetObjectUnderPoint(record, x, y, &row, &tab) ? 0 : 1;
    });
}

TF_EXPORT int16_t tfClientToObject(HWND__* window, const char16_t* name, POINT* point, int32_t row) {
    if (!point || !name) return -5;
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        std::u16string lower(name, std::min(std::char_traits<char16_t>::length(name), kObjectNameChars));
        for (char16_t& c : lower) c = char16_t(std::towlower(c));
        TFObjectRecord* object = tfFindLayoutObject(record, lower.c_str());
        if (!object) return int16_t(-6);
        row = std::clamp(row, 1, std::max(tfRowCount(record), 1));
        const int32_t keptRow = record->currentRow;
        record->currentRow = row - 1;
        const bool rightPane = record->splitPosition > 0 && point->x > record->splitPosition;
        RECT box{};
        tfGetObjectBoxRect(record, &box, row - 1, object, rightPane);
        record->currentRow = keptRow;
        point->x -= box.left;
        point->y -= box.top;
        return int16_t(0);
    });
}

TF_EXPORT int16_t tfDragObjectCreate(HWND__* window, int32_t x, int32_t y, ZVVMObject** object, int32_t* row) {
    if (!object || !row) return -5;
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        PointSearch search(record, x, y);
        *row = search.row();
        TFObjectRecord* found = search.object();
        *object = tfCreatePropertyObject(record, found, int16_t(columnOf(found)));
        return int16_t(0);
    });
}

TF_EXPORT int16_t tfDragObjectDestroy(HWND__* window, ZVVMObject* object) {
    return tfWindowExport(window, int16_t(-5), [&](TFReportRecord* record) {
        if (object) tfReleaseHostObject(record->scriptMachine, object);
        return int16_t(0);
    });
}
