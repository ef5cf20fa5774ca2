// The generated tabular layout (also grid, query and crosstab: one row of columns in
// the detail band, their headings in the header band) from a described statement or
// from a description, and the plain list of a description's columns.
#include <algorithm>
#include "definition/generate/gen_tabular.h"

#include "definition/generate/gen_display.h"
#include "definition/generate/gen_pieces.h"
#include "host/shr/name_text.h"
#include "model/band.h"
#include "model/band_name.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "tf_names.h"

namespace {

// Only line feeds are counted, so u"Unit\r\nPrice" gives 2 and an empty text still gives 1.
int32_t lineCount(const std::u16string& text) {
    int32_t lines = 1;
    for (char16_t c : text) lines += c == u'\n' ? 1 : 0;
    return lines;
}

}  // namespace

bool tfGenTextColumn(const ZVDbiColumnInfo& c) { return c.type == 1 || c.type == 2 || c.type == 14; }

// A non-zero catalogue width decides alone and returns at once, so neither the largest column
// width nor the query style's minimum touches it. Otherwise the width comes from a character count
// chosen by type, multiplied by the column font's average character width.
int32_t tfGenColumnWidth(const TFSyntaxGenContext* ctx, const ZVDbiColumnInfo& c, const ZVCatalogColumn* entry) {
    // The product is formed in 64 bits and clamped before it is narrowed to int32_t. With a screen
    // character width of 8 and a displayWidth of 320, 8 * 320 * 2 / 64 gives 80 pixels, which are
    // then turned into units.
    if (entry != nullptr && entry->displayWidth != 0)
        return tfGenPixelsToUnitsX(ctx, int32_t(std::clamp<int64_t>(int64_t(ctx->screenCharWidth) * entry->displayWidth *
                                                                        2 / 64, INT32_MIN / 6144, INT32_MAX / 6144)));
    // Only text columns use their declared length; a length of 0 falls back to 8 characters. The
    // types in the switch are not text columns, so it never overrides a declared length.
    int32_t chars = c.length != 0 && tfGenTextColumn(c) ? c.length : 8;
    switch (c.type) {
    case 3: case 4: case 5: case 6: case 7: case 11: case 16: case 17: case 19: case 20: case 21: case 22: case 23:
    case 25: chars = 12; break;
    case 8: chars = 10; break;
    case 9: chars = 22; break;
    default: break;
    }
    // For these subtypes of type 14 one pixel is added per character: 10 characters at an average
    // width of 7 take 80 pixels instead of 70.
    bool binary = c.type == 14 && c.subType <= -2 && c.subType >= -4;
    int64_t pixels = int64_t(chars) * (ctx->columnFont.avgCharWidth + (binary ? 1 : 0));
    int32_t width = tfGenPixelsToUnitsX(ctx, int32_t(std::min<int64_t>(pixels, INT32_MAX / 6144)));
    // The cap comes before the query style's minimum, so in that style a column is at least dpiX
    // pixels wide even when maxColumnWidth is smaller.
    width = std::min(width, ctx->maxColumnWidth);
    if (ctx->queryStyle) width = std::max(width, tfGenPixelsToUnitsX(ctx, ctx->dpiX));
    return width;
}

// The name must be a non-null, zero-terminated string. The limit counts char16_t units, and a
// suffix the caller adds comes on top of it.
std::u16string tfGenCutName(const char16_t* name, size_t longest) {
    std::u16string s = name;
    return s.size() > longest ? s.substr(0, longest) : s;
}

// A number given as text (at most 30 characters are read).
int32_t tfGenTextNumber(const char16_t* text) {
    // The value is held at INT32_MAX while digits are read, so a long number saturates instead of
    // overflowing; a negative one stops at -INT32_MAX.
    int64_t v = 0;
    bool negative = text[0] == u'-';
    // Reading stops at the first character that is not a digit: "-12ab" gives -12, while an empty
    // text or one starting with a blank gives 0. A minus sign takes one of the 30 positions.
    for (int i = negative ? 1 : 0; i < 30 && text[i] >= u'0' && text[i] <= u'9'; ++i)
        v = std::min<int64_t>(v * 10 + (text[i] - u'0'), INT32_MAX);
    return int32_t(negative ? -v : v);
}

// A width set in the description wins over the one worked out from the length, but both are capped
// at maxColumnWidth, unlike a catalogue width in tfGenColumnWidth.
int32_t tfGenDescWidth(const TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c) {
    int64_t width = c.width != 0 ? c.width
                                 : tfGenPixelsToUnitsX(ctx, int32_t(std::min<int64_t>(
                                                               int64_t(c.length) * ctx->columnFont.avgCharWidth,
                                                               INT32_MAX / 6144)));
    return int32_t(std::min<int64_t>(width, ctx->maxColumnWidth));
}

std::u16string tfGenSqlHeading(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i) {
    // The headings list may be shorter than the column list, so the index is checked first; an
    // empty entry counts as no heading.
    if (i < cols.catalog.headings.size() && !cols.catalog.headings[i].empty()) return cols.catalog.headings[i];
    const ZVDbiColumnInfo& c = cols.columns[i];
    // A column without a table is a computed one. The empty result tells tfGenTabularFromSQL to
    // write no heading text for it.
    if (c.table.empty()) return u"";
    const std::u16string name = tfGenLastPart(c.name);
    return ctx->tableCount >= 2 ? tfGenHeadingOf(c.table.c_str()) + u"\r\n" + tfGenHeadingOf(name.c_str())
                                : tfGenHeadingOf(name.c_str());
}

// The result feeds the header band's height before any heading is written. Outside the query style
// a catalogue heading counts its own lines; in the other cases the number of tables decides, 2 for
// two or more.
int32_t tfGenSqlHeadingLines(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i) {
    if (!ctx->queryStyle && i < cols.catalog.headings.size() && !cols.catalog.headings[i].empty())
        return lineCount(cols.catalog.headings[i]);
    return ctx->tableCount >= 2 ? 2 : 1;
}

int32_t tfGenSqlHeadingAlignment(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i) {
    // ZV_CATALOG_NONE, not 0, marks a missing justification, so a justification of 0 still
    // overrides the style's alignment.
    const int32_t justify =
        i < cols.catalog.entries.size() ? cols.catalog.entries[i].headingJustify : int32_t(ZV_CATALOG_NONE);
    return justify != ZV_CATALOG_NONE ? justify : ctx->headingAlignment;
}

int32_t tfGenSqlCatalogHeight(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i) {
    const int32_t h = i < cols.catalog.entries.size() ? cols.catalog.entries[i].displayHeight : 0;
    // The 0 returned here means "no height of its own"; callers then keep the default height taken
    // from the column font.
    if (ctx->queryStyle || h == 0) return 0;
    // A displayHeight of 128 with a screen character height of 16 gives 128 * 16 * 2 / 128 = 32
    // pixels before the conversion to units. The 64-bit product is clamped before narrowing.
    return tfGenPixelsToUnitsY(ctx, int32_t(std::clamp<int64_t>(int64_t(h) * ctx->screenCharHeight * 2 / 128,
                                                                INT32_MIN / 6144, INT32_MAX / 6144)));
}

void tfGenWriteSqlColumnPieces(TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i, int32_t alignment) {
    const ZVDbiColumnInfo& c = cols.columns[i];
    // The catalogue entries must hold an element for column i, as this access is not checked; the
    // comments list may be shorter and is checked below.
    const ZVCatalogColumn& entry = cols.catalog.entries[i];
    if (!ctx->queryStyle) {
        if (entry.bitmap) tfGenAppend(ctx, u"bitmapname=yes ");
        if (!entry.format.empty()) tfGenQuotedItem(ctx, u"format", entry.format.c_str());
    }
    // A non-zero answer means an edit style was written. The plain edit items are then left out,
    // and the same flag is handed on to tfGenWriteColumnAttrs.
    const bool edited = tfGenWriteEditStyle(ctx, entry.editStyle) != 0;
    if (!edited) {
        if (tfGenTextColumn(c)) {
            // The query style writes a limit of 0 in place of the column's declared length.
            tfGenAppend(ctx, u"edit.limit=" + tfGenNumber(ctx->queryStyle ? 0 : c.length) + u" ");
            if (entry.caseConversion == 1 || entry.caseConversion == 2)
                tfGenAppend(ctx, entry.caseConversion == 1 ? u"edit.case=upper " : u"edit.case=lower ");
        }
        if (c.type == 14 && c.subType <= -2 && c.subType >= -4) tfGenAppend(ctx, u"edit.autohscroll=yes ");
    }
    // A negative argument, the default, asks for the column's own alignment. The query style uses
    // 0 here and does not look at the justification.
    if (alignment < 0) alignment = ctx->queryStyle ? 0 : tfGenSqlAlignment(cols, i);
    tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(alignment) + u"\" ");
    tfGenWriteColumnAttrs(ctx, i < cols.catalog.comments.size() ? cols.catalog.comments[i] : u"", edited);
}

// Works in two passes over the columns. The header and detail bands are written ahead of their
// objects, so the first pass gathers the largest heading line count and row height, and the second
// writes each column with its heading. The table block must come first because it fills cols, and
// the fonts must be set before anything is measured.
int tfGenTabularFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    tfGenSetupFonts(ctx);
    const int32_t defaultRowHeight = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    int32_t rowHeight = defaultRowHeight;
    int32_t headingLines = 1;
    // Each column starts at the default height and may get a smaller or larger one from the
    // catalogue, while the band only grows. With a default of 80 and catalogue heights of 60 and
    // 120, the objects keep 60 and 120 and the row is 120 high.
    std::vector<int32_t> heights(cols.columns.size(), defaultRowHeight);
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        headingLines = std::max(headingLines, tfGenSqlHeadingLines(ctx, cols, i));
        const int32_t h = tfGenSqlCatalogHeight(ctx, cols, i);
        if (h == 0) continue;
        heights[i] = h;
        rowHeight = std::max(rowHeight, h);
    }
    tfGenAppend(ctx, u"\r\nheader(height=" +
                         tfGenNumber(tfGenPixelsToUnitsY(ctx, ctx->headingFont.lineHeight * headingLines) + ctx->headerTop +
                                ctx->headerBottom) +
                         u")");
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(ctx->detailTop + rowHeight + ctx->detailBottom) + u")");
    // x runs on through all row copies. With a left margin of 10, a gap of 5 and widths of 100 and
    // 200, the columns stand at 10 and 115, and the next copy starts at 330.
    int32_t x = ctx->leftMargin;
    int32_t tab = 10;
    for (int32_t r = 0; r < ctx->rowsPerDetail; ++r) {
        for (size_t i = 0; i < cols.columns.size(); ++i) {
            const ZVDbiColumnInfo& c = cols.columns[i];
            // The id starts again at 1 in each row copy, so the copies of a column share its id
            // and differ by row_in_detail.
            int32_t n = int32_t(i) + 1;
            const std::u16string head = tfGenSqlHeading(ctx, cols, i);
            int32_t headHeight = 0, headWidth = 0;
            if (!head.empty()) tfGenMeasureText(ctx, head.c_str(), false, &headHeight, &headWidth);
            int32_t width = tfGenColumnWidth(ctx, c, &cols.catalog.entries[i]);
            // With processing 1 or a crosstab the column itself is widened to its heading. In the
            // other layouts only the heading text below takes the larger width.
            if (ctx->processing == 1 || tfIsCrosstabStyle(ctx->processing)) width = std::max(width, headWidth);
            tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(n) + u" " +
                                 tfGenGeometry(x, ctx->detailTop, heights[i], width));
            if (ctx->rowsPerDetail != 1) tfGenAppend(ctx, u"row_in_detail=" + tfGenNumber(r + 1) + u" ");
            bool binary = c.type == 14 && c.subType <= -2 && c.subType >= -4;
            // In the query style every column except type 18 gets a tab stop. Otherwise the
            // statement must be updatable and the column must not be an identity column.
            bool tabbed = (ctx->updatable || ctx->queryStyle) && (ctx->queryStyle || !c.identity) && c.type != 18;
            if (tabbed && binary) {
                // A binary column gets its tab stop only if the driver answers the request with
                // success and a result word of 1. The request code has to be set in the
                // transaction before the call.
                ctx->transaction->requestCode = ZV_DBI_REQ_BINARY_IN_WHERE;
                tabbed = zvshrDbiRequest(ctx->transaction) == 0 && ctx->transaction->resultWord == 1;
            }
            if (tabbed) {
                tfGenAppend(ctx, u"tabsequence=" + tfGenNumber(tab) + u" ");
                // Only columns with a tab stop advance the counter, and it is not reset between
                // row copies, so the order goes on as 10, 20, 30 across them.
                tab += 10;
            }
            tfGenWriteSqlColumnPieces(ctx, cols, i);
            tfGenWriteName(ctx, tfGenSqlNameDesc(c), false, r, n, false);
            tfGenAppend(ctx, u")");
            if (!head.empty()) {
                tfGenAppend(ctx, u"\r\ntext(band=header text=\"");
                tfGenAppendQuoted(ctx, head);
                tfGenAppend(ctx, u"\" " + tfGenGeometry(x, ctx->headerTop, headHeight, std::max(width, headWidth)));
                // tfGenWriteTextAttrs is given only the context, so the column's heading alignment
                // is put there for the call and the style's is restored afterwards. Without the
                // restore, the next column lacking a justification would inherit this one's, since
                // tfGenSqlHeadingAlignment falls back to the same field.
                const int32_t styleAlignment = ctx->headingAlignment;
                ctx->headingAlignment = tfGenSqlHeadingAlignment(ctx, cols, i);
                tfGenWriteTextAttrs(ctx);
                ctx->headingAlignment = styleAlignment;
                tfGenWriteName(ctx, tfGenSqlNameDesc(c), true, r, n, true);
                tfGenAppend(ctx, u")");
            }
            // Only the column's width moves x here, whereas tfGenTabularFromDesc steps by the
            // wider of column and heading.
            x += ctx->columnGap + width;
        }
        x += ctx->leftMargin;
    }
    return 1;
}

namespace {

// These types get alignment 1 in the tabular layout of a description; the others get 0.
bool rightType(uint8_t type) {
    return type == TF_SYNTAX_NUMBER || type == TF_SYNTAX_DECIMAL || type == TF_SYNTAX_REAL ||
           type == TF_SYNTAX_LONG || type == TF_SYNTAX_ULONG;
}

// The height of header band k of a definition of several columns across: with an n-up
// record whose two words are 0, the template's header band k (its first header band's
// height when it has no band k); otherwise `shared`, the one height every header band
// takes.
int32_t templateHeaderHeight(const TFSyntaxGenContext* ctx, int32_t k, int32_t shared) {
    const TFSyntaxDescStyle* style = ctx->descStyle;
    if (style == nullptr || style->nupRecord == nullptr || style->templateReport == nullptr) return shared;
    if (style->nupRecord->heightWords[0] != 0 || style->nupRecord->heightWords[1] != 0) return shared;
    // Bands are looked up by number from 1. The caller's shared height is already the template's
    // first header height when there is one, which gives the fallback for a missing band k.
    const TFBandRecord* band = tfFindBandByNumber(static_cast<const TFReportRecord*>(style->templateReport), k);
    return band != nullptr ? band->height : shared;
}

}  // namespace

// A height stays at -1 when it cannot be taken from the template. Callers test for 0 or more, so a
// template band of height 0 is still taken over as it is.
TFGenTemplateHeights tfGenTemplateHeights(const TFSyntaxGenContext* ctx) {
    TFGenTemplateHeights heights;
    const auto* record = ctx->descStyle != nullptr ? static_cast<const TFReportRecord*>(ctx->descStyle->templateReport)
                                                   : nullptr;
    const TFTabulaform* report = record != nullptr ? record->reportObject : nullptr;
    if (report == nullptr) return heights;
    if (!report->headerBands().empty()) heights.header = report->headerBands()[0]->height();
    if (report->detailBand() != nullptr) heights.detail = report->detailBand()->height();
    if (report->summaryBand() != nullptr) heights.summary = report->summaryBand()->height();
    return heights;
}

// Follows the same order as tfGenTabularFromSQL, table block, fonts, bands, then objects, but a
// template report may replace the computed band heights and a display record may write a column's
// object and set its width.
int tfGenTabularFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    tfGenSetupFonts(ctx);
    TFSyntaxDesc* d = ctx->desc;
    const TFSyntaxDescStyle* style = ctx->descStyle;
    int32_t rowHeight = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    // Only headings given in the description can raise this count; one made from the database name
    // counts as a single line.
    int32_t headingLines = 1;
    for (int32_t i = 0; i < ctx->columnCount; ++i)
        if (d->columns[i].heading != nullptr) headingLines = std::max(headingLines, lineCount(d->columns[i].heading));
    const TFGenTemplateHeights lent = tfGenTemplateHeights(ctx);
    int32_t headerHeight =
        tfGenPixelsToUnitsY(ctx, ctx->headingFont.lineHeight * headingLines) + ctx->headerTop + ctx->headerBottom;
    if (lent.header >= 0) headerHeight = lent.header;
    if (ctx->columnsAcross < 2) {
        tfGenAppend(ctx, u"\r\nheader(height=" + tfGenNumber(headerHeight) + u")");
    } else {
        // With several columns across, each header band gets its own entry, and the computed
        // height allows for one heading line rather than headingLines.
        int32_t oneLine = lent.header >= 0 ? lent.header
                                           : tfGenPixelsToUnitsY(ctx, ctx->headingFont.lineHeight) + ctx->headerTop +
                                                 ctx->headerBottom;
        for (int32_t k = 1; k <= ctx->columnsAcross; ++k)
            tfGenAppend(ctx, u"\r\nheader[" + tfGenNumber(k) + u"](height=" +
                                 tfGenNumber(templateHeaderHeight(ctx, k, oneLine)) + u")");
    }
    tfGenAppend(ctx, u"\r\ndetail(height=" +
                         tfGenNumber(lent.detail >= 0 ? lent.detail : ctx->detailTop + rowHeight + ctx->detailBottom) +
                         u")");
    // The style's height applies to the column objects only; the detail band above has already
    // been sized from the template or the row height. A text without leading digits gives 0.
    int32_t columnHeight = style != nullptr && style->columnHeight != nullptr ? tfGenTextNumber(style->columnHeight) : rowHeight;
    int32_t x = ctx->leftMargin;
    int32_t tab = 10;
    for (int32_t r = 0; r < ctx->rowsPerDetail; ++r) {
        // Counts data columns only and starts again for each row copy: for a data column, a
        // computed field and another data column, the ids are 1 and 2.
        int32_t number1 = 1;
        for (int32_t i = 0; i < ctx->columnCount; ++i) {
            const TFSyntaxDescColumn& c = d->columns[i];
            bool compute = c.expression != nullptr;
            // Only a null heading is replaced by one made from the database name. An empty heading
            // stays empty, and its text object is still written.
            std::u16string head = c.heading != nullptr ? std::u16string(c.heading) : tfGenHeadingOf(c.dbName);
            int32_t headHeight = 0, headWidth = 0;
            tfGenMeasureText(ctx, head.c_str(), false, &headHeight, &headWidth);
            int32_t width = tfGenDescWidth(ctx, c);
            if (ctx->processing == 1 || tfIsCrosstabStyle(ctx->processing)) width = std::max(width, headWidth);
            // With several rows per detail, a data column's name is cut to 38 and gets the row
            // number: "price" becomes "price_2" in the second copy. With one row it is kept whole.
            const std::u16string name =
                compute ? tfGenCutName(c.generatedName, 390)
                : ctx->rowsPerDetail == 1 ? std::u16string(c.generatedName)
                                          : tfGenCutName(c.generatedName, 38) + u"_" + tfGenNumber(r + 1);
            if (compute) {
                tfGenAppend(ctx, u"\r\ncompute(band=detail expression = \"");
                tfGenAppendQuoted(ctx, c.expression);
                tfGenAppend(ctx, u"\" ");
            } else {
                tfGenAppend(ctx, u"\r\ncolumn(band=detail ");
            }
            if (c.display != nullptr) {
                // The display record writes the rest; its width stands for the column's.
                width = compute ? tfGenDescComputeObject(ctx, c, i + 1 == ctx->columnCount, x, ctx->detailTop,
                                                         columnHeight, width, true, name)
                                : tfGenDescColumnObject(ctx, c, i, number1++, x, ctx->detailTop, columnHeight, name);
                // The width is stored back in the description. As c refers to the same element,
                // tfGenDescWidth starts from this width in the next row copy.
                d->columns[i].width = width;
            } else if (compute) {
                tfGenAppend(ctx, tfGenGeometry(x, ctx->detailTop, columnHeight, width));
                tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(rightType(c.type) ? 1 : 0) + u"\" ");
                tfGenWriteBoldFontAttrs(ctx);
                tfGenAppend(ctx, u" name=" + name + u" )");
            } else {
                tfGenAppend(ctx, u"id=" + tfGenNumber(number1) + u" " + tfGenGeometry(x, ctx->detailTop, columnHeight, width));
                if (ctx->rowsPerDetail != 1) tfGenAppend(ctx, u"row_in_detail=" + tfGenNumber(r + 1) + u" ");
                // Read-only and crosstab definitions get no tab order; otherwise the counter runs
                // on across the row copies.
                if (!ctx->readOnly && ctx->style != TF_GEN_STYLE_CROSSTAB) {
                    tfGenAppend(ctx, u"tabsequence=" + tfGenNumber(tab) + u" ");
                    tab += 10;
                }
                tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(rightType(c.type) ? 1 : 0) + u"\" ");
                tfGenWriteColumnAttrs(ctx);
                tfGenAppend(ctx, u"name=" + name + u" )");
                ++number1;
            }
            // With several columns across, the headings go into the last header band: for three
            // across that is header[3].
            tfGenAppend(ctx, ctx->columnsAcross >= 2 ? u"\r\ntext(band=header[" + tfGenNumber(ctx->columnsAcross) + u"] text=\""
                                                     : std::u16string(u"\r\ntext(band=header text=\""));
            tfGenAppendQuoted(ctx, head);
            tfGenAppend(ctx, u"\" " + tfGenGeometry(x, ctx->headerTop, headHeight, std::max(width, headWidth)));
            tfGenWriteTextAttrs(ctx);
            // Written after the common text attributes, so a crosstab heading gets alignment 0 in
            // addition to whatever those wrote.
            if (ctx->style == TF_GEN_STYLE_CROSSTAB) tfGenAppend(ctx, u" alignment=\"0\" ");
            // Headings add "_t" to the cut name, as in "price_t". With several rows per detail the
            // cut is shorter, 35, to leave room for the row number, as in "price_t_2".
            if (ctx->rowsPerDetail == 1) tfGenAppend(ctx, u" name=" + tfGenCutName(c.generatedName, 38) + u"_t)");
            else tfGenAppend(ctx, u" name=" + tfGenCutName(c.generatedName, 35) + u"_t_" + tfGenNumber(r + 1) + u")");
            // Steps by the wider of column and heading, so a long heading pushes the next column
            // to the right.
            x += ctx->columnGap + std::max(width, headWidth);
        }
        x += ctx->leftMargin;
    }
    return 1;
}

// Puts the columns below each other at the left margin, without headings. The detail band is
// written last because its height is known only once the columns have been stacked.
int tfGenListFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    tfGenSetupFonts(ctx);
    TFSyntaxDesc* d = ctx->desc;
    int32_t height = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    int32_t y = 0;
    int32_t id = 0;
    for (int32_t i = 0; i < ctx->columnCount; ++i) {
        const TFSyntaxDescColumn& c = d->columns[i];
        // A computed field is skipped before the id and y are advanced, so it leaves neither a gap
        // in the numbering nor an empty row.
        if (c.expression != nullptr) continue;
        tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(++id) + u" " +
                             tfGenGeometry(ctx->leftMargin, ctx->detailTop + y, height, tfGenDescWidth(ctx, c)));
        // Only TF_SYNTAX_NUMBER gets alignment 1 here; the wider set in rightType applies to the
        // tabular layout.
        tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(c.type == TF_SYNTAX_NUMBER ? 1 : 0) + u"\" ");
        tfGenWriteColumnAttrs(ctx);
        tfGenAppend(ctx, u"name=" + std::u16string(c.generatedName) + u" )");
        // The gap is added after the last column too. Three columns of height 80 with a gap of 8
        // stand at offsets 0, 88 and 176, and the band height is 264.
        y += ctx->rowGap + height;
    }
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(y) + u")");
    return 1;
}

// The counterpart of tfGenListFromDesc for a statement: same stacking, but computed columns are
// included and each column may have its own catalogue height.
int tfGenListFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    tfGenSetupFonts(ctx, true);
    const int32_t height = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    int32_t y = 0;
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        const int32_t n = int32_t(i) + 1;
        const ZVCatalogColumn& entry = cols.catalog.entries[i];
        const int32_t own = tfGenSqlCatalogHeight(ctx, cols, i);
        // A catalogue height of 0 means none was given, so the font's default applies. The chosen
        // height also moves y, so rows of different heights do not overlap.
        const int32_t columnHeight = own != 0 ? own : height;
        tfGenAppend(ctx, u"\r\ncolumn(band=detail id=" + tfGenNumber(n) + u" " +
                             tfGenGeometry(ctx->leftMargin, ctx->detailTop + y, columnHeight,
                                           tfGenColumnWidth(ctx, cols.columns[i], &entry)));
        // The pieces are written here directly rather than through tfGenWriteSqlColumnPieces, so
        // no edit limit, case or scrolling item is added for columns without an edit style.
        if (entry.bitmap) tfGenAppend(ctx, u"bitmapname=yes ");
        if (!entry.format.empty()) tfGenQuotedItem(ctx, u"format", entry.format.c_str());
        const bool edited = tfGenWriteEditStyle(ctx, entry.editStyle) != 0;
        tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(tfGenSqlAlignment(cols, i)) + u"\" ");
        // The comments are read without a bounds check here, so the table block must have filled
        // one for each column.
        tfGenWriteColumnAttrs(ctx, cols.catalog.comments[i], edited);
        tfGenWriteName(ctx, tfGenSqlNameDesc(cols.columns[i]), false, -1, n, false);
        tfGenAppend(ctx, u")");
        y += ctx->rowGap + columnHeight;
    }
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(y) + u")");
    return 1;
}
