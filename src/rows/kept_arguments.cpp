/*
 * The retrieval argument values a table keeps (see kept_arguments.h).
 */
#include "rows/kept_arguments.h"

#include <cstring>

#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/item_value.h"

uint32_t tfKeptArgumentFixedSize(uint8_t type) {
    switch (type) {
    case TF_ARG_NUMBER:
    case TF_ARG_DATETIME:
    case TF_ARG_DATE:
    case TF_ARG_TIME:
    case TF_ARG_DECIMAL:
        return uint32_t(tfItemValueFixedSize(type));
    default:
        return 0;
    }
}

void tfFreeKeptArguments(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || !table->keptArguments) return;
    for (uint16_t i = 0; i < table->keptArgumentCount; ++i) zvshrPoolFree(record->heap, table->keptArguments[i].value);
    zvshrPoolFree(record->heap, table->keptArguments);
    table->keptArguments = nullptr;
    table->keptArgumentCount = 0;
}

void tfSetKeptArguments(TFReportRecord* record, const TFKeptArgument* arguments, uint16_t count) {
    tfFreeKeptArguments(record);
    TFTableBlock* table = record->table;
    if (!table || count == 0) return;
    auto* kept = static_cast<TFKeptArgument*>(zvshrPoolAlloc(record->heap, sizeof(TFKeptArgument) * count, 0));
    std::memset(kept, 0, sizeof(TFKeptArgument) * count);
    table->keptArguments = kept;
    table->keptArgumentCount = count;
    for (uint16_t i = 0; i < count; ++i) {
        const TFKeptArgument& given = arguments[i];
        kept[i].type = given.type;
        kept[i].elements = given.elements;
        if (!given.value || given.elements != 0xFFFF) continue;
        if (given.type == TF_ARG_STRING) {
            kept[i].value = zvshrPoolStrDup(record->heap, static_cast<const char16_t*>(given.value), 0);
        } else if (const uint32_t size = tfKeptArgumentFixedSize(given.type)) {
            kept[i].value = tfItemValueNew(record->heap, given.value, size);
        }
    }
}
