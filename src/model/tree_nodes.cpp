/*
 * The node model of a tree report (see tree_nodes.h).
 */
#include "model/tree_nodes.h"

#include <utility>

#include "host/shr/glyph.h"
#include "platform/gdi.h"

// Builds, queries and changes the tree of group and leaf nodes behind a report's rows. AddNode
// links nodes in row order; rows_ holds the head of each row's chain and owns the nodes, while
// parent and sibling links cross rows. Visibility is not stored but worked out from the states of
// a node's ancestors, so a state change needs no further update. Around a rebuild, TakeSnapshot
// moves the old nodes aside, AddNode builds new ones, and ApplyPendingRestore copies states over
// and frees the old nodes.
int32_t tfTreeBoxCentreY(int32_t top, int32_t height, int32_t box, int32_t margin, int32_t alignMode) {
    // The free space above a centred box. With height 40 and box 9 it is 15, so margin 4 fits: for
    // top 100, mode 1 gives 108 and mode 2 gives 132. With height 16 it is 3, and the box is
    // centred at 108 in any mode.
    int32_t band = (height - box) / 2;
    if (margin < band) {
        if (alignMode == 1) return top + box / 2 + margin;
        if (alignMode == 2) return top + height - box / 2 - margin;
    }
    return (2 * top + height) / 2;
}

TFTree::TFTree(int32_t leafLevel, bool hasDefinition, int32_t defaultExpansion)
    : leafLevel_(leafLevel), hasDefinition_(hasDefinition), defaultExpansion_(defaultExpansion) {}

// Reset leaves the snapshot alone, so it is freed separately.
TFTree::~TFTree() {
    Reset();
    freeRows(snapshot_);
}

// The reference lets the new handle land in the cache slot. A null result is not remembered as
// made, so the next call tries again.
HBITMAP TFTree::GetStateBitmap(bool collapsed) {
    HBITMAP& glyph = glyphs_[collapsed ? 1 : 0];
    if (!glyph) glyph = zvshrTreeStateBitmap(collapsed);
    return glyph;
}

// Affects nodes added from now on; existing nodes keep their states.
void TFTree::SetDefaultExpansion(bool hasDefinition, int32_t defaultExpansion) {
    hasDefinition_ = hasDefinition;
    defaultExpansion_ = defaultExpansion;
}

// Follows nextInRow alone, since that chain holds each node of a row once; child and sibling links
// would reach nodes of other rows. The next pointer is read before the node is deleted.
void TFTree::freeRows(std::vector<TFTreeNode*>& rows) {
    for (TFTreeNode* node : rows) {
        while (node) {
            TFTreeNode* next = node->nextInRow;
            delete node;
            node = next;
        }
    }
    rows.clear();
}

// With leaf level 3 and default expansion 1, level 0 starts expanded, levels 1 and 2 collapsed,
// and the leaf expanded.
int32_t TFTree::startState(int32_t level) const {
    if (!hasDefinition_ || level < defaultExpansion_ || level == leafLevel_) return 0;
    return 1;
}

// Rows must arrive without gaps and each row's nodes from outer to inner level. Returns null when
// the node already exists, a number is out of range or no place in the tree fits.
TFTreeNode* TFTree::AddNode(int32_t row, int32_t level, int32_t top, int32_t height) {
    if (row < 0 || row > RowCount() || level < 0 || level > leafLevel_) return nullptr;
    if (row < RowCount() && GetRowNode(row, level)) return nullptr;
    // The row's entry exists from its first attempt on, so a row whose node could not
    // be placed stays in the array without nodes.
    if (row == RowCount()) rows_.push_back(nullptr);

    TFTreeNode* parent = nullptr;
    TFTreeNode* after = nullptr;   // the sibling the new node follows
    TFTreeNode* last = rows_[size_t(row)];
    while (last && last->nextInRow) last = last->nextInRow;
    // Within a row each node must be exactly one level deeper than the one before it.
    if (last) {
        if (last->level != level - 1) return nullptr;
        parent = last;
    } else if (row > 0) {
        TFTreeNode* above = rows_[size_t(row) - 1];
        if (!above) return nullptr;
        // The row above consists of one node of the next outer level, so the new node opens its
        // list of children.
        if (above->level == level - 1 && !above->nextInRow) {
            parent = above;
        } else {
            // Finds the latest node of the same level. If row 0 has levels 0, 1, 2 and row 1
            // starts at level 2, the search goes inward along row 0. If row 2 then starts at level
            // 1, it climbs from row 1's leaf to the level 1 node of row 0.
            TFTreeNode* found = above;
            if (above->level < level) {
                while (found && found->level != level) found = found->nextInRow;
            } else {
                while (found && found->level != level) found = found->parent;
            }
            if (!found) return nullptr;
            after = found;
        }
    }

    auto* node = new TFTreeNode;
    node->row = row;
    node->level = level;
    node->top = top;
    node->height = height;
    node->state = startState(level);
    // An inner node hangs on the node before it both as next in row and as first child; the row's
    // head in rows_ stays as it is.
    if (last) {
        node->parent = last;
        last->nextInRow = node;
        last->firstChild = node;
        return node;
    }
    if (after) {
        node->parent = after->parent;
        node->previousSibling = after;
        node->nextSibling = after->nextSibling;
        if (after->nextSibling) after->nextSibling->previousSibling = node;
        after->nextSibling = node;
    } else if (parent) {
        node->parent = parent;
        parent->firstChild = node;
    }
    rows_[size_t(row)] = node;
    return node;
}

TFTreeNode* TFTree::FirstNode(int32_t row) const {
    return row >= 0 && row < RowCount() ? rows_[size_t(row)] : nullptr;
}

TFTreeNode* TFTree::GetRowNode(int32_t row, int32_t level) const {
    for (TFTreeNode* node = FirstNode(row); node; node = node->nextInRow)
        if (node->level == level) return node;
    return nullptr;
}

// Walks in document order whatever the states. A following row without nodes gives null.
TFTreeNode* TFTree::NextNode(const TFTreeNode* node) const {
    if (!node) return nullptr;
    if (node->nextInRow) return node->nextInRow;
    return FirstNode(node->row + 1);
}

// The node's own state does not count: a collapsed node stays visible and hides what is below it.
bool TFTree::isVisible(const TFTreeNode* node) const {
    for (const TFTreeNode* up = node->parent; up; up = up->parent)
        if (up->state == 1) return false;
    return true;
}

int TFTree::IsNodeVisible(int32_t row, int32_t level) const {
    const TFTreeNode* node = GetRowNode(row, level);
    return node && isVisible(node) ? 1 : 0;
}

// Judges the row by its outermost node; inner nodes of a visible row may still be hidden.
int TFTree::IsRowVisible(int32_t row) const {
    const TFTreeNode* first = FirstNode(row);
    return first && isVisible(first) ? 1 : 0;
}

// Works for levels that have no node in this row, unlike IsNodeVisible. The outermost collapsed
// ancestor of the row's last node sets the limit: if that is level 1, levels 0 and 1 give 1 and
// deeper ones give 0.
int TFTree::IsLevelShown(int32_t row, int32_t level) const {
    const TFTreeNode* leaf = FirstNode(row);
    while (leaf && leaf->nextInRow) leaf = leaf->nextInRow;
    if (!leaf) return 0;
    int32_t shown = leafLevel_;
    for (const TFTreeNode* up = leaf->parent; up; up = up->parent)
        if (up->state == 1 && up->level < shown) shown = up->level;
    return level <= shown ? 1 : 0;
}

// Adds the bands from the outermost node up to and including the first collapsed one. Heights 20,
// 20 and 16 give 56 when expanded, 40 without the leaf, and 20 when the first node is collapsed.
int32_t TFTree::GetVisibleHeight(int32_t row, bool includeLeaf) const {
    const TFTreeNode* node = FirstNode(row);
    if (!node || !isVisible(node)) return 0;
    int32_t height = 0;
    for (; node; node = node->nextInRow) {
        if (!node->nextInRow && !includeLeaf) break;   // the leaf node
        height += node->height;
        if (node->state == 1) break;
    }
    return height;
}

// The binary search needs node tops that do not decrease from row to row. Collapsed states are not
// looked at, so the caller checks visibility. Returns null when no row has a node.
TFTreeNode* TFTree::FindNodeAtY(int32_t clientY, const std::function<int32_t(int32_t)>& documentToClientY) const {
    if (clientY < 1) clientY = 0;
    // The last row with nodes whose first node starts at or above y; rows without
    // nodes take no part.
    int32_t lo = 0, hi = RowCount() - 1, found = -1;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        int32_t probe = mid;
        while (probe >= lo && !rows_[size_t(probe)]) --probe;
        // When the rows from lo to mid are all empty, the search moves right and keeps the row
        // found so far.
        if (probe < lo || documentToClientY(rows_[size_t(probe)]->top) <= clientY) {
            if (probe >= lo) found = probe;
            lo = mid + 1;
        } else {
            // The rows between probe and mid are empty, so they can be dropped along with probe.
            hi = probe - 1;
        }
    }
    if (found < 0) {
        for (found = RowCount() - 1; found >= 0 && !rows_[size_t(found)]; --found) {}
        if (found < 0) return nullptr;
    }
    TFTreeNode* node = rows_[size_t(found)];
    for (; node->nextInRow; node = node->nextInRow)
        if (documentToClientY(node->top) <= clientY && documentToClientY(node->nextInRow->top) > clientY) return node;
    return node;
}

// Leaf nodes have no box and hidden nodes cannot be hit. The outputs are written on a hit alone.
int TFTree::HitTestStateBox(const TFTreeBoxView& view, int32_t clientX, int32_t clientY, int32_t* row,
                            int32_t* level) const {
    const TFTreeNode* node = FindNodeAtY(clientY, view.documentToClientY);
    if (!node || node->level >= leafLevel_ || !isVisible(node)) return 0;
    int32_t centreX = view.boxCentreX(node->level);
    int32_t centreY = view.documentToClientY(
        tfTreeBoxCentreY(node->top, node->height, view.boxWidth, view.margin, view.alignMode));
    int32_t left = centreX - view.boxWidth / 2;
    int32_t top = centreY - view.boxHeight / 2;
    if (clientX < left || clientX > left + view.boxWidth || clientY < top || clientY > top + view.boxHeight) return 0;
    *row = node->row;
    *level = node->level;
    return 1;
}

// Starts at the row's innermost node and climbs, so it finds the group a row belongs to even when
// that group began in an earlier row. GetRowNode looks at the row's own nodes instead.
TFTreeNode* TFTree::groupNode(int32_t row, int32_t level) const {
    TFTreeNode* node = FirstNode(row);
    while (node && node->nextInRow) node = node->nextInRow;
    while (node && node->level > level) node = node->parent;
    return node && node->level == level ? node : nullptr;
}

namespace {

// Leaf nodes are passed over, so their state stays 0. The recursion goes no deeper than the number
// of group levels.
void setSubtree(TFTreeNode* node, int32_t state, int32_t leafLevel) {
    node->state = state;
    for (TFTreeNode* child = node->firstChild; child; child = child->nextSibling)
        if (child->level < leafLevel) setSubtree(child, state, leafLevel);
}

}  // namespace

int TFTree::setGroupState(int32_t row, int32_t level, int32_t state, bool subtree) {
    if (level < 0 || level >= leafLevel_) return 0;
    TFTreeNode* node = groupNode(row, level);
    if (!node) return 0;
    if (subtree) setSubtree(node, state, leafLevel_);
    else node->state = state;
    return 1;
}

int TFTree::ExpandAll() {
    for (TFTreeNode* first : rows_)
        for (TFTreeNode* node = first; node; node = node->nextInRow) node->state = 0;
    return 1;
}

// Leaves keep state 0, as startState gives them.
int TFTree::CollapseAll() {
    for (TFTreeNode* first : rows_)
        for (TFTreeNode* node = first; node; node = node->nextInRow)
            if (node->level < leafLevel_) node->state = 1;
    return 1;
}

int TFTree::setLevelState(int32_t level, int32_t state) {
    if (level < 0 || level >= leafLevel_) return 0;
    for (TFTreeNode* first : rows_)
        for (TFTreeNode* node = first; node; node = node->nextInRow)
            if (node->level == level) node->state = state;
    return 1;
}

// Writes *expanded in every case; it is 0 when there is no such group.
int TFTree::FindRowAtLevel(int32_t row, int32_t level, int* expanded) const {
    const TFTreeNode* node = level >= 0 && level < leafLevel_ ? groupNode(row, level) : nullptr;
    *expanded = node && node->state == 0 ? 1 : 0;
    return node ? 1 : 0;
}

// A missing node also reads as 0, the same as expanded.
int32_t TFTree::GetNodeState(int32_t row, int32_t level) const {
    const TFTreeNode* node = GetRowNode(row, level);
    return node ? node->state : 0;
}

// Needs a node in this very row, whereas ExpandNode and CollapseNode accept any row of the group.
int TFTree::SetNodeState(int32_t row, int32_t level, int32_t state) {
    TFTreeNode* node = GetRowNode(row, level);
    if (!node) return 0;
    node->state = state;
    return 1;
}

int32_t TFTree::GetNodeTop(int32_t row, int32_t level) const {
    const TFTreeNode* node = GetRowNode(row, level);
    return node ? node->top : -1;
}

int TFTree::SetNodeTop(int32_t row, int32_t level, int32_t top) {
    TFTreeNode* node = GetRowNode(row, level);
    if (!node) return 0;
    node->top = top;
    return 1;
}

// A hidden node reports 0, though its stored height is kept for when it shows again.
int32_t TFTree::GetNodeHeight(int32_t row, int32_t level) const {
    const TFTreeNode* node = GetRowNode(row, level);
    return node && isVisible(node) ? node->height : 0;
}

int TFTree::SetNodeHeight(int32_t row, int32_t level, int32_t height) {
    TFTreeNode* node = GetRowNode(row, level);
    if (!node) return 0;
    node->height = height;
    return 1;
}

// Accepts the leaf level too. Deselecting a node that is not the selected one changes nothing and
// still returns 1.
int TFTree::SelectNode(int32_t row, int32_t level, bool select) {
    if (level < 0 || level > leafLevel_) return 0;
    TFTreeNode* node = groupNode(row, level);
    if (!node) return 0;
    if (select) selected_ = node;
    else if (selected_ == node) selected_ = nullptr;
    return 1;
}

// An expanded node leads to its first child. Otherwise the next sibling of the node or of its
// nearest ancestor that has one follows; it shares a visible parent or has none, so it needs no
// visibility check.
TFTreeNode* TFTree::NextVisibleNode(const TFTreeNode* node) const {
    if (!node || !isVisible(node)) return nullptr;
    if (node->state == 0 && node->firstChild) return node->firstChild;
    for (const TFTreeNode* up = node; up; up = up->parent)
        if (up->nextSibling) return up->nextSibling;
    return nullptr;
}

TFTreeNode* TFTree::PreviousVisibleNode(const TFTreeNode* node) const {
    if (!node || !isVisible(node)) return nullptr;
    // A parent in the same row stands directly before the node.
    if (node->parent && node->parent->row == node->row) return node->parent;
    TFTreeNode* up = nullptr;
    // Goes to the nearest row above that has nodes, climbs out of collapsed groups, then moves
    // inward as far as that row shows. If rows 0 to 4 lie in a collapsed group, the node before
    // row 5 is the group's node in row 0.
    for (int32_t row = node->row - 1; row >= 0 && !up; --row) up = FirstNode(row);
    while (up && !isVisible(up)) up = up->parent;
    if (!up) return nullptr;
    while (up->nextInRow && isVisible(up->nextInRow)) up = up->nextInRow;
    return up;
}

// Returns 0 only without a selection; at the last node the selection stays and the result is 1.
int TFTree::SelectNextNode() {
    if (!selected_) return 0;
    if (TFTreeNode* next = NextVisibleNode(selected_)) selected_ = next;
    return 1;
}

int TFTree::SelectPreviousNode() {
    if (!selected_) return 0;
    if (TFTreeNode* previous = PreviousVisibleNode(selected_)) selected_ = previous;
    return 1;
}

// Leaves rows_ empty, so the layout can add from row 0 again. The selection may still point into
// the snapshot.
void TFTree::TakeSnapshot() {
    freeRows(snapshot_);
    snapshot_ = std::exchange(rows_, {});
}

void TFTree::RestoreStates(int32_t oldFirst, int32_t oldLast, int32_t newFirst, int32_t newLast) {
    int32_t oldCount = int32_t(snapshot_.size());
    if (oldFirst < 0 || oldFirst > oldLast || oldLast >= oldCount) return;
    if (newFirst < 0 || newFirst > newLast || newLast >= RowCount()) return;
    // Rows are paired by offset, so both ranges need the same length: old 3 to 5 onto new 4 to 6
    // gives row 4 the states of old row 3.
    if (oldLast - oldFirst != newLast - newFirst) return;
    for (int32_t row = newFirst; row <= newLast; ++row) {
        TFTreeNode* old = snapshot_[size_t(oldFirst + row - newFirst)];
        if (!old) continue;
        // Stops before the row's last node, so the leaf takes no state.
        for (TFTreeNode* node = rows_[size_t(row)]; node && node->nextInRow; node = node->nextInRow) {
            // Nodes are matched by level. If the old row began further in, the climb reaches the
            // group it belonged to, possibly begun in an earlier row.
            TFTreeNode* match = old;
            while (match && match->level < node->level) match = match->firstChild;
            while (match && match->level > node->level) match = match->parent;
            if (match && match->level == node->level) node->state = match->state;
        }
    }
}

void TFTree::RestoreAfterLayout(std::vector<RowRange> ranges) {
    pending_ = std::move(ranges);
    restorePending_ = true;
    // Rows present mean the layout has already run, so the restore happens now.
    if (RowCount() > 0) ApplyPendingRestore();
}

// Does nothing when no restore is pending. An empty range list still frees the snapshot.
void TFTree::ApplyPendingRestore() {
    if (!restorePending_) return;
    for (const RowRange& r : pending_) RestoreStates(r.oldFirst, r.oldLast, r.newFirst, r.newLast);
    pending_.clear();
    restorePending_ = false;
    FreeSnapshot();
}

void TFTree::FreeSnapshot() {
    // The selection is compared before the nodes are deleted, so selected_ never keeps pointing at
    // one freed here.
    for (TFTreeNode* first : snapshot_)
        for (TFTreeNode* node = first; node; node = node->nextInRow)
            if (node == selected_) selected_ = nullptr;
    freeRows(snapshot_);
}

// Leaves the snapshot and a pending restore untouched. The tree owns its glyph handles; clearing
// them makes GetStateBitmap fetch new ones.
void TFTree::Reset() {
    freeRows(rows_);
    selected_ = nullptr;
    for (HBITMAP& glyph : glyphs_) {
        if (glyph) DeleteObject(glyph);
        glyph = nullptr;
    }
}
