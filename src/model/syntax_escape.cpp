/*
 * Escaping of definition-text values and the attribute writer (see syntax_escape.h).
 */
#include "model/syntax_escape.h"

#include "expr/attr_value.h"
#include "host/shr/lexer.h"

static bool needsEscape(char16_t c) { return zvshrLexNeedsEscape(c); }

char16_t* tfEscapeSyntaxString(ZVHeap* heap, ZVGroup group, const char16_t* text) {
    size_t length = 0;
    if (text)
        for (const char16_t* p = text; *p; ++p) length += needsEscape(*p) ? 2 : 1;
    auto* copy = static_cast<char16_t*>(zvshrPoolAlloc(heap, (length + 1) * sizeof(char16_t), group));
    char16_t* out = copy;
    if (text)
        for (const char16_t* p = text; *p; ++p) {
            if (needsEscape(*p)) *out++ = u'~';
            *out++ = *p;
        }
    *out = 0;
    return copy;
}

void tfAppendEscaped(TFTextBuffer* out, const char16_t* text) {
    if (!text) return;
    for (const char16_t* p = text; *p; ++p) {
        if (needsEscape(*p)) tfTextAppendChar(out, u'~');
        tfTextAppendChar(out, *p);
    }
}

void tfWriteAttr(TFTextBuffer* out, const TFAttrValue* value, const char16_t* name) {
    if (!value) return;
    tfTextAppend(out, name);
    tfTextAppend(out, u"=\"");
    tfAppendEscaped(out, tfAttrText(value));
    tfTextAppend(out, u"\" ");
}
