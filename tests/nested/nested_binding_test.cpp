// Window-less parents with nested reports over rows given with the definitions: one
// child per nested object shared by the parent rows, each row's rows lent while the
// child is bound to it, the scope of operations reached through a child's own record,
// path strings, the failures a child retrieve tells, the release of it all, and the
// children laid out inside their parent's printed pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/environment_switches.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/retrieval.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_measure.h"
#include "nested/nested_paths.h"
#include "nested/nested_retrieve.h"
#include "paint/print/print_job.h"
#include "platform/gdi.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/row_sharing.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_external_functions.h"
#include "tf_library.h"
#include "tf_window.h"
#include "tests/nested/child_library.h"
#include "tests/platform/printer_profile.h"

namespace {

using nestedtest::ChildLibrary;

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
    ChildLibrary library;
    TFReportRecord* parent = nullptr;
    TFObjectRecord* object = nullptr;
    explicit Family(const std::u16string& more = u"", const std::u16string& kid = kKid) {
        library.add(u"kid", kid);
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
        EXPECT_EQ(DS_DeleteRow(child, 1), 0);
        EXPECT_EQ(DS_InsertRow(child, 0), 0);
        // Operations that found no scope leave none behind.
        EXPECT_TRUE(tfNestedLinkOf(child)->scopeBindings.empty());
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
    ChildLibrary library;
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
        ChildLibrary library;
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
    ChildLibrary library;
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

// A report holding nested reports may show another parent's rows: the children it
// makes for those rows are its own, and they go when it stops sharing and when the
// owner's rows go. A nested child neither lends its rows nor shows another's.
TEST(NestedChildren, AParentShowingAnotherParentsRowsMakesChildrenThatGoWithTheRows) {
    Family f;
    f.retrieveAll();
    TFReportRecord* viewer = compile(kHead + kParentTable + nestedObject(u"kid"));
    ASSERT_NE(viewer, nullptr);
    f.library.use(viewer);
    TFObjectRecord* object = firstNested(viewer);
    const size_t live = zvshrLiveCount();
    auto shareAndRetrieve = [&] {
        ASSERT_EQ(tfShareRows(f.parent, viewer), 0);
        ASSERT_EQ(DS_RowCount(viewer), 5);
        for (int32_t row = 0; row < 5; ++row) ASSERT_EQ(tfRetrieveNestedChildren(viewer, object, row, true), 1);
        TFNestedInstance* own = tfGetNestedChildAt(viewer, 0, 2, object->band);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, f.instance(2));
        EXPECT_EQ(own->primary->rowCount(), 3u);
        EXPECT_EQ(zvshrLiveCount(), live + 1);   // the viewer's child
    };
    // The records gone at the end besides the viewer's child: the owner's child goes
    // with the owner's rows.
    const struct {
        const char* how;
        std::function<void()> end;
        size_t ownersGone;
    } ends[] = {
        {"sharing ended", [&] { tfEndDataSharing(viewer); }, 0},
        {"owner's rows discarded", [&] { tfResetReport(f.parent); }, 1},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        shareAndRetrieve();
        end.end();
        EXPECT_TRUE(tfNestedLinkOf(viewer)->instances.empty());
        EXPECT_EQ(zvshrLiveCount(), live - end.ownersGone);
    }

    Family g;
    g.retrieveAll();
    TFReportRecord* child = g.child();
    ASSERT_NE(child, nullptr);
    TFReportRecord* alone = compile(kHead + kParentTable);
    EXPECT_EQ(tfShareRows(g.parent, child), -5);
    EXPECT_EQ(tfShareRows(child, alone), -5);
    EXPECT_EQ(g.instance(0)->primary->rowCount(), 3u);
    EXPECT_EQ(DS_RowCount(alone), 5);
    DS_Destroy(alone);
    DS_Destroy(viewer);
}

// Destroying the nested object takes its child, every row's instance and its argument
// block with it; the parent lays out and frees as before, and an object made again
// under the same name gets a child of its own.
TEST(NestedChildren, DestroyingTheNestedObjectFreesItsChildrenAndArguments) {
    const size_t live = zvshrLiveCount();
    {
        Family f(u"name=n1 nest_arguments=((\"id\"), (\"id * 2\"))");
        ASSERT_NE(f.object, nullptr);
        f.retrieveAll();
        ASSERT_NE(f.child(), nullptr);
        ASSERT_EQ(zvshrLiveCount(), live + 2);
        const size_t blocks = zvshrHeapBlockCount(f.parent->heap);
        ASSERT_EQ(tfModifyReport(f.parent, u"destroy n1"), nullptr);
        EXPECT_EQ(zvshrLiveCount(), live + 1);
        EXPECT_TRUE(tfNestedLinkOf(f.parent)->instances.empty());
        EXPECT_TRUE(tfNestedLinkOf(f.parent)->objects.empty());
        const auto* gone = reinterpret_cast<const TFNestedReportRecord*>(f.object);
        EXPECT_EQ(gone->arguments, nullptr);
        EXPECT_EQ(gone->child, nullptr);
        // Its values, the argument block with its two expressions, the run-time state
        // and the rows' instance arrays at least.
        EXPECT_GE(blocks - zvshrHeapBlockCount(f.parent->heap), 8u);
        f.parent->reportObject->RunLayout(nullptr, true);

        ASSERT_EQ(tfModifyReport(f.parent, (u"create " + nestedObject(u"kid", u"name=n2")).c_str()), nullptr);
        TFObjectRecord* again = firstNested(f.parent);
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(tfRetrieveNestedChildren(f.parent, again, 1, true), 1);
        EXPECT_EQ(zvshrLiveCount(), live + 2);
    }
    EXPECT_EQ(zvshrLiveCount(), live);
}

// A child shown as a tree keeps each parent row's expansion apart: a group expanded
// under row 0 stays collapsed under row 1, and is expanded again when row 0 is bound
// again; the child's own tree is back once it is released.
TEST(NestedChildren, EachParentRowKeepsTheTreeStateOfItsChild) {
    const std::u16string treeKid =
        u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
        u"table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\"))\r\n"
        u"group(level=1 header.height=20 trailer.height=0 by=(1))\r\n"
        u"tree(type=1 indent=20 defaultexpandtolevel=1)\r\n"
        u"data(1, 1, 1, 2, 2, 3)\r\n";
    Family f(u"", treeKid);
    f.retrieveAll();
    TFReportRecord* child = f.child();
    ASSERT_NE(child, nullptr);
    TFTree* own = &child->reportObject->tree();
    auto bound = [&](int32_t row, auto&& check) {
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(f.parent, 0, row, f.object->band, f.object), child);
        child->reportObject->RunLayout(nullptr, true);
        TFTree& tree = child->reportObject->tree();
        EXPECT_NE(&tree, own);
        ASSERT_NE(tree.GetRowNode(0, 0), nullptr);
        check(tree);
    };
    bound(0, [](TFTree& tree) {
        EXPECT_EQ(tree.GetNodeState(0, 0), 1);
        tree.ExpandNode(0, 0);
    });
    bound(1, [](TFTree& tree) { EXPECT_EQ(tree.GetNodeState(0, 0), 1); });
    bound(0, [](TFTree& tree) { EXPECT_EQ(tree.GetNodeState(0, 0), 0); });
    EXPECT_EQ(&child->reportObject->tree(), own);
}

TEST(NestedChildren, AParentWindowTakesItsChildrensHiddenWindowsWithIt) {
    ChildLibrary library;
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

// A report whose first row's child ("mid", given one row) has a child of its own
// ("grand").
struct ThreeLevels {
    ChildLibrary library;
    TFReportRecord* root = nullptr;
    TFReportRecord* mid = nullptr;
    TFNestedInstance* grandInstance = nullptr;
    TFReportRecord* grand = nullptr;
    void make() {
        library.add(u"grand", kKid);
        library.add(u"mid", kHead + kParentTable + nestedObject(u"grand"));
        root = compile(kHead + kParentTable + nestedObject(u"mid"));
        library.use(root);
        TFObjectRecord* object = firstNested(root);
        ASSERT_EQ(tfRetrieveNestedChildren(root, object, 0, true), 1);
        TFNestedReport guard;
        mid = guard.Bind(root, 0, 0, object->band, object);
        ASSERT_NE(mid, nullptr);
        giveRows(mid, 1);
        ASSERT_EQ(tfRetrieveNestedChildren(mid, firstNested(mid), 0, true), 1);
        grandInstance = tfNestedLinkOf(mid)->instances.at(0);
        grand = grandInstance->child;
        ASSERT_NE(grand, nullptr);
    }
    ~ThreeLevels() {
        if (root) DS_Destroy(root);
    }
};

TEST(NestedChildren, ZoomAndPreviewReachEveryChildBelowTheReport) {
    ThreeLevels levels;
    ASSERT_NO_FATAL_FAILURE(levels.make());
    TFReportRecord* root = levels.root;
    TFReportRecord* mid = levels.mid;
    TFReportRecord* grand = levels.grand;
    TFNestedInstance* grandInstance = levels.grandInstance;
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
}

// What the children below a printing report are like at each page of its job.
struct PrintedChildren {
    std::vector<TFReportRecord*> children;
    std::vector<bool> printing;
    std::vector<uint16_t> dpi;
};
PrintedChildren* printedChildren = nullptr;

intptr_t notePrintedChildren(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    if (uint16_t(first >> 16) != TFN_PRINTPAGE || !printedChildren) return 0;
    for (TFReportRecord* child : printedChildren->children) {
        printedChildren->printing.push_back((child->state1 & TF_STATE1_PRINTING) != 0);
        printedChildren->dpi.push_back(child->resolutionY[1]);
    }
    return 0;
}

// Every child below a printing report, at any depth, is marked as printing for the
// length of the job and has the printer's resolution; once the job ends the marks
// are gone and the screen's resolution is back.
TEST(NestedChildren, ChildrenPrintForTheLengthOfTheirOutermostReportsJob) {
    const PFProfileReader previous = pftest::listPrinters();
    pfClearPrintedDocuments();
    ThreeLevels levels;
    ASSERT_NO_FATAL_FAILURE(levels.make());
    TFReportRecord* root = levels.root;
    PrintedChildren seen;
    seen.children = {levels.mid, levels.grand};
    printedChildren = &seen;
    DS_SetNotifyFunc(root, notePrintedChildren);
    tfSetEventFlags(nullptr, TF_EVMASK1_PRINTPAGE, 0, root);
    EXPECT_EQ(tfPrintReport(root, false, nullptr), 0);
    printedChildren = nullptr;
    ASSERT_FALSE(seen.printing.empty());
    for (size_t i = 0; i < seen.printing.size(); ++i) {
        EXPECT_TRUE(seen.printing[i]) << i;
        EXPECT_GT(seen.dpi[i], root->resolutionY[0]) << i;
    }
    for (TFReportRecord* child : seen.children) {
        EXPECT_EQ(child->state1 & TF_STATE1_PRINTING, 0u);
        EXPECT_EQ(child->resolutionY[1], root->resolutionY[0]);
    }
    pfSetProfileReader(previous);
    pfClearPrintedDocuments();
}

TEST(NestedMeasure, PreviewHeightsScaleToTheDeviceAndZoomUnlessAResolutionIsMissing) {
    struct Case {
        int32_t height, screen, device, zoom, expected;
    };
    const Case cases[] = {
        {100, 96, 600, 0, 625},   // no zoom
        {100, 96, 600, 50, 312},  // truncated, not rounded
        {100, 96, 96, 150, 150},
        {100, 0, 600, 0, 100},    // no screen resolution: unscaled, no division by 0
        {100, 96, 0, 50, 100},
        {100, -96, 600, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tfNestedPreviewHeight(c.height, c.screen, c.device, c.zoom), c.expected)
            << c.screen << " " << c.device << " " << c.zoom;
}

TEST(NestedMeasure, AParentInPreviewStoresTheScaledHeightAndKeepsItsState) {
    struct Case {
        uint16_t screen, device, zoom;
        int32_t scaled;
    };
    // The object is 40 high.
    const Case cases[] = {{96, 192, 0, 80}, {96, 192, 50, 40}, {0, 192, 0, 40}, {96, 0, 0, 40}};
    for (const Case& c : cases) {
        Family f;
        f.parent->state1 = (f.parent->state1 | TF_STATE1_PRINT_PREVIEW) & ~TF_STATE1_PRINTING;
        f.parent->resolutionY[0] = c.screen;
        f.parent->resolutionY[1] = c.device;
        f.parent->previewZoom = c.zoom;
        ASSERT_EQ(tfRetrieveNestedChildren(f.parent, f.object, 2, true), 1);
        const TFNestedInstance* instance = f.instance(2);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->place.yOffset, 4);
        EXPECT_EQ(instance->place.height, 40);
        EXPECT_EQ(instance->place.scaledHeight, c.scaled) << c.screen << " " << c.device << " " << c.zoom;
        EXPECT_TRUE(f.parent->state1 & TF_STATE1_PRINT_PREVIEW);
        EXPECT_FALSE(f.parent->state1 & TF_STATE1_PRINTING);
    }
    // Asked by its link, a parent outside preview measures as in preview and leaves it
    // again, a print job's state given back.
    Family f;
    f.parent->state1 = (f.parent->state1 | TF_STATE1_PRINTING) & ~TF_STATE1_PRINT_PREVIEW;
    f.parent->resolutionY[0] = 96;
    f.parent->resolutionY[1] = 288;
    f.parent->previewZoom = 0;
    tfNestedLinkMake(f.parent)->flags |= TF_NLINK_PREVIEW_MEASURE;
    ASSERT_EQ(tfRetrieveNestedChildren(f.parent, f.object, 0, true), 1);
    EXPECT_EQ(f.instance(0)->place.scaledHeight, 120);
    EXPECT_FALSE(f.parent->state1 & TF_STATE1_PRINT_PREVIEW);
    EXPECT_TRUE(f.parent->state1 & TF_STATE1_PRINTING);
}

// A parent laid out for output: window-less reports lay out only so.
void layOutForOutput(TFReportRecord* record) {
    record->state1 |= TF_STATE1_PRINTING;
    record->state2 |= TF_STATE2_OUTPUT_LAYOUT;
}

TEST(NestedMeasure, EachRowsChildIsLaidOutWithThatRowsRowsAndTheCacheHoldsForOneRow) {
    Family f;
    layOutForOutput(f.parent);
    TFNestedReport height;
    // Row 0 retrieves its child on the way; row 1 is given two rows more.
    const int32_t three = height.RetrieveAndBind(f.parent, true, f.object, 0, nullptr);
    EXPECT_GT(three, 0);
    ASSERT_EQ(tfRetrieveNestedChildren(f.parent, f.object, 1, true), 1);
    TFReportRecord* child = f.child();
    {
        TFNestedReport guard;
        ASSERT_EQ(guard.Bind(f.parent, 0, 1, f.object->band, f.object), child);
        giveRows(child, 2);
    }
    const int32_t five = height.RetrieveAndBind(f.parent, true, f.object, 1, nullptr);
    EXPECT_EQ(five * 3, three * 5);
    EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 0);   // released before answering
    EXPECT_EQ(f.instance(1)->primary->rowCount(), 5u);
    EXPECT_EQ(f.instance(1)->place.savedExtent, five);

    // While the cache is on, the first height measured is answered again; switching
    // it forgets the height.
    tfNestedUseHeightCache(f.parent, f.object, true);
    EXPECT_EQ(height.RetrieveAndBind(f.parent, true, f.object, 0, nullptr), three);
    EXPECT_EQ(height.RetrieveAndBind(f.parent, true, f.object, 1, nullptr), three);
    tfNestedUseHeightCache(f.parent, f.object, true);
    EXPECT_EQ(height.RetrieveAndBind(f.parent, true, f.object, 1, nullptr), five);
    tfNestedUseHeightCache(f.parent, f.object, false);
    EXPECT_EQ(height.RetrieveAndBind(f.parent, true, f.object, 0, nullptr), three);
}

TEST(NestedMeasure, AChildThatCannotBeRetrievedHasNoHeight) {
    ChildLibrary library;
    TFReportRecord* parent = compile(kHead + kParentTable + nestedObject(u"none"));
    library.use(parent);
    layOutForOutput(parent);
    TFObjectRecord* object = firstNested(parent);
    Prompts prompts;
    TFNestedReport height;
    EXPECT_EQ(height.RetrieveAndBind(parent, true, object, 0, nullptr), -1);
    EXPECT_EQ(height.RetrieveAndBind(parent, true, object, 1, nullptr), -1);
    EXPECT_EQ(prompts.texts.size(), 1u);
    DS_Destroy(parent);
}

// A script reaches a row's child through the external table: slot 108 binds the
// named object's child to the 1-based row and hands it over as a report of its own
// (its record works on the bound rows, not on the first parent row's); slot 110 makes
// it a bound child again and fills a row's instances.
TEST(NestedChildren, TheExternalSlotsBindARowsChildAndPrepareARow) {
    Family f(u"name=kids");
    IZV_TF_ExternalFunctions* external = CreateExternalFunctions();
    ASSERT_NE(external, nullptr);
    auto* t = external->table;
    TFReportRecord* child = nullptr;
    intptr_t window = -1;
    const struct {
        const char16_t* name;
        int32_t row;
        int32_t answer;
    } misses[] = {{u"nobody", 1, 0}, {nullptr, 1, 0}, {u"kids", 2, 1}};   // row 2 has no instance yet
    for (const auto& miss : misses) {
        EXPECT_EQ(t->BindNestedChild(external, f.parent, miss.name, miss.row, &child, &window), miss.answer);
        EXPECT_EQ(child, nullptr);
        EXPECT_EQ(window, 0);
    }

    ASSERT_EQ(t->PrepareNestedRow(external, f.parent, 3), 1);   // row 2 (0-based) gets its instance
    ASSERT_NE(f.instance(2), nullptr);
    EXPECT_EQ(f.instance(1), nullptr);
    EXPECT_EQ(f.instance(2)->primary->rowCount(), 3u);
    ASSERT_EQ(t->BindNestedChild(external, f.parent, u"KIDS", 3, &child, &window), 1);
    ASSERT_EQ(child, f.instance(2)->child);
    EXPECT_EQ(window, reinterpret_cast<intptr_t>(child->window));
    EXPECT_FALSE(tfIsNestedChild(child));
    EXPECT_EQ(tfNestedLinkOf(child)->bindCount, 1);
    ASSERT_EQ(DS_InsertRow(child, 0), 4);   // on row 2's rows, kept bound
    EXPECT_EQ(bufferRows(child), 4u);
    EXPECT_EQ(t->PrepareNestedRow(external, child, 1), 1);
    EXPECT_TRUE(tfIsNestedChild(child));
    tfNestedUnbindChild(child);
    EXPECT_EQ(f.instance(2)->primary->rowCount(), 4u);
    EXPECT_EQ(t->PrepareNestedRow(external, nullptr, 1), 0);
    t->Release(external);
}

// Children laid out inside the pages of a printing parent of five rows on 100-pixel
// pages. Each child has a 5-pixel header band and three rows of 7 pixels.
const std::u16string kPagedKid =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=5)\r\ndetail(height=7)\r\n"
    u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n";

struct PagedFamily {
    ChildLibrary library;
    TFReportRecord* parent = nullptr;
    TFObjectRecord* object = nullptr;
    // The parent's bands, table and nested object.
    PagedFamily(const std::u16string& body, int32_t pageHeight, const std::u16string& kid = kPagedKid) {
        library.add(u"kid", kid);
        parent = compile(u"release 11;\r\ntabulaform(units=1)\r\n" + body);
        library.use(parent);
        object = firstNested(parent);
        if (!object && parent->groups) object = parent->groups->header->firstObject;
        if (!object && parent->headerBands) object = parent->headerBands->firstObject;
        parent->state1 |= TF_STATE1_PRINTING;
        parent->pageHeight = pageHeight;
    }
    ~PagedFamily() {
        if (parent) DS_Destroy(parent);
    }
    void layOut() { parent->reportObject->RunLayout(nullptr, true); }
    int32_t parentRowTop(int32_t row) const {
        return tfRowTop(parent, tfBufferByKind(parent->table, TF_BUFFER_PRIMARY), uint32_t(row));
    }
    // The tops of the row's child rows (from the top of the child's rows) and their
    // pages.
    struct ChildRows {
        std::vector<int32_t> tops, pages;
    };
    ChildRows childRows(int32_t row, TFObjectRecord* of = nullptr) {
        ChildRows out;
        TFNestedReport guard;
        TFObjectRecord* shown = of ? of : object;
        const int32_t index = int32_t(reinterpret_cast<TFNestedReportRecord*>(shown)->number) - 1;
        TFReportRecord* child = guard.Bind(parent, index, row, shown->band, shown);
        if (!child) return out;
        const TFDataBuffer* rows = tfBufferByKind(child->table, TF_BUFFER_PRIMARY);
        for (uint32_t i = 0; i < rows->rowCount(); ++i) {
            out.tops.push_back(tfRowTop(child, rows, i));
            const TFRowDisplay* display = tfRowDisplayOf(child, rows->row(i));
            out.pages.push_back(display ? display->pageNumber : 0);
        }
        return out;
    }
    TFNestedInstance* instance(int32_t row) const { return tfGetNestedChildAt(parent, 0, row, object->band); }
    // The child's laid-out height for the row, -1 when the row has no child.
    int32_t extent(int32_t row) const {
        const TFNestedInstance* instance = tfGetNestedChildAt(parent, 0, row, object->band);
        return instance ? instance->place.savedExtent : -1;
    }
};

// Parent rows 20 pixels high, so row 4 starts 80 pixels down its page; the child at
// the top of the detail band starts its rows 85 down (below its header) and breaks
// where the parent's page ends. A composite outermost report puts a "newpage=yes"
// child on the next page, and with "trail_footer=no" lets the child fill its page.
// A page height of 0 breaks nothing.
TEST(NestedPlacement, AChildsRowsBreakWhereItsParentsPageEnds) {
    const struct {
        const char* name;
        int32_t processing;
        const char16_t* attributes;
        int32_t pageHeight;
        std::vector<int32_t> row0Tops, row4Tops;
        int32_t row0Extent, row4Extent;
    } cases[] = {
        {"plain", 0, u"", 100, {0, 7, 14}, {0, 7, 15}, 26, 27},   // 80 + 5 + 15 = the next page
        {"newpage", 5, u"newpage=yes trail_footer=yes", 100, {0, 7, 14}, {20, 27, 34}, 26, 46},
        {"fills its page", 5, u"trail_footer=no", 100, {0, 7, 14}, {0, 7, 15}, 100, 120},
        {"no page", 0, u"", 0, {0, 7, 14}, {0, 7, 14}, 26, 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedFamily f(u"detail(height=20)\r\n" + kParentTable +
                          u"report(band=detail x=\"0\" y=\"0\" height=\"20\" width=\"100\" dataobject=\"kid\" " +
                          c.attributes + u")\r\n",
                      c.pageHeight);
        ASSERT_NE(f.object, nullptr);
        f.parent->processing = c.processing;
        f.layOut();
        EXPECT_EQ(f.parentRowTop(4), 80);
        EXPECT_EQ(f.childRows(0).tops, c.row0Tops);
        EXPECT_EQ(f.childRows(4).tops, c.row4Tops);
        EXPECT_EQ(f.extent(0), c.row0Extent);
        EXPECT_EQ(f.extent(4), c.row4Extent);
        EXPECT_EQ(tfNestedLinkOf(f.parent)->flags & TF_NLINK_PAGE_FILLED, 0);   // for one pass only
    }
}

// A "newpage=yes" child of a composite report whose object slides under a text that
// grows on the row starts on the first page below the grown text (its bottom plus its
// declared height), not on the page after the object's declared place.
TEST(NestedPlacement, ANewPageChildStartsBelowWhatGrewAboveIt) {
    const char16_t* words = u"a b c d e f g h i j k l m n o p";
    PagedFamily f(u"detail(height=20)\r\n" + kParentTable +
                      u"text(band=detail x=\"0\" y=\"0\" height=\"10\" width=\"10\" text=\"" + words +
                      u"\" height.autosize=yes)\r\n"
                      u"report(band=detail x=\"0\" y=\"20\" height=\"20\" width=\"100\" dataobject=\"kid\" "
                      u"newpage=yes trail_footer=yes slideup=allabove)\r\n",
                  100);
    ASSERT_NE(f.object, nullptr);
    f.parent->processing = 5;
    HDC dc = GetDC(f.parent->window);
    RECT rc{0, 0, 10, 0};
    const int32_t grown = DrawTextW(dc, words, -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ReleaseDC(f.parent->window, dc);
    ASSERT_GT(grown + 10, 100) << "the text reaches past the first page";
    f.layOut();
    // From the object's place 20 down the row to the top of that page.
    const int32_t start = (grown + 10 + 99) / 100 * 100, gap = start - 20;
    EXPECT_EQ(f.childRows(0).tops, (std::vector<int32_t>{gap, gap + 7, gap + 14}));
    EXPECT_EQ(f.childRows(0).pages.front(), start / 100 + 1);
    EXPECT_EQ(f.extent(0), gap + 26);
}

// Parent rows as tall as their child (26 pixels): row 3 would end at 104. It goes to
// the next page; with ZV_NoPageBreakForNestedReport=1 it stays on its page and its
// child goes on on the next one (its last row 78 + 5 + 17 = 100 down).
TEST(NestedPlacement, ARowWhoseChildCrossesThePageEndMovesOnOrStays) {
    const struct {
        const char* noBreak;
        int32_t row3Top;
        std::vector<int32_t> row3Tops, row3Pages;
        int32_t row3Extent;
    } cases[] = {
        {nullptr, 100, {0, 7, 14}, {2, 2, 2}, 26},
        {"0", 100, {0, 7, 14}, {2, 2, 2}, 26},
        {"1", 78, {0, 7, 17}, {1, 1, 2}, 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noBreak ? c.noBreak : "unset");
        if (c.noBreak) setenv("ZV_NoPageBreakForNestedReport", c.noBreak, 1);
        else unsetenv("ZV_NoPageBreakForNestedReport");
        tfResetEnvironmentSwitchesForTests();
        PagedFamily f(u"detail(height=10 height.autosize=yes)\r\n" + kParentTable +
                          u"report(band=detail x=\"0\" y=\"0\" height=\"10\" width=\"100\" dataobject=\"kid\" "
                          u"height.autosize=yes)\r\n",
                      100);
        f.layOut();
        EXPECT_EQ(f.parentRowTop(2), 52);
        EXPECT_EQ(f.parentRowTop(3), c.row3Top);
        EXPECT_EQ(f.childRows(3).tops, c.row3Tops);
        EXPECT_EQ(f.childRows(3).pages, c.row3Pages);   // the child's rows count the parent's pages
        EXPECT_EQ(f.extent(3), c.row3Extent);
        EXPECT_EQ(f.parentRowTop(4), c.row3Top + c.row3Extent);
    }
    unsetenv("ZV_NoPageBreakForNestedReport");
    tfResetEnvironmentSwitchesForTests();
}

// Two children in each parent row of 100 pixels, at the tops of their pages: rows
// of 30 pixels under a header of 5. The child 70 down the row does not have room for
// its first row (75 + 30 > 100): below the other child of its row that row goes on
// at the next page, 25 further down; alone in its row it is the first of its page
// and stays, crossing the page's end (its second row then starts the next page).
TEST(NestedPlacement, AChildBelowAnotherOfItsRowMovesItsFirstRowToTheNextPage) {
    const std::u16string kid = u"release 11;\r\ntabulaform(units=1)\r\nheader(height=5)\r\ndetail(height=30)\r\n"
                               u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n";
    const std::u16string upper =
        u"report(band=detail x=\"0\" y=\"0\" height=\"30\" width=\"100\" dataobject=\"kid\")\r\n";
    const std::u16string lower =
        u"report(band=detail x=\"0\" y=\"70\" height=\"30\" width=\"100\" dataobject=\"kid\")\r\n";
    const struct {
        const char* name;
        std::u16string objects;
        std::vector<int32_t> tops, pages;
    } cases[] = {
        {"below another", upper + lower, {25, 55, 85}, {3, 3, 3}},
        {"alone", lower, {0, 30, 60}, {2, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PagedFamily f(u"detail(height=100)\r\n" + kParentTable + c.objects, 100, kid);
        TFObjectRecord* object = nestedAt(f.parent, uint16_t(c.objects == lower ? 1 : 2));
        ASSERT_NE(object, nullptr);
        f.layOut();
        EXPECT_EQ(f.parentRowTop(1), 100);
        const PagedFamily::ChildRows rows = f.childRows(1, object);
        EXPECT_EQ(rows.tops, c.tops);
        EXPECT_EQ(rows.pages, c.pages);
        EXPECT_TRUE(tfNestedLinkOf(f.parent)->placed.empty()) << "forgotten after the pass";
    }
}

// A child in a group header is laid out for the rows that start a group, from the
// header's top: each row of 4 pixels under its group's header of 16, so that row 4's
// header starts 80 down the page and its child's last row goes to the next page.
TEST(NestedPlacement, AGroupHeadersChildStartsAtTheHeadersTop) {
    PagedFamily f(u"detail(height=4)\r\n"
                  u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3, 4, 5, 5)\r\n"
                  u"group(level=1 header.height=16 by=(\"id\"))\r\n"
                  u"report(band=header.1 x=\"0\" y=\"0\" height=\"16\" width=\"100\" dataobject=\"kid\")\r\n",
                  100);
    ASSERT_NE(f.object, nullptr);
    f.layOut();
    EXPECT_EQ(f.parentRowTop(4), 96);
    const struct {
        int32_t row;
        std::vector<int32_t> tops;
        int32_t extent;
    } cases[] = {{0, {0, 7, 14}, 26}, {3, {0, 7, 14}, 26}, {4, {0, 7, 15}, 27}, {5, {}, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.childRows(c.row).tops, c.tops) << c.row;
        EXPECT_EQ(f.extent(c.row), c.extent) << c.row;
    }
}

// A child's rows get no taller than the room they have: a detail-band object that
// does not autosize, a header band less the child's own header, each as high as the
// object or less; a child of style 3 shows its first row only, as high as the object.
TEST(NestedPlacement, AChildsRowsFitTheRoomTheParentGivesThem) {
    const struct {
        const char* name;
        const char16_t* parentBands;
        const char16_t* band;
        int32_t objectHeight;
        const char16_t* kidSettings;
        int32_t kidDetail;
        std::vector<int32_t> tops;
        int32_t extent;
    } cases[] = {
        {"the object's height", u"detail(height=40)\r\n", u"detail", 20, u"", 30, {0, 20, 40}, 65},
        {"a header band", u"header(height=30)\r\ndetail(height=20)\r\n", u"header", 30, u"", 40, {0, 25, 50}, 80},
        {"rows that fit", u"detail(height=40)\r\n", u"detail", 40, u"", 7, {0, 7, 14}, 26},
        {"style 3", u"detail(height=40)\r\n", u"detail", 20, u" processing=3", 7, {0, 20, 20}, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string kid = u"release 11;\r\ntabulaform(units=1" + std::u16string(c.kidSettings) +
                                   u")\r\nheader(height=5)\r\ndetail(height=" + zvshrUtf8ToUtf16(std::to_string(c.kidDetail)) +
                                   u")\r\ntable(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n";
        const std::u16string height = zvshrUtf8ToUtf16(std::to_string(c.objectHeight));
        PagedFamily f(std::u16string(c.parentBands) + kParentTable + u"report(band=" + c.band +
                          u" x=\"0\" y=\"0\" height=\"" + height + u"\" width=\"100\" dataobject=\"kid\")\r\n",
                      0, kid);
        ASSERT_NE(f.object, nullptr);
        f.layOut();
        EXPECT_EQ(f.childRows(0).tops, c.tops);
        EXPECT_EQ(f.extent(0), c.extent);
    }
}

// A child in two print columns moves on to its second column where its parent's page
// ends instead of breaking it: parent row 4 starts 80 down its page, so the child's
// third row starts its second column at the child's first row's place. Its runs of
// rows are (first row, column) pairs; it is as high as its tallest column.
TEST(NestedPlacement, AChildInPrintColumnsMovesOnToItsNextColumnAtThePageEnd) {
    const std::u16string kid = u"release 11;\r\ntabulaform(units=1 print.columns=2 print.columns.width=50)\r\n"
                               u"header(height=5)\r\ndetail(height=7)\r\n"
                               u"table(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2, 3)\r\n";
    PagedFamily f(u"detail(height=20)\r\n" + kParentTable +
                      u"report(band=detail x=\"0\" y=\"0\" height=\"20\" width=\"100\" dataobject=\"kid\")\r\n",
                  100, kid);
    ASSERT_NE(f.object, nullptr);
    f.layOut();
    const struct {
        int32_t row;
        std::vector<int32_t> tops, runs;
        int32_t extent;
    } cases[] = {{0, {0, 7, 14}, {0, 0}, 26}, {4, {0, 7, 0}, {0, 0, 2, 1}, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(f.childRows(c.row).tops, c.tops);
        EXPECT_EQ(f.instance(c.row)->extents, c.runs);
        EXPECT_EQ(f.extent(c.row), c.extent);
    }
}

// In print preview at 50 per cent a parent writes its rows' positions at half their
// laid-out size, and so does its child.
TEST(NestedPlacement, InPrintPreviewAChildsRowsAreScaledAsItsParents) {
    PagedFamily f(u"detail(height=20)\r\n" + kParentTable +
                      u"report(band=detail x=\"0\" y=\"0\" height=\"20\" width=\"100\" dataobject=\"kid\")\r\n",
                  0);
    f.parent->state1 = (f.parent->state1 & ~TF_STATE1_PRINTING) | TF_STATE1_PRINT_PREVIEW;
    f.parent->previewZoom = 50;
    f.layOut();
    EXPECT_EQ(f.parentRowTop(1), 10);
    EXPECT_EQ(f.childRows(1).tops, (std::vector<int32_t>{0, 3, 7}));
    EXPECT_EQ(f.extent(1), 26);   // as laid out, for the parent's measurement
}

}  // namespace
