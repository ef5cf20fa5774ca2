// The layout a report's page is written in, by its resolver, its style, the HTML
// version its generation arguments choose and its interactive mode; and the grid
// layout written as the table layout, the enhanced grid included (it needs HTML 4.0).
#include <gtest/gtest.h>

#include <string>

#include "base/attach_settings.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/object_lookup.h"
#include "tests/describe/report_requests.h"
#include "tests/web/compiled_report.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"

namespace {

int32_t resolver(const char16_t*, char16_t*, uint32_t, uintptr_t, uintptr_t) { return 0; }

std::u16string report(const std::u16string& style, const std::u16string& blocks) {
    return u"release 11;\r\ntabulaform(units=1 " + style + u")\r\nheader(height=20)\r\ndetail(height=20)\r\n"
           u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n" + blocks +
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=a)\r\n";
}

TEST(HtmlLayoutChoice, FollowsTheResolverTheStyleAndTheHtmlVersion) {
    const char16_t* const html40 = u"htmlgen(htmlVersion=\"4.0\")\r\n";
    const struct {
        const char16_t* style;
        const char16_t* blocks;
        bool resolver, interactive, graphAlone;
        TFHTMLLayout layout;
    } cases[] = {
        {u"", u"", false, false, false, TF_HTML_TABLE},
        {u"", html40, false, false, false, TF_HTML_ABSOLUTE},
        {u"processing=1", u"", false, false, false, TF_HTML_GRID},
        {u"processing=1", html40, false, false, false, TF_HTML_GRID},
        {u"processing=1", u"", false, false, true, TF_HTML_SINGLE_GRAPH},
        {u"", u"", true, false, false, TF_HTML_TABLE},
        {u"", html40, true, false, false, TF_HTML_ABSOLUTE},
        {u"processing=1", html40, true, false, false, TF_HTML_TABLE},
        {u"processing=1", html40, true, true, false, TF_HTML_ABSOLUTE},
        // With a resolver a graph alone is no case of its own.
        {u"processing=1", u"", true, false, true, TF_HTML_TABLE},
    };
    for (const auto& c : cases) {
        CompiledReport compiled(report(c.style, c.blocks));
        ASSERT_NE(compiled.get(), nullptr) << compiled.error();
        TFReportRecord* record = compiled.get();
        if (c.resolver) record->fileResolver = reinterpret_cast<void*>(&resolver);
        if (c.interactive) { ASSERT_EQ(describetest::modify(record, u"tabulaform.htmltf=yes"), ""); }
        if (c.graphAlone) tfFindLayoutObject(record, u"a")->kind = TF_OBJ_GRAPH;
        TFHTMLGenArgs args(record);
        EXPECT_EQ(tfChooseHTMLLayout(record, args), c.layout)
            << zvshrUtf16ToUtf8(c.style) << " " << zvshrUtf16ToUtf8(c.blocks) << " " << c.resolver << c.interactive
            << c.graphAlone;
        if (c.graphAlone) tfFindLayoutObject(record, u"a")->kind = TF_OBJ_COLUMN;
        record->fileResolver = nullptr;
    }
}

// A grid is a table with a border and no sizing row; the enhanced grid asks for the
// HTML 4.0 writer, so with a 3.2 writer the page is the same byte for byte.
TEST(HtmlLayoutChoice, AGridIsWrittenAsTheTableLayout) {
    CompiledReport grid(report(u"processing=1", u""));
    ASSERT_NE(grid.get(), nullptr) << grid.error();
    grid.primary()->InsertRowAt(0, 1, zvshrPoolStrDup(grid.get()->heap, u"x&y", 0));
    const std::string expected = "<title></title>\r\n<TABLE BORDER>\r\n\r\n<TR>\r\n    <TD>x&amp;y</TD>\r\n</TR>\r\n"
                                 "</TABLE>\r\n";
    EXPECT_EQ(describetest::describeString(grid.get(), u"tabulaform.data.htmltable"), expected);
    const int32_t enhanced = tfHtmlEnhancedGrid;
    tfHtmlEnhancedGrid = 1;
    EXPECT_EQ(describetest::describeString(grid.get(), u"tabulaform.data.htmltable"), expected);
    tfHtmlEnhancedGrid = enhanced;
}

}  // namespace
