/*
 * The HTML 3.2 markup writer under the HTML renderers: one operation per element it
 * writes, so that a page can be written for other browser levels by a derived
 * writer; the page's script blocks gathered before or after the page or written
 * inline; the text that goes before and after the body; template sections expanded
 * through its expander; and the assembly of the document into one buffer.
 * The 3.2 writer writes no ids and no style attributes: the derived writers
 * override those operations.
 *
 * Every attribute value is attribute-escaped (markup_escapes.h); the `extra`,
 * `tail` and `events` texts are markup the renderers compose, written as they are.
 */
#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "base/text_buffer.h"
#include "web/markup_escapes.h"
#include "web/sh_template_expander.h"

struct TFCellStyle;

// Appends the number in decimal ("%d").
void tfAppendNumber(TFTextBuffer* buffer, int32_t number);

// The RULES attribute of a table start; any other value writes none.
enum TFTableRules : int32_t {
    TF_RULES_ALL = 0, TF_RULES_COLS, TF_RULES_GROUPS, TF_RULES_NONE, TF_RULES_ROWS, TF_RULES_UNSET,
};

// What the publishing callback is handed after each script list.
enum TFPublishKind : int32_t { TF_PUBLISH_SCRIPTS = 0, TF_PUBLISH_STYLES = 1, TF_PUBLISH_SCRIPT_FILES = 2 };
using TFPublishCallback = void (*)(int32_t zero, int32_t kind, const char16_t* text);

// Where script blocks go: inline into the page, or gathered after or before it.
enum TFScriptMode : int32_t { TF_SCRIPT_HEAD = 0, TF_SCRIPT_INLINE = 1, TF_SCRIPT_TAIL = 2 };

class TFHTML32 {
public:
    // The buffers grow on `heap`.
    TFHTML32(ZVHeap* heap, bool internetExplorer, bool netscape, bool gridStyle);
    virtual ~TFHTML32();
    TFHTML32(const TFHTML32&) = delete;
    TFHTML32& operator=(const TFHTML32&) = delete;

    void SetBrowserVersion(int32_t major) { browserVersion_ = major; }
    void SetPublishCallback(TFPublishCallback callback) { publish_ = callback; }

    // <A HREF NAME [TARGET]>: extra follows the attributes, then a blank and tail.
    virtual void WriteAnchorStart(const char16_t* name, const char16_t* href, const char16_t* target,
                                  const char16_t* extra, const char16_t* tail);
    virtual void WriteAnchorEnd();
    virtual void WriteBreak();
    virtual void WriteDivStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    virtual void WriteDivEnd();
    virtual void WriteFormStart(const char16_t* name, const char16_t* method, const char16_t* action,
                                const char16_t* extra);
    virtual void WriteFormEnd();
    virtual void WriteRule(TFCellStyle* cell);
    // The calendar's hidden frame: nothing on a 3.2 page.
    virtual void WriteCalendarFrame(TFTextBuffer* buffer, const char16_t* name);
    virtual void WriteLayerStart(const char16_t* backgroundColor);
    // An image; height and width -1 are not written (a width marks the cell's
    // width given); a cell whose border style is 0 asks for border="0".
    virtual void WriteImage(const char16_t* source, const char16_t* alt, int32_t height, int32_t width,
                            const char16_t* extra, TFCellStyle* cell, bool styleFlag);
    // Button-like controls read the cell's enabled flag: their cell is always given.
    // A disabled control on a browser without DISABLED loses its events (`events`
    // is emptied in place).
    virtual void WriteButton(const char16_t* name, const char16_t* value, char16_t* events, TFCellStyle* cell,
                             const char16_t* extra);
    virtual void WriteCheckbox(const char16_t* name, const char16_t* value, bool checked, const char16_t* events,
                               uint16_t tabIndex, bool disabled, const char16_t* tail, const char16_t* extra,
                               const char16_t* disabledEvents, TFCellStyle* cell);
    // A hidden field; without `htmlValue` the value is meant for script and is
    // script-escaped before it is attribute-escaped.
    virtual void WriteHidden(const char16_t* name, const char16_t* value, const char16_t* tail, TFCellStyle* cell,
                             bool htmlValue, const char16_t* extra);
    virtual void WriteImageButton(const char16_t* name, const char16_t* source, const char16_t* alt,
                                  char16_t* events, TFCellStyle* cell, const char16_t* extra);
    virtual void WritePassword(const char16_t* name, int32_t size, int32_t maxLength, const char16_t* value,
                               const char16_t* events, TFCellStyle* cell, const char16_t* tail,
                               const char16_t* extra);
    virtual void WriteRadio(const char16_t* name, const char16_t* value, bool checked, const char16_t* events,
                            uint16_t tabIndex, bool disabled, const char16_t* tail, const char16_t* extra,
                            TFCellStyle* cell, const char16_t* disabledEvents);
    virtual void WriteReset(const char16_t* name, const char16_t* value, int32_t unused, TFCellStyle* cell,
                            const char16_t* extra);
    virtual void WriteSubmit(const char16_t* name, const char16_t* value, int32_t unused, TFCellStyle* cell,
                             const char16_t* extra);
    virtual void WriteTextInput(int32_t unused1, int32_t unused2, const char16_t* name, int32_t size,
                                int32_t maxLength, const char16_t* value, const char16_t* events,
                                TFCellStyle* cell, bool readOnly, const char16_t* tail, const char16_t* extra);
    virtual void WriteOption(const char16_t* value, bool selected);
    // Opens a script element: inline in script mode 1, else a block of the head or
    // tail list (the last closed block is taken up again when its tag is the same).
    virtual void WriteScriptStart(const char16_t* language, const char16_t* source);
    virtual void WriteScriptEnd();
    virtual void WriteSelectStart(const char16_t* name, const char16_t* events, TFCellStyle* cell,
                                  const char16_t* tail, const char16_t* extra);
    // The arrow of a drop-down column at the right edge of its cell; `units` 1 is
    // pixels, else thousandths of an inch.
    virtual void WriteDropDownArrow(int32_t unused1, const char16_t* name, const char16_t* extra,
                                    TFCellStyle* cell, int32_t unused2, int32_t unused3, int32_t look,
                                    int32_t units);
    virtual void WriteSelectEnd();
    virtual void WriteSpanStart(const char16_t* extra, TFCellStyle* cell, const char16_t* tail, const char16_t* id);
    virtual void WriteSpanEnd();
    // A table: spacing, padding, border and width -1 are not written; without a
    // border value the border flag writes a bare BORDER.
    virtual void WriteTableStart(bool borderFlag, TFCellStyle* cell, int32_t border, int32_t cellSpacing,
                                 int32_t cellPadding, int32_t width, int32_t rules, const char16_t* id);
    virtual void WriteTableEnd();
    // A data cell: spans of 1 and a width percentage of 0 are not written.
    virtual void WriteCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan,
                                int32_t widthPercent, bool noWrap);
    virtual void WriteCellEnd();
    virtual void WriteTextAreaStart(const char16_t* name, int32_t rows, int32_t columns, bool wrap,
                                    const char16_t* events, TFCellStyle* cell, const char16_t* tail,
                                    const char16_t* extra);
    virtual void WriteTextAreaEnd();
    virtual void WriteHeaderCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan,
                                      int32_t rowSpan, int32_t widthPercent);
    virtual void WriteHeaderCellEnd();
    virtual void WriteRowStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    virtual void WriteRowEnd();
    // A button with a picture: a plain button on a 3.2 page.
    virtual void WriteButtonElement(const char16_t* name, const char16_t* value, const char16_t* picture,
                                    char16_t* events, TFCellStyle* cell, const char16_t* extra);
    // Field sets, legends and the absolute units of the 4.0 writer: nothing here.
    virtual void WriteFieldsetStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    virtual void WriteFieldsetEnd();
    virtual void WriteLegendStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    virtual void WriteLegendEnd();
    virtual void BeginAbsoluteUnits();
    virtual void EndAbsoluteUnits();
    // "<!-- text -->" to the target; a "--" of the text is written "- -".
    virtual void WriteComment(const char16_t* text);
    // A text the definition writes (tfEscapeHtmlText) to the target.
    virtual void WriteEscapedText(const char16_t* text, bool keepLineEnds, bool blanksAsEntities);
    // A data value (tfEscapeHtmlValue) to the target.
    virtual void WriteEscapedValue(const char16_t* text, bool keepLineEnds, bool blanksAsEntities);
    // The text as it is, to the target (the two are the same).
    virtual void WriteText(const char16_t* text);
    virtual void WriteRawText(const char16_t* text);
    // A template section expanded into `buffer`, or into the target when none.
    virtual void WriteTemplateSection(const char16_t* templ, const char16_t* section, SH_TEMPLATE_ARGS* args,
                                      TFTextBuffer* buffer);
    virtual void WriteTemplate(const char16_t* templ, SH_TEMPLATE_ARGS* args, TFTextBuffer* buffer);
    virtual void WriteNewLine();
    virtual void UrlEncode(TFTextBuffer* buffer, const char16_t* text);
    virtual void ScriptEscape(TFTextBuffer* buffer, const char16_t* text);
    // Appends the document: head scripts, head text, page, tail text, tail scripts.
    virtual void WriteDocument(TFTextBuffer* out);
    // A colour as a style text: empty on a 3.2 page.
    virtual void FormatColor(int32_t color, std::u16string* text);
    // Adds to the text before (after) the page; `before` puts it in front.
    virtual void AppendHead(const char16_t* text, bool before);
    virtual void AppendTail(const char16_t* text, bool before);
    // Answers the previous mode; a change forgets the open and last closed blocks.
    virtual int32_t SetScriptMode(int32_t mode);
    // The style attributes, size style and id of a cell: nothing in this writer.
    virtual void WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress);
    virtual void WriteSizeStyle(TFCellStyle* cell, bool width);
    virtual void WriteIdAttribute(const char16_t* id);

    // Appends a text to the page buffer.
    void AppendToPage(const char16_t* text) { tfTextAppend(&page_, text); }
    // Replaces every occurrence of `oldText` in the page by `newText`.
    void ReplaceInPage(const char16_t* oldText, const char16_t* newText);
    // Replaces the first occurrence of `oldText` at or after `from` (a page length
    // taken before); false when there is none.
    bool ReplaceOnceInPage(size_t from, std::u16string_view oldText, std::u16string_view newText);
    size_t PageLength() const { return page_.length; }
    // A length: "%ldpx" for pixels (units 1), else thousandths of an inch as inches
    // with three decimals ("1.250in").
    static std::u16string FormatLength(int32_t length, int32_t units);

protected:
    bool internetExplorer() const { return internetExplorer_; }
    bool netscape() const { return netscape_; }
    int32_t browserVersion() const { return browserVersion_; }
    bool gridStyle() const { return gridStyle_; }
    TFPublishCallback publish() const { return publish_; }
    TFTextBuffer* pageBuffer() { return &page_; }
    // Where texts and scripts go now: the open script block's body when scripts are
    // gathered, else the page.
    TFTextBuffer* target();
    // Style attributes apply for every browser but Netscape before 6.
    bool stylesApply() const { return !netscape_ || browserVersion_ >= 6; }
    // An attribute value escaped.
    void AppendAttribute(const char16_t* text);
    // A button's value, colours, style, disabled rule and events, and the start tag's end.
    void WriteButtonAttributes(const char16_t* value, char16_t* events, TFCellStyle* cell);

private:
    struct ScriptBlock {
        std::u16string tag;      // the opening SCRIPT tag
        std::u16string source;   // its file, for the publishing callback
        TFTextBuffer body;
    };

    void WriteSpans(TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan, int32_t widthPercent);
    void WriteInputStart(const char16_t* type, const char16_t* name, const char16_t* extra);
    void ApplyButtonColorRule(TFCellStyle* cell);
    void ApplyInsetRule(TFCellStyle* cell);
    void ApplyDisabledRule(TFCellStyle* cell, char16_t* events);
    void WriteChoice(const char16_t* type, const char16_t* name, const char16_t* value, bool checked,
                     const char16_t* events, uint16_t tabIndex, bool disabled, const char16_t* tail,
                     const char16_t* extra, const char16_t* disabledEvents, TFCellStyle* cell, bool cellFirst);
    void WriteScriptList(std::list<ScriptBlock>& list, TFTextBuffer* out);
    TFTextBuffer newBuffer() const { return TFTextBuffer{page_.heap, 0, nullptr, 0, 0}; }
    void freeBuffer(TFTextBuffer& buffer);

    bool internetExplorer_;
    bool netscape_;
    bool gridStyle_;
    int32_t browserVersion_ = 0;
    TFPublishCallback publish_ = nullptr;
    TFTextBuffer page_;
    SH_TEMPLATE_EXPANDER expander_;
    TFTextBuffer head_, tail_;
    std::list<ScriptBlock> headScripts_, tailScripts_;
    ScriptBlock* open_ = nullptr;
    ScriptBlock* lastClosed_ = nullptr;
    int32_t scriptMode_ = TF_SCRIPT_HEAD;
};
