// Fuzz target of the XML document service: the input (UTF-8) is parsed, and a
// document that parses is written in the first byte's encoding and indentation,
// parsed again, which must succeed and write the same text, and its deep copy into
// another document holds as many elements. A document whose names
// the encoding cannot hold may be refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/shr/text_file.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "host/shr/xml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char16_t* const encodings[] = {u"UTF-8", u"UTF-16LE", u"UTF-16BE", u"ISO-8859-1"};
    const char16_t* encoding = encodings[data[0] & 3];
    const bool indent = data[0] & 4;
    ZVXmlDom dom;
    if (dom.LoadText(zvshrUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data + 1), size - 1))) != ZV_XML_OK)
        return 0;
    std::u16string text;
    // An encoding that cannot hold a character of a name refuses the document.
    if (dom.SaveToText(indent, encoding, &text) != ZV_XML_OK) return 0;
    ZVXmlDom again;
    if (again.LoadText(text) != ZV_XML_OK) std::abort();
    std::u16string second;
    if (again.SaveToText(indent, encoding, &second) != ZV_XML_OK) std::abort();
    // Indentation adds white space each time it is written; without it the text is stable.
    if (!indent && second != text) std::abort();
    ZVXmlDom target;
    ZVXmlNode* copy = nullptr;
    if (dom.root() && target.ImportNode(dom.root(), true, &copy) != ZV_XML_OK) std::abort();
    if (dom.root() &&
        ZVXmlDom::ElementsByTagName(copy, u"*").size() != ZVXmlDom::ElementsByTagName(dom.root(), u"*").size())
        std::abort();
    return 0;
}
