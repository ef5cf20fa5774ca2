/*
 * The expression report of a graph (expression_report.h): its definition text, the
 * anchor's life, the context row and the label values read back from it.
 */
#include "graph/engine/expression_report.h"

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "graph/engine/graph.h"
#include "graph/engine/report_item_calls.h"
#include "host/shr/lexer.h"
#include "model/child_report_calls.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"

namespace {

// The report has just this one row. The insert message must answer the same number, and every read
// and write of the context goes to it.
constexpr int32_t kRow = 1;
constexpr uint32_t kInsertRowMessage = 0x520;
// Column c takes its name from 3301 + c - 1, so the twenty columns use 3301 to 3320 and the
// computed names follow directly at 3321. A new column would run into them.
constexpr int32_t kFirstColumnName = 3301;    // "title" .. "categorynumber"
constexpr int32_t kFirstComputedName = 3321;  // "displaytitle" .. "displaypie"

std::u16string message(int32_t id) {
    // Zeroed at the start, so a string that cannot be loaded gives an empty text.
    char16_t buffer[256] = {};
    tfLoadString(int16_t(id), buffer, 256);
    return buffer;
}

// The type name of a data type in a column declaration.
std::u16string typeName(int32_t dataType) {
    // Type 1, which columnType gives the text columns, has no case of its own and takes the
    // default name. The message numbers do not follow the order of the types.
    switch (dataType) {
    case 2: return message(3602);
    case 3: return message(3605);
    case 4: return message(3603);
    case 5: return message(3604);
    default: return message(3601);
    }
}

int32_t columnType(BGRGraph* g, int32_t column) {
    switch (column) {
    case kBGRColSeries: return g->seriesAxis->dataType;
    case kBGRColCategory: return g->categoryAxis->dataType;
    case kBGRColValue: return g->valueAxis->dataType;
    // With series, category and value handled above, this leaves columns 1 to 4, which are texts,
    // and 8 to 20, which are numbers.
    default: return column <= kBGRColValuesAxisLabel ? 1 : 2;
    }
}

bool seriesColumn(int32_t c) {
    return c == kBGRColSeries || c == kBGRColSumForSeries || c == kBGRColSeriesPercentOfGraph ||
           c == kBGRColSeriesNumber;
}

bool categoryColumn(int32_t c) {
    return c == kBGRColCategory || c == kBGRColSumForCategory || c == kBGRColCategoryPercentOfGraph ||
           c == kBGRColCategoryNumber;
}

// Whether the report made for a text index declares the column.
bool declared(BGRGraph* g, int32_t textIndex, int32_t c) {
    if (textIndex == 0 || textIndex == 7 || textIndex == 9) return true;
    // The graph-wide columns go into every report: the title and axis labels (1 to 4), the grand
    // total, and the counts and graph type (16 to 18). The range tests depend on the order of the
    // enum.
    if (c <= kBGRColValuesAxisLabel || c == kBGRColSumForGraph || (c >= kBGRColSeriesCount && c <= kBGRColGraphType))
        return true;
    switch (textIndex) {
    case 5: return seriesColumn(c);
    case 6: return categoryColumn(c);
    // A pie's legend is labelled by category, that of other graphs by series.
    case 8: return g->baseType == kBGRPie ? categoryColumn(c) : seriesColumn(c);
    default: return false;
    }
}

// A value in definition or Modify text: in double quotes, read back as it was.
std::u16string quoted(const char16_t* text) { return zvshrLexQuoted(text ? text : u""); }

std::u16string computedName(int32_t textIndex) { return message(kFirstComputedName + textIndex - 1); }

double number(HWND anchor, int32_t column) {
    // Starts at 0, so a column from which nothing is read counts as 0 in the sums and shares.
    double value = 0;
    tfGraphGetItemDouble(anchor, kRow, column, &value, 0, 0);
    return value;
}

void setNumber(HWND anchor, int32_t column, double value) { tfGraphSetItemDouble(anchor, kRow, column, value); }

double itemNumber(BGRItem* item) {
    double value = 0;
    // Missing and null items count as 0, so they add nothing to a sum.
    if (item && !item->null && item->value) item->value->GetDouble(&value);
    return value;
}

double categorySum(BGRGraph* g, int32_t category) {
    double sum = 0;
    for (int32_t s = 1; s <= g->SeriesCount(); ++s) {
        BGRSeries* series = g->SeriesAt(s);
        // A series may hold fewer items than there are categories; the short ones are passed over.
        if (category <= series->ItemCount()) sum += itemNumber(series->ItemAt(category));
    }
    return sum;
}

// The column numbers belong to the window, so both are cleared together; BGRLabelValue refuses a
// column number of 0. The ownership flag is left as it is.
void forgetAnchor(BGRGraph* g) {
    g->expressionAnchor = nullptr;
    for (int16_t& column : g->computedColumns) column = 0;
}

} // namespace

namespace {

// The definition text; with `literals` every display expression stands as a string
// literal of itself, which always compiles.
std::u16string definitionText(BGRGraph* g, int32_t textIndex, bool literals) {
    std::u16string d = u"release 3;\r\n";
    d += u"tabulaform(units=0 timer_interval=0 color=1073741824 processing=0 ";
    d += u"print.documentname=\"\" print.orientation = 0 ";
    d += u"print.margin.left = 107 print.margin.right = 107 ";
    d += u"print.margin.top = 97 print.margin.bottom = 97 ";
    d += u"print.paper.source = 0 print.paper.size = 0 print.prompt=no )\r\n ";
    d += u"header(height=1 color=\"536870912\") \r\n";
    d += u"summary(height=4 color=\"536870912\") \r\n";
    d += u"footer(height=1 color=\"536870912\") \r\n";
    d += u"detail(height=10 color=\"536870912\")\r\n table( ";
    // Columns are written in enum order. For text index 0 none is skipped, so a column's number in
    // the report equals its enum value, which the fill and position functions use as the column
    // number.
    for (int32_t c = kBGRColTitle; c <= kBGRColCategoryNumber; ++c) {
        if (!declared(g, textIndex, c)) continue;
        const std::u16string name = message(kFirstColumnName + c - 1);
        d += u"\r\n column=(type=" + typeName(columnType(g, c)) + u" name=" + name + u" dbname=\"" + name +
             u"\" ) ";
    }
    d += u" ) ";
    // All nine computed fields are written whatever the text index, since the anchor looks up each
    // of them afterwards.
    for (int32_t index = 1; index <= 9; ++index) {
        BGRText* text = g->TextObject(index);
        d += u"\r\n";
        d += u" compute(band=detail color=\"0\" alignment=\"0\" border=\"0\" x=\"1835\" y=\"35\" height=\"52\" "
             u"width=\"175\"";
        d += u" format=" + quoted(text ? text->Format() : u"");
        // The expression goes whole: a cut one would be another expression.
        const char16_t* expression = text ? text->Expression() : u"";
        // With literals the expression is quoted twice: the inner quotes make it a string literal,
        // the outer ones make that literal a value of the definition. An expression naming a
        // column then yields the name itself and not the column's content.
        d += u" expression=" + (literals ? quoted(quoted(expression).c_str()) : quoted(expression));
        d += u" name=" + computedName(index) + u" ";
        d += u"  font.face=\"Tahoma\" font.height=\"-8\" font.weight=\"400\" font.family=\"2\" font.pitch=\"2\"";
        d += u" font.charset=\"0\" background.mode=\"2\" background.color=\"16777215\") ";
    }
    return d;
}

} // namespace

std::u16string BGRExpressionDefinition(BGRGraph* g, int32_t textIndex) { return definitionText(g, textIndex, false); }

int32_t BGRMakeExpressionAnchor(BGRGraph* g, int32_t textIndex) {
    // Only an anchor the graph owns goes; a window handed to a caller stays theirs.
    if (g->expressionAnchor && g->ownsAnchor && IsWindow(g->expressionAnchor)) DestroyWindow(g->expressionAnchor);
    // Done before anything can fail, so an error return below leaves the graph without an anchor
    // and not with a stale one.
    forgetAnchor(g);
    g->ownsAnchor = 1;
    // The hidden report never prompts: a failure shows nowhere and answers -1.
    TFHostObject host{1, nullptr};
    TFReportRecord* record = tfGraphCompile(BGRExpressionDefinition(g, textIndex).c_str(), &host);
    // A display expression that is no expression fails the whole text: then each is
    // set on its own, and one that does not compile shows as the text it is.
    const bool eachOnItsOwn = !record;
    if (eachOnItsOwn) record = tfGraphCompile(definitionText(g, textIndex, true).c_str(), &host);
    if (!record) return -1;
    HWND window = tfCreateChildWindow(u"zvtf110", nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, 0, tfModuleInstance(),
                                      record);
    // Without a window nothing has taken over the record, so it is released here; once the window
    // exists, the failure path destroys only the window.
    if (!window) {
        tfReleaseChildReport(record);
        return -1;
    }
    if (SendMessageW(window, kInsertRowMessage, 0, 0) != kRow) {
        DestroyWindow(window);
        return -2;
    }
    // Must be set before the second loop below: BGRSetTextExpression goes through
    // BGREnsureExpressionAnchor, which would find no anchor and start making another one.
    g->expressionAnchor = window;
    // The numbers are asked for by name because a computed field's place in the report depends on
    // how many columns were declared before it.
    for (int32_t index = 1; index <= 9; ++index)
        g->computedColumns[index] = tfGraphColumnNumber(window, computedName(index).c_str());
    // The definition takes an unknown name in an expression; Modify refuses it, so
    // that one is set again and, when refused, shows as the text it is.
    for (int32_t index = 1; index <= 9; ++index) {
        BGRText* text = g->TextObject(index);
        // Texts still on their default expression are skipped, unless the definition was compiled
        // with literals: then all nine hold plain strings and each must be set again. The answer
        // is not checked, since a refused expression does not stop the anchor from being used.
        if (eachOnItsOwn || (text && g->DefaultExpression(index) != text->Expression()))
            BGRSetTextExpression(g, index, nullptr);
    }
    return 0;
}

HWND BGREnsureExpressionAnchor(BGRGraph* g) {
    // The window may have been destroyed elsewhere; its handle is dropped here so that the next
    // line makes a new anchor.
    if (g->expressionAnchor && !IsWindow(g->expressionAnchor)) forgetAnchor(g);
    if (!g->expressionAnchor && BGRMakeExpressionAnchor(g, 0) != 0) return nullptr;
    return g->expressionAnchor;
}

int32_t BGRDestroyExpressionAnchor(BGRGraph* g) {
    // A caller's anchor is neither destroyed nor forgotten.
    if (!g->ownsAnchor) return 1;
    if (g->expressionAnchor && IsWindow(g->expressionAnchor)) DestroyWindow(g->expressionAnchor);
    forgetAnchor(g);
    return 0;
}

int32_t BGRSetTextExpression(BGRGraph* g, int32_t textIndex, const char16_t* expression) {
    HWND anchor = BGREnsureExpressionAnchor(g);
    BGRText* text = g->TextObject(textIndex);
    // Index 0 has no computed field: its name would be message 3320, which is the last plain
    // column.
    if (!anchor || !text || textIndex < 1) return -1;
    const char16_t* shown = expression ? expression : text->Expression();
    const std::u16string head = computedName(textIndex) + u".expression=";
    if (tfGraphModify(anchor, (head + quoted(shown)).c_str())) return 0;
    // Not an expression: shown as the text it is.
    if (tfGraphModify(anchor, (head + quoted(quoted(shown).c_str())).c_str())) return 1;
    return -1;
}

int32_t BGRSetTextFormat(BGRGraph* g, int32_t textIndex, const char16_t* format) {
    HWND anchor = BGREnsureExpressionAnchor(g);
    BGRText* text = g->TextObject(textIndex);
    if (!anchor || !text || textIndex < 1) return -1;
    // The answer of Modify is not passed on, so 0 means that there was an anchor and a text, not
    // that the format was accepted.
    tfGraphModify(anchor, (computedName(textIndex) + u".format=" + quoted(format ? format : text->Format())).c_str());
    return 0;
}

void BGRFillGraphColumns(BGRGraph* g) {
    HWND anchor = g->expressionAnchor;
    // No anchor is made here, so a caller that needs one ensures it first.
    if (!anchor) return;
    tfGraphSetItemString(anchor, kRow, kBGRColTitle, g->TitleText());
    const BGRAxis* axes[] = {g->seriesAxis, g->categoryAxis, g->valueAxis};
    // Depends on the three label columns being consecutive and in the order of the array: the
    // value axis, a = 2, lands in column 4.
    for (int32_t a = 0; a < 3; ++a) {
        const char16_t* label = nullptr;
        axes[a]->label->GetText(&label);
        tfGraphSetItemString(anchor, kRow, kBGRColSeriesAxisLabel + a, label);
    }
    // The position functions read this total back from the row to work out shares, so the graph
    // columns have to be filled before them.
    double total = 0;
    for (int32_t s = 1; s <= g->SeriesCount(); ++s) total += g->SeriesAt(s)->Total();
    setNumber(anchor, kBGRColSumForGraph, total);
    setNumber(anchor, kBGRColSeriesCount, g->SeriesCount());
    setNumber(anchor, kBGRColCategoryCount, g->categories->Count());
    // As expressions see it: the type plus one, the three last 3D types renumbered.
    const int32_t type = g->graphType == 14 ? 17 : g->graphType >= 15 ? g->graphType : g->graphType + 1;
    // For example, type 13 is shown as 14 and type 14 as 17, while 15 and 16 stay as they are.
    setNumber(anchor, kBGRColGraphType, type);
}

int32_t BGRPositionOnSeries(BGRGraph* g, int32_t n) {
    HWND anchor = g->expressionAnchor;
    if (!anchor) return -1;
    if (n < 1 || n > g->SeriesCount()) return -2;
    BGRSeries* series = g->SeriesAt(n);
    tfGraphSetItemString(anchor, kRow, kBGRColSeries, BGRWithoutOverlayPrefix(series->Name()));
    setNumber(anchor, kBGRColSeriesNumber, n);
    setNumber(anchor, kBGRColSumForSeries, series->Total());
    const double grand = number(anchor, kBGRColSumForGraph);
    // Shares are fractions, not percentages: a series sum of 25 in a total of 200 gives 0.125. The
    // sum must already be in the row, as it is read back from there.
    if (grand != 0) setNumber(anchor, kBGRColSeriesPercentOfGraph, number(anchor, kBGRColSumForSeries) / grand);
    return 0;
}

int32_t BGRPositionOnCategory(BGRGraph* g, int32_t n) {
    HWND anchor = g->expressionAnchor;
    if (!anchor) return -1;
    if (!g->categories) return -2;
    if (n < 1 || n > g->categories->Count()) return 1;
    if (BGRValue* value = g->categories->At(n)) value->WriteItem(anchor, kRow, kBGRColCategory);
    setNumber(anchor, kBGRColCategoryNumber, n);
    setNumber(anchor, kBGRColSumForCategory, categorySum(g, n));
    const double grand = number(anchor, kBGRColSumForGraph);
    if (grand > 0) setNumber(anchor, kBGRColCategoryPercentOfGraph, number(anchor, kBGRColSumForCategory) / grand);
    return 0;
}

int32_t BGRPositionOnItem(BGRGraph* g, int32_t s, int32_t c) {
    HWND anchor = g->expressionAnchor;
    if (!anchor) return -1;
    if (!g->categories) return -2;
    // Comes first because it writes the series sum that the share of the series is divided by
    // further down.
    if (BGRPositionOnSeries(g, s) != 0) return -3;
    BGRSeries* series = g->SeriesAt(s);
    // A category beyond the end of the series is no error: the item counts as empty, so its value
    // column is set to null and its shares come out as 0.
    BGRItem* item = c >= 1 && c <= series->ItemCount() ? series->ItemAt(c) : nullptr;
    if (item && !item->null && item->value) item->value->WriteItem(anchor, kRow, kBGRColValue);
    else tfGraphSetItemString(anchor, kRow, kBGRColValue, nullptr);
    // In a scatter graph the category column holds the item's own x value, not an entry of the
    // category list.
    if (g->baseType == kBGRScatter) {
        if (item && item->x) item->x->WriteItem(anchor, kRow, kBGRColCategory);
    } else {
        BGRPositionOnCategory(g, c);
    }
    const double value = itemNumber(item);
    const double grand = number(anchor, kBGRColSumForGraph);
    const double ofSeries = number(anchor, kBGRColSumForSeries);
    const double ofCategory = number(anchor, kBGRColSumForCategory);
    // A value of 30 in a graph total of 200 and a series sum of 60 gives 0.15 here and 0.5 below.
    // A zero sum gives 0 instead of a division by zero.
    setNumber(anchor, kBGRColPercentOfGraph, grand != 0 ? value / grand : 0);
    setNumber(anchor, kBGRColPercentOfSeries, ofSeries != 0 ? value / ofSeries : 0);
    // 0 too when the category's sum is not above 0: never the last category's share.
    setNumber(anchor, kBGRColPercentOfCategory, ofCategory > 0 ? value / ofCategory : 0);
    return 0;
}

bool BGRLabelValue(BGRGraph* g, int32_t textIndex, std::u16string* label) {
    HWND anchor = g->expressionAnchor;
    BGRText* text = g->TextObject(textIndex);
    // The index is checked before it is used on computedColumns. A number of 0 or less means the
    // field was not found or the anchor has been forgotten.
    if (!anchor || !text || textIndex < 1 || textIndex > 9 || g->computedColumns[textIndex] <= 0) return false;
    BGRValue* value = nullptr;
    if (BGRValue::FromReportItem(g, text, anchor, kRow, g->computedColumns[textIndex], &value) != 0 || !value)
        return false;
    *label = value->FormattedText();
    // The value was made for this call alone and is destroyed here, after its text has been copied
    // into the label.
    bgrDestroy(value);
    return true;
}
