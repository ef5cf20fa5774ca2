// The update of a window-less report through its exported operations: retrieved with
// tfDoRetrieve on the host's transaction, changed, and written with tfDoUpdate, with
// the owner hearing the update-start, statement, counts and database-error events and
// answering them through tfSetRC and asking which row and buffer the update writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/clear_originals.h"
#include "model/report_record.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_retrieve.h"
#include "tf_update.h"

namespace {

struct Heard {
    uint16_t code;
    std::vector<uintptr_t> words;
    std::string text;   // the statement of 0x90F, the message of 0x600
    int32_t updateRow;  // DS_UpdateSQLGetRow and DS_UpdateSQLGetQ while the event ran
    int16_t updateBuffer;
};

struct Owner {
    TFReportRecord* record = nullptr;
    std::vector<Heard> heard;
    int32_t statementAnswer = 0;
    int32_t startAnswer = 0;
    const char16_t* replacement = nullptr;
};
Owner* owner = nullptr;

intptr_t handler(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    const uint16_t code = uint16_t(first >> 16);
    const TFEventArgs* args = tfGetNotifyArgs(nullptr, owner->record);
    Heard h{code, std::vector<uintptr_t>(args->words, args->words + 5), "", DS_UpdateSQLGetRow(owner->record),
            DS_UpdateSQLGetQ(owner->record)};
    if (code == TFN_SQLPREVIEW) h.text = zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(args->words[2]));
    if (code == TFN_DBERROR) h.text = zvshrUtf16ToUtf8(reinterpret_cast<const char16_t*>(args->words[1]));
    owner->heard.push_back(h);
    if (code == TFN_SQLPREVIEW && owner->replacement) {
        EXPECT_EQ(DS_SQLSetSyntax(owner->record, owner->replacement), 1);
    }
    if (code == TFN_SQLPREVIEW) tfSetRC(nullptr, owner->statementAnswer, owner->record);
    if (code == TFN_UPDATESTART) tfSetRC(nullptr, owner->startAnswer, owner->record);
    return 0;
}

class UpdateEvents : public ::testing::Test {
protected:
    void SetUp() override {
        host = zvtConnect(SqliteBackend::spec());
        ASSERT_EQ(zvtExec(host, "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20))"), 0);
        ASSERT_EQ(zvtExec(host, "INSERT INTO t VALUES (1, 'Ann'), (2, 'Bob')"), 0);
        zvshrDbiCommit(host);
        record = tfCompile(u"release 11;\r\ndetail(height=20)\r\ntable("
                           u"column=(type=long name=id dbname=\"t.id\" key=yes update=yes) "
                           u"column=(type=char(20) name=name dbname=\"t.name\" update=yes) "
                           u"retrieve=\"SELECT id, name FROM t ORDER BY id\" update=\"t\")",
                           nullptr, nullptr, 0);
        ASSERT_NE(record, nullptr);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        ASSERT_EQ(tfCreateControl(object), 1);
        o.record = record;
        owner = &o;
        DS_SetNotifyFunc(record, handler);
        tfSetEventFlags(nullptr, TF_EVMASK1_DBERROR,
                        TF_EVMASK2_UPDATESTART | TF_EVMASK2_UPDATEEND | TF_EVMASK2_SQLPREVIEW, record);
        DS_SetTrans(record, host);
        ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 2);
        o.heard.clear();   // the retrieve's own statement event
    }
    void TearDown() override {
        DS_Destroy(record);
        zvshrDbiFreeStatement(host);
        SqliteBackend::cleanUp();
    }
    std::vector<uint16_t> codes() const {
        std::vector<uint16_t> c;
        for (const Heard& h : o.heard) c.push_back(h.code);
        return c;
    }

    ZVDbiTransaction* host = nullptr;
    TFReportRecord* record = nullptr;
    Owner o;
};

TEST_F(UpdateEvents, TheOwnerHearsEachStepAndItsCounts) {
    ASSERT_EQ(tfReportSetItemFromText(record, 2, 2, u"Bea"), 0);
    ASSERT_EQ(tfDoUpdate(record, 1, 0), 0);
    ASSERT_EQ(codes(), (std::vector<uint16_t>{TFN_UPDATESTART, TFN_SQLPREVIEW, TFN_UPDATEEND}));
    const Heard& statement = o.heard[1];
    EXPECT_EQ(statement.words[0], 3u);   // an update's request
    EXPECT_EQ(statement.words[1], 4u);   // an UPDATE
    EXPECT_EQ(statement.text, "UPDATE t SET name = ? WHERE id = ? ");
    EXPECT_EQ(statement.words[3], 0u);   // primary buffer
    EXPECT_EQ(statement.words[4], 2u);   // its row
    EXPECT_EQ(o.heard[2].words[1], 1u);  // one row updated
    zvshrDbiCommit(host);
    EXPECT_EQ(zvtRows(host, "SELECT name FROM t WHERE id = 2").at(0).at(0), "Bea");
    EXPECT_EQ(tfReportGetItemStatus(record, 2, 0, 0), 0);
}

TEST_F(UpdateEvents, AnswersStopTheUpdate) {
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Al"), 0);
    o.startAnswer = 1;
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -9);
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TFN_UPDATESTART}));

    o.heard.clear();
    o.startAnswer = 0;
    o.statementAnswer = 1;
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -1);
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TFN_UPDATESTART, TFN_SQLPREVIEW, TFN_DBERROR, TFN_UPDATEEND}));
    EXPECT_NE(o.heard[2].text.find("No changes made to database."), std::string::npos);
    char16_t text[512];
    EXPECT_NE(DS_GetDBError(record, text, 512), 0);
    EXPECT_NE(zvshrUtf16ToUtf8(text).find("UPDATE t SET name"), std::string::npos);
    zvshrDbiRollback(host);
    EXPECT_EQ(zvtRows(host, "SELECT name FROM t WHERE id = 1").at(0).at(0), "Ann");
    EXPECT_NE(tfReportGetItemStatus(record, 1, 0, 0), 0) << "the change stays for a retry";

    EXPECT_EQ(tfClearOriginalValuesBody(record), 0);
    EXPECT_EQ(tfReportGetItemStatus(record, 1, 0, 0), 0);
}

TEST_F(UpdateEvents, TheStatementHandlerMayReplaceTheText) {
    EXPECT_EQ(DS_SQLSetSyntax(record, u"DELETE FROM t"), -5) << "no statement event runs";
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Al"), 0);
    // The values stay bound to the markers of the new text.
    o.replacement = u"UPDATE t SET name = ? || '!' WHERE id = ?";
    ASSERT_EQ(tfDoUpdate(record, 1, 0), 0);
    zvshrDbiCommit(host);
    EXPECT_EQ(zvtRows(host, "SELECT name FROM t WHERE id = 1").at(0).at(0), "Al!");
}

// The row and buffer the host reads from inside the statement event follow the
// passes: the delete buffer first, then the primary rows; outside a row (and outside
// the update) both are 0.
TEST_F(UpdateEvents, TheHostReadsWhichRowTheStatementIsFor) {
    EXPECT_EQ(DS_UpdateSQLGetRow(record), 0);
    EXPECT_EQ(DS_UpdateSQLGetQ(record), 0);
    EXPECT_EQ(DS_UpdateSQLGetRow(nullptr), -5);
    EXPECT_EQ(DS_UpdateSQLGetQ(nullptr), -5);

    ASSERT_EQ(tfDeleteRow(record, 1, 0), 1);   // Ann goes; Bob is row 1 now
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Bea"), 0);
    const int32_t added = tfInsertRow(record, 0, 0, 0);
    ASSERT_EQ(added, 2);
    ASSERT_EQ(tfReportSetItemFromText(record, added, 1, u"3"), 0);
    ASSERT_EQ(tfDoUpdate(record, 1, 0), 0);

    struct Seen {
        uint16_t code;
        uintptr_t type;
        int32_t row;
        int16_t buffer;
    };
    std::vector<Seen> seen;
    for (const Heard& h : o.heard)
        seen.push_back({h.code, h.code == TFN_SQLPREVIEW ? h.words[1] : 0, h.updateRow, h.updateBuffer});
    const std::vector<Seen> expected = {
        {TFN_UPDATESTART, 0, 0, 0},
        {TFN_SQLPREVIEW, 3, 1, 1},   // DELETE of the delete buffer's row 1
        {TFN_SQLPREVIEW, 4, 1, 0},   // UPDATE of primary row 1
        {TFN_SQLPREVIEW, 2, 2, 0},   // INSERT of primary row 2
        {TFN_UPDATEEND, 0, 0, 0},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].code, expected[i].code) << i;
        EXPECT_EQ(seen[i].type, expected[i].type) << i;
        EXPECT_EQ(seen[i].row, expected[i].row) << i;
        EXPECT_EQ(seen[i].buffer, expected[i].buffer) << i;
    }
    EXPECT_EQ(DS_UpdateSQLGetRow(record), 0);
}

}  // namespace
