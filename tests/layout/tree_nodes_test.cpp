// The tree report's node model: nodes placed by the layout's rules, start states,
// display order, expand and select, the expand box, and states kept across a row
// operation.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/tree_nodes.h"

namespace {

constexpr int32_t kLeaf = 2;   // two group levels
constexpr int32_t kGroupHeight = 10;
constexpr int32_t kLeafHeight = 20;

using Keys = std::array<int, 2>;

// Adds each row's nodes as the layout pass does: from the first group level whose
// value differs from the row above down to the leaf, every node below the last one.
void build(TFTree& tree, const std::vector<Keys>& rows) {
    int32_t top = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        int32_t from = 0;
        if (r > 0)
            while (from < kLeaf && rows[r][size_t(from)] == rows[r - 1][size_t(from)]) ++from;
        for (int32_t level = from; level <= kLeaf; ++level) {
            int32_t height = level == kLeaf ? kLeafHeight : kGroupHeight;
            ASSERT_NE(tree.AddNode(int32_t(r), level, top, height), nullptr) << "row " << r << " level " << level;
            top += height;
        }
    }
}

// Rows 0 to 4: (1,1) (1,1) (1,2) (2,1) (2,1).
const std::vector<Keys> kRows = {{1, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 1}};

int32_t identity(int32_t y) { return y; }

TEST(TreeNodes, RowsHoldTheirNewGroupsDownToTheLeafLinkedIntoOneTree) {
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    ASSERT_EQ(tree.RowCount(), 5);
    // Own nodes: row 1 has only its leaf, row 2 starts at level 1, row 3 at level 0.
    EXPECT_EQ(tree.FirstNode(1)->level, 2);
    EXPECT_EQ(tree.FirstNode(2)->level, 1);
    EXPECT_EQ(tree.FirstNode(3)->level, 0);
    EXPECT_EQ(tree.GetRowNode(1, 1), nullptr);
    // Parents reach the covering nodes of earlier rows; siblings chain across rows.
    EXPECT_EQ(tree.FirstNode(1)->parent, tree.GetRowNode(0, 1));
    EXPECT_EQ(tree.GetRowNode(0, 2)->nextSibling, tree.FirstNode(1));
    EXPECT_EQ(tree.FirstNode(1)->previousSibling, tree.GetRowNode(0, 2));
    EXPECT_EQ(tree.GetRowNode(0, 1)->nextSibling, tree.FirstNode(2));
    EXPECT_EQ(tree.FirstNode(2)->parent, tree.FirstNode(0));
    EXPECT_EQ(tree.FirstNode(0)->nextSibling, tree.FirstNode(3));
    EXPECT_EQ(tree.FirstNode(3)->parent, nullptr);
    // NextNode walks every node in row order.
    int count = 0;
    for (const TFTreeNode* n = tree.FirstNode(0); n; n = tree.NextNode(n)) ++count;
    EXPECT_EQ(count, 10);
}

TEST(TreeNodes, AddNodeRefusesWhatDoesNotFitTheRows) {
    struct Case {
        const char* what;
        int32_t row, level;
        bool added;
    };
    const Case cases[] = {
        {"a new row's outer node, sibling of the last group", 5, 0, true},
        {"the same level twice in a row", 5, 0, false},
        {"a level skipped in the row", 5, 2, false},
        {"deeper node in its own row", 5, 1, true},
        {"past the leaf level", 5, 3, false},
        {"negative row", -1, 0, false},
        {"row past the count", 7, 2, false},
        {"sibling in the next row", 6, 1, true},
        {"leaf under its sibling", 6, 2, true},
    };
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    for (const Case& c : cases)
        EXPECT_EQ(tree.AddNode(c.row, c.level, 0, 10) != nullptr, c.added) << c.what;
    EXPECT_EQ(tree.FirstNode(6)->previousSibling, tree.GetRowNode(5, 1));
    EXPECT_EQ(tree.FirstNode(6)->parent, tree.FirstNode(5));
}

TEST(TreeNodes, ARowWhoseNodeCouldNotBePlacedStaysWithoutNodes) {
    TFTree tree(kLeaf, false, 0);
    ASSERT_NE(tree.AddNode(0, 0, 0, 10), nullptr);     // row 0 stops at its group node
    EXPECT_EQ(tree.AddNode(1, 2, 10, 20), nullptr);    // no leaf above to follow
    EXPECT_EQ(tree.RowCount(), 2);
    EXPECT_EQ(tree.FirstNode(1), nullptr);
    EXPECT_EQ(tree.IsRowVisible(1), 0);
    EXPECT_EQ(tree.IsLevelShown(1, 0), 0);
    EXPECT_EQ(tree.GetVisibleHeight(1, true), 0);
    EXPECT_EQ(tree.PreviousVisibleNode(tree.FirstNode(0)), nullptr);
    // The search skips the empty row: a y below it lands on row 0's node.
    EXPECT_EQ(tree.FindNodeAtY(500, identity), tree.FirstNode(0));
    // The row's next attempt one level under row 0's innermost node makes it a child.
    ASSERT_NE(tree.AddNode(1, 1, 10, 10), nullptr);
    EXPECT_EQ(tree.FirstNode(1)->parent, tree.FirstNode(0));
    EXPECT_EQ(tree.FirstNode(0)->firstChild, tree.FirstNode(1));
}

TEST(TreeNodes, DefaultExpansionDecidesWhichNodesStartCollapsed) {
    struct Case {
        bool defined;
        int32_t stored;   // defaultexpandtolevel minus one, at least 0
        std::array<int32_t, 3> states;   // levels 0, 1, leaf
    };
    const Case cases[] = {
        {false, 0, {0, 0, 0}},
        {true, 0, {1, 1, 0}},   // defaultexpandtolevel 0 or 1
        {true, 1, {0, 1, 0}},   // 2: the first group level open
        {true, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TFTree tree(kLeaf, c.defined, c.stored);
        build(tree, kRows);
        for (int32_t level = 0; level <= kLeaf; ++level)
            EXPECT_EQ(tree.GetNodeState(0, level), c.states[size_t(level)]) << c.stored << " level " << level;
    }
}

TEST(TreeNodes, DisplayOrderSkipsTheChildrenOfACollapsedNode) {
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    ASSERT_EQ(tree.CollapseNode(1, 1), 1);   // row 1's level-1 node is row 0's
    std::vector<const TFTreeNode*> order;
    for (const TFTreeNode* n = tree.FirstNode(0); n; n = tree.NextVisibleNode(n)) order.push_back(n);
    const std::vector<const TFTreeNode*> expected = {
        tree.GetRowNode(0, 0), tree.GetRowNode(0, 1), tree.GetRowNode(2, 1), tree.GetRowNode(2, 2),
        tree.GetRowNode(3, 0), tree.GetRowNode(3, 1), tree.GetRowNode(3, 2), tree.GetRowNode(4, 2)};
    EXPECT_EQ(order, expected);
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(tree.PreviousVisibleNode(order[i]), order[i - 1]) << i;
    EXPECT_EQ(tree.PreviousVisibleNode(order[0]), nullptr);
    EXPECT_EQ(tree.NextVisibleNode(tree.GetRowNode(1, 2)), nullptr);   // hidden nodes have no neighbours
    EXPECT_EQ(tree.IsRowVisible(1), 0);
    EXPECT_EQ(tree.IsNodeVisible(0, 1), 1);   // its own state does not hide it
    EXPECT_EQ(tree.IsLevelShown(0, 1), 1);
    EXPECT_EQ(tree.IsLevelShown(0, 2), 0);
    EXPECT_EQ(tree.GetNodeHeight(1, 2), 0);
    // Row 0 shows down to its collapsed node: two group bands.
    EXPECT_EQ(tree.GetVisibleHeight(0, true), 2 * kGroupHeight);
    EXPECT_EQ(tree.GetVisibleHeight(2, true), kGroupHeight + kLeafHeight);
    EXPECT_EQ(tree.GetVisibleHeight(2, false), kGroupHeight);
    EXPECT_EQ(tree.GetVisibleHeight(4, false), 0);
}

TEST(TreeNodes, ExpandAndSelectAddressTheRowsGroupsAndRefuseWrongLevels) {
    TFTree tree(kLeaf, true, 0);   // everything collapsed
    build(tree, kRows);
    EXPECT_EQ(tree.ExpandNode(4, kLeaf), 0);
    EXPECT_EQ(tree.ExpandNode(4, -1), 0);
    EXPECT_EQ(tree.SelectNode(4, kLeaf, true), 1);
    EXPECT_EQ(tree.SelectedNode(), tree.GetRowNode(4, 2));
    EXPECT_EQ(tree.SelectNode(9, 0, true), 0);
    // Row 4 has only its leaf; level 0 is the group node of row 3.
    EXPECT_EQ(tree.ExpandNode(4, 0), 1);
    EXPECT_EQ(tree.GetNodeState(3, 0), 0);
    EXPECT_EQ(tree.GetNodeState(4, 0), 0);   // no own node: 0
    int expanded = -1;
    EXPECT_EQ(tree.FindRowAtLevel(4, 1, &expanded), 1);
    EXPECT_EQ(expanded, 0);
    EXPECT_EQ(tree.ExpandSubtree(0, 0), 1);
    EXPECT_EQ(tree.GetNodeState(0, 1), 0);
    EXPECT_EQ(tree.GetNodeState(2, 1), 0);
    EXPECT_EQ(tree.CollapseLevel(kLeaf), 0);
    EXPECT_EQ(tree.CollapseLevel(1), 1);
    EXPECT_EQ(tree.GetNodeState(3, 1), 1);
    EXPECT_EQ(tree.GetNodeState(0, 0), 0);
    EXPECT_EQ(tree.CollapseAll(), 1);
    EXPECT_EQ(tree.GetNodeState(0, kLeaf), 0);   // leaves never collapse
    // Keyboard moves: the selection walks visible nodes and stays at the ends.
    ASSERT_EQ(tree.SelectNode(0, 0, true), 1);
    EXPECT_EQ(tree.SelectNextNode(), 1);
    EXPECT_EQ(tree.SelectedNode(), tree.GetRowNode(3, 0));
    EXPECT_EQ(tree.SelectNextNode(), 1);
    EXPECT_EQ(tree.SelectedNode(), tree.GetRowNode(3, 0));
    EXPECT_EQ(tree.SelectPreviousNode(), 1);
    EXPECT_EQ(tree.SelectedNode(), tree.GetRowNode(0, 0));
    EXPECT_EQ(tree.SelectNode(2, 0, false), 1);   // the same node: cleared
    EXPECT_EQ(tree.SelectNextNode(), 0);
}

TEST(TreeNodes, ExpandBoxCentreFollowsTheAlignMode) {
    struct Case {
        int32_t height, mode, centre;
    };
    const Case cases[] = {{40, 0, 120}, {40, 1, 108}, {40, 2, 132}, {40, 7, 120},
                          {12, 0, 106}, {12, 1, 106}, {12, 2, 106}};
    for (const Case& c : cases) EXPECT_EQ(tfTreeBoxCentreY(100, c.height, 9, 4, c.mode), c.centre) << c.height << "/" << c.mode;
}

TEST(TreeNodes, HitTestTakesTheBoxEdgesAndNeverALeaf) {
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    const int32_t scroll = 15;
    TFTreeBoxView view;
    view.documentToClientY = [&](int32_t y) { return y - scroll; };
    view.boxCentreX = [](int32_t level) { return 16 + level * 20; };
    // Row 2's level-1 node: top 60, height 10, centre y 65 - 15 = 50, centre x 36.
    const TFTreeNode* node = tree.GetRowNode(2, 1);
    ASSERT_EQ(node->top, 60);
    struct Case {
        int32_t dx, dy;
        bool hit;
    };
    const Case cases[] = {{0, 0, true}, {-4, 0, true}, {5, 0, true}, {6, 0, false}, {-5, 0, false},
                          {0, -4, true}, {0, 4, true}};
    for (const Case& c : cases) {
        int32_t row = -1, level = -1;
        EXPECT_EQ(tree.HitTestStateBox(view, 36 + c.dx, 50 + c.dy, &row, &level) == 1, c.hit) << c.dx << "," << c.dy;
        if (c.hit) {
            EXPECT_EQ(row * 10 + level, 21);
        }
    }
    // Row 2's leaf band at its box position: no hit.
    int32_t row = -1, level = -1;
    EXPECT_EQ(tree.HitTestStateBox(view, 16 + 2 * 20, 60 + 10 - scroll, &row, &level), 0);
    // A node under a collapsed one is not hit.
    tree.CollapseNode(0, 0);
    EXPECT_EQ(tree.HitTestStateBox(view, 36, 50, &row, &level), 0);
}

TEST(TreeNodes, FindNodeAtYTakesTheBandHoldingY) {
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    // Tops: row 0 at 0/10/20, row 1 at 40, row 2 at 60/70, row 3 at 90/100/110, row 4 at 130.
    struct Case {
        int32_t y, row, level;
    };
    const Case cases[] = {{-5, 0, 0}, {0, 0, 0}, {15, 0, 1}, {39, 0, 2}, {40, 1, 2}, {75, 2, 2},
                          {100, 3, 1}, {500, 4, 2}};
    for (const Case& c : cases) {
        const TFTreeNode* node = tree.FindNodeAtY(c.y, identity);
        ASSERT_NE(node, nullptr) << c.y;
        EXPECT_EQ(node->row * 10 + node->level, c.row * 10 + c.level) << c.y;
    }
}

TEST(TreeNodes, StatesSurviveARowInsertedBeforeRowTwo) {
    TFTree tree(kLeaf, false, 0);
    build(tree, kRows);
    tree.CollapseNode(2, 1);   // row 2's own group of level 1
    tree.CollapseNode(3, 0);
    ASSERT_EQ(tree.SelectNode(3, 0, true), 1);
    tree.TakeSnapshot();
    EXPECT_EQ(tree.RowCount(), 0);
    std::vector<Keys> inserted = kRows;
    inserted.insert(inserted.begin() + 2, Keys{1, 1});
    build(tree, inserted);
    tree.RestoreStates(0, 1, 0, 1);
    tree.RestoreStates(2, 4, 3, 5);
    tree.RestoreStates(0, 9, 0, 9);   // out of range: nothing
    tree.FreeSnapshot();
    EXPECT_EQ(tree.SelectedNode(), nullptr);   // it was a node of the old rows
    EXPECT_EQ(tree.GetNodeState(3, 1), 1);
    EXPECT_EQ(tree.GetNodeState(4, 0), 1);
    EXPECT_EQ(tree.GetNodeState(0, 0), 0);
    EXPECT_EQ(tree.GetNodeState(0, 1), 0);
    EXPECT_EQ(tree.IsRowVisible(5), 0);
}

}  // namespace
