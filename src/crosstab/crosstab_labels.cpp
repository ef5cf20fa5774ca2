/*
 * The crosstab's naming rules (see crosstab_labels.h).
 */
#include "crosstab/crosstab_labels.h"

#include <cwctype>

#include "host/shr/name_text.h"

namespace {

constexpr size_t kLongestPlainName = 390;
constexpr std::u16string_view kRangeEnd = u"for crosstab)";

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The argument of "fn( argument for crosstab)": the text between the blanks after the
// first parenthesis and the blank before the closing words, which end the value
// (case ignored). Empty when the value does not have that form.
std::u16string_view rangeArgument(std::u16string_view value) {
    const size_t open = value.find(u'(');
    if (open == std::u16string_view::npos || value.size() < kRangeEnd.size() + 1) return {};
    const size_t tail = value.size() - kRangeEnd.size();
    for (size_t i = 0; i < kRangeEnd.size(); ++i)
        if (lower(value[tail + i]) != kRangeEnd[i]) return {};
    if (tail == 0 || value[tail - 1] != u' ') return {};
    size_t start = open + 1;
    while (start < tail && value[start] == u' ') ++start;
    if (start >= tail - 1) return {};
    return value.substr(start, tail - 1 - start);
}

// The argument when it is a plain name, else "val".
std::u16string plainArgument(std::u16string_view value) {
    const std::u16string_view argument = rangeArgument(value);
    if (argument.empty() || tfCrosstabIsExpressionText(argument)) return u"val";
    return std::u16string(argument);
}

} // namespace

bool tfCrosstabIsExpressionText(std::u16string_view text) {
    if (text.size() > kLongestPlainName || text.empty() || !std::iswalpha(wint_t(text.front()))) return true;
    return text.find_first_of(u"(+)*-/:%='\"") != std::u16string_view::npos;
}

std::u16string tfCrosstabValueBaseName(std::u16string_view value) {
    if (value.find(u'(') == std::u16string_view::npos)
        return tfCrosstabIsExpressionText(value) ? u"val" : std::u16string(value);
    std::u16string base = plainArgument(value);
    return base.substr(0, base.find(u' '));
}

std::u16string tfCrosstabValueLabel(std::u16string_view value) {
    if (value.find(u'(') == std::u16string_view::npos) return u" ";
    return tfCrosstabHeadingOf(tfCrosstabFunctionName(value) + u" of " + plainArgument(value));
}

std::u16string tfCrosstabFunctionName(std::u16string_view value) {
    const size_t open = value.find(u'(');
    return open == std::u16string_view::npos ? std::u16string() : std::u16string(value.substr(0, open));
}

std::u16string tfCrosstabHeadingOf(std::u16string_view name) {
    const std::u16string in(name);
    std::u16string out(in.size() * 2 + 2, u'\0');
    zvshrNameToHeading(in.c_str(), out.data(), uint32_t(out.size() - 1));
    out.resize(std::char_traits<char16_t>::length(out.c_str()));
    return out;
}
