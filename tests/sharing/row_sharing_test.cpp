// Window-less reports that show one set of rows: the checks before sharing starts,
// the display slots of sharers that come and go, items seen through either report,
// and reports freed in either order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_accept.h"
#include "tf_datastore.h"

namespace {

// The text pasted in for the second column is the one part that varies, so reports built from
// different arguments have the same two columns, id and b, and differ just in the type of b. The
// argument goes into the source as it stands, so it must be a type the table syntax accepts, such
// as char(10) or datetime.
std::u16string tableOf(const char16_t* second) {
    return u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\")"
           u" column=(type=" + std::u16string(second) + u" name=b dbname=\"b\") update=\"t\")\r\n"
           u"column(band=detail id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\")\r\n";
}

// An object owns its record and destroys it at the end, so hand reports round by reference; a copy
// would hold the same pointer and destroy it again.
struct Report {
    TFReportRecord* record = nullptr;
    explicit Report(const char16_t* second = u"char(10)") {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        const std::u16string text = tableOf(second);
        record = tfCompile(text.c_str(), error, nullptr, 0);
        EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        EXPECT_EQ(tfSetUpWindowless(record), 1);
    }
    ~Report() {
        if (record) DS_Destroy(record);
    }
    void free() {
        DS_Destroy(record);
        record = nullptr;
    }
    // Row 0 asks for a row at the end: the row handed back has to equal the new count. Column 1
    // gets 1 to n, starting at 1 again on each call, and column b is not set. The ASSERT lines
    // return from this helper alone, so the calling test goes on after a failure here.
    void addRows(int n) {
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t row = DS_InsertRow(record, 0);
            ASSERT_EQ(row, DS_RowCount(record));
            ASSERT_EQ(DS_SetItem(record, row, 1, &i, 12), 0);
        }
    }
    // The result of the call is dropped. The buffer starts zeroed, so a read that fills nothing
    // comes back as an empty text and fails the comparison in the test.
    std::u16string item(int32_t row, int32_t column) const {
        char16_t out[32] = {};
        DS_GetItemFormatted(record, row, column, out, 32);
        return out;
    }
    // The owner itself counts as one slot: 1 when it has the rows alone, 2 with one sharer, 4 with
    // three.
    uint32_t slots() const { return tfTableRows(record->table)->displaySlots; }
    TFSharerList* sharers() const { return record->table->sharers; }
    uint16_t slot() const { return record->table->ownSlot; }
};

// The sharer's display record in the row of the owner's primary buffer.
const TFRowDisplay* displayOf(const Report& owner, uint32_t row, const Report& sharer) {
    // Rows count from 0 here, while the DS_ calls count from 1, so row 2 is the third row. The
    // sharer's slot is read at the time of the call and is back at 0 once it has left, so ask
    // while it is still sharing.
    const TFDataBuffer* primary = tfBufferByKind(owner.record->table, 0);
    const TFRowExtra* extra = tfRowExtra(primary->cells(), primary->row(row));
    return extra && extra->displays ? extra->displays[sharer.slot()] : nullptr;
}

TEST(ShareRows, RefusesItselfItsOwnSharerAndOtherColumns) {
    struct Case {
        const char* what;
        const char16_t* ownerType;
        const char16_t* sharerType;
        bool reversed;   // the owner is asked to share its sharer's rows
        bool self;
        int16_t answer;
    };
    const Case cases[] = {
        {"itself", u"long", u"long", false, true, -5},
        {"its own sharer", u"long", u"long", true, false, -5},
        {"date against datetime", u"datetime", u"date", false, false, 0},
        {"number against long", u"long", u"number", false, false, -5},
    };
    // New reports for each case keep one case's sharing out of the next. addRows fills just the
    // long column, so it works whatever the type of b.
    for (const Case& c : cases) {
        Report owner(c.ownerType);
        Report sharer(c.sharerType);
        owner.addRows(3);
        if (c.self) {
            EXPECT_EQ(tfShareRows(owner.record, owner.record), c.answer) << c.what;
        } else if (c.reversed) {
            // Sharing in the allowed direction has to be in place first; refusing the reverse
            // request must then leave that sharing as it was.
            ASSERT_EQ(tfShareRows(owner.record, sharer.record), 0);
            EXPECT_EQ(tfShareRows(sharer.record, owner.record), c.answer) << c.what;
            EXPECT_EQ(sharer.record->table->owner, owner.record) << c.what;
        } else {
            EXPECT_EQ(tfShareRows(owner.record, sharer.record), c.answer) << c.what;
        }
        EXPECT_EQ(DS_RowCount(owner.record), 3) << c.what << ": the owner keeps its rows";
        EXPECT_EQ(owner.record->table->owner, nullptr) << c.what;
        // The conditional takes the whole "or" as its test: 3 rows where sharing took place, in
        // the datetime case and the reversed one, and 0 in the other two, where the second report
        // got no rows.
        EXPECT_EQ(DS_RowCount(sharer.record), c.answer == 0 || c.reversed ? 3 : 0) << c.what;
    }
}

TEST(ShareRows, TwiceWithTheSameOwnerChangesNothing) {
    Report owner, sharer;
    owner.addRows(2);
    ASSERT_EQ(tfShareRows(owner.record, sharer.record), 0);
    const TFRowDisplay* before = displayOf(owner, 0, sharer);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->record, sharer.record);
    // A repeated request answers 0 like the first, but must add neither a slot nor a list entry.
    // The unchanged pointer shows that the display record was not made again either.
    EXPECT_EQ(tfShareRows(owner.record, sharer.record), 0);
    EXPECT_EQ(owner.slots(), 2u);
    EXPECT_EQ(owner.sharers()->reports.size(), 1u);
    EXPECT_EQ(displayOf(owner, 0, sharer), before);
}

TEST(ShareRows, ASharerThatHadRowsLosesThemAndSeesTheOwners) {
    Report owner, sharer;
    owner.addRows(2);
    // Five rows against two, so that the count afterwards tells replaced rows (2) from kept ones
    // (5) or merged ones (7).
    sharer.addRows(5);
    ASSERT_EQ(tfShareRows(owner.record, sharer.record), 0);
    EXPECT_EQ(DS_RowCount(sharer.record), 2);
    const char16_t* text = u"both";
    ASSERT_EQ(DS_SetItem(sharer.record, 2, 2, text, 1), 0);
    EXPECT_EQ(owner.item(2, 2), u"both");
    const char16_t* again = u"again";
    ASSERT_EQ(DS_SetItem(owner.record, 1, 2, again, 1), 0);
    EXPECT_EQ(sharer.item(1, 2), u"again");
    // A text accepted as an edit of the sharer lands in the owner's row.
    EXPECT_EQ(DS_AcceptText(sharer.record, 1, 2, u"typed"), 1);
    EXPECT_EQ(owner.item(1, 2), u"typed");
    // A row inserted through the sharer is the owner's, with the sharer's record in it.
    ASSERT_EQ(DS_InsertRow(sharer.record, 0), 3);
    EXPECT_EQ(DS_RowCount(owner.record), 3);
    ASSERT_NE(displayOf(owner, 2, sharer), nullptr);
    EXPECT_EQ(displayOf(owner, 2, sharer)->record, sharer.record);
    // Row 1 held "typed". Once it is gone the old row 2 moves up, so row 1 of the owner now reads
    // "both".
    ASSERT_EQ(DS_DeleteRow(sharer.record, 1), 1);
    EXPECT_EQ(DS_RowCount(owner.record), 2);
    EXPECT_EQ(owner.item(1, 2), u"both");

    EXPECT_EQ(tfEndDataSharing(sharer.record), 0);
    EXPECT_EQ(DS_RowCount(sharer.record), 0) << "a sharer that leaves keeps no rows";
    EXPECT_EQ(DS_RowCount(owner.record), 2);
    // The list goes with its last sharer rather than staying behind empty, so code that reads it
    // must allow for null.
    EXPECT_EQ(owner.sharers(), nullptr);
}

// The owner's records made while it had the rows alone stay its own when sharers come
// and go, a row being deleted between.
TEST(ShareRows, TheOwnersLaidOutRecordsOutliveSharing) {
    Report owner;
    owner.addRows(3);
    // This pointer is used across sharing, a deletion and the end of sharing, so the test also
    // relies on the owner's buffer staying where it is.
    TFDataBuffer* primary = tfBufferByKind(owner.record->table, 0);
    std::vector<TFRowDisplay*> own;
    for (uint32_t r = 0; r < 3; ++r) {
        own.push_back(tfMakeRowDisplay(owner.record, primary->row(r)));
        // Heights 10, 11 and 12 mark the records: after row 2 is deleted the two remaining rows
        // have to show 10 and 12.
        own.back()->height = int32_t(10 + r);
    }
    Report sharer;
    ASSERT_EQ(tfShareRows(owner.record, sharer.record), 0);
    for (uint32_t r = 0; r < 3; ++r) {
        EXPECT_EQ(tfRowDisplayOf(owner.record, primary->row(r)), own[r]) << r;
        ASSERT_NE(displayOf(owner, r, sharer), nullptr) << r;
        EXPECT_NE(displayOf(owner, r, sharer), own[r]) << r;
    }
    ASSERT_EQ(DS_DeleteRow(owner.record, 2), 1);
    ASSERT_EQ(tfEndDataSharing(sharer.record), 0);
    EXPECT_EQ(owner.slots(), 1u);
    ASSERT_EQ(DS_RowCount(owner.record), 2);
    EXPECT_EQ(tfRowDisplayOf(owner.record, primary->row(0))->height, 10);
    EXPECT_EQ(tfRowDisplayOf(owner.record, primary->row(1))->height, 12);
    EXPECT_EQ(tfMakeRowDisplay(owner.record, primary->row(1)), own[2]) << "a held record is not made again";
}

TEST(ShareRows, SharersThatLeaveGiveUpTheirSlots) {
    Report owner;
    owner.addRows(3);
    auto first = std::make_unique<Report>(), second = std::make_unique<Report>(), third = std::make_unique<Report>();
    for (Report* s : {first.get(), second.get(), third.get()}) ASSERT_EQ(tfShareRows(owner.record, s->record), 0);
    EXPECT_EQ(owner.slots(), 4u);
    const TFRowDisplay* thirds = displayOf(owner, 1, *third);
    // Slots stay without gaps: when the second sharer gives up slot 2, the third drops from 3 to 2
    // and its record moves along. displayOf looked in slot 3 before and looks in slot 2
    // afterwards, and must find the same record.
    ASSERT_EQ(tfEndDataSharing(second->record), 0);
    EXPECT_EQ(first->slot(), 1);
    EXPECT_EQ(third->slot(), 2);
    EXPECT_EQ(owner.slots(), 3u);
    EXPECT_EQ(displayOf(owner, 1, *third), thirds) << "the third's record moved to slot 2";
    EXPECT_EQ(second->record->table->owner, nullptr);
    EXPECT_EQ(second->slot(), 0);

    // Ending the sharing through the owner lets go of both sharers still attached. The second has
    // already left, so the loop below passes over it.
    ASSERT_EQ(tfEndDataSharing(owner.record), 0);
    EXPECT_EQ(owner.slots(), 1u);
    EXPECT_EQ(owner.sharers(), nullptr);
    for (Report* s : {first.get(), third.get()}) {
        EXPECT_EQ(s->record->table->owner, nullptr);
        EXPECT_EQ(DS_RowCount(s->record), 0);
    }
}

TEST(ShareRows, EitherReportMayBeFreedFirst) {
    for (bool ownerFirst : {true, false}) {
        // Heap objects let the test choose which report goes first; locals would be destroyed in
        // the reverse of their declaration.
        auto owner = std::make_unique<Report>();
        auto sharer = std::make_unique<Report>();
        owner->addRows(4);
        ASSERT_EQ(tfShareRows(owner->record, sharer->record), 0);
        if (ownerFirst) {
            owner.reset();
            EXPECT_EQ(sharer->record->table->owner, nullptr);
            EXPECT_EQ(DS_RowCount(sharer->record), 0);
            // The former sharer must work alone again: addRows checks its numbering from row 1,
            // and its second row holds the value 2.
            sharer->addRows(2);
            EXPECT_EQ(sharer->item(2, 1), u"2");
        } else {
            sharer.reset();
            EXPECT_EQ(owner->sharers(), nullptr);
            EXPECT_EQ(owner->slots(), 1u);
            EXPECT_EQ(DS_RowCount(owner->record), 4);
            // The owner goes on with the rows it had; addRows requires the new one to be row 5.
            owner->addRows(1);
        }
    }
}

TEST(ShareRows, AResetThroughEitherEmptiesBoth) {
    Report owner, sharer;
    owner.addRows(3);
    ASSERT_EQ(tfShareRows(owner.record, sharer.record), 0);
    EXPECT_EQ(tfResetReport(sharer.record), 1);
    EXPECT_EQ(DS_RowCount(owner.record), 0);
    EXPECT_EQ(DS_RowCount(sharer.record), 0);
    EXPECT_EQ(sharer.record->table->owner, owner.record) << "the sharing goes on";
    // A row added on the owner's side and counted through the sharer shows that the link still
    // works, not merely that the pointer was left in place.
    owner.addRows(1);
    EXPECT_EQ(DS_RowCount(sharer.record), 1);
    EXPECT_EQ(tfResetReport(nullptr), 0);
}

TEST(ShareRows, AskedThroughASharerTheRowsOfItsOwnerAreShared) {
    Report owner, first, second;
    owner.addRows(2);
    ASSERT_EQ(tfShareRows(owner.record, first.record), 0);
    // The first report is a sharer itself, so the request ends up with its owner; the second gets
    // slot 2 there because the first holds slot 1.
    ASSERT_EQ(tfShareRows(first.record, second.record), 0);
    EXPECT_EQ(second.record->table->owner, owner.record);
    EXPECT_EQ(second.slot(), 2);
    EXPECT_EQ(first.sharers(), nullptr) << "a sharer has no sharers of its own";
    // A sharer that becomes an owner's sharer elsewhere leaves its first owner.
    Report other;
    // Leaving gives up slot 1 with the first owner, so the second sharer moves from 2 to 1 and the
    // owner's slots go from 3 to 2. At the end of the test this new owner is destroyed first,
    // while its sharer is still attached.
    ASSERT_EQ(tfShareRows(other.record, first.record), 0);
    EXPECT_EQ(first.record->table->owner, other.record);
    EXPECT_EQ(second.slot(), 1);
    EXPECT_EQ(owner.slots(), 2u);
}

}  // namespace
