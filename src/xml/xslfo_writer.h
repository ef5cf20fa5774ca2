/*
 * The XSL-FO markup writer of one report rendering: the prolog with its two page
 * masters, the static contents of the page header and footer, the body flow, and
 * one group of elements per written object (blocks, pictures, buttons, SVG check
 * boxes, radio buttons and lines) with its position, colours, borders and font. It
 * writes plain UTF-16 text into three sections (body, header, footer); the renderer
 * assembles them into the document.
 *
 * While a writer lives, the report is switched to absolute units (its four resolution
 * words read 1000 dots per inch), so that every length the report converts comes out
 * in thousandths of an inch; the switch ends with the writer, on every way out.
 */
#pragma once
#include <cstdint>
#include <string>

#include "base/text_buffer.h"
#include "base/units.h"
#include "web/absolute_units.h"

struct TFReportRecord;
struct TFTextCell;

// Current-section codes.
enum : int16_t {
    TF_XSLFO_HEADER = 1,
    TF_XSLFO_BODY = 2,
    TF_XSLFO_FOOTER = 4,
};

// Line-end modes of the text escaping: CR LF before the text (1), after it (2), both (3).
enum : int32_t {
    TF_XSLFO_NO_LINE_END = 0,
    TF_XSLFO_LINE_END_BEFORE = 1,
    TF_XSLFO_LINE_END_AFTER = 2,
    TF_XSLFO_LINE_END_BOTH = 3,
};

// The marker a page break leaves in the body after 30 breaks of one page sequence;
// the renderer replaces it by a page-sequence restart.
inline constexpr char16_t kTfXslFoFreshPage[] = u"<fo:freshpage/>";
inline constexpr char16_t kTfXslFoPageNumber[] = u"<fo:page-number/>";
inline constexpr char16_t kTfXslFoPageCount[] = u"<fo:page-count/>";

class TFXSLFO {
public:
    explicit TFXSLFO(TFReportRecord* record);
    virtual ~TFXSLFO();
    TFXSLFO(const TFXSLFO&) = delete;
    TFXSLFO& operator=(const TFXSLFO&) = delete;

    // Width and height are the content's (thousandths of an inch); a footer extent
    // of 0 writes no footer region. A header extent gives the header region its
    // height and the body region that top margin: the processor neither clips the
    // page header nor paints the body's page colour over it.
    virtual void StartDocument(TFTextBuffer* out, int32_t contentWidth, int32_t contentHeight, int32_t footerExtent,
                               int32_t headerExtent = 0);
    virtual void StartFlow();
    virtual void StartFooter();
    virtual void EndFooter();
    virtual void StartHeader();
    virtual void EndHeader();
    virtual void StartContainer(TFTextCell* cell);
    virtual void EndContainer();
    virtual void PageBreak();
    virtual void Graphic(const char16_t* fileName, int32_t height, int32_t width, TFTextCell* cell);
    virtual void Button(const char16_t* name, const char16_t* caption, TFTextCell* cell);
    virtual void CheckBox(const char16_t* name, const char16_t* value, TFTextCell* cell, bool checked, bool threeD,
                          bool scaled);
    virtual void PictureButton(const char16_t* name, const char16_t* fileName, const char16_t* caption,
                               TFTextCell* cell);
    virtual void PasswordField(const char16_t* name, const char16_t* value, TFTextCell* cell);
    // The box size in thousandths of an inch.
    virtual int32_t CheckBoxSize(const TFTextCell* cell, bool threeD, bool scaled);
    virtual void RadioButton(const char16_t* name, const char16_t* value, TFTextCell* cell, bool checked, bool threeD,
                             bool scaled);
    virtual void EditField(const char16_t* name, const char16_t* value, TFTextCell* cell);
    virtual void EditFieldBox(const char16_t* name, const char16_t* value, TFTextCell* cell);
    virtual void Line(TFTextCell* cell);
    virtual void StartTable();
    virtual void EndTable();
    virtual void TableColumn(int32_t width);
    virtual void StartTableBody();
    virtual void EndTableBody();
    virtual void StartTableRow();
    virtual void EndTableRow();
    virtual void StartTableCell(TFTextCell* cell);
    virtual void EndTableCell();
    virtual void StartTextBox(TFTextCell* cell);
    virtual void EndTextBox();
    virtual void Comment(const char16_t* text);
    // Nothing at all when the text is absent.
    virtual void Block(const char16_t* text, TFTextCell* cell, int32_t lineEndMode);
    virtual void Inline(const char16_t* text, TFTextCell* cell);
    virtual void Text(const char16_t* text, int32_t codePage, int32_t lineEndMode);
    // Appended as it stands: the caller's text is markup.
    virtual void Raw(const char16_t* markup);
    virtual void NewLine();
    virtual std::u16string UrlEscape(const char16_t* text);
    virtual std::u16string QuoteEscape(const char16_t* text);
    // The header section, then the footer section.
    virtual void CopyStaticContents(TFTextBuffer* out);
    // Closes the flow, the page sequence and the root, then appends the body.
    virtual void EndDocument(TFTextBuffer* out);

    // The text that closes the running page sequence and opens the next one with
    // both static contents and a new flow.
    std::u16string NewPageSequenceText() const;

    // The conversion of report units to thousandths of an inch: the report's unit
    // kind and zoom over the resolutions saved before the override, printed at 1000
    // dots per inch (pixels are read at the saved screen resolution).
    TFUnitScale OutputScale() const;

    // The length format: thousandths of an inch as inches with three decimals.
    static std::u16string FormatLength(int32_t value);
    // "#rrggbb" from the low three bytes; "silver" for a colour with flag bits.
    static std::u16string FormatColour(int32_t colour);
    // The text escaping of the document (without line ends).
    static void EscapeText(std::u16string& out, const char16_t* text);

    int16_t currentSection() const { return current_; }
    // Whether a page-sequence restart marker or a page-count element was written: the
    // document's assembly replaces only what is there.
    bool wroteFreshPage() const { return wroteFreshPage_; }
    bool wrotePageCount() const { return wrotePageCount_; }
    const TFTextBuffer& section(int16_t code) const { return const_cast<TFXSLFO*>(this)->sectionOf(code); }

private:
    TFTextBuffer& sectionOf(int16_t code);
    TFTextBuffer& current() { return sectionOf(current_); }
    void append(const char16_t* text);
    void append(const std::u16string& text) { append(text.c_str()); }
    void attribute(const char16_t* name, const std::u16string& value);
    void lengthAttribute(const char16_t* name, int32_t value) { attribute(name, FormatLength(value)); }
    void escaped(const char16_t* text, int32_t lineEndMode);
    void boxAttributes(TFTextCell* cell, bool withBackground = true);
    void textAttributes(const TFTextCell* cell);
    void border(int16_t kind);
    void pageMaster(const char16_t* name, const std::u16string& width, const std::u16string& height,
                    int32_t footerExtent, int32_t headerExtent, const std::u16string& pageColour);
    void openPictureTable(const TFTextCell* cell, int32_t secondColumn, int32_t lastCellHeight);
    void closePictureTable();
    void svgStart(const std::u16string& width, const std::u16string& height, const char16_t* style);
    void svgEnd();
    std::u16string reportBackground() const;

    TFReportRecord* record_;
    TFTextBuffer body_{};
    TFTextBuffer footer_{};
    TFTextBuffer header_{};
    int16_t current_ = TF_XSLFO_BODY;
    TFAbsoluteUnits absoluteUnits_;
    int32_t pageBreaks_ = 0;
    bool wroteFreshPage_ = false;
    bool wrotePageCount_ = false;
    std::u16string scratch_;   // the escaped text on its way into a section
};
