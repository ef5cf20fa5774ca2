/*
 * Name generation for definitions: column and computed-field names from database
 * descriptions, the validation every generated name goes through, unique variants
 * against a keyed table, and object names. Names stay within 390 characters.
 */
#include "base/generated_names.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <string>

#include "host/shr/hash.h"
#include "host/shr/wstr.h"
#include "platform/clock.h"
#include "tf_names.h"

namespace {

std::u16string widen(const char* text) {
    std::u16string out;
    // Going through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed: 0xE9 becomes 0x00E9, not 0xFFE9.
    for (; *text != 0; ++text) out += char16_t(static_cast<unsigned char>(*text));
    return out;
}

std::u16string numbered(const char* format, long number) {
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return widen(text);
}

std::u16string afterLastDot(const char16_t* name) {
    const char16_t* dot = wcsrchr(name, u'.');
    // "dbo.orders.id" gives "id"; a name ending in a dot gives an empty text, which validation
    // later turns into a name.
    return dot != nullptr ? std::u16string(dot + 1) : std::u16string(name);
}

// The ending both column namers share: "_t" when asked, the row suffix, then validation.
char16_t* finishColumnName(ZVHeap* heap, ZVGroup group, std::u16string name, int32_t tFlag,
                           int32_t index, int32_t count) {
    if (tFlag != 0) name += u"_t";
    // The index is zero-based and the suffix one-based: "price" with the flag set, index 2 and
    // count 5 becomes "price_t_3". A count of 1 or a negative index adds no number.
    if (count != 1 && index >= 0) name += numbered("_%ld", long(index) + 1);
    return tfMakeValidName(heap, group, name.c_str());
}

std::u16string lowered(std::u16string text) {
    for (char16_t& c : text) c = zvshrCharToLower(c);
    return text;
}

} // namespace

char16_t* tfMakeValidName(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    if (text == nullptr) return nullptr;
    std::u16string name(text);
    if (name.size() > size_t(TF_NAME_MAX)) name.resize(TF_NAME_MAX);
    // The first character is overwritten, not prefixed, so "2nd total" ends as "cnd_total"; an
    // empty text becomes "c".
    if (name.empty() || !u_isalpha(name[0])) {
        if (name.empty()) name += u'c'; else name[0] = u'c';
    }
    // Tested after the first character is settled, so "1olumn" is caught as well and ends as
    // "column_c".
    if (_wcsicmp(name.c_str(), u"column") == 0) name += u"_c";
    for (char16_t& c : name)
        if (!u_isalnum(c) && c != u'_' && c != u'$') c = u'_';
    return zvshrPoolStrDup(heap, lowered(name).c_str(), group);
}

char16_t* tfGenUniqueName(ZVHeap* heap, ZVHash* names, ZVGroup group, const char16_t* base, bool tFlag) {
    if (base == nullptr) return nullptr;
    size_t n = wcslen(base);
    if (n > size_t(TF_NAME_MAX)) n = TF_NAME_MAX;
    for (long k = 1;; ++k) {
        std::u16string candidate = std::u16string(base, n) + numbered(tFlag ? "_%ld_t" : "_%ld", k);
        if (candidate.size() > size_t(TF_NAME_MAX)) {
            // A base of 390 characters is cut twice, to 388, before "_1" fits. Setting k to 0 lets
            // the loop's increment restart the count at 1.
            if (--n <= 1) return nullptr;
            k = 0;
            continue;
        }
        // The name found is not entered in the table here; until the caller adds it, the same base
        // gets the same answer.
        if (zvshrHashFind(names, candidate.c_str()) == nullptr)
            return zvshrPoolStrDup(heap, lowered(candidate).c_str(), group);
    }
}

char16_t* tfGenObjectName(ZVHeap* heap, ZVGroup group, uint32_t* counter,
                          const std::function<bool(const char16_t* name)>& isTaken) {
    uint32_t t = counter != nullptr ? *counter : GetTickCount();
    std::u16string candidate;
    do {
        char text[24];
        std::snprintf(text, sizeof text, "obj_%lu", static_cast<unsigned long>(t));
        candidate = widen(text);
        ++t;   // past the candidate, whether it is taken or used
    } while (isTaken(candidate.c_str()));
    char16_t* name = zvshrPoolStrDup(heap, candidate.c_str(), group);
    // Stored only after the copy is made, so an exception from isTaken or the copy leaves the
    // counter unchanged.
    if (counter != nullptr) *counter = t;
    return name;
}

char16_t* tfGenColumnName(ZVHeap* heap, ZVGroup group, int32_t tFlag, int32_t index, int32_t count,
                          const TFGenColumnDesc* column, int32_t tableCount, int32_t columnNumber) {
    if (column == nullptr) return nullptr;
    std::u16string name;
    if (column->computed != 0 && column->baseColumn == 0) {
        // The number is padded to at least four digits: 7 gives "compute_0007", 12345 gives
        // "compute_12345".
        name = numbered("compute_%4.4ld", columnNumber);
    } else if (column->databaseName == nullptr || column->databaseName[0] == 0) {
        name = numbered("column_%4.4ld", columnNumber);
    } else {
        // The table name keeps its own dots until validation: "dbo.orders" with column "id" ends
        // as "dbo_orders_id".
        if (tableCount >= 2 && column->tableName != nullptr && column->tableName[0] != 0)
            name = std::u16string(column->tableName) + u"_";
        name += afterLastDot(column->databaseName);
    }
    return finishColumnName(heap, group, name, tFlag, index, count);
}

char16_t* tfGenPlainColumnName(ZVHeap* heap, ZVGroup group, int32_t tFlag, int32_t index, int32_t count,
                               const char16_t* name, int32_t columnNumber) {
    // Only a null name gets the numbered fallback; an empty one goes on to validation and ends as
    // "c" when no suffix is added.
    std::u16string base = name != nullptr ? std::u16string(name) : numbered("column_%4.4ld", columnNumber);
    return finishColumnName(heap, group, base, tFlag, index, count);
}
