// The generated group report of a description or a described statement: a page
// header with the title and the date between two rules, a group on the style's
// grouping columns (their columns in the group header), sums of the other numeric
// columns in the group trailer and the summary, and the page numbers in the footer;
// the columns as the group and tree layouts place them (with the catalogue's pieces
// on the SQL side, the sums with their column's format). And the totals of a crosstab
// description: a group per row column but the last with its subtotals, and the grand
// total in the summary.
#include <algorithm>

#include "base/format_message.h"
#include "definition/generate/gen_display.h"
#include "definition/generate/gen_pieces.h"
#include "definition/generate/gen_tabular.h"

namespace {

// Counts line feeds plus one: null and empty text give 1, two words with a line feed between them
// give 2, and a line feed at the end adds a line.
int32_t lineCount(const char16_t* text) {
    int32_t lines = 1;
    for (const char16_t* p = text; p && *p; ++p) lines += *p == u'\n' ? 1 : 0;
    return lines;
}

bool numeric(uint8_t type) {
    return type == TF_SYNTAX_NUMBER || type == TF_SYNTAX_DECIMAL || type == TF_SYNTAX_REAL ||
           type == TF_SYNTAX_LONG || type == TF_SYNTAX_ULONG;
}

// A message word of the string table, at most 50 characters.
std::u16string word(TFSyntaxGenContext* ctx, int16_t id) {
    // The message text belongs to the heap and is freed once copied; a null result gives an empty
    // word, and the footer is still written.
    char16_t* text = tfFormatMessage(ctx->heap, ctx->work, id);
    std::u16string out = text != nullptr ? std::u16string(text).substr(0, 50) : std::u16string();
    if (text != nullptr) zvshrPoolFree(ctx->heap, text);
    return out;
}

// The statement side's counterpart of numeric(): a type left out of the list gets no sums in the
// group report.
bool sqlNumeric(int32_t type) {
    switch (type) {
    case 3: case 4: case 5: case 6: case 11: case 16: case 17: case 19: case 20: case 21: case 22: case 23: case 25:
        return true;
    default: return false;
    }
}

// The group report over the placed columns; `names` are the table block's names by
// column number, `cols` the described statement on the SQL side. A column with a
// catalogue height is as high as that, the bands of a row as high as the highest.
void writeGroupLayout(TFSyntaxGenContext* ctx, const std::vector<TFGenPlacedColumn>& placed,
                      const std::vector<std::u16string>& names, const TFGenSqlColumns* cols) {
    const int32_t rowHeight = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    // Starts at the row height, so a catalogue height can raise the bands but not lower them.
    int32_t R = rowHeight;
    int32_t H = 1;
    for (const TFGenPlacedColumn& p : placed) {
        H = std::max(H, p.headingLines);
        R = std::max(R, p.height);
    }
    const int32_t L = ctx->headingFont.lineHeight;
    const bool titled = !ctx->groupTitle.empty();
    // Text lines above the headings: the title's lines and one for the date. A title of two lines
    // gives 3, no title gives 1.
    const int32_t T = titled ? 2 + lineCount(ctx->groupTitle.c_str()) - 1 : 1;
    bool sums = false;
    // One numeric column outside the grouping is enough; without one, the summary band is left out
    // and the group trailer gets the height of 0 pixels.
    for (const TFGenPlacedColumn& p : placed) sums = sums || (p.numeric && !tfGenIsGrouping(ctx, p.number));
    const int32_t bandHeight = tfGenPixelsToUnitsY(ctx, L) * 3 / 2;
    if (sums) tfGenAppend(ctx, u"\r\nsummary(height=" + tfGenNumber(bandHeight) + u")");
    tfGenAppend(ctx, u"\r\nfooter(height=" + tfGenNumber(bandHeight) + u")");

    const std::u16string page = word(ctx, 274), of = word(ctx, 275);
    int32_t h = 0, w = 0;
    // Five-digit numbers stand in for the page numbers, so the box has room for reports of up to
    // 99999 pages.
    tfGenMeasureText(ctx, (page + u" 99999 " + of + u" 99999").c_str(), false, &h, &w);
    tfGenAppend(ctx, u"\r\ncompute(band=footer " +
                         tfGenGeometry(tfGenPixelsToUnitsX(ctx, 1), tfGenPixelsToUnitsY(ctx, 1), h, w) +
                         u"alignment=\"0\" expression=\"'");
    // The words become string literals inside the expression; with the words Page and of it reads
    // 'Page ' + page() + ' of ' + pagecount().
    tfGenAppendQuoted(ctx, page);
    tfGenAppend(ctx, u" ' + page() + ' ");
    tfGenAppendQuoted(ctx, of);
    tfGenAppend(ctx, u" ' + pagecount()\" ");
    tfGenWriteBoldFontAttrs(ctx);
    tfGenAppend(ctx, u")");

    // Room for T title and date lines, H heading lines, the margins and 8 percent of an inch
    // besides; at 96 dots per inch that is 7 pixels, as the division drops the rest.
    const int32_t HH = tfGenPixelsToUnitsY(ctx, (T + H) * L) + tfGenPixelsToUnitsY(ctx, ctx->dpiY * 8 / 100) +
                       ctx->headerBottom + ctx->headerTop;
    tfGenAppend(ctx, u"\r\nheader(height=" + tfGenNumber(HH) + u")");
    tfGenAppend(ctx, u"\r\ngroup(level=1 header.height=" + tfGenNumber(ctx->headerTop + ctx->headerBottom + R) +
                         u" trailer.height=" + tfGenNumber(sums ? bandHeight : tfGenPixelsToUnitsY(ctx, 0)) +
                         u" newpage=" + (ctx->groupNewPage ? u"yes" : u"no") + u" resetpagecount=" +
                         (ctx->groupResetPageCount ? u"yes" : u"no") + u" by=(");
    // This also writes the parentheses that close the list and the group.
    tfGenWriteGroupBy(ctx, names);
    tfGenAppend(ctx, u"\r\ndetail(height=" + tfGenNumber(ctx->detailBottom + ctx->detailTop + R) + u")");

    // One sixteenth of an inch below the title and date lines, 6 pixels at 96 dots per inch,
    // leaves a space for the upper rule.
    const int32_t headingY = tfGenPixelsToUnitsY(ctx, L * T) + tfGenPixelsToUnitsY(ctx, ctx->dpiY / 16) + ctx->headerTop;
    int32_t x = ctx->leftMargin;
    for (const TFGenPlacedColumn& p : placed) {
        // A grouping column moves to the group header but keeps its x, so it still stands under
        // its heading and the detail columns leave its place free.
        const bool group = tfGenIsGrouping(ctx, p.number);
        const std::u16string place = tfGenGeometry(x, ctx->detailTop, p.height != 0 ? p.height : rowHeight, p.width);
        tfGenAppend(ctx, std::u16string(group ? u"\r\ncolumn(band=header.1 " : u"\r\ncolumn(band=detail ") + u"id=" +
                             tfGenNumber(p.id) + u" " + place);
        tfGenWritePlacedPieces(ctx, p, cols);
        tfGenWritePlacedName(ctx, p);
        // The sums reuse the column's place, so they line up with its values. The band's first
        // letter selects the range: the group for trailer.1, all rows for summary.
        if (p.numeric && !group) {
            for (const char16_t* band : {u"trailer.1", u"summary"}) {
                tfGenAppend(ctx, u"\r\ncompute(band=" + std::u16string(band) + u" " + place +
                                     u"alignment=\"1\" expression=\"sum(" + p.name +
                                     (band[0] == u't' ? u" for group 1)\" " : u" for all)\" "));
                if (!p.format.empty()) tfGenQuotedItem(ctx, u"format", p.format.c_str());
                tfGenWriteBoldFontAttrs(ctx);
                tfGenAppend(ctx, u")");
            }
        }
        int32_t headHeight = 0, headWidth = 0;
        if (!p.heading.empty()) tfGenMeasureText(ctx, p.heading.c_str(), false, &headHeight, &headWidth);
        // The wider of heading and column decides the step: heading 300, column 200 and gap 10
        // move x by 310. After the last column x serves as the width of the rules.
        headWidth = std::max(headWidth, p.width);
        tfGenWritePlacedHeading(ctx, p, tfGenGeometry(x, headingY, headHeight, headWidth));
        x += ctx->columnGap + headWidth;
    }
    tfGenWriteHeaderRule(ctx, tfGenPixelsToUnitsY(ctx, L * T) + tfGenPixelsToUnitsX(ctx, 1), x);
    tfGenWriteHeaderRule(ctx, HH - tfGenPixelsToUnitsY(ctx, ctx->dpiY * 5 / 100 + 1), x);
    if (titled) {
        int32_t th = 0, tw = 0;
        tfGenMeasureText(ctx, ctx->groupTitle.c_str(), false, &th, &tw);
        tfGenAppend(ctx, u"\r\ntext(band=header text=\"");
        tfGenAppendQuoted(ctx, ctx->groupTitle);
        tfGenAppend(ctx, u"\" " + tfGenGeometry(tfGenPixelsToUnitsX(ctx, 0), tfGenPixelsToUnitsY(ctx, 1), th, 2 * tw) +
                             u"alignment=\"0\" ");
        tfGenWriteBoldFontAttrs(ctx);
        tfGenAppend(ctx, u")");
    }
    int32_t dh = 0, dw = 0;
    tfGenMeasureText(ctx, u"January 16, 1992         ", false, &dh, &dw);
    // The date takes the line after the title: with a one-line title T is 2 and y is L + 1 pixels,
    // with no title 1 pixel.
    tfGenAppend(ctx, u"\r\ncompute(band=header " +
                         tfGenGeometry(tfGenPixelsToUnitsX(ctx, 0), tfGenPixelsToUnitsY(ctx, (T - 1) * L + 1), dh, dw) +
                         u"alignment=\"0\" format='[shortdate]' expression=\"today()\" ");
    tfGenWriteBoldFontAttrs(ctx);
    tfGenAppend(ctx, u")");
}

}  // namespace

// Takes the column number counted from 1, as groupColumns holds it, not the index or the id.
bool tfGenIsGrouping(const TFSyntaxGenContext* ctx, int32_t number) {
    return std::find(ctx->groupColumns.begin(), ctx->groupColumns.end(), int16_t(number)) != ctx->groupColumns.end();
}

// names gets the name of each column, computed ones included, because grouping numbers count them
// all; the placed list leaves the computed ones out. With A, computed B and C, C has number 3 and
// id 2, and names[2] is its name.
std::vector<TFGenPlacedColumn> tfGenPlacedFromDesc(TFSyntaxGenContext* ctx, std::vector<std::u16string>& names) {
    TFSyntaxDesc* d = ctx->desc;
    std::vector<TFGenPlacedColumn> placed;
    names.clear();
    int32_t id = 0;
    for (int32_t i = 0; i < ctx->columnCount; ++i) {
        const TFSyntaxDescColumn& c = d->columns[i];
        names.emplace_back(c.generatedName);
        if (c.expression != nullptr) continue;
        TFGenPlacedColumn p;
        p.number = i + 1;
        p.id = ++id;
        p.name = c.generatedName;
        p.heading = c.heading != nullptr ? std::u16string(c.heading) : tfGenHeadingOf(c.dbName);
        p.headingLines = c.heading != nullptr ? lineCount(c.heading) : 1;
        p.width = tfGenDescWidth(ctx, c);
        p.numeric = numeric(c.type);
        p.alignment = p.numeric ? 1 : 0;
        placed.push_back(std::move(p));
    }
    return placed;
}

// Every column of the statement is placed, so number and id are equal here. The sql flag and
// nameDesc set below make the name and heading writers take the statement's path.
std::vector<TFGenPlacedColumn> tfGenPlacedFromSQL(TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols) {
    std::vector<TFGenPlacedColumn> placed;
    for (size_t i = 0; i < cols.columns.size(); ++i) {
        const ZVDbiColumnInfo& c = cols.columns[i];
        TFGenPlacedColumn p;
        p.number = p.id = int32_t(i) + 1;
        // A names list shorter than the columns gives an empty name instead of a read past its
        // end.
        p.name = i < cols.names.size() ? cols.names[i] : std::u16string();
        p.heading = tfGenSqlHeading(ctx, cols, i);
        p.headingLines = tfGenSqlHeadingLines(ctx, cols, i);
        p.width = tfGenColumnWidth(ctx, c, &cols.catalog.entries[i]);
        p.numeric = sqlNumeric(c.type);
        p.alignment = tfGenSqlAlignment(cols, i);
        p.sql = true;
        p.nameDesc = tfGenSqlNameDesc(c);
        p.height = tfGenSqlCatalogHeight(ctx, cols, i);
        p.format = cols.catalog.entries[i].format;
        p.headingAlignment = tfGenSqlHeadingAlignment(ctx, cols, i);
        placed.push_back(std::move(p));
    }
    return placed;
}

// The statement side finds its column again by number, so cols must be the statement that p was
// placed from. Null cols selects the description's way.
void tfGenWritePlacedPieces(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p, const TFGenSqlColumns* cols,
                            int32_t alignment) {
    if (cols != nullptr) {
        tfGenWriteSqlColumnPieces(ctx, *cols, size_t(p.number - 1), alignment);
        return;
    }
    tfGenAppend(ctx, u"alignment=\"" + tfGenNumber(alignment >= 0 ? alignment : p.alignment) + u"\" ");
    tfGenWriteColumnAttrs(ctx);
}

// Closes the column object too, so it must come last, after the pieces.
void tfGenWritePlacedName(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p) {
    if (p.sql) tfGenWriteName(ctx, p.nameDesc, false, 0, p.id, false);
    else tfGenAppend(ctx, u"name=" + p.name);
    tfGenAppend(ctx, u")");
}

void tfGenWritePlacedHeading(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p, const std::u16string& geometry) {
    if (p.heading.empty()) return;
    tfGenAppend(ctx, u"\r\ntext(band=header text=\"");
    tfGenAppendQuoted(ctx, p.heading);
    tfGenAppend(ctx, u"\" " + geometry);
    if (p.sql) tfGenWriteName(ctx, p.nameDesc, true, 0, p.id, false);
    else tfGenAppend(ctx, u"name=" + p.name + u"_t ");
    // The column's own heading alignment is lent to the context for this one text and then put
    // back, or the headings after it would inherit it. A negative value keeps the style's.
    const int32_t styleAlignment = ctx->headingAlignment;
    if (p.headingAlignment >= 0) ctx->headingAlignment = p.headingAlignment;
    tfGenWriteTextAttrs(ctx);
    ctx->headingAlignment = styleAlignment;
    tfGenAppend(ctx, u")");
}

// Expects by=( to be written already and closes both parentheses. Grouping on columns named dept
// and job gives by=( "dept", "job")).
void tfGenWriteGroupBy(TFSyntaxGenContext* ctx, const std::vector<std::u16string>& names) {
    for (size_t k = 0; k < ctx->groupColumns.size(); ++k) {
        const int16_t g = ctx->groupColumns[k];
        // The names are a list: a comma between two, else two grouping columns do not compile.
        tfGenAppend(ctx, k == 0 ? u" \"" : u", \"");
        if (g >= 1 && size_t(g) <= names.size()) tfGenAppendQuoted(ctx, names[size_t(g) - 1]);
        tfGenAppend(ctx, u"\"");
    }
    tfGenAppend(ctx, u"))");
}

// The rule is a thin rectangle 5 percent of an inch high, 4 pixels at 96 dots per inch. y and
// width come in as layout units, not pixels.
void tfGenWriteHeaderRule(TFSyntaxGenContext* ctx, int32_t y, int32_t width) {
    tfGenAppend(ctx, u"\r\nrectangle(band=header x='" + tfGenNumber(tfGenPixelsToUnitsX(ctx, 0)) + u"' y='" +
                         tfGenNumber(y) + u"' height='" + tfGenNumber(tfGenPixelsToUnitsY(ctx, ctx->dpiY * 5 / 100)) +
                         u"' width='" + tfGenNumber(width) +
                         u"' brush.hatch='6' brush.color='0' pen.style='5' pen.width='10' pen.color='553648127' "
                         u"background.mode='1' background.color='553648127')");
}

int tfGenGroupFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenWriteTableBlock(ctx)) return 0;
    tfGenSetupFonts(ctx);
    std::vector<std::u16string> names;
    const std::vector<TFGenPlacedColumn> placed = tfGenPlacedFromDesc(ctx, names);
    writeGroupLayout(ctx, placed, names, nullptr);
    return 1;
}

// The table block fills cols and its names, so it must run before the columns are placed; the
// layout reads both again for the pieces and the group list.
int tfGenGroupFromSQL(TFSyntaxGenContext* ctx) {
    TFGenSqlColumns cols;
    if (!tfGenWriteTableBlockSQL(ctx, cols)) return 0;
    tfGenSetupFonts(ctx);
    const std::vector<TFGenPlacedColumn> placed = tfGenPlacedFromSQL(ctx, cols);
    writeGroupLayout(ctx, placed, cols.names, &cols);
    return 1;
}

// The tabular layout comes first, then the totals are added to it; with no crosstab computations
// its result stands alone and counts as success.
int tfGenCrosstabFromDesc(TFSyntaxGenContext* ctx) {
    if (!tfGenTabularFromDesc(ctx)) return 0;
    if (ctx->crosstabComputations.empty()) return 1;
    TFSyntaxDesc* d = ctx->desc;
    const TFSyntaxDescStyle* style = ctx->descStyle;
    const int32_t R = tfGenPixelsToUnitsY(ctx, ctx->columnFont.lineHeight + 3);
    const int32_t L = ctx->headingFont.lineHeight;
    // The larger of the style's column and heading heights; 0 means neither is given and the font
    // heights are used.
    int32_t Z = 0;
    if (style != nullptr && style->columnHeight != nullptr) Z = std::max(Z, tfGenTextNumber(style->columnHeight));
    if (style != nullptr && style->headingHeight != nullptr) Z = std::max(Z, tfGenTextNumber(style->headingHeight));
    const int32_t totalHeight = (Z != 0 ? Z : tfGenPixelsToUnitsY(ctx, L)) * 3 / 2;
    const int32_t height = Z != 0 ? Z : R;
    // A template's summary height of 2 or more takes the place of the computed one.
    const int32_t lent = tfGenTemplateHeights(ctx).summary;
    tfGenAppend(ctx, u"\r\nsummary(height=" + tfGenNumber(lent >= 2 ? lent : totalHeight) + u")");
    // Keeps k inside the description's columns below; 0 rows leaves the summary band without
    // totals.
    const int32_t rows = std::clamp(ctx->crosstabRowCount, 0, ctx->columnCount);
    // One pass per row column. With three, levels 1 and 2 get a group and subtotals and the third
    // gets none. The grand totals are written in the pass for k = 0, which runs even when a single
    // row column is also the last.
    for (int32_t k = 0; k < rows; ++k) {
        const bool last = k == rows - 1;
        const std::u16string level = tfGenNumber(k + 1);
        if (!last) {
            tfGenAppend(ctx, u"\r\ngroup(level=" + level + u" header.height=1 trailer.height=" +
                                 tfGenNumber(totalHeight) + u"  by=( \"");
            tfGenAppendQuoted(ctx, d->columns[k].generatedName);
            tfGenAppend(ctx, u"\"))");
        }
        int32_t x = ctx->leftMargin;
        // Back to 0 at each level, so a value column meets the same function in every pass; two
        // functions over four value columns go 1, 2, 1, 2.
        size_t aggregate = 0;
        for (int32_t j = 0; j < ctx->columnCount; ++j) {
            const TFSyntaxDescColumn& c = d->columns[j];
            const std::u16string name = c.generatedName;
            const std::u16string place = tfGenGeometry(x, ctx->detailTop, height, tfGenDescWidth(ctx, c));
            // A total of a value column takes the look of its column's display record.
            auto compute = [&](const std::u16string& band, const std::u16string& expression, const char16_t* align,
                               const TFSyntaxDescDisplay* look) {
                tfGenAppend(ctx, u"\r\ncompute(band=" + band + u" " + place + u"alignment=\"" + align +
                                     u"\" expression=\"" + expression + u"\" ");
                if (look != nullptr) {
                    tfGenWriteDisplayFormat(ctx, *look);
                    tfGenWriteDisplayLook(ctx, *look, true, false);
                } else {
                    tfGenWriteBoldFontAttrs(ctx);
                }
                tfGenAppend(ctx, u")");
            };
            // The subtotal's label stands in the column being grouped on; the tildes keep the
            // inner quotes from ending the expression attribute.
            if (j == k && !last) compute(u"trailer." + level, name + u" + ~\" Total~\"", u"1", nullptr);
            if (j == 0 && k == 0) compute(u"summary", u"~\"Grand Total~\"", u"1", nullptr);
            if (j >= rows) {
                const std::u16string& fn = ctx->crosstabComputations[aggregate++ % ctx->crosstabComputations.size()];
                std::u16string lower = fn;
                for (char16_t& ch : lower)
                    if (ch >= u'A' && ch <= u'Z') ch = char16_t(ch + 32);
                if (lower == u"sum" || lower == u"max" || lower == u"min" || lower == u"count" || lower == u"avg") {
                    // A count column already holds counts, so its totals add them: 3 and 5 give 8,
                    // where counting again would give 2.
                    const std::u16string group = lower == u"count" ? u"sum(" + name + u" for group " + level + u" )"
                                                                   : lower + u"(" + name + u" for group " + level + u")";
                    const std::u16string all =
                        lower == u"count" ? u"sum(" + name + u" for all )" : lower + u"(" + name + u" for all )";
                    if (!last) compute(u"trailer." + level, group, u"1", c.display);
                    if (k == 0) compute(u"summary", all, u"1", c.display);
                }
            }
            // Columns without a total move x as well, so the totals after them keep their own
            // columns' places.
            x += ctx->columnGap + tfGenDescWidth(ctx, c);
        }
    }
    return 1;
}
