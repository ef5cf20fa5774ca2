/*
 * The XSL-FO markup writer (see xslfo_writer.h).
 */
#include "xml/xslfo_writer.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string_view>
#include <utility>

#include "base/colours.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "web/text_cell.h"
#include "xml/xml_encodings.h"

namespace {

// A colour with any of the top eight bits set is not a plain RGB value: FormatColour answers
// silver for it, and the report's own colour goes through tfResolveColor first.
constexpr uint32_t kColourFlags = 0xFF000000u;
// Both bits also lie inside kColourFlags, so the test for transparency has to come before the test
// for a colour that needs resolving.
constexpr int32_t kTransparentBits = 0x20000000 | 0x40000000;
constexpr char16_t kCrLf[] = u"\r\n";
constexpr char16_t kFoNamespace[] = u"http://www.w3.org/1999/XSL/Format";
constexpr char16_t kSvgNamespace[] = u"http://www.w3.org/2000/svg";

// Widens char by char without decoding, so it suits ASCII such as the digits and hex codes built
// in this file.
std::u16string widen(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The longest 64-bit value takes 20 characters with its sign, so 24 leave room for the terminator.
std::u16string number(long value) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%ld", value);
    return widen(digits);
}

// The integer at the start of the font text ("10pt Helvetica" gives 10), 0 when none.
int32_t leadingInteger(const char16_t* text) {
    int32_t value = 0;
    bool negative = *text == u'-';
    if (negative) ++text;
    for (; *text >= u'0' && *text <= u'9'; ++text) value = value * 10 + (*text - u'0');
    return negative ? -value : value;
}

// The font text up to its first blank (the size), and after it (the family).
std::u16string fontSize(const TFTextCell* cell) {
    // Without a blank, find answers npos and the whole font text is taken as the size, while
    // fontFamily answers an empty string.
    std::u16string_view font(cell->fontText);
    return std::u16string(font.substr(0, font.find(u' ')));
}

std::u16string fontFamily(const TFTextCell* cell) {
    std::u16string_view font(cell->fontText);
    // The split is at the first blank, so a family name may itself hold blanks: "10pt Times New
    // Roman" gives "Times New Roman".
    const size_t blank = font.find(u' ');
    return blank == std::u16string_view::npos ? std::u16string() : std::u16string(font.substr(blank + 1));
}

// Characters XML 1.0 does not allow in a document; they are dropped.
bool forbiddenInXml(char16_t c, const char16_t* next) {
    if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
    if (c == 0xFFFE || c == 0xFFFF) return true;
    // A high surrogate stays when a low one follows it. At the end of the text next points at the
    // terminator, so a lone high surrogate there is dropped.
    if (c >= 0xD800 && c <= 0xDBFF) return !(*next >= 0xDC00 && *next <= 0xDFFF);
    return false;
}

}  // namespace

// Each section collects its text in a buffer of its own on the report's heap. The heap and group
// must be set before the first append, because the buffers allocate from them.
TFXSLFO::TFXSLFO(TFReportRecord* record) : record_(record), absoluteUnits_(record) {
    for (TFTextBuffer* section : {&body_, &footer_, &header_}) {
        section->heap = record->heap;
        section->group = record->groupTag;
    }
    absoluteUnits_.Begin();
}

// A section that was never written has no text to free. Text copied out by CopyStaticContents and
// EndDocument is in the caller's buffer and is not touched here.
TFXSLFO::~TFXSLFO() {
    for (TFTextBuffer* section : {&body_, &footer_, &header_})
        if (section->text) zvshrPoolFree(section->heap, section->text);
}

TFUnitScale TFXSLFO::OutputScale() const {
    TFUnitScale scale;
    scale.units = int16_t(record_->units);
    scale.screenDpiX = absoluteUnits_.realResolutionX();
    scale.screenDpiY = absoluteUnits_.realResolutionY();
    scale.deviceDpiX = scale.deviceDpiY = TFAbsoluteUnits::kPerInch;
    scale.printing = true;
    // A zoom of zero or less in the report leaves the scale's default zoom in place.
    if (record_->zoom > 0) scale.zoom = record_->zoom;
    return scale;
}

// Any code other than the footer's and the header's selects the body.
TFTextBuffer& TFXSLFO::sectionOf(int16_t code) {
    if (code == TF_XSLFO_FOOTER) return footer_;
    if (code == TF_XSLFO_HEADER) return header_;
    return body_;
}

void TFXSLFO::append(const char16_t* text) { tfTextAppend(&current(), text); }

// The leading blank lets calls follow an element name or one another directly. The value goes in
// as it stands, so text that may hold quotes or ampersands must pass through EscapeText first, as
// Graphic does with the file name.
void TFXSLFO::attribute(const char16_t* name, const std::u16string& value) {
    TFTextBuffer& out = current();
    tfTextAppendChar(&out, u' ');
    tfTextAppend(&out, name);
    tfTextAppend(&out, u"=\"");
    tfTextAppend(&out, value.c_str());
    tfTextAppendChar(&out, u'"');
}

// Turns thousandths of an inch into an inch length: 8500 gives "8.500in", 250 is padded to "0250"
// and gives "0.250in", and 0 gives "0.000in".
std::u16string TFXSLFO::FormatLength(int32_t value) {
    // "%04ld" with a point before the last three digits: -5 is "-005", so "-.005in".
    char16_t digits[16];
    char16_t* end = digits + 16;
    char16_t* p = end;
    // Negating as unsigned keeps the smallest int32_t from overflowing.
    uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    // The sign takes one of the four places, hence three digits for a negative value. Either way
    // at least three digits exist, which the insertion of the point below relies on.
    const int width = value < 0 ? 3 : 4;
    for (int n = 0; magnitude || n < width; ++n) {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (value < 0) *--p = u'-';
    std::u16string text(p, end);
    text.insert(text.size() - 3, u".");
    return text + u"in";
}

// The low byte is red and is written first, so 0x336699 becomes "#996633". With each part masked
// to one byte, the seven characters and the terminator fill the buffer exactly.
std::u16string TFXSLFO::FormatColour(int32_t colour) {
    if (uint32_t(colour) & kColourFlags) return u"silver";
    char digits[8];
    std::snprintf(digits, sizeof digits, "#%02lx%02lx%02lx", long(colour & 0xFF), long((colour >> 8) & 0xFF),
                  long((colour >> 16) & 0xFF));
    return widen(digits);
}

std::u16string TFXSLFO::reportBackground() const {
    const int32_t colour = record_->color;
    if (colour & kTransparentBits) return u"transparent";
    // A flagged colour is resolved before formatting; passed on unresolved, it would come out as
    // silver.
    return FormatColour(uint32_t(colour) & kColourFlags ? int32_t(tfResolveColor(uint32_t(colour))) : colour);
}

// Appends to out without clearing it. Quotes are escaped too, so the result can stand in an
// attribute value as well as in element text.
void TFXSLFO::EscapeText(std::u16string& out, const char16_t* text) {
    for (const char16_t* p = text; *p; ++p) {
        const char16_t c = *p;
        const std::u16string_view rest(p);
        switch (c) {
        // Dropping the carriage return turns a CR LF pair in the text into a single line feed.
        case u'\r': break;
        case u'"': out += u"&quot;"; break;
        case u'&':
            // XML does not predefine nbsp, so it becomes a numeric reference. The step is 5
            // because the loop adds the sixth. Other entities are not recognised: their ampersand
            // is escaped like any other.
            if (rest.starts_with(u"&nbsp;")) {
                out += u"&#160;";
                p += 5;
            } else {
                out += u"&amp;";
            }
            break;
        case u'<':
            // The page number and page count markers must reach the document as markup, so they
            // are copied unescaped through their closing bracket. The loop's own increment
            // accounts for the last character.
            if (rest.starts_with(kTfXslFoPageNumber) || rest.starts_with(kTfXslFoPageCount)) {
                const size_t length = rest.find(u'>') + 1;
                out.append(rest.substr(0, length));
                p += length - 1;
            } else {
                out += u"&lt;";
            }
            break;
        case u'>': out += u"&gt;"; break;
        // 0x80 is the euro sign in the Windows Latin code page but a control character in Unicode,
        // so it is written as the reference for U+20AC.
        case 0x80: out += u"&#x20AC;"; break;
        default:
            if (!forbiddenInXml(c, p + 1)) out += c;
        }
    }
}

// The line ends go through append, since EscapeText would drop their carriage return. The escaped
// text is built in the scratch string, which is cleared and used again on each call.
void TFXSLFO::escaped(const char16_t* text, int32_t lineEndMode) {
    if (lineEndMode == TF_XSLFO_LINE_END_BEFORE || lineEndMode == TF_XSLFO_LINE_END_BOTH) append(kCrLf);
    std::u16string& out = scratch_;
    out.clear();
    EscapeText(out, text);
    // Once set, the flag stays set: it records that the page count marker has been written
    // somewhere in the document, and spares later calls the search.
    if (!wrotePageCount_ && out.find(kTfXslFoPageCount) != std::u16string::npos) wrotePageCount_ = true;
    tfTextAppendCounted(&current(), out.data(), out.size());
    if (lineEndMode == TF_XSLFO_LINE_END_AFTER || lineEndMode == TF_XSLFO_LINE_END_BOTH) append(kCrLf);
}

// The body region covers the whole page area unless its margins hold it back, so each extent is
// written twice: as a margin of the body and as the extent of the outer region.
void TFXSLFO::pageMaster(const char16_t* name, const std::u16string& width, const std::u16string& height,
                         int32_t footerExtent, int32_t headerExtent, const std::u16string& pageColour) {
    append(u"<fo:simple-page-master\r\nmargin-right=\"0.25in\" margin-left=\"0.25in\"");
    // With a footer the page has no bottom margin of its own. An extent of 500 gives the body a
    // bottom margin of 0.500in and the region after it an extent of 0.500in.
    if (footerExtent == 0) attribute(u"margin-bottom", u"0.25in");
    attribute(u"margin-top", u"0.25in");
    append(kCrLf);
    append(u"page-width=\"" + width + u"\"");
    attribute(u"page-height", height);
    attribute(u"master-name", name);
    append(u">\r\n<fo:region-body");
    attribute(u"background-color", pageColour);
    if (footerExtent != 0) lengthAttribute(u"margin-bottom", footerExtent);
    if (headerExtent > 0) lengthAttribute(u"margin-top", headerExtent);
    append(u"/>\r\n");
    // FOP asks for the regions in the schema's order: before, then after.
    if (headerExtent > 0) {
        append(u"<fo:region-before");
        lengthAttribute(u"extent", headerExtent);
        append(u"/>\r\n");
    } else {
        append(u"<fo:region-before/>\r\n");
    }
    if (footerExtent != 0) {
        append(u"<fo:region-after");
        lengthAttribute(u"extent", footerExtent);
        append(u"/>\r\n");
    }
    append(u"</fo:simple-page-master>\r\n");
}

void TFXSLFO::StartDocument(TFTextBuffer* out, int32_t contentWidth, int32_t contentHeight, int32_t footerExtent,
                            int32_t headerExtent) {
    // The prolog goes to the caller's buffer: it stands in for the current section
    // while the prolog is written.
    TFTextBuffer& target = current();
    // From here to the swap at the end, append writes to the caller's buffer. The current section
    // must not change in between and no path may return early, or the two buffers would stay
    // exchanged.
    std::swap(target, *out);
    append(std::u16string(u"<?xml version=\"1.0\" encoding=\"") + kTfXmlDefaultEncoding + u"\"?>\r\n");
    append(u"<fo:root");
    attribute(u"xmlns:fo", kFoNamespace);
    append(u">\r\n<fo:layout-master-set>\r\n");
    // The 500 added are the two side margins of 0.25in. A width of 8000 just fits the 8.5in page;
    // 9000 gives "9.500in". Heights work alike: up to 10000 stays at 11in, and 12000 gives
    // "13.000in".
    const std::u16string width = contentWidth > 8000 ? FormatLength(contentWidth + 500) : u"8.5in";
    const std::u16string height = contentHeight > 10000 ? FormatLength(contentHeight + 1000) : u"11in";
    const std::u16string colour = reportBackground();
    pageMaster(u"first", width, height, footerExtent, headerExtent, colour);
    pageMaster(u"rest", width, height, footerExtent, headerExtent, colour);
    append(u"<fo:page-sequence-master");
    attribute(u"master-name", u"psmTF");
    append(u">\r\n<fo:repeatable-page-master-alternatives>\r\n");
    // The master names are also the values of page-position, so one string serves for both
    // attributes.
    for (const char16_t* master : {u"first", u"rest"}) {
        append(u"<fo:conditional-page-master-reference");
        attribute(u"master-reference", master);
        append(u"\r\npage-position=\"");
        append(master);
        append(u"\" />\r\n");
    }
    // This reference has no condition, so it matches any page the two above do not. The page
    // sequence opened below stays open for the static contents and the flow; EndDocument closes
    // it.
    append(u"<!-- recommended fallback procedure -->\r\n<fo:conditional-page-master-reference");
    attribute(u"master-reference", u"rest");
    append(u" />\r\n</fo:repeatable-page-master-alternatives>\r\n</fo:page-sequence-master>\r\n"
           u"</fo:layout-master-set>\r\n<fo:page-sequence");
    attribute(u"master-reference", u"psmTF");
    append(u">\r\n");
    std::swap(target, *out);
}

void TFXSLFO::StartFlow() {
    // The section must be switched before the append, or the start of the flow would land in the
    // footer or header buffer.
    current_ = TF_XSLFO_BODY;
    // A flow needs one block even when nothing is written into it.
    append(u"<fo:flow flow-name=\"xsl-region-body\">\r\n<fo:block/>\r\n");
}

// The footer is collected apart from the body, so it can be rendered after body rows although
// static content has to stand before the flow. NewPageSequenceText also reads it again.
void TFXSLFO::StartFooter() {
    current_ = TF_XSLFO_FOOTER;
    append(u"<fo:static-content flow-name=\"xsl-region-after\">\r\n<fo:block/>\r\n");
}

void TFXSLFO::EndFooter() {
    // The closing tag belongs to the static content, so it is written before output returns to the
    // body. The header ends the same way, which is why EndHeader calls this method.
    append(u"</fo:static-content>\r\n");
    current_ = TF_XSLFO_BODY;
}

void TFXSLFO::StartHeader() {
    current_ = TF_XSLFO_HEADER;
    append(u"<fo:static-content flow-name=\"xsl-region-before\">\r\n<fo:block/>\r\n");
}

void TFXSLFO::EndHeader() { EndFooter(); }

// Kinds 1 to 8 index the table; any other kind writes nothing. Kind 4 gives the styles for top,
// sides and bottom in turn, so it draws just a bottom line.
void TFXSLFO::border(int16_t kind) {
    static const char16_t* const kStyles[] = {nullptr,   u"groove", u"solid",  u"double", u"none none solid",
                                              u"inset", u"outset", u"outset", u"inset"};
    if (kind < 1 || kind > 8) return;
    attribute(u"border-style", kStyles[kind]);
    attribute(u"border-width", u"0.001in");
}

// Position and size are written where they differ from -1, the mark for a value that is not set.
// The height may be changed in the cell itself, so the caller sees the raised value afterwards.
void TFXSLFO::boxAttributes(TFTextCell* cell, bool withBackground) {
    if (withBackground)
        attribute(u"background-color",
                  cell->transparent || cell->backgroundColor == 0 ? u"transparent" : FormatColour(cell->backgroundColor));
    if (cell->borderKind == 0) {
        // A transparent cell without a border gets a hairline in the report's resolved colour when
        // that colour is flagged, otherwise in the cell's own background colour.
        if (cell->transparent) {
            const int32_t colour = record_->color;
            attribute(u"border-style", u"solid");
            attribute(u"border-width", u"0.001in");
            attribute(u"border-color", FormatColour(uint32_t(colour) & kColourFlags
                                                        ? int32_t(tfResolveColor(uint32_t(colour)))
                                                        : cell->backgroundColor));
        } else {
            attribute(u"border-style", u"none");
        }
    } else {
        border(cell->borderKind);
    }
    attribute(u"position", cell->absolute ? u"absolute" : u"relative");
    if (cell->left != -1) lengthAttribute(u"left", cell->left);
    if (cell->top != -1) lengthAttribute(u"top", cell->top);
    if (cell->width != -1) lengthAttribute(u"width", cell->width);
    if (cell->height != -1) {
        if (std::u16string_view(cell->fontText).find(u'p') != std::u16string_view::npos) {
            // A point is about 13.9 thousandths of an inch, so 16.7 allows a line about 1.2 times
            // the font size. For "10pt" a height of 100 becomes 167; for "12pt" the minimum of
            // 200.4 is rounded up to 201.
            const double minimum = leadingInteger(cell->fontText) * 16.7;
            if (cell->height < minimum) cell->height = int32_t(std::ceil(minimum));
        }
        lengthAttribute(u"height", cell->height);
    }
}

void TFXSLFO::textAttributes(const TFTextCell* cell) {
    attribute(u"background-color",
              cell->transparent || cell->backgroundColor == 0 ? u"transparent" : FormatColour(cell->backgroundColor));
    // Without a font text the block carries just its background and inherits the rest, border
    // included.
    if (!cell->fontText[0]) return;
    attribute(u"color", FormatColour(cell->textColor));
    attribute(u"font-size", fontSize(cell));
    attribute(u"font-family", fontFamily(cell));
    attribute(u"font-style", cell->italic ? u"italic" : u"normal");
    // Weights up to 500 are normal: 400 stays normal, 700 becomes bold.
    attribute(u"font-weight", cell->fontWeight < 501 ? u"normal" : u"bold");
    const char16_t* decoration = cell->underline && cell->strikeThrough ? u"underline line-through"
                                 : cell->underline                      ? u"underline"
                                 : cell->strikeThrough                  ? u"line-through"
                                                                        : u"none";
    attribute(u"text-decoration", decoration);
    // Any alignment other than 1, 2 or 3 is written as left.
    const char16_t* align = cell->alignment == 1 ? u"right" : cell->alignment == 2 ? u"center"
                            : cell->alignment == 3 ? u"justify" : u"left";
    attribute(u"text-align", align);
    if (cell->borderKind == 0) attribute(u"border-style", u"none");
    else border(cell->borderKind);
}

// A null cell gives a plain container without position or size. Each call needs a matching
// EndContainer.
void TFXSLFO::StartContainer(TFTextCell* cell) {
    append(u"<fo:block-container");
    if (cell) boxAttributes(cell);
    append(u">\r\n");
}

void TFXSLFO::EndContainer() { append(u"</fo:block-container>\r\n"); }

void TFXSLFO::PageBreak() {
    // The first 30 breaks are plain blocks. The 31st resets the count and, in the body, writes the
    // fresh page marker instead. The count is shared by all sections.
    if (pageBreaks_ < 30) {
        ++pageBreaks_;
        append(u"<fo:block break-before=\"page\"/>\r\n");
        return;
    }
    pageBreaks_ = 0;
    // A new page sequence can begin in the flow but not inside static content, so a footer or
    // header keeps the plain break here.
    if (current_ == TF_XSLFO_BODY) {
        append(kTfXslFoFreshPage);
        wroteFreshPage_ = true;
    } else {
        append(u"<fo:block break-before=\"page\"/>\r\n");
    }
}

// Places a picture by means of empty cells: the first column is as wide as the cell's left offset
// and an optional first row as high as its top offset. The callers make sure left is set. The
// second cell is left open for the picture until closePictureTable.
void TFXSLFO::openPictureTable(const TFTextCell* cell, int32_t secondColumn, int32_t lastCellHeight) {
    append(u"<fo:table>\r\n<fo:table-column");
    lengthAttribute(u"column-width", cell->left);
    append(u"/>\r\n");
    if (secondColumn != -1) {
        append(u"<fo:table-column");
        lengthAttribute(u"column-width", secondColumn);
        append(u"/>\r\n");
    }
    append(u"<fo:table-body>\r\n");
    if (cell->top != -1) {
        append(u"<fo:table-row><fo:table-cell");
        lengthAttribute(u"height", cell->top);
        append(u"><fo:block></fo:block></fo:table-cell></fo:table-row>\r\n");
    }
    append(u"<fo:table-row><fo:table-cell><fo:block></fo:block></fo:table-cell>\r\n<fo:table-cell");
    if (lastCellHeight != -1) lengthAttribute(u"height", lastCellHeight);
    append(u">\r\n");
}

void TFXSLFO::closePictureTable() {
    append(u"</fo:table-cell>\r\n</fo:table-row>\r\n</fo:table-body>\r\n</fo:table>\r\n");
}

// A height or width of -1 leaves out that attribute, so the picture's size in that direction is
// not forced. The table is used just when the cell has a left position, and a null cell is
// accepted.
void TFXSLFO::Graphic(const char16_t* fileName, int32_t height, int32_t width, TFTextCell* cell) {
    const bool table = cell && cell->left != -1;
    if (table) openPictureTable(cell, width, height);
    append(u"<fo:block><fo:external-graphic");
    std::u16string source;
    EscapeText(source, fileName ? fileName : u"");
    attribute(u"src", source);
    if (height != -1) lengthAttribute(u"content-height", height);
    if (width != -1) lengthAttribute(u"content-width", width);
    append(u"/></fo:block>\r\n");
    if (table) closePictureTable();
}

void TFXSLFO::PictureButton(const char16_t*, const char16_t* fileName, const char16_t*, TFTextCell* cell) {
    const bool table = cell && cell->left != -1;
    // The -1 leaves the table cell without a fixed height, so it can grow to hold the picture
    // together with the button's border.
    if (table) openPictureTable(cell, cell->width, -1);
    append(u"<fo:block border-style=\"outset\" border-width=\"0.02in\" background-color=\"silver\" "
           u"border-color=\"silver\">\r\n<fo:external-graphic");
    std::u16string source;
    EscapeText(source, fileName ? fileName : u"");
    attribute(u"src", source);
    if (cell && cell->width != -1) lengthAttribute(u"content-width", cell->width);
    if (cell && cell->height != -1) lengthAttribute(u"content-height", cell->height);
    append(u"/></fo:block>\r\n");
    if (table) closePictureTable();
}

void TFXSLFO::Button(const char16_t*, const char16_t* caption, TFTextCell* cell) {
    append(u"<fo:block-container border-style=\"outset\" border-width=\"0.02in\"");
    // The element already has its border attributes, and XML forbids the same attribute twice.
    // Kind -1 makes boxAttributes and textAttributes call border, which writes nothing for it. The
    // cell keeps this value after the call.
    cell->borderKind = -1;
    const bool silver = cell->backgroundColor == 0;
    // For a cell without a background colour, boxAttributes leaves the background out because
    // silver is written just below. The inner block is then transparent, so the silver shows
    // behind the caption.
    boxAttributes(cell, !silver);
    if (silver) {
        attribute(u"background-color", u"silver");
        attribute(u"border-color", u"silver");
    }
    append(u">\r\n<fo:block");
    textAttributes(cell);
    append(u">\r\n");
    if (caption) escaped(caption, TF_XSLFO_NO_LINE_END);
    append(u"\r\n</fo:block>\r\n</fo:block-container>\r\n");
}

// A scaled flat box follows the font: "12pt" gives 120. A 3D box, or one that is not scaled,
// answers 100.
int32_t TFXSLFO::CheckBoxSize(const TFTextCell* cell, bool threeD, bool scaled) {
    return scaled && !threeD ? 10 * leadingInteger(cell->fontText) : 100;
}

// An empty width or height is left out. The four elements opened here are closed in reverse order
// by svgEnd, so the shapes must be written between the two calls.
void TFXSLFO::svgStart(const std::u16string& width, const std::u16string& height, const char16_t* style) {
    // An instream object stands in a block: a block container takes no inline content.
    append(u"<fo:block>\r\n<fo:instream-foreign-object>\r\n<svg:svg");
    attribute(u"xmlns:svg", kSvgNamespace);
    if (!width.empty()) attribute(u"width", width);
    if (!height.empty()) attribute(u"height", height);
    append(u">\r\n<svg:g");
    attribute(u"style", style);
    append(u">\r\n");
}

void TFXSLFO::svgEnd() {
    append(u"</svg:g>\r\n</svg:svg>\r\n</fo:instream-foreign-object>\r\n</fo:block>\r\n");
}

// The 3D look takes precedence over scaling, so a 3D box keeps the fixed size of 8 and its own
// tick. A flat box that is not scaled is marked with a cross from corner to corner.
void TFXSLFO::CheckBox(const char16_t*, const char16_t*, TFTextCell* cell, bool checked, bool threeD, bool scaled) {
    const bool sized = scaled && !threeD;
    const std::u16string size = sized ? fontSize(cell) : u"8";
    const int32_t n = leadingInteger(cell->fontText);
    svgStart(size, size, u"fill:white; stroke:#000000");
    append(u"<svg:rect x=\"0\" y=\"0\"");
    attribute(u"width", size);
    attribute(u"height", size);
    append(u"/>\r\n");
    if (checked) {
        if (threeD) {
            append(u"<svg:polyline points=\"1,4 3,7 7,1\"/>\r\n");
        } else if (scaled) {
            char points[96];
            // The tick is drawn in fractions of the font size with integer division: 16 gives "4,8
            // 6,12 14,2". Six integers with their separators fit in the buffer.
            std::snprintf(points, sizeof points, "%d,%d %d,%d %d,%d", n / 4, n / 2, 3 * n / 8, 3 * n / 4, 7 * n / 8,
                          n / 8);
            append(u"<svg:polyline");
            attribute(u"points", widen(points));
            append(u"/>\r\n");
        } else {
            append(u"<svg:line x1=\"0\" y1=\"0\" x2=\"8\" y2=\"8\"/>\r\n"
                   u"<svg:line x1=\"0\" y1=\"8\" x2=\"8\" y2=\"0\"/>\r\n");
        }
    }
    svgEnd();
}

void TFXSLFO::RadioButton(const char16_t*, const char16_t*, TFTextCell* cell, bool checked, bool threeD,
                          bool scaled) {
    std::u16string size = u"10";
    // The fixed button has a circle of radius 4 around 5,5 and, when checked, a dot of radius 1.
    // Scaled to "12pt" the centre is 6, the circle's radius 5 and the dot's 2.
    int32_t middle = 5, radius = 4;
    if (scaled && !threeD) {
        size = fontSize(cell);
        middle = leadingInteger(cell->fontText) / 2;
        radius = middle - 1;
    }
    svgStart(size, size, u"fill:white; stroke:#000000");
    append(u"<svg:circle");
    attribute(u"cx", number(middle));
    attribute(u"cy", number(middle));
    attribute(u"r", number(radius));
    append(u"/>\r\n");
    if (checked) {
        append(u"<svg:circle");
        attribute(u"cx", number(middle));
        attribute(u"cy", number(middle));
        attribute(u"r", number(middle - 4));
        attribute(u"fill", u"black");
        append(u"/>\r\n");
    }
    svgEnd();
}

void TFXSLFO::Line(TFTextCell* cell) {
    const std::u16string width = cell->width != -1 ? FormatLength(cell->width) : u"";
    // SVG does not render a drawing of zero height, so a flat line gets a canvas of 0.100in.
    const std::u16string height = cell->height != -1 ? FormatLength(cell->height == 0 ? 100 : cell->height) : u"";
    svgStart(width, height, u"fill:currentColor; stroke:#000000; stroke-width:0.001in");
    append(u"<svg:line x1=\"0\" y1=\"0\"");
    if (cell->width != -1) lengthAttribute(u"x2", cell->width);
    // Heights up to 200 are drawn as a horizontal line; above that the line runs diagonally to the
    // far corner. A height of 0 thus gives y2 "0.000in", and 500 gives "0.500in".
    if (cell->height != -1) lengthAttribute(u"y2", cell->height <= 200 ? 0 : cell->height);
    append(u"/>\r\n");
    svgEnd();
}

// Form fields have no XSL-FO form: a field shows its value as a block.
void TFXSLFO::PasswordField(const char16_t*, const char16_t* value, TFTextCell* cell) {
    // One asterisk stands for each UTF-16 unit, so the length of the value shows but its
    // characters are not written. A null value gives an empty block.
    const std::u16string hidden(value ? std::char_traits<char16_t>::length(value) : 0, u'*');
    Block(hidden.c_str(), cell, TF_XSLFO_LINE_END_AFTER);
}

void TFXSLFO::EditField(const char16_t*, const char16_t* value, TFTextCell* cell) {
    // Block writes nothing for a null text, so null is replaced by an empty string to keep the
    // field's block in the output.
    Block(value ? value : u"", cell, TF_XSLFO_LINE_END_AFTER);
}

void TFXSLFO::EditFieldBox(const char16_t* name, const char16_t* value, TFTextCell* cell) {
    StartContainer(cell);
    EditField(name, value, cell);
    EndContainer();
}

// The table methods write single tags and do not check nesting. The caller keeps the order: table,
// columns, body, rows, cells, each start matched by its end.
void TFXSLFO::StartTable() { append(u"<fo:table>\r\n"); }
void TFXSLFO::EndTable() { append(u"</fo:table>\r\n"); }

void TFXSLFO::TableColumn(int32_t width) {
    append(u"<fo:table-column");
    if (width != -1) lengthAttribute(u"column-width", width);
    append(u"/>\r\n");
}

void TFXSLFO::StartTableBody() { append(u"<fo:table-body>\r\n"); }
void TFXSLFO::EndTableBody() { append(u"</fo:table-body>\r\n"); }
void TFXSLFO::StartTableRow() { append(u"<fo:table-row>\r\n"); }
void TFXSLFO::EndTableRow() { append(u"</fo:table-row>\r\n"); }

void TFXSLFO::StartTableCell(TFTextCell* cell) {
    append(u"<fo:table-cell");
    // Of the cell just the height is used, and a null cell is accepted; the width comes from the
    // table's columns.
    if (cell && cell->height != -1) lengthAttribute(u"height", cell->height);
    append(u">\r\n");
}

void TFXSLFO::EndTableCell() { append(u"</fo:table-cell>\r\n"); }
void TFXSLFO::StartTextBox(TFTextCell* cell) { StartContainer(cell); }
void TFXSLFO::EndTextBox() { EndContainer(); }

void TFXSLFO::Comment(const char16_t* text) {
    std::u16string body;
    EscapeText(body, text ? text : u"");
    // XML forbids two hyphens in a row inside a comment. The search resumes at the replaced place,
    // so "---" becomes "- - -". The blank before the end mark keeps a final hyphen apart from it.
    for (size_t at = body.find(u"--"); at != std::u16string::npos; at = body.find(u"--", at)) body.replace(at, 2, u"- -");
    append(u"<!-- " + body + u" -->\r\n");
}

// A null text writes no block at all, while an empty one writes an empty block. Unlike Inline,
// this method needs a cell.
void TFXSLFO::Block(const char16_t* text, TFTextCell* cell, int32_t lineEndMode) {
    if (!text) return;
    append(u"<fo:block");
    textAttributes(cell);
    append(u">");
    escaped(text, lineEndMode);
    append(u"</fo:block>\r\n");
}

void TFXSLFO::Inline(const char16_t* text, TFTextCell* cell) {
    if (!text) return;
    append(u"<fo:inline");
    if (cell) textAttributes(cell);
    append(u">");
    escaped(text, TF_XSLFO_NO_LINE_END);
    append(u"</fo:inline>");
}

void TFXSLFO::Text(const char16_t* text, int32_t, int32_t lineEndMode) {
    if (text) escaped(text, lineEndMode);
}

// The markup goes in unescaped and is not searched for the page count marker, so it must be well
// formed and does not set the flag that escaped keeps.
void TFXSLFO::Raw(const char16_t* markup) {
    if (markup) append(markup);
}

void TFXSLFO::NewLine() { append(kCrLf); }

std::u16string TFXSLFO::UrlEscape(const char16_t* text) {
    std::u16string out;
    for (const char16_t* p = text ? text : u""; *p; ++p) {
        // The percent sign is encoded as well, so a text that is already encoded is encoded again:
        // "%20" becomes "%2520".
        if (*p == u' ' || *p == u'"' || *p == u'<' || *p == u'>' || *p == u'%') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "%%%02X", unsigned(*p));
            out += widen(escape);
        } else {
            out += *p;
        }
    }
    std::u16string escaped;
    // XML escaping comes second and handles the ampersands that separate URL parameters; in the
    // other order, the percent step would work on the entities instead of the address.
    EscapeText(escaped, out.c_str());
    return escaped;
}

std::u16string TFXSLFO::QuoteEscape(const char16_t* text) {
    std::u16string out;
    EscapeText(out, text ? text : u"");
    return out;
}

// Call this between StartDocument and EndDocument with the same buffer, since static content must
// stand before the flow. The footer and header must be ended by then.
void TFXSLFO::CopyStaticContents(TFTextBuffer* out) {
    if (header_.text) tfTextAppendCounted(out, header_.text, header_.length);
    if (footer_.text) tfTextAppendCounted(out, footer_.text, footer_.length);
}

void TFXSLFO::EndDocument(TFTextBuffer* out) {
    // The closing tags go to the current section, so the body has to be current, as it is after
    // EndFooter or EndHeader. They must be appended before the body is copied, or the document
    // would stay open.
    append(u"</fo:flow>\r\n</fo:page-sequence>\r\n</fo:root>");
    if (body_.text) tfTextAppendCounted(out, body_.text, body_.length);
}

// Builds the markup that ends the running page sequence and starts another with the same masters.
// A page sequence has its own static contents, so header and footer are repeated from their
// buffers and must be complete by now. Nothing is written to a section here.
std::u16string TFXSLFO::NewPageSequenceText() const {
    std::u16string text = u"</fo:flow>\r\n</fo:page-sequence>\r\n<fo:page-sequence master-reference=\"psmTF\">\r\n";
    if (header_.length) text.append(header_.text, header_.length);
    if (footer_.length) text.append(footer_.text, footer_.length);
    text += u"<fo:flow flow-name=\"xsl-region-body\">\r\n<fo:block/>\r\n\r\n";
    return text;
}
