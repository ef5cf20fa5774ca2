/*
 * The node model of a tree report: for each row the list of nodes made for it, from
 * the outermost group level at which the row begins a new group down to its leaf
 * node, linked into one tree of parents, children and siblings. The layout pass adds
 * the nodes row by row; painting, the hit test, keyboard navigation and the row
 * operations read and change their states through the operations here. Levels count
 * from 0; the leaf level (the detail rows) is the report's group count.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win32_types.h"

struct TFTreeNode {
    TFTreeNode* parent = nullptr;           // node of the next outer level
    TFTreeNode* nextSibling = nullptr;
    TFTreeNode* firstChild = nullptr;
    TFTreeNode* nextInRow = nullptr;        // the next inner node of the same row, also its first child
    TFTreeNode* previousSibling = nullptr;
    int32_t top = 0;                        // document y of the node's band, in pixels
    int32_t level = 0;
    int32_t state = 0;                      // 0 expanded, 1 collapsed
    int32_t height = 0;                     // height of the node's band, in pixels
    int32_t row = 0;
};

// What the view lends the hit test: the document-to-client conversion of vertical
// positions, the client x of a level's expand-box centre, and the box's scaled sizes.
struct TFTreeBoxView {
    std::function<int32_t(int32_t)> documentToClientY;
    std::function<int32_t(int32_t)> boxCentreX;   // level -> client x
    int32_t boxWidth = 9;                         // 9 pixels scaled horizontally
    int32_t boxHeight = 9;                        // 9 pixels scaled vertically
    int32_t margin = 4;                           // 4 pixels scaled horizontally
    int32_t alignMode = 0;                        // 0 centre, 1 top, 2 bottom
};

// The document y of the centre of a node's expand box; `box` and `margin` are the
// scaled 9 and 4 pixels.
int32_t tfTreeBoxCentreY(int32_t top, int32_t height, int32_t box, int32_t margin, int32_t alignMode);

class TFTree {
public:
    // `hasDefinition` and `defaultExpansion` (the stored `defaultexpandtolevel` minus
    // one) decide which new nodes start collapsed.
    TFTree(int32_t leafLevel, bool hasDefinition, int32_t defaultExpansion);
    ~TFTree();
    TFTree(const TFTree&) = delete;
    TFTree& operator=(const TFTree&) = delete;

    int32_t GetLeafLevel() const { return leafLevel_; }
    int32_t RowCount() const { return int32_t(rows_.size()); }
    void SetDefaultExpansion(bool hasDefinition, int32_t defaultExpansion);

    TFTreeNode* AddNode(int32_t row, int32_t level, int32_t top, int32_t height);
    TFTreeNode* GetRowNode(int32_t row, int32_t level) const;
    TFTreeNode* FirstNode(int32_t row) const;
    TFTreeNode* NextNode(const TFTreeNode* node) const;

    int IsNodeVisible(int32_t row, int32_t level) const;
    int IsRowVisible(int32_t row) const;
    int IsLevelShown(int32_t row, int32_t level) const;
    int32_t GetVisibleHeight(int32_t row, bool includeLeaf) const;

    TFTreeNode* FindNodeAtY(int32_t clientY, const std::function<int32_t(int32_t)>& documentToClientY) const;
    int HitTestStateBox(const TFTreeBoxView& view, int32_t clientX, int32_t clientY, int32_t* row, int32_t* level) const;

    int ExpandNode(int32_t row, int32_t level) { return setGroupState(row, level, 0, false); }
    int CollapseNode(int32_t row, int32_t level) { return setGroupState(row, level, 1, false); }
    int ExpandSubtree(int32_t row, int32_t level) { return setGroupState(row, level, 0, true); }
    int CollapseSubtree(int32_t row, int32_t level) { return setGroupState(row, level, 1, true); }
    int ExpandAll();
    int CollapseAll();
    int ExpandLevel(int32_t level) { return setLevelState(level, 0); }
    int CollapseLevel(int32_t level) { return setLevelState(level, 1); }
    int FindRowAtLevel(int32_t row, int32_t level, int* expanded) const;

    int32_t GetNodeState(int32_t row, int32_t level) const;
    int SetNodeState(int32_t row, int32_t level, int32_t state);
    int32_t GetNodeTop(int32_t row, int32_t level) const;
    int SetNodeTop(int32_t row, int32_t level, int32_t top);
    int32_t GetNodeHeight(int32_t row, int32_t level) const;
    int SetNodeHeight(int32_t row, int32_t level, int32_t height);

    int SelectNode(int32_t row, int32_t level, bool select);
    const TFTreeNode* SelectedNode() const { return selected_; }
    void ClearSelection() { selected_ = nullptr; }
    TFTreeNode* NextVisibleNode(const TFTreeNode* node) const;
    TFTreeNode* PreviousVisibleNode(const TFTreeNode* node) const;
    int SelectNextNode();
    int SelectPreviousNode();

    // The expand box's glyph for a collapsed or an expanded node, made once by the host
    // and kept until Reset.
    HBITMAP GetStateBitmap(bool collapsed);

    // Around a row operation: the rows' nodes move to the snapshot, the layout builds
    // the rows anew, the states of the rows that kept their meaning are copied back.
    void TakeSnapshot();
    void RestoreStates(int32_t oldFirst, int32_t oldLast, int32_t newFirst, int32_t newLast);
    void FreeSnapshot();
    // The ranges to restore once the layout has built the rows again (at once when it
    // already has); the snapshot is freed then.
    struct RowRange {
        int32_t oldFirst, oldLast, newFirst, newLast;
    };
    void RestoreAfterLayout(std::vector<RowRange> ranges);
    // Called by the layout pass when the rows have their nodes.
    void ApplyPendingRestore();
    void Reset();

private:
    static void freeRows(std::vector<TFTreeNode*>& rows);
    bool isVisible(const TFTreeNode* node) const;
    TFTreeNode* groupNode(int32_t row, int32_t level) const;   // the leaf's ancestor of that level
    int setGroupState(int32_t row, int32_t level, int32_t state, bool subtree);
    int setLevelState(int32_t level, int32_t state);
    int32_t startState(int32_t level) const;

    int32_t leafLevel_;
    bool hasDefinition_;
    int32_t defaultExpansion_;
    std::vector<TFTreeNode*> rows_;       // each row's first node, or null
    std::vector<TFTreeNode*> snapshot_;
    std::vector<RowRange> pending_;
    bool restorePending_ = false;
    TFTreeNode* selected_ = nullptr;
    HBITMAP glyphs_[2] = {nullptr, nullptr};   // expanded, collapsed
};
