// Reading and replacing a report's select on both back ends: the checks against the
// database, the update table that follows the select, and texts that are no query.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/select_text.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/row_sharing.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"

namespace {

// Puts both fragments unchanged inside table(...), after two fixed columns, so every report here
// has a long id and a char(20) name. A select fits such a report when it gives two columns of
// these types in this order. An empty fragment leaves its clause out.
std::u16string definitionOf(const char16_t* source, const char16_t* update) {
    return u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\")"
           u" column=(type=char(20) name=name dbname=\"name\") " +
           std::u16string(source) + u" " + update + u")\r\n";
}

template <class B>
class SelectText : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        for (const char* table : {"emp", "dept"}) {
            zvtExec(t, std::string("DROP TABLE IF EXISTS ") + table);
            ASSERT_EQ(zvtExec(t, std::string("CREATE TABLE ") + table + " (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
            ASSERT_EQ(zvtExec(t, std::string("INSERT INTO ") + table + " VALUES (1, 'one')"), 0);
        }
        // Committed at once, so a rollback after a failed statement cannot take the new tables and
        // their rows with it.
        zvshrDbiCommit(t);
        // The handler holds this fixture's address, so TearDown has to put the previous one back
        // before the fixture goes away.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
    }
    // The report goes before the transaction it was given, and the back end is cleaned up last.
    void TearDown() override {
        if (record) DS_Destroy(record);
        if (t) zvshrDbiFreeStatement(t);
        pfSetPromptHandler(previous);
        B::cleanUp();
    }
    // Overwrites record without destroying the one before, so a test that needs a second report
    // calls DS_Destroy first. TearDown destroys the last one.
    TFReportRecord* report(const char16_t* source, const char16_t* update) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        const std::u16string text = definitionOf(source, update);
        record = tfCompile(text.c_str(), error, nullptr, 0);
        EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        EXPECT_EQ(DS_SetTrans(record, t), 1);
        return record;
    }
    // The text comes from the report's own heap and is freed there once it is copied. A nonzero
    // return reads as "(none)", which no select in these tests can equal.
    std::string select() {
        char16_t* text = nullptr;
        if (tfGetSqlSelect(record, &text) != 0) return "(none)";
        std::string out = zvshrUtf16ToUtf8(text);
        zvshrPoolFree(record->heap, text);
        return out;
    }
    std::string updateTable() const {
        return record->table->updateTable ? zvshrUtf16ToUtf8(record->table->updateTable) : "(none)";
    }

    ZVDbiTransaction* t = nullptr;
    TFReportRecord* record = nullptr;
    std::vector<std::string> prompts;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
// Each test below runs once per back end. The fixture is a template, so the test bodies reach its
// members through this->.
TYPED_TEST_SUITE(SelectText, Backends);

TYPED_TEST(SelectText, ANewSelectIsCheckedAgainstTheTable) {
    struct Case {
        const char* select;
        int16_t answer;
        const char* updateTable;
        const char* message;
    };
    // Selecting from two tables is accepted but leaves no update table. A refused select keeps the
    // old table, "emp". Wrong columns or an unknown table bring up one message, while the delete
    // and the select with :who are refused without one.
    const Case cases[] = {
        {"select id, name from emp where id > 0", 1, "emp", nullptr},
        {"select id, name from dept", 1, "dept", nullptr},
        {"select e.id, d.name from emp e, dept d", 1, "(none)", nullptr},
        // An expression that finds no row is checked by its column's type.
        {"select id * 1, name from emp where id > 5", 1, "emp", nullptr},
        {"select id from emp", -1, "emp", "Select Error: Column lists do not match."},
        {"select name, id from emp", -1, "emp", "Select Error: Column lists do not match."},
        {"select id, name from nowhere", -1, "emp", "Select Error: "},
        {"delete from emp", -1, "emp", nullptr},
        {"select id, name from emp where id = :who", -1, "emp", nullptr},
    };
    // Every case starts from a new report on emp, so an update table changed by one case, such as
    // dept, is not carried into the next.
    for (const Case& c : cases) {
        this->prompts.clear();
        if (this->record) DS_Destroy(this->record);
        this->report(u"retrieve=\"select id, name from emp\"", u"update=\"emp\"");
        const std::u16string text = zvshrUtf8ToUtf16(c.select);
        EXPECT_EQ(tfSetSqlSelect(this->record, text.c_str()), c.answer) << c.select;
        EXPECT_EQ(this->updateTable(), c.updateTable) << c.select;
        EXPECT_EQ(this->select(), c.answer == 1 ? c.select : "select id, name from emp") << c.select;
        if (c.message) {
            ASSERT_EQ(this->prompts.size(), 1u) << c.select;
            // rfind at position 0 is a prefix test. For the unknown table only "Select Error: " is
            // compared, as the rest may differ between the databases.
            EXPECT_EQ(this->prompts[0].rfind(c.message, 0), 0u) << this->prompts[0];
        } else {
            // The streamed prompts[0] is evaluated only when the check fails, that is, when there
            // is a prompt, so an empty list is never indexed.
            EXPECT_TRUE(this->prompts.empty()) << c.select << ": " << this->prompts[0];
        }
    }
    EXPECT_EQ(zvtRows(this->t, "SELECT count(*) FROM emp")[0][0], "1") << "the delete never ran";
}

TYPED_TEST(SelectText, WithoutAnUpdateTableOrASelectNoDatabaseIsAsked) {
    this->report(u"retrieve=\"select id, name from emp\"", u"");
    // With the transaction taken away and no update table to follow the select, the new text has
    // to be accepted without a check against a database.
    DS_SetTrans(this->record, nullptr);
    EXPECT_EQ(tfSetSqlSelect(this->record, u"select id, name from dept"), 1);
    EXPECT_EQ(this->select(), "select id, name from dept");
    EXPECT_EQ(tfSetSqlSelect(this->record, nullptr), -1);
    EXPECT_TRUE(this->prompts.empty());
    DS_Destroy(this->record);
    // A report fed by a procedure has no select to give, and it refuses to be given one.
    this->report(u"procedure=\"call p()\"", u"");
    EXPECT_EQ(this->select(), "(none)");
    EXPECT_EQ(tfSetSqlSelect(this->record, u"select id, name from dept"), -1);
}

// A structured select is read as SQL for the database of the report's transaction,
// also through a report that shows its rows; without a transaction it is given as
// written.
TYPED_TEST(SelectText, AStructuredSelectReadsAsSqlForTheDatabase) {
    // Inside the quoted attribute, ~ before a quotation mark keeps the mark as part of the text.
    this->report(u"retrieve=\"ZVSELECT(TABLE(NAME=~\"emp~\") COLUMN(NAME=~\"emp.id~\") COLUMN(NAME=~\"emp.name~\"))"
                 u" WHERE(EXP1=~\"emp.name~\" OP=~\"=~\" EXP2=~\"'O''Brien'~\")\"",
                 u"");
    const std::string sql = this->select();
    EXPECT_EQ(sql.rfind("SELECT ", 0), 0u) << sql;
    EXPECT_NE(sql.find("'O''Brien'"), std::string::npos) << sql;
    EXPECT_EQ(sql.find("ZVSELECT"), std::string::npos) << sql;
    // The table holds only the name 'one', so the search for O'Brien finds no row.
    EXPECT_EQ(zvtRows(this->t, sql).size(), 0u) << "the database takes it: " << zvtError(this->t);

    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    const std::u16string definition = definitionOf(u"", u"");
    // This report has neither a select nor a transaction of its own, so the SQL it gives can only
    // come from the report whose rows it shares.
    TFReportRecord* sharer = tfCompile(definition.c_str(), error, nullptr, 0);
    ASSERT_NE(sharer, nullptr);
    ASSERT_EQ(tfSetUpWindowless(sharer), 1);
    ASSERT_EQ(tfShareRows(this->record, sharer), 0);
    char16_t* through = nullptr;
    ASSERT_EQ(tfGetSqlSelect(sharer, &through), 0);
    EXPECT_EQ(zvshrUtf16ToUtf8(through), sql);
    // The text was handed out through the sharer, so it goes back to the sharer's heap and not to
    // that of the report owning the rows.
    zvshrPoolFree(sharer->heap, through);
    DS_Destroy(sharer);

    DS_SetTrans(this->record, nullptr);
    EXPECT_EQ(this->select().rfind("ZVSELECT(", 0), 0u);
}

}  // namespace
