/*
 * The definition writers' buffer: appends through the growable UTF-16 buffer, numbers
 * written locale-free, quoted values escaped so that they read back unchanged.
 */
#include "definition/syntax_writer.h"

#include <string>

#include "definition/string_buffer.h"
#include "expr/attr_value.h"

// Appends definition text piece by piece: the other writing methods all end in this append, which
// hands the buffer, its capacity and its length to tfStrBufAppend, so the three fields change
// together there.
void TFSyntaxWriter::append(const char16_t* s) { tfStrBufAppend(heap, group, &text, &capacity, &length, s); }

// Copies the view first, because a view need not end in a zero and the other append takes no
// length.
void TFSyntaxWriter::append(std::u16string_view s) {
    std::u16string copy(s);
    append(copy.c_str());
}

void TFSyntaxWriter::appendNumber(long value) {
    std::string digits = std::to_string(value);
    append(std::u16string(digits.begin(), digits.end()));
}

void TFSyntaxWriter::appendQuoted(const char16_t* s) {
    std::u16string quoted = u"\"";
    for (const char16_t* p = s ? s : u""; *p; ++p) {
        // The text a"b~c comes out as "a~"b~~c", and null as an empty pair of quotes.
        if (*p == u'"' || *p == u'\\' || *p == u'~') quoted.push_back(u'~');
        quoted.push_back(*p);
    }
    quoted.push_back(u'"');
    append(quoted);
}

void TFSyntaxWriter::appendAttr(const char16_t* name, const TFAttrValue* value) {
    if (!value) return;
    append(name);
    append(u"=");
    appendQuoted(tfAttrText(value));
    append(u" ");
}

void TFSyntaxWriter::appendText(const char16_t* name, const char16_t* value) {
    if (!value) return;
    append(name);
    append(u"=");
    appendQuoted(value);
    append(u" ");
}
