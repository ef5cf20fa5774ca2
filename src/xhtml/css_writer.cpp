/*
 * The style-sheet text writer (see css_writer.h).
 */
#include "xhtml/css_writer.h"

#include <cstdio>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "platform/file_replace.h"
#include "xhtml/xhtml_writer.h"

namespace {

// Appends the rules' lines; false at the first part of the document that is not a
// rule as the rule document makes them (what came before it stays in `out`).
bool formatRules(const ZVXmlDom* document, std::u16string_view lineEnd, std::u16string* out) {
    // A null document is a failure, while a document without a root is an empty sheet and
    // succeeds.
    if (!document) return false;
    const ZVXmlNode* root = document->root();
    if (!root) return true;
    for (const ZVXmlNode* rule : ZVXmlDom::ElementsByTagName(root, u"rule")) {
        const auto selectors = ZVXmlDom::ElementsByTagName(rule, u"selector");
        // A rule without a selector is passed over before its declarations are looked at, so
        // missing declarations do not fail it.
        if (selectors.empty()) continue;
        std::u16string line;
        for (const ZVXmlNode* selector : selectors) {
            // The line is appended to the output only when its rule is complete, so a failure here
            // or below leaves no half-written rule behind.
            if (!selector->firstChild) return false;
            if (!line.empty()) line += u',';
            tfAppendCssEscaped(line, selector->firstChild->value);
        }
        const auto declarations = ZVXmlDom::ElementsByTagName(rule, u"declarations");
        if (declarations.empty()) return false;
        line += u'{';
        // Each child element is one declaration, its name the property and its first child the
        // value: a color element holding red becomes "color:red;". Only the first declarations
        // element of a rule is read.
        for (const ZVXmlNode* d = declarations[0]->firstChild; d; d = d->next) {
            if (!d->firstChild) return false;
            line += d->name + u":";
            tfAppendCssEscaped(line, d->firstChild->value);
            line += u';';
        }
        line += u'}';
        line += lineEnd;
        *out += line;
    }
    return true;
}

bool writeBytes(const std::u16string& path, std::string_view bytes) {
    return pfReplaceFile(zvshrUtf16ToUtf8(path), [&](const PFByteSink& sink) {
        return sink(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    });
}

}  // namespace

void tfAppendCssEscaped(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u';' || c == u'{' || c == u'}' || c == u'<' || c == u'\r' || c == u'\n') {
            char escape[8];
            // The space ends the hexadecimal escape. Without it a following digit or letter a to f
            // would be read as part of the number: ";" before "a" gives "\3b a", not "\3ba".
            std::snprintf(escape, sizeof escape, "\\%x ", unsigned(c));
            for (const char* p = escape; *p; ++p) out += char16_t(*p);
        } else {
            out += c;
        }
    }
}

int32_t TFCSSWriter::WriteToString(const ZVXmlDom* rules, std::u16string* out) {
    std::u16string text;
    if (!formatRules(rules, u"\n", &text)) {
        failure_ = TF_XHTML_MSG_CSS_FORMAT;
        return kTfXhtmlFail;
    }
    *out = std::move(text);
    return 0;
}

int32_t TFCSSWriter::WriteToFile(const ZVXmlDom* rules, const std::u16string& fileName,
                                 const std::u16string& secondFileName, bool* split) {
    std::u16string text;
    int32_t status = 0;
    // A failure here does not return: the rules formatted so far are still written, and the status
    // is answered at the end. A failed write replaces this failure id with its own.
    if (!formatRules(rules, u"\r\n", &text)) {
        failure_ = TF_XHTML_MSG_CSS_FORMAT;
        status = kTfXhtmlFail;
    }
    const std::string bytes = zvshrUtf16ToUtf8(text);
    // A large sheet is split after the line in which its first third ends; when no
    // line ends there it stays one file.
    const size_t lineFeed = bytes.size() > kSplitAbove ? bytes.find('\n', bytes.size() / 3) : std::string::npos;
    const bool splitting = lineFeed != std::string::npos;
    // The line feed stays in the first part, so both parts hold whole lines. At 180,225 bytes the
    // search starts at byte 60,075. A line feed byte never occurs inside a longer UTF-8 sequence,
    // so the cut cannot fall within a character.
    const size_t first = splitting ? lineFeed + 1 : bytes.size();
    if (!writeBytes(fileName, std::string_view(bytes).substr(0, first)) ||
        (splitting && !writeBytes(secondFileName, std::string_view(bytes).substr(first)))) {
        failure_ = TF_XHTML_MSG_CSS_OPEN;
        return kTfXhtmlFail;
    }
    // Set only after both parts are written; the caller may pass null when it does not need the
    // answer.
    if (splitting && split) *split = true;
    return status;
}
