/*
 * The HTML 3.2 markup writer under the HTML renderers: one operation per element it
 * writes, so that a page can be written for other browser levels by a derived
 * writer, the escaping of text, and the assembly of the page into one buffer.
 * The 3.2 writer writes no ids and no style attributes: the derived writers
 * override those two operations.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text_buffer.h"

struct TFCellStyle;

// The text escaped for a page: line breaks become <BR> unless kept, quotes,
// ampersands (except those of "&amp;" and "&nbsp;") and angle brackets become
// entities, and with `blanksAsEntities` the inner blanks of a run become &nbsp;.
std::u16string tfEscapeHtmlText(std::u16string_view text, bool keepLineEnds, bool blanksAsEntities);

// Appends the number in decimal ("%d").
void tfAppendNumber(TFTextBuffer* buffer, int32_t number);

// The RULES attribute of a table start; any other value writes none.
enum TFTableRules : int32_t {
    TF_RULES_ALL = 0, TF_RULES_COLS, TF_RULES_GROUPS, TF_RULES_NONE, TF_RULES_ROWS, TF_RULES_UNSET,
};

class TFHTML32 {
public:
    // The page buffer grows on `heap`.
    TFHTML32(ZVHeap* heap, bool internetExplorer, bool netscape, bool gridStyle);
    virtual ~TFHTML32();
    TFHTML32(const TFHTML32&) = delete;
    TFHTML32& operator=(const TFHTML32&) = delete;

    void SetBrowserVersion(int32_t major) { browserVersion_ = major; }

    // An image; height and width -1 are not written (a width marks the cell's
    // width given); a cell whose border style is 0 asks for border="0".
    virtual void WriteImage(const char16_t* source, const char16_t* alt, int32_t height, int32_t width,
                            const char16_t* extra, TFCellStyle* cell, bool styleFlag);
    // A table: spacing, padding, border and width -1 are not written; without a
    // border value the border flag writes a bare BORDER.
    virtual void WriteTableStart(bool borderFlag, TFCellStyle* cell, int32_t border, int32_t cellSpacing,
                                 int32_t cellPadding, int32_t width, int32_t rules, const char16_t* id);
    virtual void WriteTableEnd();
    // A data cell: spans of 1 and a width percentage of 0 are not written.
    virtual void WriteCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan,
                                int32_t widthPercent, bool noWrap);
    virtual void WriteCellEnd();
    virtual void WriteHeaderCellStart(const char16_t* extra, TFCellStyle* cell, int32_t columnSpan,
                                      int32_t rowSpan, int32_t widthPercent);
    virtual void WriteHeaderCellEnd();
    virtual void WriteRowStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id);
    virtual void WriteRowEnd();
    // The text escaped for a page (tfEscapeHtmlText); nothing for a null text.
    virtual void WriteEscapedText(const char16_t* text, bool keepLineEnds, bool blanksAsEntities);
    // The text as it is.
    virtual void WriteText(const char16_t* text);
    virtual void WriteNewLine();
    // Appends the assembled page to `out`.
    virtual void WriteDocument(TFTextBuffer* out);
    // The style attributes of a cell and its id: nothing in this writer.
    virtual void WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress);
    virtual void WriteIdAttribute(const char16_t* id);

protected:
    // Appends a text to the page.
    void AppendToPage(const char16_t* text) { tfTextAppend(&page_, text); }
    bool internetExplorer() const { return internetExplorer_; }
    bool netscape() const { return netscape_; }
    int32_t browserVersion() const { return browserVersion_; }
    bool gridStyle() const { return gridStyle_; }

private:
    void WriteSpans(TFCellStyle* cell, int32_t columnSpan, int32_t rowSpan, int32_t widthPercent);

    bool internetExplorer_;
    bool netscape_;
    bool gridStyle_;
    int32_t browserVersion_ = 0;
    TFTextBuffer page_;
};
