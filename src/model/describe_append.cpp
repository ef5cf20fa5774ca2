/*
 * Appenders of Describe answers (see describe_append.h).
 */
#include "model/describe_append.h"

#include <cstdio>
#include <cstring>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "model/syntax_escape.h"

namespace {

// Builds up the answers to one Describe request in a shared text buffer. Each appender calls
// separate() before it writes, and a non-null text pointer, not the length, marks that an answer
// is already there. Callers that cannot know whether an answer brought its own line feed note the
// length beforehand and call tfDescribeSeparateFrom afterwards.
void separate(TFTextBuffer* answer) {
    if (answer->text) tfTextAppendChar(answer, u'\n');
}

// An attribute's text stands bare unless it is empty or holds what would end or mark
// an answer ("?", "!", a tab or a line feed) or what a quoted value escapes.
bool needsQuotes(const char16_t* text) {
    if (*text == 0) return true;
    for (const char16_t* p = text; *p; ++p)
        if (*p == u'?' || *p == u'!' || *p == u'\t' || zvshrLexEscapeLetter(*p)) return true;
    return false;
}

void appendLower(TFTextBuffer* answer, const char16_t* text) {
    for (const char16_t* p = text; *p; ++p) tfTextAppendChar(answer, zvshrCharToLower(*p));
}

} // namespace

void tfDescribeSeparateFrom(TFTextBuffer* answer, uint32_t start) {
    // Nothing is inserted for the first answer, for an answer that added no characters, or for one
    // that already starts with a line feed.
    if (start == 0 || answer->length <= start || answer->text[start] == u'\n') return;
    // This append only makes room for one more character. The text pointer is read after it
    // because growing may move the buffer. With "abc" and start 1, two characters shift right and
    // the result is "a", a line feed, "bc".
    tfTextAppendChar(answer, u'\n');
    char16_t* text = answer->text;
    std::memmove(text + start + 1, text + start, (answer->length - 1 - start) * sizeof(char16_t));
    text[start] = u'\n';
}

void tfDescribeAppendString(TFTextBuffer* answer, const char16_t* text) {
    separate(answer);
    if (text) tfTextAppend(answer, text);
}

void tfDescribeAppendText(TFTextBuffer* answer, const char16_t* text) {
    separate(answer);
    tfTextAppend(answer, text);
}

void tfDescribeAppendEscaped(TFTextBuffer* answer, const char16_t* text) {
    separate(answer);
    tfTextAppend(answer, u"");   // an empty text is an answer too
    tfAppendEscaped(answer, text);
}

void tfDescribeAppendLong(TFTextBuffer* answer, int32_t n) {
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 are enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%ld", long(n));
    char16_t wide[16];
    size_t i = 0;
    for (; digits[i]; ++i) wide[i] = char16_t(digits[i]);
    wide[i] = 0;
    separate(answer);
    tfTextAppend(answer, wide);
}

void tfDescribeAppendYesNo(TFTextBuffer* answer, int flag) {
    separate(answer);
    tfTextAppend(answer, flag ? u"yes" : u"no");
}

void tfDescribeAppendAttr(TFTextBuffer* answer, const TFAttrValue* value) {
    separate(answer);
    if (!value || !tfAttrIsDescribable(value)) {
        tfTextAppendChar(answer, u'?');
        return;
    }
    // A null text counts as empty and so is answered as a pair of quotes.
    const char16_t* text = tfAttrText(value) ? tfAttrText(value) : u"";
    if (!needsQuotes(text)) {
        tfTextAppend(answer, text);
        return;
    }
    tfTextAppendChar(answer, u'"');
    tfAppendEscaped(answer, text);
    tfTextAppendChar(answer, u'"');
}

void tfDescribeAppendTreeIcon(TFTextBuffer* answer, const TFKeyword* entries, uint16_t count, int first,
                              const char16_t* prefix) {
    bool atStart = true;
    for (uint16_t i = 0; i < count; ++i) {
        // Skipped entries leave atStart set, so a table with no listed entry appends nothing, not
        // even a separator.
        if (!tfKeywordIsListed(entries[i])) continue;
        if (!atStart) tfTextAppendChar(answer, u'\t');
        else if (first) separate(answer);
        else if (answer->length > 0) tfTextAppendChar(answer, u'\t');
        atStart = false;
        if (prefix && _wcsicmp(entries[i].name, u"treenodeiconname") == 0) {
            tfTextAppend(answer, u"tree.leaf.treenodeiconname");
            continue;
        }
        // The prefix is copied as given; only the name is lower-cased.
        if (prefix) tfTextAppend(answer, prefix);
        appendLower(answer, entries[i].name);
    }
}
