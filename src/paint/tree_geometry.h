/*
 * Where a tree report's outline stands: lengths given in screen pixels at full size
 * scaled to the output device and zoom, the horizontal offset of each level's content,
 * and the expand box of a node in client coordinates, as the painter, the mouse and
 * the keyboard share them.
 */
#pragma once
#include <cstdint>

#include "model/tree_nodes.h"

struct TFReportRecord;

// A length in screen pixels at 100 percent zoom on the current device and zoom.
int32_t tfScalePixelsX(const TFReportRecord* record, int32_t pixels);
int32_t tfScalePixelsY(const TFReportRecord* record, int32_t pixels);

// The offset of a level's content in pixels; 0 without a tree definition.
int32_t tfTreeLevelOffsetPixels(const TFReportRecord* record, int32_t level);

// The view the tree's hit test and painter see: client positions, box sizes, align mode.
TFTreeBoxView tfTreeBoxViewOf(const TFReportRecord* record);

// The client centre of a node's expand box.
void tfTreeBoxCentre(const TFReportRecord* record, const TFTreeNode* node, int32_t* x, int32_t* y);
