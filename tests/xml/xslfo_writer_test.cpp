// The XSL-FO markup writer: page masters, lengths, colours, escaping, the SVG
// widgets, page breaks and the minimum height of a cell.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tests/web/compiled_report.h"
#include "web/text_cell.h"
#include "xml/xslfo_writer.h"

namespace {

// Source of a minimal one-column report, with the units digit spliced in. The default "2" keeps
// lengths in thousandths of an inch, while "1" makes the report measure in pixels. The colour
// 16777215 is 0xFFFFFF, which is why the page colour test expects #ffffff before it changes the
// record.
std::u16string report(const char16_t* units = u"2") {
    return std::u16string(u"release 11;\r\ntabulaform(units=") + units +
           u" color=16777215)\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";
}

// A buffer that was never written has a null text and gives an empty string. The length is taken
// from the buffer, so no terminator is relied on.
std::string utf8(const TFTextBuffer& buffer) {
    return buffer.text ? zvshrUtf16ToUtf8(std::u16string_view(buffer.text, buffer.length)) : "";
}

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text); }

// The search resumes one character after the start of a match, so overlapping matches count too:
// "aa" occurs twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Writer : public ::testing::Test {
protected:
    // Must stay declared before record: members are initialised in declaration order, and record
    // is fetched from this object.
    CompiledReport compiled{report()};
    TFReportRecord* record = compiled.get();

    // The prolog for the content and footer sizes.
    std::string prolog(int32_t width, int32_t height, int32_t footer) {
        TFXSLFO writer(record);
        // The buffer starts empty and its text ends up on the record's heap, so it is converted to
        // a separate string first and then freed on that same heap.
        TFTextBuffer out{record->heap, record->groupTag, nullptr, 0, 0};
        writer.StartDocument(&out, width, height, footer);
        std::string text = utf8(out);
        zvshrPoolFree(record->heap, out.text);
        return text;
    }
    // What one call writes into the body.
    template <typename Call>
    std::string body(Call call) {
        // A new writer for each call, so the returned text holds nothing from an earlier call in
        // the same test. The section is converted before the writer goes out of scope.
        TFXSLFO writer(record);
        call(writer);
        return utf8(writer.section(TF_XSLFO_BODY));
    }
    // A reset cell with just the font set, or no font for the empty default. The copy is not
    // bounds-checked: the font string and its terminator must fit in fontText.
    static TFTextCell cell(const char16_t* font = u"") {
        TFTextCell c;
        tfResetTextCell(&c);
        std::u16string f(font);
        std::copy(f.begin(), f.end(), c.fontText);
        c.fontText[f.size()] = 0;
        return c;
    }
};

TEST_F(Writer, PageSizeGrowsPastTheLetterPage) {
    struct Case {
        int32_t width, height;
        const char* pageWidth;
        const char* pageHeight;
    };
    // The page is the content plus 500 across and 1000 down. 8000 by 10000 lands exactly on letter
    // size, written in the short form "8.5in"; one thousandth more gives 8001 + 500 = 8501,
    // written "8.501in". Each size is expected twice, once per page master.
    for (const Case& c : {Case{8000, 10000, "8.5in", "11in"}, Case{8001, 10001, "8.501in", "11.001in"}}) {
        const std::string text = prolog(c.width, c.height, 0);
        EXPECT_EQ(count(text, std::string("page-width=\"") + c.pageWidth + "\""), 2u) << c.width;
        EXPECT_EQ(count(text, std::string("page-height=\"") + c.pageHeight + "\""), 2u) << c.height;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The declared encoding is that of the writer's own UTF-16 text; UTF-8 is used here just for
    // comparing.
    EXPECT_EQ(prolog(0, 0, 0).rfind("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>\r\n<fo:root", 0), 0u);
}

TEST_F(Writer, FooterExtentGivesTheRegionAfterBehindTheRegionBefore) {
    const std::string none = prolog(0, 0, 0);
    EXPECT_EQ(count(none, "margin-bottom=\"0.25in\""), 2u);
    EXPECT_EQ(count(none, "region-after"), 0u);

    // A footer extent replaces the fixed quarter-inch bottom margin with its own size, so the body
    // ends where the footer region begins.
    const std::string footer = prolog(0, 0, 600);
    EXPECT_EQ(count(footer, "margin-bottom=\"0.25in\""), 0u);
    EXPECT_EQ(count(footer, "margin-bottom=\"0.600in\"/>"), 2u);
    EXPECT_EQ(count(footer, "<fo:region-after extent=\"0.600in\"/>"), 2u);
    // The processor refuses a region-after declared before the region-before.
    EXPECT_LT(footer.find("<fo:region-before/>"), footer.find("<fo:region-after"));
}

TEST_F(Writer, PageColourFollowsTheReportBackground) {
    EXPECT_NE(prolog(0, 0, 0).find("background-color=\"#ffffff\""), std::string::npos);
    // Set before prolog() constructs its writer. The fixture is rebuilt for each test, so the
    // change does not reach the others.
    record->color = 0x20000000;
    EXPECT_EQ(count(prolog(0, 0, 0), "background-color=\"transparent\""), 2u);
}

TEST(XslFoFormats, LengthsAndColours) {
    // Values are thousandths of an inch, written with three decimals. A negative value below one
    // inch has no zero before the point: -5 gives "-.005in".
    const std::pair<int32_t, const char*> lengths[] = {
        {8500, "8.500in"}, {250, "0.250in"}, {0, "0.000in"}, {12345, "12.345in"}, {-5, "-.005in"}};
    for (const auto& [value, text] : lengths) EXPECT_EQ(utf8(TFXSLFO::FormatLength(value)), text) << value;
    // The low byte is red, so the bytes come out reversed: 0x4080FF has red FF, green 80 and blue
    // 40. The next value checks that a zero byte keeps both its digits.
    EXPECT_EQ(utf8(TFXSLFO::FormatColour(0x4080FF)), "#ff8040");
    EXPECT_EQ(utf8(TFXSLFO::FormatColour(0x4000FF)), "#ff0040");
    EXPECT_EQ(utf8(TFXSLFO::FormatColour(0x2000000)), "silver");
}

TEST(XslFoFormats, PixelReportsConvertAtTheSavedScreenResolution) {
    CompiledReport compiled(report(u"1"));
    TFReportRecord* record = compiled.get();
    // Must precede the writer, which replaces these values with 1000 while it lives and converts
    // by the old ones: 96 pixels at 96 per inch become 1000, and 48 become 500.
    record->resolutionX[0] = record->resolutionY[0] = 96;
    {
        TFXSLFO writer(record);
        EXPECT_EQ(record->resolutionX[0], 1000);
        const TFUnitScale scale = writer.OutputScale();
        EXPECT_EQ(utf8(TFXSLFO::FormatLength(tfUnitsToPixelsX(scale, 96))), "1.000in");
        EXPECT_EQ(utf8(TFXSLFO::FormatLength(tfUnitsToPixelsY(scale, 48))), "0.500in");
    }
    EXPECT_EQ(record->resolutionX[0], 96) << "the resolutions are put back";
}

TEST(XslFoFormats, ThousandthsOfAnInchStayAsTheyAre) {
    CompiledReport compiled(report(u"2"));
    TFXSLFO writer(compiled.get());
    EXPECT_EQ(tfUnitsToPixelsX(writer.OutputScale(), 1234), 1234);
}

TEST(XslFoFormats, EscapingKeepsTheDocumentWellFormed) {
    struct Case {
        const char16_t* text;
        const char* written;
    };
    // Input is plain text, so an existing "&amp;" is escaped again. The page-number and page-count
    // tags pass through, while another fo tag is escaped. Control character 7 and an unpaired
    // surrogate are dropped, whereas a complete pair becomes one four-byte character.
    const Case cases[] = {
        {u"a < b & c", "a &lt; b &amp; c"},
        {u"&amp;", "&amp;amp;"},
        {u"x<fo:page-number/> of <fo:page-count/>", "x<fo:page-number/> of <fo:page-count/>"},
        {u"a\r\nb", "a\nb"},
        {u"a&nbsp;b", "a&#160;b"},
        {u"\"q\" > p", "&quot;q&quot; &gt; p"},
        {u"bell\x0007 nul-free", "bell nul-free"},
        {u"\x00A3\x00A4", "\xC2\xA3\xC2\xA4"},
        {u"<fo:block>", "&lt;fo:block&gt;"},
        {u"\xD800x", "x"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        std::u16string out;
        TFXSLFO::EscapeText(out, c.text);
        EXPECT_EQ(utf8(out), c.written) << utf8(std::u16string(c.text));
    }
}

TEST_F(Writer, TextAttributesFollowTheCell) {
    TFTextCell c = cell(u"10pt Helvetica");
    c.textColor = 0xFF;
    c.italic = c.underline = c.strikeThrough = 1;
    c.fontWeight = 700;
    c.alignment = 2;
    c.borderKind = 2;
    // The whole string is compared, so the order of the attributes is fixed as well. Underline and
    // strike-through have to share one text-decoration attribute, because XML forbids repeating an
    // attribute in a tag.
    const std::string text = body([&](TFXSLFO& w) { w.Block(u"x", &c, TF_XSLFO_NO_LINE_END); });
    EXPECT_EQ(text, "<fo:block background-color=\"transparent\" color=\"#ff0000\" font-size=\"10pt\" "
                    "font-family=\"Helvetica\" font-style=\"italic\" font-weight=\"bold\" "
                    "text-decoration=\"underline line-through\" text-align=\"center\" border-style=\"solid\" "
                    "border-width=\"0.001in\">x</fo:block>\r\n");
    // With no font and nothing else set, the background is the one attribute left, and the
    // line-end flag puts the text on a line of its own.
    TFTextCell plain = cell();
    EXPECT_EQ(body([&](TFXSLFO& w) { w.Block(u"y", &plain, TF_XSLFO_LINE_END_BOTH); }),
              "<fo:block background-color=\"transparent\">\r\ny\r\n</fo:block>\r\n");
    EXPECT_EQ(body([&](TFXSLFO& w) { w.Block(nullptr, &plain, 0); }), "") << "an absent text writes nothing";
}

TEST_F(Writer, ContainerHeightIsRaisedToTheFontsMinimum) {
    TFTextCell c = cell(u"10pt Helvetica");
    c.left = 0;
    c.top = 500;
    c.width = 1000;
    c.height = 100;
    c.backgroundColor = 0x00FF00;
    const std::string text = body([&](TFXSLFO& w) { w.StartContainer(&c); });
    EXPECT_EQ(text, "<fo:block-container background-color=\"#00ff00\" position=\"absolute\" left=\"0.000in\" "
                    "top=\"0.500in\" width=\"1.000in\" height=\"0.167in\">\r\n");
    // The raised height is written back into the caller's cell, so code that reads the cell
    // afterwards sees 167 and not 100.
    EXPECT_EQ(c.height, 167);
}

TEST_F(Writer, CheckBoxesAndRadioButtonsStandInBlocks) {
    struct Case {
        const char* name;
        bool radio, threeD, scaled;
        const char* part;
    };
    const Case cases[] = {
        {"flat", false, false, false,
         "<svg:line x1=\"0\" y1=\"0\" x2=\"8\" y2=\"8\"/>\r\n<svg:line x1=\"0\" y1=\"8\" x2=\"8\" y2=\"0\"/>"},
        {"3-D", false, true, false, "<svg:polyline points=\"1,4 3,7 7,1\"/>"},
        {"scaled", false, false, true, "<svg:polyline points=\"3,6 4,9 10,1\"/>"},
        {"radio scaled", true, false, true,
         "width=\"12pt\" height=\"12pt\">\r\n<svg:g style=\"fill:white; stroke:#000000\">\r\n"
         "<svg:circle cx=\"6\" cy=\"6\" r=\"5\"/>\r\n<svg:circle cx=\"6\" cy=\"6\" r=\"2\" fill=\"black\"/>"},
    };
    for (const Case& c : cases) {
        // Built anew for each case because the writer takes the cell by pointer and some of its
        // calls change it.
        TFTextCell widget = cell(u"12pt Helvetica");
        const std::string text = body([&](TFXSLFO& w) {
            if (c.radio) w.RadioButton(u"r", u"v", &widget, true, c.threeD, c.scaled);
            else w.CheckBox(u"c", u"v", &widget, true, c.threeD, c.scaled);
        });
        EXPECT_NE(text.find(c.part), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(text.rfind("<fo:block>\r\n<fo:instream-foreign-object>", 0), 0u) << c.name;
        EXPECT_NE(text.find("</fo:instream-foreign-object>\r\n</fo:block>\r\n"), std::string::npos) << c.name;
    }
    TFTextCell unchecked = cell(u"12pt Helvetica");
    // The outline circle alone; the checked button above has a second, filled circle inside it.
    EXPECT_EQ(count(body([&](TFXSLFO& w) { w.RadioButton(u"r", u"v", &unchecked, false, false, false); }),
                    "<svg:circle"),
              1u);
    TFXSLFO writer(record);
    TFTextCell size = cell(u"12pt Helvetica");
    // The same 12pt font gives 120, or 100 once the first flag is set.
    EXPECT_EQ(writer.CheckBoxSize(&size, false, true), 120);
    EXPECT_EQ(writer.CheckBoxSize(&size, true, true), 100);
}

TEST_F(Writer, LineOfNoHeight) {
    TFTextCell c = cell();
    c.width = 2000;
    c.height = 0;
    const std::string text = body([&](TFXSLFO& w) { w.Line(&c); });
    // The drawing area gets a height of 0.100in although the cell has none, while the line inside
    // stays flat, with y2 at 0.000in.
    EXPECT_NE(text.find("width=\"2.000in\" height=\"0.100in\""), std::string::npos) << text;
    EXPECT_NE(text.find("<svg:line x1=\"0\" y1=\"0\" x2=\"2.000in\" y2=\"0.000in\"/>"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("<fo:block>", 0), 0u);
}

TEST_F(Writer, PicturesArePlacedByATableWhenTheyHaveALeft) {
    TFTextCell c = cell();
    EXPECT_EQ(body([&](TFXSLFO& w) { w.Graphic(u"a&b.png", 500, 600, &c); }),
              "<fo:block><fo:external-graphic src=\"a&amp;b.png\" content-height=\"0.500in\" "
              "content-width=\"0.600in\"/></fo:block>\r\n");
    // Zero counts as a real position: it is enough to switch from the plain block to the table.
    // The left becomes the width of a leading column and the top the height of an empty cell.
    c.left = 0;
    c.top = 250;
    const std::string table = body([&](TFXSLFO& w) { w.Graphic(u"p.png", 500, 600, &c); });
    EXPECT_EQ(table.rfind("<fo:table>\r\n<fo:table-column column-width=\"0.000in\"/>\r\n", 0), 0u) << table;
    EXPECT_NE(table.find("<fo:table-cell height=\"0.250in\"><fo:block></fo:block>"), std::string::npos);
    EXPECT_EQ(count(table, "<fo:table>"), count(table, "</fo:table>"));
}

TEST_F(Writer, ButtonWithoutColourIsSilver) {
    TFTextCell c = cell(u"10pt Helvetica");
    c.borderKind = 2;
    const std::string text = body([&](TFXSLFO& w) { w.Button(u"b", u"Go", &c); });
    // Button changes the caller's cell, clearing the border kind that was set to 2.
    EXPECT_EQ(c.borderKind, -1);
    EXPECT_NE(text.find("background-color=\"silver\" border-color=\"silver\">"), std::string::npos) << text;
    EXPECT_EQ(count(text, "background-color=\"transparent\"") + count(text, "border-style=\"solid\""), 1u) << text;
    EXPECT_NE(text.find(">\r\nGo\r\n</fo:block>"), std::string::npos);
}

TEST_F(Writer, ThirtyBreaksThenARestartMarkerInTheBody) {
    TFXSLFO writer(record);
    // The 31st call writes the marker in place of a break, hence 30 breaks and one marker.
    for (int i = 0; i < 31; ++i) writer.PageBreak();
    const std::string text = utf8(writer.section(TF_XSLFO_BODY));
    EXPECT_EQ(count(text, "break-before=\"page\""), 30u);
    EXPECT_EQ(count(text, "<fo:freshpage/>"), 1u);
    // In a header the 31st is an ordinary break.
    writer.StartHeader();
    for (int i = 0; i < 31; ++i) writer.PageBreak();
    EXPECT_EQ(count(utf8(writer.section(TF_XSLFO_HEADER)), "break-before=\"page\""), 31u);
}

TEST_F(Writer, StaticContentsAndTheRestartCarryBothSections) {
    TFXSLFO writer(record);
    writer.StartFlow();
    writer.StartHeader();
    writer.Text(u"HEAD", 1252, 0);
    writer.EndHeader();
    writer.StartFooter();
    writer.Text(u"FOOT", 1252, 0);
    writer.EndFooter();
    EXPECT_EQ(writer.currentSection(), TF_XSLFO_BODY);
    // Closes the running flow and sequence, opens new ones, and repeats the header and footer
    // ahead of the new flow.
    const std::string restart = utf8(writer.NewPageSequenceText());
    EXPECT_EQ(restart.rfind("</fo:flow>\r\n</fo:page-sequence>\r\n<fo:page-sequence master-reference=\"psmTF\">\r\n"
                            "<fo:static-content flow-name=\"xsl-region-before\">",
                            0),
              0u)
        << restart;
    EXPECT_LT(restart.find("HEAD"), restart.find("FOOT"));
    EXPECT_NE(restart.find("<fo:flow flow-name=\"xsl-region-body\">\r\n<fo:block/>"), std::string::npos);
    TFTextBuffer out{record->heap, record->groupTag, nullptr, 0, 0};
    writer.CopyStaticContents(&out);
    writer.EndDocument(&out);
    const std::string document = utf8(out);
    zvshrPoolFree(record->heap, out.text);
    // Two and not four: the restart text above was only returned, and asking for it added nothing
    // to the document. The three blocks below are one each for header, footer and flow.
    EXPECT_EQ(count(document, "<fo:static-content"), 2u);
    EXPECT_EQ(count(document, "<fo:block/>"), 3u) << "every static content and flow starts with a block";
    EXPECT_NE(document.find("</fo:flow>\r\n</fo:page-sequence>\r\n</fo:root>"), std::string::npos);
}

}  // namespace
