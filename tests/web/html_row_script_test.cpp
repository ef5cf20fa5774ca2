// The rows of an interactive page as script: the change script the page posts back
// (deleted, inserted, modified and selected rows with their keys), the two literal
// forms of a value, with texts that would end their literal and numbers under a
// decimal-comma regional setting, and the client row objects.
#include <gtest/gtest.h>

#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "rows/item_access.h"
#include "rows/row_operations.h"
#include "tests/web/compiled_report.h"
#include "web/html_gen_args.h"
#include "web/html_table_renderer.h"
#include "web/page_context.h"

namespace {

const char16_t* const kStaff =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=char(20) name=name dbname=\"name\")"
    u" column=(type=char(20) name=note dbname=\"note\") column=(type=char(20) name=extra dbname=\"extra\")"
    u" column=(type=date name=hired dbname=\"hired\") column=(type=number name=rating dbname=\"rating\")"
    u" column=(type=real name=ratio dbname=\"ratio\") update=\"staff\")\r\n"
    u"data(6, \"a\", \"x\", null, 2009-03-05, 1.5, 0.1\r\n 7, \"b\", \"y\", null, null, null, null)\r\n"
    u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"96\" name=name)\r\n";

std::string utf8(const std::u16string& text) { return zvshrUtf16ToUtf8(text.c_str()); }

// A table renderer over a report with rows, the page id fixed at 12.
struct RowPage {
    RowPage() : report(kStaff) {
        if (!report.get()) return;
        tfLoadDefinitionRows(report.get());
        args = std::make_unique<TFHTMLGenArgs>(report.get());
        args->generationId = 12;
        renderer = std::make_unique<TFHTMLTableRenderer>(*args);
        renderer->BeginReport(report.get());
    }
    std::string change() const {
        std::u16string out;
        TFPageContext(*args).WriteChangeScript(&out);
        return utf8(out);
    }
    void setText(uint32_t row, uint32_t column, const char16_t* text, TFItemStore how = TFItemStore::Tracked) {
        ASSERT_EQ(tfItemSetString(report.get(), report.primary(), row, column, text, how), 0);
    }
    CompiledReport report;
    std::unique_ptr<TFHTMLGenArgs> args;
    std::unique_ptr<TFHTMLTableRenderer> renderer;
};

TEST(HtmlChangeScript, ListsModifiedRowsByTheirKeysAndOnlyTheirChangedColumns) {
    RowPage page;
    ASSERT_NE(page.report.get(), nullptr) << page.report.error();
    ASSERT_EQ(page.report.primary()->rowCount(), 2u);
    EXPECT_EQ(page.change(), "(12 )");
    page.setText(1, 3, u"abc");
    EXPECT_EQ(page.change(), "(12 (ModifyRow 1 ((1 0 '7')) ((3 0 'abc'))))");

    // A changed key is posted as the database holds it.
    const int32_t newKey = 70;
    ASSERT_EQ(tfItemSetLong(page.report.get(), page.report.primary(), 1, 1, &newKey), 0);
    EXPECT_EQ(page.change(), "(12 (ModifyRow 1 ((1 0 '7')) ((1 0 '70')(3 0 'abc'))))");

    // Switched off, the script is the page id alone, even with a row selected.
    page.report.primary()->row(0)->trailer.status |= TF_ROW_SELECTED;
    page.args->disableDataContext = true;
    const std::string selected = page.change();
    EXPECT_EQ(selected.rfind("(12 (SelectRow ((1 0 '6')) 0 ", 0), 0u) << selected;
    EXPECT_EQ(selected.substr(selected.size() - 4), " 1))");
    page.args->disableRowSelectedState = true;
    EXPECT_EQ(page.change(), "(12 )");
}

TEST(HtmlChangeScript, ListsNewDeletedAndFilteredRows) {
    RowPage page;
    ASSERT_NE(page.report.get(), nullptr) << page.report.error();
    // A new row of nulls is posted as inserted, and again as unmodified once it holds
    // a value nobody typed (an initial value).
    ASSERT_EQ(tfInsertRow(page.report.get(), 0, TF_BUFFER_PRIMARY, 0), 3);
    EXPECT_EQ(page.change(),
              "(12 (InsertRow 2 ((1 1 )(2 1 )(3 1 )(4 1 )(5 1 )(6 1 )(7 1 ))))");
    page.setText(2, 2, u"n", TFItemStore::InPlace);
    EXPECT_EQ(page.change(), "(12 (InsertRow 2 ((1 1 )(2 0 'n')(3 1 )(4 1 )(5 1 )(6 1 )(7 1 )))"
                             "(UnModifyRow 2 ))");
    // Typed into, it is only inserted.
    page.setText(2, 3, u"t");
    EXPECT_EQ(page.change(), "(12 (InsertRow 2 ((1 1 )(2 0 'n')(3 0 't')(4 1 )(5 1 )(6 1 )(7 1 ))))");

    // Filtered rows have no place on the page: an insertion there is row 0, a change
    // its index in the filter buffer.
    ASSERT_EQ(tfMoveRows(page.report.get(), 3, 3, TF_BUFFER_PRIMARY, page.report.get(), 1, TF_BUFFER_FILTER, 1), 0);
    page.setText(1, 2, u"m");
    ASSERT_EQ(tfMoveRows(page.report.get(), 2, 2, TF_BUFFER_PRIMARY, page.report.get(), 1, TF_BUFFER_FILTER, 1), 0);
    ASSERT_EQ(tfDeleteRow(page.report.get(), 1, 0), 1);
    EXPECT_EQ(page.change(), "(12 (DeleteRow ((1 0 '6')))"
                             "(ModifyRowF 0 ((1 0 '7')) ((2 0 'm')))"
                             "(InsertRow 0 ((1 1 )(2 0 'n')(3 0 't')(4 1 )(5 1 )(6 1 )(7 1 ))))");
}

TEST(HtmlRowValues, WriteEachTypeInBothForms) {
    RowPage page;
    ASSERT_NE(page.report.get(), nullptr) << page.report.error();
    // Under a decimal comma the numbers still read back in both forms: shortest, with
    // a full stop (a real 0.1 is not 0.1000000015).
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    const TFDataBuffer& rows = *page.report.primary();
    struct Case {
        uint32_t column;
        const char* literal;
        const char* value;
    } cases[] = {
        {1, "(1 0 '6')", "6"},
        {2, "(2 0 'a')", "\"a\""},
        {4, "(4 1 )", "null"},
        {5, "(5 0 '2009-03-05')", "new TF_DateClass(109,2,5)"},
        {6, "(6 0 '1.5')", "1.5"},
        {7, "(7 0 '0.1')", "0.1"},
    };
    for (const Case& c : cases) {
        const void* value = rows.GetItem(0, c.column);
        std::u16string literal, item;
        TFPageContext(*page.args).WriteValueLiteral(&literal, c.column, value);
        page.renderer->WriteItemValue(&item, c.column, value);
        if (value) rows.ReleaseItem(c.column, value);
        EXPECT_EQ(utf8(literal), c.literal) << c.column;
        EXPECT_EQ(utf8(item), c.value) << c.column;
    }
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);

    // A text holding what would end either literal: the change script's tilde escapes
    // (a tilde doubled, so a typed "~n" comes back as typed), the script escape.
    const char16_t* text = u"a'b\"c~nd\ne\\</script>";
    std::u16string literal, item;
    TFPageContext(*page.args).WriteValueLiteral(&literal, 2, text);
    page.renderer->WriteItemValue(&item, 2, text);
    EXPECT_EQ(utf8(literal), "(2 0 'a~'b~\"c~~nd~ne\\</script>')");
    EXPECT_EQ(utf8(item), "\"a\\'b\\\"c~nd\\ne\\\\\\x3C/script\\x3E\"");
}

TEST(HtmlRowValues, RowObjectsCarryKeysStateAndValues) {
    RowPage page;
    ASSERT_NE(page.report.get(), nullptr) << page.report.error();
    std::u16string out;
    page.renderer->WriteRowCreation(&out, *page.report.primary(), 0);
    EXPECT_EQ(utf8(out), "if (htmltf) htmltf.rows[0] = new HTTF_RowClass(\"((1 0 \\'6\\'))\",0,6,\"a\",\"x\",null,"
                         "new TF_DateClass(109,2,5),1.5,0.1);\r\n");

    // The information object of a selected row goes on with the band's colour and its
    // objects' colours (none on an HTML 3.2 page); one of a row not selected has its
    // key and identifier only.
    const uint32_t id = page.report.primary()->row(1)->trailer.id;
    out.clear();
    page.renderer->WriteRowInfoCreation(&out, *page.report.primary(), 1, false);
    EXPECT_EQ(utf8(out), "if (htmltf) htmltf.rowInfos[1] = new HTTF_RowInfoClass(\"((1 0 \\'7\\'))\"," +
                             std::to_string(id) + ");\r\n");
    page.report.primary()->row(1)->trailer.status |= TF_ROW_SELECTED;
    out.clear();
    page.renderer->WriteRowInfoCreation(&out, *page.report.primary(), 1, true);
    EXPECT_EQ(utf8(out), "if (htmltf) htmltf.rowInfos[1] = new HTTF_RowInfoClass(htmltf.rows[1].key," +
                             std::to_string(id) + ",\"transparent\",1, \"name,,,\");\r\n");
}

}  // namespace
