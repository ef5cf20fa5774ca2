// The drop-down child of a column in a report file: its definition in the child
// library and its rows in "neststg", read back with the report's own rows; a file
// that lacks the child's rows refuses the load and the report keeps its rows.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/storage.h"
#include "reportfile/tlr_operations.h"
#include "rows/table_rows.h"
#include "storage/stg_roots.h"
#include "tabulaform.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_report_file.h"

namespace {

// Departments whose code column drops down the definition "codes".
std::u16string departments(const std::u16string& rows) {
    return u"release 11;\r\ndetail(height=20)\r\n"
           u"table(column=(type=long name=code dbname=\"dept.code\") column=(type=char(20) name=name "
           u"dbname=\"dept.name\") retrieve=\"select code, name from dept\")\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=code "
           u"ddtf.name=\"codes\" ddtf.displaycolumn=\"name\" ddtf.datacolumn=\"code\")\r\n" +
           (rows.empty() ? u"" : u"data(" + rows + u")\r\n");
}

class Report {
public:
    explicit Report(const std::u16string& text) : record_(tfCompile(text.c_str(), nullptr, nullptr, 0)) {
        TFTabulaform* object = nullptr;
        if (record_ && tfReportObjectFromRecord(record_, &object) && object) tfCreateControl(object);
    }
    ~Report() { tfFree(record_); }
    TFReportRecord* get() const { return record_; }
    uint32_t rows() const { return tfTableBufferRowCount(record_->table, 0); }

private:
    TFReportRecord* record_;
};

// The child put into the editor slot of the parent's drop-down column.
void dropDown(TFReportRecord* parent, TFReportRecord* child) {
    TFEditorSlots& slots = tfEditorSlots(parent);
    slots.slots.emplace_back();
    slots.slots.back().dropDownReport = child;
    slots.slots.back().useCount = 1;
    parent->table->editObjects[0]->editorSlot = int16_t(slots.slots.size() - 1);
}

struct Storage {
    IStorage* root = nullptr;
    Storage() { tfCreateTempStorage(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root); }
    ~Storage() { root->lpVtbl->Release(root); }
};

TEST(DropDownData, TheChildsDefinitionAndRowsTravelWithTheReport) {
    Report parent(departments(u"1, \"Sales\", 2, \"Support\""));
    Report child(departments(u"7, \"Seven\", 8, \"Eight\", 9, \"Nine\""));
    ASSERT_NE(parent.get(), nullptr);
    ASSERT_NE(child.get(), nullptr);
    dropDown(parent.get(), child.get());
    Storage saved;
    ASSERT_EQ(tfSaveReportToStorage(saved.root, parent.get(), false), 2);

    // The child's definition is the first of the library.
    const std::vector<uint8_t> lookup = streamBytes(saved.root, u"tfstg/tflookup");
    ASSERT_EQ(lookup.size(), 4u + 86u);
    EXPECT_EQ(u32At(lookup, 0), 1u);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(lookup.data() + 4)), u"codes");
    EXPECT_EQ(u16At(lookup, 4 + 84), 1u);
    EXPECT_FALSE(streamBytes(saved.root, u"tfstg/source_1").empty());
    EXPECT_FALSE(streamBytes(saved.root, u"tfstg/object_1").empty());
    // Its rows: depth 0, table column 1, row 0 of the detail band.
    ASSERT_FALSE(streamBytes(saved.root, u"neststg/dataddtf_0_1_0").empty());

    Report loaded(departments(u""));
    Report loadedChild(departments(u""));
    dropDown(loaded.get(), loadedChild.get());
    ASSERT_EQ(tfLoadDataStorage(saved.root, loaded.get(), 0), 0);
    EXPECT_EQ(describeRows(loaded.get(), 0, false), describeRows(parent.get(), 0, false));
    EXPECT_EQ(describeRows(loadedChild.get(), 0, false), describeRows(child.get(), 0, false));
    EXPECT_EQ(loadedChild.rows(), 3u);

    // Without the child's rows the load is refused and neither report changes.
    Storage bare;
    Report plain(departments(u"5, \"Five\""));
    ASSERT_EQ(tfSaveReportToStorage(bare.root, plain.get(), false), 1);
    EXPECT_EQ(tfLoadDataStorage(bare.root, loaded.get(), 0), -8);
    EXPECT_EQ(loaded.rows(), 2u);
    EXPECT_EQ(loadedChild.rows(), 3u);
}

} // namespace
