/*
 * The tree report's node operations (tree_operations.h).
 */
#include "control/tree_operations.h"

#include <algorithm>

#include "control/control_object.h"
#include "control/scroll_service.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/tree_definition.h"
#include "model/tree_nodes.h"
#include "paint/tree_geometry.h"
#include "paint/view_geometry.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/window.h"

namespace {

// These work in pairs: the first event of a pair goes out before the change and a nonzero answer
// stops it; the second reports the finished change.
constexpr uint16_t kExpanding = 0xC01, kCollapsing = 0xC02, kExpanded = 0xC03, kCollapsed = 0xC04;
constexpr uint16_t kSelectionChanging = 0xC05, kSelectionChanged = 0xC06;

// Gives the listening bit for an event. The selection-changed event has no case of its own and
// takes the default, so a new event needs its own case.
uint32_t maskBit(uint16_t event) {
    switch (event) {
    case kExpanding: return 0x100000;
    case kCollapsing: return 0x80000;
    case kExpanded: return 0x40000;
    case kCollapsed: return 0x20000;
    case kSelectionChanging: return 0x10000;
    default: return 0x8000;
    }
}

// The owner's answer to the event (0 when it does not listen); -1 when the report died.
int32_t send(TFReportRecord* record, uint16_t event, int32_t row, int32_t level) {
    // No listener counts as consent, because callers go on when the answer is 0.
    if (!tfEventWanted(record, 1, maskBit(event))) return 0;
    // The step through intptr_t keeps the sign, so a row of -1 still reads as -1 at pointer width.
    tfSetEventArg(record, 0, uintptr_t(intptr_t(row)));
    tfSetEventArg(record, 1, uintptr_t(intptr_t(level)));
    return tfNotifyOwner(record, event);
}

// Null when the record is missing, is not a tree or has no report object. The tree lives inside
// the report object, so the pointer is good only as long as the report is.
TFTree* treeOf(TFReportRecord* record) {
    return record && record->treeRecord && record->reportObject ? &record->reportObject->tree() : nullptr;
}

// Relies on the numbering of TFTreeChange: expanding changes have even values and collapsing ones
// odd. A new change has to keep to this, or it sends the wrong events.
bool expanding(TFTreeChange change) { return change % 2 == 0; }

// Row and level count from 0 here. The changes to all nodes ignore both, and the changes to a
// level ignore the row.
int32_t apply(TFTree& tree, TFTreeChange change, int32_t row, int32_t level) {
    switch (change) {
    case TF_TREE_EXPAND: return tree.ExpandNode(row, level);
    case TF_TREE_COLLAPSE: return tree.CollapseNode(row, level);
    case TF_TREE_EXPAND_ALL: return tree.ExpandAll();
    case TF_TREE_COLLAPSE_ALL: return tree.CollapseAll();
    case TF_TREE_EXPAND_CHILDREN: return tree.ExpandSubtree(row, level);
    case TF_TREE_COLLAPSE_CHILDREN: return tree.CollapseSubtree(row, level);
    case TF_TREE_EXPAND_LEVEL: return tree.ExpandLevel(level);
    case TF_TREE_COLLAPSE_LEVEL: return tree.CollapseLevel(level);
    }
    // A value outside the enumeration changes nothing, and tfTreeChangeNodes reports the 0 as -5.
    return 0;
}

// The selected node's band, widened by 2 pixels, repainted.
void invalidateNode(TFReportRecord* record, const TFTreeNode* node) {
    if (!node || !record->window) return;
    const int32_t top = tfDetailDocToClientY(record, node->top);
    // Top and height are added in 64 bits, so a node far down a long report cannot overflow the
    // sum.
    const RECT area{0, top - 2, record->clientWidth, tfDetailDocToClientY(record, int64_t(node->top) + node->height) + 2};
    InvalidateRect(record->window, &area, FALSE);
}

// A definition or extension that is absent counts as no selection by mouse.
bool selectsByMouse(const TFReportRecord* record) {
    const auto* definition = static_cast<const TFTreeDef*>(record->treeRecord);
    return definition && definition->extension && definition->extension->selectNodeByMouse;
}

}  // namespace

// Brings layout, visible rows, scroll bars and window up to date after nodes open or close. The
// layout has to come first, as the visible rows are worked out from it.
void tfRecomputeTreeRows(TFReportRecord* record) {
    if (!record || !record->reportObject) return;
    record->reportObject->RunLayout(nullptr, true);
    TFTableBlock* table = record->table;
    const int32_t firstBefore = table ? table->firstVisibleRow : -1;
    tfComputeVisibleRows(record);
    if (TFTabulaformCtrl* control = record->controlObject; control && control->scroll) {
        control->scroll->UpdateScrollBars();
        // Updating the scroll bars can move the first visible row, for instance when collapsing
        // leaves less to scroll. The visible rows are then worked out again for the new position.
        if (table && table->firstVisibleRow != firstBefore) tfComputeVisibleRows(record);
    }
    if (!record->window) return;
    InvalidateRect(record->window, nullptr, FALSE);
    UpdateWindow(record->window);
}

// Takes row and level from 1. Returns 1 when done, 0 when the owner refused or the report died, -5
// when the tree made no change and -16 without a tree.
int32_t tfTreeChangeNodes(TFReportRecord* record, TFTreeChange change, int32_t row, int32_t level) {
    TFTree* tree = treeOf(record);
    if (!tree) return -16;
    const bool everyRow = change == TF_TREE_EXPAND_ALL || change == TF_TREE_COLLAPSE_ALL ||
                          change == TF_TREE_EXPAND_LEVEL || change == TF_TREE_COLLAPSE_LEVEL;
    // The events carry -1 for what the change does not name: expanding level 2 sends -1 and 2,
    // expanding all sends -1 and -1. Expanding the node at row 4, level 2 sends 4 and 2 and calls
    // ExpandNode(3, 1).
    const int32_t eventRow = everyRow ? -1 : row;
    const int32_t eventLevel = change == TF_TREE_EXPAND_ALL || change == TF_TREE_COLLAPSE_ALL ? -1 : level;
    if (send(record, expanding(change) ? kExpanding : kCollapsing, eventRow, eventLevel) != 0) return 0;
    // The owner's handler may have destroyed the report, and the tree pointer with it, so neither
    // may be used before this check.
    if (!zvshrLiveContains(record)) return 0;
    if (apply(*tree, change, row - 1, level - 1) == 0) return -5;
    // Done before the second event, so the owner's handler already finds the new rows.
    tfRecomputeTreeRows(record);
    send(record, expanding(change) ? kExpanded : kCollapsed, eventRow, eventLevel);
    return 1;
}

int32_t tfTreeIsExpanded(TFReportRecord* record, int32_t row, int32_t level, int32_t* expanded) {
    // Set first, so the caller reads 0 when the call fails.
    if (expanded) *expanded = 0;
    TFTree* tree = treeOf(record);
    if (!tree) return -16;
    int flag = 0;
    if (!tree->FindRowAtLevel(row - 1, level - 1, &flag)) return -5;
    if (expanded) *expanded = flag;
    return 1;
}

// Selecting asks the owner first and tells it afterwards; deselecting sends no events. The return
// values are those of tfTreeChangeNodes.
int32_t tfTreeSelectNode(TFReportRecord* record, int32_t row, int32_t level, bool select) {
    TFTree* tree = treeOf(record);
    if (!tree) return -16;
    const TFTreeNode* before = tree->SelectedNode();
    if (select && send(record, kSelectionChanging, row, level) != 0) return 0;
    if (!zvshrLiveContains(record)) return 0;
    if (!tree->SelectNode(row - 1, level - 1, select)) return -5;
    // The node that lost the selection and the one that has it now are both repainted. Either may
    // be null, which invalidateNode ignores.
    invalidateNode(record, before);
    invalidateNode(record, tree->SelectedNode());
    if (select) send(record, kSelectionChanged, row, level);
    return 1;
}

int32_t tfTreeSelectNeighbour(TFReportRecord* record, bool next) {
    TFTree* tree = treeOf(record);
    const TFTreeNode* current = tree ? tree->SelectedNode() : nullptr;
    if (!current) return 0;
    const TFTreeNode* other = next ? tree->NextVisibleNode(current) : tree->PreviousVisibleNode(current);
    // At either end there is no further node, so the selection stays and no event is sent.
    if (!other || other == current) return 0;
    return tfTreeSelectNode(record, other->row + 1, other->level + 1, true) == 1 ? 1 : 0;
}

bool tfTreeClickBox(TFReportRecord* record, int32_t x, int32_t y) {
    TFTree* tree = treeOf(record);
    int32_t row = -1, level = -1;
    if (!tree || !tree->HitTestStateBox(tfTreeBoxViewOf(record), x, y, &row, &level)) return false;
    // State 1 means collapsed, so a click on the box asks for the opposite state.
    const bool collapsed = tree->GetNodeState(row, level) == 1;
    tfTreeChangeNodes(record, collapsed ? TF_TREE_EXPAND : TF_TREE_COLLAPSE, row + 1, level + 1);
    // A hit on the box counts as handled even when the owner refused the change.
    return true;
}

bool tfTreeClickNode(TFReportRecord* record, int32_t x, int32_t y) {
    (void)x;
    TFTree* tree = treeOf(record);
    if (!tree || !selectsByMouse(record)) return false;
    // Just the y of the click is used, so a click anywhere across a node's band selects it. The
    // tree stores document positions, and the function passed in converts them to client ones.
    const TFTreeNode* node =
        tree->FindNodeAtY(y, [record](int32_t docY) { return tfDetailDocToClientY(record, docY); });
    // A click on the node already selected returns false and sends no events.
    if (!node || node == tree->SelectedNode() || !tree->IsNodeVisible(node->row, node->level)) return false;
    return tfTreeSelectNode(record, node->row + 1, node->level + 1, true) == 1;
}

bool tfTreeArrowKey(TFReportRecord* record, int32_t key) {
    TFTree* tree = treeOf(record);
    const TFTreeNode* current = tree ? tree->SelectedNode() : nullptr;
    if (!current) return false;
    switch (key) {
    // Up and Down count as handled even when there is no further node to move to.
    case VK_UP: tfTreeSelectNeighbour(record, false); return true;
    case VK_DOWN: tfTreeSelectNeighbour(record, true); return true;
    case VK_LEFT:
    case VK_RIGHT: {
        // Only a group node opens and closes; on a leaf the arrows scroll sideways.
        if (current->level >= tree->GetLeafLevel()) return false;
        const bool open = key == VK_RIGHT;
        // Right acts on a collapsed node and Left on an open one. Right on an open node returns
        // false, as if the key had not been handled.
        if (open != (current->state == 1)) return false;
        tfTreeChangeNodes(record, open ? TF_TREE_EXPAND : TF_TREE_COLLAPSE, current->row + 1, current->level + 1);
        return true;
    }
    default: return false;
    }
}
