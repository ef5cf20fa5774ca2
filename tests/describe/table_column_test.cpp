// A table column added by Modify to a report with rows: a destroyed column's slot is
// taken again, or every row of the three buffers grows; values, statuses and
// originals stay and the new items start null. A destroyed column's items go from
// every row. The tab order follows the column objects that come and go.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/row_filter.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// Compiles small definitions, runs Modify requests on the live record and checks what became of
// its columns. Two tests share a fixture whose rows are spread over the three buffers, and compare
// the text that rows() makes of the whole store before and after a request, so a lost status or
// original shows up as a difference. The third test has its own definition and follows the edit
// list of the table block instead. Column slots count from 1, so three columns give a
// descriptorCount of 4.
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=number name=amount dbname=\"t.amount\" update=yes) update=\"t\")\r\n";

// Owns the record from the compile to DS_Destroy. Once built, ids 1 and 3 are the visible rows, id
// 2 is deleted and id 4 is filtered out, so row 2 in a later DS_ call means id 3.
struct Report {
    TFReportRecord* record = nullptr;
    Report() {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        // Rows as a retrieve leaves them, then one changed, one deleted, one filtered.
        TFDataBuffer* p = tfBufferByKind(record->table, 0);
        // The buffer's own calls count rows from 0 but columns from 1, while the DS_ calls further
        // down count rows from 1 too. For i = 2 the row gets id 3, name "nc" and amount 3.0.
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t id = i + 1;
            const double amount = 1.5 * i;
            const std::u16string name = u"n" + std::u16string(1, char16_t(u'a' + i));
            p->MakeRowAt(uint32_t(i));
            p->PutItem(uint32_t(i), 1, &id);
            p->PutItem(uint32_t(i), 2, name.c_str());
            p->PutItem(uint32_t(i), 3, &amount);
        }
        const char16_t* changed = u"changed";
        // The last argument goes with the type of the value passed: 1 with UTF-16 text here, 2
        // with a double in the test of the reused slot.
        EXPECT_EQ(DS_SetItem(record, 1, 2, changed, 1), 0);
        // Row numbers are those of the moment, so this must come before the filter if row 2 is to
        // be id 2 by plain counting.
        EXPECT_EQ(DS_DeleteRow(record, 2), 1);
        EXPECT_EQ(DS_SetFilter(record, u"id <> 4"), 0);
        EXPECT_EQ(DS_Filter(record), 1);
    }
    ~Report() { DS_Destroy(record); }
    std::string modify(const char16_t* request) {
        char16_t* error = tfModifyReport(record, request);
        // A null answer means success and becomes the empty string; an error text is copied before
        // it is given back to the record.
        std::string out = error ? zvshrUtf16ToUtf8(error) : "";
        tfReportTextFree(record, error);
        return out;
    }
    // Every row of the three buffers: status, then each item with its original.
    std::string rows() const {
        // Each row reads "status:current/original current/original ; " after a "[kind]" mark for
        // its buffer. A buffer without rows leaves only its mark.
        std::string all;
        TFTableBlock* table = record->table;
        for (int kind = 0; kind < 3; ++kind) {
            const TFDataBuffer* b = tfBufferByKind(table, kind);
            all += "[" + std::to_string(kind) + "]";
            for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
                all += std::to_string(b->row(i)->trailer.status) + ":";
                // Starts at 1 because slot 0 is no column, and reads descriptorCount on each pass,
                // so a column added by Modify appears in the next dump.
                for (uint32_t c = 1; c < table->descriptorCount; ++c)
                    for (bool original : {false, true}) {
                        int isNull = 0;
                        // Null is asked for separately, so that a null item and an empty text look
                        // different in the dump.
                        tfItemIsNull(table, record, kind, int32_t(i + 1), int32_t(c), original, &isNull);
                        char16_t text[32] = {};
                        char16_t* out = text;
                        tfItemGetTextEx(table, record, kind, int32_t(i + 1), int32_t(c), &out, original, 32, nullptr,
                                        nullptr, 0);
                        all += (isNull ? std::string("null") : zvshrUtf16ToUtf8(text)) + (original ? " " : "/");
                    }
                all += "; ";
            }
        }
        return all;
    }
};

TEST(AddTableColumn, EveryRowGrowsAndKeepsWhatItHad) {
    Report r;
    const std::string before = r.rows();
    EXPECT_EQ(r.modify(u"create tablecolumn(type=char(8) name=extra dbname=\"t.extra\" update=yes)"), "");
    EXPECT_EQ(r.record->table->descriptorCount, 5);
    std::string expected = before;
    // The inserted text is 10 characters long, which moves the "; " just found to at + 10. The
    // search goes on from at + 14, past that mark; from at + 1 it would find the same one again
    // and never end.
    for (size_t at = expected.find("; "); at != std::string::npos; at = expected.find("; ", at + 14))
        expected.insert(at, "null/null ");
    EXPECT_EQ(r.rows(), expected);
    // The new column takes values and edits as any other.
    const char16_t* text = u"more";
    ASSERT_EQ(DS_SetItem(r.record, 2, 4, text, 1), 0);
    char16_t out[16] = {};
    DS_GetItemFormatted(r.record, 2, 4, out, 16);
    EXPECT_EQ(std::u16string(out), u"more");
    EXPECT_EQ(DS_FindColumn(r.record, u"extra"), 4);
    // "Extra" differs from the existing "extra" only in case, and is refused all the same.
    EXPECT_EQ(r.modify(u"create tablecolumn(type=long name=Extra dbname=\"x\")").empty(), false)
        << "a column of that name exists";
    EXPECT_EQ(r.record->table->descriptorCount, 5);
}

TEST(AddTableColumn, ADestroyedColumnsSlotIsTakenAgain) {
    Report r;
    EXPECT_EQ(r.modify(u"destroy column name"), "");
    EXPECT_EQ(r.record->table->deletedCount, 1);
    const std::string destroyed = r.rows();
    // "changed" was the current name in row 1, so its absence shows that the data went along with
    // the column.
    EXPECT_EQ(destroyed.find("changed"), std::string::npos) << "the items of the column went: " << destroyed;
    EXPECT_EQ(r.modify(u"create tablecolumn(type=decimal(2) name=price dbname=\"t.price\")"), "");
    EXPECT_EQ(r.record->table->descriptorCount, 4);
    EXPECT_EQ(r.record->table->deletedCount, 0);
    // Equal dumps mean that the new column shows nothing of the old names, and that the number of
    // slots is the same before and after the create.
    EXPECT_EQ(r.rows(), destroyed);
    const double price = 2.25;
    ASSERT_EQ(DS_SetItem(r.record, 1, 2, &price, 2), 0);
    char16_t out[16] = {};
    DS_GetItemFormatted(r.record, 1, 2, out, 16);
    // Only the first four characters are compared, so the test does not depend on what the format
    // may put after them.
    EXPECT_EQ(std::u16string(out).substr(0, 4), u"2.25");
}

TEST(TabOrder, FollowsTheColumnObjectsThroughModify) {
    const char16_t* text =
        u"release 11;\r\ndetail(height=20)\r\nheader(height=20)\r\n"
        u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\")"
        u" column=(type=number name=amount dbname=\"t.amount\"))\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=20)\r\n"
        u"column(band=header id=2 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10)\r\n"
        u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=30)\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text, error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    ASSERT_EQ(tfSetUpWindowless(record), 1);
    // Reads the list through the record at each call, so the same lambda shows the order before
    // and after every Modify.
    auto order = [&] {
        std::string all;
        const TFTableBlock* table = record->table;
        for (uint16_t i = 0; i < table->editCount; ++i)
            all += std::to_string(table->editObjects[i]->columnId) + "/" +
                   std::to_string(table->editObjects[i]->tabSequence) + " ";
        return all;
    };
    // The header object asks for tab sequence 10 but is listed with 32766, which puts it behind
    // the detail objects.
    EXPECT_NE(order().find("2/32766"), std::string::npos) << "outside the detail band: " << order();
    char16_t* answer = tfModifyReport(
        record, u"create column(band=detail id=3 x=\"100\" y=\"0\" height=\"16\" width=\"40\" tabsequence=5)");
    EXPECT_EQ(answer, nullptr);
    tfReportTextFree(record, answer);
    // The new object is placed by its tab sequence and not by when it was made: 5 comes before 20
    // and 30.
    EXPECT_EQ(order(), "3/5 1/20 2/30 2/32766 ");
    answer = tfModifyReport(record, u"destroy column name");
    EXPECT_EQ(answer, nullptr);
    tfReportTextFree(record, answer);
    // Column 2 had an object in the detail band and one in the header, and both go. Column 3 keeps
    // its number, because the destroyed slot is not closed up.
    EXPECT_EQ(order(), "3/5 1/20 ") << "a destroyed column's objects leave the tab order";
    DS_Destroy(record);
}

}  // namespace
