/*
 * The HTML 4.0 markup writer (see html40_tag_writer.h).
 */
#include "web/html40_tag_writer.h"

#include <algorithm>
#include <cstdio>

#include "base/colours.h"
#include "base/units.h"
#include "host/shr/unique_id.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "web/absolute_units.h"
#include "web/cell_style.h"

namespace {

// The tab index of a cell that takes no focus; WriteStyleAttributes writes READONLY for it.
constexpr uint16_t kNoFocus = 32766;
constexpr int32_t kNoColourBits = 0x20000000 | 0x40000000;

// Capital digits without leading zeros, so 26 gives "1A"; the eight digits of the largest value
// fit the buffer.
std::u16string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Red is in the lowest byte and blue in the third, so 0x0000FF gives "#ff0000". The text is 7
// characters for any colour, as each part is masked to one byte.
std::u16string rgb(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return std::u16string(text, text + 7);
}

}  // namespace

// The switch is turned on once the base writer and `units_` are set up. A virtual call in a
// constructor reaches this class's own BeginAbsoluteUnits, not an override in a derived class.
TFHTML40::TFHTML40(TFReportRecord* record, const char16_t* name, bool internetExplorer, bool netscape,
                   bool gridStyle, TFAbsoluteUnits& units)
    : TFHTML32WithStyleSheet(record, name, internetExplorer, netscape, gridStyle), units_(units) {
    BeginAbsoluteUnits();
}

// Pairs with the Begin in the constructor; `units_` is a reference, so the switch must still exist
// here.
TFHTML40::~TFHTML40() { EndAbsoluteUnits(); }

void TFHTML40::BeginAbsoluteUnits() { units_.Begin(); }
void TFHTML40::EndAbsoluteUnits() { units_.End(); }

std::u16string TFHTML40::Length(int32_t length) const {
    return FormatLength(length, record()->units == TF_UNITS_PIXELS ? 1 : 0);
}

// Writes to the given buffer and not to the page. The ID is the name followed by "_calFrame", with
// "htmltf" standing in for a null or empty name, so a script looking the frame up has to build the
// same ID.
void TFHTML40::WriteCalendarFrame(TFTextBuffer* buffer, const char16_t* name) {
    tfTextAppend(buffer, u"<iframe src=\"javascript:false;\" style=\"display:none;position:absolute;width:172px;"
                         u"height:182px;z-index:32767;\" id=\"");
    tfTextAppend(buffer, tfEscapeHtmlAttribute(name && *name ? name : u"htmltf").c_str());
    tfTextAppend(buffer, u"_calFrame\" marginheight=\"0\" marginwidth=\"0\" noresize frameborder=\"0\" "
                         u"scrolling=\"no\" onblur=\"{this.style.display='none';}\"></iframe>\r\n");
}

// `tag` comes without its closing bracket, so that the ID, the style and `extra` can still join
// it. A null cell leaves out the style.
void TFHTML40::WriteGroupStart(const char16_t* tag, const char16_t* extra, TFCellStyle* cell, const char16_t* id) {
    AppendToPage(tag);
    WriteIdAttribute(id);
    if (cell) WriteStyleAttributes(cell, false, false);
    AppendToPage(extra);
    AppendToPage(u">");
    WriteNewLine();
}

// Adding half the resolution rounds a positive length to the nearest: with 1000 to the inch at 96,
// 2 pixels give (2000 + 48) / 96 = 21. The product is taken in 64 bits so it cannot overflow, and
// an unknown resolution counts as 96.
int32_t TFHTML40::PixelLength(int32_t pixels) const {
    if (record()->units == TF_UNITS_PIXELS) return pixels;
    const int32_t resolution = units_.realResolutionY() > 0 ? units_.realResolutionY() : 96;
    return int32_t((int64_t(pixels) * TFAbsoluteUnits::kPerInch + resolution / 2) / resolution);
}

void TFHTML40::WriteButtonElement(const char16_t* name, const char16_t* value, const char16_t* picture,
                                  char16_t* events, TFCellStyle* cell, const char16_t* extra) {
    AppendToPage(u"<BUTTON TYPE=\"button\" NAME=\"");
    AppendAttribute(name);
    AppendToPage(u"\" ");
    AppendToPage(extra);
    WriteButtonAttributes(value, events, cell);
    // The face: inside the button's border, at its corner for Internet Explorer and
    // two pixels in elsewhere.
    TFCellStyle face = *cell;
    // The face starts as a copy of the button's cell, so changing it leaves the caller's cell
    // alone, and it takes a class number of its own.
    face.classNumber = zvshrUniqueId();
    const int32_t inset = PixelLength(2), smaller = PixelLength(5);
    face.left = internetExplorer() ? 0 : cell->left + inset;
    face.top = internetExplorer() ? 0 : cell->top + inset;
    // Held at 0 because -1 means no width to SizeStyle: a pixel width of 4 less 5 would otherwise
    // drop the width from the style.
    face.width = std::max(cell->width - smaller, 0);
    face.height = std::max(cell->height - smaller, 0);
    face.cursor = 4;
    face.transparent = 1;
    // The picture and the value share one face, so both are placed at the same corner, with the
    // value written after the picture.
    if (picture && *picture) WriteImage(picture, nullptr, -1, -1, nullptr, &face, false);
    if (value && *value) {
        WriteDivStart(nullptr, &face, nullptr);
        WriteEscapedText(value, false, false);
        WriteDivEnd();
    }
    AppendToPage(u"</BUTTON>");
}

void TFHTML40::WriteFieldsetStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) {
    WriteGroupStart(u"<FIELDSET", extra, cell, id);
}

void TFHTML40::WriteFieldsetEnd() {
    AppendToPage(u"</FIELDSET>");
    WriteNewLine();
}

void TFHTML40::WriteLegendStart(const char16_t* extra, TFCellStyle* cell, const char16_t* id) {
    WriteGroupStart(u"<LEGEND", extra, cell, id);
}

void TFHTML40::WriteLegendEnd() {
    AppendToPage(u"</LEGEND>");
    WriteNewLine();
}

// With layers the element gets its ID from WriteStyleAttributes, which names the layer rule;
// writing one here too would give it two.
void TFHTML40::WriteIdAttribute(const char16_t* id) {
    if (!id || layers()) return;
    AppendToPage(u" ID=\"");
    AppendToPage(tfEscapeHtmlAttribute(id).c_str());
    AppendToPage(u"\"");
}

// An empty answer means that the element is not positioned, and its style then holds the size
// alone. An offset of -1 is left out, and a right-to-left cell measures its `left` from the right
// edge.
std::u16string TFHTML40::PositionStyle(const TFCellStyle* cell) const {
    if (!tfHasResolver(record()) && gridStyle()) return {};
    std::u16string style = cell->absolute ? u"position:absolute" : u"position:relative";
    if (cell->left != -1) style += (cell->rightToLeft ? u"; right:" : u"; left:") + Length(cell->left);
    if (cell->top != -1) style += u"; top:" + Length(cell->top);
    return style;
}

std::u16string TFHTML40::WidthText(const TFCellStyle* cell) const {
    if (!cell->widthIsPercent) return Length(cell->width);
    const std::string percent = std::to_string(cell->width) + "%";
    return std::u16string(percent.begin(), percent.end());
}

// Each part brings its own leading separator, so the result can follow a position directly;
// WriteStyleAttributes strips the first one when there is no position.
std::u16string TFHTML40::SizeStyle(const TFCellStyle* cell) const {
    std::u16string style;
    if (cell->width != -1) style += u"; width:" + WidthText(cell);
    if (cell->height != -1) style += u"; height:" + Length(cell->height);
    if (cell->borderCollapse) style += u"; border-collapse:collapse";
    return style;
}

void TFHTML40::WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress) {
    if (!cell) return;
    // Marks the caller's cell before the base writer is called with it, so the mark is already set
    // there.
    if (cell->width != -1) cell->widthGiven = 1;
    TFHTML32WithStyleSheet::WriteStyleAttributes(cell, tabIndex, suppress);
    // Without a position, "; width:50%" loses its first two characters and becomes "width:50%".
    std::u16string position = PositionStyle(cell), size = SizeStyle(cell);
    if (!position.empty() || !size.empty()) {
        // A style that begins with its size has no separator before its first part.
        if (position.empty()) size.erase(0, 2);
        if (layers()) {
            // The rule in the STYLE block and the element's ID must carry the same name, so it is
            // made once; a unique number of 26 gives "layer1A".
            const std::u16string layer = u"layer" + hex(uint32_t(zvshrUniqueId()));
            std::u16string rule = u"#" + layer + u" {" + position;
            const int32_t background = record()->color;
            if (cell->transparent && (background & kNoColourBits))
                rule += u"; background-color:" + rgb(tfResolveColor(uint32_t(background)));
            AppendToStyle(rule + size + u"}\r\n");
            AppendToPage((u" ID=" + layer).c_str());
        } else {
            AppendToPage((u" STYLE=\"" + position + size + u"\"").c_str());
        }
    }
    // Stands outside the style block, so it is written even for a cell with neither position nor
    // size.
    if (tabIndex && (cell->readOnly || cell->tabIndex == kNoFocus)) AppendToPage(u" READONLY");
}

void TFHTML40::WriteSizeStyle(TFCellStyle* cell, bool width) {
    std::u16string style;
    if (cell->height != -1) style += u"height:" + Length(cell->height);
    if (width && cell->width != -1) style += u"; width:" + WidthText(cell);
    AppendToPage((u" STYLE=\"" + style + u"\"").c_str());
}
