// Drop-down child reports: loaded by name from the report's libraries with the guard
// against a report dropping down itself, handing their rows and filter to a new
// child, and retrieved on the report's transaction.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/database_operations.h"
#include "control/drop_down_child.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/retrieval.h"
#include "expr/attr_value.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tests/control/scratch_database.h"
#include "tf_datastore.h"
#include "tf_library.h"

namespace {

using controltest::ScratchDatabase;

// A definition of departments whose column drops down the definition `dropsDown`.
std::u16string departments(const std::u16string& dropsDown, const std::u16string& rows = u"",
                           const std::u16string& filter = u"") {
    // The text drops down `dropsDown` through ddtf.name. An empty filter or empty rows leave out
    // their clause altogether, so by default the report starts without either.
    std::u16string text =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=code dbname=\"dept.code\") column=(type=char(20) name=name dbname=\"dept.name\")"
        u" retrieve=\"select code, name from dept order by code\"" +
        (filter.empty() ? u"" : u" filter=\"" + filter + u"\"") +
        u")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" tabsequence=10 name=code "
        u"ddtf.name=\"" + dropsDown + u"\" ddtf.displaycolumn=\"name\" ddtf.datacolumn=\"code\" ddtf.autoretrieve=yes)\r\n";
    if (!rows.empty()) text += u"data(" + rows + u")\r\n";
    return text;
}

// Owns one record and frees it when the scope ends. Reports declared later are destroyed first, so
// a child declared after its parent never outlives the parent it points to.
class Report {
public:
    // Compiles the text and creates its control at once, before any library can be set. When
    // compiling fails, get() returns null and error() holds the message, so tests check get()
    // before they use the report.
    explicit Report(const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = zvshrUtf16ToUtf8(error);
        TFTabulaform* object = nullptr;
        if (record_ && tfReportObjectFromRecord(record_, &object) && object) tfCreateControl(object);
    }
    // Takes over a record that was made elsewhere, such as the result of tfLoadDropDownChild; the
    // caller must not free it as well.
    explicit Report(TFReportRecord* record) : record_(record) {}
    ~Report() { tfFree(record_); }
    TFReportRecord* get() const { return record_; }
    const std::string& error() const { return error_; }
    // Reads through the record without a check, so it may be called only after get() was found not
    // null.
    uint32_t rows(int kind = 0) const { return tfTableBufferRowCount(record_->table, kind); }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

class DropDownChild : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from sharing
        // one library file.
        library_ = (std::filesystem::path(::testing::TempDir()) / ("dropdowns_" + std::to_string(getpid()) + ".tfl"))
                       .u16string();
        // A file left by an earlier process with the same id would mix its entries with the new
        // ones.
        std::filesystem::remove(std::filesystem::path(library_));
        // "depts" drops itself down; "picker" drops down "depts".
        for (const auto& [entry, dropsDown] : {std::pair{u"depts", u"depts"}, std::pair{u"picker", u"depts"}}) {
            Report saved(departments(dropsDown));
            ASSERT_NE(saved.get(), nullptr) << saved.error();
            // Entries are stored with the extension and loaded without it: the name "picker" finds
            // the entry "picker.tfo".
            ASSERT_EQ(tfSaveLibrary(saved.get(), library_.c_str(), (std::u16string(entry) + u".tfo").c_str()), 1);
        }
    }
    void TearDown() override { std::filesystem::remove(std::filesystem::path(library_)); }

    // The library list belongs to one record. A loaded child therefore needs a call of its own
    // before the test loads anything below it.
    void useLibrary(TFReportRecord* record) {
        const char16_t* libraries[] = {library_.c_str()};
        ASSERT_EQ(tfSetLibrary(record, libraries, 1), 0);
    }

    std::u16string library_;
};

TEST_F(DropDownChild, ADefinitionThatDropsDownItselfLoadsOnceMore) {
    // The chain under test is this report, then "picker", then "depts". The report itself was
    // compiled from text and has no library yet, so its children are loaded by hand below.
    Report parent(departments(u"picker"));
    ASSERT_NE(parent.get(), nullptr) << parent.error();
    useLibrary(parent.get());
    EXPECT_EQ(tfLoadDropDownChild(parent.get(), u""), nullptr);
    EXPECT_EQ(tfLoadDropDownChild(parent.get(), u"missing"), nullptr);

    Report child(tfLoadDropDownChild(parent.get(), u"picker"));
    ASSERT_NE(child.get(), nullptr);
    EXPECT_EQ(std::u16string(child.get()->dropDownName), u"picker");
    EXPECT_EQ(child.get()->dropDownParent, parent.get());
    useLibrary(child.get());
    // The child's own name and its parent's are refused whatever their case; "depts"
    // loads once below it, and its own "depts" no more.
    EXPECT_EQ(tfLoadDropDownChild(child.get(), u"PICKER"), nullptr);
    Report grandchild(tfLoadDropDownChild(child.get(), u"depts"));
    ASSERT_NE(grandchild.get(), nullptr);
    useLibrary(grandchild.get());
    EXPECT_EQ(tfLoadDropDownChild(grandchild.get(), u"depts"), nullptr);
    // "picker" is the name of the grandchild's parent, so it is refused here just as "PICKER" was
    // refused one level up.
    EXPECT_EQ(tfLoadDropDownChild(grandchild.get(), u"picker"), nullptr);
}

TEST_F(DropDownChild, AReportThatDropsDownItselfMakesOneChildWithItsEditors) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    // The record is held bare and not in a Report, because DS_Destroy below ends its life and a
    // Report would free it a second time.
    TFReportRecord* record = tfCompile(departments(u"depts").c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr);
    // The library has to be known before tfCreateControl, after which the column's slot is
    // expected to hold the child loaded from it.
    useLibrary(record);
    TFTabulaform* object = nullptr;
    ASSERT_TRUE(tfReportObjectFromRecord(record, &object) && object);
    ASSERT_EQ(tfCreateControl(object), 1);
    // The report's column drops down "depts", whose own column would drop down
    // "depts" again: the child has no child of its own.
    const TFEditorSlot* slot = tfColumnSlot(record, record->table->editObjects[0]);
    ASSERT_NE(slot, nullptr);
    TFReportRecord* child = slot->dropDownReport;
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->dropDownParent, record);
    const TFEditorSlot* own = tfColumnSlot(child, child->table->editObjects[0]);
    ASSERT_NE(own, nullptr);
    // The slot exists because the child's column is still a drop-down, but its report stays null,
    // and that ends the recursion.
    EXPECT_EQ(own->dropDownReport, nullptr);
    DS_Destroy(record);
    // The child went with its parent, so its pointer is now only looked up as an address and must
    // not be followed.
    EXPECT_FALSE(zvshrLiveContains(child));
}

TEST_F(DropDownChild, ANewChildTakesTheOldOnesRowsAndFilter) {
    // The filter code <> 2 moves "Support" to the filter buffer and leaves "Sales" and "Service"
    // in the primary one, hence the counts 2 and 1 below.
    Report old(departments(u"x", u"1, \"Sales\", 2, \"Support\", 3, \"Service\"", u"code <> 2"));
    ASSERT_NE(old.get(), nullptr) << old.error();
    Report fresh(departments(u"x"));
    ASSERT_NE(fresh.get(), nullptr) << fresh.error();
    ASSERT_EQ(old.rows(TF_BUFFER_PRIMARY), 2u);
    ASSERT_EQ(old.rows(TF_BUFFER_FILTER), 1u);
    tfHandOverDropDownChild(old.get(), fresh.get());
    EXPECT_EQ(fresh.rows(TF_BUFFER_PRIMARY), 2u);
    EXPECT_EQ(fresh.rows(TF_BUFFER_FILTER), 1u);
    // The rows are moved, not copied: the old child ends up with none in its primary buffer.
    EXPECT_EQ(old.rows(TF_BUFFER_PRIMARY), 0u);
    // The filter came along, compiled for the new child.
    const TFFilterBuffer* filter = tfTableRows(fresh.get()->table)->filter;
    ASSERT_NE(filter->filterExpression, nullptr);
    EXPECT_EQ(std::u16string(filter->filterExpression->text), u"code <> 2");
}

TEST_F(DropDownChild, ChildrenRetrieveOnTheReportsTransaction) {
    ScratchDatabase database("dropdown_children",
                             "create table dept(code integer, name text);"
                             "insert into dept values (1, 'Sales'), (2, 'Support');");
    // Neither "x" nor "y" can be loaded, as no library is set, so the test puts the child into a
    // slot itself.
    Report parent(departments(u"x"));
    ASSERT_NE(parent.get(), nullptr) << parent.error();
    Report child(departments(u"y"));
    ASSERT_NE(child.get(), nullptr) << child.error();
    TFEditorSlots& slots = tfEditorSlots(parent.get());
    slots.slots.emplace_back();
    // The slot gets a plain pointer while the Report `child` goes on owning the record.
    slots.slots.back().dropDownReport = child.get();
    slots.slots.back().useCount = 1;
    // The column finds its slot by index, here the one just appended at the end.
    parent.get()->table->editObjects[0]->editorSlot = int16_t(slots.slots.size() - 1);

    tfShareChildTransactions(parent.get(), nullptr);   // no transaction: nothing
    EXPECT_EQ(child.rows(), 0u);
    ASSERT_EQ(tfSetTransaction(parent.get(), database.transaction()), 0);
    // In query mode the call leaves the child empty even though a transaction is set. Once the
    // flag is cleared, the same call brings both rows.
    parent.get()->state1 |= TF_STATE1_QUERYMODE;
    tfShareChildTransactions(parent.get(), nullptr);
    EXPECT_EQ(child.rows(), 0u);
    parent.get()->state1 &= ~TF_STATE1_QUERYMODE;
    tfShareChildTransactions(parent.get(), nullptr);
    EXPECT_EQ(child.rows(), 2u);
    EXPECT_EQ(tfRetrievalOf(child.get())->transaction, nullptr);   // released from it again
    // A child that holds rows is not retrieved again.
    tfSetTransaction(child.get(), nullptr);
    // This time the call names one column instead of passing null. A second retrieve could have
    // doubled the rows to 4; the count stays at 2.
    tfShareChildTransactions(parent.get(), parent.get()->table->editObjects[0]);
    EXPECT_EQ(child.rows(), 2u);
    // The report's own retrieve brings its children's rows first.
    Report other(departments(u"y"));
    // An empty child takes the place of the filled one, so that the rows counted below can only
    // come from this retrieve.
    slots.slots.back().dropDownReport = other.get();
    EXPECT_EQ(tfDoRetrieve(parent.get(), 0, nullptr), 2);
    EXPECT_EQ(other.rows(), 2u);
    // `other` is destroyed before `parent`, so the slot must let go of it first, or the parent
    // would be left with a pointer to a freed record.
    slots.slots.back().dropDownReport = nullptr;
    tfResetTransaction(parent.get());
}

}  // namespace
