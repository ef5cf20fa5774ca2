// The generated free form: each column on a line of its own in the detail band with
// its label to its left (to its right for a catalogue label justified right), a new
// block of lines to the right when a block reaches the style's wrap height; no header
// band. The nested style of a description writes the
// table block alone.
#include <algorithm>

#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"
#include "host/shr/name_text.h"
#include "tf_names.h"

namespace {

// A wrap height below 1 means no wrapping: the limit becomes INT32_MAX, so the loops below keep
// the columns in one block.
int32_t wrapLimit(const TFSyntaxGenContext* ctx) { return ctx->wrapHeight < 1 ? INT32_MAX : ctx->wrapHeight; }

}  // namespace

// Returns 0 when the table block fails, before this function has written anything of its own. The
// detail band's line is left to the end, when its height is known.
int tfGenFreeformFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    if (ctx->style == TF_GEN_STYLE_NESTED) return 1;
    tfGenSetupFonts(ctx);
    TFSyntaxDesc* d = ctx->desc;
    int32_t rowHeight = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    int32_t colonHeight = 0, colonWidth = 0;
    tfGenMeasureText(ctx, u": ", false, &colonHeight, &colonWidth);
    std::vector<int32_t> columns;   // the table columns, computed fields left out
    for (int32_t i = 0; i < ctx->columnCount; ++i)
        if (d->columns[i].expression == nullptr) columns.push_back(i);
    // The tab counter stands outside both loops, so the tab order 10, 20, 30 runs on through the
    // blocks and the repeated rows.
    int32_t blockX = ctx->leftMargin, largestY = 0, tab = 10;
    for (int32_t r = 0; r < ctx->rowsPerDetail; ++r) {
        for (size_t next = 0; next < columns.size();) {
            int32_t widestColumn = 0, widestLabel = 0;
            // The widths cover the columns still to be written, also those that will wrap into a
            // later block, so a wide column further on widens this block too.
            for (size_t k = next; k < columns.size(); ++k) {
                const TFSyntaxDescColumn& c = d->columns[columns[k]];
                int32_t h = 0, w = 0;
                tfGenMeasureText(ctx, c.heading != nullptr ? c.heading : c.dbName, false, &h, &w);
                widestColumn = std::max(widestColumn, tfGenDescWidth(ctx, c));
                widestLabel = std::max(widestLabel, w + colonWidth);
            }
            int32_t y = ctx->detailTop;
            // The test looks at the top of the next column, so a column that starts above the
            // limit may reach past it. With top 8, gap 8, row height 76 and limit 170, columns
            // start at 8 and 92, and 176 ends the block. The first column is placed whatever the
            // limit; without that the outer loop would make no headway and not end.
            for (bool first = true; next < columns.size() && (first || y < wrapLimit(ctx)); first = false, ++next) {
                const TFSyntaxDescColumn& c = d->columns[columns[next]];
                std::u16string label = c.heading != nullptr ? std::u16string(c.heading) : tfGenHeadingOf(c.dbName) + u":";
                int32_t labelHeight = 0, labelWidth = 0;
                tfGenMeasureText(ctx, label.c_str(), false, &labelHeight, &labelWidth);
                tfGenAppend(ctx, u"\r\ntext(band=detail text=\"");
                tfGenAppendQuoted(ctx, label);
                tfGenAppend(ctx, u"\" " + tfGenGeometry(blockX, y, labelHeight, widestLabel));
                tfGenWriteTextAttrs(ctx);
                // With several rows in the detail, the row number joins the suffix, as _t_2 for r
                // = 1, to keep the copies' names apart, and the cut limit falls from 38 to 35 to
                // make room for it.
                if (ctx->rowsPerDetail == 1) tfGenAppend(ctx, u" name=" + tfGenCutName(c.generatedName, 38) + u"_t)");
                else tfGenAppend(ctx, u" name=" + tfGenCutName(c.generatedName, 35) + u"_t_" + tfGenNumber(r + 1) + u")");
                // The id counts the columns without the computed ones: with a computed column
                // between two others, the two get ids 1 and 2. The repeated rows use the same ids.
                tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(int32_t(next) + 1) + u" " +
                                     tfGenGeometry(blockX + ctx->columnGap + widestLabel, y, rowHeight, tfGenDescWidth(ctx, c)));
                if (!ctx->readOnly) {
                    tfGenAppend(ctx, u"tabsequence=" + tfGenNumber(tab) + u" ");
                    tab += 10;
                }
                tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(c.type == TF_SYNTAX_NUMBER ? 1 : 0) + u"\" ");
                tfGenWriteColumnAttrs(ctx);
                if (ctx->rowsPerDetail == 1) tfGenAppend(ctx, u" name=" + std::u16string(c.generatedName));
                else
                    tfGenAppend(ctx, u" name=" + tfGenCutName(c.generatedName, 38) + u"_" + tfGenNumber(r + 1) +
                                         u" row_in_detail=" + tfGenNumber(r + 1));
                tfGenAppend(ctx, u")");
                y += ctx->rowGap + rowHeight;
            }
            // A column starts one gap after the widest label, so this puts the next block where
            // the widest column ends: from 10, with gap 5, label 100 and column 200, the column
            // stands at 115 and the next block at 315.
            blockX += ctx->columnGap + widestColumn + widestLabel;
            largestY = std::max(largestY, y);
        }
        blockX += ctx->leftMargin;
    }
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(ctx->detailBottom + largestY) + u")");
    return 1;
}

int tfGenFreeformFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    tfGenSetupFonts(ctx, true);
    const int32_t rowHeight = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    const size_t count = cols.columns.size();
    // Measured once per column and indexed like cols.columns, since the measuring and writing
    // passes below both read them for each repeated row.
    std::vector<std::u16string> labels(count);
    std::vector<int32_t> labelHeights(count), labelWidths(count), widths(count), heights(count);
    std::vector<bool> rightLabel(count);
    for (size_t i = 0; i < count; ++i) {
        const ZVDbiColumnInfo& c = cols.columns[i];
        // A catalogue label is taken as it stands; a column with a table gets its name and a
        // colon. A column with neither keeps an empty label of zero size, and no text is written
        // for it.
        if (!cols.catalog.labels[i].empty()) labels[i] = cols.catalog.labels[i];
        else if (!c.table.empty()) labels[i] = tfGenHeadingOf(tfGenLastPart(c.name).c_str()) + u":";
        if (!labels[i].empty()) tfGenMeasureText(ctx, labels[i].c_str(), false, &labelHeights[i], &labelWidths[i]);
        rightLabel[i] = cols.catalog.entries[i].labelJustify == ZV_CATALOG_RIGHT;
        widths[i] = tfGenColumnWidth(ctx, c, &cols.catalog.entries[i]);
        const int32_t h = tfGenSqlCatalogHeight(ctx, cols, i);
        heights[i] = h != 0 ? h : rowHeight;
    }
    int32_t blockX = ctx->leftMargin, largestY = 0, tab = 10;
    for (int32_t r = 0; r < ctx->rowsPerDetail; ++r) {
        for (size_t next = 0; next < count;) {
            // Measuring pass: the columns of this block, the widest column, and the widest
            // of the labels left of the columns and of those right of them.
            size_t end = next;
            int32_t y = ctx->detailTop, widestColumn = 0, widestLeft = 0, widestRight = 0;
            for (bool first = true; end < count && (first || y < wrapLimit(ctx)); first = false, ++end) {
                widestColumn = std::max(widestColumn, widths[end]);
                // A label widens just its own side, so a block whose labels stand on the left
                // reserves nothing on the right.
                int32_t& widest = rightLabel[end] ? widestRight : widestLeft;
                widest = std::max(widest, labelWidths[end]);
                // This step must match the one in the writing pass, or the wrap found here would
                // not fit the positions written there.
                y += ctx->rowGap + std::max(labelHeights[end], heights[end]);
            }
            // Writing pass over the same columns.
            y = ctx->detailTop;
            for (; next < end; ++next) {
                const ZVDbiColumnInfo& c = cols.columns[next];
                int32_t n = int32_t(next) + 1;
                if (!labels[next].empty()) {
                    tfGenAppend(ctx, u"\r\ntext(band=detail text=\"");
                    tfGenAppendQuoted(ctx, labels[next]);
                    // With the block at 10, left labels 100 wide, gap 8 and widest column 200,
                    // columns start at 114 and end by 314, and a right label starts at 326.
                    tfGenAppend(ctx, u"\" " +
                                         (rightLabel[next]
                                              ? tfGenGeometry(blockX + widestLeft + 2 * ctx->columnGap + widestColumn, y,
                                                              labelHeights[next], widestRight)
                                              : tfGenGeometry(blockX, y, labelHeights[next], widestLeft)));
                    tfGenWriteTextAttrs(ctx);
                    tfGenWriteName(ctx, tfGenSqlNameDesc(c), true, r, n, true);
                    tfGenAppend(ctx, u")");
                }
                tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(n) + u" " +
                                     tfGenGeometry(blockX + widestLeft + ctx->columnGap / 2, y, heights[next], widths[next]));
                bool binary = c.type == 14 && c.subType <= -2 && c.subType >= -4;
                bool tabbed = ctx->updatable && !c.identity && c.type != 18;
                // The connection is asked just for binary columns that would get a tab stop; a
                // failed request or an answer other than 1 leaves the column without one.
                if (tabbed && binary) {
                    ctx->transaction->requestCode = ZV_DBI_REQ_BINARY_IN_WHERE;
                    tabbed = zvshrDbiRequest(ctx->transaction) == 0 && ctx->transaction->resultWord == 1;
                }
                if (tabbed) {
                    tfGenAppend(ctx, u"tabsequence=" + tfGenNumber(tab) + u" ");
                    tab += 10;
                }
                tfGenWriteSqlColumnPieces(ctx, cols, next);
                tfGenWriteName(ctx, tfGenSqlNameDesc(c), false, r, n, false);
                tfGenAppend(ctx, u")");
                y += ctx->rowGap + std::max(labelHeights[next], heights[next]);
            }
            blockX += ctx->columnGap + widestColumn + widestLeft + widestRight;
            largestY = std::max(largestY, y);
        }
        blockX += ctx->leftMargin;
    }
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(ctx->detailBottom + largestY) + u")");
    return 1;
}
