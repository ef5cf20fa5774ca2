// The layout pass of a tree report over two group levels: the nodes it makes for each
// row, the start states from the default expansion level, the rows and headers a
// collapsed node hides, and states kept across passes and across rows inserted and
// deleted above them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/tree_nodes.h"
#include "paint/tree_geometry.h"
#include "rows/data_buffer.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// Six rows: a = 1 1 1 2 2 3, b = 1 1 2 1 1 1.
std::u16string definition(int expandTo, const std::u16string& settings = u"") {
    // The data list is read row by row, giving the pairs (1,1) (1,1) (1,2) (2,1) (2,1) (3,1). The
    // band heights 20, 10, 6 and 4 differ, so a position in the tests shows which bands it sums.
    // The settings text lands inside the tree(...) clause, so it must hold tree properties.
    return u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
           u"table(column=(type=long name=a dbname=\"t.a\") column=(type=long name=b dbname=\"t.b\"))\r\n"
           u"data(1, 1, 1, 1, 1, 2, 2, 1, 2, 1, 3, 1)\r\n"
           u"group(level=1 header.height=10 trailer.height=0 by=(1))\r\n"
           u"group(level=2 header.height=6 trailer.height=4 by=(1, 2))\r\n"
           u"tree(type=1 defaultexpandtolevel=" +
           zvshrUtf8ToUtf16(std::to_string(expandTo)) + u" " + settings + u")\r\n";
}

// Owns one compiled record from construction to destruction. A test has to check ok() first, since
// the other accessors except error() and get() follow record_ without a null test.
class TreeReport {
public:
    explicit TreeReport(int expandTo, const std::u16string& settings = u"") {
        const std::u16string text = definition(expandTo, settings);
        // On failure record_ stays null and created_ stays false, so ok() reports it and the
        // destructor has nothing to release.
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (!record_) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        created_ = tfCreateControl(object) == 1;
    }
    ~TreeReport() {
        if (record_) DS_Destroy(record_);
    }
    // A copy would hold the same record pointer, and both destructors would destroy it.
    TreeReport(const TreeReport&) = delete;
    TreeReport& operator=(const TreeReport&) = delete;

    bool ok() const { return record_ && created_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* get() const { return record_; }
    // Looked up on each call, not cached, so while a tree is lent to the report object this
    // returns the lent one.
    TFTree& tree() const { return record_->reportObject->tree(); }
    void layOut() {
        // The printing bit is set for this pass only and cleared after it; pageHeight keeps the 0.
        record_->state1 |= TF_STATE1_PRINTING;
        record_->pageHeight = 0;
        record_->reportObject->RunLayout(nullptr, false);
        record_->state1 &= ~TF_STATE1_PRINTING;
    }
    int32_t rowCount() const { return int32_t(tfBufferByKind(record_->table, TF_BUFFER_PRIMARY)->rowCount()); }
    int32_t height(int32_t r) const {
        const TFRowDisplay* d = tfRowDisplayOf(record_, tfBufferByKind(record_->table, TF_BUFFER_PRIMARY)->row(uint32_t(r)));
        // -1 marks a row without display data, which keeps it apart from a hidden row of height 0.
        return d ? d->height : -1;
    }
    // Each row's node levels, outermost first.
    std::vector<std::vector<int32_t>> levels() const {
        std::vector<std::vector<int32_t>> out;
        for (int32_t r = 0; r < tree().RowCount(); ++r) {
            // The entry is added before the nodes are walked, so a row without nodes gives an
            // empty list and the indexes still match the rows.
            out.emplace_back();
            for (const TFTreeNode* n = tree().FirstNode(r); n; n = n->nextInRow) out.back().push_back(n->level);
        }
        return out;
    }
    std::vector<int32_t> heights() const {
        std::vector<int32_t> out;
        for (int32_t r = 0; r < rowCount(); ++r) out.push_back(height(r));
        return out;
    }

private:
    TFReportRecord* record_ = nullptr;
    bool created_ = false;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

using Levels = std::vector<std::vector<int32_t>>;
using Values = std::vector<int32_t>;

TEST(TreeLayout, ThePassMakesEachRowsNodesFromItsOutermostNewGroupToItsLeaf) {
    TreeReport report(2);
    ASSERT_TRUE(report.ok()) << report.error();
    report.layOut();
    // Row 1 repeats the pair above it and gets only a leaf. Row 2 changes b and starts at level 1.
    // Row 5 has the same b as row 4 but a new a, so it still opens both levels.
    EXPECT_EQ(report.levels(), (Levels{{0, 1, 2}, {2}, {1, 2}, {0, 1, 2}, {2}, {0, 1, 2}}));
    // A second pass keeps the nodes it finds.
    const TFTreeNode* first = report.tree().FirstNode(0);
    report.layOut();
    // Compares addresses, so a pass that rebuilt equal nodes could not rely on passing here.
    EXPECT_EQ(report.tree().FirstNode(0), first);
}

TEST(TreeLayout, StartStatesFollowTheDefaultExpansionAndCollapsedNodesHideTheirRows) {
    struct Case {
        int expandTo;
        Values firstLevelStates;    // rows 0, 3, 5
        Values secondLevelStates;   // rows 0, 2, 3, 5
        Values heights;
    };
    // State 1 is collapsed, 0 is open. Levels 0 and 1 give the same result; 2 opens the first
    // group level, yet the heights stay 0 because the second level is still closed above the rows.
    const Case cases[] = {
        {0, {1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {1, {1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {2, {0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {3, {0, 0, 0}, {0, 0, 0, 0}, {20, 20, 20, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expandTo);
        TreeReport report(c.expandTo);
        ASSERT_TRUE(report.ok()) << report.error();
        report.layOut();
        Values first, second;
        // Only rows that own a node at the level are asked: GetNodeState gives 0 for a row without
        // one, whatever the state of the group it belongs to.
        for (int32_t r : {0, 3, 5}) first.push_back(report.tree().GetNodeState(r, 0));
        for (int32_t r : {0, 2, 3, 5}) second.push_back(report.tree().GetNodeState(r, 1));
        EXPECT_EQ(first, c.firstLevelStates);
        EXPECT_EQ(second, c.secondLevelStates);
        EXPECT_EQ(report.heights(), c.heights);
        EXPECT_EQ(report.tree().GetNodeState(1, 2), 0);   // leaves are never collapsed
    }
}

TEST(TreeLayout, NodesGetTheirBandsPositionsAndAHiddenHeaderTakesNoSpace) {
    TreeReport report(2);
    ASSERT_TRUE(report.ok()) << report.error();
    report.layOut();
    // Everything under a collapsed second level is hidden: the headers of the first
    // group level follow each other with their second-level headers.
    EXPECT_EQ(report.tree().GetNodeTop(0, 0), 0);
    EXPECT_EQ(report.tree().GetNodeHeight(0, 0), 10);
    EXPECT_EQ(report.tree().GetNodeTop(0, 1), 10);
    EXPECT_EQ(report.tree().GetNodeHeight(0, 1), 6);
    // 10 + 6: neither the two hidden rows nor the trailer of 4 of the collapsed group adds to the
    // position.
    EXPECT_EQ(report.tree().GetNodeTop(2, 1), 16);
    EXPECT_EQ(report.tree().GetNodeTop(3, 0), 22);
    // Collapsing the first group hides its second-level header as well.
    report.tree().CollapseNode(0, 0);
    report.layOut();
    EXPECT_EQ(report.tree().GetNodeTop(3, 0), 10);
    EXPECT_EQ(report.tree().GetNodeHeight(2, 1), 0);
    // Opened again, its rows show with their trailers.
    report.tree().ExpandSubtree(0, 0);
    // ExpandSubtree also opened the second-level nodes of rows 0 and 2, so rows 0 to 2 show while
    // the groups from row 3 on keep their collapsed second level.
    report.layOut();
    EXPECT_EQ(report.heights(), (Values{20, 20, 20, 0, 0, 0}));
    EXPECT_EQ(report.tree().GetNodeTop(1, 2), 10 + 6 + 20);
    // Both headers, two rows of 20 and the trailer of 4 that closes the group b=1 come first, 60
    // in all.
    EXPECT_EQ(report.tree().GetNodeTop(2, 1), 10 + 6 + 40 + 4);
}

TEST(TreeLayout, StatesSurviveARowInsertedAboveThemAndOneDeleted) {
    TreeReport report(2);
    ASSERT_TRUE(report.ok()) << report.error();
    report.layOut();
    // Both changes go against the start states of level 2, where first-level nodes are open and
    // second-level ones collapsed. States reset to the defaults would therefore show up below.
    ASSERT_EQ(report.tree().ExpandNode(2, 1), 1);   // the group a=1, b=2
    ASSERT_EQ(report.tree().CollapseNode(3, 0), 1);  // the group a=2
    report.layOut();
    ASSERT_EQ(report.height(2), 20);

    ASSERT_GT(tfInsertRow(report.get(), 2, TF_BUFFER_PRIMARY, 0), 0);
    report.layOut();
    ASSERT_EQ(report.rowCount(), 7);
    // The old rows 2 and 3 are rows 3 and 4 now, with their states.
    EXPECT_EQ(report.tree().GetNodeState(3, 1), 0);
    EXPECT_EQ(report.tree().GetNodeState(4, 0), 1);
    // Backs up the state check on row 3: a state of 0 could also mean that the row has no node
    // there, but a height of 20 needs the group open.
    EXPECT_EQ(report.height(3), 20);
    EXPECT_EQ(report.tree().GetNodeState(6, 0), 0);

    // A deleted row takes its node away; the rows below keep theirs.
    ASSERT_GT(tfDeleteRow(report.get(), 2, 0), 0);
    // The inserted row is gone again, so the two changed groups are back at rows 2 and 3.
    report.layOut();
    EXPECT_EQ(report.tree().GetNodeState(2, 1), 0);
    EXPECT_EQ(report.tree().GetNodeState(3, 0), 1);
}

TEST(TreeLayout, ANestedInstanceLendsItsOwnTreeToThePass) {
    TreeReport report(2);
    ASSERT_TRUE(report.ok()) << report.error();
    report.layOut();
    // Taken before the lending, because tree() then returns the instance.
    TFTree& own = report.tree();
    std::unique_ptr<TFTree> instance = report.get()->reportObject->NewTree();
    EXPECT_EQ(instance->GetLeafLevel(), 2);
    EXPECT_EQ(instance->RowCount(), 0);
    report.get()->reportObject->LendTree(instance.get());
    report.layOut();
    EXPECT_EQ(&report.tree(), instance.get());
    EXPECT_EQ(instance->RowCount(), 6);
    EXPECT_EQ(instance->GetNodeState(0, 1), 1);   // the definition's start states
    instance->ExpandNode(0, 1);
    // The report holds a plain pointer to the lent tree, and instance is destroyed before report,
    // so the loan has to end here.
    report.get()->reportObject->LendTree(nullptr);
    EXPECT_EQ(&report.tree(), &own);
    EXPECT_EQ(own.GetNodeState(0, 1), 1);          // the report's own tree is untouched
}

TEST(TreeLayout, LevelOffsetsAndScaledPixelsFollowTheZoom) {
    struct Case {
        const char16_t* settings;
        int16_t zoom;
        int32_t scaled16, level2Pixels;
    };
    // With indent 40, level 2 lies at 2 * 40 + 32 = 112. The node icon adds one more indent, 152,
    // and zoom 200 doubles both parts, 224.
    const Case cases[] = {
        {u"indent=40", 100, 16, 2 * 40 + 32},
        {u"indent=40 showtreenodeicon=yes", 100, 16, 3 * 40 + 32},
        {u"indent=40", 200, 32, 2 * 80 + 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.settings) + " zoom " + std::to_string(c.zoom));
        TreeReport report(2, c.settings);
        ASSERT_TRUE(report.ok()) << report.error();
        report.get()->zoom = c.zoom;
        EXPECT_EQ(tfScalePixelsX(report.get(), 16), c.scaled16);
        EXPECT_EQ(tfScalePixelsY(report.get(), 16), c.scaled16);
        EXPECT_EQ(tfTreeLevelOffsetPixels(report.get(), 2), c.level2Pixels);
    }
    // Without a tree definition there is no offset.
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* plain = tfCompile(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n",
                                      error, nullptr, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(tfTreeLevelOffsetPixels(plain, 2), 0);
    // This record is not wrapped in a TreeReport, so the test frees it itself.
    tfFree(plain);
}

}  // namespace
