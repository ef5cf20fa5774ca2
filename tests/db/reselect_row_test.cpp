// Reselecting one row on both back ends: the row takes the database's values and
// counts as unchanged; keys that are null, quoted or inexact numbers still find their
// row; a row that vanished, a report without keys or without a select fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/report_update_site.h"
#include "db/reselect_row.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_update.h"

namespace {

// The statements the owner saw before they ran; it answers 1, which changes nothing.
TFReportRecord* gWatched = nullptr;
// The notify function gets no pointer to the test, so the record and the statements it sees are
// kept in globals, which a test must set and clear before it reselects.
std::vector<std::string> gPreviews;
// The event code sits in the upper 16 bits of the first argument; other events are answered with 0
// and leave no trace.
intptr_t watchStatements(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    if ((first >> 16) != TFN_SQLPREVIEW) return 0;
    if (const std::u16string* text = tfStatementInEvent(gWatched)) gPreviews.push_back(zvshrUtf16ToUtf8(*text));
    tfSetRC(nullptr, 1, gWatched);
    return 0;
}

// The report over r with the key column named (none: no key).
std::u16string definitionOf(const std::string& key, const char* source = "retrieve=\"select id, name, amount from r order by id\"") {
    // An empty key equals no column name, so no column gets key=yes. The columns are numbered as
    // they are added here: id 1, name 2, amount 3, the numbers the tests pass to DS_SetItem and
    // item().
    auto column = [&](const char* type, const char* name) {
        return std::string("column=(type=") + type + " name=" + name + " dbname=\"r." + name + "\" update=yes" +
               (key == name ? " key=yes" : "") + ") ";
    };
    return zvshrUtf8ToUtf16("release 11;\r\ndetail(height=20)\r\ntable(" + column("long", "id") +
                            column("char(20)", "name") + column("number", "amount") + source +
                            " update=\"r\")\r\n");
}

// The report works on t, while other makes changes behind its back, as a second user would.
template <class B>
class ReselectRow : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        t = zvtConnect(B::spec());
        other = zvtConnect(B::sameSpec());
        seed();
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture goes away.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return 1;
        });
    }
    // The rows of r before each case.
    void seed() {
        zvtExec(t, "DROP TABLE IF EXISTS r");
        // PostgreSQL's REAL has four bytes and would round 0.30000000000000004, while SQLite's
        // REAL has eight; the exact key needs eight on both.
        ASSERT_EQ(zvtExec(t, std::string("CREATE TABLE r (id INTEGER, name VARCHAR(20), amount ") +
                                 (B::postgres ? "DOUBLE PRECISION)" : "REAL)")),
                  0);
        ASSERT_EQ(zvtExec(t, "INSERT INTO r VALUES (1, 'O''Brien', 0.30000000000000004), (2, NULL, 2.5), "
                             "(3, 'Cid', 3)"),
                  0);
        // Until this commit the other connection cannot see the rows.
        zvshrDbiCommit(t);
        prompts.clear();
    }
    // GoogleTest runs this even when SetUp stopped early, so the record and both connections may
    // still be null. The report goes before the connection it was given.
    void TearDown() override {
        if (record) DS_Destroy(record);
        for (ZVDbiTransaction* c : {t, other})
            if (c) zvshrDbiFreeStatement(c);
        pfSetPromptHandler(previous);
        B::cleanUp();
    }
    // Replaces the report of the previous case. Only a select is retrieved, so a report on a
    // procedure stays without rows.
    void report(const std::u16string& text) {
        if (record) DS_Destroy(record);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(text.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(record), 1);
        ASSERT_EQ(DS_SetTrans(record, t), 1);
        if (record->table->sourceKind == TF_SOURCE_SELECT) {
            ASSERT_EQ(tfDoRetrieve(record, 0, nullptr), 3);
        }
    }
    void outside(const std::string& sql) {
        ASSERT_EQ(zvtExec(other, sql), 0) << zvtError(other);
        // Makes the change visible to t and ends the locks, which on PostgreSQL would keep the
        // DROP TABLE of the next seed() waiting.
        zvshrDbiCommit(other);
    }
    std::u16string item(int32_t row, int32_t column) const {
        char16_t out[64] = {};
        DS_GetItemFormatted(record, row, column, out, 64);
        return out;
    }
    // Report rows count from 1, buffer rows from 0.
    uint16_t status(int32_t row) const { return tfBufferByKind(record->table, 0)->row(uint32_t(row - 1))->trailer.status; }

    ZVDbiTransaction* t = nullptr;
    ZVDbiTransaction* other = nullptr;
    TFReportRecord* record = nullptr;
    std::vector<std::string> prompts;
    PFPromptHandler previous;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(ReselectRow, Backends);

// Each change leaves the key column alone, so the row can still be found by the value it was
// retrieved with.
TYPED_TEST(ReselectRow, TheRowTakesTheDatabasesValuesWhateverItsKey) {
    struct Case {
        const char* key;
        int32_t row;
        const char* change;   // made outside the report after its retrieve
        const char16_t* name;
    };
    const Case cases[] = {
        {"id", 3, "UPDATE r SET name = 'Zed' WHERE id = 3", u"Zed"},
        {"name", 1, "UPDATE r SET amount = 7 WHERE id = 1", u"O'Brien"},
        {"name", 2, "UPDATE r SET amount = 8 WHERE id = 2", u""},
        {"amount", 1, "UPDATE r SET name = 'Exact' WHERE id = 1", u"Exact"},
    };
    for (const Case& c : cases) {
        this->seed();
        this->report(definitionOf(c.key));
        const char16_t* edited = u"edited";
        // Where name is the key, this overwrites the key itself. The row is still found, so the
        // search uses the retrieved value, O'Brien or null, and not "edited".
        ASSERT_EQ(DS_SetItem(this->record, c.row, 2, edited, 1), 0);
        this->outside(c.change);
        EXPECT_EQ(tfReselectRow(this->record, c.row), 1) << c.key << ": " << (this->prompts.empty() ? "" : this->prompts[0]);
        EXPECT_EQ(this->item(c.row, 2), c.name) << c.key;
        // The edit had set 0x4000; 0 shows that the mark is gone as well as the text.
        EXPECT_EQ(this->status(c.row), 0) << c.key;
    }
}

TYPED_TEST(ReselectRow, TheOwnerSeesTheStatementWhichRunsWhateverItAnswers) {
    struct Case {
        const char* key;
        int32_t row;
        const char* statement;
    };
    // Key values stand in the statement as literals: a quote is doubled, and null needs IS NULL
    // because a comparison with = NULL is never true. The report's order by is dropped.
    const Case cases[] = {
        {"name", 1, "SELECT id, name, amount FROM r WHERE name = 'O''Brien'"},
        {"name", 2, "SELECT id, name, amount FROM r WHERE name IS NULL"},
        {"id", 3, "SELECT id, name, amount FROM r WHERE id = 3"},
    };
    for (const Case& c : cases) {
        this->report(definitionOf(c.key));
        gWatched = this->record;
        gPreviews.clear();
        // Set only after report() has retrieved, so the retrieve's own statement is not recorded
        // and exactly one is expected.
        DS_SetNotifyFunc(this->record, watchStatements);
        tfSetEventFlags(nullptr, 0, TF_EVMASK2_SQLPREVIEW, this->record);
        EXPECT_EQ(tfReselectRow(this->record, c.row), 1) << c.statement;
        ASSERT_EQ(gPreviews.size(), 1u) << c.statement;
        EXPECT_EQ(gPreviews[0], c.statement);
    }
}

TYPED_TEST(ReselectRow, ANewRowStaysNew) {
    this->report(definitionOf("id"));
    const int32_t row = DS_InsertRow(this->record, 0);
    const int32_t id = 2;
    // An inserted row has no retrieved key, so it is found by the id set here; 2 brings in the
    // amount 2.5.
    ASSERT_EQ(DS_SetItem(this->record, row, 1, &id, 12), 0);
    EXPECT_EQ(tfReselectRow(this->record, row), 1);
    EXPECT_EQ(this->item(row, 3), u"2.5");
    // Of the two upper bits, 0x8000 marks the new row and must stay, while 0x4000, the mark of an
    // edit, must be clear.
    EXPECT_EQ(this->status(row) & 0xC000, 0x8000);
}

TYPED_TEST(ReselectRow, FailuresLeaveTheRowAsItWas) {
    struct Case {
        const char* what;
        std::u16string definition;
        const char* change;
        const char* message;   // the start of the prompt, null for none
    };
    const Case cases[] = {
        {"a vanished row", definitionOf("id"), "DELETE FROM r WHERE id = 1",
         "Select Error: Row changed between retrieve and reselect."},
        {"no key", definitionOf(""), nullptr, "Select Error: "},
        {"rows from a procedure", definitionOf("id", "procedure=\"call p()\""), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        this->seed();
        this->report(c.definition);
        if (c.change) this->outside(c.change);
        // False for the procedure report, which has no row to edit or compare.
        const bool rows = DS_RowCount(this->record) > 0;
        if (rows) {
            const char16_t* edited = u"edited";
            ASSERT_EQ(DS_SetItem(this->record, 1, 2, edited, 1), 0);
        }
        EXPECT_EQ(tfReselectRow(this->record, 1), -1) << c.what;
        if (rows) {
            EXPECT_EQ(this->item(1, 2), u"edited") << c.what;
            EXPECT_EQ(this->status(1), 0x4000) << c.what;
        }
        if (c.message) {
            ASSERT_EQ(this->prompts.size(), 1u) << c.what;
            // Searching backwards from position 0 can match only at the start, so words after the
            // message do not matter.
            EXPECT_EQ(this->prompts[0].rfind(c.message, 0), 0u) << this->prompts[0];
        } else {
            EXPECT_TRUE(this->prompts.empty()) << c.what;
        }
    }
    EXPECT_EQ(tfReselectRow(this->record, 0), -1);
}

}  // namespace
