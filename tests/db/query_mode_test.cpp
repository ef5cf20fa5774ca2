// Query mode on both back ends: switching between data and criteria rows, query sort,
// the criterion grammar, required columns, the where and sort clauses in SQL and in
// the structured form, retrieves that apply the criteria (rows compared with an
// independent query), values that try to change the SQL, and the refusals of Modify.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/criteria_services.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/query_mode.h"
#include "db/select_text.h"
#include "model/host_words.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_entries.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"
#include "tests/db/db_backends.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_accept.h"
#include "tf_datastore.h"
#include "tf_external_functions.h"
#include "tf_query.h"
#include "tf_retrieve.h"
#include "tests/tools/windowless_control.h"

namespace {

// Column placement for the three report columns. The caller's extra text lands inside the
// parentheses of the salary column, after a space, so it must be one or more complete attributes
// such as criteria.required=yes.
std::u16string columns(const char16_t* extra = u"") {
    return std::u16string(u"column(band=detail id=1 name=id x=\"0\" y=\"0\" height=\"16\" width=\"40\")"
                          u" column(band=detail id=2 name=name x=\"44\" y=\"0\" height=\"16\" width=\"120\")"
                          u" column(band=detail id=3 name=salary x=\"168\" y=\"0\" height=\"16\" width=\"80\" ") +
           extra + u")";
}

// Builds a whole report source around one select. The select goes between double quotes, so any
// quote inside it must arrive already escaped as ~", the way kStructured writes them. The salary
// extra is handed on to columns().
std::u16string definition(const char16_t* retrieve, const char16_t* salaryExtra = u"") {
    return std::u16string(u"release 11;\r\ndetail(height=20)\r\n"
                          u"table(column=(type=long name=id dbname=\"e.id\")"
                          u" column=(type=char(40) name=name dbname=\"e.name\")"
                          u" column=(type=decimal(2) name=salary dbname=\"e.salary\")"
                          u" retrieve=\"") +
           retrieve + u"\")\r\n" + columns(salaryExtra) + u"\r\n";
}

// The order by e.id matters: the tests compare id lists position by position with expectedIds,
// which sorts the same way.
const char16_t* kSql = u"select e.id, e.name, e.salary from emp e order by e.id";
// The same select as kSql in the structured form, so that one test body can run over both and
// expect the same rows.
const char16_t* kStructured =
    u"ZVSELECT(TABLE(NAME=~\"emp~\" ALIAS=~\"e~\") COLUMN(NAME=~\"e.id~\") COLUMN(NAME=~\"e.name~\")"
    u" COLUMN(NAME=~\"e.salary~\")) ORDER(NAME=~\"e.id~\" ASC=yes)";

// The tokens of a cell as "op|value" texts, an implicit operator marked "*".
std::string tokensText(const TFCriterionTokens& tokens) {
    std::string out;
    for (const TFCriterionToken& t : tokens) {
        if (!out.empty()) out += "|";
        // The asterisk tells an operator that was assumed from one that was typed: "5" gives
        // "=*|5", while "= 5" would give "=|5".
        out += zvshrUtf16ToUtf8(t.text) + (t.implicit ? "*" : "");
    }
    return out;
}

// Fixture run once per back end. SetUp fills a fresh emp table with 40 known rows and starts
// recording prompts. The helpers then compare what a report shows with what a plain query on the
// same connection returns.
template <class B>
class QueryMode : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        ASSERT_EQ(t->errorCode, 0);
        // A table left behind by an earlier run would make the CREATE below fail.
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(40), salary NUMERIC(10,2))"), 0)
            << zvtError(t);
        // Names for rows 1 to 8. Ann, Abe and Al serve the like 'A%' criteria. The others hold
        // quotes or whole conditions, so a value that escapes its literal would change which rows
        // match. Rows 9 to 40 are plain n9 to n40.
        const char* names[] = {"Ann", "bo", "Abe", "x' or '1'='1", "a", "b' or '1'='1", "O'Brien", "Al"};
        for (int i = 1; i <= 40; ++i) {
            const std::string name = i <= 8 ? names[i - 1] : "n" + std::to_string(i);
            std::string quoted;
            // A quote inside an SQL literal is written twice, so O'Brien goes in as 'O''Brien'.
            for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            // Salaries run in steps of 457 that wrap at 5000: row 1 gets 3457.50, row 10 gets
            // 7570.50 and row 11 is back at 3027.50. No two of the 40 are equal, so sorting by
            // salary has a single right order. Above 7000 lie six rows: 9, 10, 20, 21, 31 and 32.
            ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES (" + std::to_string(i) + ", '" + quoted + "', " +
                                     std::to_string(3000 + (i * 457) % 5000) + ".50)"),
                      0)
                << zvtError(t);
        }
        // The commit lets other connections see the rows, which the test of a report with its own
        // connection settings depends on.
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        // Prompts are recorded and answered with 1 in place of being shown. The handler captures
        // this fixture, so TearDown has to put the previous one back before the fixture goes.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
    }
    void TearDown() override {
        pfSetPromptHandler(previous);
        // The reports were given t by DS_SetTrans, so they are destroyed before t is freed.
        for (TFReportRecord* r : reports) DS_Destroy(r);
        // TearDown also runs when SetUp ended early, in which case t may never have been
        // connected.
        if (t != nullptr) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    // Compiles a report and hands it to the fixture, which destroys it in TearDown; tests must not
    // free it themselves. Without a transaction the report has no connection to work on unless the
    // test gives it settings of its own.
    TFReportRecord* report(const std::u16string& text, bool withTransaction = true) {
        TFReportRecord* record = testtools::compileWindowless(text);
        if (withTransaction) DS_SetTrans(record, t);
        reports.push_back(record);
        return record;
    }

    // Applies a Modify request: true when every clause applied.
    static bool modify(TFReportRecord* r, const char16_t* request) {
        char16_t* error = tfModifyReport(r, request);
        const bool ok = error == nullptr;
        // The error text came from the report, so it is given back through the same report.
        if (error) tfReportTextFree(r, error);
        return ok;
    }

    // The text a criteria cell shows (row and column from 1).
    static std::string cell(TFReportRecord* r, uint32_t row, uint32_t column) {
        const TFDataBuffer* primary = tfTableRows(r->table)->primary;
        // The buffer counts rows from 0 but columns from 1, hence row - 1 alone. The item is read
        // as UTF-16 text, which holds for criteria rows even in the numeric columns; a data row's
        // number must not be read this way.
        const auto* text = static_cast<const char16_t*>(primary->GetItem(row - 1, column));
        return text ? zvshrUtf16ToUtf8(text) : "";
    }

    // Ids of the rows now shown, in display order. In query mode these would be the criteria rows,
    // so tests leave query mode before calling it.
    std::vector<std::string> ids(TFReportRecord* r) {
        std::vector<std::string> out;
        for (int32_t row = 1; row <= DS_RowCount(r); ++row) {
            char16_t text[64];
            DS_GetItemFormatted(r, row, 1, text, 64);
            out.push_back(zvshrUtf16ToUtf8(text));
        }
        return out;
    }
    // The independent answer: the condition is written by hand and run directly on the connection,
    // without passing through the report's clause building. Rules that differ between databases,
    // such as whether like 'A%' also matches "a", then apply equally to both sides.
    std::vector<std::string> expectedIds(const std::string& where) {
        std::vector<std::string> out;
        for (auto& row : zvtRows(t, "select e.id from emp e where " + where + " order by e.id")) out.push_back(row[0]);
        return out;
    }

    ZVDbiTransaction* t = nullptr;
    std::vector<TFReportRecord*> reports;
    std::vector<std::string> prompts;
    // The handler that was in place before SetUp, restored by TearDown.
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Gives the two instances readable names in the test output, where the default would be their type
// index.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(QueryMode, Backends, BackendNames);

TYPED_TEST(QueryMode, SwitchingShowsCriteriaRowsAndKeepsThemAside) {
    TFReportRecord* r = this->report(definition(kSql));
    ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), 40);
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    // The number of criteria rows is fixed at 24 and does not depend on the 40 data rows.
    EXPECT_EQ(DS_RowCount(r), 24);
    ASSERT_EQ(DS_AcceptText(r, 2, 3, u"> 6000"), 1);
    ASSERT_EQ(DS_AcceptText(r, 1, 2, u"Ann"), 1);
    EXPECT_EQ(this->cell(r, 2, 3), "> 6000");
    // DS_AcceptText takes row then column, both from 1; slot takes column from 1 and then row from
    // 0. The cell at row 1, column 2 is therefore slot(2, 0).
    EXPECT_EQ(tokensText(tfQueryModeOf(r)->slot(2, 0)), "=*|Ann");
    // The rows as text are the criteria as typed, an implicit "=" not written.
    char16_t* data = tfDescribeReport(r, u"tabulaform.data");
    ASSERT_TRUE(data);
    // Row 1 is "\tAnn\t\r\n", 7 characters, and row 2 is "\t\t> 6000\r\n", 10 characters. The
    // first 17 characters cover both and leave out the empty rows that follow.
    EXPECT_EQ(std::u16string(data).substr(0, 17), u"\tAnn\t\r\n\t\t> 6000\r\n");
    tfReportTextFree(r, data);

    ASSERT_TRUE(this->modify(r, u"tabulaform.querysort=yes"));
    // The sort row is added on top of the 24 criteria rows.
    EXPECT_EQ(DS_RowCount(r), 25);
    for (uint32_t c = 1; c <= 3; ++c) EXPECT_EQ(this->cell(r, 1, c), "(not sorted)");
    EXPECT_EQ(this->cell(r, 3, 3), "> 6000") << "the criteria move below the sort row";
    // The criterion typed into row 2 is now in the third row, so its tokens have moved from
    // slot(3, 1) to slot(3, 2) along with the text.
    EXPECT_EQ(tokensText(tfQueryModeOf(r)->slot(3, 2)), ">|6000");
    ASSERT_TRUE(this->modify(r, u"tabulaform.querysort=no"));
    EXPECT_EQ(DS_RowCount(r), 24);
    EXPECT_EQ(this->cell(r, 2, 3), "> 6000");
    // Each criteria row has its own line again.
    const TFDataBuffer* primary = tfTableRows(r->table)->primary;
    // Row i must start i detail heights down. A row that kept its place from when the sort row was
    // above it would be one height too low.
    for (uint32_t i = 0; i < primary->rowCount(); ++i)
        EXPECT_EQ(tfRowTop(r, primary, i), int32_t(i) * tfDetailHeightPixels(r)) << i;

    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
    EXPECT_EQ(DS_RowCount(r), 40) << "the data rows come back";
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    EXPECT_EQ(this->cell(r, 2, 3), "> 6000") << "and so do the criteria";
    // The criteria reach down to row 2. After the clear the count is 1 and not 0, so an empty set
    // of criteria still counts one row.
    EXPECT_EQ(tfQueryRowsInUse(r), 2u);
    ASSERT_TRUE(this->modify(r, u"tabulaform.queryclear=yes"));
    EXPECT_EQ(this->cell(r, 2, 3), "");
    EXPECT_EQ(tfQueryRowsInUse(r), 1u);
}

TYPED_TEST(QueryMode, FiltersSortsAndDeletesLeaveTheCriteriaRowsAlone) {
    TFReportRecord* r = this->report(definition(kSql));
    ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), 40);
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    ASSERT_EQ(DS_AcceptText(r, 1, 3, u"> 6000"), 1);
    ASSERT_EQ(DS_AcceptText(r, 2, 2, u"zz"), 1);
    ASSERT_EQ(tfCompileFilter(r, u"salary > 7000"), 0);
    // Filtering in query mode takes no rows away, so the answer is 0 even though the filter was
    // compiled. The same call after leaving query mode answers with the number of rows filtered
    // out.
    EXPECT_EQ(tfApplyFilter(r), 0);
    ASSERT_EQ(tfParseSortSpec(r, u"name D"), 1);
    tfSortPrimary(r);
    // Row 24 is the last criteria row, so the two criteria checked below are not the target of
    // this delete.
    tfDeleteRow(r, 24, 0);
    EXPECT_EQ(tfDeleteRowCount(r->table), 0u) << "no criteria row waits to be deleted from the database";
    EXPECT_EQ(this->cell(r, 1, 3), "> 6000");
    EXPECT_EQ(this->cell(r, 2, 2), "zz");
    // The data rows take the filter and the sort once they are shown.
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
    // Six salaries exceed 7000, so 34 of the 40 data rows are filtered out by the expression
    // compiled while the criteria were shown.
    EXPECT_EQ(tfApplyFilter(r), int32_t(40 - this->expectedIds("e.salary > 7000").size()));
}

TYPED_TEST(QueryMode, CriteriaParseByTheGrammarOfTheirColumn) {
    TFReportRecord* r = this->report(definition(kSql));
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    // One text typed into one cell. The column counts from 1 and the row from 0. An answer of 0
    // means accepted and 1 refused, and a refused text must leave the cell without tokens.
    struct Case {
        uint32_t column;
        uint32_t row;
        const char16_t* text;
        int answer;
        const char* tokens;
    };
    // Columns decide how a text is read. In the numeric column 3 "-7" is a number and "abc" is
    // refused; in the text column 2 "-x" and "abc" are both plain values. A list in a text column
    // gets its missing quotes: in (a, b) becomes ('a','b').
    const Case cases[] = {
        {3, 0, u"5", 0, "=*|5"},
        {3, 0, u"> 3", 0, ">|3"},
        {3, 0, u"<= -2.5", 0, "<=|-2.5"},
        {3, 0, u"-7", 0, "=*|-7"},
        {3, 0, u"in (1, 2, 3)", 0, "in|(1,2,3)"},
        {3, 0, u"abc", 1, ""},
        {3, 0, u"> 3 4", 1, ""},
        {3, 0, u"in (1, x)", 1, ""},
        {2, 0, u"abc", 0, "=*|abc"},
        {2, 0, u"in (a, b)", 0, "in|('a','b')"},
        {2, 0, u"like 'A%'", 0, "like|A%"},
        {2, 0, u"not like 'B%'", 0, "not like|B%"},
        {2, 0, u"= 'a~b'", 0, "=|a~b"},                 // a tilde is the user's own character
        {2, 0, u"like \"~%~\"\"x\"", 0, "like|~%~\"x"},   // the quote doubled inside stands for one
        {2, 0, u"in ('~n', 'it''s')", 0, "in|('~n','it's')"},
        {2, 0, u"= 'open", 0, "=|'open"},               // no closing quote: the text as it is
        {2, 0, u"not B", 0, "=*|not B"},
        {2, 0, u"<> x y", 0, "<>|x y"},
        {2, 0, u"-x", 0, "=*|-x"},
        {2, 0, u">", 1, ""},
        {2, 0, u"in (a, b", 1, ""},
        {2, 0, u"or 5", 1, ""},          // nothing earlier to join
        {2, 0, u"a\x01", 1, ""},         // the argument mark
        {3, 1, u"or 5", 0, "or|=*|5"},   // after the name criterion of row 1
        {3, 1, u"and > 5", 0, "and|>|5"},
    };
    for (const Case& c : cases) {
        // A leading "or" or "and" needs an earlier criterion to join, so cases on row 1 first get
        // "x" as the name in row 0. For the rest that cell is cleared, because otherwise "or 5"
        // would have something to join and be accepted.
        if (c.row == 1) ASSERT_EQ(tfQuerySetCriterionText(r, u"x", 2, 0), 0);
        else tfQuerySetCriterionText(r, nullptr, 2, 0);
        EXPECT_EQ(tfQuerySetCriterionText(r, c.text, c.column, c.row), c.answer) << zvshrUtf16ToUtf8(c.text);
        EXPECT_EQ(tokensText(tfQueryModeOf(r)->slot(c.column, c.row)), c.tokens) << zvshrUtf16ToUtf8(c.text);
        // A null text clears the cell, so the next case does not start from this one's tokens.
        tfQuerySetCriterionText(r, nullptr, c.column, c.row);
    }
}

TYPED_TEST(QueryMode, TheWhereClauseGroupsRowsAndColumnsInBothForms) {
    // Two numeric columns with short names keep the expected clauses readable and free of quoted
    // values.
    const std::u16string numeric =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=number name=a dbname=\"a\") column=(type=number name=b dbname=\"b\")"
        u" retrieve=\"select a, b from t\")\r\n"
        u"column(band=detail id=1 name=a x=\"0\" y=\"0\" height=\"16\" width=\"40\")"
        u" column(band=detail id=2 name=b x=\"44\" y=\"0\" height=\"16\" width=\"40\")\r\n";
    TFReportRecord* r = this->report(numeric);
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    // Criteria for (a = 5 and b > 3) or a = 7: the first two share row 0, the third is alone in
    // row 1.
    ASSERT_EQ(tfQuerySetCriterionText(r, u"5", 1, 0), 0);
    ASSERT_EQ(tfQuerySetCriterionText(r, u"> 3", 2, 0), 0);
    ASSERT_EQ(tfQuerySetCriterionText(r, u"7", 1, 1), 0);
    std::u16string where;
    ASSERT_EQ(tfQueryBuildWhere(r, this->t, u"select a, b from t", where), 0);
    // Columns of one row are joined with "and", rows with "or". Each row has its own parentheses
    // and one more pair surrounds the whole, so the clause can be joined to another condition
    // without changing its meaning.
    EXPECT_EQ(where, u"(((a =  5) and (b >  3)) or ((a =  7)))");
    ASSERT_EQ(tfQueryBuildWhere(r, this->t, u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\") COLUMN(NAME=\"b\"))",
                                where),
              0);
    // The structured form has no separate place for grouping, so the parentheses travel inside
    // EXP1 and EXP2: "(((a" opens three and "5)" closes one. LOGIC links a condition to the one
    // after it, which is why the last has none.
    EXPECT_EQ(where, u"WHERE(EXP1 = \"(((a\" OP = \"=\" EXP2 = \"5)\" LOGIC = \"and\") "
                     u"WHERE(EXP1 = \"(b\" OP = \">\" EXP2 = \"3))\" LOGIC = \"or\") "
                     u"WHERE(EXP1 = \"((a\" OP = \"=\" EXP2 = \"7)))\") ");
    // The report's select, as the next retrieve runs it.
    char16_t* select = nullptr;
    ASSERT_EQ(tfGetSqlSelect(r, &select), 0);
    EXPECT_EQ(std::u16string(select), u"select a, b from t where (((a =  5) and (b >  3)) or ((a =  7)))");
    // The select was allocated from the report's heap and is the caller's to free there.
    zvshrPoolFree(r->heap, select);
    // Without a transaction there is no database to write the values for.
    EXPECT_EQ(tfQueryBuildWhere(r, nullptr, u"select a, b from t", where), 0);
    // The variable still held the structured clause from above, so this also shows that the build
    // empties it.
    EXPECT_TRUE(where.empty());

    // The sort row orders by select-list number, or by name.
    ASSERT_TRUE(this->modify(r, u"tabulaform.querysort=yes"));
    // With query sort on, row 0 is the sort row, so these words are sort directions rather than
    // values to compare with a and b.
    ASSERT_EQ(tfQuerySetCriterionText(r, u"Descending", 1, 0), 0);
    ASSERT_EQ(tfQuerySetCriterionText(r, u"Ascending", 2, 0), 0);
    std::u16string sort;
    ASSERT_EQ(tfQueryBuildSort(r, this->t, u"select a, b from t", sort), 0);
    // The numbers are positions in the select list: a is 1 and b is 2.
    EXPECT_EQ(sort, u" 1 desc , 2 asc ");
    ASSERT_TRUE(this->modify(r, u"tabulaform.querysort=name"));
    ASSERT_EQ(tfQueryBuildSort(r, this->t, u"ZVSELECT(TABLE(NAME=\"t\") COLUMN(NAME=\"a\") COLUMN(NAME=\"b\"))",
                               sort),
              0);
    // The directions entered before the change to querysort=name are kept; only the way the
    // columns are named in the clause differs.
    EXPECT_EQ(sort, u"ORDER(NAME = \"a\" ASC = no) ORDER(NAME = \"b\" ASC = yes) ");
    ASSERT_EQ(tfQueryBuildWhere(r, this->t, u"select a, b from t", where), 0);
    EXPECT_EQ(where, u"(((a =  5) and (b >  3)) or ((a =  7)))") << "the criteria moved below the sort row";
}

TYPED_TEST(QueryMode, ARetrieveAppliesTheCriteriaAndShowsThemAgain) {
    for (const char16_t* select : {kSql, kStructured}) {
        TFReportRecord* r = this->report(definition(select));
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
        ASSERT_EQ(DS_AcceptText(r, 1, 3, u"> 6000"), 1);
        ASSERT_EQ(DS_AcceptText(r, 2, 2, u"like 'A%'"), 1);
        // The criteria sit in different rows, so they are alternatives: a row matching either one
        // is selected.
        const std::vector<std::string> expected = this->expectedIds("e.salary > 6000 or e.name like 'A%'");
        // With an empty expected list, a retrieve that found nothing would pass unnoticed.
        ASSERT_FALSE(expected.empty());
        // The answer counts the data rows fetched, which are kept aside, while DS_RowCount goes on
        // giving the 24 criteria rows.
        EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), int32_t(expected.size())) << zvshrUtf16ToUtf8(select);
        EXPECT_EQ(DS_RowCount(r), 24) << "the criteria rows stay shown";
        EXPECT_EQ(this->cell(r, 2, 2), "like 'A%'");
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
        EXPECT_EQ(this->ids(r), expected) << zvshrUtf16ToUtf8(select);

        // The sort row orders by the salary, highest first.
        ASSERT_TRUE(this->modify(r, u"tabulaform.querysort=yes"));
        ASSERT_EQ(DS_AcceptText(r, 1, 3, u"Descending"), 1);
        ASSERT_GT(tfDoRetrieve(r, 0, nullptr), 0);
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
        std::vector<std::string> sorted;
        // The id as second key only settles ties, and no two salaries are equal. The criteria from
        // the first retrieve are still in force.
        for (auto& row : zvtRows(this->t, "select e.id from emp e where e.salary > 6000 or e.name like 'A%' "
                                          "order by e.salary desc, e.id"))
            sorted.push_back(row[0]);
        EXPECT_EQ(this->ids(r), sorted) << zvshrUtf16ToUtf8(select);
    }
    // The front of the list is read only when the check fails, which is when the list is not
    // empty.
    EXPECT_TRUE(this->prompts.empty()) << this->prompts.front();
}

TYPED_TEST(QueryMode, CriteriaJoinTheConditionOfASelectWithArguments) {
    const std::u16string arguments = u" arguments=((\"minid\", number)))";
    // The select's own condition contains an "or", and "and" binds more tightly. Appending the
    // criterion without parentheses would give e.id > 10 or (e.id < 0 and e.salary > 6000), which
    // matches all 30 rows from 11 to 40; grouped properly, 9 rows remain.
    for (const char16_t* select :
         {u"select e.id, e.name, e.salary from emp e where e.id > :minid or e.id < 0 order by e.id",
          u"ZVSELECT(TABLE(NAME=~\"emp~\" ALIAS=~\"e~\") COLUMN(NAME=~\"e.id~\") COLUMN(NAME=~\"e.name~\")"
          u" COLUMN(NAME=~\"e.salary~\") WHERE(EXP1=~\"e.id~\" OP=~\">~\" EXP2=~\":minid~\" LOGIC=~\"or~\")"
          u" WHERE(EXP1=~\"e.id~\" OP=~\"<~\" EXP2=~\"0~\")) ORDER(NAME=~\"e.id~\" ASC=yes)"
          u" ARG(NAME=~\"minid~\" TYPE=number)"}) {
        std::u16string text = definition(select);
        // The first quote, parenthesis and line end in a row are where the table part closes. The
        // replacement puts the arguments there, and the last parenthesis of the arguments text
        // closes the table again.
        text.replace(text.find(u"\")\r\n"), 4, u"\"" + arguments + u"\r\n");
        TFReportRecord* r = this->report(text);
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
        ASSERT_EQ(DS_AcceptText(r, 1, 3, u"> 6000"), 1);
        double minid = 10;
        // The argument and the block hold pointers to locals, so minid and arg have to stay alive
        // until the retrieve has returned.
        TFRetrieveArgument arg{2, &minid};
        TFRetrieveArgBlock block{1, &arg};
        const std::vector<std::string> expected = this->expectedIds("(e.id > 10 or e.id < 0) and e.salary > 6000");
        EXPECT_EQ(tfDoRetrieve(r, 0, &block), int32_t(expected.size())) << zvshrUtf16ToUtf8(select);
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
        EXPECT_EQ(this->ids(r), expected) << zvshrUtf16ToUtf8(select);
    }
    EXPECT_TRUE(this->prompts.empty()) << this->prompts.front();
}

// The host's criteria handler: the statement it was asked with, and its answer.
std::u16string askedStatement;
// The statement to run in place of the report's own. An empty text makes the handler pass back
// null, meaning no replacement.
std::u16string handlerText;
// With 1 the retrieve goes on, with 0 it ends.
int32_t handlerAnswer = 0;
// The handler has no parameter for data of the caller's own, so the test talks to it through these
// globals. The pointer it returns belongs to handlerText and holds only until that string changes.
int32_t criteriaHandler(TFReportRecord*, const char16_t* statement, const char16_t** replaced) {
    askedStatement = statement;
    *replaced = handlerText.empty() ? nullptr : handlerText.c_str();
    return handlerAnswer;
}

TYPED_TEST(QueryMode, TheHostsCriteriaHandlerReplacesOrEndsTheStatement) {
    std::u16string text = definition(kSql);
    // The 17 characters replaced are exactly dbname="e.salary"; they are put back with
    // criteria.dialog=yes added to the same column.
    text.replace(text.find(u"dbname=\"e.salary\""), 17, u"dbname=\"e.salary\" criteria.dialog=yes");
    TFReportRecord* r = this->report(text);
    // The host word is an untyped pointer, so the compiler cannot check the handler's signature
    // against the one it will be called with; the two must be kept in step by hand.
    r->reportObject->hostWords().criteriaDialogHandler = reinterpret_cast<void*>(&criteriaHandler);
    handlerAnswer = 1;
    handlerText = u"select e.id, e.name, e.salary from emp e where e.salary > 7000 order by e.id";
    const std::vector<std::string> expected = this->expectedIds("e.salary > 7000");
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), int32_t(expected.size()));
    // The handler is shown the report's own select, although the rows come from the replacement.
    EXPECT_EQ(askedStatement, kSql);
    EXPECT_EQ(this->ids(r), expected);
    // A refusal ends the retrieve with nothing run.
    handlerAnswer = 0;
    // Cleared so that the check after the retrieve proves the handler was asked again. The
    // replacement text is still set, so the refusal counts even when a new statement comes with
    // it.
    askedStatement.clear();
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), -1);
    EXPECT_EQ(askedStatement, kSql);
    // The six rows of the previous retrieve are gone too.
    EXPECT_EQ(DS_RowCount(r), 0);
}

TYPED_TEST(QueryMode, ValuesMatchOnlyWhatTheySay) {
    struct Case {
        uint32_t column;
        const char16_t* text;
        const char* where;
    };
    // Each typed text is paired with a condition whose literal was escaped by hand. The first two
    // mean the same name, typed without and with quotes, and match only row 4; the list matches
    // rows 5 and 6. The last pattern matches no name, so there the right result is empty.
    const Case cases[] = {
        {2, u"x' or '1'='1", "e.name = 'x'' or ''1''=''1'"},
        {2, u"= 'x'' or ''1''=''1'", "e.name = 'x'' or ''1''=''1'"},
        {2, u"in ('a', 'b'' or ''1''=''1')", "e.name in ('a', 'b'' or ''1''=''1')"},
        {2, u"O'Brien", "e.name = 'O''Brien'"},
        {2, u"like '%'' or 1=1 --'", "e.name like '%'' or 1=1 --'"},
    };
    for (const Case& c : cases) {
        TFReportRecord* r = this->report(definition(kSql));
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
        ASSERT_EQ(DS_AcceptText(r, 1, c.column, c.text), 1) << zvshrUtf16ToUtf8(c.text);
        const std::vector<std::string> expected = this->expectedIds(c.where);
        EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), int32_t(expected.size())) << zvshrUtf16ToUtf8(c.text);
        ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
        EXPECT_EQ(this->ids(r), expected) << zvshrUtf16ToUtf8(c.text);
        // Had a quote in the value ended the literal, the rest would have become a condition such
        // as '1'='1' that is true for all 40 rows.
        EXPECT_LT(expected.size(), 40u);
    }
}

TYPED_TEST(QueryMode, ParentValuesAreLiteralsOfTheParentsRow) {
    const std::u16string parentText =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(20) name=pname dbname=\"pname\") column=(type=number name=pid dbname=\"pid\")"
        u" column=(type=char(20) name=ptext dbname=\"ptext\"))\r\n"
        u"column(band=detail id=1 name=pname x=\"0\" y=\"0\" height=\"16\" width=\"40\")"
        u" column(band=detail id=2 name=pid x=\"44\" y=\"0\" height=\"16\" width=\"40\")"
        u" column(band=detail id=3 name=ptext x=\"88\" y=\"0\" height=\"16\" width=\"40\")\r\n";
    // The parent's rows are typed in and never retrieved, so it needs no transaction.
    TFReportRecord* parent = this->report(parentText, false);
    // A row position of 0 appends, as the answers 1 and then 2 show.
    ASSERT_EQ(DS_InsertRow(parent, 0), 1);
    ASSERT_EQ(DS_InsertRow(parent, 0), 2);
    ASSERT_EQ(DS_AcceptText(parent, 1, 1, u"O'Brien"), 1);
    ASSERT_EQ(DS_AcceptText(parent, 1, 2, u"5"), 1);
    ASSERT_EQ(DS_AcceptText(parent, 1, 3, u"1) or (1=1"), 1);
    // Row 2 had nothing typed into it. Its null number serves the case below that expects "is
    // NULL".
    ASSERT_EQ(tfTableRows(parent->table)->primary->GetItem(1, 2), nullptr) << "a new row's number is null";

    TFReportRecord* r = this->report(definition(kSql));
    // Query mode has to be switched on before the report is made a child, because a nested child
    // refuses it.
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    // Outside a nested report a colon starts no value.
    EXPECT_EQ(tfQuerySetCriterionText(r, u":pid", 1, 0), 1);
    EXPECT_EQ(tfQuerySetCriterionText(r, u":pname", 2, 0), 1);

    // The report as the child of the parent's row.
    struct ChildOf {
        TFReportRecord* child;
        // Ties the report to its parent for the rest of the test. The destructor undoes the link
        // and the flag, also when a failed ASSERT returns early, so TearDown destroys the child as
        // an ordinary report.
        ChildOf(TFReportRecord* c, TFReportRecord* p) : child(c) {
            child->state2 |= TF_STATE2_NESTED_CHILD;
            tfNestedLinkMake(child)->parent = p;
        }
        ~ChildOf() {
            child->state2 &= ~TF_STATE2_NESTED_CHILD;
            tfNestedLinkFree(child);
        }
    } bound(r, parent);
    // The name is checked against the parent's columns as soon as the criterion is set, without
    // waiting for the clause to be built.
    EXPECT_EQ(tfQuerySetCriterionText(r, u":nosuch", 1, 0), 1);

    struct Case {
        uint32_t column;
        const char16_t* text;
        int32_t parentRow;      // 0-based
        const char16_t* where;
        const char* condition;  // what the clause must select, or null when it selects nothing
    };
    // The type of the parent's column decides how its value is written: 5 from the number column
    // stays bare, O'Brien from the text column is quoted with its quote doubled. A null turns the
    // assumed "=" into "is", since comparing with = NULL is never true in SQL.
    const Case cases[] = {
        {1, u":pid", 0, u"(((e.id =  5)))", "e.id = 5"},
        {1, u"> :pid", 0, u"(((e.id >  5)))", "e.id > 5"},
        {2, u":pname", 0, u"(((e.name = 'O''Brien')))", "e.name = 'O''Brien'"},
        // Text in a numeric column's parent value is a string literal, never SQL.
        {1, u":ptext", 0, u"(((e.id = '1) or (1=1')))", nullptr},
        {3, u":pid", 1, u"(((e.salary is  NULL)))", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        // Removes the previous case's criterion, which may be in another column and would
        // otherwise be joined with "and".
        tfQueryClear(r);
        r->nestedLink->boundRow = c.parentRow;
        ASSERT_EQ(tfQuerySetCriterionText(r, c.text, c.column, 0), 0);
        std::u16string where;
        ASSERT_EQ(tfQueryBuildWhere(r, this->t, kSql, where), 0);
        EXPECT_EQ(where, c.where);
        // Cases without a condition are checked by the clause text alone. Running them could fail
        // on PostgreSQL, which does not convert a text like this one to a number.
        if (c.condition == nullptr) continue;
        std::vector<std::string> selected;
        for (auto& row : zvtRows(this->t, "select e.id from emp e where " + zvshrUtf16ToUtf8(where) + " order by e.id"))
            selected.push_back(row[0]);
        EXPECT_EQ(selected, this->expectedIds(c.condition));
        EXPECT_FALSE(selected.empty());
    }

    // A parent row that is gone leaves nothing to compare with: the build fails.
    r->nestedLink->boundRow = 7;
    std::u16string where;
    EXPECT_EQ(tfQueryBuildWhere(r, this->t, kSql, where), 68);
    // The message is left on the transaction and quotes the reference as it was typed.
    EXPECT_NE(zvshrUtf16ToUtf8(this->t->errorText).find(":pid"), std::string::npos);
}

TYPED_TEST(QueryMode, TheHostServicesGiveTheColumnsGridAndTheCriteria) {
    // The grid of the columns compiles, whatever its database names hold.
    const std::u16string odd = u"release 11;\r\ndetail(height=20)\r\n"
                               u"table(column=(type=long name=id dbname=\"e.id\")"
                               u" column=(type=char(40) name=name dbname=\"e.~\"na me~\"\")"
                               u" column=(type=decimal(2) name=salary dbname=\"e.salary\")"
                               u" retrieve=\"select e.id, e.name, e.salary from emp e\")\r\n" +
                               columns() + u"\r\n";
    for (const std::u16string& text : {definition(kSql), odd}) {
        TFReportRecord* r = this->report(text);
        char16_t* grid = nullptr;
        ASSERT_EQ(tfBuildColumnsSyntax(r, &grid, nullptr), 1);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* built = tfCompile(grid, error, nullptr, 0);
        ASSERT_TRUE(built) << zvshrUtf16ToUtf8(error) << "\n" << zvshrUtf16ToUtf8(grid);
        tfSyntaxFree(r->heap, grid);
        // Columns are numbered from 1, so three columns take four descriptors.
        ASSERT_EQ(built->table->descriptorCount, 4);
        const uint8_t types[] = {TF_COL_LONG, TF_COL_CHAR, TF_COL_DECIMAL};
        for (uint16_t c = 1; c <= 3; ++c) {
            EXPECT_EQ(zvshrUtf16ToUtf8(built->table->columns[c].name), "column_" + std::to_string(c));
            EXPECT_EQ(built->table->columns[c].type, types[c - 1]);
            // The grid's columns get neutral names, column_1 and so on; the link back to the
            // source column is its database name, kept as the alias.
            EXPECT_EQ(std::u16string(built->table->columns[c].dbAlias), std::u16string(r->table->columns[c].dbName));
        }
        // One more than the 40 characters declared for the name column.
        EXPECT_EQ(built->table->columns[2].width, 41u);
        EXPECT_EQ(built->table->columns[3].places, 2);
        // This report was compiled directly and not through report(), so TearDown does not know
        // it.
        tfFree(built);
        EXPECT_EQ(tfBuildColumnsSyntax(r, nullptr, nullptr), 0);
    }

    // The criteria rows in use as data text, and through the external table.
    TFReportRecord* r = this->report(definition(kSql));
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    EXPECT_EQ(tfGetCriteriaDataText(r), u"");
    ASSERT_EQ(DS_AcceptText(r, 2, 3, u"> 6000"), 1);
    // Only the rows and columns in use are written. The empty row 1 and the empty columns before
    // the salary add no line ends or tabs, unlike in tabulaform.data.
    EXPECT_EQ(tfGetCriteriaDataText(r), u"> 6000");
    IZV_TF_ExternalFunctions* table = CreateExternalFunctions();
    TFReportRecord* host = this->report(definition(kSql));
    EXPECT_EQ(table->table->GetCriteriaDataText(table, host, r), 1);
    // The text is left in the host words of the report passed first; the criteria are read from
    // the second.
    EXPECT_EQ(std::u16string(host->reportObject->hostWords().reportText), u"> 6000");
    EXPECT_EQ(table->table->GetCriteriaDataText(table, host, nullptr), 0);
    // A starting value that neither service gives as its verdict, so a verdict that was never
    // written would show.
    int32_t verdict = -1;
    ASSERT_EQ(table->table->QueryCriteriaText(table, r, 1, 2, reinterpret_cast<intptr_t>(u"like 'A%'"), &verdict), 1);
    // The call itself answers 1 when it was carried out; the verdict is separate. For
    // QueryCriteriaText 0 means the criterion is accepted and 1 that it is refused.
    EXPECT_EQ(verdict, 0);
    EXPECT_EQ(tokensText(tfQueryModeOf(r)->slot(2, 0)), "like|A%");
    ASSERT_EQ(table->table->QueryCriteriaText(table, r, 1, 3, reinterpret_cast<intptr_t>(u"lots"), &verdict), 1);
    EXPECT_EQ(verdict, 1);
    ASSERT_EQ(table->table->AcceptQueryText(table, r, 3, 3, reinterpret_cast<intptr_t>(u"< 4000"), &verdict), 1);
    // Here the verdict runs the other way: AcceptQueryText gives 1 for an accepted text, like
    // DS_AcceptText.
    EXPECT_EQ(verdict, 1);
    EXPECT_EQ(this->cell(r, 3, 3), "< 4000");
    intptr_t built = -1;
    char16_t* grid = nullptr;
    // The address of the grid pointer is passed as an integer, and the service writes the new
    // text's address through it.
    ASSERT_EQ(table->table->BuildColumnsSyntax(table, r, reinterpret_cast<intptr_t>(&grid), 0, &built), 1);
    EXPECT_EQ(built, 1);
    ASSERT_TRUE(grid);
    EXPECT_NE(std::u16string(grid).find(u"name=column_3"), std::u16string::npos);
    // The host's grid report set up after the columns: their database names, and
    // only those asking for criteria shown.
    TFReportRecord* criteria = this->report(grid, false);
    // The text was allocated from r's heap, not from that of the report compiled from it.
    tfSyntaxFree(r->heap, grid);
    ASSERT_TRUE(criteria);
    // Set directly on the compiled report, so that of the three columns only the salary asks for
    // criteria.
    r->table->columns[3].flags |= TF_COLF_CRITERIA_DIALOG;
    EXPECT_EQ(table->table->SetupCriteriaReport(table, criteria, r), 1);
    // The hidden column 1 gets its database name as well; visibility is the only thing the flag
    // changes here.
    EXPECT_EQ(std::u16string(criteria->table->columns[3].dbName), u"e.salary");
    EXPECT_EQ(std::u16string(criteria->table->columns[1].dbName), u"e.id");
    for (const auto& [request, answer] : {std::pair{u"column_1.visible", u"0"}, std::pair{u"column_3.visible", u"1"}}) {
        char16_t* described = tfDescribeReport(criteria, request);
        EXPECT_EQ(std::u16string(described), answer) << zvshrUtf16ToUtf8(request);
        tfReportTextFree(criteria, described);
    }
    EXPECT_EQ(table->table->SetupCriteriaReport(table, criteria, nullptr), 0);
    table->table->Release(table);

    // Whether the criteria can apply.
    EXPECT_EQ(tfCanApplyCriteria(nullptr, r), 1);
    // Three answers have to be told apart: 1 when criteria can apply, 0 when they cannot, and -5
    // when there is no report to ask about.
    EXPECT_EQ(tfCanApplyCriteria(nullptr, nullptr), -5);
    TFReportRecord* procedure = this->report(definition(kSql));
    procedure->table->sourceKind = TF_SOURCE_PROCEDURE;
    EXPECT_EQ(tfCanApplyCriteria(nullptr, procedure), 0);
    TFReportRecord* nested = this->report(definition(kSql));
    nested->state2 |= TF_STATE2_NESTED_CHILD;
    EXPECT_EQ(tfCanApplyCriteria(nullptr, nested), 0);
    nested->state2 &= ~TF_STATE2_NESTED_CHILD;
}

TYPED_TEST(QueryMode, UpdateAndResetInQueryModeWorkOnTheRowsTheyMean) {
    // An update sends the data rows kept aside, not the criteria shown.
    const std::u16string updatable =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"emp.id\" key=yes)"
        u" column=(type=char(40) name=name dbname=\"emp.name\")"
        u" column=(type=decimal(2) name=salary dbname=\"emp.salary\" update=yes)"
        u" retrieve=\"select emp.id, emp.name, emp.salary from emp order by emp.id\" update=\"emp\" updatewhere=0)\r\n" +
        columns() + u"\r\n";
    TFReportRecord* r = this->report(updatable);
    ASSERT_EQ(tfDoRetrieve(r, 0, nullptr), 40);
    // Changes a data row before query mode starts. The criterion typed later goes into the same
    // row and column, so an update that mixed up the two sets of rows would send "> 7000" or
    // nothing.
    ASSERT_EQ(DS_AcceptText(r, 1, 3, u"1234.50"), 1);
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    ASSERT_EQ(DS_AcceptText(r, 1, 3, u"> 7000"), 1);
    ASSERT_EQ(tfDoUpdate(r, 0, 0), 0) << ::testing::PrintToString(this->prompts);
    // Back ends may write the value as 1234.5 or 1234.50; the first six characters agree.
    EXPECT_EQ(zvtRows(this->t, "select salary from emp where id = 1")[0][0].substr(0, 6), "1234.5");
    EXPECT_NE(r->state1 & TF_STATE1_QUERYMODE, 0u) << "the criteria are shown again";
    EXPECT_EQ(DS_RowCount(r), 24);
    EXPECT_EQ(this->cell(r, 1, 3), "> 7000");

    // Typed reads of a criteria cell read the criterion as text, never as a number
    // or a date.
    char16_t text[32] = {};
    char16_t* into = text;
    EXPECT_EQ(tfItemGetTextEx(r->table, r, 0, 1, 3, &into, false, 32, nullptr, nullptr, 0), TF_ITEM_OK);
    EXPECT_EQ(std::u16string(text), u"> 7000");
    EXPECT_EQ(tfItemGetLength(r->table, r, 0, 1, 3, false), 6);
    double number = 0;
    // The cell is in a decimal column, but what it holds is the text "> 7000", so a read into a
    // double or a decimal is refused.
    EXPECT_EQ(tfReportGetItemValue(r, 1, 3, &number, 2, 0, false), TF_ITEM_BAD_KIND);
    TFDecimal decimal{};
    EXPECT_EQ(tfReportGetItemValue(r, 1, 3, &decimal, 10, 0, false), TF_ITEM_BAD_KIND);

    // A reset empties the criteria shown; the next retrieve selects every row.
    ASSERT_EQ(tfResetReport(r), 1);
    // The reset leaves the report in query mode with its 24 rows, now empty.
    EXPECT_EQ(DS_RowCount(r), 24);
    EXPECT_EQ(this->cell(r, 1, 3), "");
    // All 40 rows count, including row 1 with its changed salary, because no criterion is left to
    // narrow the select.
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), 40);
}

TYPED_TEST(QueryMode, ARefusedCriterionSaysWhy) {
    TFReportRecord* r = this->report(definition(kSql, u"criteria.required=yes"));
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    EXPECT_EQ(DS_AcceptText(r, 1, 2, u"in (a, b"), 0);
    EXPECT_EQ(DS_AcceptText(r, 1, 3, u"> 5000"), 0);
    // Equality is assumed when no operator is typed, so a bare value meets the rule for a required
    // column.
    EXPECT_EQ(DS_AcceptText(r, 1, 3, u"5000.50"), 1);
    EXPECT_EQ(DS_AcceptText(r, 2, 3, u"> 7000"), 0) << "a second value with another operator means or";
    const std::string required = "One or more values for 'salary' must be provided. Only equality (=) is allowed.";
    // One prompt for each of the three refusals, in order: the list that is never closed gets the
    // general message, the two salary texts get the one for required columns. The accepted value
    // adds none.
    EXPECT_EQ(this->prompts, (std::vector<std::string>{"Specified criterion is invalid.", required, required}));
    EXPECT_EQ(this->cell(r, 1, 3), "5000.50");
    // A refused text is not kept in its cell, and the accepted one in the row above stays as it
    // was.
    EXPECT_EQ(this->cell(r, 2, 3), "");
}

TYPED_TEST(QueryMode, AReportOnItsOwnConnectionAppliesItsCriteria) {
    TFReportRecord* r = this->report(definition(kSql), false);
    const std::vector<std::u16string> settings = zvtStoredSettings(TypeParam::postgres);
    // The settings are copied into the report's own heap, since the vector they come from lives
    // only as long as this test body.
    for (int i = 0; i < 8; ++i) r->table->connectSettings[i] = zvshrPoolStrDup(r->heap, settings[i].c_str(), 0);
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=yes"));
    ASSERT_EQ(DS_AcceptText(r, 1, 3, u"> 7000"), 1);
    // The expected rows are read through the fixture's connection while the report uses its own;
    // both see the same committed table.
    const std::vector<std::string> expected = this->expectedIds("e.salary > 7000");
    EXPECT_EQ(tfDoRetrieve(r, 0, nullptr), int32_t(expected.size()));
    ASSERT_TRUE(this->modify(r, u"tabulaform.querymode=no"));
    EXPECT_EQ(this->ids(r), expected);
}

TYPED_TEST(QueryMode, QueryModeIsRefusedWhereCriteriaCannotApply) {
    // A single where clause cannot simply be added to these: a union has two selects, the second
    // has a select nested in its condition, and the third hides a union inside a structured table
    // name.
    for (const char16_t* select : {u"select e.id, e.name, e.salary from emp e union select 1, 'x', 2",
                                   u"select e.id, e.name, e.salary from emp e where e.id in (select id from emp)",
                                   u"ZVSELECT(TABLE(NAME=~\"emp UNION emp~\") COLUMN(NAME=~\"id~\"))"}) {
        TFReportRecord* r = this->report(definition(select));
        EXPECT_FALSE(tfCanChangeQueryMode(r)) << zvshrUtf16ToUtf8(select);
        EXPECT_EQ(tfCanChangeQryMode(nullptr, r), 0) << zvshrUtf16ToUtf8(select);
        EXPECT_FALSE(this->modify(r, u"tabulaform.querymode=yes"));
        // The sort row is refused as well, so it offers no second way into query mode.
        EXPECT_FALSE(this->modify(r, u"tabulaform.querysort=yes"));
        EXPECT_EQ(r->state1 & TF_STATE1_QUERYMODE, 0u);
    }
    EXPECT_EQ(tfCanChangeQryMode(nullptr, this->report(definition(kSql))), 1);
    for (uint16_t style : {2, 3, 4, 7}) {
        TFReportRecord* r = this->report(definition(kSql));
        // The style is set on the compiled record, so the report differs from an accepted one in
        // this field alone.
        r->processing = style;
        EXPECT_FALSE(this->modify(r, u"tabulaform.querymode=yes")) << style;
    }
    TFReportRecord* nested = this->report(definition(kSql));
    nested->state2 |= TF_STATE2_NESTED_CHILD;
    EXPECT_FALSE(this->modify(nested, u"tabulaform.querymode=yes"));
    TFReportRecord* procedure = this->report(definition(kSql));
    procedure->table->sourceKind = TF_SOURCE_PROCEDURE;
    EXPECT_FALSE(this->modify(procedure, u"tabulaform.querymode=yes"));
}

} // namespace
