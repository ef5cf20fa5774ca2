/*
 * The XHTML 1.0 writer of one page: it builds the page element by element in a
 * document of the host's XML service (a start operation appends an element under
 * the current node and descends into it, the matching end climbs back), collects the
 * CSS rules of the page's cell styles in a second document (one rule per distinct
 * style, xhtml_css_rules.cpp), and keeps in text buffers what a page must carry as
 * text: script blocks, the form tags of a text page and its style blocks.
 *
 * Element operations answer ZV_XML_OK or a negative status; a failure is reported once
 * through the host's XML error channel with the message of its kind, and the current
 * node stays where it was. Every value reaches the page through the document's
 * writer (which escapes it for its place) or, on the text page, attribute-escaped.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/text_buffer.h"
#include "host/shr/xml_document.h"
#include "host/shr/xml_dom.h"
#include "web/html_tag_writer.h"
#include "web/sh_template_expander.h"

struct TFCellStyle;
struct TFReportRecord;

// Statuses of the writer beside the service's own.
inline constexpr int32_t kTfXhtmlFail = int32_t(0x80004005);

// Message ids of the writer and the style-sheet writer.
enum : int16_t {
    TF_XHTML_MSG_TITLE = 133,
    TF_XHTML_MSG_SERVICE = 134,
    TF_XHTML_MSG_PUBLISH_PATH = 135,
    TF_XHTML_MSG_ELEMENT = 136,
    TF_XHTML_MSG_CDATA = 137,
    TF_XHTML_MSG_STYLE = 138,
    TF_XHTML_MSG_CSS_OPEN = 139,
    TF_XHTML_MSG_CSS_FORMAT = 140,
    TF_XHTML_MSG_SCRIPT_FILE = 141,
    TF_XHTML_MSG_ASCEND = 142,
};

// The style keys a page has made rules for, each with the unique id of the cell
// style that made it and its rule in the rule document (a nested report's writer
// shares its page's).
struct TFXhtmlStyleEntry {
    int32_t classNumber;
    ZVXmlNode* rule;
};
using TFXhtmlStyleTable = std::unordered_map<std::u16string, TFXhtmlStyleEntry>;

// A colour as CSS text: "#rrggbb", or for Internet Explorer the system colour's name.
std::u16string tfXhtmlFormatColor(int32_t colour, bool internetExplorer);
// A system or extended colour value as RGB (red in the low byte).
uint32_t tfXhtmlResolveColor(int32_t colour);
// A length in pixels ("7px") when `units` is 1, else thousandths of an inch ("0.007in").
std::u16string tfXhtmlFormatLength(int32_t value, uint16_t units);

class TFXHTML10 {
public:
    // `cssDocument` and `styleTable` are a parent page's, for a nested report's writer
    // (which then shares them); null for a page's own.
    TFXHTML10(TFReportRecord* record, ZVXmlService* service, std::u16string_view objectName, bool noStyle,
              std::u16string_view idPrefix, bool internetExplorer, bool netscape, bool grid, ZVXmlDom* cssDocument,
              TFXhtmlStyleTable* styleTable);
    virtual ~TFXHTML10();
    TFXHTML10(const TFXHTML10&) = delete;
    TFXHTML10& operator=(const TFXHTML10&) = delete;

    void SetPublishCallback(TFPublishCallback callback) { publish_ = callback; }
    void SetBrowserVersion(int32_t major) { browserVersion_ = major; }

    // A new page document whose root is "form" (with `useForm` and not `noForm`) or
    // "div"; with `useForm` the root gets name, method, action and onsubmit.
    int32_t StartPageDocument(bool useForm, bool noForm, std::u16string_view formName);
    // A new rule document (a nested writer keeps its page's), with the vertical-rule
    // rule first on a grid page.
    int32_t StartStyleSheet();
    ZVXmlNode* GetRootLastChild() const { return current_ ? current_->lastChild : nullptr; }

    ZVXmlDom* pageDocument() const { return page_.get(); }
    ZVXmlDom* cssDocument() const { return css_; }
    TFXhtmlStyleTable* styleTable() const { return styles_; }
    ZVXmlNode* currentNode() const { return current_; }
    const TFTextBuffer& pageText() const { return text_; }
    const TFTextBuffer& scriptWrapper() const { return wrapper_; }

    virtual std::u16string FormatColor(int32_t colour) const;

    // Structure and content (xhtml_content.cpp).
    virtual int32_t WriteAnchorStart(const char16_t* nameBase, const char16_t* href, const char16_t* target,
                                     const char16_t* attributes1, const char16_t* attributes2);
    virtual int32_t WriteAnchorEnd() { return Ascend(); }
    virtual int32_t WriteBandStart(uint32_t row, const char16_t* attributes, TFCellStyle* cell,
                                   const char16_t* bandName, const char16_t* id, uint32_t nesting);
    virtual int32_t WriteBandEnd() { return Ascend(); }
    virtual int32_t WriteBreak();
    virtual int32_t WriteDivStart(const char16_t* className, const char16_t* attributes1, TFCellStyle* cell,
                                  const char16_t* attributes2, const char16_t* id);
    virtual int32_t WriteDivEnd() { return Ascend(); }
    virtual int32_t WriteTextLine(const char16_t* text);
    virtual int32_t WriteRule(TFCellStyle* cell, uint32_t nesting);
    virtual void WriteCalendarFrame(TFTextBuffer* buffer);
    virtual int32_t WriteImage(const char16_t* name, const char16_t* source, const char16_t* alternative,
                               int32_t height, int32_t width, const char16_t* attributes, TFCellStyle* cell);
    virtual int32_t WriteStyleSheetLink(const char16_t* href, const char16_t* id);
    virtual int32_t WriteScriptStart(const char16_t* type, const char16_t* source, const char16_t* id);
    virtual int32_t WriteScriptEnd(TFTextBuffer* script, const char16_t* fileName, bool write);
    virtual int32_t WriteSpanStart(const char16_t* attributes1, TFCellStyle* cell, const char16_t* attributes2,
                                   const char16_t* id);
    virtual int32_t WriteSpanEnd() { return Ascend(); }
    virtual int32_t WriteStyleBlock(std::u16string_view css, const char16_t* id, bool text);
    virtual int32_t WriteTableStart(bool borderFlag, TFCellStyle* cell, int32_t border, int32_t ignored,
                                    int32_t cellSpacing, int32_t cellPadding, int32_t width, const char16_t* id);
    virtual int32_t WriteTableEnd() { return Ascend(); }
    virtual int32_t WriteCellStart(const char16_t* attributes, TFCellStyle* cell, int32_t columnSpan,
                                   int32_t rowSpan, int32_t widthPercent, bool noWrap);
    virtual int32_t WriteCellEnd() { return Ascend(); }
    virtual int32_t WriteHeaderCellStart(const char16_t* attributes, TFCellStyle* cell, int32_t columnSpan,
                                         int32_t rowSpan, int32_t widthPercent);
    virtual int32_t WriteHeaderCellEnd() { return Ascend(); }
    virtual int32_t WriteRowStart(const char16_t* attributes, TFCellStyle* cell, const char16_t* id);
    virtual int32_t WriteRowEnd() { return Ascend(); }
    virtual int32_t WriteVerticalRule(uint32_t ruleNumber, TFCellStyle* cell, uint32_t nesting);
    virtual int32_t AppendFragment();
    virtual int32_t WriteScriptStartText(const char16_t* type, const char16_t* source, const char16_t* id);
    virtual int32_t WriteScriptEndText(TFTextBuffer* script, const char16_t* fileName, bool write);
    virtual int32_t WriteFieldsetStart(const char16_t* className, const char16_t* attributes, TFCellStyle* cell,
                                       const char16_t* id);
    virtual int32_t WriteFieldsetEnd() { return Ascend(); }
    virtual int32_t WriteLegendStart(const char16_t* className, const char16_t* attributes, TFCellStyle* cell,
                                     const char16_t* id);
    virtual int32_t WriteLegendEnd() { return Ascend(); }
    virtual int32_t WriteNestedDocument(const ZVXmlDom* document, const TFCellStyle* cell, bool band);
    virtual int32_t WriteComment(const char16_t* text);
    virtual int32_t WriteText(const char16_t* text);
    virtual int32_t WriteMarkup(const char16_t* text, bool mark);

    // Form controls (xhtml_controls.cpp).
    virtual int32_t WriteFormStart(const char16_t* name, const char16_t* method, const char16_t* action,
                                   const char16_t* attributes);
    virtual int32_t WriteFormEnd() { return Ascend(); }
    virtual int32_t WriteButton(const char16_t* name, const char16_t* value, const char16_t* attributes,
                                TFCellStyle* cell);
    virtual int32_t WriteCheckbox(const char16_t* name, const char16_t* value, bool checked,
                                  const char16_t* attributes1, uint16_t tabIndex, bool readOnly,
                                  const char16_t* attributes2, TFCellStyle* cell, const char16_t* className);
    virtual int32_t WriteHidden(const char16_t* name, const char16_t* value, const char16_t* attributes,
                                TFCellStyle* cell);
    virtual int32_t WriteImageButton(const char16_t* name, const char16_t* source, const char16_t* alternative,
                                     const char16_t* attributes, TFCellStyle* cell);
    virtual int32_t WritePassword(const char16_t* name, const char16_t* size, const char16_t* maxLength,
                                  const char16_t* value, const char16_t* attributes1, TFCellStyle* cell,
                                  const char16_t* attributes2);
    virtual int32_t WriteRadio(const char16_t* name, const char16_t* value, bool checked,
                               const char16_t* attributes1, uint16_t tabIndex, bool readOnly,
                               const char16_t* attributes2, TFCellStyle* cell, const char16_t* className,
                               const char16_t* readOnlyGroup);
    virtual int32_t WriteReset(const char16_t* name, const char16_t* value, TFCellStyle* cell);
    virtual int32_t WriteSubmit(const char16_t* name, const char16_t* value, TFCellStyle* cell);
    virtual int32_t WriteTextInput(const char16_t* name, const char16_t* size, const char16_t* maxLength,
                                   const char16_t* value, const char16_t* attributes1, TFCellStyle* cell,
                                   const char16_t* attributes2);
    virtual int32_t WriteOptionStart(const char16_t* value, bool selected, bool outsideOption);
    virtual int32_t WriteOptionEnd() { return Ascend(); }
    virtual int32_t WriteSelectStart(const char16_t* name, const char16_t* attributes1, TFCellStyle* cell,
                                     const char16_t* attributes2);
    virtual int32_t WriteSelectEnd() { return Ascend(); }
    virtual int32_t WriteTextAreaStart(const char16_t* name, int32_t rows, int32_t columns, bool softWrap,
                                       const char16_t* attributes1, TFCellStyle* cell, const char16_t* attributes2);
    virtual int32_t WriteTextAreaEnd() { return Ascend(); }
    virtual int32_t WriteFormStartText(const char16_t* name, const char16_t* method, const char16_t* action);
    virtual int32_t WriteFormEndText();
    virtual int32_t WriteHiddenText(const char16_t* name, const char16_t* value, bool htmlEscape);
    // A button element holding a picture and a text, each drawn 5 pixels inside it.
    virtual int32_t WriteButtonElement(const char16_t* name, const char16_t* source, const char16_t* caption,
                                       const char16_t* attributes, TFCellStyle* cell);

    // CSS rules (xhtml_css_rules.cpp).
    virtual int32_t WriteVerticalRuleHeight(int32_t height, uint32_t ruleCount, uint32_t nesting);
    virtual int32_t WriteCursorStyle(int32_t cursor);
    int32_t WriteStyleRule(const ZVXmlNode* element, TFCellStyle* cell, std::u16string_view className,
                           bool* alreadyPresent);
    int32_t WritePositionRule(const TFCellStyle* cell, std::u16string_view ruleName, bool templated);
    std::u16string MakeStyleKey(const TFCellStyle* cell) const;
    void MakeClassName(TFCellStyle* cell) const;

    // Template expansion, output and the shared helpers (xhtml_writer.cpp).
    virtual void WriteTemplateSection(const char16_t* templ, const char16_t* section, SH_TEMPLATE_ARGS* args,
                                      TFTextBuffer* output);
    virtual int32_t WriteTemplate(const char16_t* templ, SH_TEMPLATE_ARGS* args, TFTextBuffer* output);
    virtual void UrlEncode(TFTextBuffer* buffer, std::u16string_view text) const;
    virtual void ScriptEscape(TFTextBuffer* buffer, std::u16string_view text) const;
    virtual void GetOutput(TFTextBuffer* buffer, bool text) const;
    virtual void ReportError(int16_t messageId) const;
    virtual int32_t WriteCommonAttributes(ZVXmlNode* element, TFCellStyle* cell, std::u16string_view className,
                                          bool input);
    // Sets the attributes of a markup attribute list ("a=1 checked b='x y'") on the element.
    int32_t ApplyAttributeText(ZVXmlNode* element, const char16_t* text);

protected:
    // The element protocol: a new element with its own attributes set by `fill`,
    // appended to the current node, made current when `descend`.
    template <typename Fill>
    int32_t writeElement(std::u16string_view name, bool descend, Fill fill);
    int32_t appendNode(ZVXmlNode* node, bool descend);
    int32_t Ascend();
    int32_t setAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value);
    std::u16string lengthText(int32_t value) const;
    // Appends the page text in the text page's attribute form: ` name="value"`.
    void appendTextAttribute(std::u16string_view name, std::u16string_view value);
    int32_t addStyleNode(const char16_t* name, const char16_t* value);
    int32_t addVerticalRuleStyle();
    void publish(int32_t kind, const char16_t* text) const;
    int32_t writeScriptFile(const TFTextBuffer* script, const char16_t* fileName);
    // An input element of the type with the name and value set, for `fill` to finish.
    template <typename Fill>
    int32_t writeInput(const char16_t* type, const char16_t* name, const char16_t* value, Fill fill);
    // A text or password input: name, size, maxlength and value, common attributes, attribute texts.
    int32_t writeTextField(const char16_t* type, const char16_t* name, const char16_t* size,
                           const char16_t* maxLength, const char16_t* value, const char16_t* attributes1,
                           TFCellStyle* cell, const char16_t* attributes2);
    // A check box or radio button; a radio button that is read-only names its group.
    int32_t writeChoice(const char16_t* type, const char16_t* name, const char16_t* value, bool checked,
                        const char16_t* attributes1, uint16_t tabIndex, bool readOnly, const char16_t* attributes2,
                        TFCellStyle* cell, const char16_t* className, const char16_t* readOnlyGroup);
    // A field set or legend: common attributes, id and attribute text; descends.
    int32_t writeGroupStart(const char16_t* element, const char16_t* className, const char16_t* attributes,
                            TFCellStyle* cell, const char16_t* id);
    // What a button does to its cell style before its rules: no background of the button face.
    void dropButtonFace(TFCellStyle* cell) const;

    TFPublishCallback publish_ = nullptr;
    TFTextBuffer wrapper_{};
    TFReportRecord* record_;
    std::u16string objectName_;
    bool noStyle_;
    std::u16string idPrefix_;
    bool ie_, netscape_, grid_;
    bool nested_;
    int32_t browserVersion_ = 0;
    ZVXmlService* service_;
    std::unique_ptr<ZVXmlDom> page_;
    std::unique_ptr<ZVXmlDom> ownCss_;
    ZVXmlDom* css_;
    ZVXmlNode* current_ = nullptr;
    ZVXmlNode* styleCursor_ = nullptr;
    ZVXmlNode* fragment_ = nullptr;
    TFTextBuffer text_{};
    SH_TEMPLATE_EXPANDER expander_;
    std::unique_ptr<TFXhtmlStyleTable> ownStyles_;
    TFXhtmlStyleTable* styles_;
    uint32_t elementCounter_ = 0;
};

template <typename Fill>
inline int32_t TFXHTML10::writeElement(std::u16string_view name, bool descend, Fill fill) {
    int32_t r = kTfXhtmlFail;
    ZVXmlNode* element = nullptr;
    if (page_ && current_) {
        r = page_->CreateElement(name, &element);
        if (r >= 0) r = fill(element);
        if (r >= 0) r = appendNode(element, descend);
    }
    if (r < 0) ReportError(TF_XHTML_MSG_ELEMENT);
    return r;
}
