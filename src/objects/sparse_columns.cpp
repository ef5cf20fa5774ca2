/*
 * The report's sparse columns (see sparse_columns.h).
 */
#include "objects/sparse_columns.h"

#include <string>

#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/object_lookup.h"

namespace {

// Entries the list grows by.
constexpr uint32_t kGrowth = 10;

// Takes null and answers false for it, so the result of objectOfItem can be passed in without a
// check of its own.
bool canBeSparse(const TFObjectRecord* object) {
    return object && (object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE);
}

// Touches the mark only on the two kinds that can be sparse; on any other kind the flags stay as
// they are.
void clearMark(TFObjectRecord* object, void*) {
    if (canBeSparse(object)) object->flags &= uint16_t(~TF_OBJF_SPARSE_REPEAT);
}

// The object one item of the names stands for, or null.
TFObjectRecord* objectOfItem(const TFReportRecord* record, const std::u16string& item) {
    if (item.empty()) return nullptr;
    // The first character alone decides how the item is read. Reading stops at the first character
    // that is no digit, so "12abc" stands for column 12 and is never tried as a name.
    if (item[0] >= u'0' && item[0] <= u'9') {
        int32_t n = 0;
        for (char16_t c : item) {
            // The limit is tested before the next digit is added, so n cannot pass 655359 (65535 *
            // 10 + 9) and never overflows, however long the item is.
            if (c < u'0' || c > u'9' || n > 0xFFFF) break;
            n = n * 10 + (c - u'0');
        }
        const TFTableColumn* column = tfTableColumnOf(record, n);
        if (!column || (column->flags & TF_COLF_DELETED)) return nullptr;
        return tfColumnObjectOf(record, uint16_t(n));
    }
    // Layout objects come before table columns, so an object hides a column of the same name.
    if (TFObjectRecord* object = tfFindLayoutObject(record, item.c_str())) return object;
    const uint16_t n = tfFindColumnByName(record, item.c_str());
    return n ? tfColumnObjectOf(record, n) : nullptr;
}

bool append(TFReportRecord* record, TFObjectRecord* object) {
    if (record->sparseCount == record->sparseCapacity) {
        // The capacity goes from 0 to 10, 20 and so on. It is stored only once the new block is
        // there, so a failed growth leaves list, count and capacity matching.
        const uint32_t capacity = record->sparseCapacity + kGrowth;
        auto* grown = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, record->sparseObjects, capacity * sizeof(TFObjectRecord*), 0));
        if (!grown) return false;
        record->sparseObjects = grown;
        record->sparseCapacity = capacity;
    }
    record->sparseObjects[record->sparseCount++] = object;
    return true;
}

}  // namespace

int tfResolveSparseColumns(TFReportRecord* record) {
    if (!record) return 0;
    tfForEachObject(record, clearMark, nullptr);
    // Only the count is reset; the array and its capacity stay for the next fill.
    record->sparseCount = 0;
    const char16_t* names = record->sparseNames;
    if (!names) return 1;
    std::u16string item;
    for (const char16_t* p = names;; ++p) {
        // The closing zero ends an item just as a tab does, so the last item is taken before the
        // loop returns.
        if (*p != u'\t' && *p != 0) {
            item += *p;
            continue;
        }
        TFObjectRecord* object = objectOfItem(record, item);
        if (canBeSparse(object) && !append(record, object)) return 0;
        item.clear();
        if (*p == 0) return 1;
    }
}
