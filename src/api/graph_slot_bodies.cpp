/*
 * The graph slots: each finds the report's graph object by name and calls one
 * operation of its engine graph, adding the answer codes and the repaint of the
 * report window after a change.
 */
#include <cstring>

#include "api/graph_slots.h"
#include "graph/business_graph.h"
#include "host/shr/datetime.h"
#include "host/shr/heap.h"
#include "platform/input.h"
#include "platform/paint.h"

namespace tfgraph {
namespace {

constexpr int32_t kUnknownGraph = -14;
constexpr uint16_t kPointedValue = 0x0D00;

// Runs the work on the named graph: -13 without a report object (the answer 0), -14
// for a name that is no graph (the answer 1), else the work's answer in the result.
template <class Result, class Work>
int32_t graphSlot(TFReportRecord* record, const char16_t* name, Result* result, Work&& work) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        return graph ? Result(work(graph)) : Result(kUnknownGraph);
    });
}

// The same for a slot that may leave its result as it was: the work writes it.
template <class Result, class Work>
int32_t graphSlotWriting(TFReportRecord* record, const char16_t* name, Result* result, Work&& work) {
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        if (!graph) {
            if (result) *result = Result(kUnknownGraph);
            return 1;
        }
        work(graph);
        return 1;
    });
}

void redraw(const TFReportRecord* record) {
    if (!record->window) return;
    InvalidateRect(record->window, nullptr, FALSE);
    UpdateWindow(record->window);
}

// -1 when the engine refused (below 0), else the report is redrawn and 1.
int32_t changed(TFReportRecord* record, int32_t answer) {
    if (answer < 0) return -1;
    redraw(record);
    return 1;
}

int32_t refused(int32_t answer) { return answer < 0 ? -1 : 1; }

// Finds a category by a value record made on the report's heap, freed again in
// every case.
int32_t findCategory(TFReportRecord* record, const char16_t* name, const void* value, uint16_t type,
                     int32_t* result, int32_t missing) {
    return tfRecordSlot(record, result, missing, [&](TFReportRecord* r) {
        auto* lookFor = static_cast<TFGraphValue*>(zvshrPoolAlloc(r->heap, sizeof(TFGraphValue), r->groupTag));
        if (!lookFor) return -1;
        std::memset(lookFor, 0, sizeof(TFGraphValue));
        *lookFor = TFGraphValue{value, kPointedValue, type};
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        int32_t answer = graph ? int32_t(graph->FindCategory(*lookFor)) : kUnknownGraph;
        zvshrPoolFree(r->heap, lookFor);
        return answer;
    });
}

// The series of that name, or 0 when there is none.
int32_t seriesOf(TFBusinessGraph* graph, const char16_t* series) {
    int32_t number = series ? graph->SeriesByName(series) : 0;
    return number < 1 ? 0 : number;
}

// The setting slots of a series: -14 for a missing graph or series; the result is 1
// (after a redraw) only when the setting and the refresh succeed, else unwritten.
template <class Set>
int32_t setSeries(TFReportRecord* record, const char16_t* name, const char16_t* series, int32_t* result, Set&& set) {
    return graphSlotWriting(record, name, result, [&](TFBusinessGraph* graph) {
        int32_t number = seriesOf(graph, series);
        if (!number) {
            if (result) *result = kUnknownGraph;
            return;
        }
        int32_t answer = set(graph, number);
        int32_t refreshed = graph->Refresh();
        if (answer < 0 || refreshed < 1) return;
        redraw(record);
        if (result) *result = 1;
    });
}

const char16_t kEmptyText[] = u"";

}  // namespace

int32_t CategoryCount(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        if (result) *result = graph ? graph->CategoryCount() : kUnknownGraph;
        return 1;
    });
}

int32_t CategoryName(TFGr*, TFReportRecord* record, TFGraphName name, int32_t category, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        const char16_t* label = graph ? graph->CategoryLabel(category) : kEmptyText;
        if (result) *result = reinterpret_cast<intptr_t>(label);
        return 1;
    });
}

int32_t Clipboard(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    return graphSlot(record, name, result, [](TFBusinessGraph* g) { return g->Clipboard(); });
}

int32_t DataCount(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? g->ItemCount(number) : -1;
    });
}

int32_t FindCategoryDate(TFGr*, TFReportRecord* record, TFGraphName name, const void* date, int32_t* result) {
    return findCategory(record, name, date, 12, result, kUnknownGraph);
}

int32_t FindCategoryText(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* text, int32_t* result) {
    return findCategory(record, name, text, 6, result, -13);
}

int32_t FindCategoryDouble(TFGr*, TFReportRecord* record, TFGraphName name, double value, int32_t* result) {
    return findCategory(record, name, &value, 4, result, -13);
}

int32_t FindSeries(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return int32_t(g->SeriesByName(series ? series : u"")); });
}

int32_t GetData(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, double* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) { return g->ItemNumber(series, item, 1); });
}

int32_t GetDataOfKind(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int16_t kind,
                      double* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) { return g->ItemNumber(series, item, kind); });
}

int32_t GetDataPieExplode(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t* percentage, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return g->ItemPieExplode(series, item, percentage); });
}

int32_t DataStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                       int32_t colourKind, int32_t* colour, int32_t* result) {
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return refused(g->ItemColor(series, item, kind, colour)); });
}

int32_t DataStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int16_t* style,
                      int16_t* width, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return refused(g->ItemLine(series, item, style, width)); });
}

int32_t DataStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int16_t* pattern, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return refused(g->ItemFill(series, item, pattern)); });
}

int32_t DataStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int32_t* symbol, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t got = 0;
        int32_t answer = g->ItemSymbol(series, item, &got);
        if (answer >= 0 && symbol) *symbol = got;
        return refused(answer);
    });
}

int32_t GetDataDateTime(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                        TFDateTime* value, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        if (!value) return -1;
        std::memset(value, 0, sizeof(TFDateTime));
        return g->ItemDateTime(series, item, kind, value) != 0 ? -1 : 1;
    });
}

int32_t GetDataString(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                      char16_t** text, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        const char16_t* got = g->ItemString(series, item, kind);
        if (text) *text = const_cast<char16_t*>(got);
        return got ? 1 : -1;
    });
}

int32_t GetDataValue(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                     double* value, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        double got = g->ItemNumber(series, item, int16_t(kind));
        if (value) *value = got;
        return 1;
    });
}

int32_t SeriesStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                         int32_t colourKind, int32_t* colour, int32_t* result) {
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(g->SeriesColor(number, kind, colour)) : -1;
    });
}

int32_t SeriesStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int16_t* style,
                        int16_t* width, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(g->SeriesLine(number, style, width)) : -1;
    });
}

int32_t SeriesStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                           int16_t* pattern, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(g->SeriesFill(number, pattern)) : -1;
    });
}

int32_t SeriesStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                           int32_t* symbol, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(g->SeriesSymbol(number, symbol)) : -1;
    });
}

int32_t SeriesStyleBool(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* flag,
                        int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t number = seriesOf(g, series);
        if (!number) return -1;
        int32_t answer = g->SeriesOverlay(number);
        if (answer < 0) return -1;
        if (flag) *flag = answer;
        return 1;
    });
}

int32_t ObjectAtPointer(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* series, int32_t* item,
                        int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        POINT point{};
        GetCursorPos(&point);
        if (record->window) ScreenToClient(record->window, &point);
        int32_t s = 0, i = 0;
        int32_t kind = g->ClickedObject(point.x, point.y, &s, &i);
        if (kind < 0) return -1;
        if (series) *series = s;
        if (item) *item = i;
        return kind;
    });
}

int32_t Reset(TFGr*, TFReportRecord* record, TFGraphName name, int32_t what, int32_t* result) {
    return graphSlotWriting(record, name, result, [&](TFBusinessGraph* g) {
        if (g->Reset(what) != 0) return;
        redraw(record);
        if (result) *result = 1;
    });
}

int32_t ResetDataColors(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                        int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return changed(record, g->ResetItemColors(series, item)); });
}

int32_t SaveAs(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* file, int32_t type, int32_t flag,
               int32_t option, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t engineType = tfGraphEngineSaveType(type);
        // PDF is written from the graph's picture by the PDF writer, which the
        // engine does not hold yet: nothing is saved.
        if (engineType == 14) return -1;
        int32_t typeWord = flag ? (engineType | 0x8000) : engineType;
        return g->SaveAs(file, engineType, typeWord, option) < 0 ? -1 : 1;
    });
}

int32_t SeriesCount(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        return graph ? graph->SeriesCount() : -1;
    });
}

int32_t SeriesName(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        TFBusinessGraph* graph = tfFindGraphByName(r, name);
        const char16_t* text = graph ? graph->SeriesName(series) : nullptr;
        if (!graph) text = zvshrPoolStrDup(r->heap, kEmptyText, r->groupTag);
        if (result) *result = reinterpret_cast<intptr_t>(text);
        return 1;
    });
}

int32_t SetDataPieExplode(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t percentage, int32_t* result) {
    return graphSlot(record, name, result, [&](TFBusinessGraph* g) {
        int32_t answer = g->SetItemPieExplode(series, item, percentage);
        return answer < 1 ? -1 : changed(record, answer);
    });
}

int32_t SetDataStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t colourKind, int32_t colour, int32_t* result) {
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return changed(record, g->SetItemColor(series, item, kind, colour)); });
}

int32_t SetDataStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int16_t style, int32_t width, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return changed(record, g->SetItemLine(series, item, style, width)); });
}

int32_t SetDataStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                            int32_t pattern, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return changed(record, g->SetItemFill(series, item, pattern)); });
}

int32_t SetDataStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                            int32_t symbol, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](TFBusinessGraph* g) { return changed(record, g->SetItemSymbol(series, item, symbol)); });
}

int32_t SetSeriesStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                            int32_t colourKind, int32_t colour, int32_t* result) {
    return setSeries(record, name, series, result, [&](TFBusinessGraph* g, int32_t number) {
        if (colourKind < 0 || colourKind > 3) return -1;   // no colour of that kind: a failed setting
        return g->SetSeriesColor(number, colourKind, colour);
    });
}

int32_t SetSeriesStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int16_t style,
                           int32_t width, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](TFBusinessGraph* g, int32_t number) { return g->SetSeriesLine(number, style, width); });
}

int32_t SetSeriesStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                              int32_t pattern, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](TFBusinessGraph* g, int32_t number) { return g->SetSeriesFill(number, pattern); });
}

int32_t SetSeriesStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                              int32_t symbol, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](TFBusinessGraph* g, int32_t number) { return g->SetSeriesSymbol(number, symbol); });
}

int32_t SetSeriesStyleBool(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t flag,
                           int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](TFBusinessGraph* g, int32_t number) { return g->SetSeriesOverlay(number, flag); });
}

}  // namespace tfgraph

int32_t tfGraphEngineSaveType(int32_t hostType) {
    if (hostType == 1 || (hostType >= 3 && hostType <= 10)) return hostType;
    switch (hostType) {
    case 15: return 11;
    case 17: return 12;
    case 20: return 13;
    case 19: return 14;
    default: return 2;
    }
}
