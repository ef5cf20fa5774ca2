// The XSL-FO renderer and its regions over whole reports: fonts, shown objects,
// buttons, columns by edit style, pagination with repeated group headers, the
// header, body and footer regions, the restart of page sequences and the page count.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/refstring.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "tests/web/compiled_report.h"
#include "web/text_cell.h"
#include "xml/xslfo_abs_renderer.h"
#include "xml/xslfo_output.h"

namespace {

// A report in thousandths of an inch with a long and a text column; the bands and
// objects come from the test.
std::u16string definition(const std::u16string& bands, const std::u16string& objects) {
    // The code table pairs a shown text with a data value, so id 1 shows as One. Its three entries
    // give the three buttons when the column is drawn as radio buttons.
    return u"release 11;\r\ntabulaform(units=2)\r\n" + bands +
           u"table(column=(type=long name=id dbname=\"t.id\" values=\"One\t1/Two\t2/Three\t3/\")\r\n"
           u" column=(type=char(40) name=name dbname=\"t.name\"))\r\n" +
           objects;
}

// A compiled report that tests fill with AddRows and then render with document(). Rendering can be
// repeated on the same rows.
class Report : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    // Ids go on from the current row count, so several calls still give each row its own id: calls
    // with 2 and 1 rows give 1, 2 and 3. The grouping test relies on this. Each row of a call has
    // the same name.
    void AddRows(int count, const char16_t* name = u"n") {
        TFDataBuffer* p = primary();
        for (int i = 0; i < count; ++i) {
            // Taken before the insertion, so it is the index of the new row for SetItem as well.
            const uint32_t row = p->rowCount();
            p->InsertRowAt(row, 1, heapValue(get(), int32_t(row + 1)));
            p->SetItem(row, 2, heapText(get(), name));
        }
    }
    // A failed render answers an empty text, so a test that looks for some part of the document
    // fails at that check.
    std::string document() {
        std::u16string text;
        if (!tfGetXSLFO(get(), &text)) return "";
        return zvshrUtf16ToUtf8(text);
    }
};

// The search goes on one character after each match, so overlapping matches are counted too.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The first object's cell of the detail band after its preparation.
struct Prepared {
    TFTextCell cell;
    std::string text;
};

// Runs the preparation step alone, without writing a document. BeginReport comes first, because
// the renderer takes up the record there, and the cell is reset before it is filled. Only the
// first object of the detail band is looked at, so the definition puts the object under test
// first. A zoom of 0 keeps the record's own.
Prepared prepare(Report& report, int zoom = 0) {
    TFReportRecord* record = report.get();
    if (zoom) record->zoom = int16_t(zoom);
    TFXSLFOAbsPositionRenderer renderer;
    renderer.BeginReport(record);
    Prepared prepared;
    tfResetTextCell(&prepared.cell);
    prepared.text = zvshrUtf16ToUtf8(renderer.PrepareObject(record->detailBand->firstObject, &prepared.cell, 0, 0));
    return prepared;
}

TEST(XslFoRenderer, FontsMapToTheProcessorsFamilies) {
    struct Case {
        const char16_t* object;
        const char* font;
        int32_t pixels;
        int zoom;
    };
    // The pixel heights are thousandths of an inch, cut to whole numbers: 10 points are 10 / 72 *
    // 1000 = 138.9, so 138, and 12 points give 166. The zoom of 150 works on the cut value, 138 *
    // 1.5 = 207, and leaves the point size in the font text alone. The Cyrillic text changes the
    // family although the face is Arial.
    const Case cases[] = {
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"a\" font.face=\"Arial\" "
         u"font.family=\"2\" font.height=\"-10\")",
         "10pt Helvetica", 138, 0},
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"a\" font.face=\"Courier New\" "
         u"font.family=\"1\" font.height=\"-10\")",
         "10pt Courier", 138, 0},
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"a\" font.face=\"Wingdings\" "
         u"font.family=\"0\" font.height=\"-12\")",
         "12pt ZapfDingbats", 166, 0},
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"\x0416\x0435\" font.face=\"Arial\" "
         u"font.family=\"2\" font.height=\"-10\")",
         "10pt Cyberbit", 138, 0},
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"a\" font.face=\"Arial\" "
         u"font.family=\"2\" font.height=\"-10\")",
         "10pt Helvetica", 207, 150},
        // A height in report units: 139 thousandths of an inch are 10 points.
        {u"text(band=detail x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"a\" font.face=\"Georgia\" "
         u"font.family=\"1\" font.height=\"139\")",
         "10pt Times", 138, 0},
    };
    for (const Case& c : cases) {
        Report report(definition(u"detail(height=1000)\r\n", c.object));
        ASSERT_TRUE(report.get()) << report.error();
        const Prepared p = prepare(report, c.zoom);
        // The font text holds the size and the family the processor is asked for, not the face in
        // the definition.
        EXPECT_EQ(zvshrUtf16ToUtf8(p.cell.fontText), c.font);
        EXPECT_EQ(p.cell.fontPixelHeight, c.pixels) << c.font;
    }
}

// A height of 300 holds two lines of the 138 high font, 276 in all, while a third would need 414.
TEST(XslFoRenderer, TallColumnIsMultiLine) {
    Report report(definition(u"detail(height=1000)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"1000\" height=\"300\" "
                             u"font.face=\"Arial\" font.family=\"2\" font.height=\"-10\")"));
    report.AddRows(1);
    const Prepared p = prepare(report);
    EXPECT_EQ(p.cell.multiLine, 1);
    EXPECT_EQ(p.cell.lineCount, 2);
}

// The font height and the number of radio columns are both 0 here, and both are natural divisors
// when lines and button places are worked out. The long name in an autosized band makes the line
// count matter. Reaching the checks at all is the main result.
TEST(XslFoRenderer, ZeroFontAndNoRadioColumnsDivideByNothing) {
    Report report(definition(u"detail(height=1000 height.autosize=yes)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"1000\" height=\"200\" "
                             u"font.height=\"0\")\r\n"
                             u"column(band=detail id=1 x=\"0\" y=\"300\" width=\"3000\" height=\"200\" "
                             u"radiobuttons.columns=0 font.height=\"-10\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(1, u"a long text of many words that would wrap");
    const std::string text = report.document();
    // Row 1 has id 1, which matches the first entry of the code table, so one of the three buttons
    // gets the inner circle.
    EXPECT_EQ(count(text, "<svg:circle"), 4u) << text;   // three buttons, one checked
    EXPECT_NE(text.find("a long text of many words"), std::string::npos);
}

TEST(XslFoRenderer, WhatIsWrittenOfEachKind) {
    Report report(definition(
        u"detail(height=1000)\r\n",
        u"text(band=detail name=t x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"&Save && Close\" "
        u"font.height=\"-10\")\r\n"
        u"button(band=detail name=r x=\"0\" y=\"200\" width=\"500\" height=\"200\" text=\"Get\" action=\"1\" "
        u"defaultpicture=yes font.height=\"-10\")\r\n"
        u"button(band=detail name=d x=\"0\" y=\"400\" width=\"500\" height=\"200\" text=\"Delete\" action=\"10\" "
        u"font.height=\"-10\")\r\n"
        u"button(band=detail name=u x=\"0\" y=\"600\" width=\"500\" height=\"200\" text=\"&User\" action=\"0\" "
        u"font.height=\"-10\")\r\n"
        u"compute(band=detail name=p x=\"0\" y=\"800\" width=\"500\" height=\"100\" expression=\"bitmap('p.png')\")\r\n"
        u"rectangle(band=detail x=\"0\" y=\"0\" width=\"500\" height=\"100\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(1);
    const std::string text = report.document();
    // A single & marks the access key and is dropped, && stands for one & in the text, and that
    // one is then escaped for XML.
    EXPECT_NE(text.find(">Save &amp; Close</fo:block>"), std::string::npos) << text;
    // With the default picture the button for action 1 is written as an image and not as its text.
    EXPECT_NE(text.find("<fo:external-graphic src=\"Retrieve.gif\""), std::string::npos);
    EXPECT_EQ(text.find("Delete"), std::string::npos) << "action 10 is not written";
    // The button with action 0 is drawn as a silver box with its label, again without the access
    // key mark.
    EXPECT_NE(text.find("background-color=\"silver\" border-color=\"silver\">"), std::string::npos);
    EXPECT_NE(text.find("\r\nUser\r\n</fo:block>"), std::string::npos);
    // A picture computed field, named from the current directory: the processor reads
    // the document from elsewhere.
    EXPECT_NE(text.find("<fo:external-graphic src=\"/"), std::string::npos);
    // The file name closes the path that the check above saw begin at the root.
    EXPECT_NE(text.find("/p.png\" content-height"), std::string::npos) << text;
}

TEST(XslFoRenderer, AReportShowingItsDefinitionWritesTheExpressions) {
    Report report(definition(u"detail(height=1000)\r\n",
                             u"compute(band=detail name=p x=\"0\" y=\"0\" width=\"3000\" height=\"200\" "
                             u"expression=\"bitmap('p.png')\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(1);
    // Set after the compile and before the render: the same expression that gives a picture in the
    // test above is now written as text.
    report.get()->state1 |= TF_STATE1_SHOW_DEFINITION;
    const std::string text = report.document();
    EXPECT_NE(text.find(">bitmap('p.png')</fo:block>"), std::string::npos) << text;
    EXPECT_EQ(text.find("external-graphic"), std::string::npos);
}

// The two rows differ only in the value: "y" equals the on value and "n" the off value. Both draw
// the box and the label, so the counts of 2 belong to the rows, and the tick appears once.
TEST(XslFoRenderer, CheckBoxColumnFollowsItsOnValue) {
    Report report(definition(u"detail(height=500)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"2000\" height=\"200\" "
                             u"checkbox.text=\"&Paid\" checkbox.on=\"y\" checkbox.off=\"n\" font.height=\"-10\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(1, u"y");
    report.AddRows(1, u"n");
    const std::string text = report.document();
    EXPECT_EQ(count(text, "<svg:rect"), 2u);
    // Scaled by default: the checked one carries the tick.
    EXPECT_EQ(count(text, "<svg:polyline points=\"2,5 3,7 8,1\"/>"), 1u) << text;
    // The label loses its access key mark as button texts do.
    EXPECT_EQ(count(text, ">Paid</fo:block>"), 2u);
}

TEST(XslFoRenderer, DescribeAnswersTheDocument) {
    Report report(definition(u"detail(height=500)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    // The & in the data is escaped in the document, so the round trip through the string answer
    // covers more than plain letters.
    report.AddRows(2, u"a & b");
    char16_t* answer = tfGetDescribe(report.get(), u"tabulaform.data.xslfo");
    ASSERT_NE(answer, nullptr);
    // The answer is in the escaped form of string answers: read as a quoted
    // definition string it is the document.
    const std::u16string quoted = u"\"" + std::u16string(answer) + u"\"";
    // The answer was allocated in the report's heap and goes back there. Its text has been copied
    // into quoted, which the lexer reads from and which lives to the end of the test.
    zvshrPoolFree(report.get()->heap, answer);
    ZVLexer* lexer = zvshrLexCreate(report.get()->heap, 0, quoted.c_str());
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    ASSERT_NE(token, nullptr);
    // The document is rendered a second time here, so the check also needs two renders of the same
    // rows to give the same text.
    EXPECT_EQ(zvshrUtf16ToUtf8(token->text), report.document());
    zvshrRefStringRelease(report.get()->heap, token);
    zvshrLexDestroy(lexer);
    EXPECT_NE(report.document().find(">a &amp; b</fo:block>"), std::string::npos);
}

TEST(XslFoRenderer, AnEmptyReportWritesNoColumn) {
    Report report(definition(u"detail(height=500)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"));
    const std::string text = report.document();
    EXPECT_EQ(count(text, "<fo:block-container"), 0u);
    // A flow in XSL-FO must hold at least one block, so an empty one is written when there are no
    // rows.
    EXPECT_NE(text.find("<fo:flow flow-name=\"xsl-region-body\">\r\n<fo:block/>"), std::string::npos);
    EXPECT_EQ(report.get()->state3 & TF_STATE3_XSLFO_RENDERING, 0u) << "the mark is cleared";
    // The render works with other resolutions in the record, and code that measures for the screen
    // would go wrong if they stayed.
    EXPECT_EQ(report.get()->resolutionX[0], 96) << "the resolutions are put back";
}

TEST(XslFoRenderer, AnExceptionPassingPutsTheResolutionsAndTheMarkBack) {
    // Fails at the point where a prepared object is to be written, so the walk is left in the
    // middle, with the record still changed for the render.
    struct Throwing final : TFXSLFOAbsPositionRenderer {
        void RenderObject(TFObjectRecord*, TFTextCell*, const std::u16string&) override {
            throw std::runtime_error("write failed");
        }
    };
    Report report(definition(u"detail(height=500)\r\n",
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"2000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    // A row is needed: an empty report writes no column, so RenderObject would not be reached and
    // nothing would be thrown.
    report.AddRows(1);
    TFReportRecord* record = report.get();
    // Read before the mark is made, so these are the values of the untouched record; one is taken
    // from each direction and from a different index.
    const uint16_t across = record->resolutionX[0], down = record->resolutionY[1];
    try {
        // The mark, the output and the renderer live inside the try block, so their destructors
        // have run by the time the handler is entered. The checks after it see what unwinding left
        // in the record.
        TFXslFoRenderingMark mark(record);
        TFXSLFOOutput output(record);
        Throwing renderer;
        TFRenderWalker(&renderer, record).Walk(&output, 0);
        // Reached only if the walk swallows the exception or never writes an object.
        ADD_FAILURE() << "the exception passes the walk";
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(record->resolutionX[0], across);
    EXPECT_EQ(record->resolutionY[1], down);
    EXPECT_EQ(record->state3 & TF_STATE3_XSLFO_RENDERING, 0u);
}

TEST(XslFoRegions, HeaderAndDetailPlacesAndThePageBreaks) {
    Report report(definition(u"header(height=500)\r\ndetail(height=4000)\r\n",
                             u"text(band=header x=\"0\" y=\"100\" width=\"1000\" height=\"200\" text=\"H\")\r\n"
                             u"column(band=detail id=2 x=\"0\" y=\"50\" width=\"1000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(3);
    const std::string text = report.document();
    // The header keeps its own coordinates, while the rows count from the top of the body region.
    EXPECT_NE(text.find("top=\"0.100in\""), std::string::npos) << "the header at its own position";
    // The body region begins below the header (500): the rows are placed from there,
    // the first at 0 + 50, the second at 4000 + 50.
    EXPECT_EQ(count(text, "<fo:region-before extent=\"0.500in\"/>"), 2u) << "the header is not clipped away";
    // The body's top margin equals the header's extent, so rows do not run under the header. The
    // count is 2 because each of the two page masters carries the regions.
    EXPECT_EQ(count(text, "margin-top=\"0.500in\"/>"), 2u);
    EXPECT_NE(text.find("top=\"4.050in\""), std::string::npos);
    // 500 + 8000 + 4000 passes ten inches: row 3 starts the next page below the header.
    EXPECT_EQ(count(text, "break-before=\"page\""), 1u);
    // Rows 1 and 3 both stand at the top of a page and have the same position; row 2 has 4.050
    // inches.
    EXPECT_EQ(count(text, "top=\"0.050in\""), 2u);
    // The last such position belongs to row 3, so the break has to come before it in the document.
    EXPECT_LT(text.find("break-before"), text.rfind("top=\"0.050in\""));
}

TEST(XslFoRegions, FooterExtentWidestObjectAndPageCount) {
    Report report(definition(u"footer(height=600)\r\ndetail(height=300)\r\n",
                             u"compute(band=footer x=\"0\" y=\"0\" width=\"3000\" height=\"200\" "
                             u"expression=\"'Page ' + page() + ' of ' + pagecount()\")\r\n"
                             u"button(band=footer x=\"0\" y=\"300\" width=\"500\" height=\"200\" text=\"Foot\")\r\n"
                             u"column(band=detail id=2 x=\"9000\" y=\"0\" width=\"1000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(40);
    const std::string text = report.document();
    // The extent is the footer band's height, 600, in both page masters.
    EXPECT_EQ(count(text, "<fo:region-after extent=\"0.600in\"/>"), 2u);
    // The widest object ends at 9000 + 1000 = 10 inches, and a margin of a quarter inch on each
    // side makes 10.5.
    EXPECT_EQ(count(text, "page-width=\"10.500in\""), 2u);
    EXPECT_EQ(text.find("Foot"), std::string::npos) << "no button in the footer";
    // 40 rows of 300 break once past ten inches: two pages.
    EXPECT_NE(text.find("Page <fo:page-number/> of 2</fo:block>"), std::string::npos) << text.substr(0, 3000);
    // The page number stays an element that the processor fills in on each page, but the total is
    // a plain number worked out before the footer is written. No element for the total may be
    // left.
    EXPECT_EQ(text.find("<fo:page-count/>"), std::string::npos);
}

// Two rows of 9000 do not fit on one page of ten inches, so 32 rows take 32 pages with 31 changes
// between them.
TEST(XslFoRegions, ThirtyOneBreaksRestartThePageSequence) {
    Report report(definition(u"header(height=200)\r\nfooter(height=200)\r\ndetail(height=9000)\r\n",
                             u"text(band=header x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"HEAD\")\r\n"
                             u"text(band=footer x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"FOOT\")\r\n"
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"1000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(32);
    const std::string text = report.document();
    // Of the 31 page changes, 30 are written as breaks; the last one starts the second page
    // sequence, which begins on a new page by itself.
    EXPECT_EQ(count(text, "break-before=\"page\""), 30u);
    EXPECT_EQ(count(text, "<fo:page-sequence master-reference"), 2u);
    // Header and footer are written once for each page sequence and not once for each of the 32
    // pages, so the new sequence has to bring its own copies.
    EXPECT_EQ(count(text, ">HEAD</fo:block>"), 2u);
    EXPECT_EQ(count(text, ">FOOT</fo:block>"), 2u);
    EXPECT_EQ(text.find("freshpage"), std::string::npos);
}

// The ids run from 1 to 4 and the names are a, a, a, b. Each row therefore opens a group of level
// 2, which gives G2 four times, while G1 comes for group a, again after the overflow, and for
// group b.
TEST(XslFoRegions, GroupsRepeatTheirHeadersAndBreakToANewPage) {
    Report report(definition(u"detail(height=3000)\r\n"
                             u"group(level=1 header.height=500 trailer.height=0 by=(\"name\") newpage=yes)\r\n"
                             u"group(level=2 header.height=500 trailer.height=0 by=(\"id\") header.suppress=yes)\r\n",
                             u"text(band=header.1 x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"G1\")\r\n"
                             u"text(band=header.2 x=\"0\" y=\"0\" width=\"1000\" height=\"200\" text=\"G2\")\r\n"
                             u"column(band=detail id=2 x=\"0\" y=\"0\" width=\"1000\" height=\"200\")\r\n"));
    ASSERT_TRUE(report.get()) << report.error();
    report.AddRows(1, u"a");
    report.AddRows(1, u"a");
    report.AddRows(1, u"a");
    report.AddRows(1, u"b");
    const std::string text = report.document();
    // Group a: G1 G2 row, G2 row, G2 row (1000 + 3 * 3500 passes the page: G1 again,
    // not the suppressed G2 a second time); the new page of group b comes from the
    // page-break region, and b's headers follow.
    EXPECT_EQ(count(text, ">G1</fo:block>"), 3u) << text;
    EXPECT_EQ(count(text, ">G2</fo:block>"), 4u);
    // One break comes from the overflow in group a and one from the new page of group b. The first
    // group starts the document without a break, although it has newpage set.
    EXPECT_EQ(count(text, "break-before=\"page\""), 2u);
}

}  // namespace
