/*
 * A report's transaction: the host's when the stored settings are incomplete, else
 * one connected from them; failures reported once through the last error, event 1536
 * and the message box. The connect failures run on both back ends.
 */
#include "db/transaction.h"
#include "platform/prompt.h"
#include "tests/db/db_backends.h"

namespace {

// A report as the transaction services see it, recording what they do.
class FakeSite : public TFDbSite {
public:
    // Each site creates its own heap and destroys it with itself, so anything the services
    // allocate from heap() must not be used after the site is gone.
    FakeSite() : heap_(zvshrHeapCreate(0)) {}
    ~FakeSite() override { zvshrHeapDestroy(heap_); }

    uint8_t sourceKind() const override { return kind; }
    const char16_t* const* storedSettings() const override { return settings; }
    ZVDbiTransaction* hostTransaction() const override { return host; }
    ZVHeap* heap() const override { return heap_; }
    uint32_t eventMask() const override { return mask; }
    // Records each event in arrival order and returns the same answer to all of them, so a test
    // that sets answer to 1 gives it to 2341 as well as to 1536.
    int notify(int event, int32_t code, const char16_t* message) override {
        events.push_back(event);
        // The comma joins both assignments into one statement, so the text and the code are stored
        // only for event 1536. A null message is kept as empty text.
        if (event == 1536) eventText = message ? message : u"", eventCode = code;
        // Plays an owner that sets its transaction while the event runs: hostTransaction() returns
        // null before 2341 and giveOnNeed after it.
        if (event == 2341 && giveOnNeed) host = giveOnNeed;
        return answer;
    }
    bool promptsAllowed() const override { return prompts; }
    const char16_t* title() const override { return u""; }
    void checkAlive(int) override { ++aliveChecks; }
    void setLastError(int32_t code, const char16_t* text) override {
        lastCode = code;
        lastText = text ? text : u"";
    }

    uint8_t kind = 2;
    const char16_t* const* settings = nullptr;
    ZVDbiTransaction* host = nullptr;
    ZVDbiTransaction* giveOnNeed = nullptr;
    // The tests that expect event 1536 set 0x20000000 here; event 2341 arrives even with the mask
    // at 0.
    uint32_t mask = 0;
    int answer = 0;
    bool prompts = true;
    std::vector<int> events;
    std::u16string eventText, lastText;
    int32_t eventCode = 0, lastCode = 0;
    int aliveChecks = 0;

private:
    ZVHeap* heap_;
};

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this fixture, so TearDown has to replace it before the prompts
        // vector is destroyed.
        pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(p);
            return 1;
        });
    }
    void TearDown() override { pfSetPromptHandler({}); }
    std::vector<PFPrompt> prompts;
};

TEST_F(TransactionTest, OnlyDatabaseSourcesGetATransaction) {
    for (uint8_t kind : {1, 5}) {
        FakeSite site;
        site.kind = kind;
        TFTransHolder h;
        EXPECT_EQ(tfAcquireTransaction(&site, &h), 0);
        EXPECT_TRUE(site.events.empty());
    }
    EXPECT_TRUE(prompts.empty());
}

TEST_F(TransactionTest, IncompleteSettingsAskTheOwnerForTheHostTransaction) {
    ZVDbiTransaction* host = zvtConnect("sqlite::memory:");
    FakeSite site;
    site.giveOnNeed = host;
    TFTransHolder h;
    ASSERT_NE(tfAcquireTransaction(&site, &h), 0);
    EXPECT_EQ(site.events, std::vector<int>{2341});
    EXPECT_EQ(h.transaction, host);
    EXPECT_TRUE(tfTransExecuteSql(&h, u"CREATE TABLE x (a INTEGER)"));
    // The same statement fails the second time because the table exists by then, which proves that
    // the first one really ran on this connection.
    EXPECT_FALSE(tfTransExecuteSql(&h, u"CREATE TABLE x (a INTEGER)"));
    EXPECT_TRUE(tfTransRollback(&h));
    tfReleaseTransaction(&h);
    EXPECT_EQ(host->connected, 1);   // the host's transaction stays the host's
    zvshrDbiFreeStatement(host);
}

// Settings and host are both null, and giveOnNeed is null too, so the request to the owner changes
// nothing and the acquire fails.
TEST_F(TransactionTest, NeitherSettingsNorHostTransactionIsReportedOnce) {
    FakeSite site;
    TFTransHolder h;
    EXPECT_EQ(tfAcquireTransaction(&site, &h), 0);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text,
              u"Database transaction information not available.\r\n\r\nCall SetTrans or SetTransObject function.");
    EXPECT_EQ(prompts[0].title, u"Tabulaform Error");
    EXPECT_EQ(prompts[0].style, UINT(MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OK));
    EXPECT_EQ(site.lastCode, -1);
    EXPECT_EQ(site.aliveChecks, 1);
}

TEST_F(TransactionTest, AnAnsweredErrorEventShowsNoBox) {
    FakeSite site;
    site.mask = 0x20000000;
    // Event 2341 gets this 1 too, yet the acquire still fails because no host transaction was set;
    // only the answer to 1536 keeps the box away.
    site.answer = 1;
    TFTransHolder h;
    EXPECT_EQ(tfAcquireTransaction(&site, &h), 0);
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(site.eventCode, -1);
    EXPECT_EQ(site.events, (std::vector<int>{2341, 1536}));
}

TEST_F(TransactionTest, StoredSettingsConnectAnOwnTransaction) {
    // Drops the first seven characters, the length of "sqlite:", which leaves the bare path for
    // the second setting.
    const std::string path = SqliteBackend::spec().substr(7);
    const std::u16string wpath = zvshrUtf8ToUtf16(path);
    // The array holds only pointers, so wpath must outlive it. A null in the last slot still
    // counts as complete settings: no 2341 is sent and an own transaction is connected.
    const char16_t* settings[8] = {u"SQLite", wpath.c_str(), u"", u"", u"", u"", u"", nullptr};
    FakeSite site;
    site.settings = settings;
    TFTransHolder h;
    ASSERT_NE(tfAcquireTransaction(&site, &h), 0);
    EXPECT_TRUE(h.ownTransaction);
    EXPECT_TRUE(site.events.empty());
    EXPECT_TRUE(tfTransBegin(&h));
    EXPECT_TRUE(tfTransExecuteSql(&h, u"CREATE TABLE x (a INTEGER)"));
    EXPECT_TRUE(tfTransCommit(&h));
    EXPECT_EQ(tfReleaseTransaction(&h), 1);
    EXPECT_EQ(h.transaction, nullptr);
    SqliteBackend::cleanUp();
}

template <class B>
class TransactionConnect : public TransactionTest {};
using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(TransactionConnect, Backends, BackendNames);

TYPED_TEST(TransactionConnect, AFailedConnectSaysCannotConnectWithoutThePassword) {
    ZV_REQUIRE_BACKEND(TypeParam);
    const std::u16string port = TypeParam::postgres ? zvshrUtf8ToUtf16("port=" + pgClusterPort()) : u"";
    const char16_t* pg[8] = {u"PostgreSQL", u"postgres", u"zvtest", u"wrong 'pass\"", u"", u"", u"127.0.0.1", port.c_str()};
    // SQLite creates a missing file but not a missing directory, so the path needs an absent
    // directory for the connect to fail.
    const char16_t* lite[8] = {u"SQLite", u"/nonexistent/dir/x.db", u"", u"", u"", u"", u"", u""};
    FakeSite site;
    site.settings = TypeParam::postgres ? pg : lite;
    // The event is enabled but answer stays 0, so the failure reaches both the event and the box,
    // and their texts can be compared below.
    site.mask = 0x20000000;
    TFTransHolder h;
    EXPECT_EQ(tfAcquireTransaction(&site, &h), 0);
    EXPECT_EQ(h.transaction, nullptr);
    // The base class depends on the template parameter, so prompts is found only through this.
    ASSERT_EQ(this->prompts.size(), 1u);
    const std::u16string& text = this->prompts[0].text;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind(u"Cannot connect!\r\n\r\n", 0), 0u) << zvshrUtf16ToUtf8(text);
    // The prefix is 19 characters, 15 for the sentence and 4 for the two line ends, so a size
    // above 20 means at least two more follow.
    EXPECT_GT(text.size(), 20u);   // the database's own words follow
    EXPECT_EQ(text.find(u"wrong"), std::u16string::npos);
    EXPECT_EQ(site.eventText, text);
    EXPECT_NE(site.eventCode, 0);
    EXPECT_EQ(site.lastCode, site.eventCode);
}

}  // namespace
