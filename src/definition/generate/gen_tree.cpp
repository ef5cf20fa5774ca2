// The generated tree and grid tree of a description or a described statement: the
// tree( settings, one group on the style's grouping columns whose columns stand in
// the group header (side by side in the tree, stacked in the grid tree), the other
// columns in the detail band set in by the indent, their headings in the header band
// and, in the tree, the two header rules of the group report. On the SQL side the
// columns carry the catalogue's pieces, and catalogue heights raise the rows.
#include <algorithm>

#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"

namespace {

const char16_t* yesNo(bool flag) { return flag ? u"yes" : u"no"; }

void writeTreeLayout(TFSyntaxGenContext* ctx, std::vector<TFGenPlacedColumn> placed,
                     const std::vector<std::u16string>& names, const TFGenSqlColumns* cols) {
    const bool sqlSide = cols != nullptr;
    const bool grid = ctx->processing == 9;
    auto py = [ctx](int32_t p) { return tfGenPixelsToUnitsY(ctx, p); };
    const int32_t I = py(ctx->treeIndent);
    // The description side writes two blanks before the alignment word, the SQL side one.
    tfGenAppend(ctx, u"\r\ntree(type=1 showconnectlines=" + std::u16string(yesNo(ctx->treeConnectLines)) +
                         u" showleafnodeconnectLines=" + yesNo(ctx->treeLeafConnectLines) + u" showtreenodeicon=" +
                         yesNo(ctx->treeNodeIcon) + u" indent=" + tfGenNumber(I) + u"  defaultexpandtolevel=" +
                         tfGenNumber(ctx->treeExpandToLevel + 1) + (sqlSide ? u" " : u"  ") +
                         u"StateIconAlignMode=" + tfGenNumber(ctx->treeStateIconAlignment) + u" )\r\n");
    const int32_t rowHeight = py(ctx->columnFont.lineHeight + 3);
    const int32_t L = ctx->headingFont.lineHeight;
    // The detail row is as high as its highest column; the group row as high as the
    // highest grouping column in the tree, as high as all of them stacked in the grid tree.
    int32_t R = rowHeight, H = 1, G = grid ? 0 : py(L);
    for (TFGenPlacedColumn& p : placed) {
        if (tfGenIsGrouping(ctx, p.number)) {
            G = grid ? G + std::max(p.height, py(L)) : std::max(G, p.height);
            continue;
        }
        H = std::max(H, p.headingLines);
        R = std::max(R, p.height);
    }
    // The grid tree of the SQL side widens every column to its heading first.
    if (grid && sqlSide)
        for (TFGenPlacedColumn& p : placed) {
            int32_t h = 0, w = 0;
            if (!p.heading.empty()) tfGenMeasureText(ctx, p.heading.c_str(), false, &h, &w);
            p.width = std::max(p.width, w);
        }
    const int32_t headerHeight =
        (grid ? py(L * H) : py(ctx->dpiY * 8 / 100) + py(L * H)) + ctx->headerTop + ctx->headerBottom;
    tfGenAppend(ctx, u"\r\nheader(height=" + tfGenNumber(headerHeight) + u")");
    tfGenAppend(ctx, u"\r\ngroup(level=1 header.height=" + tfGenNumber(ctx->headerTop + ctx->headerBottom + G) +
                         u" trailer.height=0 newpage=" + yesNo(ctx->groupNewPage) + u" resetpagecount=" +
                         yesNo(ctx->groupResetPageCount) + u" by=(");
    tfGenWriteGroupBy(ctx, names);
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(ctx->detailTop + ctx->detailBottom + R) + u")");

    const int32_t X0 = py(32) + ctx->leftMargin + I;
    const int32_t headingY = grid ? py(0) + ctx->headerTop : py(ctx->dpiY / 16) + py(0) + ctx->headerTop;
    int32_t groupX = X0, groupY = ctx->detailTop, detailX = X0 + I, headingX = X0;
    bool firstDetail = true;
    for (const TFGenPlacedColumn& p : placed) {
        const bool group = tfGenIsGrouping(ctx, p.number);
        const int32_t height = p.height != 0 ? p.height : rowHeight;
        if (group) {
            const std::u16string place = grid ? tfGenGeometry(X0, groupY, height, ctx->columnFont.avgCharWidth)
                                              : tfGenGeometry(groupX, ctx->detailTop, height, p.width);
            tfGenAppend(ctx, u"\r\ncolumn(band=header.1 id=" + tfGenNumber(p.id) + u" " + place);
            tfGenWritePlacedPieces(ctx, p, cols, 0);
            tfGenWritePlacedName(ctx, p);
            groupX += ctx->columnGap + p.width;
            groupY += height;
            continue;
        }
        tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(p.id) + u" " +
                             tfGenGeometry(detailX, ctx->detailTop, height, p.width));
        tfGenWritePlacedPieces(ctx, p, cols, firstDetail ? 0 : -1);
        tfGenWritePlacedName(ctx, p);
        int32_t headHeight = 0, headWidth = 0;
        if (!p.heading.empty()) tfGenMeasureText(ctx, p.heading.c_str(), false, &headHeight, &headWidth);
        headWidth = std::max(headWidth, p.width) + (firstDetail ? I : 0);
        tfGenWritePlacedHeading(ctx, p, tfGenGeometry(headingX, headingY, height, headWidth));
        detailX += ctx->columnGap + p.width;
        headingX += ctx->columnGap + headWidth;
        firstDetail = false;
    }
    if (!grid) {
        tfGenWriteHeaderRule(ctx, tfGenPixelsToUnitsX(ctx, 1) + py(0), headingX);
        tfGenWriteHeaderRule(ctx, headerHeight - py(ctx->dpiY * 5 / 100 + 1), headingX);
    }
}

}  // namespace

int tfGenTreeFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    tfGenSetupFonts(ctx);
    std::vector<std::u16string> names;
    writeTreeLayout(ctx, tfGenPlacedFromDesc(ctx, names), names, nullptr);
    return 1;
}

int tfGenTreeFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    tfGenSetupFonts(ctx);
    writeTreeLayout(ctx, tfGenPlacedFromSQL(ctx, cols), cols.names, &cols);
    return 1;
}
