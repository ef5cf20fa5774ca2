/*
 * The writer of the host's XML documents (see xml_writer.h).
 */
#include "host/shr/xml_writer.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <vector>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"

namespace {

std::string narrow(std::u16string_view name) { return zvshrUtf16ToUtf8(name); }

// Compares encoding names without regard to ASCII case, so "utf-8" matches "UTF-8". Other
// characters must be equal as they stand, and no locale is involved.
bool sameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 32) : a[i];
        char16_t y = b[i] >= u'a' && b[i] <= u'z' ? char16_t(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

enum class Form { Utf8, Utf16Marked, Utf16LE, Utf16BE, Other };

// Sorts out the Unicode encodings, which are written by the code here without an ICU converter.
// "UTF-16" alone is kept apart from the two with a fixed byte order because it gets a byte order
// mark.
Form formOf(std::u16string_view name) {
    if (sameName(name, u"UTF-8") || sameName(name, u"UTF8")) return Form::Utf8;
    if (sameName(name, u"UTF-16")) return Form::Utf16Marked;
    if (sameName(name, u"UTF-16LE")) return Form::Utf16LE;
    if (sameName(name, u"UTF-16BE")) return Form::Utf16BE;
    return Form::Other;
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Null when ICU does not know the name. The returned pointer closes the converter, so the early
// returns of the callers need no cleanup.
Converter openConverter(std::u16string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(narrow(name).c_str(), &status);
    if (U_FAILURE(status)) {
        if (c) ucnv_close(c);
        return nullptr;
    }
    return Converter(c);
}

// The characters an encoding holds; every character for the Unicode forms.
class Repertoire {
public:
    // For a Unicode form no set is built, and the null set_ then means that every character is
    // held. For others the set is asked of ICU once, so that Holds need not try a conversion for
    // each character.
    bool Open(std::u16string_view encoding) {
        if (formOf(encoding) != Form::Other) return true;
        Converter c = openConverter(encoding);
        if (!c) return false;
        UErrorCode status = U_ZERO_ERROR;
        set_ = uset_openEmpty();
        // The round-trip set leaves out characters that the encoding would merely map to a
        // look-alike; they are written as references and so come back unchanged.
        ucnv_getUnicodeSet(c.get(), set_, UCNV_ROUNDTRIP_SET, &status);
        return U_SUCCESS(status);
    }
    ~Repertoire() {
        if (set_) uset_close(set_);
    }
    // ASCII is answered without a look into the set, which also spares the bulk of most markup the
    // search.
    bool Holds(char32_t c) const { return !set_ || c < 0x80 || uset_contains(set_, UChar32(c)); }

private:
    USet* set_ = nullptr;
};

bool isSurrogateHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isSurrogateLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Where a character is written, for what is escaped and how one the encoding lacks
// is written.
enum class Place { Text, Attribute, CData, Other };

class Writer {
public:
    // Both are kept as references: the repertoire and the output string must outlive the writer.
    Writer(const Repertoire& repertoire, std::u16string& out) : repertoire_(repertoire), out_(out) {}

    // Goes out as it is, without escaping or a look at the encoding. It is for markup; data goes
    // through Chars.
    void Raw(std::u16string_view text) { out_.append(text); }

    // A name holds no reference: one with a character the encoding lacks cannot be
    // written, and the document is refused.
    void Name(std::u16string_view name) {
        for (char16_t c : name)
            if (c >= 0x80 && !repertoire_.Holds(c)) failed = true;
        Chars(name, Place::Other);
    }
    // Stays set once a name could not be written. Writing goes on regardless, and
    // zvshrXmlWriteDocument looks at it at the end.
    bool failed = false;

    // Writes data so that the result is well-formed XML the encoding can hold: ASCII is escaped by
    // place, a character the encoding lacks becomes a numeric reference, and the rest is copied.
    void Chars(std::u16string_view text, Place place) {
        for (size_t i = 0; i < text.size(); ++i) {
            char16_t c = text[i];
            char32_t code = c;
            size_t units = 1;
            // A valid pair is recognised first, so the branch below sees just surrogates that
            // stand alone.
            if (isSurrogateHigh(c) && i + 1 < text.size() && isSurrogateLow(text[i + 1])) {
                code = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
                units = 2;
            } else if (isSurrogateHigh(c) || isSurrogateLow(c) || c == 0xFFFE || c == 0xFFFF ||
                       (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')) {
                // These units are not allowed in XML 1.0, not even as a reference, so U+FFFD takes
                // their place. When the encoding lacks that too, it goes out as &#65533; through
                // the test below.
                code = 0xFFFD;
            }
            if (code < 0x80) {
                Ascii(char16_t(code), place);
            } else if (!repertoire_.Holds(code)) {
                Reference(code, place);
            } else if (units == 2) {
                out_.append(text.substr(i, 2));
            } else {
                // Writes `code`, not `c`, as the unit may have been replaced above.
                out_.push_back(char16_t(code));
            }
            // Skips the low half of a pair; the loop's own step takes the other unit.
            i += units - 1;
        }
    }

private:
    // The escapes depend on the place. In text, escaping ">" keeps "]]>" from appearing, which XML
    // forbids there. CDATA and the other places are copied unescaped, as no reference is read in
    // them.
    void Ascii(char16_t c, Place place) {
        switch (place) {
        case Place::Text:
            if (c == u'&') return Raw(u"&amp;");
            if (c == u'<') return Raw(u"&lt;");
            if (c == u'>') return Raw(u"&gt;");
            break;
        case Place::Attribute:
            if (c == u'&') return Raw(u"&amp;");
            if (c == u'<') return Raw(u"&lt;");
            if (c == u'"') return Raw(u"&quot;");
            // A parser turns a plain tab or line break in an attribute value into a space; written
            // as references they survive being read again.
            if (c == u'\t') return Raw(u"&#9;");
            if (c == u'\r') return Raw(u"&#13;");
            if (c == u'\n') return Raw(u"&#10;");
            break;
        default: break;
        }
        out_.push_back(c);
    }

    void Reference(char32_t code, Place place) {
        std::u16string ref = u"&#" + zvshrUtf8ToUtf16(std::to_string(uint32_t(code))) + u";";
        // A reference is not recognised inside a CDATA section, so the section is closed around
        // it. A euro sign in ISO-8859-1 becomes ]]>&#8364;<![CDATA[ and reads back as the same
        // character data.
        if (place == Place::CData) ref = u"]]>" + ref + u"<![CDATA[";
        Raw(ref);
    }

    const Repertoire& repertoire_;
    std::u16string& out_;
};

void replaceAll(std::u16string& text, std::u16string_view find, std::u16string_view with) {
    // The search goes on behind the inserted text. The CDATA replacement itself contains "]]>", so
    // searching from the same place again would not end.
    for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
}

// "--" never stands in a comment, nor "-" at its end.
std::u16string commentData(std::u16string data) {
    while (data.find(u"--") != std::u16string::npos) replaceAll(data, u"--", u"- -");
    // Without the space the last "-" would run into the closing mark: "a-" is written as <!--a-
    // --> and not as <!--a--->.
    if (!data.empty() && data.back() == u'-') data.push_back(u' ');
    return data;
}

std::u16string piData(std::u16string data) {
    // A "?>" in the data would end the instruction early, and there is no escape for it, so the
    // two characters are set apart.
    replaceAll(data, u"?>", u"? >");
    return data;
}

// Whether every child of the element is an element, comment or processing instruction.
bool elementOnly(const ZVXmlNode* element) {
    // An element without children gets no lines inside. One with text is also refused below, since
    // line breaks and spaces put into mixed content would become part of its text.
    if (!element->firstChild) return false;
    for (const ZVXmlNode* c = element->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_TEXT || c->type == ZV_XML_NODE_CDATA) return false;
    return true;
}

// `encoding` is what the text is really written in, which may differ from what the declaration
// node says, so it is the one declared. XML fixes the order version, encoding, standalone. The
// node may be null, which gives version 1.0.
void writeDeclaration(Writer& w, const ZVXmlNode* declaration, std::u16string_view encoding) {
    std::u16string version = declaration && !declaration->version().empty() ? declaration->version() : u"1.0";
    w.Raw(u"<?xml version=\"");
    w.Chars(version, Place::Attribute);
    w.Raw(u"\"");
    if (!encoding.empty()) {
        w.Raw(u" encoding=\"");
        w.Chars(encoding, Place::Attribute);
        w.Raw(u"\"");
    }
    if (declaration && !declaration->standalone().empty()) {
        w.Raw(u" standalone=\"");
        w.Chars(declaration->standalone(), Place::Attribute);
        w.Raw(u"\"");
    }
    w.Raw(u"?>");
}

void writeDoctype(Writer& w, const ZVXmlNode* type) {
    w.Raw(u"<!DOCTYPE ");
    w.Name(type->name);
    auto literal = [&](const std::u16string& value) {
        // A literal holding a double quote is written in single quotes.
        char16_t quote = value.find(u'"') == std::u16string::npos ? u'"' : u'\'';
        w.Raw(u" ");
        w.Raw(std::u16string(1, quote));
        w.Chars(value, Place::Other);
        w.Raw(std::u16string(1, quote));
    };
    // After PUBLIC the grammar wants both literals, so the system identifier is written even when
    // it is empty: PUBLIC "p" "". With a system identifier alone the keyword is SYSTEM.
    if (!type->publicId.empty()) {
        w.Raw(u" PUBLIC");
        literal(type->publicId);
        literal(type->systemId);
    } else if (!type->systemId.empty()) {
        w.Raw(u" SYSTEM");
        literal(type->systemId);
    }
    const std::u16string& subset = type->internalSubset;
    if (!subset.empty()) {
        w.Raw(u" ");
        // The subset may come with its brackets or without; they are added when missing, so either
        // form gives one pair.
        bool bracketed = subset.front() == u'[' && subset.back() == u']';
        if (!bracketed) w.Raw(u"[");
        w.Chars(subset, Place::Other);
        if (!bracketed) w.Raw(u"]");
    }
    w.Raw(u">");
}

void indentLine(Writer& w, size_t depth) {
    w.Raw(u"\n");
    w.Raw(std::u16string(depth * 2, u' '));
}

// Leaves the tag open: the caller adds ">" or "/>", depending on whether the element has children.
void writeStartTag(Writer& w, const ZVXmlNode* element) {
    w.Raw(u"<");
    w.Name(element->name);
    for (const ZVXmlNode* a : element->attributes) {
        w.Raw(u" ");
        w.Name(a->name);
        w.Raw(u"=\"");
        w.Chars(ZVXmlDom::AttributeValue(a), Place::Attribute);
        w.Raw(u"\"");
    }
}

void writeLeafNode(Writer& w, const ZVXmlNode* node) {
    switch (node->type) {
    case ZV_XML_NODE_TEXT: w.Chars(node->value, Place::Text); break;
    case ZV_XML_NODE_CDATA: {
        std::u16string data = node->value;
        // A "]]>" in the data is split over two sections: "a]]>b" becomes
        // <![CDATA[a]]]]><![CDATA[>b]]>. This must come before Chars, which may add section ends
        // of its own that must not be split.
        replaceAll(data, u"]]>", u"]]]]><![CDATA[>");
        w.Raw(u"<![CDATA[");
        w.Chars(data, Place::CData);
        w.Raw(u"]]>");
        break;
    }
    case ZV_XML_NODE_COMMENT:
        w.Raw(u"<!--");
        w.Chars(commentData(node->value), Place::Other);
        w.Raw(u"-->");
        break;
    case ZV_XML_NODE_PI:
        w.Raw(u"<?");
        w.Name(node->name);
        if (!node->value.empty()) {
            w.Raw(u" ");
            w.Chars(piData(node->value), Place::Other);
        }
        w.Raw(u"?>");
        break;
    default: break;
    }
}

// The element and everything below it, walked with a stack of its own.
void writeElement(Writer& w, const ZVXmlNode* top, bool indent) {
    struct Open {
        const ZVXmlNode* element;
        const ZVXmlNode* next;   // the child to write next
        bool lined;              // its children stand one a line
    };
    // The elements whose end tag is still due, outermost first. Its size gives the depth for
    // indenting, and a deep document uses heap memory here and not the call stack.
    std::vector<Open> open;
    auto start = [&](const ZVXmlNode* element) {
        writeStartTag(w, element);
        if (!element->firstChild) {
            w.Raw(u"/>");
            return;
        }
        w.Raw(u">");
        // Whether the children are set on lines is decided for each element: one with mixed
        // content stays unindented inside, while an element-only one below it may be lined again.
        open.push_back({element, element->firstChild, indent && elementOnly(element)});
    };
    start(top);
    while (!open.empty()) {
        Open& o = open.back();
        if (!o.next) {
            // The end tag stands at the depth of its start tag, one less than its children: for
            // the top element that is column 0, with its children at two spaces.
            if (o.lined) indentLine(w, open.size() - 1);
            w.Raw(u"</");
            w.Name(o.element->name);
            w.Raw(u">");
            open.pop_back();
            continue;
        }
        const ZVXmlNode* child = o.next;
        // Must come before start(child): that pushes onto the vector, which may move its elements
        // and leave `o` dangling.
        o.next = child->next;
        if (o.lined) indentLine(w, open.size());
        if (child->type == ZV_XML_NODE_ELEMENT) start(child);
        else writeLeafNode(w, child);
    }
}

}  // namespace

bool zvshrXmlEncodingSupported(std::u16string_view name) {
    // Stopped here because formOf would class an empty name as Other and hand it to ICU.
    if (name.empty()) return false;
    return formOf(name) != Form::Other || openConverter(name) != nullptr;
}

bool zvshrXmlWriteDocument(const ZVXmlNode* document, bool indent, std::u16string_view encoding, std::u16string* out) {
    if (!document || !out) return false;
    const ZVXmlNode* declaration = nullptr;
    for (const ZVXmlNode* c = document->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_DECLARATION) declaration = c;
    // The argument goes before the declaration's own encoding. When both are empty, no encoding is
    // checked or declared and every character counts as held.
    std::u16string written(encoding);
    if (written.empty() && declaration) written = declaration->encoding();
    Repertoire repertoire;
    // An unknown encoding is refused before the output is cleared, so the caller's string is then
    // unchanged.
    if (!written.empty() && !repertoire.Open(written)) return false;
    out->clear();
    Writer w(repertoire, *out);
    bool first = true;
    // Puts the line break before each top-level node except the first, so a skipped node, such as
    // a type without a name, leaves no empty line.
    auto separate = [&] {
        if (indent && !first) w.Raw(u"\n");
        first = false;
    };
    // A document in an encoding a reader cannot tell by itself declares it.
    if (!declaration && !written.empty() && formOf(written) != Form::Utf8) {
        writeDeclaration(w, nullptr, written);
        first = false;
    }
    for (const ZVXmlNode* c = document->firstChild; c; c = c->next) {
        switch (c->type) {
        case ZV_XML_NODE_DECLARATION:
            separate();
            writeDeclaration(w, c, written);
            break;
        case ZV_XML_NODE_DOCTYPE:
            if (c->name.empty()) break;   // a type without a name is no declaration
            separate();
            writeDoctype(w, c);
            break;
        case ZV_XML_NODE_ELEMENT:
            separate();
            writeElement(w, c, indent);
            break;
        case ZV_XML_NODE_COMMENT:
        case ZV_XML_NODE_PI:
            separate();
            writeLeafNode(w, c);
            break;
        default: break;
        }
    }
    if (indent) w.Raw(u"\n");
    // When a name could not be written, `out` already holds text; it is of use just when the
    // answer is true.
    return !w.failed;
}

bool zvshrXmlEncode(const std::u16string& text, std::u16string_view encoding, std::string* out) {
    if (!out) return false;
    out->clear();
    switch (formOf(encoding)) {
    case Form::Utf8: zvshrAppendUtf8(*out, text); return true;
    case Form::Utf16Marked:
        // The byte order mark FF FE, after which the little-endian case writes the units. "A"
        // becomes FF FE 41 00.
        out->append("\xFF\xFE", 2);
        [[fallthrough]];
    case Form::Utf16LE: {
        // Two when a mark was written, else 0; the units go behind it.
        const size_t at = out->size();
        out->resize(at + text.size() * 2);
        char* bytes = out->data() + at;
        for (char16_t c : text) {
            *bytes++ = char(c & 0xFF);
            *bytes++ = char(c >> 8);
        }
        return true;
    }
    case Form::Utf16BE:
        for (char16_t c : text) {
            out->push_back(char(c >> 8));
            out->push_back(char(c & 0xFF));
        }
        return true;
    case Form::Other: break;
    }
    Converter c = openConverter(encoding);
    if (!c) return false;
    UErrorCode status = U_ZERO_ERROR;
    // A character the encoding lacks becomes a decimal reference such as &#8364; where ICU would
    // otherwise put a substitute character.
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    // A first run without a buffer just measures the bytes. ICU reports that as a buffer overflow,
    // which is expected here and not an error.
    int32_t size = ucnv_fromUChars(c.get(), nullptr, 0, text.data(), int32_t(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return false;
    // Must be reset, as ICU functions do nothing when they are given a failed status.
    status = U_ZERO_ERROR;
    out->resize(size_t(size));
    ucnv_fromUChars(c.get(), out->data(), size, text.data(), int32_t(text.size()), &status);
    // The buffer has exactly the measured size, with no room for a closing zero, so ICU warns that
    // the string is not terminated. The size of `out` gives the length, and the warning counts as
    // success.
    return U_SUCCESS(status) || status == U_STRING_NOT_TERMINATED_WARNING;
}

int zvshrXmlWriteTextFile(const std::u16string& text, const std::u16string& path, std::u16string_view encoding) {
    return zvshrXmlWriteTextFiles({{text, path, std::u16string(encoding)}});
}

int zvshrXmlWriteTextFiles(const std::vector<ZVXmlTextFile>& files) {
    std::vector<std::string> bytes(files.size());
    // Every text is encoded before the first file is created, so an encoding that fails leaves all
    // the files as they were.
    for (size_t i = 0; i < files.size(); ++i)
        if (!zvshrXmlEncode(files[i].text, files[i].encoding, &bytes[i])) return ZV_XML_FAILED;
    ZVHeap* heap = zvshrHeapCreate(0);
    std::vector<ZVFile*> made;
    bool written = true;
    for (size_t i = 0; i < files.size() && written; ++i) {
        ZVFile* file = zvshrFileCreate(heap, 0, files[i].path.c_str());
        // Kept in the list even when the write after it fails, so that each created file is closed
        // and released below.
        if (file) made.push_back(file);
        written = file && zvshrFileWrite(file, bytes[i].data(), bytes[i].size()) == bytes[i].size();
    }
    // Only when every new text is in its temporary file does any of them replace
    // its old file.
    for (ZVFile* file : made) {
        // The close stands before the &&, so it runs for each file even after a failure. Its
        // second argument says whether the new text is to be kept; once one close fails, the files
        // after it are closed with false.
        written = zvshrFileClose(file, written) && written;
        zvshrFileRelease(file);
    }
    // The files were created on this heap, so it goes after the last of them has been released.
    zvshrHeapDestroy(heap);
    return written ? ZV_XML_OK : ZV_XML_FAILED;
}
