// The font and colours of an object's cell: the CSS font shorthand of the object's
// font for each browser, a face from an expression written as a CSS string that no
// value ends early (read back by Chromium's CSS parser), the size of a font given in
// report units, and the colours.
#include <gtest/gtest.h>

#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
#include "rows/report_eval.h"
#include "tests/tools/browser_pages.h"
#include "tests/tools/scratch_dir.h"
#include "tests/web/compiled_report.h"
#include "web/cell_style.h"
#include "web/html/cell_font.h"

namespace {

// A report of one text object with the given attributes, in thousandths of an inch.
std::u16string textReport(const std::u16string& attributes) {
    return u"release 11;\r\ntabulaform(units=2 color=16777215)\r\ndetail(height=200)\r\n"
           u"table(column=(type=char(80) name=face dbname=\"face\"))\r\n"
           u"text(band=detail x=\"0\" y=\"0\" height=\"200\" width=\"1000\" text=\"t\" name=t " +
           attributes + u")\r\n";
}

// The cell the text object gives for row 1 (a row whose face column holds `face`).
TFCellStyle cellOf(const std::u16string& attributes, bool netscape, const char16_t* face = u"") {
    CompiledReport report(textReport(attributes));
    EXPECT_NE(report.get(), nullptr) << report.error();
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    if (!report.get()) return cell;
    report.primary()->InsertRowAt(0, 1, zvshrPoolStrDup(report.get()->heap, face, 0));
    auto* text = reinterpret_cast<TFTextRecord*>(tfFindLayoutObject(report.get(), u"t"));
    TFRecordAttrReport attrs(report.get(), 0);
    tfBuildCellFont(&cell, report.get(), attrs.get(),
                    {text->font, &text->background, text->alignment, text->color, 0x20000000}, netscape);
    return cell;
}

TEST(HtmlCellFont, WritesTheFontShorthandForEachBrowser) {
    const struct {
        const char16_t* attributes;
        bool netscape;
        const char16_t* font;
        int32_t pixels, charWidth;
    } cases[] = {
        {u"font.face=\"Arial\" font.height=\"-10\" font.family=\"2\"", false, u"10pt \"Arial\", sans-serif", 13, 7},
        {u"font.face=\"Arial\" font.height=\"-10\" font.family=\"2\"", true, u"10pt Arial, sans-serif", 13, 11},
        {u"font.face=\"Times New Roman\" font.height=\"-12\" font.family=\"1\"", true,
         u"12pt Times New Roman, serif", 16, 14},
        // A face Netscape cannot take bare is quoted for it too.
        {u"font.face=\"A.B\" font.height=\"-9\" font.family=\"0\" font.pitch=\"1\"", true, u"9pt \"A.B\", monospaced",
         12, 10},
        // 139 thousandths of an inch are 13 pixels at 96 dots per inch: 9 points.
        {u"font.face=\"Courier\" font.height=\"139\" font.family=\"4\"", false, u"9pt \"Courier\", cursive", 12, 7},
    };
    for (const auto& c : cases) {
        const TFCellStyle cell = cellOf(c.attributes, c.netscape);
        EXPECT_EQ(cell.fontText, c.font) << zvshrUtf16ToUtf8(c.attributes);
        EXPECT_EQ(cell.fontHeight, c.pixels) << zvshrUtf16ToUtf8(c.attributes);
        EXPECT_EQ(cell.averageCharWidth, c.charWidth) << zvshrUtf16ToUtf8(c.attributes);
    }
}

TEST(HtmlCellFont, TakesStylesAlignmentAndColoursFromTheObject) {
    const TFCellStyle bold =
        cellOf(u"font.face=\"Arial\" font.height=\"-10\" font.weight=\"700\" font.italic=\"1\" font.underline=\"1\""
               u" alignment=\"2\" color=\"255\" background.mode=\"2\" background.color=\"65280\"",
               false);
    EXPECT_EQ(std::vector<int32_t>({bold.fontWeight, bold.italic, bold.underline, bold.strikeOut, bold.alignment}),
              std::vector<int32_t>({700, 1, 1, 0, 2}));
    EXPECT_EQ(bold.textColor, 255);
    EXPECT_EQ(bold.backgroundColor, 65280);
    EXPECT_EQ(bold.transparent, 0);
    // A transparent background shows the report's colour; black is no "no colour".
    const TFCellStyle clear = cellOf(u"alignment=\"7\" background.mode=\"1\" background.color=\"0\"", false);
    EXPECT_EQ(clear.alignment, 0);
    EXPECT_EQ(clear.transparent, 1);
    EXPECT_EQ(clear.backgroundColor, 16777215);
    EXPECT_EQ(cellOf(u"background.mode=\"2\" background.color=\"0\"", false).backgroundColor, 1);
}

// An object without a face or a size of its own writes no font (a "0pt" font would
// hide its text): the cell shows its colour in the page's font.
TEST(HtmlCellFont, AnObjectWithoutAFontKeepsThePagesFont) {
    for (const char16_t* attributes : {u"color=\"255\"", u"font.face=\"Arial\" color=\"255\"",
                                       u"font.height=\"-10\" color=\"255\""}) {
        const TFCellStyle cell = cellOf(attributes, true);
        EXPECT_EQ(cell.fontText, u"") << zvshrUtf16ToUtf8(attributes);
        EXPECT_EQ(cell.colorOnly, 1) << zvshrUtf16ToUtf8(attributes);
        EXPECT_EQ(cell.textColor, 255) << zvshrUtf16ToUtf8(attributes);
    }
}

// A face is text of the page's style sheet: whatever a value holds, it stays one CSS
// string in one declaration of one rule, and is never cut.
TEST(HtmlCellFont, AFaceFromAnExpressionStaysOneCssString) {
    const std::u16string longFace(100, u'w');
    const struct {
        const char16_t* face;
        const char16_t* written;
    } cases[] = {
        {u"x\"; color:red", u"\"x\\\"\\3b  color:red\""},
        {u"a}b</STYLE><script>", u"\"a\\7d b\\3c /STYLE\\3e \\3c script\\3e \""},
        {u"back\\slash\nline", u"\"back\\\\slash\\a line\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tfCssFontFace(c.face, false), c.written) << zvshrUtf16ToUtf8(c.face);
        EXPECT_EQ(tfCssFontFace(c.face, true), c.written) << zvshrUtf16ToUtf8(c.face);
    }
    EXPECT_EQ(tfCssFontFace(u"Plain-Face 2", true), u"Plain-Face 2");
    const TFCellStyle cell = cellOf(u"font.face=\"x~tface\" font.height=\"-10\"", false, longFace.c_str());
    EXPECT_EQ(cell.fontText, u"10pt \"" + longFace + u"\"");

}

class HtmlCellFontPage : public testtools::ScratchDirTest {
protected:
    HtmlCellFontPage() : ScratchDirTest("html_cell_font_") {}
};

// Chromium's CSS parser reads each face back whole, from a rule of one declaration,
// and serialises it as the CSS string of the face as it was held.
TEST_F(HtmlCellFontPage, ABrowserReadsEachFaceBackWhole) {
    const char16_t* const faces[] = {u"x\"; color:red", u"a}b</STYLE><script>", u"back\\slash\nline"};
    std::string rules, expected;
    for (size_t i = 0; i < std::size(faces); ++i) {
        const char16_t* face = faces[i];
        rules += ".c" + std::to_string(i) + "{FONT:10pt " + zvshrUtf16ToUtf8(tfCssFontFace(face, false).c_str()) +
                 "}\n";
        std::string serialised = "\"";
        for (char ch : zvshrUtf16ToUtf8(face)) {
            if (ch == '"' || ch == '\\') serialised += '\\';
            if (ch == '\n') serialised += "\\a ";
            else serialised += ch;
        }
        expected += (expected.empty() ? "" : "|") + serialised + "\"";
    }
    const auto findings = testtools::runBrowserPages(
        dir, {{"faces", "",
               "var sheet = document.getElementById('s').sheet, faces = [];\n"
               "for (var i = 0; i < sheet.cssRules.length; i++) faces.push(sheet.cssRules[i].style.fontFamily);\n"
               "tfReport({count: String(sheet.cssRules.length), faces: faces.join('|'),\n"
               "  scripts: String(document.scripts.length)});",
               "<style id=\"s\">\n" + rules + "</style>"}});
    std::map<std::string, std::string> page = findings.count("faces") ? findings.at("faces") : decltype(page){};
    EXPECT_EQ(page["count"], "3");
    EXPECT_EQ(page["faces"], expected);
    EXPECT_EQ(page["scripts"], "3");
    EXPECT_EQ(page["errors"], "");
}

}  // namespace
