// LIKE, distinct counts and filters over 10,000 retrieved rows answer what SQLite
// answers over the same table: each filter leaves the rows SQLite's where clause
// selects (LIKE made case-sensitive there, as the engine's is), and each distinct
// count is SQLite's count(distinct ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "tests/db/db_backends.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"

namespace {

constexpr int kRows = 10'000;

// Each test gets a fresh table and a windowless report that has retrieved it whole. The same
// connection then answers the plain SQL, so both sides of a comparison see the same rows.
class LikeDistinctCrossCheck : public ::testing::Test {
protected:
    void SetUp() override {
        t = zvtConnect(SqliteBackend::spec());
        ASSERT_EQ(t->errorCode, 0);
        // Names mix cases, wildcard characters and repeats; salaries and dates repeat
        // in cycles of their own, some of them null.
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(24), salary REAL, hired DATE)"), 0)
            << zvtError(t);
        // Row 1 shows the pattern: char(72) and char(110) give "Hn", two characters from position
        // 2 give "n_", and 7919 % 1003 gives 898, so the name is "Hnn_898". Its salary is 1000 +
        // 31 * 2.5 = 1077.5 and its date 1991-02-02. Names are null at multiples of 97 (103 rows),
        // salaries at multiples of 89 (112 rows).
        ASSERT_EQ(zvtExec(t, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_string(kRows) +
                                 ") INSERT INTO emp SELECT i,"
                                 " CASE WHEN i % 97 = 0 THEN NULL ELSE"
                                 "  char(65 + (i * 7) % 26) || char(97 + (i * 13) % 26) ||"
                                 "  substr('an_e%aNnE-', 1 + i % 9, 1 + i % 4) || ((i * 7919) % 1003) END,"
                                 " CASE WHEN i % 89 = 0 THEN NULL ELSE 1000 + ((i * 31) % 150) * 2.5 END,"
                                 " printf('%04d-%02d-%02d', 1990 + i % 7, 1 + i % 12, 1 + i % 5) FROM n"),
                  0)
            << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        zvtExec(t, "PRAGMA case_sensitive_like = ON");

        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=long name=id dbname=\"id\") column=(type=char(24) name=name dbname=\"name\")"
            u" column=(type=number name=salary dbname=\"salary\") column=(type=date name=hired dbname=\"hired\")"
            u" retrieve=\"select id, name, salary, hired from emp order by id\")\r\n",
            error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        // The report needs a control before it can take a transaction and retrieve, and this makes
        // one without a window.
        ASSERT_EQ(tfCreateControl(object), 1);
        DS_SetTrans(record, t);
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), kRows);
    }
    void TearDown() override {
        // The report goes first, as it still refers to the transaction freed on the next line.
        if (record != nullptr) DS_Destroy(record);
        if (t != nullptr) zvshrDbiFreeStatement(t);
        SqliteBackend::cleanUp();
    }

    // The ids SQLite selects with the condition, as texts in sorted order.
    std::vector<std::string> sqliteIds(const std::string& condition) {
        std::vector<std::string> ids;
        for (const auto& row : zvtRows(t, "select id from emp where " + condition)) ids.push_back(row[0]);
        // As texts "10" sorts before "2". That does no harm, because filteredIds() sorts the same
        // way and the two lists are compared whole.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The ids the report keeps after filtering all its rows with the expression, sorted
    // the same way.
    std::vector<std::string> filteredIds(const std::u16string& expression) {
        EXPECT_EQ(DS_SetFilter(record, u""), 0);
        EXPECT_EQ(DS_Filter(record), 0);
        // The rows hidden by the case before must be back first, or this case would filter what
        // that one left.
        EXPECT_EQ(DS_RowCount(record), kRows);
        EXPECT_EQ(DS_SetFilter(record, expression.c_str()), 0) << zvshrUtf16ToUtf8(expression);
        // DS_Filter answers the number of rows it hid, so that number and the rows left must add
        // up to kRows.
        const int32_t hidden = DS_Filter(record);
        EXPECT_EQ(hidden, kRows - DS_RowCount(record));
        std::vector<std::string> ids;
        char16_t text[32];
        // The DS_ calls count rows and columns from 1, and column 1 is the id.
        for (int32_t row = 1; row <= DS_RowCount(record); ++row) {
            DS_GetItemFormatted(record, row, 1, text, 32);
            ids.push_back(zvshrUtf16ToUtf8(text));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::string describe(const std::u16string& request) {
        char16_t* answer = tfDescribeReport(record, request.c_str());
        std::string out = answer ? zvshrUtf16ToUtf8(answer) : "";
        // The answer is a text of the report's and goes back to it, so it is copied into a
        // std::string first.
        tfReportTextFree(record, answer);
        return out;
    }

    ZVDbiTransaction* t = nullptr;
    TFReportRecord* record = nullptr;
};

TEST_F(LikeDistinctCrossCheck, FiltersKeepTheRowsSqliteSelects) {
    struct Case {
        const char16_t* engine;
        const char* sqlite;
    };
    // The patterns are made to meet the generated names: row 8 is "EaE163" and matches '__E%', row
    // 1 is "Hnn_898" and matches 'Hn%8'. After the escape character a % or _ stands for itself.
    const Case cases[] = {
        {u"name like 'A%'", "name like 'A%'"},
        {u"name like '%an_e%1'", "name like '%an_e%1'"},
        {u"name like '%n%E%'", "name like '%n%E%'"},
        {u"name like '__E%'", "name like '__E%'"},
        {u"name like '%!%%' escape '!'", "name like '%!%%' escape '!'"},
        {u"name like '%!_e%' escape '!'", "name like '%!_e%' escape '!'"},
        {u"name like 'Hn%8' or name like '%a_'", "name like 'Hn%8' or name like '%a_'"},
        // a null name is not like anything, so its negation holds
        {u"salary > 1200 and not (name like '%a%')", "salary > 1200 and coalesce(name not like '%a%', 1)"},
        {u"salary between 1100 and 1150 and hired > date('1993-01-01')",
         "salary between 1100 and 1150 and hired > '1993-01-01'"},
        {u"isnull(name) or isnull(salary)", "name is null or salary is null"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> expected = sqliteIds(c.sqlite);
        // An empty list would also be matched by a filter that wrongly hides every row, so each
        // condition must select something.
        EXPECT_FALSE(expected.empty()) << c.sqlite << " selects nothing: a weak case";
        EXPECT_EQ(filteredIds(c.engine), expected) << c.sqlite;
    }
}

TEST_F(LikeDistinctCrossCheck, DistinctCountsAreSqlitesCounts) {
    struct Case {
        const char16_t* engine;
        const char* sqlite;
    };
    // SQL's count(distinct ...) leaves nulls out. In the case of two columns the dates are never
    // null, so the salary alone decides which rows count singly: the 112 null salaries are added
    // to the distinct pairs.
    const Case cases[] = {
        {u"count(salary for all distinct)", "select count(distinct salary) from emp"},
        {u"count(name for all distinct)", "select count(distinct name) from emp"},
        {u"count(hired for all distinct)", "select count(distinct hired) from emp"},
        // a row whose distinct values hold a null takes part on its own
        {u"count(id for all distinct salary, hired)",
         "select (select count(*) from (select distinct salary, hired from emp where salary is not null))"
         " + (select count(*) from emp where salary is null)"},
        {u"sum(salary for all distinct)", "select sum(distinct salary) from emp"},
    };
    for (const Case& c : cases) {
        const std::string expected = zvtRows(t, c.sqlite).at(0).at(0);
        // The texts are compared as numbers, so "150" and "150.0" would agree. Exact equality is
        // possible because counts are whole and salaries go in steps of 2.5, which a double holds
        // exactly: the 150 distinct ones add up to 177937.5.
        EXPECT_EQ(std::stod(describe(u"evaluate('" + std::u16string(c.engine) + u"', 1)")), std::stod(expected))
            << c.sqlite;
    }
}

}  // namespace
