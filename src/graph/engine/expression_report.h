/*
 * The expression report of a graph: a hidden one-row report, made as a host makes a
 * report, whose window is the graph's expression anchor. Its columns hold the context
 * of the text being labelled (the graph's texts and totals, the current series,
 * category and item with their sums and shares), and one computed field per graph
 * text evaluates that text's display expression over them; a label is the computed
 * field's value in row 1, formatted by the text.
 */
#pragma once
#include <cstdint>
#include <string>

struct BGRGraph;
struct HWND__;

// The text indexes of the computed fields "displaytitle" to "displaypie".
enum BGRTextIndex : int32_t {
    kBGRTitleText = 1,
    kBGRSeriesLabelText = 2,
    kBGRCategoryLabelText = 3,
    kBGRValuesLabelText = 4,
    kBGRSeriesAxisText = 5,
    kBGRCategoryAxisText = 6,
    kBGRValuesAxisText = 7,
    kBGRLegendText = 8,
    kBGRPieLabelText = 9,
};

// The columns of the context row, by number.
enum BGRExpressionColumn : int32_t {
    kBGRColTitle = 1,
    kBGRColSeriesAxisLabel = 2,
    kBGRColCategoryAxisLabel = 3,
    kBGRColValuesAxisLabel = 4,
    kBGRColSeries = 5,
    kBGRColCategory = 6,
    kBGRColValue = 7,
    kBGRColSumForGraph = 8,
    kBGRColSumForSeries = 9,
    kBGRColSumForCategory = 10,
    kBGRColPercentOfGraph = 11,
    kBGRColPercentOfSeries = 12,
    kBGRColPercentOfCategory = 13,
    kBGRColSeriesPercentOfGraph = 14,
    kBGRColCategoryPercentOfGraph = 15,
    kBGRColSeriesCount = 16,
    kBGRColCategoryCount = 17,
    kBGRColGraphType = 18,
    kBGRColSeriesNumber = 19,
    kBGRColCategoryNumber = 20,
};

// The definition text of the expression report for a text index 1 to 9 (its
// columns those the text needs), or 0 (every column).
std::u16string BGRExpressionDefinition(BGRGraph* graph, int32_t textIndex);

// Makes the anchor anew for the text index: an anchor the graph owns is destroyed
// first, one handed to a caller stays the caller's. 0 made (the graph owns it), -1
// no report or no window, -2 the row could not be inserted.
int32_t BGRMakeExpressionAnchor(BGRGraph* graph, int32_t textIndex);
// The anchor, made for every column when the graph has none: null when it cannot be
// made.
HWND__* BGREnsureExpressionAnchor(BGRGraph* graph);
// Destroys the anchor when the graph owns it: 0, or 1 (nothing done) when a caller
// owns it.
int32_t BGRDestroyExpressionAnchor(BGRGraph* graph);

// Sets the display expression of the text's computed field (the text's own when
// null): 0 taken as an expression, 1 taken as a string literal, -1 neither or no
// anchor.
int32_t BGRSetTextExpression(BGRGraph* graph, int32_t textIndex, const char16_t* expression);
// Sets the display format of the text's computed field (the text's own when null):
// 0, -1 without anchor.
int32_t BGRSetTextFormat(BGRGraph* graph, int32_t textIndex, const char16_t* format);

// Fills the graph-wide columns (texts, grand total, counts, graph type).
void BGRFillGraphColumns(BGRGraph* graph);
// Point the context row at a series, a category or an item (1-based): 0; -1 without
// anchor; a series -2 when missing; a category -2 without a category list, 1 when
// the graph has no categories; an item -2 without a category list, -3 for a
// missing series.
int32_t BGRPositionOnSeries(BGRGraph* graph, int32_t series);
int32_t BGRPositionOnCategory(BGRGraph* graph, int32_t category);
int32_t BGRPositionOnItem(BGRGraph* graph, int32_t series, int32_t category);

// The label of a text index 1 to 9 for the context row as it stands: its computed
// field's value formatted by the text. False (and `label` untouched) without anchor
// or when the value cannot be read.
bool BGRLabelValue(BGRGraph* graph, int32_t textIndex, std::u16string* label);
