// The scope of a web rendering: the report marked as being rendered (a rendering
// asked for inside its own is refused), the rows' owner of a sharing report out of
// query mode while the sharer is rendered, and both put back on every way out, a
// throwing render included; the Describe answers of the HTML outputs.
#include <gtest/gtest.h>

#include <stdexcept>

#include "db/query_mode.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/row_sharing.h"
#include "tests/describe/report_requests.h"
#include "tests/rows/rows_fixture.h"
#include "tests/web/compiled_report.h"
#include "web/html_page.h"
#include "web/render_scope.h"

namespace {

const char16_t* const kSelectTable =
    u"table(column=(type=long name=id dbname=\"e.id\") column=(type=char(20) name=name dbname=\"e.name\")"
    u" retrieve=\"select e.id, e.name from emp e\")\r\n";

class SharedRowsInQueryMode : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(owner.get(), nullptr) << owner.error();
        ASSERT_NE(sharer.get(), nullptr) << sharer.error();
        TFReportRecord* r = owner.get();
        owner.primary()->InsertRowAt(0, 1, heapValue(r, int32_t(7)));
        owner.primary()->InsertRowAt(0, 2, heapText(r, u"Ann"));
        ASSERT_EQ(tfShareRows(owner.get(), sharer.get()), TF_SHARE_OK);
        ASSERT_EQ(tfQuerySwitch(owner.get(), false), 1);
        criteriaRows = owner.primary()->rowCount();
    }
    bool ownerInQueryMode() const { return (owner.get()->state1 & TF_STATE1_QUERYMODE) != 0; }

    RowsReport owner{kSelectTable};
    RowsReport sharer{kSelectTable};
    uint32_t criteriaRows = 0;
};

TEST_F(SharedRowsInQueryMode, ARenderThatThrowsPutsEverythingBack) {
    bool thrown = false;
    try {
        TFRenderScope scope(sharer.get());
        EXPECT_TRUE(scope.entered());
        EXPECT_TRUE(tfIsBeingRendered(sharer.get()));
        EXPECT_FALSE(ownerInQueryMode());
        EXPECT_EQ(owner.primary()->rowCount(), 1u);
        // A rendering asked for inside this one is refused, and leaves the mark.
        TFRenderScope again(sharer.get());
        EXPECT_FALSE(again.entered());
        throw std::runtime_error("an object writer failed");
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(tfIsBeingRendered(sharer.get()));
    EXPECT_TRUE(ownerInQueryMode());
    EXPECT_EQ(owner.primary()->rowCount(), criteriaRows);
}

TEST_F(SharedRowsInQueryMode, TheSharersTableShowsTheDataRows) {
    EXPECT_EQ(describetest::describeString(sharer.get(), u"tabulaform.data.htmltable"),
              "<title></title>\r\n<TABLE BORDER>\r\n<TR><TH>id</TH><TH>name</TH></TR><TR><TD>7</TD><TD>Ann</TD></TR>"
              "</TABLE>\r\n");
    EXPECT_TRUE(ownerInQueryMode());
    EXPECT_EQ(owner.primary()->rowCount(), criteriaRows);
    EXPECT_FALSE(tfIsBeingRendered(sharer.get()));
}

// The table of an interactive report is a plain table after its title line; the page
// of an interactive report carries its forms and script.
TEST(HtmlDescribe, AnswersThePageTheTableAndTheTitleLine) {
    const std::u16string text =
        u"release 11;\r\ntabulaform(units=1 message.title=\"<b>&~\"x~\"\")\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=name dbname=\"name\"))\r\nhtmltable(noWrap=\"0\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name)\r\n";
    CompiledReport report(text);
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.primary()->InsertRowAt(0, 1, zvshrPoolStrDup(report.get()->heap, u"a<b", 0));
    const std::string table = "<title>&lt;b&gt;&amp;&quot;x&quot;</title>\r\n<TABLE>\r\n\r\n"
                              "<TR><TD WIDTH=88%></TR>\r\n<TR>\r\n    <TD>a&lt;b</TD>\r\n</TR>\r\n</TABLE>\r\n";
    EXPECT_EQ(describetest::describeString(report.get(), u"tabulaform.data.htmltable"), table);
    EXPECT_EQ(describetest::describeString(report.get(), u"tabulaform.data.html"), table);
    // Like every string answer, the page is in the escaped form of definition text.
    EXPECT_EQ(describetest::describe(report.get(), u"tabulaform.data.html").rfind("<title>&lt;b&gt;&amp;&quot;x&quot;</title>~r~n<TABLE>~r~n", 0), 0u);
    EXPECT_EQ(describetest::describe(report.get(), u"tabulaform.htmltable.stylesheet"),
              "<title>&lt;b&gt;&amp;&quot;x&quot;</title>\r\n");
    ASSERT_EQ(describetest::modify(report.get(), u"tabulaform.htmltf=yes"), "");
    EXPECT_EQ(describetest::describeString(report.get(), u"tabulaform.data.htmltable"), table);
    // The interactive page: its script, forms and the row's cell.
    const std::string page = describetest::describeString(report.get(), u"tabulaform.data.html");
    EXPECT_NE(page.find("NAME=\"htmltf_dataForm\""), std::string::npos) << page;
    EXPECT_NE(page.find(">a&lt;b</TD>"), std::string::npos);
}

}  // namespace
