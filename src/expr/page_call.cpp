/*
 * Expanding page-number calls (page_call.h).
 */
#include "expr/page_call.h"

#include "host/shr/wstr.h"

namespace {

// Scans a report field's text from the left for page-number calls, carrying one piece of state,
// the quote it is inside. Outside quotes, wordAt finds the word, callEnd checks the empty
// parentheses after it, and tfExpandPageCall splices the marker over that stretch.
// tfExpandPageCalls repeats this from the start of each result. The marker's own quotes matter
// there: the next scan skips it as quoted text.
constexpr char16_t kMarker[] = u"'$$PAGENO$$'";

bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'$' || c == u'#' || c == u'%' || c > 0x7F;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The length of the word at `at` when it is "pageabs" or "page" (ignoring case) as a
// whole word, else 0.
size_t wordAt(const std::u16string& text, size_t at) {
    // A name character before the word makes it the tail of a longer name, as in "mypage".
    if (at > 0 && isNameChar(text[at - 1])) return 0;
    for (const std::u16string word : {u"pageabs", u"page"}) {
        if (text.size() - at < word.size()) continue;
        bool same = true;
        for (size_t i = 0; i < word.size() && same; ++i) same = zvshrCharToLower(text[at + i]) == word[i];
        if (!same) continue;
        const size_t end = at + word.size();
        // The same test on the other side rejects "page" inside "pagecount" and "pageabs".
        if (end < text.size() && isNameChar(text[end])) continue;
        return word.size();
    }
    return 0;
}

// The end of the "(" blanks ")" that follows the word at `at`, or npos.
size_t callEnd(const std::u16string& text, size_t at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size() || text[at] != u'(') return std::u16string::npos;
    ++at;
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at >= text.size() || text[at] != u')') return std::u16string::npos;
    return at + 1;
}

}  // namespace

bool tfExpandPageCall(const char16_t* source, std::u16string& out) {
    if (!source) return false;
    const std::u16string text(source);
    char16_t quote = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char16_t c = text[at];
        if (quote) {
            if (c == u'~')
                ++at;   // the escaped character stays in the quoted text
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const size_t length = wordAt(text, at);
        if (!length) continue;
        const size_t end = callEnd(text, at + length);
        if (end == std::u16string::npos) {
            // The loop's own step adds the last unit: for "page+1" at 0, at becomes 3, then 4.
            at += length - 1;
            continue;
        }
        // For "page ( )+1" the word starts at 0 and end is 8, giving the marker followed by "+1".
        out = text.substr(0, at) + kMarker + text.substr(end);
        return true;
    }
    return false;
}

bool tfExpandPageCalls(const char16_t* text, std::u16string& out) {
    std::u16string current;
    if (!tfExpandPageCall(text, current)) return false;
    std::u16string next;
    while (tfExpandPageCall(current.c_str(), next)) current.swap(next);
    // A failed scan leaves next alone and current holds the last result, so out is written once,
    // after at least one replacement.
    out = std::move(current);
    return true;
}
