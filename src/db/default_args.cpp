/*
 * The statement with defaults for its retrieval arguments: one pass over the text in
 * four states (plain text, a name after a colon, between apostrophes, inside a block
 * comment), then the row limit of a "SELECT ... TOP 0" raised to 1 so that the
 * prepared statement still describes a row.
 */
#include "db/default_args.h"

#include "host/db/dbi.h"
#include "host/shr/datetime.h"
#include "host/shr/wstr.h"
#include "tf_default_args.h"

#include <unicode/uchar.h>

#include <string_view>
#include <vector>

namespace {

bool isLetter(char16_t c) { return u_isalpha(c) != 0; }
bool isNameChar(char16_t c) { return u_isalnum(c) != 0 || c == u'_' || c == u'$'; }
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
    const std::u16string_view text(statement ? statement : u"");
    const size_t count = arguments ? arguments->count : 0;
    std::vector<std::u16string> names;
    for (size_t a = 0; a < count; ++a) names.push_back(entryName(*tfArgumentEntryAt(arguments, a)));
    std::vector<bool> used(count, false);

    TFDefaultedStatement result{{}, -1};
    std::u16string& out = result.text;
    out.reserve(text.size());
    enum class State { Plain, Quote, Comment } state = State::Plain;
    size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (state == State::Quote) {
            if (c == u'\'' && i + 1 < text.size() && text[i + 1] == u'\'') {
                out += u"''";
                i += 2;
                continue;
            }
            if (c == u'\'') state = State::Plain;
            out.push_back(c);
            ++i;
            continue;
        }
        if (state == State::Comment) {
            if (text.substr(i, 2) == u"*/") {
                out += u"*/";
                i += 2;
                state = State::Plain;
                continue;
            }
            out.push_back(c);
            ++i;
            continue;
        }
        if (text.substr(i, 2) == u"/*") {
            out += u"/*";
            i += 2;
            state = State::Comment;
            continue;
        }
        if (c == u'\'') state = State::Quote;
        if (c != u':' || i + 1 >= text.size() || !isLetter(text[i + 1])) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (!arguments) return std::nullopt;
        size_t end = i + 1;
        while (end < text.size() && isNameChar(text[end])) ++end;
        const std::u16string name(text.substr(i + 1, end - i - 1));
        size_t a = 0;
        while (a < count && _wcsicmp(names[a].c_str(), name.c_str()) != 0) ++a;
        if (a == count) return std::nullopt;
        used[a] = true;
        if (!appendDefault(transaction, tfArgumentEntryAt(arguments, a)->type, out)) return std::nullopt;
        i = end;
    }
    for (size_t a = 0; a < count; ++a) {
        if (used[a]) continue;
        result.unusedIndex = int16_t(a);
        break;
    }
    raiseZeroRowLimit(out);
    return result;
}
