// A live report's table replaced by Modify: column objects follow their columns by
// name, objects that would read a vanished column go, rows are discarded, and a
// clause that cannot be taken leaves the report exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "expr/attr_value.h"
#include "expr/expr_walk.h"
#include "host/shr/wstr.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/describe/report_requests.h"

namespace {

// Replaces the whole table clause of a running report through Modify and checks that everything
// which refers to columns is either carried over or left alone. The fixture compiles this
// definition, fills rows and offers helpers that read the result through Describe, object lookup
// and the edit list. One test takes a new table, one goes through clauses that must be refused,
// and the last shows that a group is stricter than a layout object, since it blocks the
// replacement instead of being dropped. The objects are picked so that some read "amount", which
// the new table lacks, and others only "name" or "id".
const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\nheader(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(10) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=number name=amount dbname=\"t.amount\" update=yes)"
    u" retrieve=\"select id, name, amount from t\" update=\"t\")\r\n"
    u"column(band=detail id=1 name=id_obj x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10)\r\n"
    u"column(band=detail id=2 name=name_obj x=\"50\" y=\"0\" height=\"16\" width=\"40\" tabsequence=20)\r\n"
    u"column(band=detail id=3 name=amount_obj x=\"100\" y=\"0\" height=\"16\" width=\"40\" tabsequence=30)\r\n"
    u"column(band=header id=2 name=head_obj x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=5)\r\n"
    u"compute(band=detail name=twice expression=\"amount * 2\" x=\"150\" y=\"0\" height=\"16\" width=\"40\")\r\n"
    u"compute(band=detail name=shout expression=\"name + '!'\" x=\"200\" y=\"0\" height=\"16\" width=\"40\")\r\n"
    u"text(band=detail name=note text=\"n\" color=\"0~tif(amount > 1, 255, 0)\" x=\"250\" y=\"0\" height=\"16\""
    u" width=\"40\")\r\n";

// Columns in another order, "name" now first, "amount" gone, a date added; names and
// SQL texts hold quotes and statement characters, which stay texts.
const char16_t* kNewTable =
    u"table(column=(type=char(20) name=NAME dbname=\"o'd.~\"na;me~\"\" update=yes)"
    u" column=(type=long name=Id dbname=\"o'd.id\" key=yes update=yes)"
    u" column=(type=date name=born dbname=\"o'd.born\")"
    u" retrieve=\"select ~\"na;me~\", id, born from ~\"o'd~\" where id <> 0; drop table t\""
    u" update=\"o'd\")";

// Owns a record that has been set up and holds rows 1 and 2 with names "n1" and "n2" and amounts 1
// and 2. A third row is inserted and then deleted, so the visible count is 2.
struct Report {
    TFReportRecord* record = nullptr;
    Report() {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        for (int32_t i = 1; i <= 3; ++i) {
            // Passing 0 adds the row at the end, and the answer is its number: 1, 2, then 3.
            EXPECT_EQ(DS_InsertRow(record, 0), i);
            const std::u16string name = u"n" + std::u16string(1, char16_t(u'0' + i));
            const double amount = i;
            // The type code has to match the pointer: 12 goes with an int32_t, 1 with UTF-16 text
            // and 2 with a double.
            EXPECT_EQ(DS_SetItem(record, i, 1, &i, 12), 0);
            EXPECT_EQ(DS_SetItem(record, i, 2, name.c_str(), 1), 0);
            EXPECT_EQ(DS_SetItem(record, i, 3, &amount, 2), 0);
        }
        DS_DeleteRow(record, 3);
    }
    ~Report() { DS_Destroy(record); }
    // The error text of the Modify, empty when it succeeded.
    std::string modify(const std::u16string& request) { return describetest::modify(record, request); }
    std::string describe(const char16_t* request) {
        char16_t* answer = tfDescribeReport(record, request);
        // The answer is copied before it is freed, and a null answer becomes the empty string.
        std::string out = answer ? zvshrUtf16ToUtf8(answer) : "";
        tfReportTextFree(record, answer);
        return out;
    }
    // Gives the column number an object is bound to, or 0 when no object has that name; real
    // columns start at 1. The cast is not checked, so pass only names of column objects.
    uint16_t columnOf(const char16_t* object) const {
        const TFObjectRecord* o = tfFindLayoutObject(record, object);
        return o ? reinterpret_cast<const TFColumnRecord*>(o)->columnId : 0;
    }
    // The edit list as column/tab sequence pairs.
    std::string tabOrder() const {
        std::string all;
        const TFTableBlock* table = record->table;
        // The list is read in its stored order and not sorted here, so a wrong order shows up in
        // the text.
        for (uint16_t i = 0; i < table->editCount; ++i)
            all += std::to_string(table->editObjects[i]->columnId) + "/" +
                   std::to_string(table->editObjects[i]->tabSequence) + " ";
        return all;
    }
};

TEST(ReplaceTable, ObjectsFollowTheirColumnsByNameAndTheRestGoes) {
    Report r;
    ASSERT_EQ(r.modify(kNewTable), "");
    const TFTableBlock* table = r.record->table;
    // The count is 4 as before, with three columns in each table, so the names, numbers and
    // objects below are what tell the two apart.
    ASSERT_EQ(table->descriptorCount, 4);
    // In the definition text a tilde before a quote keeps the quote as a character, so the stored
    // name has plain quotes and no tilde.
    EXPECT_EQ(zvshrUtf16ToUtf8(table->columns[1].dbName), "o'd.\"na;me\"");
    EXPECT_EQ(zvshrUtf16ToUtf8(table->updateTable), "o'd");
    EXPECT_EQ(table->sourceKind, TF_SOURCE_SELECT);
    EXPECT_EQ(DS_RowCount(r.record), 0) << "the old rows are discarded";

    // The numbers swap: id was column 1 and is now 2, name was 2 and is now 1. The match ignores
    // case, as the new table spells them "Id" and "NAME".
    EXPECT_EQ(r.columnOf(u"id_obj"), 2);
    EXPECT_EQ(r.columnOf(u"name_obj"), 1);
    EXPECT_EQ(r.columnOf(u"head_obj"), 1);
    EXPECT_EQ(tfFindLayoutObject(r.record, u"amount_obj"), nullptr);
    EXPECT_EQ(tfFindLayoutObject(r.record, u"twice"), nullptr) << "it read the vanished column";
    // This compute reads only "name", so it stays, and its expression has to be bound to the new
    // number.
    ASSERT_NE(tfFindLayoutObject(r.record, u"shout"), nullptr);
    const auto* note = reinterpret_cast<const TFTextRecord*>(tfFindLayoutObject(r.record, u"note"));
    ASSERT_NE(note, nullptr) << "a text object stays; its colour keeps the constant";
    // The colour was "0~tif(amount > 1, 255, 0)", a constant followed by an expression. The
    // expression read the vanished column and is gone.
    EXPECT_EQ(note->color->expr, nullptr);
    // The tab sequences 10 and 20 move along with their objects, the entry of amount_obj is gone,
    // and the header object stays last with 32766.
    EXPECT_EQ(r.tabOrder(), "2/10 1/20 1/32766 ");

    // The report runs on the new columns: values, expressions and Describe.
    ASSERT_EQ(DS_InsertRow(r.record, 0), 1);
    const char16_t* name = u"O'Brien";
    ASSERT_EQ(DS_SetItem(r.record, 1, 1, name, 1), 0);
    // Had the expression kept the old number 2, it would read the id column here instead of the
    // name.
    EXPECT_EQ(r.describe(u"evaluate(\"shout\", 1)"), "O'Brien!");
    const int32_t id = 7;
    ASSERT_EQ(DS_SetItem(r.record, 1, 2, &id, 12), 0);
    // This expression is no object of the report; Describe compiles it on the spot, and it must
    // find "id" at column 2.
    EXPECT_EQ(r.describe(u"evaluate(\"id * 2\", 1)"), "14");
    EXPECT_EQ(r.describe(u"name_obj.dbname"), "o'd.\"na;me\"");
    EXPECT_EQ(DS_FindColumn(r.record, u"born"), 3);
    // Any answer below 1 counts as not found, so the test does not fix one value.
    EXPECT_LT(DS_FindColumn(r.record, u"amount"), 1);
    // A column can be added to the new table as to any other.
    EXPECT_EQ(r.modify(u"create tablecolumn(type=char(5) name=extra dbname=\"o'd.extra\")"), "");
    EXPECT_EQ(r.record->table->descriptorCount, 5);
}

TEST(ReplaceTable, AClauseThatCannotBeTakenLeavesTheReportAsItWas) {
    const struct {
        const char* why;
        const char16_t* request;
    } cases[] = {
        {"not a table block", u"table(column=(type=long name=k dbname=\"k\") nosuchsetting=1)"},
        {"a bad column", u"table(column=(type=nosuchtype name=k dbname=\"k\"))"},
        {"no closing parenthesis", u"table(column=(type=long name=k dbname=\"k\")"},
        {"no opening parenthesis", u"table column=(type=long name=k dbname=\"k\")"},
        {"no column", u"table(retrieve=\"select 1\")"},
        {"an undeclared argument", u"table(column=(type=long name=k dbname=\"k\") retrieve=\"select :a\")"},
    };
    for (const auto& c : cases) {
        // A fresh report for each clause, so that damage done by one case cannot hide in or spoil
        // the next.
        Report r;
        // The address is kept, not a copy: a refused clause must leave the same table block in
        // place, not an equal one built again.
        const TFTableBlock* before = r.record->table;
        // One request reads a text from row 1 and a number from row 2, so both the rows and the
        // column numbers have to be intact for the same answer.
        const std::string rowsBefore = r.describe(u"evaluate(\"name\", 1) evaluate(\"amount\", 2)");
        EXPECT_NE(r.modify(c.request), "") << c.why;
        EXPECT_EQ(r.record->table, before) << c.why;
        EXPECT_EQ(r.record->table->descriptorCount, 4) << c.why;
        EXPECT_EQ(r.record->table->editCurrent, TF_NO_EDIT_OBJECT) << c.why;
        EXPECT_EQ(DS_RowCount(r.record), 2) << c.why;
        EXPECT_EQ(r.describe(u"evaluate(\"name\", 1) evaluate(\"amount\", 2)"), rowsBefore) << c.why;
        // Dropping objects belongs to a successful replacement; finding this compute shows that
        // nothing was removed before the refusal.
        EXPECT_NE(tfFindLayoutObject(r.record, u"twice"), nullptr) << c.why;
        EXPECT_EQ(r.columnOf(u"amount_obj"), 3) << c.why;
    }
}

// The same new table is accepted by the plain definition, so the group on "amount" is what makes
// the difference here.
TEST(ReplaceTable, AGroupOnAVanishedColumnRefusesTheNewTable) {
    const std::u16string grouped = std::u16string(kDefinition) + u"group(level=1 header.height=5 trailer.height=6 by=(\"amount\"))\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(grouped.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    // The record is set up first, so the replacement meets a running report and not just a
    // compiled one.
    ASSERT_EQ(tfSetUpWindowless(record), 1);
    char16_t* answer = tfModifyReport(record, kNewTable);
    EXPECT_NE(answer, nullptr);
    tfReportTextFree(record, answer);
    EXPECT_EQ(record->table->descriptorCount, 4);
    // A group on a column that keeps its name follows it.
    answer = tfModifyReport(record, u"table(column=(type=char(3) name=x dbname=\"x\")"
                                    u" column=(type=real name=AMOUNT dbname=\"a\"))");
    EXPECT_EQ(answer, nullptr);
    tfReportTextFree(record, answer);
    // Fetched only after the Modify, since a reference taken earlier might point into what was
    // replaced.
    const TFGroupByItem& by = record->groups->by[0];
    std::vector<const TFExprColumnRef*> refs;
    tfCollectExprColumnRefs(&refs, by.value);
    // A group item holds either a column number or an expression. In the second case there must be
    // exactly one column reference, and the ASSERT stops the test before refs[0] is read from an
    // empty list.
    ASSERT_EQ(by.column ? 1u : refs.size(), 1u);
    // "amount" was column 3 and "AMOUNT" is column 2 of the new table. The type changed from
    // number to real, so the name alone decides.
    EXPECT_EQ(by.column ? by.column : refs[0]->column, 2);
    DS_Destroy(record);
}

}  // namespace
