/*
 * Edit-mask code tables (see mask_code_table.h): one pass over the values list
 * collects each entry's texts, and the lookup reads every data text as a value
 * of the mask's kind, so that "1.0" finds the number 1 and "2024-3-5" the date.
 */
#include "host/shr/datetime_readers.h"
#include "host/shr/mask_code_table.h"

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_state.h"

namespace {

bool sameDate(const TFDateTime& a, const TFDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Compares down to the microsecond, so half a second past ten does not match an entry for ten
// sharp.
bool sameTime(const TFDateTime& a, const TFDateTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.microseconds == b.microseconds;
}

// Whether the data text `data` reads as `value` of `maskKind`.
bool matches(const std::u16string& data, int maskKind, const ZVMaskValue& value) {
    switch (maskKind) {
    // A null text counts as an empty one and matches an entry whose data is empty.
    case ZV_MASK_STRING: return data == (value.text ? value.text : u"");
    case ZV_MASK_NUMBER:
    case ZV_MASK_DECIMAL: {
        TFDecimal read{}, wanted = value.decimal;
        if (zvshrDecimalFromText(&read, data.c_str()) != ZV_DECIMAL_OK) return false;
        // A number arrives as a double and is turned into a decimal, so that both kinds share one
        // comparison by value. Data or a number that does not convert matches nothing.
        if (maskKind == ZV_MASK_NUMBER && zvshrDecimalFromDouble(&wanted, value.number) != ZV_DECIMAL_OK) return false;
        return zvshrDecimalCompare(&read, &wanted) == 0;
    }
    case ZV_MASK_DATE:
    case ZV_MASK_TIME:
    case ZV_MASK_DATETIME: {
        int kind = maskKind == ZV_MASK_DATE   ? ZV_DATETIME_KIND_DATE
                   : maskKind == ZV_MASK_TIME ? ZV_DATETIME_KIND_TIME
                                              : ZV_DATETIME_KIND_DATETIME;
        TFDateTime read{};
        if (zvshrReadCodeTableDateTime(&read, data.c_str(), kind) != ZV_DATETIME_OK) return false;
        // Only the parts of the mask's kind are compared; whatever the other part of the value
        // holds has no effect.
        if (maskKind == ZV_MASK_DATE) return sameDate(read, value.dateTime);
        if (maskKind == ZV_MASK_TIME) return sameTime(read, value.dateTime);
        return sameDate(read, value.dateTime) && sameTime(read, value.dateTime);
    }
    default: return false;
    }
}

} // namespace

// For example, "/Red<TAB>1/A//B" gives two entries: Red with data 1, and A/B with its display text
// as data.
std::vector<ZVMaskCodeEntry> zvshrMaskReadCodeTable(const char16_t* values) {
    std::vector<ZVMaskCodeEntry> table;
    if (!values || !values[0]) return table;
    const char16_t* p = values;
    if (*p == u'/') ++p;
    ZVMaskCodeEntry entry;
    std::u16string buffer;
    bool hasData = false;
    // Closes the current entry and resets all the parsing state, so the next entry starts empty.
    auto finish = [&] {
        if (hasData) entry.data = buffer;
        else entry.display = entry.data = buffer;
        table.push_back(std::move(entry));
        entry = ZVMaskCodeEntry{};
        buffer.clear();
        hasData = false;
    };
    for (; *p; ++p) {
        // The doubled slash must be tested before the single one, or it would end the entry.
        // Looking at p[1] stays inside the text, as the terminator follows at the latest.
        if (*p == u'/' && p[1] == u'/') {
            buffer.push_back(u'/');
            ++p;
        } else if (*p == u'/') {
            finish();
        } else if (*p == u'\t' && !hasData) {
            entry.display = buffer;
            buffer.clear();
            hasData = true;
        } else {
            buffer.push_back(*p);
        }
    }
    // A "/" at the end adds no empty entry, but a last entry that ends in its tab is kept, with
    // empty data.
    if (hasData || !buffer.empty()) finish();
    return table;
}

const ZVMaskCodeEntry* zvshrMaskFindCode(const std::vector<ZVMaskCodeEntry>& table, int maskKind,
                                         const ZVMaskValue& value) {
    if (value.isNull) return nullptr;
    // A decimal can be null by itself, apart from the isNull flag.
    if (maskKind == ZV_MASK_DECIMAL && tfDecimalIsNull(value.decimal)) return nullptr;
    // With duplicate data the earliest entry wins. The answer points into the caller's table, so
    // it lasts only while that vector lives unchanged.
    for (const ZVMaskCodeEntry& entry : table)
        if (matches(entry.data, maskKind, value)) return &entry;
    return nullptr;
}
