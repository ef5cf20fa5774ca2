// The markup writer with a style sheet: cell styles as shared CSS classes in one
// STYLE block (one rule per distinct style, the properties of a rule), class names
// from the page object's name, colours by name or number, the tab index, and the
// table save of a report whose htmltable settings ask for style sheets, read back by
// python's HTML parser and libxml2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/shr/wstr.h"
#include "platform/syscolors.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html_style_sheet_writer.h"
#include "web/save_as.h"

namespace {

// The writer needs a report record, and these tests take nothing from it but its heap, so one
// column and no named objects are enough.
const char16_t* const kBlank = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long dbname=\"n\"))\r\n";

struct Written {
    std::string document;   // the whole document: STYLE block, then the page
    std::string page;       // what the writes put on the page
};

// What `write` makes through a writer for the page object `name` (Internet Explorer
// or Netscape 4 when asked).
Written styled(const std::function<void(TFHTML32WithStyleSheet&)>& write, const char16_t* name = u"htmltf",
               bool internetExplorer = false, bool netscape = false) {
    CompiledReport report(kBlank);
    EXPECT_NE(report.get(), nullptr) << report.error();
    TFHTML32WithStyleSheet writer(report.get(), name, internetExplorer, netscape, false);
    if (netscape) writer.SetBrowserVersion(4);
    write(writer);
    // The text buffer lives on the report's heap, so it is converted to a std::string and freed
    // while the report still exists.
    ZVHeap* heap = report.get()->heap;
    TFTextBuffer out{heap, 0, nullptr, 0, 0};
    writer.WriteDocument(&out);
    Written result{zvshrUtf16ToUtf8(out.text), ""};
    zvshrPoolFree(heap, out.text);
    // The page begins after the block's end tag and two line ends, 8 + 4 = 12 characters. A
    // document without a STYLE block gives an empty page, whatever else it holds.
    const size_t end = result.document.find("</STYLE>\r\n\r\n");
    result.page = end == std::string::npos ? "" : result.document.substr(end + 12);
    return result;
}

// Each call draws a new class number, while a copy of the returned cell keeps the number of its
// source.
TFCellStyle freshCell() {
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    return cell;
}

// Class names end in the class number as upper-case hexadecimal without leading zeros: 26 gives
// "1A".
std::string hexNumber(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(n));
    return text;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(HtmlStyleSheet, CellsOfEqualStylesShareOneClassAndOneRule) {
    TFCellStyle first = freshCell();
    first.backgroundColor = 0x00FF00;
    // What the key leaves out: direction, vertical alignment, a given width and the
    // colour-only flag.
    TFCellStyle rtl = first, valign = first, sized = first, colourOnly = first, other = first;
    // The copies took over the first cell's number. Giving each its own makes the later check
    // meaningful: a cell that ends up with the first one's number can only have got it from the
    // writer.
    for (TFCellStyle* cell : {&rtl, &valign, &sized, &colourOnly, &other}) cell->classNumber = freshCell().classNumber;
    rtl.rightToLeft = 1;
    valign.verticalAlignment = 3;
    sized.widthGiven = 1;
    colourOnly.colorOnly = 1;
    // Colours hold red in the low byte, so 0x0000FF comes out as #ff0000.
    other.backgroundColor = 0x0000FF;
    const int32_t number = first.classNumber;
    const Written w = styled([&](TFHTML32WithStyleSheet& writer) {
        // The first cell has to be written first, because the cell that introduces a style lends
        // its class number to the equal ones after it.
        for (TFCellStyle* cell : {&first, &rtl, &valign, &sized, &colourOnly, &other}) {
            writer.WriteCellStart(nullptr, cell, 0, 0, 0, false);
            writer.WriteCellEnd();
        }
    });
    const std::string shared = "htmltf" + hexNumber(number);
    for (const TFCellStyle* cell : {&rtl, &valign, &sized, &colourOnly}) {
        EXPECT_EQ(cell->classNumber, number);
        EXPECT_EQ(zvshrUtf16ToUtf8(cell->className), shared);
    }
    EXPECT_NE(other.classNumber, number);
    // Direction and vertical alignment differ between cells of one class, so they appear as
    // attributes of the cell (DIR=RTL, VALIGN=TOP) and not in the rule. The other two differences
    // leave no trace in the markup.
    EXPECT_EQ(w.document,
              "<STYLE ID=\"htmltf_stylesheet\" TYPE=\"text/css\">\r\n<!--\r\n"
              "." + shared + "{;background-color:#00ff00; width:100%}\r\n"
              ".htmltf" + hexNumber(other.classNumber) + "{;background-color:#ff0000; width:100%}\r\n"
              "-->\r\n</STYLE>\r\n\r\n"
              "<TD CLASS=" + shared + "></TD><TD CLASS=" + shared + " DIR=RTL></TD>"
              "<TD CLASS=" + shared + " VALIGN=TOP></TD><TD CLASS=" + shared + "></TD><TD CLASS=" + shared +
              "></TD><TD CLASS=htmltf" + hexNumber(other.classNumber) + "></TD>");
}

TEST(HtmlStyleSheet, ClassNamesTakeHyphensForUnderscoresOfThePageName) {
    TFCellStyle cell = freshCell();
    const Written w = styled([&](TFHTML32WithStyleSheet& writer) { writer.WriteSpanStart(nullptr, &cell, nullptr, nullptr); },
                             u"my_page_1");
    // The first 31 characters are the 11 of the opening tag up to the quote and the 20 of the
    // block's ID, which keeps its underscores; only the class name changes them.
    EXPECT_EQ(w.document.substr(0, 31), "<STYLE ID=\"my_page_1_stylesheet");
    EXPECT_EQ(w.page, "<SPAN CLASS=my-page-1" + hexNumber(cell.classNumber) + ">");
    // Each rule has one opening brace, so this counts rules: a cell with no property set still
    // gets one.
    EXPECT_EQ(count(w.document, "{"), 1u);
}

TEST(HtmlStyleSheet, WritesTheRulePropertiesOfACell) {
    TFCellStyle full = freshCell();
    full.fontText = u"10pt \"Arial\", sans-serif";
    full.textColor = 0x000080;
    full.italic = 1;
    full.fontWeight = 700;
    full.underline = 1;
    full.alignment = 2;
    full.wordBreak = 1;
    full.overflow = 2;
    full.borderStyle = 2;
    full.borderPixels = 1;
    // Zero is a real border colour, black; a reset cell holds -1 here.
    full.borderColor = 0;
    full.hidden = 1;
    full.cursor = 5;
    full.transparent = 1;
    TFCellStyle groove = freshCell(), none = freshCell(), colourOnly = freshCell();
    // The pixel width stays at its reset value of -1, so the width comes from the keyword, where 1
    // is written as thin.
    groove.borderStyle = 10;
    groove.borderKeyword = 1;
    none.borderStyle = 0;
    // The colour is set to show that a border style of none writes neither a colour nor a width.
    none.borderColor = 0xFF;
    colourOnly.colorOnly = 1;
    colourOnly.textColor = 0x102030;
    const struct {
        TFCellStyle cell;
        bool internetExplorer, netscape;
        const char* rule;
    } cases[] = {
        {full, true, false,
         ";background-color:transparent;OVERFLOW:hidden;COLOR:#800000;FONT:10pt \"Arial\", sans-serif"
         ";FONT-STYLE:italic;FONT-WEIGHT:bold;TEXT-DECORATION:underline;TEXT-ALIGN:center;WORD-BREAK:break-all"
         ";BORDER-STYLE:solid;BORDER-WIDTH:1px;BORDER-COLOR:#000000;VISIBILITY:hidden;cursor:hand"},
        // Netscape takes the size and the family apart, and no transparent background.
        {full, false, true,
         ";OVERFLOW:hidden;COLOR:#800000;font-size:10pt;font-family:\"Arial\", sans-serif"
         ";FONT-STYLE:italic;FONT-WEIGHT:bold;TEXT-DECORATION:underline;TEXT-ALIGN:center;WORD-BREAK:break-all"
         ";BORDER-STYLE:solid;BORDER-WIDTH:1px;BORDER-COLOR:#000000;VISIBILITY:hidden;cursor:hand"},
        {groove, false, false, ";BORDER-STYLE:groove;BORDER-WIDTH:thin"},
        {none, false, false, ";BORDER-STYLE:none"},
        {colourOnly, false, false, ";COLOR:#302010"},
    };
    for (const auto& c : cases) {
        // The table is const and the writer changes the cell it is given, so each case works on a
        // copy. Two cases share one class number without clashing, since each goes through a
        // writer of its own.
        TFCellStyle cell = c.cell;
        const Written w = styled([&](TFHTML32WithStyleSheet& writer) { writer.WriteDivStart(nullptr, &cell, nullptr); },
                                 u"p", c.internetExplorer, c.netscape);
        // The pattern runs from the class name to the closing brace, so an extra, missing or
        // reordered property fails the case.
        EXPECT_NE(w.document.find(".p" + hexNumber(cell.classNumber) + "{" + c.rule + "}\r\n"), std::string::npos)
            << c.rule << "\n" << w.document;
    }
}

TEST(HtmlStyleSheet, FlaggedColoursAreNamedForInternetExplorerAndResolvedElsewhere) {
    const int elements[] = {COLOR_HIGHLIGHT, COLOR_WINDOW};
    // The system colours are shared state outside the writer: they are read before the test scheme
    // replaces them and put back at the end, so that later tests see the original ones.
    const COLORREF saved[] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOW)};
    // A COLORREF has red in its low byte, so 0x00332211 is written as #112233 and 0x00665544 as
    // #445566.
    const COLORREF scheme[] = {0x00332211, 0x00665544};
    ASSERT_TRUE(SetSysColors(2, elements, scheme));
    const struct {
        int32_t colour;
        bool internetExplorer;
        const char* written;
    } cases[] = {
        {0x800000D, true, "highlight"},
        {0x800000D, false, "#112233"},
        {0x40000000, true, "window"},
        {0x40000000, false, "#445566"},
        // A flagged value Internet Explorer has no name for is resolved for it too.
        {0x8000001 | 0x40000000, true, "#445566"},
        {0x00563412, true, "#123456"},
    };
    for (const auto& c : cases) {
        std::u16string text;
        // Only the formatted colour matters here, so the document that styled returns is dropped
        // and the text comes back through the captured string.
        styled([&](TFHTML32WithStyleSheet& writer) { writer.FormatColor(c.colour, &text); }, u"p", c.internetExplorer);
        EXPECT_EQ(zvshrUtf16ToUtf8(text.c_str()), c.written) << std::hex << c.colour;
    }
    SetSysColors(2, elements, saved);
}

TEST(HtmlStyleSheet, WritesTheTabIndexSignedAndNegatedOutOfTheTabOrder) {
    // 0xFFFF is the reset value and writes no attribute. 32766 and 32765 come out negated, and
    // browsers leave an element with a negative index out of the tab order; 5 is written as it
    // stands, but only when the index is asked for.
    const struct {
        uint16_t tabIndex;
        bool asked;
        const char* written;
    } cases[] = {
        {5, true, " TABINDEX=5"}, {32766, true, " TABINDEX=-32766"}, {32765, true, " TABINDEX=-32765"},
        {0xFFFF, true, ""},      {5, false, ""},
    };
    for (const auto& c : cases) {
        TFCellStyle cell = freshCell();
        cell.tabIndex = c.tabIndex;
        const Written w = styled([&](TFHTML32WithStyleSheet& writer) { writer.WriteStyleAttributes(&cell, c.asked, false); });
        EXPECT_EQ(w.page, " CLASS=htmltf" + hexNumber(cell.classNumber) + c.written) << c.tabIndex;
    }
    // With the last argument true even the CLASS attribute is left out, unlike the cases above,
    // which keep it when no tab index is written.
    TFCellStyle suppressed = freshCell();
    EXPECT_EQ(styled([&](TFHTML32WithStyleSheet& writer) { writer.WriteStyleAttributes(&suppressed, true, true); }).page,
              "");
}

TEST(HtmlStyleSheet, HandsTheGatheredRulesToThePublishingCallback) {
    // The callback captures nothing, so it hands its text over through a static, which is cleared
    // first because it would otherwise keep the text of an earlier run in the same process.
    static std::string published;
    published.clear();
    TFCellStyle cell = freshCell();
    cell.backgroundColor = 0x010203;
    styled([&](TFHTML32WithStyleSheet& writer) {
        writer.SetPublishCallback([](int32_t, int32_t kind, const char16_t* text) {
            // Other kinds of published text are ignored, and the styles are copied at once, so
            // nothing depends on the pointer after the call.
            if (kind == TF_PUBLISH_STYLES) published = zvshrUtf16ToUtf8(text);
        });
        writer.WriteRowStart(nullptr, &cell, nullptr);
    });
    // The callback gets the bare rules, each on its own line, without the STYLE tags and comment
    // marks that surround them in a document.
    EXPECT_EQ(published, "\r\n.htmltf" + hexNumber(cell.classNumber) + "{;background-color:#030201; width:100%}\r\n");
}

}  // namespace
