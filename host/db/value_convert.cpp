/*
 * Cell and value conversions of the database layer (see value_convert.h). Fetching is
 * the hot path of a retrieve, so integers, reals and ASCII text go without detours.
 */
#include "host/db/value_convert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "host/shr/datetime.h"
#include "host/shr/datetime_calendar.h"
#include "host/shr/wstr.h"

namespace {

// The zone a back end appends to a time it gives in UTC ("Z", "+00", "+00:00") is
// taken off; any other zone stays, and the reader refuses it.
std::string_view withoutUtcZone(std::string_view s) {
    if (s.find(':') == std::string_view::npos) return s;
    for (std::string_view zone : {"+00:00", "+00", "Z"})
        if (s.size() > zone.size() && s.substr(s.size() - zone.size()) == zone) return s.substr(0, s.size() - zone.size());
    return s;
}

// Appends ASCII text to a UTF-16 buffer; false for a byte outside ASCII or no room.
bool widenInto(std::string_view s, char16_t* out, size_t capacity, size_t& n) {
    for (const char c : s) {
        if (n + 1 >= capacity || static_cast<unsigned char>(c) >= 0x80) return false;
        out[n++] = char16_t(c);
    }
    out[n] = 0;
    return true;
}

// The code point of the UTF-8 sequence at p[i] (not ASCII), i moved past it; a
// broken or cut sequence gives U+FFFD for the bytes it covers.
uint32_t nextCodePoint(const char* p, size_t n, size_t& i) {
    const auto c = static_cast<unsigned char>(p[i]);
    uint32_t cp;
    size_t len;
    if ((c & 0xE0) == 0xC0) cp = c & 0x1F, len = 2;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, len = 3;
    else if ((c & 0xF8) == 0xF0) cp = c & 0x07, len = 4;
    else cp = 0xFFFD, len = 1;
    if (i + len > n) cp = 0xFFFD, len = n - i;
    for (size_t k = 1; k < len && cp != 0xFFFD; ++k) {
        const auto cc = static_cast<unsigned char>(p[i + k]);
        if ((cc & 0xC0) != 0x80) {
            cp = 0xFFFD;
            len = k;
            break;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp > 0x10FFFF) cp = 0xFFFD;
    i += len;
    return cp;
}

void put2(std::string& out, int v) {
    out.push_back(char('0' + v / 10));
    out.push_back(char('0' + v % 10));
}

// Whether a UTF-8 text fits the column's buffer in UTF-16; false with the message
// when it does not. A text is stored whole or not at all: a value cut to the buffer
// would be written back cut, or taken for another row's value. No text has more
// UTF-16 units than UTF-8 bytes, so the exact length is counted only for a text that
// might not fit.
bool textFits(const ZVDbiResultColumn& c, const char* p, size_t n, std::string& error) {
    const size_t capacity = c.bufferSize > 0 ? size_t(c.bufferSize) / 2 : 0;
    if (n + 1 <= capacity) [[likely]]
        return true;
    const size_t needed = zvdbiUtf16Length(p, n);
    if (needed + 1 <= capacity) return true;
    error = "The text of " + std::to_string(needed) + " characters is longer than its result buffer.";
    return false;
}

bool storeText16(ZVDbiResultColumn& c, const char* p, size_t n, std::string& error) {
    if (!textFits(c, p, n, error)) return false;
    auto* value = reinterpret_cast<char16_t*>(c.valueBlock + c.prefixSize);
    const size_t written = zvdbiUtf8ToUtf16(p, n, value, size_t(c.bufferSize) / 2);
    const int32_t indicator = int32_t(written * 2);
    std::memcpy(c.valueBlock, &indicator, 4);
    c.textUnitBytes = 2;
    return true;
}

// A text of a column that takes one-byte texts, one byte a character when every
// character lies below U+0100 (the bytes themselves for ASCII), else in UTF-16. A
// text that fits in UTF-16 fits in one byte a character.
bool storeText(ZVDbiResultColumn& c, const char* p, size_t n, std::string& error) {
    if (!c.oneByteText) return storeText16(c, p, n, error);
    if (!textFits(c, p, n, error)) return false;
    uint8_t* value = c.valueBlock + c.prefixSize;
    // ASCII eight bytes at a time, then byte by byte.
    size_t i = 0;
    for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
        std::memcpy(value + i, &word, 8);
    }
    size_t w = i;
    while (i < n) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80) {
            value[w++] = b;
            ++i;
            continue;
        }
        const uint32_t cp = nextCodePoint(p, n, i);
        if (cp >= 0x100) return storeText16(c, p, n, error);
        value[w++] = uint8_t(cp);
    }
    value[w] = 0;
    const int32_t indicator = int32_t(w);
    std::memcpy(c.valueBlock, &indicator, 4);
    c.textUnitBytes = 1;
    return true;
}

template <class T>
void storeFixed(ZVDbiResultColumn& c, const T& v) {
    std::memcpy(c.valueBlock + c.prefixSize, &v, sizeof v);
    const int32_t indicator = int32_t(sizeof v);
    std::memcpy(c.valueBlock, &indicator, 4);
}

// The cell as text (integers and reals formatted) for the text-reading conversions.
std::string_view cellText(const ZVDbiCell& cell, char (&scratch)[64]) {
    if (cell.kind == ZVDbiCellKind::Integer) {
        const int n = std::snprintf(scratch, sizeof scratch, "%lld", (long long)cell.integer);
        return std::string_view(scratch, size_t(n));
    }
    if (cell.kind == ZVDbiCellKind::Real) {
        const int n = std::snprintf(scratch, sizeof scratch, "%.17g", cell.real);
        return std::string_view(scratch, size_t(n));
    }
    return std::string_view(cell.data ? cell.data : "", cell.size);
}

bool cellNumber(const ZVDbiCell& cell, double* out) {
    if (cell.kind == ZVDbiCellKind::Integer) { *out = double(cell.integer); return true; }
    if (cell.kind == ZVDbiCellKind::Real) { *out = cell.real; return true; }
    if (cell.kind != ZVDbiCellKind::Text) return false;
    std::string s(cell.data, cell.size);
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == 0;
}

bool cellInteger(const ZVDbiCell& cell, int64_t* out) {
    if (cell.kind == ZVDbiCellKind::Integer) { *out = cell.integer; return true; }
    if (cell.kind == ZVDbiCellKind::Real) {
        if (cell.real != std::floor(cell.real) || std::fabs(cell.real) > 9.2e18) return false;
        *out = int64_t(cell.real);
        return true;
    }
    if (cell.kind == ZVDbiCellKind::Text) {
        if (cell.size == 1 && (cell.data[0] == 't' || cell.data[0] == 'f')) {
            *out = cell.data[0] == 't';   // PostgreSQL booleans
            return true;
        }
        std::string s(cell.data, cell.size);
        char* end = nullptr;
        errno = 0;
        *out = std::strtoll(s.c_str(), &end, 10);
        return end != s.c_str() && *end == 0 && errno == 0;
    }
    return false;
}

// The value of the two ASCII digits at s, or -1 when one is no digit.
int twoDigits(const char* s) {
    const unsigned tens = unsigned(s[0] - '0'), ones = unsigned(s[1] - '0');
    return tens > 9 || ones > 9 ? -1 : int(tens * 10 + ones);
}
// The value of the four ASCII digits at s, or -1 when one is no digit.
int fourDigits(const char* s) {
    const int high = twoDigits(s), low = twoDigits(s + 2);
    return high < 0 || low < 0 ? -1 : high * 100 + low;
}

// The forms back ends write themselves, "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", read
// for a date or a datetime without the general reader (a retrieve reads one per row).
// False for any other text or a value out of range: the general reader then judges it,
// and what this reads it reads the same.
bool readIsoQuickly(std::string_view s, ZVDbiTimeKind kind, TFDateTime* out) {
    if (kind == ZVDbiTimeKind::Time || (s.size() != 10 && s.size() != 19)) return false;
    if (s.size() == 19 && (kind != ZVDbiTimeKind::DateTime || s[10] != ' ' || s[13] != ':' || s[16] != ':'))
        return false;
    const int year = fourDigits(s.data()), month = twoDigits(s.data() + 5), day = twoDigits(s.data() + 8);
    if (s[4] != '-' || s[7] != '-' || year < 0 || month < 0 || day < 0 || !zvDateIsValid(year, month, day))
        return false;
    TFDateTime v{};
    v.year = int16_t(year - 1900);
    v.month = uint8_t(month - 1);
    v.day = uint8_t(day);
    if (kind == ZVDbiTimeKind::Date) {
        v.hour = TF_TIME_NULL_HOUR;
    } else if (s.size() == 19) {
        const int hour = twoDigits(s.data() + 11), minute = twoDigits(s.data() + 14), second = twoDigits(s.data() + 17);
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
        v.hour = uint8_t(hour);
        v.minute = uint8_t(minute);
        v.second = uint8_t(second);
    }
    *out = v;
    return true;
}

}  // namespace

bool zvdbiParseDateTime(std::string_view s, ZVDbiTimeKind kind, TFDateTime* out) {
    if (readIsoQuickly(s, kind, out)) return true;
    s = withoutUtcZone(s);
    // The host's reader takes microseconds; finer digits of a fraction (an embedded
    // database keeps them as they were written) are dropped.
    constexpr size_t kFractionDigits = 6;
    std::string_view kept = s, rest;
    const size_t colon = s.find(':');
    const size_t point = colon == std::string_view::npos ? colon : s.find('.', colon);
    if (point != std::string_view::npos) {
        size_t end = point + 1;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
        if (end - point - 1 > kFractionDigits) {
            kept = s.substr(0, point + 1 + kFractionDigits);
            rest = s.substr(end);
        }
    }
    char16_t text[64];
    size_t n = 0;
    text[0] = 0;
    if (!widenInto(kept, text, std::size(text), n) || !widenInto(rest, text, std::size(text), n)) return false;
    const int parseKind = kind == ZVDbiTimeKind::Date   ? ZV_DATETIME_KIND_DATE
                          : kind == ZVDbiTimeKind::Time ? ZV_DATETIME_KIND_TIME
                                                        : ZV_DATETIME_KIND_DATETIME;
    return zvshrParseDateTime(out, text, parseKind) == ZV_DATETIME_OK;
}

ZVDbiTimeKind zvdbiKindOf(const TFDateTime& value) {
    if (tfTimeIsNull(value)) return ZVDbiTimeKind::Date;
    if (tfDateIsNull(value)) return ZVDbiTimeKind::Time;
    return ZVDbiTimeKind::DateTime;
}

ZVDbiTimeKind zvdbiKindOfType(int type) {
    static_assert(int(ZV_DBI_DATE) == int(ZV_DBI_BIND_DATE) && int(ZV_DBI_TIME) == int(ZV_DBI_BIND_TIME));
    return type == ZV_DBI_DATE ? ZVDbiTimeKind::Date : type == ZV_DBI_TIME ? ZVDbiTimeKind::Time : ZVDbiTimeKind::DateTime;
}

bool zvdbiIsoText(const TFDateTime& v, ZVDbiTimeKind kind, std::string& out) {
    out.clear();
    if (kind != ZVDbiTimeKind::Time) {
        if (tfDateIsNull(v)) return false;
        const int y = v.year + 1900;
        if (!zvDateIsValid(y, v.month + 1, v.day)) return false;
        char b[16];
        std::snprintf(b, sizeof b, "%04d-", y);
        out += b;
        put2(out, v.month + 1);
        out.push_back('-');
        put2(out, v.day);
    }
    if (kind == ZVDbiTimeKind::Date) return true;
    if (tfTimeIsNull(v) || v.hour > 23 || v.minute > 59 || v.second > 59 || v.microseconds > 999999)
        return false;
    if (kind == ZVDbiTimeKind::DateTime) out.push_back(' ');
    put2(out, v.hour);
    out.push_back(':');
    put2(out, v.minute);
    out.push_back(':');
    put2(out, v.second);
    if (v.microseconds != 0) {
        char b[16];
        std::snprintf(b, sizeof b, ".%06u", unsigned(v.microseconds));
        out += b;
    }
    return true;
}

bool zvshrDbiCellDateTime(const ZVDbiCell& cell, int32_t type, TFDateTime* out) {
    if (cell.kind != ZVDbiCellKind::Text) return false;
    const std::string_view text(cell.data ? cell.data : "", cell.size);
    const ZVDbiTimeKind kind = zvdbiKindOfType(type);
    return readIsoQuickly(text, kind, out) || zvdbiParseDateTime(text, kind, out);
}

bool zvdbiStoreCell(const ZVDbiCell& cell, ZVDbiResultColumn& c, std::string& error) {
    if (cell.kind == ZVDbiCellKind::Null) {
        const int32_t indicator = -1;
        std::memcpy(c.valueBlock, &indicator, 4);
        return true;
    }
    char scratch[64];
    switch (c.type) {
    case ZV_DBI_CHAR:
    case 2:
    case 14: {
        if (cell.kind == ZVDbiCellKind::Text && c.binaryMarker != -3) return storeText(c, cell.data, cell.size, error);
        if (cell.kind == ZVDbiCellKind::Bytes || c.binaryMarker == -3) {
            const std::string h = zvdbiHexText(std::string_view(cell.data ? cell.data : "", cell.size));
            return storeText16(c, h.data(), h.size(), error);
        }
        const std::string_view t = cellText(cell, scratch);
        return storeText16(c, t.data(), t.size(), error);
    }
    case ZV_DBI_LONG:
    case ZV_DBI_ULONG: {
        int64_t v;
        if (!cellInteger(cell, &v)) { error = "The value is not an integer."; return false; }
        if (c.type == ZV_DBI_LONG ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX)) {
            error = "The integer value does not fit a 32-bit column.";
            return false;
        }
        if (c.type == ZV_DBI_LONG) storeFixed(c, int32_t(v));
        else storeFixed(c, uint32_t(v));
        return true;
    }
    case ZV_DBI_NUMBER:
    case 5:
    case ZV_DBI_REAL: {
        double v;
        if (!cellNumber(cell, &v)) { error = "The value is not a number."; return false; }
        if (c.type == ZV_DBI_REAL) storeFixed(c, float(v));
        else storeFixed(c, v);
        return true;
    }
    case ZV_DBI_DECIMAL: {
        const std::string_view t = cellText(cell, scratch);
        const std::u16string wide = zvdbiUtf16(t);
        TFDecimal d;
        if (zvshrDecimalFromTextPlaces(&d, wide.c_str(), c.places) != ZV_DECIMAL_OK) {
            error = "The value is not a decimal number in range.";
            return false;
        }
        storeFixed(c, d);
        return true;
    }
    case ZV_DBI_DATE:
    case ZV_DBI_TIME:
    case ZV_DBI_DATETIME: {
        TFDateTime v;
        if (!zvshrDbiCellDateTime(cell, c.type, &v)) {
            error = "The value is not a date or time.";
            return false;
        }
        storeFixed(c, v);
        return true;
    }
    case ZV_DBI_TIMESTAMP: {
        const std::string_view t = cellText(cell, scratch);
        return storeText16(c, t.data(), t.size(), error);
    }
    default:
        error = "The result column's type cannot be fetched.";
        return false;
    }
}

int64_t zvdbiWholeNumber(const ZVDbiBind& bind) {
    if (bind.type == ZV_DBI_BIND_ULONG) {
        uint32_t v;
        std::memcpy(&v, bind.value, sizeof v);
        return v;
    }
    int32_t v;
    std::memcpy(&v, bind.value, sizeof v);
    return v;
}

bool zvdbiDecimalText(const TFDecimal& value, std::string& out, std::string& error) {
    out.clear();
    char text[ZV_DECIMAL_TEXT_CAPACITY];
    if ((value.bytes[15] & 0x1F) > ZV_DECIMAL_MAX_SCALE ||
        zvshrDecimalToAscii(text, sizeof text, &value) != ZV_DECIMAL_OK) {
        error = "The decimal cannot be written into SQL.";
        return false;
    }
    out = text;
    return true;
}

bool zvdbiParamFromBind(const ZVDbiBind& b, ZVDbiParam& out, std::string& error) {
    // The parameter is bound again for every row of an update: its text keeps its room.
    out.kind = ZVDbiCellKind::Null;
    out.integer = 0;
    out.real = 0;
    out.text.clear();
    if (b.length < 0 || b.value == nullptr) return true;   // null
    switch (b.type) {
    case ZV_DBI_BIND_TEXT: {
        const auto* t = static_cast<const char16_t*>(b.value);
        out.kind = ZVDbiCellKind::Text;
        zvshrAppendUtf8(out.text, std::u16string_view(t, size_t(b.length)));
        return true;
    }
    case ZV_DBI_BIND_DOUBLE: {
        double v;
        std::memcpy(&v, b.value, sizeof v);
        out.kind = ZVDbiCellKind::Real;
        out.real = v;   // a back end that sends texts writes its own (the embedded one binds the double)
        return true;
    }
    case ZV_DBI_BIND_LONG:
    case ZV_DBI_BIND_ULONG:
        out.kind = ZVDbiCellKind::Integer;
        out.integer = zvdbiWholeNumber(b);
        return true;
    case ZV_DBI_BIND_DECIMAL: {
        TFDecimal d;
        std::memcpy(&d, b.value, sizeof d);
        if (tfDecimalIsNull(d)) return true;
        if (!zvdbiDecimalText(d, out.text, error)) return false;
        out.kind = ZVDbiCellKind::Text;
        return true;
    }
    case ZV_DBI_BIND_DATE:
    case ZV_DBI_BIND_TIME:
    case ZV_DBI_BIND_DATETIME: {
        TFDateTime v;
        std::memcpy(&v, b.value, sizeof v);
        const ZVDbiTimeKind kind = zvdbiKindOfType(b.type);
        if (!zvdbiIsoText(v, kind, out.text)) {
            if ((kind != ZVDbiTimeKind::Time && tfDateIsNull(v)) ||
                (kind == ZVDbiTimeKind::Time && tfTimeIsNull(v)))
                return true;   // the null date or time
            error = "The bound date or time is out of range.";
            return false;
        }
        out.kind = ZVDbiCellKind::Text;
        return true;
    }
    default:
        error = "The bind type is not known.";
        return false;
    }
}

void zvdbiTypeFromDeclared(std::string_view declared, ZVDbiColumnInfo& info) {
    std::string up;
    for (char ch : declared) up.push_back(ch >= 'a' && ch <= 'z' ? char(ch - 32) : ch);
    if (up.empty()) return;
    int p = 0, s = 0;
    const size_t open = up.find('(');
    const bool hasSize = open != std::string::npos;
    if (hasSize) std::sscanf(up.c_str() + open, "(%d , %d", &p, &s);
    auto has = [&](const char* w) { return up.find(w) != std::string::npos; };
    auto set = [&](int32_t type, int32_t columnType, int32_t length, int32_t places) {
        info.type = type;
        info.columnType = columnType;
        info.length = length;
        info.places = places;
    };
    if (has("BIGINT") || has("INT8")) return set(ZV_DBI_DECIMAL, 10, 19, 0);
    if (has("INT")) return set(ZV_DBI_LONG, 12, 0, 0);
    if (has("CHAR") || has("CLOB") || has("TEXT")) return set(ZV_DBI_CHAR, 1, hasSize && p > 0 ? p : 32766, 0);
    if (has("BLOB") || has("BINARY")) return set(ZV_DBI_BINARY, 7, 0, 0);
    if (has("REAL") || has("FLOA") || has("DOUB")) return set(ZV_DBI_NUMBER, 2, 0, 0);
    if (has("DATETIME") || has("TIMESTAMP")) return set(ZV_DBI_DATETIME, 3, 0, 0);
    if (has("DATE")) return set(ZV_DBI_DATE, 4, 0, 0);
    if (has("TIME")) return set(ZV_DBI_TIME, 5, 0, 0);
    if ((has("NUMERIC") || has("DECIMAL")) && hasSize && p > 0) return set(ZV_DBI_DECIMAL, 10, p, s);
    if (has("BOOL")) return set(ZV_DBI_LONG, 12, 0, 0);
    set(ZV_DBI_NUMBER, 2, 0, 0);   // NUMERIC without precision and other numeric names
}

void zvdbiTypeFromWanted(const ZVDbiWantedType& wanted, ZVDbiColumnInfo& info) {
    struct Kind {
        int32_t type, columnType;
    };
    static constexpr Kind kKinds[] = {
        {ZV_DBI_CHAR, 1},     {ZV_DBI_NUMBER, 2}, {ZV_DBI_DATETIME, 3}, {ZV_DBI_DATE, 4},  {ZV_DBI_TIME, 5},
        {ZV_DBI_DECIMAL, 10}, {ZV_DBI_REAL, 11},  {ZV_DBI_LONG, 12},    {ZV_DBI_ULONG, 13},
    };
    for (const Kind& kind : kKinds) {
        if (kind.type != wanted.type) continue;
        info.type = kind.type;
        info.columnType = kind.columnType;
        info.length = kind.type == ZV_DBI_CHAR ? 32766 : 0;
        info.places = kind.type == ZV_DBI_DECIMAL ? wanted.places : 0;
        return;
    }
}

size_t zvdbiUtf16Length(const char* p, size_t n) {
    size_t units = 0;
    for (size_t i = 0; i < n;) {
        if (static_cast<unsigned char>(p[i]) < 0x80) {
            ++units, ++i;
            continue;
        }
        units += nextCodePoint(p, n, i) >= 0x10000 ? 2 : 1;
    }
    return units;
}

int32_t zvdbiTextBufferBytes(const ZVDbiCell& cell, const ZVDbiResultColumn& column) {
    if (cell.kind == ZVDbiCellKind::Null) return 0;
    const bool hex = cell.kind == ZVDbiCellKind::Bytes || column.binaryMarker == -3;
    size_t units = 64;   // a formatted integer or real
    if (cell.kind == ZVDbiCellKind::Text || cell.kind == ZVDbiCellKind::Bytes)
        units = hex ? cell.size * 2 : zvdbiUtf16Length(cell.data, cell.size);
    const size_t bytes = (units + 1) * 2;
    return bytes > size_t(INT32_MAX) ? INT32_MAX : int32_t(bytes);
}

size_t zvdbiUtf8ToUtf16(const char* p, size_t n, char16_t* out, size_t capacity) {
    if (capacity == 0) return 0;
    size_t w = 0;
    size_t i = 0;
    // Runs of ASCII eight bytes at a time.
    while (i + 8 <= n && w + 8 < capacity) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
        for (int k = 0; k < 8; ++k) out[w + size_t(k)] = char16_t(static_cast<unsigned char>(p[i + size_t(k)]));
        i += 8;
        w += 8;
    }
    while (i < n && w + 1 < capacity) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c < 0x80) {
            out[w++] = c;
            ++i;
            continue;
        }
        const size_t at = i;
        uint32_t cp = nextCodePoint(p, n, i);
        if (cp >= 0x10000) {
            if (w + 2 >= capacity) {
                i = at;
                break;
            }
            cp -= 0x10000;
            out[w++] = char16_t(0xD800 + (cp >> 10));
            out[w++] = char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out[w++] = char16_t(cp);
        }
    }
    out[w] = 0;
    return w;
}

std::string zvdbiUtf8(std::u16string_view text) { return zvshrUtf16ToUtf8(text); }

std::u16string zvdbiUtf16(std::string_view text) { return zvshrUtf8ToUtf16(text); }
