// The frame of an interactive page: one page of rows by the page size, the call-back
// division, the data form and its absence for the procedural web target, row scripts
// only where the page makes its client object, and a selected row in the system's
// selection colours in the table and positioned layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db/query_mode.h"
#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "platform/syscolors.h"
#include "rows/edit_list.h"
#include "rows/item_access.h"
#include "rows/row_operations.h"
#include "tests/describe/report_requests.h"
#include "tests/web/compiled_report.h"
#include "web/html_page.h"

namespace {

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// A colour as the pages write it, "#rrggbb".
std::string colorText(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(color & 0xFF), unsigned((color >> 8) & 0xFF),
                  unsigned((color >> 16) & 0xFF));
    return text;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A report of `rows` rows numbered from 0 with the htmlgen and htmltable blocks given.
struct FramePage {
    FramePage(int rows, const std::u16string& blocks, const std::u16string& style = u"") {
        std::u16string text = u"release 11;\r\ntabulaform(units=1 htmltf=yes" + style +
                              u")\r\ndetail(height=20 color=\"255\")\r\n"
                              u"table(column=(type=long name=n dbname=\"n\" key=yes) retrieve=\"select n from t\""
                              u" update=\"t\")\r\n";
        text += blocks;
        text += u"\r\ncolumn(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=n tabsequence=10"
                u" color=\"0\" background.mode=\"0\" background.color=\"16777215\")\r\n";
        report = std::make_unique<CompiledReport>(text);
        if (!report->get()) return;
        tfBuildEditList(report->get());
        for (int32_t r = 0; r < rows; ++r) report->primary()->InsertRowAt(uint32_t(r), 1, nullptr);
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t value = r;
            report->primary()->PutItem(uint32_t(r), 1, &value);
        }
    }
    std::string page() {
        std::u16string title, body;
        EXPECT_EQ(tfRendererGetHTML(report->get(), false, false, &title, &body), nullptr);
        return utf8(body);
    }
    std::unique_ptr<CompiledReport> report;
};

TEST(HtmlPageFrame, ShowsOnePageOfRowsFromThePageTheReportShows) {
    FramePage frame(25, u"htmlgen(generateJavaScript=\"yes\" pageSize=\"10\")");
    ASSERT_NE(frame.report->get(), nullptr) << frame.report->error();
    TFWebBlockRecord* htmlgen = tfWebBlockRecord(frame.report->get(), TF_WEB_HTMLGEN);
    ASSERT_TRUE(htmlgen && htmlgen->runtime);
    htmlgen->runtime->firstRow = 20;
    const std::string page = frame.page();
    // Rows 20 to 24, each with its row object, and the form's bounds.
    EXPECT_EQ(count(page, "] = new HTTF_RowClass(\""), 5u) << page;
    EXPECT_NE(page.find("htmltf.rows[20] = "), std::string::npos);
    EXPECT_NE(page.find("htmltf.rows[24] = "), std::string::npos);
    EXPECT_NE(page.find("htmltf.firstRow = 20; htmltf.endRow = 25;"), std::string::npos);
    EXPECT_EQ(count(page, "<FORM  NAME=\"htmltf_dataForm\" METHOD=\"\" ACTION=\"\" onSubmit=\"{return false;}\">"), 1u);
    EXPECT_EQ(page.find("<DIV ID="), std::string::npos);
}

TEST(HtmlPageFrame, APageOfLabelsHoldsOneLineOfThem) {
    FramePage labels(25, u"htmlgen(generateJavaScript=\"yes\" pageSize=\"10\")",
                     u" processing=2 label.width=100 label.height=50 label.columns=3 label.rows=2");
    ASSERT_NE(labels.report->get(), nullptr) << labels.report->error();
    const std::string page = labels.page();
    EXPECT_EQ(count(page, "return htmltf.itemClicked("), 3u) << page;
    EXPECT_NE(page.find("htmltf.firstRow = 0; htmltf.endRow = 3;"), std::string::npos);
}

TEST(HtmlPageFrame, CriteriaRowsShowTheirTextsAndTheContextKeepsTheDataRows) {
    FramePage query(2, u"htmlgen(generateJavaScript=\"yes\")");
    ASSERT_NE(query.report->get(), nullptr) << query.report->error();
    TFReportRecord* record = query.report->get();
    // A data row changed before the criteria show.
    const int32_t seven = 7;
    ASSERT_EQ(tfItemSetLong(record, query.report->primary(), 1, 1, &seven), 0);
    ASSERT_EQ(tfQuerySwitch(record, false), 1);
    TFDataBuffer* criteria = query.report->primary();
    ASSERT_GE(criteria->rowCount(), 1u);
    ASSERT_TRUE(criteria->PutItem(0, 1, u"> 5"));
    const std::string page = query.page();
    EXPECT_NE(page.find("htmltf.rows[0] = new HTTF_RowClass(\"((1 1 ))\",0,\"\\x3E 5\");"), std::string::npos) << page;
    EXPECT_NE(page.find(" (ModifyRow 1 ((1 0 \\'1\\')) ((1 0 \\'7\\'))))\";"), std::string::npos);
    EXPECT_EQ(page.find("htmltf.queryMode = true;"), std::string::npos);

    // A page rendered for query mode tells the client, and of query sort too.
    ASSERT_EQ(describetest::modify(record, u"tabulaform.htmlgen.QueryModeRendering=yes"), "");
    const std::string rendered = query.page();
    EXPECT_NE(rendered.find("if (htmltf) htmltf.queryMode = true;"), std::string::npos) << rendered;
    EXPECT_EQ(rendered.find("if (htmltf) htmltf.querySort = true;"), std::string::npos);
    ASSERT_EQ(tfQueryToggleSort(record), 1);
    EXPECT_NE(query.page().find("if (htmltf) htmltf.querySort = true;"), std::string::npos);
}

TEST(HtmlPageFrame, TheSwitchesShapeTheFrame) {
    // A page without script has no client object, and so no row objects either.
    FramePage plain(2, u"htmlgen(generateJavaScript=\"no\")");
    ASSERT_NE(plain.report->get(), nullptr) << plain.report->error();
    const std::string bare = plain.page();
    EXPECT_EQ(bare.find("] = new HTTF_RowClass("), std::string::npos) << bare;
    EXPECT_EQ(count(bare, "NAME=\"htmltf_dataForm\""), 1u);

    FramePage wrapped(2, u"htmlgen(generateJavaScript=\"yes\")");
    ASSERT_EQ(describetest::modify(wrapped.report->get(),
                                   u"tabulaform.htmlgen.ClientCallbackable=yes tabulaform.htmlgen.FourGLWeb=yes"),
              "");
    const std::string page = wrapped.page();
    // The division holds the page's body, between the scripts before and after it.
    const size_t open = page.find("<DIV ID=\"htmltf\" >\r\n"), close = page.find("</DIV>\r\n");
    ASSERT_NE(open, std::string::npos) << page;
    ASSERT_NE(close, std::string::npos);
    EXPECT_LT(open, page.find("<TABLE"));
    EXPECT_GT(close, page.find("</TABLE>"));
    EXPECT_EQ(page.find("<FORM"), std::string::npos);
    EXPECT_EQ(count(page, "] = new HTTF_RowClass(\""), 2u);
}

TEST(HtmlPageFrame, ASelectedRowShowsInTheSelectionColours) {
    for (const char16_t* blocks :
         {u"htmlgen(generateJavaScript=\"yes\")\r\nhtmltable(generateCSS=\"yes\")",
          u"htmlgen(generateJavaScript=\"yes\" browser=\"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\")"}) {
        FramePage frame(3, blocks);
        ASSERT_NE(frame.report->get(), nullptr) << frame.report->error();
        // A style sheet names the system colours, a table's cells take their values.
        const auto shown = [](const std::string& page, int index, const char* name) {
            return count(page, ":" + colorText(GetSysColor(index))) + count(page, std::string(":") + name + ";") +
                   count(page, std::string(":") + name + "}");
        };
        const std::string unselected = frame.page();
        EXPECT_EQ(shown(unselected, COLOR_HIGHLIGHT, "highlight"), 0u) << unselected;
        frame.report->primary()->row(1)->trailer.status |= TF_ROW_SELECTED;
        const std::string page = frame.page();
        // The band and the object of the row, the object's text in the selection's.
        EXPECT_GE(shown(page, COLOR_HIGHLIGHT, "highlight"), 2u) << page;
        const std::string white = colorText(GetSysColor(COLOR_HIGHLIGHTTEXT));
        EXPECT_EQ(count(unselected, "COLOR:" + white) + count(unselected, "COLOR:highlighttext"), 0u);
        EXPECT_EQ(count(page, "COLOR:" + white) + count(page, "COLOR:highlighttext"), 1u);
    }
}

}  // namespace
