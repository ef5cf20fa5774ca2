/*
 * The web-service type table, the readers of a source's parameter list and method
 * definition, the service date-time reader and the variant-to-item conversion.
 */
#include "db/ws_types.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/wstr.h"
#include "model/table_block.h"
#include "platform/automation.h"

namespace {

// Turns the text that describes a web-service method into column types, type codes, positions and
// fetch columns, and turns returned variants into item values. Type names are resolved through
// findType and its one table, so a column type and a type code for the same name come from the
// same row. The parameter-list readers share the walker eachEntry, while the definition readers
// work on a fragment that tfWSParamFragment cuts out first. No state is kept between calls, and
// what the functions answer are copies, not views into the caller's text.
struct TypeRow {
    const char16_t* name;
    uint8_t columnType;
    int32_t code;
    bool hasArray;
};

// The base rows; each with "[]" when hasArray, and each of those with its nullable twin.
constexpr TypeRow kTypes[] = {
    {u"System.Boolean", TF_COL_LONG, TF_WS_BOOLEAN, true},  {u"System.Byte", TF_COL_LONG, TF_WS_BYTE, false},
    {u"System.Char", TF_COL_CHAR, TF_WS_CHAR, true},        {u"System.DateTime", TF_COL_DATETIME, TF_WS_DATETIME, true},
    {u"System.Decimal", TF_COL_DECIMAL, TF_WS_DECIMAL, true}, {u"System.Double", TF_COL_NUMBER, TF_WS_DOUBLE, true},
    {u"System.Int16", TF_COL_LONG, TF_WS_INT16, true},      {u"System.Int32", TF_COL_LONG, TF_WS_INT32, true},
    {u"System.Int64", TF_COL_DECIMAL, TF_WS_INT64, true},   {u"System.SByte", TF_COL_ULONG, TF_WS_SBYTE, false},
    {u"System.Single", TF_COL_REAL, TF_WS_SINGLE, true},    {u"System.String", TF_COL_CHAR, TF_WS_STRING, true},
    {u"System.TimeSpan", TF_COL_NUMBER, TF_WS_DOUBLE, true}, {u"System.UInt16", TF_COL_ULONG, TF_WS_UINT16, true},
    {u"System.UInt32", TF_COL_ULONG, TF_WS_UINT32, true},   {u"System.UInt64", TF_COL_DECIMAL, TF_WS_INT64, true},
};

// The sizes are compared first because the bounded comparison alone would accept a longer name
// that merely begins with the shorter one.
bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && _wcsnicmp(std::u16string(a).c_str(), std::u16string(b).c_str(), a.size()) == 0;
}

// The row of a type name: a nullable form is looked up as its base, keeping "[]".
const TypeRow* findType(const char16_t* typeName) {
    if (typeName == nullptr) return nullptr;
    std::u16string_view name(typeName);
    constexpr std::u16string_view nullable = u"System.Nullable`1[";
    // The name must be longer than the prefix, so a bare prefix falls through to the table and is
    // not found there.
    if (name.size() > nullable.size() && equalIgnoringCase(name.substr(0, nullable.size()), nullable)) {
        const std::u16string_view rest = name.substr(nullable.size());
        // For "System.Nullable`1[System.Int32][]" the rest is "System.Int32][]", the bracket is
        // found at 12 and what follows is "[]", so the lookup starts again with "System.Int32[]".
        // Anything but nothing or "[]" after the bracket makes the name unknown, which also turns
        // away a nullable inside a nullable.
        const size_t close = rest.find(u']');
        if (close == std::u16string_view::npos) return nullptr;
        const std::u16string_view after = rest.substr(close + 1);
        if (!after.empty() && after != u"[]") return nullptr;
        std::u16string base(rest.substr(0, close));
        base += after;
        return findType(base.c_str());
    }
    // An array name shares the row of its element type, so "System.Int32[]" answers the same
    // column type and code as "System.Int32". Types without hasArray are unknown in their array
    // form: "System.Byte" is found and "System.Byte[]" is not.
    bool isArray = name.size() > 2 && name.substr(name.size() - 2) == u"[]";
    if (isArray) name.remove_suffix(2);
    for (const TypeRow& row : kTypes)
        if ((!isArray || row.hasArray) && equalIgnoringCase(name, row.name)) return &row;
    return nullptr;
}

// The entries of an input-parameter list, walked in order: type and name of each.
template <class Visit>
void eachEntry(std::u16string_view list, Visit visit) {
    // The visitor answers true to end the walk early. The two views it gets point into the list,
    // so a visitor that needs a terminated string must copy them, as tfWSParamTypeCode does.
    size_t start = 0;
    for (;;) {
        const size_t comma = list.find(u',', start);
        const std::u16string_view entry =
            list.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
        const size_t colon = entry.find(u':');
        // An entry without a colon ends the whole walk, not just its own turn: of "a:x,b,c:y" only
        // the first entry is visited. An empty list is one such entry, so nothing is visited.
        if (colon == std::u16string_view::npos) return;
        if (visit(entry.substr(0, colon), entry.substr(colon + 1))) return;
        if (comma == std::u16string_view::npos) return;
        start = comma + 1;
    }
}

// The digits at the start of a piece of at most `width` characters, and how many
// characters were taken (only digits are taken).
uint32_t readDigits(std::u16string_view& text, size_t width, size_t* taken = nullptr) {
    uint32_t value = 0;
    size_t n = 0;
    while (n < width && n < text.size() && text[n] >= u'0' && text[n] <= u'9') value = value * 10 + (text[n++] - u'0');
    // The digits are taken off the caller's view, which leaves it at the separator that the caller
    // tests next. With no digit there, the value is 0 and the view stays where it was.
    text.remove_prefix(n);
    if (taken) *taken = n;
    return value;
}

// The block is exactly as large as T, so T must be the form in which items of the column are
// stored. Callers widen first for that reason: a 16-bit integer for a TF_COL_LONG column is cast
// to int32_t, the form in which such an item is read back.
template <class T>
T* newValue(ZVHeap* heap, ZVGroup group, T value) {
    T* block = static_cast<T*>(zvshrPoolAlloc(heap, sizeof(T), group));
    *block = value;
    return block;
}

void* newDecimal(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    TFDecimal decimal;
    // The text is converted before the block is taken, so a null or unreadable text gives a null
    // item and leaves nothing allocated.
    if (text == nullptr || zvshrDecimalFromText(&decimal, text) != ZV_DECIMAL_OK) return nullptr;
    return newValue(heap, group, decimal);
}

}  // namespace

uint8_t tfWSColumnTypeOf(const char16_t* typeName) {
    const TypeRow* row = findType(typeName);
    return row ? row->columnType : 0;
}

int32_t tfWSTypeCodeOf(const char16_t* typeName) {
    const TypeRow* row = findType(typeName);
    return row ? row->code : 0;
}

int32_t tfWSParamIndex(const char16_t* name, const char16_t* list) {
    if (list == nullptr || std::u16string_view(list).find(u':') == std::u16string_view::npos) return 0;
    const std::u16string_view wanted = name ? name : u"";
    int32_t index = 0;
    bool found = false;
    // The index grows with each entry passed over, so in "System.Int32:id,System.String:name" the
    // name "name" answers 1.
    eachEntry(list, [&](std::u16string_view, std::u16string_view entryName) {
        if (entryName == wanted) return found = true;
        ++index;
        return false;
    });
    // The count is taken from the commas and not from the walk's index, because the walk may have
    // ended early at an entry without a colon. In the two-entry list above, an unknown name
    // answers 2, one past the last position.
    return found ? index : tfWSParamCount(list);
}

// Two answers tell two cases apart: -1 means that no entry matched, while 0 can come from an entry
// that matched but whose type is not in the table.
int32_t tfWSParamTypeCode(const char16_t* name, const char16_t* list) {
    if (list == nullptr || name == nullptr) return -1;
    const std::u16string_view wanted(name);
    int32_t code = -1;
    eachEntry(list, [&](std::u16string_view type, std::u16string_view entryName) {
        if (wanted.substr(0, entryName.size()) != entryName) return false;
        code = tfWSTypeCodeOf(std::u16string(type).c_str());
        return true;
    });
    return code;
}

int32_t tfWSParamCount(const char16_t* list) {
    int32_t commas = 0;
    // A null or empty list has no comma and still counts as 1.
    for (const char16_t* p = list; p && *p; ++p) commas += *p == u',';
    return commas + 1;
}

std::optional<std::u16string> tfWSParamFragment(const char16_t* definition, int32_t position) {
    if (definition == nullptr) return std::nullopt;
    const std::u16string_view text(definition);
    size_t start;
    if (position < 0) {
        start = text.find(u"<return name='");
    } else {
        start = std::u16string_view::npos;
        size_t from = 0;
        // Each turn finds one more parameter, so position 1 takes two turns. Moving one character
        // past the last hit keeps the next search from finding the same tag again, and a
        // definition with too few parameters leaves the loop with npos.
        for (int32_t seen = 0; seen <= position; ++seen) {
            start = text.find(u"<param name='", from);
            if (start == std::u16string_view::npos) break;
            from = start + 1;
        }
    }
    if (start == std::u16string_view::npos) return std::nullopt;
    const size_t end = text.find(u'>', start);
    if (end == std::u16string_view::npos) return std::nullopt;
    return std::u16string(text.substr(start, end - start + 1));
}

std::u16string tfWSParamName(const std::u16string& fragment) {
    const size_t at = fragment.find(u"name='");
    if (at == std::u16string::npos) return {};
    // The 6 is the length of "name='". In "<param name='p' type=..." the key is found at 7 and the
    // name is read from 13 up to the next quote; without a closing quote the rest of the fragment
    // is the name.
    const size_t from = at + 6;
    const size_t end = fragment.find(u'\'', from);
    return fragment.substr(from, end == std::u16string::npos ? std::u16string::npos : end - from);
}

bool tfWSParamIsArray(const std::u16string& fragment) {
    const size_t at = fragment.find(u"ArrayDim='");
    // The 10 is the length of "ArrayDim='", and the size test keeps the index inside a fragment
    // that ends right after the quote. Just the first character of the value is looked at.
    return at != std::u16string::npos && at + 10 < fragment.size() && fragment[at + 10] == u'1';
}

bool tfWSParamIsInOut(const std::u16string& fragment) {
    const size_t at = fragment.find(u"dir='");
    // The offset after "dir='" is at most the fragment's size, so compare cannot throw, and a tail
    // shorter than five characters simply compares unequal.
    return at != std::u16string::npos && fragment.compare(at + 5, 5, u"inout") == 0;
}

std::optional<std::vector<TFWSFetchColumn>> tfWSStructureFetchList(const char16_t* structure) {
    std::u16string_view text = structure ? structure : u"";
    const size_t open = text.find(u'(');
    if (open == std::u16string_view::npos) return std::nullopt;
    text.remove_prefix(open + 1);
    // Without this the closing parenthesis would become part of the last field's name.
    if (!text.empty() && text.back() == u')') text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::vector<TFWSFetchColumn> columns;
    while (true) {
        const size_t comma = text.find(u',');
        const std::u16string_view entry = text.substr(0, comma);
        const size_t blank = entry.find(u' ');
        // The first blank separates type from name, so a blank right after a comma leaves an empty
        // type and fails the whole structure. A trailing comma does the same through its empty
        // last entry.
        if (blank == 0 || blank == std::u16string_view::npos || blank + 1 == entry.size()) return std::nullopt;
        // The width and places a definition's column of the type gets.
        struct Kind {
            uint8_t type;
            uint32_t width;
            uint8_t places;
        };
        static constexpr Kind kinds[] = {
            {TF_COL_CHAR, 65, 0},     {TF_COL_NUMBER, 8, 0}, {TF_COL_DATETIME, 12, 0}, {TF_COL_DATE, 12, 0},
            {TF_COL_TIME, 12, 0},     {TF_COL_TIMESTAMP, 0, 0}, {TF_COL_DECIMAL, 16, 2}, {TF_COL_REAL, 4, 0},
            {TF_COL_LONG, 4, 0},      {TF_COL_ULONG, 4, 0},
        };
        const uint8_t type = tfWSColumnTypeOf(std::u16string(entry.substr(0, blank)).c_str());
        const Kind* kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) { return k.type == type; });
        // One field without a matching kind fails the whole list, so a caller never gets columns
        // that are out of step with the fields. "Staff(System.Int32 id,System.String name)" gives
        // id as TF_COL_LONG of width 4 and name as TF_COL_CHAR of width 65.
        if (kind == std::end(kinds)) return std::nullopt;
        TFWSFetchColumn column{std::u16string(entry.substr(blank + 1)), kind->type, kind->width, kind->places};
        columns.push_back(std::move(column));
        if (comma == std::u16string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return columns;
}

void tfParseWSDateTime(TFDateTime* out, const char16_t* text) {
    // Fields that the walk does not reach keep this zero, which is what makes a date without a
    // time midnight.
    std::memset(out, 0, sizeof *out);
    if (text == nullptr || text[0] == 0) {
        // The date half and the time half each carry their own null mark, so both are set.
        out->year = TF_DATE_NULL_YEAR;
        out->hour = TF_TIME_NULL_HOUR;
        return;
    }
    std::u16string_view rest(text);
    // Each field, then the one separator that follows it; the walk stops where the
    // text ends or where a separator is not the expected one.
    auto separator = [&](char16_t expected) {
        if (rest.empty() || rest[0] != expected) return false;
        rest.remove_prefix(1);
        return true;
    };
    const uint32_t year = readDigits(rest, 4);
    // The year is stored as an offset from 1900 and the month from 0: "2024-03-05" becomes year
    // 124, month 2, day 5.
    out->year = int16_t(int32_t(year) - 1900);
    if (!separator(u'-')) return;
    out->month = uint8_t(readDigits(rest, 2) - 1);
    if (!separator(u'-')) return;
    out->day = uint8_t(readDigits(rest, 2));
    if (!separator(u'T')) return;
    out->hour = uint8_t(readDigits(rest, 2));
    if (!separator(u':')) return;
    out->minute = uint8_t(readDigits(rest, 2));
    if (!separator(u':')) return;
    out->second = uint8_t(readDigits(rest, 2));
    if (!separator(u'.')) return;
    size_t digits = 0;
    uint32_t fraction = readDigits(rest, 6, &digits);
    // A short fraction is scaled up to six digits: ".5" reads as 5 with one digit, and five
    // multiplications make it 500000. Of a longer one, such as ".1234567", just 123456 is read.
    for (; digits < 6; ++digits) fraction *= 10;
    out->microseconds = fraction;
}

void* tfWSItemValueFromVariant(ZVHeap* heap, ZVGroup group, const VARIANT& value, uint8_t columnType) {
    const bool byRef = (value.vt & VT_BYREF) != 0;
    const VARTYPE type = value.vt & ~VT_BYREF;
    // The members of the variant's union start at the same address, so the address of llVal serves
    // for whichever one the type names.
    const void* data = byRef ? value.byref : static_cast<const void*>(&value.llVal);
    if (data == nullptr) return nullptr;
    // The argument serves only to name the type to read; its value is ignored. The type must have
    // the size of the variant's member, because that many bytes are copied.
    auto read = [&](auto sample) {
        decltype(sample) v;
        std::memcpy(&v, data, sizeof v);
        return v;
    };
    switch (type) {
    case VT_I2:
        return columnType == TF_COL_LONG ? newValue(heap, group, int32_t(read(int16_t()))) : nullptr;
    case VT_I4:
        // For a TF_COL_ULONG column the bits are kept as they are, so -1 is later read as
        // 4294967295.
        return columnType == TF_COL_LONG || columnType == TF_COL_ULONG ? newValue(heap, group, read(int32_t()))
                                                                       : nullptr;
    case VT_R4:
        return columnType == TF_COL_REAL ? newValue(heap, group, read(float())) : nullptr;
    case VT_R8:
        return columnType == TF_COL_NUMBER ? newValue(heap, group, read(double())) : nullptr;
    case VT_BOOL:
        // A true variant boolean has all 16 bits set; it becomes 1 and any other value 0.
        return columnType == TF_COL_LONG ? newValue(heap, group, int32_t(read(uint16_t()) == 0xFFFF ? 1 : 0))
                                         : nullptr;
    case VT_I1:
        return columnType == TF_COL_LONG ? newValue(heap, group, int32_t(read(int8_t()))) : nullptr;
    case VT_UI1:
        return columnType == TF_COL_ULONG ? newValue(heap, group, uint32_t(read(uint8_t()))) : nullptr;
    case VT_UI2:
        return columnType == TF_COL_ULONG ? newValue(heap, group, uint32_t(read(uint16_t()))) : nullptr;
    case VT_UI4:
        return columnType == TF_COL_ULONG ? newValue(heap, group, read(uint32_t())) : nullptr;
    case VT_I8:
    case VT_UI8:
        // 64-bit integers travel as their digits in a string.
        return columnType == TF_COL_DECIMAL ? newDecimal(heap, group, read(BSTR())) : nullptr;
    case VT_BSTR: {
        const BSTR text = read(BSTR());
        switch (columnType) {
        case TF_COL_CHAR:
            // The text is duplicated because the variant owns its string and the caller clears the
            // variant afterwards. A null BSTR stands for an empty string, so it gives an empty
            // item and not a null one.
            return zvshrPoolStrDup(heap, text ? text : u"", group);
        case TF_COL_DECIMAL:
            return newDecimal(heap, group, text);
        case TF_COL_DATETIME:
        case TF_COL_DATE:
        // All three column types store a full TFDateTime, so one reader serves them. An empty text
        // gives an item holding the null date-time, not a null pointer.
        case TF_COL_TIME: {
            TFDateTime stamp;
            tfParseWSDateTime(&stamp, text);
            return newValue(heap, group, stamp);
        }
        default:
            return nullptr;
        }
    }
    default:
        return nullptr;
    }
}
