// Property paths that go on inside child reports: "object" on a nested report object
// binds its child to the chosen parent row, on a drop-down column it reaches the
// column's child report; reads and assignments there give every binding back.
#include <gtest/gtest.h>

#include <string>

#include "api/object_storage.h"
#include "control/drop_down_child.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "host/vm/array.h"
#include "host/vm/object.h"
#include "host/vm/path_walker.h"
#include "model/band_record.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "nested/nested_records.h"
#include "nested/nested_retrieve.h"
#include "rows/data_buffer.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_properties.h"
#include "tests/nested/child_library.h"

namespace {

const ZVVMPropertyFunctions kFunctions = {tfGetProperty, tfGetPropertyItem, tfSetProperty, tfSetPropertyItem,
                                          tfInvokeMethod};

const std::u16string kKid =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=v dbname=\"v\"))\r\n"
    u"text(band=detail x=\"0\" y=\"0\" height=\"16\" width=\"40\" text=\"kid\" name=kid_t)\r\n"
    u"data(1, \"a\", 2, \"b\", 3, \"c\")\r\n";

const std::u16string kParent =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=pick ddtf.name=\"kid\" "
    u"ddtf.displaycolumn=\"v\" ddtf.datacolumn=\"id\")\r\n"
    u"report(band=detail x=\"0\" y=\"20\" height=\"40\" width=\"100\" name=nest dataobject=\"kid\")\r\n";

class PropertyChildren : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(library.add(u"kid", kKid));
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        parent = tfCompile(kParent.c_str(), error, nullptr, 0);
        ASSERT_TRUE(parent) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(parent), 1);
        ASSERT_NO_FATAL_FAILURE(library.use(parent));
        for (TFObjectRecord* o = parent->detailBand->firstObject; o; o = o->next)
            if (o->kind == TF_OBJ_REPORT) nested = o;
        ASSERT_TRUE(nested);
        for (int32_t row = 0; row < DS_RowCount(parent); ++row)
            ASSERT_EQ(tfRetrieveNestedChildren(parent, nested, row, true), 1) << row;

        vm = zvvmCreate();
        zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, tfDestroyObjectStorage);
        host = zvvmCreateDataStore(vm, parent, nullptr);
        root = static_cast<TFObjectStorage*>(tfCreateObjectStorage(nullptr, host, vm));
        ASSERT_TRUE(root);
        zvvmSetObjectField(vm, host, 1, root);
    }
    void TearDown() override {
        if (vm) {
            tfFreeObjectStorage(vm, root);
            zvvmDestroy(vm);
        }
        if (parent) DS_Destroy(parent);
    }

    TFReportRecord* child() const {
        TFNestedInstance* instance = tfGetNestedChildAt(parent, 0, 0, nested->band);
        return instance ? instance->child : nullptr;
    }
    int32_t bindCount() const { return child() ? tfNestedLinkOf(child())->bindCount : -1; }
    TFNestedInstance* instance(int32_t row) const { return tfGetNestedChildAt(parent, 0, row, nested->band); }

    // What a read answers: a text, a number, or "raised N".
    std::string read(const std::u16string& path) {
        ZVVMWalkOutcome outcome = zvvmWalkGet(vm, host, path, kFunctions);
        if (outcome.raised) return "raised " + std::to_string(outcome.error.number);
        std::string out = "<no result>";
        if (outcome.hasResult && outcome.result.type == ZVVM_TEXT)
            out = zvshrUtf16ToUtf8(static_cast<const char16_t*>(zvvmValueData(vm, &outcome.result)));
        else if (outcome.hasResult)
            out = std::to_string(zvvmValueToLong(vm, &outcome.result));
        if (outcome.hasResult) zvvmReleaseValue(vm, &outcome.result);
        return out;
    }

    nestedtest::ChildLibrary library;
    TFReportRecord* parent = nullptr;
    TFObjectRecord* nested = nullptr;
    ZVVM* vm = nullptr;
    ZVVMObject* host = nullptr;
    TFObjectStorage* root = nullptr;
};

TEST_F(PropertyChildren, ANestedObjectsChildIsReadAtTheChosenParentRow) {
    ASSERT_TRUE(child());
    // Each parent row lends the child rows of its own: row 2's are told apart.
    struct Case {
        const char16_t* path;
        const char* answer;
    } cases[] = {
        {u"nest.object.data[2,2]", "b"},      // no row chosen: parent row 1
        {u"nest[3].object.data[3,1]", "3"},
        {u"nest[3].object.kid_t.text", "kid"},
        {u"nest[0].object.data[1,1]", "raised 20538"},
        {u"nest[1,2].object", "raised 20538"},
        {u"nest[2].height", "raised 20539"},   // after a row, only "object"
        {u"nest.object.nosuch", "raised 20536"},
        {u"nest.height", "40"},                // without "object" the object's own attribute
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.path), c.answer) << zvshrUtf16ToUtf8(c.path);
        EXPECT_EQ(bindCount(), 0) << zvshrUtf16ToUtf8(c.path) << ": the binding is given back";
    }
}

TEST_F(PropertyChildren, AnAssignmentInsideANestedChildGoesToItsParentRow) {
    ZVVMHostValue value = zvvmTextValue(vm, u"zed");
    ZVVMWalkOutcome outcome = zvvmWalkSet(vm, host, u"nest[2].object.data[1,2]", value, kFunctions);
    zvvmReleaseValue(vm, &value);
    ASSERT_EQ(outcome.answer, 1) << zvshrUtf16ToUtf8(outcome.error.text);
    EXPECT_EQ(bindCount(), 0);
    EXPECT_EQ(read(u"nest[2].object.data[1,2]"), "zed");
    EXPECT_EQ(read(u"nest[1].object.data[1,2]"), "a") << "another parent row keeps its rows";
    EXPECT_EQ(read(u"nest[3].object.data[1,2]"), "a");
    EXPECT_EQ(instance(1)->primary->rowCount(), 3u);
}

TEST_F(PropertyChildren, AScriptHoldingTheChildGivesItsBindingBackOnRelease) {
    ZVVMWalkOutcome outcome = zvvmWalkGet(vm, host, u"nest[2].object", kFunctions);
    ASSERT_TRUE(outcome.hasResult && !outcome.raised);
    EXPECT_EQ(bindCount(), 1) << "the script goes on inside the child";
    auto* object = reinterpret_cast<ZVVMObject*>(outcome.result.value);
    auto* storage = static_cast<TFObjectStorage*>(zvvmGetObjectField(vm, object, 1));
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->record, child());
    tfReleaseBoundNested(storage);
    EXPECT_EQ(bindCount(), 0);
    tfReleaseBoundNested(storage);   // once given back, nothing more
    EXPECT_EQ(bindCount(), 0);
    tfReleaseBoundNested(root);      // the parent's own record holds no child
    zvvmReleaseValue(vm, &outcome.result);
}

TEST_F(PropertyChildren, ADropDownColumnReachesItsChildReport) {
    // The control binds a drop-down column's child into its editor slot when it
    // drops down; a window-less report gets it here.
    TFColumnRecord* pick = nullptr;
    for (TFObjectRecord* o = parent->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_COLUMN) pick = reinterpret_cast<TFColumnRecord*>(o);
    ASSERT_TRUE(pick);
    EXPECT_EQ(read(u"pick.object"), "raised 20539") << "no child yet: an attribute no column has";
    TFEditorSlot* slot = tfColumnSlot(parent, pick);
    ASSERT_TRUE(slot);
    TFReportRecord* dropDown = tfLoadDropDownChild(parent, u"kid");
    ASSERT_TRUE(dropDown);
    ASSERT_EQ(tfSetUpWindowless(dropDown), 1);   // its rows are those of its definition
    slot->dropDownReport = dropDown;
    EXPECT_EQ(read(u"pick.object.kid_t.text"), "kid");
    EXPECT_EQ(read(u"pick.object.data[3,2]"), "c");
    EXPECT_EQ(read(u"id.object"), "raised 20539") << "a table column is no drop-down";
    slot->dropDownReport = nullptr;
    tfFree(dropDown);
}

}  // namespace
