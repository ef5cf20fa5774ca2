/*
 * The generated layouts of both sides: tabular (tabular, grid, query, crosstab), free
 * form (form, and nested from a description), the group report and the plain list of
 * a description.
 * Each answers 1, or 0 when its table block failed.
 */
#pragma once
#include "definition/generate/gen_context.h"

#include <string>
#include <vector>

#include "definition/generate/gen_pieces.h"
#include "tf_names.h"

struct ZVDbiColumnInfo;

int tfGenTabularFromSQL(TFSyntaxGenContext* ctx);
int tfGenFreeformFromSQL(TFSyntaxGenContext* ctx);
int tfGenFreeformFromDesc(TFSyntaxGenContext* ctx);
int tfGenGroupFromDesc(TFSyntaxGenContext* ctx);
int tfGenGroupFromSQL(TFSyntaxGenContext* ctx);
// The tree (processing 8) or grid tree (9): the tree( settings and one group whose
// columns stand in the group header, the other columns in the detail band.
int tfGenTreeFromDesc(TFSyntaxGenContext* ctx);
int tfGenTreeFromSQL(TFSyntaxGenContext* ctx);
// The label and nested styles of the SQL side: the described columns below each
// other in the detail band, without headings.
int tfGenListFromSQL(TFSyntaxGenContext* ctx);
// The rich-text style: 0 without a message when the host has no rich-text control.
int tfGenRichTextFromDesc(TFSyntaxGenContext* ctx);
int tfGenRichTextFromSQL(TFSyntaxGenContext* ctx);
// The graph style: the table block and one graph object filling the display.
int tfGenGraphFromDesc(TFSyntaxGenContext* ctx);
int tfGenGraphFromSQL(TFSyntaxGenContext* ctx);
// The tabular layout of a crosstab description followed by the groups of its row
// columns with their subtotals and the grand total.
int tfGenCrosstabFromDesc(TFSyntaxGenContext* ctx);

// Shared by the layouts: a character column; the width of a described column (its
// characters in the column font, at most the largest column width); a description
// column's width; a name cut to a length; a number given as text (30 characters read).
bool tfGenTextColumn(const ZVDbiColumnInfo& c);
int32_t tfGenColumnWidth(const TFSyntaxGenContext* ctx, const ZVDbiColumnInfo& c,
                         const ZVCatalogColumn* entry = nullptr);
int32_t tfGenDescWidth(const TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c);
std::u16string tfGenCutName(const char16_t* name, size_t longest);
int32_t tfGenTextNumber(const char16_t* text);
// The heading of described column i: its catalogue heading, else its name made a
// heading, under its table's on a second line when the statement has two or more
// tables; empty for a computed column. Its line count, and the alignment of the
// heading text (the catalogue's heading justification, else the style's).
std::u16string tfGenSqlHeading(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i);
int32_t tfGenSqlHeadingLines(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i);
int32_t tfGenSqlHeadingAlignment(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i);
// The column pieces a described column takes from the catalogue, after its geometry:
// the picture mark and display format (outside the query style), then its edit style
// or, without one, the character limit and case conversion of a character column and
// the scrolling of a binary one; its alignment (the given one when 0 or more, else its
// justification's); then its tag, font and switches (tfGenWriteColumnAttrs).
void tfGenWriteSqlColumnPieces(TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i,
                               int32_t alignment = -1);
// The catalogue height of described column i in units (its character steps on the
// screen), or 0 when the catalogue gives none or in the query style.
int32_t tfGenSqlCatalogHeight(const TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols, size_t i);
int tfGenTabularFromDesc(TFSyntaxGenContext* ctx);
int tfGenListFromDesc(TFSyntaxGenContext* ctx);

// The heights of the description's template report (its first header band, detail
// and summary band), each -1 without a template or without such a band.
struct TFGenTemplateHeights {
    int32_t header = -1, detail = -1, summary = -1;
};
TFGenTemplateHeights tfGenTemplateHeights(const TFSyntaxGenContext* ctx);

// A column as the group and tree layouts place it, from either side (after the table
// block and the fonts).
struct TFGenPlacedColumn {
    int32_t number = 0;         // among the described columns, as the grouping numbers count
    int32_t id = 0;             // the column( id
    std::u16string name;        // its name in the table block
    std::u16string heading;     // empty: no heading text
    int32_t headingLines = 1;
    int32_t width = 0;
    bool numeric = false;       // summed in the group layout
    int32_t alignment = 0;      // of the column object: 0 left, 1 right, 2 centre
    bool sql = false;           // named through the namer rather than by its generated name
    TFGenColumnDesc nameDesc{}; // the namer's view of it (SQL side)
    int32_t height = 0;         // its catalogue height in units, 0 for none (SQL side)
    std::u16string format;      // its catalogue display format, which its sums take too (SQL side)
    int32_t headingAlignment = -1;  // of its heading text; -1 for the style's
};

// The placed columns of a description (computed fields left out) and of a described
// statement; `names` gets the table block's name of every column by number - 1.
std::vector<TFGenPlacedColumn> tfGenPlacedFromDesc(TFSyntaxGenContext* ctx, std::vector<std::u16string>& names);
std::vector<TFGenPlacedColumn> tfGenPlacedFromSQL(TFSyntaxGenContext* ctx, const TFGenSqlColumns& cols);
// Whether the style's grouping columns hold the column number.
bool tfGenIsGrouping(const TFSyntaxGenContext* ctx, int32_t number);
// The pieces of a placed column's object after its geometry: the catalogue's column
// pieces on the SQL side (`cols` given), else the alignment and the column attributes.
// An alignment of 0 or more stands for the column's own.
void tfGenWritePlacedPieces(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p, const TFGenSqlColumns* cols,
                            int32_t alignment = -1);
// A placed column's name at the end of its object ("name=NAME)"), and its heading
// text in the header band at the geometry (`x="" y="" height="" width="" `) with its
// own heading alignment, else the style's; nothing for a column without a heading.
void tfGenWritePlacedName(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p);
void tfGenWritePlacedHeading(TFSyntaxGenContext* ctx, const TFGenPlacedColumn& p, const std::u16string& geometry);
// The grouping names of a group( block: ` "NAME"` for each grouping number, a comma
// between two, then "))".
void tfGenWriteGroupBy(TFSyntaxGenContext* ctx, const std::vector<std::u16string>& names);
// A header rule of the group and tree layouts.
void tfGenWriteHeaderRule(TFSyntaxGenContext* ctx, int32_t y, int32_t width);
