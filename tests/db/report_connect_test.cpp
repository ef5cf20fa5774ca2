// A report's own connect road on both back ends: a retrieve without a host
// transaction connects from the report's stored connection settings, asks the owner
// for a transaction when they are incomplete, and reports a failed connect as
// "Cannot connect!" with the database's words and never the password. An update
// connects the same way and commits its own transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/report_items.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_retrieve.h"
#include "tf_update.h"

namespace {

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"emp.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"emp.name\" update=yes)"
    u" retrieve=\"select id, name from emp order by id\" update=\"emp\")\r\n";

struct Heard {
    std::vector<uint16_t> events;
    int32_t dbErrorCode = 0;
    std::u16string dbErrorText;
    ZVDbiTransaction* giveOnNeed = nullptr;   // handed over with DS_SetTrans in the need event
    TFReportRecord* record = nullptr;
};
Heard* heard = nullptr;

intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    TFEventArgs* args = tfGetNotifyArgs(nullptr, heard->record);
    heard->events.push_back(code);
    if (code == TFN_DBERROR) {
        heard->dbErrorCode = int32_t(intptr_t(args->words[0]));
        heard->dbErrorText = reinterpret_cast<const char16_t*>(args->words[1]);
    }
    if (code == TFN_NEEDTRANSACTION && heard->giveOnNeed) DS_SetTrans(heard->record, heard->giveOnNeed);
    return 0;
}

template <class B>
class ReportConnect : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        zvtExec(t, "DROP TABLE IF EXISTS emp");
        ASSERT_EQ(zvtExec(t, "CREATE TABLE emp (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0) << zvtError(t);
        ASSERT_EQ(zvtExec(t, "INSERT INTO emp VALUES (1, 'a'), (2, 'b'), (3, 'c')"), 0) << zvtError(t);
        ASSERT_EQ(zvshrDbiCommit(t), 0) << zvtError(t);
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(p.text);
            return 1;
        });
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        ASSERT_TRUE(record) << zvshrUtf16ToUtf8(error);
        DS_SetNotifyFunc(record, notify);
        tfSetEventFlags(nullptr, TF_EVMASK1_DBERROR, 0, record);
        own.record = record;
        heard = &own;
    }
    void TearDown() override {
        pfSetPromptHandler(previous);
        if (record != nullptr) DS_Destroy(record);
        if (t != nullptr) zvshrDbiFreeStatement(t);
        B::cleanUp();
    }

    // The eight stored settings, as a host would keep them on the report.
    void store(std::vector<std::u16string> settings) {
        settings.resize(8);
        for (int i = 0; i < 8; ++i)
            record->table->connectSettings[i] =
                settings[i] == u"(missing)" ? nullptr : zvshrPoolStrDup(record->heap, settings[i].c_str(), 0);
    }
    // Settings that reach the test database; `password` replaces the right one.
    std::vector<std::u16string> reaching(const std::u16string* password = nullptr) {
        std::vector<std::u16string> settings = zvtStoredSettings(B::postgres);
        if (B::postgres && password) settings[3] = *password;
        return settings;
    }
    int32_t lastError(std::u16string* text = nullptr) {
        char16_t buffer[512] = {};
        const int32_t code = DS_GetDBError(record, buffer, 512);
        if (text) *text = buffer;
        return code;
    }

    ZVDbiTransaction* t = nullptr;
    TFReportRecord* record = nullptr;
    Heard own;
    std::vector<std::u16string> prompts;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) { return T::postgres ? "PostgreSQL" : "SQLite"; }
};
TYPED_TEST_SUITE(ReportConnect, Backends, BackendNames);

TYPED_TEST(ReportConnect, StoredSettingsConnectTheRetrieveByThemselves) {
    ZV_REQUIRE_BACKEND(TypeParam);
    this->store(this->reaching());
    EXPECT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    EXPECT_EQ(DS_RowCount(this->record), 3);
    EXPECT_TRUE(this->prompts.empty());
    EXPECT_EQ(this->own.events, std::vector<uint16_t>{});   // no transaction was asked for
    // Again on a fresh connection: the first one was released with its statement.
    EXPECT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
}

TYPED_TEST(ReportConnect, AnUpdateCommitsOnItsOwnConnection) {
    ZV_REQUIRE_BACKEND(TypeParam);
    this->store(this->reaching());
    ASSERT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    ASSERT_EQ(tfReportSetItemFromText(this->record, 2, 2, u"Bea"), 0);
    ASSERT_EQ(tfDoUpdate(this->record, 1, 0), 0);
    EXPECT_TRUE(this->prompts.empty());
    zvshrDbiRollback(this->t);   // a fresh snapshot for the independent connection
    EXPECT_EQ(zvtRows(this->t, "select name from emp where id = 2").at(0).at(0), "Bea");
}

TYPED_TEST(ReportConnect, MissingSettingsAskTheOwnerAndElseSayMessage81) {
    ZV_REQUIRE_BACKEND(TypeParam);
    std::vector<std::u16string> partial = this->reaching();
    partial[6] = u"(missing)";   // one of the seven that must be there
    for (const auto& settings : {std::vector<std::u16string>{}, partial}) {
        this->prompts.clear();
        this->own.events.clear();
        this->store(settings.empty() ? std::vector<std::u16string>(8, u"(missing)") : settings);
        EXPECT_EQ(tfDoRetrieve(this->record, 0, nullptr), -1);
        ASSERT_EQ(this->prompts.size(), 1u);
        EXPECT_EQ(this->prompts[0],
                  u"Database transaction information not available.\r\n\r\nCall SetTrans or SetTransObject function.");
        EXPECT_EQ(this->own.events, (std::vector<uint16_t>{TFN_NEEDTRANSACTION, TFN_DBERROR}));
        EXPECT_EQ(this->own.dbErrorCode, -1);
        EXPECT_EQ(this->lastError(), -1);
    }
    // An owner that hands its transaction over during the need event is served by it.
    this->prompts.clear();
    this->own.giveOnNeed = this->t;
    EXPECT_EQ(tfDoRetrieve(this->record, 0, nullptr), 3);
    EXPECT_TRUE(this->prompts.empty());
}

TYPED_TEST(ReportConnect, AFailedConnectSaysCannotConnectWithoutThePassword) {
    ZV_REQUIRE_BACKEND(TypeParam);
    const std::u16string wrong = u"not the 'right' one";
    std::vector<std::u16string> settings = this->reaching(&wrong);
    if (!TypeParam::postgres) settings[1] = u"/nonexistent/dir/x.db";
    this->store(settings);
    EXPECT_EQ(tfDoRetrieve(this->record, 0, nullptr), -1);
    ASSERT_EQ(this->prompts.size(), 1u);
    const std::u16string& text = this->prompts[0];
    EXPECT_EQ(text.rfind(u"Cannot connect!\r\n\r\n", 0), 0u) << zvshrUtf16ToUtf8(text);
    EXPECT_GT(text.size(), 20u) << "the database's own words follow";
    EXPECT_EQ(text.find(u"right"), std::u16string::npos);
    EXPECT_EQ(this->own.dbErrorText, text);
    EXPECT_NE(this->own.dbErrorCode, 0);
    std::u16string kept;
    EXPECT_EQ(this->lastError(&kept), this->own.dbErrorCode);
    EXPECT_EQ(kept, text);
    EXPECT_EQ(DS_RowCount(this->record), 0);
}

}  // namespace
