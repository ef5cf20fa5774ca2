/*
 * Initial values of new rows (see initial_value.h).
 */
#include "base/integer_from_number.h"
#include "host/shr/datetime_readers.h"
#include "rows/initial_value.h"

#include <cmath>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/column_datetime.h"
#include "rows/item_value.h"
#include "rows/number_read.h"

namespace {

enum class Word { None, Null, Spaces, Empty, Today };

Word initialWord(const char16_t* text) {
    struct Entry { const char16_t* name; Word word; };
    static const Entry words[] = {
        {u"null", Word::Null},   {u"Set To Null", Word::Null},
        {u"spaces", Word::Spaces}, {u"Fill With Spaces", Word::Spaces},
        {u"empty", Word::Empty}, {u"Set To Empty String", Word::Empty},
        {u"today", Word::Today}, {u"Set To Today", Word::Today},
    };
    for (const Entry& e : words)
        if (_wcsicmp(text, e.name) == 0) return e.word;
    return Word::None;
}

int dateKind(uint8_t type) { return type == 3 ? ZV_DATETIME_KIND_DATETIME : type == 4 ? ZV_DATETIME_KIND_DATE : ZV_DATETIME_KIND_TIME; }

void* dateValue(ZVHeap* heap, uint8_t type, const TFDateTime& d) {
    TFDateTime v = tfDateTimeOfColumnType(d, type);
    return tfItemValueNew(heap, &v, sizeof v);
}

void* literal(ZVHeap* heap, const TFTableColumn& column, const char16_t* text) {
    uint8_t type = column.type;
    switch (type) {
    case 1: return zvshrPoolStrDup(heap, text, 0);
    case 2: case 11: case 12: case 13: {
        double v = 0;
        if (!tfReadNumberText(text, &v)) return nullptr;
        if (type == 2) return tfItemValueNew(heap, &v, sizeof v);
        if (type == 11) {
            if (std::isfinite(v) && std::fabs(v) > 3.4028234663852886e+38) return nullptr;
            float f = float(v);
            return tfItemValueNew(heap, &f, sizeof f);
        }
        // An integer beyond its range is no value rather than a wrapped one.
        if (type == 12) {
            int32_t i = 0;
            return tfNumberToLong(v, &i) ? tfItemValueNew(heap, &i, sizeof i) : nullptr;
        }
        uint32_t u = 0;
        return tfNumberToULong(v, &u) ? tfItemValueNew(heap, &u, sizeof u) : nullptr;
    }
    case 10: {
        TFDecimal d;
        if (zvshrDecimalFromTextPlaces(&d, text, column.places) != ZV_DECIMAL_OK) return nullptr;
        return tfItemValueNew(heap, &d, sizeof d);
    }
    case 3: case 4: case 5: {
        TFDateTime d{};
        if (zvshrReadInitialValueDateTime(&d, text, dateKind(type)) != ZV_DATETIME_OK) return nullptr;
        return dateValue(heap, type, d);
    }
    default: return nullptr;
    }
}

}  // namespace

void* tfInitialValue(TFReportRecord* record, const TFTableColumn& column) {
    if (!column.initial || (record->state1 & TF_STATE1_QUERYMODE)) return nullptr;
    ZVHeap* heap = record->heap;
    uint8_t type = column.type;
    switch (initialWord(column.initial)) {
    case Word::Null: return nullptr;
    case Word::Spaces: {
        if (type != 1) return nullptr;
        uint32_t length = column.width > 0 ? column.width - 1 : 0;
        auto* text = static_cast<char16_t*>(zvshrPoolAlloc(heap, (length + 1) * sizeof(char16_t), 0));
        for (uint32_t i = 0; i < length; ++i) text[i] = u' ';
        return text;
    }
    case Word::Empty: return type == 1 ? zvshrPoolStrDup(heap, u"", 0) : nullptr;
    case Word::Today: {
        if (type < 3 || type > 5) return nullptr;
        TFDateTime now{};
        zvshrCurrentDateTime(&now);
        return dateValue(heap, type, now);
    }
    case Word::None: return literal(heap, column, column.initial);
    }
    return nullptr;
}
