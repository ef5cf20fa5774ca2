/*
 * The tree report's operations on its nodes as the owner, the mouse and the keyboard
 * reach them: expand and collapse (one node, a node with everything below it, a
 * level, all), the node's state, the selected node and its moves. Each change asks
 * the owner first (a nonzero answer refuses it), lays the rows out again and tells
 * the owner afterwards. Rows and levels count from 1; -1 stands for all.
 */
#pragma once
#include <cstdint>

struct TFReportRecord;

enum TFTreeChange : int {
    TF_TREE_EXPAND,
    TF_TREE_COLLAPSE,
    TF_TREE_EXPAND_ALL,
    TF_TREE_COLLAPSE_ALL,
    TF_TREE_EXPAND_CHILDREN,
    TF_TREE_COLLAPSE_CHILDREN,
    TF_TREE_EXPAND_LEVEL,
    TF_TREE_COLLAPSE_LEVEL,
};

// 1 when changed; 0 refused by the owner; -5 no such node or level; -16 no tree.
int32_t tfTreeChangeNodes(TFReportRecord* record, TFTreeChange change, int32_t row, int32_t level);
// 1 and the flag (1 expanded) when the node exists; -5 without it, -16 without a tree.
int32_t tfTreeIsExpanded(TFReportRecord* record, int32_t row, int32_t level, int32_t* expanded);
// Selects the node (or clears the selection when it is that node): 1; 0 refused; -5, -16.
int32_t tfTreeSelectNode(TFReportRecord* record, int32_t row, int32_t level, bool select);
// Moves the selection to the next or previous node shown: 1 when it moved, else 0.
int32_t tfTreeSelectNeighbour(TFReportRecord* record, bool next);
// Lays the rows out again after the nodes changed and repaints the window.
void tfRecomputeTreeRows(TFReportRecord* record);

// A click on a node's expand box toggles the node: true when the point was on one.
bool tfTreeClickBox(TFReportRecord* record, int32_t x, int32_t y);
// A click on a node selects it when the tree selects by mouse: true when it did.
bool tfTreeClickNode(TFReportRecord* record, int32_t x, int32_t y);
// The arrow keys on a tree with a selected node: Left closes it, Right opens it, Up and
// Down select the previous and next node. True when the key was the tree's.
bool tfTreeArrowKey(TFReportRecord* record, int32_t key);
