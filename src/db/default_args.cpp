/*
 * The statement with defaults for its retrieval arguments: the references the retrieve
 * road's scan finds (none between apostrophes or double quotes, in a comment or as a
 * "::" cast) each replaced by its argument's default, then the row limit of a
 * "SELECT ... TOP 0" raised to 1 so that the prepared statement still describes a row.
 */
#include "db/default_args.h"

#include "host/db/dbi.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "model/argument_refs.h"
#include "tf_default_args.h"

#include <string_view>
#include <vector>

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string entryName(const TFArgumentEntry& entry) {
    std::u16string name;
    for (size_t i = 0; i < TF_ARGUMENT_NAME_CHARS; ++i) {
        const char16_t c = tfArgumentFieldChar(entry.name, i);
        if (c == 0) break;
        name.push_back(c);
    }
    return name;
}

// The literal of 14 July 1990 at midnight with the parts the type keeps.
bool dateDefault(ZVDbiTransaction* transaction, uint8_t single, std::u16string& out) {
    if (!transaction) return false;
    TFDateTime value{};
    value.year = 90;
    value.month = 6;
    value.day = 14;
    if (single == TF_ARGCODE_DATE) value.hour = TF_TIME_NULL_HOUR;
    if (single == TF_ARGCODE_TIME) value = TFDateTime{0, TF_DATE_NULL_YEAR, 0, 0, 0, 0, 0, 0};
    return zvshrDbiDateTimeLiteral(transaction, &value, out) == ZV_DBI_OK;
}

// Appends the default of an argument of the type code; false when it cannot be written.
bool appendDefault(ZVDbiTransaction* transaction, uint8_t type, std::u16string& out) {
    if (type == 0 || type > 12) return true;   // an unknown type writes nothing
    const uint8_t single = uint8_t(type - (type + 1) % 2);
    switch (single) {
    case TF_ARGCODE_NUMBER:
    case TF_ARGCODE_DECIMAL:
        out += u"0";
        return true;
    case TF_ARGCODE_STRING:
        out += u"'0'";
        return true;
    default: {
        std::u16string literal;
        if (!dateDefault(transaction, single, literal)) return false;
        out += literal;
        return true;
    }
    }
}

// "SELECT ... TOP 0 ": the 0 becomes 1 (first occurrences of both words).
void raiseZeroRowLimit(std::u16string& text) {
    std::u16string upper = text;
    _wcsupr(upper.data());
    const std::u16string_view view(upper);
    const size_t top = view.find(u"TOP");
    if (view.find(u"SELECT") == std::u16string_view::npos || top == std::u16string_view::npos) return;
    size_t i = top + 3;
    while (i < view.size() && isBlank(view[i])) ++i;
    if (i + 1 < view.size() && view[i] == u'0' && isBlank(view[i + 1])) text[i] = u'1';
}

}  // namespace

std::optional<TFDefaultedStatement> tfDefaultStatement(const char16_t* statement, ZVDbiTransaction* transaction,
                                                       const TFArgumentBlock* arguments) {
    const size_t count = arguments ? arguments->count : 0;
    std::vector<std::u16string> names;
    for (size_t a = 0; a < count; ++a) names.push_back(entryName(*tfArgumentEntryAt(arguments, a)));
    std::vector<bool> used(count, false);

    // The references are those the retrieve road finds, so that the statement
    // prepared here is the one later retrieved.
    const TFArgumentScan scan = tfScanArgumentRefs(statement, false);
    if (!scan.names.empty() && !arguments) return std::nullopt;
    TFDefaultedStatement result{{}, -1};
    std::u16string& out = result.text;
    out.reserve(scan.text.size());
    size_t from = 0;
    for (size_t k = 0; k < scan.names.size(); ++k) {
        out.append(scan.text, from, scan.at[k] - from);
        from = scan.at[k] + 1;
        const std::u16string name = scan.names[k].substr(1);
        size_t a = 0;
        while (a < count && _wcsicmp(names[a].c_str(), name.c_str()) != 0) ++a;
        if (a == count) return std::nullopt;
        used[a] = true;
        if (!appendDefault(transaction, tfArgumentEntryAt(arguments, a)->type, out)) return std::nullopt;
    }
    out.append(scan.text, from, std::u16string::npos);
    for (size_t a = 0; a < count; ++a) {
        if (used[a]) continue;
        result.unusedIndex = int16_t(a);
        break;
    }
    raiseZeroRowLimit(out);
    return result;
}
