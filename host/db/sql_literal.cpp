/*
 * Values and names in the back end's SQL syntax: the one literal writer (texts,
 * numbers, decimals, dates, times, binary values), the rewriting of number texts for
 * the database, and identifier quoting, part by part for qualified names. Every value
 * that is not bound and every name that reaches a generated statement is written
 * here, so nothing a user or a definition gives can change what the statement does.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/db/backend.h"
#include "host/db/dbi.h"
#include "host/db/sql_text.h"
#include "host/db/value_convert.h"
#include "host/shr/display_format.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"

namespace {

// Each literal or name writer fills the caller's string and records success or an error on the
// transaction record, whose status it returns; after an error that string is empty.
// zvshrDbiLiteral picks the form by bind type and hands texts and times to the helpers here, which
// dateTimeLiteral and textLiteral also share with the narrower entry points. zvshrDbiQuoteName
// splits a name with zvshrSqlSplitName, checks the parts one by one and quotes only those that
// need it. The back end matters only for the keyword before a date or time and for binary
// literals; a record without state is treated as not PostgreSQL.
bool isPostgres(const ZVDbiTransaction* t) {
    return t->state && t->state->spec.kind == ZVDbiBackendKind::PostgreSQL;
}

int failWith(ZVDbiTransaction* t, const std::string& text, std::u16string& out) {
    // Drops whatever was already written, such as the opening quote from textLiteral, so no half
    // literal reaches a statement.
    out.clear();
    return zvdbiSetError(t, ZV_DBI_ERROR, text);
}

// Words either back end reserves: a name spelled as one must be quoted to be a name.
bool isReservedWord(std::u16string_view name) {
    static const char* const words[] = {
        "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTOINCREMENT", "BETWEEN",
        "BOTH", "BY", "CASE", "CAST", "CHECK", "COLLATE", "COLUMN", "CONSTRAINT", "CREATE", "CROSS",
        "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
        "DEFAULT", "DEFERRABLE", "DELETE", "DESC", "DISTINCT", "DO", "DROP", "ELSE", "END", "ESCAPE", "EXCEPT",
        "EXISTS", "FALSE", "FETCH", "FOR", "FOREIGN", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "IN", "INDEX",
        "INITIALLY", "INNER", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT",
        "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY",
        "OR", "ORDER", "OUTER", "PLACING", "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT", "SESSION_USER",
        "SET", "SOME", "SYMMETRIC", "TABLE", "THEN", "TO", "TRAILING", "TRUE", "UNION", "UNIQUE", "UPDATE", "USER",
        "USING", "VALUES", "VARIADIC", "WHEN", "WHERE", "WINDOW", "WITH",
    };
    // The longest word in the list, CURRENT_TIMESTAMP, has 17 letters, so longer names skip the
    // comparison. A new word of more than 20 letters would never match unless this limit grows
    // too.
    if (name.size() > 20) return false;
    std::string upper;
    // The cast to one byte loses nothing, because isSimpleName calls this only after it has found
    // ASCII letters, digits and underscores alone.
    for (char16_t c : name) upper += char(c >= u'a' && c <= u'z' ? c - 32 : c);
    for (const char* w : words)
        if (upper == w) return true;
    return false;
}

// True when a name can stand without quotes: order_id passes, while 2nd (leading digit), "order
// lines" (blank) and order (reserved) do not. Capitals pass as well, so OrderId stays bare and the
// database applies its own case rule to it.
bool isSimpleName(std::u16string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
    }
    return !isReservedWord(name);
}

// A name no table or column can carry: empty, or holding a control character.
bool isValidName(std::u16string_view name) {
    if (name.empty()) return false;
    for (char16_t c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

void appendQuoted(std::u16string& out, std::u16string_view name) {
    out.push_back(u'"');
    for (char16_t c : name) {
        // An inner quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
        if (c == u'"') out.push_back(u'"');
        out.push_back(c);
    }
    out.push_back(u'"');
}

// A part already written between double quotes ("a""b"): true with its exact name.
bool readQuotedPart(std::u16string_view part, std::u16string& exact) {
    exact.clear();
    if (part.size() < 2 || part.front() != u'"' || part.back() != u'"') return false;
    for (size_t i = 1; i + 1 < part.size(); ++i) {
        if (part[i] != u'"') {
            exact.push_back(part[i]);
            continue;
        }
        // The second quote of a pair must lie before the closing one. In "a""b" the pair at
        // offsets 2 and 3 gives one quote and the exact name a"b; in "a"" the quote at offset 2
        // could pair only with the closing quote, so the part is refused.
        if (i + 2 >= part.size() || part[i + 1] != u'"') return false;   // a lone quote inside
        exact.push_back(u'"');
        ++i;
    }
    return true;
}

std::string invalidName(std::u16string_view name) {
    std::string shown;
    // Control characters are shown as "?" so that the error text stays printable.
    for (char16_t c : name) shown += c < 0x20 || c == 0x7F ? std::string("?") : zvshrUtf16ToUtf8(std::u16string(1, c));
    return "\"" + shown + "\" is not a valid SQL name.";
}

int dateTimeLiteral(ZVDbiTransaction* t, const TFDateTime& value, ZVDbiTimeKind kind, std::u16string& out) {
    std::string iso;
    if (!zvdbiIsoText(value, kind, iso)) return failWith(t, "The date or time is not valid.", out);
    out.clear();
    // PostgreSQL gets a typed literal, the keyword followed by the quoted text; otherwise the
    // quoted ISO text stands alone.
    if (isPostgres(t))
        out = kind == ZVDbiTimeKind::Date ? u"DATE " : kind == ZVDbiTimeKind::Time ? u"TIME " : u"TIMESTAMP ";
    out += u"'" + zvdbiUtf16(iso) + u"'";
    return zvdbiSetOk(t);
}

int textLiteral(ZVDbiTransaction* t, std::u16string_view text, std::u16string& out) {
    out.assign(1, u'\'');
    for (char16_t c : text) {
        // Statement text is passed on as a NUL-terminated string, as the blob statements do, so a
        // NUL inside a literal would cut the statement off in the middle of a quote.
        if (c == 0) return failWith(t, "A text holding a NUL character cannot be written into SQL.", out);
        // O'Brien becomes 'O''Brien'.
        if (c == u'\'') out.push_back(u'\'');
        out.push_back(c);
    }
    out.push_back(u'\'');
    return zvdbiSetOk(t);
}

}  // namespace

std::string zvdbiNumberText(double value) {
    // Whole numbers in the range of 32-bit columns keep their digits (4000000000, not
    // 4e+09); beyond it the shortest form (1e+12).
    if (std::floor(value) == value && std::fabs(value) < 4294967296.0) {
        // Ten digits and a sign are the most this branch writes, so 32 characters are enough and
        // the conversion's error code need not be read.
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        return std::string(text, result.ptr);
    }
    // Fractions such as 0.5 and whole numbers from 4294967296 up come here. A failed conversion
    // gives an empty string, which zvshrDbiLiteral turns into an error.
    char16_t text[64];
    const int n = zvshrDoubleToRoundTripText(value, text, 63);
    return n < 0 ? std::string() : zvdbiUtf8(std::u16string_view(text, size_t(n)));
}

std::string zvdbiHexText(std::string_view bytes) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned loop variable keeps bytes from 0x80 up from becoming negative table indexes.
    // Byte 0xAF gives 10 and 15, written as AF.
    for (unsigned char b : bytes) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::u16string zvdbiBinaryLiteral(ZVDbiBackendKind kind, std::string_view bytes) {
    const std::u16string hex = zvdbiUtf16(zvdbiHexText(bytes));
    // The single byte 0xAF is X'AF' for SQLite and '\xAF'::bytea for PostgreSQL. Hex digits hold
    // no quote, so nothing needs doubling.
    return kind == ZVDbiBackendKind::SQLite ? u"X'" + hex + u"'" : u"'\\x" + hex + u"'::bytea";
}

int zvshrDbiLiteral(ZVDbiTransaction* t, const ZVDbiBind& value, std::u16string& out) {
    out.clear();
    // Tested before the type, so a null pointer or a negative length gives NULL even for a type
    // the switch does not know. For texts the length counts UTF-16 units; a length of 0 gives the
    // empty literal ''.
    if (value.value == nullptr || value.length < 0) {
        out = u"NULL";
        return zvdbiSetOk(t);
    }
    switch (value.type) {
    case ZV_DBI_BIND_TEXT:
        return textLiteral(t, std::u16string_view(static_cast<const char16_t*>(value.value), size_t(value.length)),
                           out);
    case ZV_DBI_BIND_DOUBLE: {
        double d;
        // Copied rather than read through a cast pointer, so the caller's buffer needs no
        // particular alignment; it must hold a whole value of the type.
        std::memcpy(&d, value.value, sizeof d);
        // Infinity and NaN have no plain numeral in SQL.
        if (!std::isfinite(d)) return failWith(t, "A number that is not finite cannot be written into SQL.", out);
        const std::string text = zvdbiNumberText(d);
        if (text.empty()) return failWith(t, "The number cannot be written into SQL.", out);
        out = zvdbiUtf16(text);
        return zvdbiSetOk(t);
    }
    case ZV_DBI_BIND_LONG:
    case ZV_DBI_BIND_ULONG:
        out = zvdbiUtf16(std::to_string(zvdbiWholeNumber(value)));
        return zvdbiSetOk(t);
    case ZV_DBI_BIND_DECIMAL: {
        TFDecimal d;
        std::memcpy(&d, value.value, sizeof d);
        // A decimal can be null in itself, apart from the null pointer handled above.
        if (tfDecimalIsNull(d)) {
            out = u"NULL";
            return zvdbiSetOk(t);
        }
        std::string text, error;
        if (!zvdbiDecimalText(d, text, error)) return failWith(t, error, out);
        out = zvdbiUtf16(text);
        return zvdbiSetOk(t);
    }
    case ZV_DBI_BIND_DATE:
    case ZV_DBI_BIND_TIME:
    case ZV_DBI_BIND_DATETIME: {
        TFDateTime v;
        std::memcpy(&v, value.value, sizeof v);
        const ZVDbiTimeKind kind = zvdbiKindOfType(value.type);
        // Values of the time kind have their own null test; dates and date-times share the other.
        const bool isNull = kind == ZVDbiTimeKind::Time ? tfTimeIsNull(v) : tfDateIsNull(v);
        if (isNull) {
            out = u"NULL";
            return zvdbiSetOk(t);
        }
        return dateTimeLiteral(t, v, kind, out);
    }
    default:
        return failWith(t, "The value's type cannot be written into SQL.", out);
    }
}

int zvshrDbiDateLiteral(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out) {
    // The kind comes from the value itself, not from a bind type. The pointer must not be null,
    // and there is no null test as in zvshrDbiLiteral.
    return dateTimeLiteral(t, *value, zvdbiKindOf(*value), out);
}

int zvshrDbiDateTimeLiteral(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out) {
    return zvshrDbiDateLiteral(t, value, out);
}

int zvshrDbiFormatDateTime(ZVDbiTransaction* t, const TFDateTime* value, std::u16string& out) {
    // The result is the complete quoted literal, keyword included on PostgreSQL, so the caller
    // must not quote it again.
    return zvshrDbiDateLiteral(t, value, out);
}

int zvshrDbiStringText(ZVDbiTransaction* t, const char16_t* text, std::u16string& out) {
    // A null pointer gives the empty text '' here, whereas zvshrDbiLiteral writes NULL for one.
    return textLiteral(t, text ? text : u"", out);
}

int zvshrDbiNumberText(ZVDbiTransaction* t, char16_t* text, size_t capacity, char16_t separator, int groupSeparator,
                       int) {
    // With both separators 0 the decimal sign is "." and the grouping character ","; with "," as
    // decimal sign and no grouping given, "." groups.
    const char16_t decimal = separator != 0 ? separator : u'.';
    // Without a grouping character of its own the text may group by the other of "." and ",".
    const char16_t grouping = groupSeparator != 0 ? char16_t(groupSeparator) : decimal == u',' ? u'.' : u',';
    // The result is built aside in a buffer of the same capacity, so the caller's text is
    // unchanged when the conversion fails.
    std::vector<char16_t> out(capacity == 0 ? 1 : capacity);
    const int status = zvshrNormalizeRegionalNumber(out.data(), out.size(), text, decimal, grouping);
    if (status == ZV_NUMBER_TEXT_NOT_NUMBER) return zvdbiSetError(t, ZV_DBI_ERROR, "The text is not a number.");
    if (status != ZV_NUMBER_TEXT_OK) return zvdbiSetError(t, ZV_DBI_ERROR, "The number text does not fit its buffer.");
    std::memcpy(text, out.data(), (wcslen(out.data()) + 1) * sizeof(char16_t));
    return zvdbiSetOk(t);
}

int zvshrDbiDecimalText(ZVDbiTransaction* t, char16_t* text) {
    // The capacity is the text's own length plus its NUL, 6 for "12.50", so a result longer than
    // the input is an error.
    return zvshrDbiNumberText(t, text, wcslen(text) + 1, u'.', 0, 0);
}

int zvshrDbiQuoteIdentifier(ZVDbiTransaction* t, const char16_t* name, std::u16string& out) {
    out.clear();
    const std::u16string_view n(name ? name : u"");
    if (!isValidName(n)) return zvdbiSetError(t, ZV_DBI_ERROR, invalidName(n));
    // A simple name returns success with out left empty, meaning the caller can use the name as it
    // is. The name is one identifier: a.b is quoted whole as "a.b", not split at the dot.
    if (!isSimpleName(n)) appendQuoted(out, n);
    return zvdbiSetOk(t);
}

int zvshrDbiQuoteName(ZVDbiTransaction* t, const char16_t* name, std::u16string& out) {
    out.clear();
    const std::u16string_view whole(name ? name : u"");
    std::u16string exact;
    for (const std::u16string& part : zvshrSqlSplitName(whole)) {
        // Testing out is enough to place the dots, since an accepted part adds at least one
        // character.
        if (!out.empty()) out.push_back(u'.');
        const bool quoted = !part.empty() && part.front() == u'"';
        // The decoded name serves only for this check. An empty part fails too, so a..b is
        // refused, as is a part written as "".
        if (quoted ? !readQuotedPart(part, exact) || !isValidName(exact) : !isValidName(part)) {
            out.clear();
            return zvdbiSetError(t, ZV_DBI_ERROR, invalidName(whole));
        }
        // A part that came quoted keeps its spelling: owner."Order Lines".order gives owner."Order
        // Lines"."order".
        if (quoted || isSimpleName(part)) out.append(part);
        else appendQuoted(out, part);
    }
    return zvdbiSetOk(t);
}

bool zvdbiExactName(std::u16string_view written, bool foldsToLower, std::u16string& exact) {
    // Quoted names keep their case, and a malformed one gives false. With foldsToLower, Orders
    // becomes orders but "Orders" stays Orders.
    if (!written.empty() && written.front() == u'"') return readQuotedPart(written, exact);
    exact.assign(written);
    if (foldsToLower)
        for (char16_t& c : exact)
            if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return true;
}
