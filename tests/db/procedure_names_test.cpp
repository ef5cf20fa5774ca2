/*
 * Procedure names on PostgreSQL: the name of an update procedure and of a retrieval
 * procedure reaches the server as one quoted name, so a name with a blank is called
 * and a name holding SQL calls nothing and changes nothing.
 */
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "db/update_rows.h"
#include "platform/prompt.h"
#include "rows/report_items.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"
#include "update_fixture.h"

namespace {

class ProcedureNames : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(PostgresBackend);
        host = zvtConnect(PostgresBackend::spec());
        // The blank and the capitals make both names reachable only in quotes: PostgreSQL folds
        // unquoted names to lower case and ends them at a blank. The table is rebuilt for each
        // test.
        for (const char* sql :
             {"DROP TABLE IF EXISTS t", "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary DOUBLE "
                                        "PRECISION, qty INTEGER)",
              "INSERT INTO t VALUES (1, 'Ann', 100.5, 1), (2, 'Bob', 200, 2), (3, 'Cid', 300, 3)",
              "CREATE OR REPLACE PROCEDURE \"Set Name\"(p_id integer, p_name varchar) LANGUAGE SQL AS "
              "$$ UPDATE t SET name = p_name WHERE id = p_id $$",
              "CREATE OR REPLACE FUNCTION \"Rows Above\"(minid integer) RETURNS TABLE (id integer, name varchar) "
              "AS 'select id, name from t where id > minid order by id' LANGUAGE sql"})
            ASSERT_EQ(zvtExec(host, sql), 0) << sql << ": " << zvtError(host);
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        site.host = host;
        // The handler captures this fixture, so TearDown must take it out before the fixture is
        // destroyed.
        pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
    }
    void TearDown() override {
        pfSetPromptHandler({});
        // host is still null when SetUp ends before connecting.
        if (host) zvshrDbiFreeStatement(host);
    }
    // Reads through a second connection, which sees committed data only; callers therefore commit
    // or roll back host first.
    std::vector<std::string> names() {
        ZVDbiTransaction* other = zvtConnect(PostgresBackend::spec());
        std::vector<std::string> out;
        for (const auto& row : zvtRows(other, "SELECT name FROM t ORDER BY id")) out.push_back(row[0]);
        zvshrDbiFreeStatement(other);
        return out;
    }

    ZVDbiTransaction* host = nullptr;
    UpdateTestSite site;
    std::vector<std::string> prompts;
};

TEST_F(ProcedureNames, AnUpdateProcedureIsCalledByItsWholeName) {
    struct Case {
        const char* method;
        // In report syntax ~" stands for a quote inside a quoted text. The second case thus gives
        // a name that already carries its quotes and must still find the same procedure; the third
        // closes a quote in mid-name.
        bool passes;
    } cases[] = {
        {"Set Name", true},
        {"~\"Set Name~\"", true},
        {"Set Name~\"(1, 'x'); DELETE FROM t; --", false},
        {"set_name(1, 'x'); DELETE FROM t; --", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        site.reset();
        UpdateReport r(std::string("update=\"t\" update.type=SP update.method=\"") + c.method +
                       "\" update.arguments=((\"p_id\", column(\"id\", orig, in)) (\"p_name\", column(\"name\", new, in)))");
        r.load(host);
        // Row 2 is Bob with id 2, and column 2 is the name, so a passing case calls the procedure
        // with p_id 2 and p_name 'Bea'.
        ASSERT_EQ(tfReportSetItemFromText(r.get(), 2, 2, u"Bea"), 0);
        EXPECT_EQ(tfUpdateRows(&site, r.get(), false, true), c.passes ? TF_UPDATE_DONE : TF_UPDATE_FAILED)
            << site.errorMessage;
        if (!c.passes) {
            // After an error PostgreSQL refuses further statements until the transaction is rolled
            // back, and the next case uses the same connection.
            ASSERT_EQ(zvshrDbiRollback(host), 0);
            EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
            continue;
        }
        ASSERT_EQ(zvshrDbiCommit(host), 0);
        EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bea", "Cid"}));
        // Puts Bob back, because the cases share one table and each expects the original names at
        // its start.
        ASSERT_EQ(zvtExec(host, "UPDATE t SET name = 'Bob' WHERE id = 2"), 0);
        ASSERT_EQ(zvshrDbiCommit(host), 0);
    }
}

TEST_F(ProcedureNames, ARetrievalProcedureIsCalledByItsWholeName) {
    struct Case {
        const char16_t* call;
        // With minid 1 the function returns ids 2 and 3, hence 2 rows; -1 is the result of a
        // failed retrieve.
        int32_t rows;
    } cases[] = {
        {u"1 execute ~\"Rows Above~\" :minid", 2},
        {u"execute public.~\"Rows Above~\" (:minid)", 2},
        {u"1 execute ~\"Rows Above~\"; DELETE FROM t; -- :minid", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.call));
        const std::u16string text = u"release 11;\r\ndetail(height=20)\r\n"
                                    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name "
                                    u"dbname=\"name\") procedure=\"" + std::u16string(c.call) +
                                    u"\" arguments=((\"minid\", number)))\r\n";
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        DS_SetTrans(record, host);
        double minid = 1;
        // The block points to arg and arg to minid, so these locals have to live until the
        // retrieve returns.
        TFRetrieveArgument arg{2, &minid};
        TFRetrieveArgBlock block{1, &arg};
        // Drops messages of earlier cases, so the count below belongs to this retrieve: one prompt
        // when it fails, none when it succeeds.
        prompts.clear();
        EXPECT_EQ(tfDoRetrieve(record, 0, &block), c.rows);
        EXPECT_EQ(prompts.size(), c.rows < 0 ? 1u : 0u);
        DS_Destroy(record);
        // The connection belongs to the fixture and is used on after the record is gone. The
        // rollback ends the transaction, failed or not, so the next case starts a new one.
        zvshrDbiRollback(host);
        EXPECT_EQ(names(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    }
}

}  // namespace
