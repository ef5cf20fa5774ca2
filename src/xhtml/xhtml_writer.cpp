/*
 * The XHTML 1.0 writer's page, its element protocol and attribute helpers, template
 * expansion, output, error reports and value formatters (see xhtml_writer.h).
 */
#include "xhtml/xhtml_writer.h"

#include <cstdio>

#include "base/colours.h"
#include "base/format_message.h"
#include "base/string_buffer.h"
#include "host/shr/xml_writer.h"
#include "model/report_record.h"
#include "objects/gob.h"
#include "web/cell_style.h"
#include "web/markup_escapes.h"

namespace {

// Widens each char to one UTF-16 unit, so it suits only 7-bit text such as the numbers formatted
// in this file. `text` must not be null.
std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Folds only A to Z; every other character comes back unchanged.
char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, since an empty string is found at every position.
void replaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

// The flag bits are tested in a fixed order and the first one set decides, so a colour carrying
// several flags resolves by the earliest test. With none of the flags set, the low 24 bits are
// already the RGB value.
uint32_t tfXhtmlResolveColor(int32_t colour) {
    const uint32_t c = uint32_t(colour);
    if (c & 0x40000000u) return tfResolveColor(0x40000000u);
    if (c & 0x02000000u) return tfResolveColor(0x02000000u);
    if (c & 0x10000000u) return tfResolveColor(0x10000000u);
    if (c & 0x04000000u) return tfResolveColor(0x04000000u);
    const uint32_t value = c & 0xFFFFFFu;
    if (!(c & 0x08000000u)) return value;
    // Under the 0x08000000 flag, values below 128 go to the shared resolver with the flag kept.
    // 128 to 131 have fixed colours here, and anything higher becomes white. Red is in the low
    // byte, so 0xFF0000 for 128 is blue.
    if (value < 128) return tfResolveColor(0x08000000u + value);
    if (value == 128) return 0xFF0000u;
    if (value == 129) return 0x0000FFu;
    if (value == 130 || value == 131) return 0x800080u;
    return 0xFFFFFFu;
}

std::u16string tfXhtmlFormatColor(int32_t colour, bool internetExplorer) {
    uint32_t rgb = uint32_t(colour);
    // Anything above 24 bits carries a flag and is no plain RGB value. A negative colour lands
    // here too, because the conversion to unsigned makes it large.
    if (rgb >= 0x1000000u) {
        if (internetExplorer)
            if (const char16_t* name = tfSystemColourName(rgb)) return name;
        rgb = tfXhtmlResolveColor(colour);
    }
    char text[16];
    // The bytes are printed from the lowest up, since red is stored there: 0x0000FF gives
    // "#ff0000".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return ascii(text);
}

std::u16string tfXhtmlFormatLength(int32_t value, uint16_t units) {
    char text[24];
    if (units == 1) {
        std::snprintf(text, sizeof text, "%ldpx", long(value));
        return ascii(text);
    }
    // Padding to four characters guarantees at least one before the last three, which become the
    // decimals. 7 becomes "0007" and then "0.007in"; 1250 becomes "1.250in"; -5 becomes "-005" and
    // then "-.005in".
    std::snprintf(text, sizeof text, "%04ld", long(value));
    std::u16string digits = ascii(text);
    const size_t point = digits.size() - 3;
    return digits.substr(0, point) + u"." + digits.substr(point) + u"in";
}

TFXHTML10::TFXHTML10(TFReportRecord* record, ZVXmlService* service, std::u16string_view objectName, bool noStyle,
                     std::u16string_view idPrefix, bool internetExplorer, bool netscape, bool grid,
                     ZVXmlDom* cssDocument, TFXhtmlStyleTable* styleTable)
    : record_(record), objectName_(objectName), noStyle_(noStyle), idPrefix_(idPrefix), ie_(internetExplorer),
      netscape_(netscape), grid_(grid), nested_(styleTable != nullptr), service_(service), css_(cssDocument),
      styles_(styleTable) {
    // Both buffers take the record's heap and group, so whatever they allocate must go back to
    // that heap, as the destructor does.
    for (TFTextBuffer* b : {&wrapper_, &text_}) {
        b->heap = record->heap;
        b->group = record->groupTag;
    }
    // Without a parent's table the writer owns one. `styles_` is thus never null, and `nested_`
    // keeps the fact that the table came from outside.
    if (!styles_) {
        ownStyles_ = std::make_unique<TFXhtmlStyleTable>();
        styles_ = ownStyles_.get();
    }
    // The page's objects are measured again from their expressions, and after it too.
    tfInvalidateGobExpressions(record_);
}

// The record is used here once more, so it must outlive the writer. A shared style table is left
// to its owner; only `ownStyles_` goes with this object.
TFXHTML10::~TFXHTML10() {
    tfInvalidateGobExpressions(record_);
    for (TFTextBuffer* b : {&wrapper_, &text_})
        if (b->text) zvshrPoolFree(b->heap, b->text);
}

std::u16string TFXHTML10::FormatColor(int32_t colour) const { return tfXhtmlFormatColor(colour, ie_); }

std::u16string TFXHTML10::lengthText(int32_t value) const { return tfXhtmlFormatLength(value, record_->units); }

int32_t TFXHTML10::StartPageDocument(bool useForm, bool noForm, std::u16string_view formName) {
    page_.reset();
    // These pointed into the document just destroyed. With `current_` null, element writes fail
    // until a new root exists, and the error report below uses its own message.
    current_ = fragment_ = nullptr;
    if (!service_ || service_->CreateDom(&page_) < 0 || !page_) {
        ReportError(TF_XHTML_MSG_SERVICE);
        return kTfXhtmlFail;
    }
    ZVXmlNode* root = nullptr;
    if (int32_t r = page_->CreateContent(useForm && !noForm ? u"form" : u"div", u"", u"", u"", &root); r < 0)
        return r;
    // The document starts with a type before its root; the page has none.
    page_->RemoveChild(page_->document(), page_->document()->firstChild);
    // Read only after the removal above, when the first child is the root element and no longer
    // the document type.
    current_ = page_->document()->firstChild;
    // Depends on `useForm` alone, so with `noForm` also set these attributes go on the "div" root.
    if (useForm) {
        for (auto [name, value] : {std::pair<std::u16string_view, std::u16string_view>{u"name", formName},
                                   {u"method", u""}, {u"action", u""}, {u"onsubmit", u"{return false;}"}})
            if (int32_t r = page_->SetAttribute(current_, name, value); r < 0) return r;
    }
    // Only this processing mode gets a fragment; in the others `fragment_` stays null.
    if (record_->processing == 9) page_->CreateFragment(&fragment_);
    return ZV_XML_OK;
}

int32_t TFXHTML10::setAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value) {
    return page_->SetAttribute(element, name, value);
}

int32_t TFXHTML10::appendNode(ZVXmlNode* node, bool descend) {
    if (int32_t r = page_->AppendChild(current_, node); r < 0) return r;
    // `current_` moves only after the append has succeeded, so a failed element leaves the
    // insertion point where it was.
    if (descend) current_ = node;
    return ZV_XML_OK;
}

int32_t TFXHTML10::Ascend() {
    // The root's parent is the document node, so climbing stops at the root. One end call too many
    // reports an error and leaves `current_` unchanged.
    if (!current_ || !current_->parent || current_->parent->type == ZV_XML_NODE_DOCUMENT) {
        ReportError(TF_XHTML_MSG_ASCEND);
        return kTfXhtmlFail;
    }
    current_ = current_->parent;
    return ZV_XML_OK;
}

// Scans the list from left to right and sets each attribute as soon as it is read, so on a failure
// the earlier ones remain on the element. For "a=1 checked b='x y'" it sets a to "1", checked to
// "checked" and b to "x y". Names are lowercased, values are kept as written.
int32_t TFXHTML10::ApplyAttributeText(ZVXmlNode* element, const char16_t* text) {
    if (!text) return ZV_XML_OK;
    const std::u16string_view s(text);
    int32_t result = ZV_XML_OK;
    size_t at = 0;
    while (true) {
        while (at < s.size() && isSpace(s[at])) ++at;
        if (at >= s.size()) break;
        const size_t start = at;
        while (at < s.size() && s[at] != u'=' && !isSpace(s[at])) ++at;
        std::u16string name(s.substr(start, at - start));
        for (char16_t& c : name) c = lower(c);
        while (at < s.size() && isSpace(s[at])) ++at;
        std::u16string value;
        // Blanks after the name are already skipped, so "a = 1" still counts as a name with a
        // value.
        if (at >= s.size() || s[at] != u'=') {
            // A bare name is valued by itself, also at the end of the text.
            value = name;
        } else {
            ++at;
            while (at < s.size() && isSpace(s[at])) ++at;
            if (at < s.size() && (s[at] == u'"' || s[at] == u'\'')) {
                const char16_t quote = s[at++];
                // A missing closing quote makes the value run to the end of the text.
                const size_t end = std::min(s.find(quote, at), s.size());
                value = s.substr(at, end - at);
                at = end < s.size() ? end + 1 : end;
            } else {
                // An unquoted value ends only at white space, so "href=p?x=1" keeps its second
                // equals sign. It is empty if the text ends right after the equals sign.
                const size_t begin = at;
                while (at < s.size() && !isSpace(s[at])) ++at;
                value = s.substr(begin, at - begin);
            }
        }
        result = setAttribute(element, name, value);
        if (result < 0) return result;
    }
    return result;
}

int32_t TFXHTML10::WriteCommonAttributes(ZVXmlNode* element, TFCellStyle* cell, std::u16string_view className,
                                         bool input) {
    // No template parser is joined to the writer yet, so no element counts as templated.
    const bool templated = false;
    if (cell->width != -1) cell->widthGiven = 1;
    // A cell with its own class names its rule by that class; otherwise the caller's class names
    // it.
    const std::u16string ruleName = cell->ownClass ? std::u16string(cell->className) : std::u16string(className);
    bool present = false;
    int32_t r = ZV_XML_OK;
    if (!noStyle_ && !templated && !cell->noRule) r = WriteStyleRule(element, cell, ruleName, &present);
    // Read after WriteStyleRule, which receives the cell as modifiable, so a class name set there
    // is the one used. The caller's class still comes first.
    const std::u16string classText = !className.empty() ? std::u16string(className) : std::u16string(cell->className);
    if (r >= 0 && cell->rightToLeft) r = setAttribute(element, u"dir", u"rtl");
    if (r >= 0 && !classText.empty() && !templated) r = setAttribute(element, u"class", classText);
    // 0xFFFF means that no tabindex is written. 32765 and 32766 are written negated, as -32765 and
    // -32766, which takes the control out of the browser's tab order.
    if (r >= 0 && input && cell->tabIndex != 0xFFFF) {
        const int32_t index = cell->tabIndex == 32765 || cell->tabIndex == 32766 ? -int32_t(cell->tabIndex)
                                                                                  : int32_t(cell->tabIndex);
        r = setAttribute(element, u"tabindex", ascii(std::to_string(index).c_str()));
    }
    // A nested writer shares its page's style table, so it adds no position rule when the style
    // rule was already present.
    if (r >= 0 && !noStyle_ && !classText.empty() && !cell->noRule && !(nested_ && present))
        r = WritePositionRule(cell, cell->ownClass ? ruleName : classText, templated);
    if (r >= 0 && templated) r = setAttribute(element, u"id", classText);
    if (r >= 0 && input && cell->readOnly) r = setAttribute(element, u"readonly", u"readonly");
    if (r < 0) ReportError(TF_XHTML_MSG_STYLE);
    return r;
}

void TFXHTML10::publish(int32_t kind, const char16_t* text) const {
    if (publish_) publish_(0, kind, text ? text : u"");
}

// The section always goes to `output` or the page text. With a publish callback set and one of the
// listed section names, it is expanded a second time and turned into a delayed script call in
// `wrapper_`.
void TFXHTML10::WriteTemplateSection(const char16_t* templ, const char16_t* section, SH_TEMPLATE_ARGS* args,
                                     TFTextBuffer* output) {
    expander_.ExpandSection(templ, section, output ? output : &text_, args);
    if (!publish_ || !section) return;
    static const char16_t* const kTransforms[] = {u"TransformInlineMozilla", u"TransformMozilla",
                                                  u"TransformMSXML25", u"TransformMSXML40",
                                                  u"TransformInlineMSXML40"};
    bool transform = false;
    for (const char16_t* name : kTransforms) transform = transform || equalsIgnoringCase(section, name);
    if (!transform) return;
    // A separate buffer is needed because the first target may already hold earlier text. It
    // borrows the page text's heap and is freed as soon as its text is copied.
    TFTextBuffer local{text_.heap, text_.group, nullptr, 0, 0};
    expander_.ExpandSection(templ, section, &local, args);
    std::u16string script = local.text ? std::u16string(local.text, local.length) : std::u16string();
    if (local.text) zvshrPoolFree(local.heap, local.text);
    const size_t div = script.find(u"<div");
    if (div != std::u16string::npos) {
        const size_t end = script.find(u"</div>", div);
        // The 6 is the length of "</div>", so the closing tag goes too. Only the first div is cut,
        // up to the first closing tag after it.
        if (end != std::u16string::npos) script.erase(div, end + 6 - div);
    }
    replaceAll(script, u"<script language=\"JavaScript\">", u"");
    replaceAll(script, u"</script>", u"");
    replaceAll(script, u"\r", u"");
    // The script is placed inside a double-quoted string argument below, so its own double quotes
    // become single ones: f("x") turns into f('x').
    replaceAll(script, u"\"", u"'");
    replaceAll(script, u"\n", u"");
    const std::u16string wrapped = u"window.setTimeout(\"ZV_ShowMask();" + script + u";ZV_HideMask();\", 200);";
    tfTextAppendCounted(&wrapper_, wrapped.c_str(), wrapped.size());
}

int32_t TFXHTML10::WriteTemplate(const char16_t* templ, SH_TEMPLATE_ARGS* args, TFTextBuffer* output) {
    return expander_.Expand(templ, output ? output : &text_, args);
}

void TFXHTML10::UrlEncode(TFTextBuffer* buffer, std::u16string_view text) const {
    std::u16string out;
    tfAppendUrlEncoded(out, text);
    tfTextAppendCounted(buffer, out.c_str(), out.size());
}

// Works character by character, so the backslashes it adds are never escaped again. A line feed
// becomes a backslash and the letter n.
void TFXHTML10::ScriptEscape(TFTextBuffer* buffer, std::u16string_view text) const {
    for (char16_t c : text) {
        switch (c) {
        case u'"': tfTextAppend(buffer, u"\\\""); break;
        case u'\r': tfTextAppend(buffer, u"\\r"); break;
        case u'\n': tfTextAppend(buffer, u"\\n"); break;
        case u'\\': tfTextAppend(buffer, u"\\\\"); break;
        default: tfTextAppendChar(buffer, c);
        }
    }
}

// Appends to `buffer` without clearing it. `text` selects the collected page text, otherwise the
// page document is serialised; if there is no page or saving fails, nothing is added.
void TFXHTML10::GetOutput(TFTextBuffer* buffer, bool text) const {
    if (text) {
        if (text_.text) tfTextAppendCounted(buffer, text_.text, text_.length);
        return;
    }
    std::u16string out;
    if (page_ && page_->SaveToText(false, u"UTF-8", &out) >= 0) tfTextAppendCounted(buffer, out.c_str(), out.size());
}

void TFXHTML10::ReportError(int16_t messageId) const {
    // Checked first, so no message is formatted when nobody would receive it.
    if (!zvshrXmlErrorChannelActive()) return;
    char16_t* title = tfFormatMessage(record_->heap, record_->groupTag, TF_XHTML_MSG_TITLE);
    const std::u16string& exception = page_ ? page_->LastException() : std::u16string();
    // The document's own exception text is preferred, but only while there is a current node and
    // the text is neither empty nor the "no exception" marker. Otherwise the message for
    // `messageId` is formatted.
    const bool useException = current_ && !exception.empty() && exception != ZVXmlDom::kNoException;
    char16_t* message = useException ? nullptr : tfFormatMessage(record_->heap, record_->groupTag, messageId);
    zvshrXmlReportError(title, useException ? exception.c_str() : message);
    zvshrPoolFree(record_->heap, title);
    // Only a formatted message came from the heap; the exception text belongs to a string and must
    // not be freed here.
    if (message) zvshrPoolFree(record_->heap, message);
}

void TFXHTML10::appendTextAttribute(std::u16string_view name, std::u16string_view value) {
    const std::u16string piece = u" " + std::u16string(name) + u"=\"" + tfEscapeHtmlAttribute(value) + u"\"";
    tfTextAppendCounted(&text_, piece.c_str(), piece.size());
}

// A missing script or file name fails, while a script buffer without text still writes an empty
// file. Any negative write status becomes `kTfXhtmlFail`.
int32_t TFXHTML10::writeScriptFile(const TFTextBuffer* script, const char16_t* fileName) {
    if (!script || !fileName) return kTfXhtmlFail;
    const std::u16string text = script->text ? std::u16string(script->text, script->length) : std::u16string();
    return zvshrXmlWriteTextFile(text, fileName, u"UTF-8") < 0 ? kTfXhtmlFail : ZV_XML_OK;
}
