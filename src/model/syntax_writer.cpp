/*
 * The definition writers' shared steps (see syntax_writer.h).
 */
#include "model/syntax_writer.h"

#include <string>

#include "model/syntax_escape.h"

// Appends numbers, quoted texts and name=value pairs to a text buffer. The pair writers end with a
// blank, so calls can follow one another without a separator.
void tfTextAppendNumber(TFTextBuffer* out, long value) {
    std::string digits = std::to_string(value);
    // Digits and the minus sign are ASCII, so widening them one by one is exact.
    std::u16string text(digits.begin(), digits.end());
    tfTextAppend(out, text.c_str());
}

void tfTextAppendQuoted(TFTextBuffer* out, const char16_t* text) {
    tfTextAppendChar(out, u'"');
    tfAppendEscaped(out, text);
    tfTextAppendChar(out, u'"');
}

void tfWriteNamedText(TFTextBuffer* out, const char16_t* name, const char16_t* text) {
    // Only null is left out; an empty text is still written as name="".
    if (!text) return;
    tfTextAppend(out, name);
    tfTextAppendChar(out, u'=');
    tfTextAppendQuoted(out, text);
    tfTextAppendChar(out, u' ');
}

void tfWriteNamedYesNo(TFTextBuffer* out, const char16_t* name, bool on) {
    tfTextAppend(out, name);
    tfTextAppend(out, on ? u"=yes " : u"=no ");
}

void tfWriteNamedNumber(TFTextBuffer* out, const char16_t* name, long value) {
    tfTextAppend(out, name);
    tfTextAppendChar(out, u'=');
    tfTextAppendNumber(out, value);
    tfTextAppendChar(out, u' ');
}
