/*
 * Failures of an update that must be told as what they are: a value no statement can
 * hold fails with the reason instead of an earlier, unrelated error (both back ends),
 * and a rollback that fails after a failed update says that changes may remain
 * instead of "No changes made to database." (PostgreSQL, whose connection can be cut).
 */
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "db/update_rows.h"
#include "rows/report_items.h"
#include "update_fixture.h"

namespace {

template <typename B>
class UpdateFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        ZVDbiTransaction* setup = zvtConnect(B::spec());
        zvtExec(setup, "DROP TABLE IF EXISTS t");
        ASSERT_EQ(zvtExec(setup, "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), salary REAL, qty INTEGER)"),
                  0)
            << zvtError(setup);
        ASSERT_EQ(zvtExec(setup, "INSERT INTO t VALUES (1, 'Ann', 100.5, 1), (2, 'Bob', 200, 2)"), 0) << zvtError(setup);
        ASSERT_EQ(zvshrDbiCommit(setup), 0);
        zvshrDbiFreeStatement(setup);
    }
    void TearDown() override {
        if (host) zvshrDbiFreeStatement(host);
        B::cleanUp();
    }
    std::vector<std::string> database() {
        ZVDbiTransaction* other = zvtConnect(B::sameSpec());
        std::vector<std::string> out = tableRows(other);
        zvshrDbiFreeStatement(other);
        return out;
    }

    ZVDbiTransaction* host = nullptr;
    UpdateTestSite site;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(UpdateFailures, Backends);

// A number that is not finite has no literal: the update fails before anything is sent,
// with the reason and a code, although the connection's last error is another one.
TYPED_TEST(UpdateFailures, AValueThatCannotBeWrittenSaysWhy) {
    if (TypeParam::postgres) {
        this->host = zvtConnect(TypeParam::sameSpec() + " bind=no");
    } else {
        const std::u16string path = zvshrUtf8ToUtf16(TypeParam::sameSpec().substr(7));
        const char16_t* settings[8] = {u"SQLite", path.c_str(), u"", u"", u"", u"", u"", u"bind=no"};
        this->host = zvshrDbiCreateTransaction(nullptr, settings);
        ASSERT_EQ(zvshrDbiConnect(this->host), 0) << zvtError(this->host);
    }
    this->site.host = this->host;
    UpdateReport r;
    r.load(this->host);
    EXPECT_NE(zvtExec(this->host, "SELECT nosuch FROM t"), 0) << "an earlier error of the connection";
    const double nan = std::nan("");
    ASSERT_TRUE(r.buffer(TF_BUFFER_PRIMARY)->PutItemTracked(0, 3, &nan));
    EXPECT_EQ(tfUpdateRows(&this->site, r.get(), false, true), TF_UPDATE_FAILED);
    EXPECT_TRUE(this->site.statements.empty());
    EXPECT_NE(this->site.errorCode, 0);
    EXPECT_NE(this->site.errorMessage.find("not finite"), std::string::npos) << this->site.errorMessage;
    EXPECT_EQ(this->site.errorMessage.find("nosuch"), std::string::npos) << this->site.errorMessage;
    zvshrDbiRollback(this->host);
    EXPECT_EQ(this->database(), (std::vector<std::string>{"1|Ann|100.5|1", "2|Bob|200|2"}));
}

using PostgresUpdateFailures = UpdateFailures<PostgresBackend>;

// The update's own connection is cut while its statement runs: the statement fails,
// and so does the rollback. The message says both and does not claim that nothing
// was changed.
TEST_F(PostgresUpdateFailures, AFailedRollbackIsSaid) {
    std::smatch port;
    const std::string conninfo = pgClusterConninfo();
    ASSERT_TRUE(std::regex_search(conninfo, port, std::regex("port=([0-9]+)")));
    const std::u16string password = zvshrUtf8ToUtf16(pgClusterPassword());
    const std::u16string portOption = zvshrUtf8ToUtf16("port=" + port[1].str());
    const char16_t* settings[8] = {u"PostgreSQL", u"postgres", u"zvtest", password.c_str(), u"", u"",
                                   u"127.0.0.1", portOption.c_str()};
    site.settings = settings;
    UpdateReport r;
    ZVDbiTransaction* reader = zvtConnect(PostgresBackend::sameSpec());
    r.load(reader);
    zvshrDbiFreeStatement(reader);
    ASSERT_EQ(tfReportSetItemFromText(r.get(), 1, 2, u"Anna"), 0);
    site.onStatement = [] {
        ZVDbiTransaction* killer = zvtConnect(PostgresBackend::sameSpec());
        zvtRows(killer, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                        "AND pid <> pg_backend_pid() AND backend_type = 'client backend'");
        zvshrDbiFreeStatement(killer);
    };
    EXPECT_EQ(tfUpdateRows(&site, r.get(), false, true), TF_UPDATE_FAILED);
    EXPECT_NE(site.errorCode, 0);
    EXPECT_NE(site.errorMessage.find("The changes could not be rolled back: "), std::string::npos)
        << site.errorMessage;
    EXPECT_EQ(site.errorMessage.find("No changes made to database."), std::string::npos) << site.errorMessage;
    EXPECT_EQ(database(), (std::vector<std::string>{"1|Ann|100.5|1", "2|Bob|200|2"}));
}

}  // namespace
