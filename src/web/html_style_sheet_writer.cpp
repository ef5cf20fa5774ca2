/*
 * The markup writer with a style sheet (see html_style_sheet_writer.h).
 */
#include "web/html_style_sheet_writer.h"

#include <algorithm>
#include <cstdio>

#include "base/colours.h"
#include "host/shr/hash.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "web/cell_style.h"

namespace {

constexpr uint32_t kStyleBuckets = 257;
// The class number stands in the eight characters before the key of a stored entry.
constexpr size_t kNumberWidth = 8;
// These two tab orders are written negated by WriteStyleAttributes, so 32766 becomes -32766, and
// browsers leave an element with a negative index out of the tab sequence.
constexpr int32_t kNotInTabOrder = 32766, kNotInTabOrderToo = 32765;

std::u16string ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

std::u16string hex(uint32_t value, int width = 1, char16_t pad = u'0') {
    std::u16string out;
    tfAppendHex(out, value, width, pad);
    return out;
}

// Null means the style number is unknown. RuleProperties then writes no border property at all,
// neither width nor colour.
const char16_t* borderStyleRule(uint16_t style) {
    switch (style) {
    case 1:
    case 10: return u";BORDER-STYLE:groove";
    case 2: return u";BORDER-STYLE:solid";
    case 3: return u";BORDER-STYLE:double";
    case 4: return u";BORDER-STYLE:none none solid";
    case 5:
    case 8: return u";BORDER-STYLE:inset";
    case 6:
    case 7: return u";BORDER-STYLE:outset";
    case 9: return u";BORDER-STYLE:ridge";
    default: return nullptr;
    }
}

// The cell's cursor number is the index here. Entry 0 is null and stands for no cursor, and the
// last index, 24, is the upper bound tested in RuleProperties, so the two must change together.
const char16_t* const kCursors[] = {
    nullptr,          u"all-scroll", u"col-resize", u"crosshair",    u"default",   u"hand",      u"help",
    u"move",          u"no-drop",    u"not-allowed", u"pointer",     u"progress",  u"row-resize", u"text",
    u"url",           u"vertical-text", u"wait",    u"n-resize",     u"ne-resize", u"nw-resize", u"s-resize",
    u"se-resize",     u"sw-resize",  u"e-resize",   u"w-resize",
};

}  // namespace

TFHTML32WithStyleSheet::TFHTML32WithStyleSheet(TFReportRecord* record, const char16_t* name, bool internetExplorer,
                                               bool netscape, bool gridStyle)
    : TFHTML32(record->heap, internetExplorer, netscape, gridStyle), name_(name ? name : u""), record_(record),
      style_{record->heap, 0, nullptr, 0, 0},
      classes_(zvshrHashCreate(kStyleBuckets, nullptr, 0, record->heap, record->groupTag)) {}

// Each entry's value is the start of one pool string and its key points into the same string, so a
// single free releases both. The walk has to come before the table is destroyed, since the table
// is the only holder of these pointers.
TFHTML32WithStyleSheet::~TFHTML32WithStyleSheet() {
    ZVHashCursor cursor;
    for (void* entry = zvshrHashFirst(classes_, &cursor); entry; entry = zvshrHashNext(classes_, &cursor))
        zvshrPoolFree(record_->heap, entry);
    zvshrHashDestroy(classes_);
    if (style_.text) zvshrPoolFree(style_.heap, style_.text);
}

// Taking the page writer's own sheet_ rather than the writer itself makes deeper nesting lead
// straight to the outermost block. Call it before the first cell is written: rules already
// gathered in this writer's block would not reach the page, because WriteDocument skips that block
// once sheet_ points elsewhere. The page's writer must outlive this one's use.
void TFHTML32WithStyleSheet::NestInPage(TFHTML32WithStyleSheet* pageSheet) {
    nested_ = true;
    if (pageSheet) sheet_ = pageSheet->sheet_;
}

void TFHTML32WithStyleSheet::AppendToStyle(const std::u16string& text) {
    if (!text.empty()) tfTextAppendCounted(&sheet_->style_, text.data(), text.size());
}

// The block can be put together only now, as rules gather while the cells are written. It goes out
// ahead of the page text that the base class adds, so reports nested in the page must have written
// their cells before this runs.
void TFHTML32WithStyleSheet::WriteDocument(TFTextBuffer* out) {
    if (sheet_ != this) {
        // The rules stand in the page's block.
        TFHTML32::WriteDocument(out);
        return;
    }
    const std::u16string rules = u"\r\n" + std::u16string(style_.text ? style_.text : u"", style_.length);
    if (publish()) publish()(0, TF_PUBLISH_STYLES, rules.c_str());
    // A nested report's block may stand in its parent's page once per parent row.
    const std::u16string id = nested_ ? u"" : u" ID=\"" + name_ + u"_stylesheet\"";
    const std::u16string block = u"<STYLE" + id + u" TYPE=\"text/css\">\r\n<!--" + rules + u"-->\r\n</STYLE>\r\n\r\n";
    tfTextAppendCounted(out, block.data(), block.size());
    TFHTML32::WriteDocument(out);
}

void TFHTML32WithStyleSheet::FormatColor(int32_t color, std::u16string* text) {
    const uint32_t value = uint32_t(color);
    if (value & 0xFF000000u) {
        if (internetExplorer()) {
            if (const char16_t* name = tfSystemColourName(value)) {
                *text = name;
                return;
            }
        }
    }
    // The lowest byte is red and the third is blue, so 0x00336699 is written as #996633. A value
    // with any of the top eight bits set is a system colour and is resolved first.
    const uint32_t rgb = (value & 0xFF000000u) ? tfResolveColor(value) : value;
    char written[16];
    std::snprintf(written, sizeof written, "#%02x%02x%02x", unsigned(rgb & 0xFF), unsigned((rgb >> 8) & 0xFF),
                  unsigned((rgb >> 16) & 0xFF));
    *text = ascii(written);
}

// The rule is written once per style key and shared by every cell with that key, so each cell
// field read here must also be part of tfCellStyleKey. Otherwise a cell would take on the look of
// the first one written. A property begins with its own semicolon, which lets any of them be left
// out.
std::u16string TFHTML32WithStyleSheet::RuleProperties(const TFCellStyle* cell) {
    std::u16string rule, colour;
    // A background of 0 is no colour (black is 1): the cell shows what lies under it.
    if (cell->transparent || cell->backgroundColor == 0) {
        if (internetExplorer()) rule += u";background-color:transparent";
    } else if (cell->backgroundColor != -1) {
        FormatColor(cell->backgroundColor, &colour);
        rule += u";background-color:" + colour;
        if (!cell->widthGiven) rule += u"; width:100%";
    }
    if (cell->overflow == 1) rule += u";OVERFLOW:scroll";
    else if (cell->overflow == 2) rule += u";OVERFLOW:hidden";
    else if (cell->overflow == 3) rule += u";OVERFLOW:auto";
    const std::u16string& font = cell->fontText;
    if (!font.empty()) {
        if (cell->textColor != -1) {
            FormatColor(cell->textColor, &colour);
            rule += u";COLOR:" + colour;
        }
        // Netscape gets the size and family as two properties, split at the first blank: 12pt
        // Arial gives font-size 12pt and font-family Arial. A font text without a blank gives
        // neither.
        if (netscape()) {
            const size_t blank = font.find(u' ');
            if (blank != font.npos)
                rule += u";font-size:" + font.substr(0, blank) + u";font-family:" + font.substr(blank + 1);
        } else {
            rule += u";FONT:" + font;
        }
        // Style and weight must follow the FONT shorthand, which resets both. A weight of 500 is
        // still normal and 501 is already bold. Underline wins where a cell has both underline and
        // strike-out.
        rule += cell->italic ? u";FONT-STYLE:italic" : u";FONT-STYLE:normal";
        rule += cell->fontWeight < 501 ? u";FONT-WEIGHT:normal" : u";FONT-WEIGHT:bold";
        rule += cell->underline    ? u";TEXT-DECORATION:underline"
                : cell->strikeOut ? u";TEXT-DECORATION:line-through"
                                  : u";TEXT-DECORATION:none";
        if (!cell->rightToLeft) {
            rule += cell->alignment == 1   ? u";TEXT-ALIGN:right"
                    : cell->alignment == 2 ? u";TEXT-ALIGN:center"
                                           : u";TEXT-ALIGN:left";
        }
        if (cell->wordBreak == 1) rule += u";WORD-BREAK:break-all";
        else if (cell->wordBreak == 2) rule += u";WORD-BREAK:keep-all";
        // This too has to stand after FONT, since the shorthand would reset the size and line
        // height to its own.
        if (font == u"DUMMY") rule += u";FONT-SIZE:0;LINE-HEIGHT:0";
    } else if (cell->colorOnly) {
        FormatColor(cell->textColor, &colour);
        rule += u";COLOR:" + colour;
    }
    if (cell->borderStyle == 0) {
        rule += u";BORDER-STYLE:none";
    } else if (const char16_t* style = borderStyleRule(cell->borderStyle)) {
        rule += style;
        // A width in pixels, 0 included, takes precedence over the keyword. With a negative pixel
        // width the keyword picks medium, thin or thick for 0 to 2, and any other value writes no
        // width.
        if (cell->borderPixels >= 0) {
            rule += u";BORDER-WIDTH:" + FormatLength(cell->borderPixels, 1);
        } else {
            static const char16_t* const kWidths[] = {u";BORDER-WIDTH:medium", u";BORDER-WIDTH:thin",
                                                      u";BORDER-WIDTH:thick"};
            if (cell->borderKeyword >= 0 && cell->borderKeyword <= 2) rule += kWidths[cell->borderKeyword];
        }
        if (cell->borderColor >= 0) {
            FormatColor(cell->borderColor, &colour);
            rule += u";BORDER-COLOR:" + colour;
        }
    }
    if (cell->hidden) rule += u";VISIBILITY:hidden";
    if (cell->cursor > 0 && cell->cursor <= 24) rule += std::u16string(u";cursor:") + kCursors[cell->cursor];
    return rule;
}

// A known style overwrites the cell's class number with the stored one; a new style keeps the
// number the cell came with, so the caller must have set it. The number is stored as hexadecimal
// padded with blanks: 26 stands as six blanks and 1A, and is read back as 1, then 1 * 16 + 10.
// Blanks are skipped, and only upper-case digits count.
bool TFHTML32WithStyleSheet::EnsureClass(TFCellStyle* cell) {
    // A page's table holds the classes of the reports nested in it too: the key
    // begins with the page object's name, which begins the class name.
    const std::u16string key = name_ + u'\x01' + tfCellStyleKey(cell);
    ZVHash* classes = sheet_->classes_;
    if (auto* entry = static_cast<const char16_t*>(zvshrHashFind(classes, key.c_str()))) {
        uint32_t number = 0;
        for (size_t i = 0; i < kNumberWidth; ++i) {
            const char16_t c = entry[i];
            if (c >= u'0' && c <= u'9') number = number * 16 + (c - u'0');
            else if (c >= u'A' && c <= u'F') number = number * 16 + (c - u'A' + 10);
        }
        cell->classNumber = int32_t(number);
        return false;
    }
    const std::u16string stored = hex(uint32_t(cell->classNumber), int(kNumberWidth), u' ') + key;
    TFReportRecord* owner = sheet_->record_;
    char16_t* copy = zvshrPoolStrDup(owner->heap, stored.c_str(), owner->groupTag);
    // The table is keyed by the text behind the number, while the value is the whole string. It is
    // allocated from the sheet owner's heap because that writer's destructor frees it.
    zvshrHashInsert(classes, copy + kNumberWidth, copy);
    return true;
}

void TFHTML32WithStyleSheet::WriteStyleAttributes(TFCellStyle* cell, bool tabIndex, bool suppress) {
    if (suppress || !cell) return;
    // This must run before the class name is built, since it may replace the cell's class number.
    const bool added = EnsureClass(cell);
    std::u16string className = name_;
    tfAppendHex(className, uint32_t(cell->classNumber));
    // The rule and the CLASS attribute both use the changed name, so they still match: my_page
    // with number 5 becomes my-page5 in both places.
    std::replace(className.begin(), className.end(), u'_', u'-');
    if (added) AppendToStyle(u"." + className + u"{" + RuleProperties(cell) + u"}\r\n");
    // The cell keeps what its field holds; the page always gets the whole name.
    const size_t kept = std::min(className.size(), std::size(cell->className) - 1);
    std::copy_n(className.data(), kept, cell->className);
    cell->className[kept] = 0;
    AppendToPage(u" CLASS=");
    AppendToPage(className.c_str());
    if (cell->rightToLeft) AppendToPage(u" DIR=RTL");
    // 0xFFFF means that no tab order is given, and then no attribute is written.
    if (tabIndex && cell->tabIndex < 0xFFFF) {
        int32_t index = int16_t(cell->tabIndex);
        if (cell->tabIndex == kNotInTabOrder || cell->tabIndex == kNotInTabOrderToo) index = -index;
        AppendToPage(u" TABINDEX=");
        TFTextBuffer* page = pageBuffer();
        tfAppendNumber(page, index);
    }
}
