/*
 * The external slot that hands a host painter the names of a crosstab's definition:
 * the source columns and the items of its rows, columns and values, each as an
 * array of texts on the record's heap with its count.
 */
#include <string>
#include <vector>

#include "api/external_slots.h"
#include "crosstab/crosstab_lists.h"
#include "host/shr/heap.h"

namespace tfexternal {
namespace {

void handOut(TFReportRecord* record, const std::vector<std::u16string>& names, char16_t*** array, int32_t* count) {
    char16_t** texts = nullptr;
    if (!names.empty()) {
        texts = static_cast<char16_t**>(zvshrPoolAlloc(record->heap, sizeof(char16_t*) * names.size(), 0));
        for (size_t i = 0; i < names.size(); ++i) texts[i] = zvshrPoolStrDup(record->heap, names[i].c_str(), 0);
    }
    if (array) *array = texts;
    else if (texts) {
        for (size_t i = 0; i < names.size(); ++i) zvshrPoolFree(record->heap, texts[i]);
        zvshrPoolFree(record->heap, texts);
    }
    if (count) *count = int32_t(names.size());
}

}  // namespace

int32_t GetCrosstabLists(TFExt*, TFReportRecord* record, char16_t*** sources, char16_t*** rows, char16_t*** columns,
                         char16_t*** values, int32_t* sourceCount, int32_t* rowCount, int32_t* columnCount,
                         int32_t* valueCount, int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* report) {
        TFCrosstabNameLists names;
        const int32_t answer = tfGetCrosstabLists(report, &names);
        if (result) *result = answer;
        handOut(report, names.sources, sources, sourceCount);
        handOut(report, names.rows, rows, rowCount);
        handOut(report, names.columns, columns, columnCount);
        handOut(report, names.values, values, valueCount);
        return 1;
    });
}

}  // namespace tfexternal
