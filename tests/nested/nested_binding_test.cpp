// Window-less parents with nested reports over rows given with the definitions: one
// child per nested object shared by the parent rows, each row's rows lent while the
// child is bound to it, the scope of operations reached through a child's own record,
// path strings, the failures a child retrieve tells, and the release of it all.
#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/retrieval.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_paths.h"
#include "nested/nested_retrieve.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_library.h"
#include "tf_window.h"

namespace {

const std::u16string kHead = u"release 11;\r\ndetail(height=20)\r\n";

std::u16string nestedObject(const char16_t* dataObject, const std::u16string& more = u"") {
    return u"report(band=detail x=\"0\" y=\"4\" height=\"40\" width=\"100\" dataobject=\"" +
           std::u16string(dataObject) + u"\" " + more + u")\r\n";
}

// Every prompt is counted by its text and answered with its default.
class Prompts {
public:
    Prompts() {
        previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
            texts.push_back(zvshrUtf16ToUtf8(p.text.c_str()));
            return 1;
        });
    }
    ~Prompts() { pfSetPromptHandler(previous_); }
    std::vector<std::string> texts;

private:
    PFPromptHandler previous_;
};

// A compiled report, set up window-less unless it is only to be saved (the set-up
// takes the rows given with the definition into its buffers).
TFReportRecord* compile(const std::u16string& text, bool setUp = true) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    if (record && setUp) {
        EXPECT_EQ(tfSetUpWindowless(record), 1);
    }
    return record;
}

// A library of child definitions in the test's scratch directory.
class Library {
public:
    // One per test: the cases of the suite run side by side.
    Library()
        : path_(zvshrUtf8ToUtf16(::testing::TempDir() + "nested_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".tfl")) {
        // The report keeps library names lower-cased.
        for (char16_t& c : path_) c = std::towlower(c);
        std::filesystem::remove(zvshrUtf16ToUtf8(path_.c_str()));
    }
    ~Library() { std::filesystem::remove(zvshrUtf16ToUtf8(path_.c_str())); }
    // The entry a "dataobject=" name without an extension finds.
    void add(const char16_t* name, const std::u16string& text) {
        TFReportRecord* record = compile(text, false);
        ASSERT_NE(record, nullptr);
        ASSERT_EQ(tfSaveLibrary(record, path_.c_str(), (std::u16string(name) + u".tfo").c_str()), 1);
        tfFree(record);
    }
    void use(TFReportRecord* record) const {
        const char16_t* names[] = {path_.c_str()};
        ASSERT_EQ(tfSetLibrary(record, names, 1), 0);
    }

private:
    std::u16string path_;
};

const std::u16string kKid = kHead +
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=v dbname=\"v\"))\r\n"
    u"data(1, \"a\", 2, \"b\", 3, \"c\")\r\n";

const std::u16string kParentTable = u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3, 4, 5)\r\n";

TFObjectRecord* firstNested(TFReportRecord* record) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_REPORT) return o;
    return nullptr;
}

TFObjectRecord* nestedAt(TFReportRecord* record, uint16_t number) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_REPORT && reinterpret_cast<TFNestedReportRecord*>(o)->number == number) return o;
    return nullptr;
}

uint32_t bufferRows(TFReportRecord* record) { return tfTableBufferRowCount(record->table, TF_BUFFER_PRIMARY); }

// Rows put straight into a bound child's buffers (its release keeps them in the
// instance): a library entry of a report holding nested reports keeps no rows given
// with its definition.
void giveRows(TFReportRecord* child, int n) {
    for (int i = 0; i < n; ++i) ASSERT_GT(tfInsertRowAt(child, 0, TF_BUFFER_PRIMARY, 0), 0);
}

// A parent of five rows whose one nested object shows "kid" (three rows of its own).
struct Family {
    Library library;
    TFReportRecord* parent = nullptr;
    TFObjectRecord* object = nullptr;
    explicit Family(const std::u16string& more = u"") {
        library.add(u"kid", kKid);
        parent = compile(kHead + kParentTable + nestedObject(u"kid", more));
        library.use(parent);
        object = firstNested(parent);
    }
    ~Family() {
        if (parent) DS_Destroy(parent);
    }
    void retrieveAll() {
        for (int32_t row = 0; row < DS_RowCount(parent); ++row)
            ASSERT_EQ(tfRetrieveNestedChildren(parent, object, row, true), 1) << row;
    }
    TFNestedInstance* instance(int32_t row) const { return tfGetNestedChildAt(parent, 0, row, object->band); }
    TFReportRecord* child() const { return instance(0) ? instance(0)->child : nullptr; }
};

TEST(NestedChildren, EveryRowGetsACopyOfTheChildsOwnRowsAndAllShareOneChild) {
    Family f;
    ASSERT_NE(f.object, nullptr);
    EXPECT_EQ(tfNestedBindChild(f.parent, 0, 2, f.object->band, f.object), nullptr);   // no instance yet
    f.retrieveAll();
    TFReportRecord* child = f.child();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(bufferRows(child), 0u);   // released: the rows are the instances'
    for (int32_t row = 0; row < 5; ++row) {
        TFNestedInstance* instance = f.instance(row);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->child, child);
        EXPECT_EQ(instance->primary->rowCount(), 3u) << row;
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(f.parent, 0, row, f.object->band, f.object), child);
        EXPECT_EQ(bufferRows(child), 3u);
    }
    // Through its own record the child shows row 0's rows.
    char16_t text[8] = {};
    DS_GetItemFormatted(child, 3, 2, text, 8);
    EXPECT_EQ(std::u16string(text), u"c");
    // Copies, not the same rows: each row's rows are its own.
    EXPECT_NE(f.instance(0)->primary->rows(), f.instance(1)->primary->rows());
}

TEST(NestedChildren, TheChildsOwnRecordWorksOnTheFirstParentRowOnly) {
    Family f;
    f.retrieveAll();
    TFReportRecord* child = f.child();
    ASSERT_NE(child, nullptr);
    // Not bound: the scope binds parent row 0.
    EXPECT_EQ(DS_RowCount(child), 3);
    {
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(f.parent, 0, 3, f.object->band, f.object), child);
        EXPECT_EQ(DS_RowCount(child), 0);   // bound to row 3: row 0 cannot be bound
        EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 1);
    }
    EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 0);
    // A changing operation through the child's record reaches row 0's rows.
    ASSERT_EQ(DS_InsertRow(child, 0), 4);
    EXPECT_EQ(bufferRows(child), 0u);
    EXPECT_EQ(f.instance(0)->primary->rowCount(), 4u);
    EXPECT_EQ(f.instance(1)->primary->rowCount(), 3u);
    EXPECT_EQ(DS_RowCount(child), 4);
}

TEST(NestedChildren, BindingsNestAndOnlyTheBindsThatRaisedTheCountLowerIt) {
    Family f;
    f.retrieveAll();
    TFReportRecord* child = f.child();
    TFNestedLink* link = tfNestedLinkOf(child);
    const TFBandRecord* band = f.object->band;
    ASSERT_EQ(tfNestedBindChild(f.parent, 0, 1, band, f.object), child);
    ASSERT_EQ(tfNestedBindChild(f.parent, 0, 1, band, f.object), child);
    EXPECT_EQ(tfNestedBindChild(f.parent, 0, 2, band, f.object), nullptr);   // bound to another row
    tfNestedUnbindChild(child);
    EXPECT_EQ(bufferRows(child), 3u);
    tfNestedUnbindChild(child);
    EXPECT_EQ(bufferRows(child), 0u);
    EXPECT_EQ(f.instance(1)->primary->rowCount(), 3u);
    tfNestedUnbindChild(child);   // at 0: nothing
    EXPECT_EQ(link->bindCount, 0);

    // While the child's own fetch runs a bind answers the child as it stands and its
    // release leaves the count alone.
    TFRetrieval* retrieval = tfRetrievalOf(child);
    retrieval->running = true;
    {
        TFNestedReport guard;
        EXPECT_EQ(guard.Bind(f.parent, 0, 4, band, f.object), child);
        EXPECT_EQ(link->bindCount, 0);
        EXPECT_EQ(DS_RowCount(child), 0);   // the scope's bind raises nothing either
    }
    retrieval->running = false;
    EXPECT_EQ(link->bindCount, 0);
    EXPECT_EQ(DS_RowCount(child), 3);
    EXPECT_EQ(link->bindCount, 0);
}

TEST(NestedChildren, PathStringsNameTheLevelsInnermostFirst) {
    Library library;
    library.add(u"grand", kKid);
    library.add(u"mid", kHead + kParentTable + nestedObject(u"grand") + nestedObject(u"grand"));
    const size_t live = zvshrLiveCount();
    TFReportRecord* root = compile(kHead + kParentTable + nestedObject(u"mid"));
    library.use(root);
    TFObjectRecord* object = firstNested(root);
    ASSERT_EQ(tfRetrieveNestedChildren(root, object, 4, true), 1);
    TFNestedReport outer;
    TFReportRecord* mid = outer.Bind(root, 0, 4, object->band, object);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(DS_RowCount(mid), 0);   // the scope binds row 0, which has no instance
    giveRows(mid, 2);
    TFObjectRecord* second = nestedAt(mid, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(tfRetrieveNestedChildren(mid, second, 0, true), 1);
    TFNestedReport inner;
    TFReportRecord* grand = inner.Bind(mid, 1, 0, second->band, second);
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(tfNestedIdPath(grand), u"2_1");
    EXPECT_EQ(tfNestedRowPath(grand), u"1_5");
    EXPECT_EQ(tfNestedDepthSuffix(grand, 0), 2);
    inner.Unbind();
    // Another parent row of the middle report gets its own child rows, once the
    // middle report is free; discarding the rows of one middle instance leaves the
    // other's children alone.
    EXPECT_EQ(tfRetrieveNestedChildren(root, object, 3, true), 0);
    outer.Unbind();
    ASSERT_EQ(tfRetrieveNestedChildren(root, object, 3, true), 1);
    outer.Bind(root, 0, 3, object->band, object);
    giveRows(mid, 1);
    ASSERT_EQ(tfRetrieveNestedChildren(mid, second, 0, true), 1);
    EXPECT_EQ(tfNestedLinkOf(mid)->instances.size(), 2u);
    outer.DiscardChildRows();
    EXPECT_EQ(tfNestedLinkOf(mid)->instances.size(), 1u);
    EXPECT_EQ(zvshrLiveCount(), live + 3);   // root, mid and the grandchild row 4's instance shows
    outer.Unbind();
    DS_Destroy(root);
    EXPECT_EQ(zvshrLiveCount(), live);
}

TEST(NestedChildren, FailedRetrievesTellTheirMessageOnceAndRetrieveNothing) {
    struct Case {
        const char* name;
        std::u16string parentObject;
        std::u16string child;             // the library entry "kid", or none
        const char* message;
        int failures;                     // rows answering 0
    };
    const std::u16string withArguments = kHead +
        u"table(column=(type=long name=id dbname=\"id\") retrieve=\"select id from t where a = :a and b = :b\""
        u" arguments=((\"a\", number) (\"b\", number)))\r\n";
    const Case cases[] = {
        // Every later row answers at once from the first row's failure.
        {"missing entry", nestedObject(u"none"), u"", "Load of the nested report none failed.", 5},
        // The child is made and shared; no row retrieves.
        {"three arguments for two", nestedObject(u"kid", u"nest_arguments=((\"id\"),(\"id\"),(\"id\"))"),
         withArguments, "Nest arguments are incorrectly specified.", 1},
        {"a text for a number", nestedObject(u"kid", u"nest_arguments=((\"'x'\"),(\"id\"))"), withArguments,
         "Nest arguments are incorrectly specified.", 1},
    };
    for (const Case& c : cases) {
        Library library;
        if (!c.child.empty()) library.add(u"kid", c.child);
        TFReportRecord* parent = compile(kHead + kParentTable + c.parentObject);
        ASSERT_NE(parent, nullptr) << c.name;
        library.use(parent);
        TFObjectRecord* object = firstNested(parent);
        Prompts prompts;
        int failures = 0;
        for (int32_t row = 0; row < 5; ++row) failures += tfRetrieveNestedChildren(parent, object, row, true) == 0;
        EXPECT_EQ(failures, c.failures) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_EQ(prompts.texts[0], c.message) << c.name;
        // No child rows came of it.
        TFNestedInstance* instance = tfGetNestedChildAt(parent, 0, 0, object->band);
        const bool anyRows = instance && instance->primary && instance->primary->rowCount() > 0;
        EXPECT_FALSE(anyRows) << c.name;
        DS_Destroy(parent);
    }
}

TEST(NestedChildren, ADefinitionNestingItselfStopsAtTheSecondLevel) {
    Library library;
    library.add(u"self", kHead + kParentTable + nestedObject(u"self"));
    TFReportRecord* root = compile(kHead + kParentTable + nestedObject(u"self"));
    library.use(root);
    TFObjectRecord* object = firstNested(root);
    Prompts prompts;
    ASSERT_EQ(tfRetrieveNestedChildren(root, object, 0, true), 1);   // level 1
    TFNestedReport guard;
    TFReportRecord* first = guard.Bind(root, 0, 0, object->band, object);
    ASSERT_NE(first, nullptr);
    giveRows(first, 1);
    TFObjectRecord* inner = firstNested(first);
    EXPECT_EQ(tfRetrieveNestedChildren(first, inner, 0, true), 0);   // level 2
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], "Detected recursion of the nested report self.");
    EXPECT_TRUE(tfNestedLinkOf(root)->flags & TF_NLINK_RECURSION);
    // Nothing nested is retrieved after it.
    guard.Unbind();
    EXPECT_EQ(tfRetrieveNestedChildren(root, object, 1, true), 0);
    EXPECT_EQ(prompts.texts.size(), 1u);
    DS_Destroy(root);
}

TEST(NestedChildren, FreeingTheParentFreesEveryChild) {
    const size_t live = zvshrLiveCount();
    {
        Family f;
        f.retrieveAll();
        ASSERT_NE(f.child(), nullptr);
        EXPECT_EQ(zvshrLiveCount(), live + 2);
        // Rows discarded take their children with them.
        tfResetReport(f.parent);
        EXPECT_EQ(zvshrLiveCount(), live + 1);
        EXPECT_TRUE(tfNestedLinkOf(f.parent)->instances.empty());
    }
    {
        Family f;
        f.retrieveAll();
    }
    EXPECT_EQ(zvshrLiveCount(), live);
}

TEST(NestedChildren, AParentWindowTakesItsChildrensHiddenWindowsWithIt) {
    Library library;
    library.add(u"kid", kKid);
    const size_t live = zvshrLiveCount();
    const int windows = pfLiveWindowCount();
    TFReportRecord* parent = compile(kHead + kParentTable + nestedObject(u"kid"), false);
    ASSERT_NE(parent, nullptr);
    HWND__* window = tfCreateWindowEx(0, u"zvtf110", nullptr, 0, 0, 0, 200, 100, nullptr, 0, nullptr, parent);
    ASSERT_NE(window, nullptr);
    library.use(parent);
    TFObjectRecord* object = firstNested(parent);
    for (int32_t row = 0; row < 5; ++row) ASSERT_EQ(tfRetrieveNestedChildren(parent, object, row, true), 1);
    TFReportRecord* child = tfGetNestedChildAt(parent, 0, 0, object->band)->child;
    ASSERT_NE(child->window, nullptr);
    EXPECT_FALSE(IsWindowVisible(child->window));
    EXPECT_EQ(pfLiveWindowCount(), windows + 2);
    EXPECT_EQ(zvshrLiveCount(), live + 2);
    // Rows added to a child bound to row 2 are written back into row 2's instance,
    // the binding released, and the outermost view is back at its top.
    parent->scrollTop = 40;
    TFNestedReport guard;
    ASSERT_EQ(guard.Bind(parent, 0, 2, object->band, object), child);
    giveRows(child, 2);
    tfBindNestedBuffersAll(child, 2);
    EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 0);
    EXPECT_EQ(bufferRows(child), 0u);
    EXPECT_EQ(tfGetNestedChildAt(parent, 0, 2, object->band)->primary->rowCount(), 5u);
    EXPECT_EQ(tfGetNestedChildAt(parent, 0, 1, object->band)->primary->rowCount(), 3u);
    EXPECT_EQ(parent->scrollTop, 0);
    guard.Unbind();   // the binding it held is gone already: nothing more is released
    EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 0);
    DestroyWindow(window);
    EXPECT_EQ(pfLiveWindowCount(), windows);
    EXPECT_EQ(zvshrLiveCount(), live);
}

TEST(NestedChildren, ZoomAndPreviewReachEveryChildBelowTheReport) {
    Library library;
    library.add(u"grand", kKid);
    library.add(u"mid", kHead + kParentTable + nestedObject(u"grand"));
    TFReportRecord* root = compile(kHead + kParentTable + nestedObject(u"mid"));
    library.use(root);
    TFObjectRecord* object = firstNested(root);
    ASSERT_EQ(tfRetrieveNestedChildren(root, object, 0, true), 1);
    TFReportRecord* mid = nullptr;
    {
        TFNestedReport guard;
        mid = guard.Bind(root, 0, 0, object->band, object);
        ASSERT_NE(mid, nullptr);
        giveRows(mid, 1);
        ASSERT_EQ(tfRetrieveNestedChildren(mid, firstNested(mid), 0, true), 1);
    }
    TFNestedInstance* grandInstance = tfNestedLinkOf(mid)->instances.at(0);
    TFReportRecord* grand = grandInstance->child;
    ASSERT_NE(grand, nullptr);
    root->paperSize = 9;
    struct Case {
        const char16_t* modify;
        bool preview;
        int16_t zoom;
        uint16_t previewZoom;
        bool fit;
    };
    const Case cases[] = {
        {u"tabulaform.zoom=50", false, 50, 100, false},
        {u"tabulaform.print.preview=yes", true, 50, 100, false},
        {u"tabulaform.print.preview.zoom=75", true, 50, 75, false},
        {u"tabulaform.print.preview.zoom=-1", true, 50, 75, true},
    };
    // A report holding nested reports starts in preview, and its children with it.
    for (TFReportRecord* child : {mid, grand}) {
        child->previewZoom = 100;
        child->state1 &= ~TF_STATE1_PRINT_PREVIEW;
    }
    for (const Case& c : cases) {
        grandInstance->flags &= ~TF_NINST_REMEASURE;
        ASSERT_EQ(tfModifyReport(root, c.modify), nullptr) << zvshrUtf16ToUtf8(c.modify);
        for (TFReportRecord* child : {mid, grand}) {
            EXPECT_EQ((child->state1 & TF_STATE1_PRINT_PREVIEW) != 0, c.preview) << zvshrUtf16ToUtf8(c.modify);
            EXPECT_EQ(child->zoom, c.zoom) << zvshrUtf16ToUtf8(c.modify);
            EXPECT_EQ(child->previewZoom, c.previewZoom) << zvshrUtf16ToUtf8(c.modify);
            EXPECT_EQ(child->previewZoomToFit, c.fit) << zvshrUtf16ToUtf8(c.modify);
        }
        EXPECT_TRUE(grandInstance->flags & TF_NINST_REMEASURE) << zvshrUtf16ToUtf8(c.modify);
    }
    EXPECT_EQ(grand->paperSize, 9);
    DS_Destroy(root);
}

}  // namespace
