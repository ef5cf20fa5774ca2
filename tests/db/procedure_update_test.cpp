/*
 * Stored-procedure updates on PostgreSQL: output and in-out arguments come back into
 * the row without marking it, computed-field, expression and unused arguments reach
 * the procedure as texts and nulls, and a failed update puts back what outputs
 * replaced. What the procedures saw is read back through a second connection.
 */
#include <string>
#include <vector>

#include "db/update_rows.h"
#include "rows/report_items.h"
#include "update_fixture.h"

namespace {

class ProcedureUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(PostgresBackend);
        spec = PostgresBackend::spec();
        ZVDbiTransaction* setup = zvtConnect(spec);
        for (const char* sql :
             {"DROP TABLE IF EXISTS t", "DROP TABLE IF EXISTS seen",
              "CREATE TABLE t (id SERIAL PRIMARY KEY, name VARCHAR(20), salary DOUBLE PRECISION, qty INTEGER)",
              "INSERT INTO t (name, salary, qty) VALUES ('Ann', 100.5, 1), ('Bob', 200, 2), ('Cid', 300, NULL)",
              "CREATE TABLE seen (id INTEGER, comp VARCHAR(40), expr VARCHAR(40), nul VARCHAR(40), unused INTEGER)"})
            ASSERT_EQ(zvtExec(setup, sql), 0) << sql << ": " << zvtError(setup);
        zvshrDbiCommit(setup);
        zvshrDbiFreeStatement(setup);
        host = zvtConnect(spec);
        site.host = host;
    }
    void TearDown() override {
        if (host) zvshrDbiFreeStatement(host);
    }
    // Creates (or replaces) a procedure and commits it.
    void procedure(const std::string& sql) {
        ZVDbiTransaction* setup = zvtConnect(spec);
        ASSERT_EQ(zvtExec(setup, "CREATE OR REPLACE PROCEDURE " + sql), 0) << zvtError(setup);
        zvshrDbiCommit(setup);
        zvshrDbiFreeStatement(setup);
    }
    // Rows of a query as "a|b|..." texts through a connection of its own.
    std::vector<std::string> database(const std::string& sql) {
        ZVDbiTransaction* other = zvtConnect(spec);
        std::vector<std::string> out;
        for (const auto& row : zvtRows(other, sql)) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + row[i];
            out.push_back(line);
        }
        zvshrDbiFreeStatement(other);
        return out;
    }
    int32_t update(UpdateReport& r, bool keepStatuses) { return tfUpdateRows(&site, r.get(), keepStatuses, true); }

    std::string spec;
    ZVDbiTransaction* host = nullptr;
    UpdateTestSite site;
};

// Outputs are written into the row in the order of the arguments, whatever the column
// type; the items they fill are not marked changed, so with statuses kept only the
// typed edit (qty) stays modified.
TEST_F(ProcedureUpdateTest, OutputsComeBackIntoTheRowUnmarked) {
    struct Case {
        const char* name;
        std::string procedure;
        std::string arguments;
        std::vector<std::string> row;        // row 1 of the report after the update
        std::vector<std::string> database;   // row 1 of t
        std::vector<int> columnsUnmarked;
    } cases[] = {
        {"char out",
         "stamp(p_id integer, OUT p_name varchar, p_qty integer) LANGUAGE plpgsql AS $$ BEGIN "
         "UPDATE t SET qty = p_qty WHERE id = p_id; p_name := 'Stamped ' || p_id; END $$",
         "(\"p_id\", column(\"id\", orig, in)) (\"p_name\", column(\"name\", new, out)) "
         "(\"p_qty\", column(\"qty\", new, in))",
         {"1|Stamped 1|100.5|7"}, {"1|Ann|100.5|7"}, {2}},
        {"number inout",
         "twice(p_id integer, INOUT p_salary double precision, p_qty integer) LANGUAGE plpgsql AS $$ BEGIN "
         "p_salary := p_salary * 2; UPDATE t SET salary = p_salary, qty = p_qty WHERE id = p_id; END $$",
         "(\"p_id\", column(\"id\", orig, in)) (\"p_salary\", column(\"salary\", new, inout)) "
         "(\"p_qty\", column(\"qty\", new, in))",
         {"1|Ann|201|7"}, {"1|Ann|201|7"}, {3}},
        {"two outputs in order",
         "both_ways(p_id integer, INOUT p_qty integer, OUT p_name varchar) LANGUAGE plpgsql AS $$ BEGIN "
         "UPDATE t SET qty = p_qty + 1 WHERE id = p_id; p_qty := p_qty + 1; p_name := 'N' || p_qty; END $$",
         "(\"p_id\", column(\"id\", orig, in)) (\"p_qty\", column(\"qty\", new, inout)) "
         "(\"p_name\", column(\"name\", new, out))",
         {"1|N8|100.5|8"}, {"1|Ann|100.5|8"}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site.reset();
        procedure(c.procedure);
        const std::string method = c.procedure.substr(0, c.procedure.find('('));
        UpdateReport r("update=\"t\" update.type=SP update.method=\"" + method + "\" update.arguments=(" +
                       c.arguments + ")");
        r.load(host);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 4, u"7"), 0);
        ASSERT_EQ(update(r, true), TF_UPDATE_DONE) << site.errorMessage;
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        EXPECT_EQ(r.rows()[0], c.row[0]);
        EXPECT_EQ(database("SELECT id, name, salary, qty FROM t WHERE id = 1"), c.database);
        for (int column : c.columnsUnmarked)
            EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, column, TF_BUFFER_PRIMARY), 0) << column;
        EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 4, TF_BUFFER_PRIMARY), 1);
        ASSERT_EQ(zvtExec(host, "UPDATE t SET name = 'Ann', salary = 100.5, qty = 1 WHERE id = 1"), 0);
        ASSERT_EQ(zvshrDbiCommit(host), 0);
    }
}

// A computed field (found by its name in any case), expressions and an unused
// placeholder reach the procedure, each row with its own values; a null expression
// arrives as null, as does the placeholder. The current row is the table's again
// afterwards.
TEST_F(ProcedureUpdateTest, ComputedExpressionAndUnusedArgumentsReachTheProcedure) {
    procedure("note(p_id integer, p_comp varchar, p_expr varchar, p_nul varchar, p_unused integer) "
              "LANGUAGE SQL AS $$ INSERT INTO seen VALUES (p_id, p_comp, p_expr, p_nul, p_unused) $$");
    UpdateReport r("update=\"t\" update.type=SP update.method=\"note\" update.arguments=("
                   "(\"p_id\", column(\"id\", orig, in)) (\"p_comp\", compute(\"LABEL\")) "
                   "(\"p_expr\", expression(\"salary * 2\")) (\"p_nul\", expression(\"qty + 1\")) "
                   "(\"p_unused\", unused))",
                   "",
                   "compute(band=detail name=label x=\"1\" y=\"1\" height=\"10\" width=\"10\" "
                   "expression=\"upper(name) + '-' + string(id)\")\r\n");
    r.load(host);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 3, 2, u"Cyd"), 0);
    r.table()->currentRow = 1;
    ASSERT_EQ(update(r, false), TF_UPDATE_DONE) << site.errorMessage;
    ASSERT_EQ(zvshrDbiCommit(host), 0);
    EXPECT_EQ(database("SELECT id, comp, expr, nul, unused FROM seen ORDER BY id"),
              (std::vector<std::string>{"1|ANNA-1|201|2|NULL", "3|CYD-3|600|NULL|NULL"}));
    EXPECT_EQ(r.table()->currentRow, 1);
}

// Arguments that cannot be given or answered fail the update with the report as it
// was: a computed field the report lacks (nothing is called), an output argument the
// procedure gives no value for (nothing of the call is kept).
TEST_F(ProcedureUpdateTest, ArgumentsThatCannotBeServedFailTheUpdate) {
    procedure("note1(p_comp varchar) LANGUAGE SQL AS $$ INSERT INTO seen (comp) VALUES (p_comp) $$");
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"(\"p_comp\", compute(\"nothing\"))", "names no computed field"},
        {"(\"p_comp\", column(\"name\", new, out))", "gave back 0 values but 1 output arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        site.reset();
        UpdateReport r(std::string("update=\"t\" update.type=SP update.method=\"note1\" update.arguments=(") +
                       c.arguments + ")");
        r.load(host);
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
        const auto before = r.rows();
        EXPECT_EQ(update(r, false), TF_UPDATE_FAILED);
        EXPECT_NE(site.errorMessage.find(c.message), std::string::npos) << site.errorMessage;
        EXPECT_EQ(r.rows(), before);
        EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 0, TF_BUFFER_PRIMARY), 1);
        zvshrDbiRollback(host);
        EXPECT_EQ(database("SELECT comp FROM seen"), std::vector<std::string>{});
    }
}

// PostgreSQL gives no count for a call: a call that touched no row still passes.
TEST_F(ProcedureUpdateTest, ACallTouchingNoRowPasses) {
    procedure("nothing(p_id integer) LANGUAGE SQL AS $$ UPDATE t SET qty = 0 WHERE id = -p_id $$");
    UpdateReport r("update=\"t\" update.type=SP update.method=\"nothing\" update.arguments=("
                   "(\"p_id\", column(\"id\", orig, in)))");
    r.load(host);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    EXPECT_EQ(update(r, false), TF_UPDATE_DONE) << site.errorMessage;
    EXPECT_EQ(site.counted, (std::vector<int>{0, 1, 0}));
}

// When a later row fails, the update rolls back and the values outputs wrote into the
// earlier rows go back to what they were: the report matches the database again and
// keeps its edits for a retry.
TEST_F(ProcedureUpdateTest, AFailedUpdatePutsBackWhatOutputsReplaced) {
    procedure("picky(p_id integer, INOUT p_salary double precision, p_name varchar) LANGUAGE plpgsql AS $$ "
              "BEGIN IF p_id = 2 THEN RAISE EXCEPTION 'no second row'; END IF; "
              "p_salary := p_salary + 1; UPDATE t SET salary = p_salary, name = p_name WHERE id = p_id; END $$");
    UpdateReport r("update=\"t\" update.type=SP update.method=\"picky\" update.arguments=("
                   "(\"p_id\", column(\"id\", orig, in)) (\"p_salary\", column(\"salary\", new, inout)) "
                   "(\"p_name\", column(\"name\", new, in)))");
    r.load(host);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bobby"), 0);
    const auto before = r.rows();
    EXPECT_EQ(update(r, false), TF_UPDATE_FAILED);
    EXPECT_NE(site.errorMessage.find("no second row"), std::string::npos) << site.errorMessage;
    EXPECT_EQ(r.rows(), before);
    EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 0, TF_BUFFER_PRIMARY), 1);
    EXPECT_EQ(database("SELECT id, name, salary FROM t ORDER BY id"),
              (std::vector<std::string>{"1|Ann|100.5", "2|Bob|200", "3|Cid|300"}));
}

}  // namespace
