/*
 * The tree outline (tree_paint.h): for the rows painted, each shown node's connector
 * lines to its parent and siblings and its expand box; lines of sibling chains that
 * run beyond the rows painted are carried to the edge of the tree's extent. On the
 * screen lines are dotted, on paper solid.
 */
#include "paint/tree_paint.h"

#include <algorithm>
#include <vector>

#include "base/coordinates.h"
#include "host/shr/draw_bitmap.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "model/tree_nodes.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/tree_geometry.h"
#include "platform/gdi.h"

namespace {

constexpr COLORREF kLineColour = 0x7A7A7A;

const TFTreeDef* definitionOf(const TFReportRecord* record) { return static_cast<const TFTreeDef*>(record->treeRecord); }

// Lives for one paint call and borrows the device context and tree. It reads the tree and its
// definition unchecked, so tfPaintTreeLines must have tested them first.
class OutlinePainter {
public:
    // Fields are initialised in the order they are declared, so record_ must stay ahead of the
    // fields computed from it.
    OutlinePainter(TFPaintService& service, int32_t firstRow, int32_t lastRow)
        : record_(service.record()), dc_(service.context()->dc), tree_(record_->reportObject->tree()),
          definition_(definitionOf(record_)), firstRow_(firstRow), lastRow_(lastRow),
          printing_((record_->state1 & TF_STATE1_PRINTING) != 0), halfBox_(tfScalePixelsX(record_, kZVBox) / 2) {
        tfTreeExtent(service, &extentTop_, &extentBottom_);
    }

    void Paint() {
        // Indexed by level, hence one entry more than the leaf level.
        std::vector<bool> marked(size_t(tree_.GetLeafLevel()) + 1, false);
        for (int32_t row = firstRow_; row <= lastRow_; ++row) {
            for (const TFTreeNode* node = tree_.FirstNode(row); node; node = node->nextInRow) {
                // Nodes further along the row lie deeper, so the first hidden one ends the row.
                if (!tree_.IsNodeVisible(row, node->level)) break;
                marked[size_t(node->level)] = true;
                PaintNode(node);
            }
        }
        // Sibling chains that began above the first row and go on below the last.
        for (int32_t level = 1; level <= tree_.GetLeafLevel(); ++level) {
            // A node met at this level has drawn its own lines to the edges, and a sibling chain
            // deeper down cannot run past it, so the search stops here.
            if (marked[size_t(level)]) break;
            const TFTreeNode* node = nodeOfLevel(firstRow_, level);
            // With rows 20 to 30 painted, a node from row 5 whose next sibling is at row 40 gets a
            // line over the full extent, at its parent's centre.
            if (!node || !node->nextSibling || node->nextSibling->row <= lastRow_ || !node->parent) continue;
            const int32_t x = centreX(node->parent);
            Line(x, extentTop_, x, extentBottom_, level == tree_.GetLeafLevel());
        }
    }

private:
    static constexpr int32_t kZVBox = 9;

    bool deepest(const TFTreeNode* node) const { return node->level >= tree_.GetLeafLevel(); }
    int32_t centreX(const TFTreeNode* node) const {
        int32_t x = 0, y = 0;
        tfTreeBoxCentre(record_, node, &x, &y);
        return x;
    }
    int32_t centreY(const TFTreeNode* node) const {
        int32_t x = 0, y = 0;
        tfTreeBoxCentre(record_, node, &x, &y);
        return y;
    }
    // The node of the level that covers the row: its own, or an ancestor of its nodes.
    const TFTreeNode* nodeOfLevel(int32_t row, int32_t level) const {
        // Walks to the first node at least as deep as asked, then climbs. If the row starts at
        // level 3 and level 1 is wanted, two parent steps find it; a row with only shallower nodes
        // gives null.
        const TFTreeNode* node = tree_.FirstNode(row);
        while (node && node->level < level) node = node->nextInRow;
        while (node && node->level > level) node = node->parent;
        return node && node->level == level ? node : nullptr;
    }

    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool leaf) {
        // Leaf lines need both settings, other lines only the first.
        if (!definition_->showConnectLines || (leaf && !definition_->showLeafConnectLines)) return;
        if (printing_) {
            HPEN pen = CreatePen(PS_SOLID, 1, kLineColour);
            HGDIOBJ before = SelectObject(dc_, pen);
            MoveToEx(dc_, x1, y1, nullptr);
            LineTo(dc_, x2, y2);
            // GDI cannot properly delete a pen that is still selected, so the old one goes back
            // first.
            SelectObject(dc_, before);
            DeleteObject(pen);
            return;
        }
        // Lines must be horizontal or vertical; a slanted one would come out flat at its smaller
        // y. Every second pixel is set from the smaller end: 10 to 15 gives 10, 12 and 14.
        if (x1 != x2) {
            for (int32_t x = std::min(x1, x2); x <= std::max(x1, x2); x += 2) SetPixel(dc_, x, std::min(y1, y2), kLineColour);
            return;
        }
        for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); y += 2) SetPixel(dc_, x1, y, kLineColour);
    }

    void PaintNode(const TFTreeNode* node) {
        // A node without height draws nothing, though its level is already marked.
        if (node->height == 0) return;
        const int32_t x = centreX(node), y = centreY(node);
        const bool leafLine = node->firstChild == nullptr;
        if (const TFTreeNode* parent = node->parent) {
            const int32_t px = centreX(parent);
            int32_t from;
            // The vertical line starts at the previous sibling's centre or, for a first child, at
            // the lower edge of the parent's box. A start above the first painted row is replaced
            // by the extent's top.
            if (const TFTreeNode* before = node->previousSibling)
                from = before->row < firstRow_ ? extentTop_ : centreY(before);
            else
                from = parent->row < firstRow_ ? extentTop_ : centreY(parent) + halfBox_;
            Line(px, from, px, y, leafLine);
            // Nodes at the deepest level have no box, so their line runs on to the centre instead
            // of stopping at the box's left edge.
            Line(px, y, deepest(node) ? x : x - halfBox_, y, leafLine);
            // That sibling is not visited in this call, so its part of the line is drawn from
            // here, with its own leaf flag.
            if (node->nextSibling && node->nextSibling->row > lastRow_)
                Line(px, y, px, extentBottom_, node->nextSibling->firstChild == nullptr);
        }
        if (deepest(node)) return;
        PaintBox(node, x, y);
        // The same holds for a first child below the painted rows: the line leaves the box's lower
        // edge and runs to the extent's bottom.
        if (node->firstChild && node->firstChild->row > lastRow_ && node->state == 0)
            Line(x, y + halfBox_, x, extentBottom_, node->firstChild->firstChild == nullptr);
    }

    void PaintBox(const TFTreeNode* node, int32_t x, int32_t y) {
        HBITMAP glyph = tree_.GetStateBitmap(node->state == 1);
        if (!glyph) return;
        const int32_t width = tfScalePixelsX(record_, kZVBox), height = tfScalePixelsY(record_, kZVBox);
        // Adding the full size to the left and top edges keeps odd sizes exact: width 9 at x 100
        // spans 96 to 105.
        const RECT box{x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height};
        zvshrDrawDIB(dc_, glyph, &box);
    }

    TFReportRecord* record_;
    HDC dc_;
    TFTree& tree_;
    const TFTreeDef* definition_;
    int32_t firstRow_, lastRow_;
    bool printing_;
    int32_t halfBox_;
    int32_t extentTop_ = 0, extentBottom_ = 0;
};

}  // namespace

bool tfHasTreeOutline(const TFReportRecord* record) { return record->treeRecord != nullptr && record->reportObject; }

// Negative edges are raised to 0, and without a detail band both are 0.
void tfTreeExtent(TFPaintService& service, int32_t* top, int32_t* bottom) {
    const TFReportRecord* record = service.record();
    const TFBandRecord* detail = record->detailBand;
    *top = detail ? std::max(detail->rect[1], 0) : 0;
    *bottom = detail ? std::max(detail->rect[3], 0) : 0;
}

void tfPaintTreeLines(TFPaintService& service, int32_t firstRow, int32_t lastRow) {
    // These tests must come before the painter is built, since its constructor already reads the
    // context and the tree.
    if (!tfHasTreeOutline(service.record()) || !service.context() || firstRow < 0 || lastRow < firstRow) return;
    OutlinePainter(service, firstRow, lastRow).Paint();
}

int tfTreeCurrentNodeIs(const TFReportRecord* record, int32_t row, int32_t level) {
    if (!tfHasTreeOutline(record)) return 0;
    const TFTree& tree = record->reportObject->tree();
    const TFTreeNode* selected = tree.SelectedNode();
    if (!selected) return 0;
    // A negative level stands for the leaf level: with leaf level 3, -1 matches a selected node of
    // level 3 on that row.
    return selected->row == row && selected->level == (level < 0 ? tree.GetLeafLevel() : level) ? 1 : 0;
}
