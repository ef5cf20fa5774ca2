/*
 * Escaping of definition-text values and the attribute writer (see syntax_escape.h).
 */
#include "model/syntax_escape.h"

#include <algorithm>
#include <string>

#include "expr/attr_value.h"
#include "host/shr/lexer.h"

// Turns text into the form that can stand between quotes in a definition, either as a new heap
// string or appended to a buffer. tfWriteAttr puts the appending form between a name and its
// closing quote.
char16_t* tfEscapeSyntaxString(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    const std::u16string escaped = text ? zvshrLexEscaped(text) : std::u16string();
    // One unit more than the text holds the terminating zero.
    auto* copy = static_cast<char16_t*>(zvshrPoolAlloc(heap, (escaped.size() + 1) * sizeof(char16_t), group));
    std::copy(escaped.begin(), escaped.end(), copy);
    copy[escaped.size()] = 0;
    return copy;
}

void tfAppendEscaped(TFTextBuffer* out, const char16_t* text) {
    if (!text) return;
    for (const char16_t* p = text; *p; ++p) {
        // A zero letter means the character goes out unchanged; a line feed gives the letter n and
        // so becomes "~n".
        if (const char16_t letter = zvshrLexEscapeLetter(*p)) {
            tfTextAppendChar(out, u'~');
            tfTextAppendChar(out, letter);
        } else {
            tfTextAppendChar(out, *p);
        }
    }
}

void tfWriteAttr(TFTextBuffer* out, const TFAttrValue* value, const char16_t* name) {
    if (!value) return;
    tfTextAppend(out, name);
    tfTextAppend(out, u"=\"");
    tfAppendEscaped(out, tfAttrText(value));
    tfTextAppend(out, u"\" ");
}
