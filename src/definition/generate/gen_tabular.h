/*
 * The generated layouts of both sides: tabular (tabular, grid, query, crosstab), free
 * form (form, and nested from a description), the group report and the plain list of
 * a description.
 * Each answers 1, or 0 when its table block failed.
 */
#pragma once
#include "definition/generate/gen_context.h"

struct ZVDbiColumnInfo;

int tfGenTabularFromSQL(TFSyntaxGenContext* ctx);
int tfGenFreeformFromSQL(TFSyntaxGenContext* ctx);
int tfGenFreeformFromDesc(TFSyntaxGenContext* ctx);
int tfGenGroupFromDesc(TFSyntaxGenContext* ctx);
// The tabular layout of a crosstab description followed by the groups of its row
// columns with their subtotals and the grand total.
int tfGenCrosstabFromDesc(TFSyntaxGenContext* ctx);

// Shared by the layouts: a character column; the width of a described column (its
// characters in the column font, at most the largest column width); a description
// column's width; a name cut to a length; a number given as text (30 characters read).
bool tfGenTextColumn(const ZVDbiColumnInfo& c);
int32_t tfGenColumnWidth(const TFSyntaxGenContext* ctx, const ZVDbiColumnInfo& c);
int32_t tfGenDescWidth(const TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c);
std::u16string tfGenCutName(const char16_t* name, size_t longest);
int32_t tfGenTextNumber(const char16_t* text);
int tfGenTabularFromDesc(TFSyntaxGenContext* ctx);
int tfGenListFromDesc(TFSyntaxGenContext* ctx);
