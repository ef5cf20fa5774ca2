/*
 * The tree outline's geometry (tree_geometry.h).
 */
#include "paint/tree_geometry.h"

#include "base/units.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "paint/layout/layout_scale.h"
#include "paint/view_geometry.h"

namespace {

// These lengths are screen pixels at 100 percent zoom, so each goes through the scaling functions
// below before it is used as a device position or size.
constexpr int32_t kBoxPixels = 9;
constexpr int32_t kMarginPixels = 4;
constexpr int32_t kOffsetPixels = 16;

const TFTreeDef* definitionOf(const TFReportRecord* record) { return static_cast<const TFTreeDef*>(record->treeRecord); }

// The pixels as report units at full size, then back on the device with its zoom.
int32_t scaled(const TFReportRecord* record, int32_t pixels, bool across) {
    // Two scales are needed: the copy, reset to 100 percent, screen DPI and no printing, turns
    // pixels into units, and the real one turns those units into device pixels. At 200 percent
    // zoom on the screen, 9 pixels thus become about 18.
    const TFUnitScale device = tfPaintScale(record);
    TFUnitScale full = device;
    full.zoom = 100;
    full.previewZoom = 100;
    full.printing = false;
    full.deviceDpiX = full.screenDpiX;
    full.deviceDpiY = full.screenDpiY;
    return across ? tfUnitsToPixelsX(device, tfPixelsToUnitsX(full, pixels))
                  : tfUnitsToPixelsY(device, tfPixelsToUnitsY(full, pixels));
}

// The icon takes one more indent: level 2 counts as 3 with it, as 2 without.
int32_t indentLevels(const TFTreeDef* tree, int32_t level) { return tree->showTreeNodeIcon ? level + 1 : level; }

}  // namespace

int32_t tfScalePixelsX(const TFReportRecord* record, int32_t pixels) { return scaled(record, pixels, true); }
int32_t tfScalePixelsY(const TFReportRecord* record, int32_t pixels) { return scaled(record, pixels, false); }

int32_t tfTreeLevelOffsetPixels(const TFReportRecord* record, int32_t level) {
    const TFTreeDef* tree = definitionOf(record);
    if (!tree) return 0;
    // The indent is held in report units and the offset in screen pixels, so each is converted on
    // its own and only the results are added.
    return tfUnitsToPixelsX(tfPaintScale(record), indentLevels(tree, level) * tree->indent) +
           2 * tfScalePixelsX(record, kOffsetPixels);
}

TFTreeBoxView tfTreeBoxViewOf(const TFReportRecord* record) {
    const TFTreeDef* tree = definitionOf(record);
    TFTreeBoxView view;
    // The lambdas keep the raw record and tree pointers, so the view must not outlive either.
    view.documentToClientY = [record](int32_t y) { return tfDetailDocToClientY(record, y); };
    // Unlike the content offset, this adds no level for the icon and only one kOffsetPixels, which
    // keeps the box left of the content.
    view.boxCentreX = [record, tree](int32_t level) {
        const int32_t indent = tree ? tree->indent : 0;
        return tfDocToClientPaneX(record, tfUnitsToPixelsX(tfPaintScale(record), level * indent)) +
               tfScalePixelsX(record, kOffsetPixels);
    };
    view.boxWidth = tfScalePixelsX(record, kBoxPixels);
    view.boxHeight = tfScalePixelsY(record, kBoxPixels);
    view.margin = tfScalePixelsX(record, kMarginPixels);
    view.alignMode = tree ? tree->stateIconAlignMode : 0;
    return view;
}

void tfTreeBoxCentre(const TFReportRecord* record, const TFTreeNode* node, int32_t* x, int32_t* y) {
    const TFTreeBoxView view = tfTreeBoxViewOf(record);
    *x = view.boxCentreX(node->level);
    // The horizontal scale serves the box's vertical offsets too.
    *y = view.documentToClientY(tfTreeBoxCentreY(node->top, node->height, view.boxWidth, view.margin, view.alignMode));
}
