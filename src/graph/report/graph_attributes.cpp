/*
 * A graph object's attributes set on its engine graph (see graph_attributes.h).
 *
 * An attribute the definition does not give is set as 0, except where a step is
 * taken only for a given attribute, and except the graph's background and shade
 * colours and a text's background colour and autosize: without them the engine's
 * own defaults stay (a white background, a grey shade, texts on a transparent
 * background that size themselves), so that a graph written without them is still
 * readable.
 */
#include "graph/report/graph_attributes.h"

#include <algorithm>
#include <cstring>

#include "base/colours.h"
#include "bgr_graph.h"
#include "expr/attr_eval.h"
#include "expr/values.h"
#include "model/graph_record.h"
#include "model/paint_service_face.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace {

constexpr int32_t kTransparentBit = 0x20000000;

// Pins a value at the 16-bit limits where a plain cast would wrap: 70000 becomes 32767, not 4464.
int16_t clamp16(int64_t v) { return int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// This is where a missing attribute turns into 0. A caller that must tell a missing attribute from
// a given 0 has to test the pointer first.
int32_t whole(TFAttrReport* attrs, TFAttrValue* value) { return value ? tfEvalAttrLong(attrs, value) : 0; }

// A colour as the engine takes it: a transparent one as it is, another resolved.
int32_t colourOf(TFAttrReport* attrs, TFAttrValue* value) {
    const int32_t colour = whole(attrs, value);
    return (colour & kTransparentBit) ? colour : int32_t(tfResolveColor(uint32_t(colour)));
}

// A number bound or step; with `nullIsZero` the null number counts as 0.
double number(TFAttrReport* attrs, TFAttrValue* value, bool nullIsZero) {
    // A missing attribute and one that evaluates to null look the same from here on. Without
    // `nullIsZero` the null number is handed on to the caller.
    const double v = value ? tfEvalAttrDouble(attrs, value) : TF_NUMBER_NULL;
    return nullIsZero && tfNumberIsNull(v) ? 0.0 : v;
}

// Both halves must be null: a time without a date still counts as a bound.
bool isNullDateTime(const TFDateTime& d) { return tfDateIsNull(d) && tfTimeIsNull(d); }

// The cast relies on both records having the same layout, so a change to one needs the same change
// in the other.
const BGRDateTime* asEngine(const TFDateTime& d) { return reinterpret_cast<const BGRDateTime*>(&d); }

// The LOGFONTW of a display block's font values for the device, as the paint service
// builds the font of any object.
void buildFont(TFReportRecord* record, TFGraphDispBlock& block, HDC dc, BGRLogFont* out) {
    TFFontRecord font{};
    for (int i = 0; i < TF_FONT_SLOTS; ++i) font.values[i] = block.font[i];
    // Zeroed first, so that without a paint service the engine gets an all-zero font and not stack
    // contents.
    LOGFONTW built{};
    if (TFPaintService* paint = tfPaintService(record->reportObject)) paint->BuildLogFont(&font, &built, dc);
    // The bytes are copied as they are. The assertion catches a difference in size, but not a
    // different order of fields.
    static_assert(sizeof(LOGFONTW) == sizeof(BGRLogFont));
    std::memcpy(out, &built, sizeof built);
}

// One display block to one engine text. `expression` replaces the block's own display
// expression when given.
void applyDisp(TFReportRecord* record, TFAttrReport* attrs, BGRGraph* engine, TFGraphDispBlock& block, int32_t text,
               HDC dc, TFAttrValue* expression = nullptr) {
    // The engine takes the display attributes as one whole record, so the present ones are read
    // first and supply the background colour and autosize that the block does not give. Everything
    // else comes from the block, with 0 or null for what is missing.
    BGRDisplayAttributes current{};
    BGR_GetDisplayAttributes(engine, text, &current);
    BGRDisplayAttributes d{};
    d.colour = colourOf(attrs, block.textColor);
    d.backgroundColour = block.backColor ? colourOf(attrs, block.backColor) : current.backgroundColour;
    d.autosize = block.autosize ? whole(attrs, block.autosize) : current.autosize;
    d.horizontalAlignment = tfMapGraphAlignment(whole(attrs, block.alignment));
    d.format = block.format ? tfEvalAttrString(attrs, block.format) : nullptr;
    buildFont(record, block, dc, &d.font);
    TFAttrValue* shown = expression ? expression : block.displayExpression;
    d.expression = shown ? tfEvalAttrString(attrs, shown) : nullptr;
    BGR_SetDisplayAttributes(engine, text, &d);
}

// The display blocks of an axis: its text and its label.
TFGraphDispKind axisText(TFGraphAxis axis) {
    // Each kind returned here must be followed directly by its label's kind in the enumeration,
    // because applyAxis finds the label block as this kind plus 1.
    return axis == TF_GRAPH_SERIES_AXIS ? TF_DISP_SERIES_TEXT
           : axis == TF_GRAPH_CATEGORY_AXIS ? TF_DISP_CATEGORY_TEXT
                                            : TF_DISP_VALUES_TEXT;
}
// Both tables are indexed by axis in the order series, category, values, and must agree with the
// numbering in fontBlock: text 5 is the series text and text 2 the series label.
constexpr int32_t kAxisTextIndex[] = {5, 6, 7};    // engine texts of the tick labels
constexpr int32_t kAxisLabelIndex[] = {2, 3, 4};   // and of the axis labels

void applyBounds(TFAttrReport* attrs, BGRGraph* engine, int32_t a, TFAttrValue** v) {
    TFAttrValue* maximum = v[TF_AXIS_MAXIMUMVALUE];
    TFAttrValue* minimum = v[TF_AXIS_MINIMUMVALUE];
    // With both bounds given, a null one counts as 0, so a null minimum and a maximum of 100 give
    // 0 to 100. A bound given alone is passed on even when null.
    if (maximum && minimum) {
        const double lo = number(attrs, minimum, true), hi = number(attrs, maximum, true);
        BGR_SetAxisMinMaxVal(engine, a, &lo, &hi);
    } else if (maximum) {
        const double hi = number(attrs, maximum, false);
        BGR_SetAxisMaxVal(engine, a, &hi);
    } else if (minimum) {
        const double lo = number(attrs, minimum, false);
        BGR_SetAxisMinVal(engine, a, &lo);
    }
    TFAttrValue* maxDate = v[TF_AXIS_MAXVALDATETIME];
    TFAttrValue* minDate = v[TF_AXIS_MINVALDATETIME];
    if (!maxDate && !minDate) return;
    // Date bounds are chosen by their evaluated value, not by their presence: a given attribute
    // that evaluates to null is treated as absent. With a null minimum and a real maximum only the
    // maximum is set.
    TFDateTime hi = tfNullDateTime(), lo = tfNullDateTime();
    if (maxDate) hi = tfEvalAttrDateTime(attrs, maxDate);
    if (minDate) lo = tfEvalAttrDateTime(attrs, minDate);
    if (!isNullDateTime(hi) && !isNullDateTime(lo)) BGR_SetAxisMinMaxValDateTime(engine, a, asEngine(lo), asEngine(hi));
    else if (!isNullDateTime(hi)) BGR_SetAxisMaxValDateTime(engine, a, asEngine(hi));
    else if (!isNullDateTime(lo)) BGR_SetAxisMinValDateTime(engine, a, asEngine(lo));
}

// The axis attributes that are given, in the fixed order.
void applyAxisValues(TFAttrReport* attrs, BGRGraph* engine, int32_t a, TFAttrValue** v) {
    // Each attribute is tested before it is evaluated, because `value` alone would turn a missing
    // one into 0 and overwrite what the engine holds.
    auto given = [&](uint16_t attr) { return v[attr] != nullptr; };
    auto value = [&](uint16_t attr) { return whole(attrs, v[attr]); };
    if (given(TF_AXIS_AUTOSCALE)) BGR_SetAxisAutoScale(engine, a, int16_t(value(TF_AXIS_AUTOSCALE)));
    if (given(TF_AXIS_DROPLINES)) BGR_SetAxisDropLines(engine, a, tfMapGraphLineStyle(value(TF_AXIS_DROPLINES)));
    if (given(TF_AXIS_FRAME)) BGR_SetAxisFrame(engine, a, tfMapGraphLineStyle(value(TF_AXIS_FRAME)));
    if (given(TF_AXIS_LABEL)) BGR_SetAxisLabel(engine, a, tfEvalAttrString(attrs, v[TF_AXIS_LABEL]));
    if (given(TF_AXIS_MAJORDIVISIONS)) BGR_SetAxisMajorDivs(engine, a, int16_t(value(TF_AXIS_MAJORDIVISIONS)));
    if (given(TF_AXIS_MAJORGRIDLINE))
        BGR_SetAxisMajorGridLine(engine, a, tfMapGraphLineStyle(value(TF_AXIS_MAJORGRIDLINE)));
    if (given(TF_AXIS_MAJORTIC)) BGR_SetAxisMajorTic(engine, a, tfMapGraphTic(value(TF_AXIS_MAJORTIC)));
    applyBounds(attrs, engine, a, v);
    if (given(TF_AXIS_MINORDIVISIONS)) BGR_SetAxisMinorDivs(engine, a, int16_t(value(TF_AXIS_MINORDIVISIONS)));
    if (given(TF_AXIS_MINORGRIDLINE))
        BGR_SetAxisMinorGridLine(engine, a, tfMapGraphLineStyle(value(TF_AXIS_MINORGRIDLINE)));
    if (given(TF_AXIS_MINORTIC)) BGR_SetAxisMinorTic(engine, a, tfMapGraphTic(value(TF_AXIS_MINORTIC)));
    if (given(TF_AXIS_ORIGINLINE)) BGR_SetAxisOriginLine(engine, a, tfMapGraphLineStyle(value(TF_AXIS_ORIGINLINE)));
    if (given(TF_AXIS_PRIMARYLINE))
        BGR_SetAxisPrimaryLine(engine, a, tfMapGraphLineStyle(value(TF_AXIS_PRIMARYLINE)));
    if (given(TF_AXIS_ROUNDTO)) BGR_SetAxisRoundTo(engine, a, number(attrs, v[TF_AXIS_ROUNDTO], true));
    if (given(TF_AXIS_ROUNDTOUNIT)) {
        // Units 1 to 7 pass unchanged and anything else becomes 0.
        const int32_t unit = value(TF_AXIS_ROUNDTOUNIT);
        BGR_SetAxisRoundToUnit(engine, a, unit >= 1 && unit <= 7 ? unit : 0);
    }
    if (given(TF_AXIS_SCALETYPE)) {
        // Scale types 2 and 3 become the engine's 1 and 2; all others become 0.
        const int32_t scale = value(TF_AXIS_SCALETYPE);
        BGR_SetAxisScaleType(engine, a, scale == 2 ? 1 : scale == 3 ? 2 : 0);
    }
    if (given(TF_AXIS_SCALEVALUE)) {
        // Kinds 2 to 4 move down by one, so 3 becomes 2; all others become 0.
        const int32_t kind = value(TF_AXIS_SCALEVALUE);
        BGR_SetAxisValueType(engine, a, kind >= 2 && kind <= 4 ? kind - 1 : 0);
    }
    if (given(TF_AXIS_SECONDARYLINE))
        BGR_SetAxisSecondaryLine(engine, a, tfMapGraphLineStyle(value(TF_AXIS_SECONDARYLINE)));
    if (given(TF_AXIS_SHADEBACKEDGE)) BGR_SetAxisShadeBackEdge(engine, a, int16_t(value(TF_AXIS_SHADEBACKEDGE)));
    if (given(TF_AXIS_DISPLAYEVERYNLABELS))
        BGR_SetAxisLabelEveryN(engine, a, int16_t(value(TF_AXIS_DISPLAYEVERYNLABELS)));
}

void applyAxis(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine, TFGraphAxis axis,
               HDC dc) {
    const TFAttrValue* list = tfGraphAxisList(graph, axis);
    const int32_t a = int32_t(axis);
    // An axis without data gets none of its attributes, texts or sorting. The exception below
    // needs the list itself to be absent; a list that is there but empty gets nothing, even in 3D.
    if (!list || list->itemCount == 0 || !list->items[0]) {
        // A 3D graph without any series list still gives its series axis label.
        if (axis == TF_GRAPH_SERIES_AXIS && !list && BGR_Get3D(engine) == 1)
            applyDisp(record, attrs, engine, graph->seriesLabel, kAxisLabelIndex[0], dc);
        return;
    }
    // The first item alone decides the data type of the whole axis.
    const int32_t type = tfGraphDataTypeOfKind(list->items[0]->opcode);
    if (axis == TF_GRAPH_SERIES_AXIS) BGR_SetSeriesDataType(engine, type);
    else if (axis == TF_GRAPH_CATEGORY_AXIS) BGR_SetCategoryDataType(engine, type);
    else BGR_SetValueDataType(engine, type);
    applyAxisValues(attrs, engine, a, tfGraphAxisBlock(graph, axis).values);
    const TFGraphDispKind text = axisText(axis);
    applyDisp(record, attrs, engine, tfGraphDispBlock(graph, text), kAxisTextIndex[a], dc);
    applyDisp(record, attrs, engine, tfGraphDispBlock(graph, TFGraphDispKind(text + 1)), kAxisLabelIndex[a], dc);
    // A sort that is not given is still set, as 0. The values axis has no sort.
    if (axis == TF_GRAPH_SERIES_AXIS) BGR_SetSeriesSort(engine, tfMapGraphSort(whole(attrs, graph->seriesSort)));
    if (axis == TF_GRAPH_CATEGORY_AXIS)
        BGR_SetCategorySort(engine, tfMapGraphSort(whole(attrs, graph->categorySort)));
}

// The pie labels (engine text 9): the pie block when a pie gives it a colour, else the
// legend block, in a 3D pie with the pie block's display expression.
void applyPieLabels(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine,
                    int32_t engineType, HDC dc) {
    TFGraphDispBlock& pie = graph->pieDisp;
    // These are engine numbers, not the definition's: tfMapGraphType turns the definition's 13
    // into 12 and its 17 into 14.
    const bool pieType = engineType == 12 || engineType == 14;
    if (pieType && (pie.textColor || pie.backColor)) {
        applyDisp(record, attrs, engine, pie, 9, dc);
        return;
    }
    // Colours, font and format still come from the legend block here; only the expression is
    // exchanged. Null lets applyDisp use the legend block's own expression.
    TFAttrValue* expression = engineType == 14 && pie.displayExpression ? pie.displayExpression : nullptr;
    applyDisp(record, attrs, engine, graph->legendDisp, 9, dc, expression);
}

// The display block that feeds each engine text 1 to 9 (the font heights' table).
TFGraphDispBlock& fontBlock(TFGraphRecord* graph, int32_t text) {
    switch (text) {
    case 1: return graph->titleDisp;
    case 2: return graph->seriesLabel;
    case 3: return graph->categoryLabel;
    case 4: return graph->valuesLabel;
    case 5: return graph->seriesText;
    case 6: return graph->categoryText;
    case 7: return graph->valuesText;
    case 8: return graph->legendDisp;
    // Text 9 takes its height from the pie block, also when applyPieLabels used the legend block
    // for its other attributes.
    default: return graph->pieDisp;
    }
}

}  // namespace

// The definition counts types from 1 and the engine from 0. The two run in step up to 14, which
// gives 13; after that 15 and 16 stay as they are and 17 becomes 14. A missing type arrives as 0
// and, like any other number out of range, gives engine type 1.
int32_t tfMapGraphType(int32_t t) {
    static const int32_t kTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 14};
    return t >= 1 && t <= 17 ? kTypes[t - 1] : 1;
}

// Styles 1 to 5 become 0 to 4, so 3 gives 2. Style 0, which is also what a missing attribute
// evaluates to, has its own engine style 5, and numbers out of range fall back to 0.
int32_t tfMapGraphLineStyle(int32_t style) {
    if (style == 0) return 5;
    return style >= 1 && style <= 5 ? style - 1 : 0;
}

// Tics 1, 2 and 4 move down by one; 3, 0 and unknown numbers all give 2.
int32_t tfMapGraphTic(int32_t tic) {
    switch (tic) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 3;
    default: return 2;
    }
}

int32_t tfMapGraphLegend(int32_t position) { return position >= 0 && position <= 3 ? position : 4; }

// Alignments 1 and 2 change places between definition and engine; everything else is 0.
int32_t tfMapGraphAlignment(int32_t alignment) { return alignment == 1 ? 2 : alignment == 2 ? 1 : 0; }

int32_t tfMapGraphSort(int32_t sort) { return sort == 1 || sort == 2 ? sort : 0; }

// The results match BGRDataType. Booleans count as strings, and a plain date is given as date-time
// 3, not as kBGRDate. A kind that is not listed gives 0.
int32_t tfGraphDataTypeOfKind(int kind) {
    switch (kind) {
    case TF_ATTR_TEXT:
    case TF_ATTR_BOOLEAN: return 1;
    case TF_ATTR_NUMBER:
    case TF_ATTR_WHOLE:
    case TF_ATTR_DECIMAL: return 2;
    case TF_ATTR_DATE:
    case TF_ATTR_DATETIME: return 3;
    case TF_ATTR_TIME: return 5;
    default: return 0;
    }
}

int32_t tfGraphEngineType(TFAttrReport* attrs, const TFGraphRecord* graph) {
    return tfMapGraphType(whole(attrs, graph->graphType));
}

void tfApplyGraphAttributes(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine,
                            HDC dc) {
    // The engine's type is set before the axes, since applyAxis asks the engine whether the graph
    // is 3D, and it is kept for choosing the pie label block at the end.
    const int32_t type = tfGraphEngineType(attrs, graph);
    BGR_SetGraphType(engine, type);
    BGR_SetBorder(engine, 0);   // the report draws the object's border
    // The overall colours come before the display blocks, which then set each text's own. A
    // background that a block leaves out is read back from the engine in applyDisp, so it reflects
    // what was set up to then.
    BGR_SetAllColors(engine, int32_t(tfResolveColor(uint32_t(whole(attrs, graph->color)))));
    if (graph->backColor) BGR_SetAllBkColors(engine, colourOf(attrs, graph->backColor));
    if (graph->shadeColor) BGR_SetShadeColor(engine, colourOf(attrs, graph->shadeColor));
    if (graph->perspective) BGR_SetPerspective(engine, clamp16(whole(attrs, graph->perspective)));
    if (graph->rotation) BGR_SetRotation(engine, clamp16(whole(attrs, graph->rotation)));
    if (graph->depth) BGR_SetDepth(engine, clamp16(whole(attrs, graph->depth)));
    if (graph->elevation) BGR_SetElevation(engine, clamp16(whole(attrs, graph->elevation)));
    if (graph->spacing) BGR_SetGap(engine, whole(attrs, graph->spacing));
    if (graph->overlapPercent) BGR_SetOverlap(engine, whole(attrs, graph->overlapPercent));
    if (graph->title) BGR_SetTitle(engine, tfEvalAttrString(attrs, graph->title));
    // Only the low 16 bits count, and any nonzero value there becomes 1: 2 switches the option on,
    // 0x10000 does not.
    BGR_SetNullDataPlotOption(engine, (whole(attrs, graph->plotNullData) & 0xFFFF) != 0 ? 1 : 0);
    for (TFGraphAxis axis : {TF_GRAPH_SERIES_AXIS, TF_GRAPH_CATEGORY_AXIS, TF_GRAPH_VALUES_AXIS})
        applyAxis(record, attrs, graph, engine, axis, dc);
    if (graph->legend) BGR_SetLegend(engine, tfMapGraphLegend(whole(attrs, graph->legend)));
    applyDisp(record, attrs, engine, graph->titleDisp, 1, dc);
    applyDisp(record, attrs, engine, graph->legendDisp, 8, dc);
    applyPieLabels(record, attrs, graph, engine, type, dc);
}

// A height of 0 or more is in report units and is converted by the scale alone. A negative height
// is in points: -12 at 96 dpi gives -16 pixels, and a zoom of 150 makes that -24. The sign stays
// negative, which in a Windows font means character height and not cell height.
int16_t tfGraphFontPixels(TFReportRecord* record, TFAttrReport* attrs, HDC dc, TFAttrValue* heightValue) {
    const int32_t h = clamp16(whole(attrs, heightValue));
    if (h >= 0) return clamp16(tfUnitsToPixelsY(attrs->scale, h));
    const int32_t dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    int64_t height = -int64_t(MulDiv(-h, dpi, 72));
    // A zoom of 0 means no scaling. The division drops the fraction: -16 at 90 percent gives -14.
    if (record->zoom != 0) height = height * record->zoom / 100;
    // The preview zoom applies on top of the report's zoom: -24 at a preview zoom of 50 gives -12.
    if ((record->state1 & TF_STATE1_PRINT_PREVIEW) && int16_t(record->previewZoom) != 0)
        height = int64_t(clamp16(height)) * int16_t(record->previewZoom) / 100;
    return clamp16(height);
}

void tfApplyGraphFontHeights(TFReportRecord* record, TFAttrReport* attrs, TFGraphRecord* graph, BGRGraph* engine,
                             HDC dc) {
    // Covers every engine text, 1 to 9, and changes nothing but the height. A block without a
    // height gives 0 to the conversion.
    for (int32_t text = 1; text <= 9; ++text)
        BGR_SetFontHeight(engine, text, tfGraphFontPixels(record, attrs, dc, fontBlock(graph, text).font[TF_FONT_HEIGHT]));
}
