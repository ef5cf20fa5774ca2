/*
 * The graph slots: each finds the report's graph object by name and calls the graph
 * engine's exports on its engine graph, adding the answer codes and the repaint of
 * the report window after a change.
 */
#include <cstring>

#include "api/graph_slots.h"
#include "control/graph_pdf.h"
#include "bgr_graph.h"
#include "host/shr/datetime.h"
#include "host/shr/heap.h"
#include "model/report_object.h"
#include "platform/input.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_current.h"

namespace tfgraph {
namespace {

// Reads, changes and saves the graphs of a report through the graph engine, looking each graph up
// by name afresh on every call, so no graph pointer is kept here between calls. A slot wraps its
// engine call in a lambda. graphSlot stores what the lambda returns, while graphSlotWriting and
// setSeries let the work write the result itself, so a refused change can leave it untouched.
// Slots that name a series first turn the name into a number with seriesOf. Changing slots repaint
// through redraw, and only once the engine has accepted the change.
constexpr int32_t kUnknownGraph = -14;
constexpr uint16_t kPointedValue = 0x0D00;
// This is the engine's number, compared after tfGraphEngineSaveType has run. The host's number for
// the same type is 19; a host type of 14 maps to 2 and does not select the PDF path.
constexpr int32_t kEnginePdf = 14;

// Null stands both for a record without a report object and for a name that is not found, so
// callers that must tell the two apart need the check made before this call.
BGRGraph* graphNamed(TFReportRecord* record, const char16_t* name) {
    return record->reportObject ? record->reportObject->FindGraphByName(name) : nullptr;
}

// Runs the work on the named graph: -13 without a report object (the answer 0), -14
// for a name that is no graph (the answer 1), else the work's answer in the result.
template <class Result, class Work>
int32_t graphSlot(TFReportRecord* record, const char16_t* name, Result* result, Work&& work) {
    // The work runs only with a graph that was found, so the lambdas passed in use it without a
    // null check. The code is converted to the result's type: a slot with a double result reports
    // an unknown graph as -14.0.
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        return graph ? Result(work(graph)) : Result(kUnknownGraph);
    });
}

// The same for a slot that may leave its result as it was: the work writes it.
template <class Result, class Work>
int32_t graphSlotWriting(TFReportRecord* record, const char16_t* name, Result* result, Work&& work) {
    // The lambda returns 1 whether or not the work succeeded, so only the result can tell the
    // caller of a refusal. A work that fails after the lookup must return without writing to keep
    // that rule.
    return tfQuietSlotOr13(record, result, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        if (!graph) {
            if (result) *result = Result(kUnknownGraph);
            return 1;
        }
        work(graph);
        return 1;
    });
}

// The null rectangle marks the whole client area for painting, and FALSE leaves the background
// unerased. UpdateWindow then paints at once instead of waiting for the message queue, so the
// change is visible before the slot returns. A record with no window is simply not painted.
void redraw(const TFReportRecord* record) {
    if (!record->window) return;
    InvalidateRect(record->window, nullptr, FALSE);
    UpdateWindow(record->window);
}

// -1 when the engine refused (below 0), else the report is redrawn and 1.
int32_t changed(TFReportRecord* record, int32_t answer) {
    // Zero counts as success: an engine answer of 0 or 5 repaints and gives 1, while -3 gives -1
    // and leaves the window alone.
    if (answer < 0) return -1;
    redraw(record);
    return 1;
}

// The same folding as in changed, for calls that alter nothing and need no repaint. Despite the
// name it is no yes-or-no test: success gives 1 and a refusal gives -1, both of which are true in
// a condition.
int32_t refused(int32_t answer) { return answer < 0 ? -1 : 1; }

// The colours of an item or a series by kind: 0 its colour, 1 its background, 2 its
// shade, any other its line colour.
int32_t itemColour(BGRGraph* g, int32_t series, int32_t item, int32_t kind, int32_t* colour) {
    switch (kind) {
    case 0: return BGR_GetItemColor(g, series, item, colour);
    case 1: return BGR_GetItemBkColor(g, series, item, colour);
    case 2: return BGR_GetItemShadeColor(g, series, item, colour);
    default: return BGR_GetItemLineColor(g, series, item, colour);
    }
}

// The kinds are numbered as in itemColour, so a colour read with one kind can be set again with
// the same one. The two switches must stay in step, as must the pair for series below.
int32_t setItemColour(BGRGraph* g, int32_t series, int32_t item, int32_t kind, int32_t colour) {
    switch (kind) {
    case 0: return BGR_SetItemColor(g, series, item, colour);
    case 1: return BGR_SetItemBkColor(g, series, item, colour);
    case 2: return BGR_SetItemShadeColor(g, series, item, colour);
    default: return BGR_SetItemLineColor(g, series, item, colour);
    }
}

int32_t seriesColour(BGRGraph* g, int32_t series, int32_t kind, int32_t* colour) {
    switch (kind) {
    case 0: return BGR_GetSeriesColor(g, series, colour);
    case 1: return BGR_GetSeriesBkColor(g, series, colour);
    case 2: return BGR_GetSeriesShadeColor(g, series, colour);
    default: return BGR_GetSeriesLineColor(g, series, colour);
    }
}

// SetSeriesStyleColor lets only 0 to 3 through to here, so the default case stands for kind 3
// alone.
int32_t setSeriesColour(BGRGraph* g, int32_t series, int32_t kind, int32_t colour) {
    switch (kind) {
    case 0: return BGR_SetSeriesColor(g, series, colour);
    case 1: return BGR_SetSeriesBkColor(g, series, colour);
    case 2: return BGR_SetSeriesShadeColor(g, series, colour);
    default: return BGR_SetSeriesLineColor(g, series, colour);
    }
}

// Finds a category by a value record made on the report's heap, freed again in
// every case.
int32_t findCategory(TFReportRecord* record, const char16_t* name, const void* value, uint16_t type,
                     int32_t* result, int32_t missing) {
    return tfRecordSlot(record, result, missing, [&](TFReportRecord* r) {
        // The value record comes from the report's own heap under the record's group tag, so it
        // has to go back to that same heap below.
        auto* lookFor = static_cast<BGRHostValue*>(zvshrPoolAlloc(r->heap, sizeof(BGRHostValue), r->groupTag));
        if (!lookFor) return -1;
        std::memset(lookFor, 0, sizeof(BGRHostValue));
        *lookFor = BGRHostValue{reinterpret_cast<intptr_t>(value), kPointedValue, type, 0};
        BGRGraph* graph = graphNamed(r, name);
        // An unknown graph sets the answer instead of returning early, so that the free on the
        // next line is reached on this path too. The free must stay behind the search, which reads
        // the record.
        int32_t answer = graph ? int32_t(BGR_FindCategoryObData(graph, lookFor)) : kUnknownGraph;
        zvshrPoolFree(r->heap, lookFor);
        return answer;
    });
}

// The series of that name, or 0 when there is none.
int32_t seriesOf(BGRGraph* graph, const char16_t* series) {
    // A null name never reaches the engine. Engine answers below 1 all become 0, so callers need
    // only test for zero: -1 gives 0, and 3 stays 3.
    int32_t number = series ? BGR_GetSeriesByName(graph, series) : 0;
    return number < 1 ? 0 : number;
}

// The setting slots of a series: -14 for a missing graph or series; the result is 1
// (after a redraw) only when the setting and the refresh succeed, else unwritten.
template <class Set>
int32_t setSeries(TFReportRecord* record, const char16_t* name, const char16_t* series, int32_t* result, Set&& set) {
    return graphSlotWriting(record, name, result, [&](BGRGraph* graph) {
        int32_t number = seriesOf(graph, series);
        // A missing series is reported with the same -14 as a missing graph, so a caller of these
        // slots cannot tell the two apart. The reading slots give -1 for a missing series instead.
        if (!number) {
            if (result) *result = kUnknownGraph;
            return;
        }
        // The engine keeps no picture of the graph before it is drawn, so a setting
        // needs no refresh beyond the redraw.
        if (set(graph, number) < 0) return;
        // Reached only when the setting gave 0 or more. On a refusal the result keeps what the
        // caller had in it, so a caller who wants to notice one must preset it to something other
        // than 1 or -14.
        redraw(record);
        if (result) *result = 1;
    });
}

const char16_t kEmptyText[] = u"";

}  // namespace

int32_t CategoryCount(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    // The result is written here rather than by the wrapper, which is why it is checked for null.
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        if (result) *result = graph ? BGR_GetCategoryCount(graph) : kUnknownGraph;
        return 1;
    });
}

int32_t CategoryName(TFGr*, TFReportRecord* record, TFGraphName name, int32_t category, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        // The label is passed on as the pointer the engine gave, with no copy made here. For an
        // unknown graph it is the address of a static constant, which outlives the call but is no
        // heap block and must not be freed.
        const char16_t* label = graph ? BGR_GetCategoryLabel(graph, category) : kEmptyText;
        if (result) *result = reinterpret_cast<intptr_t>(label);
        return 1;
    });
}

int32_t Clipboard(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    return graphSlot(record, name, result, [](BGRGraph* g) { return BGR_Clipboard(g); });
}

int32_t DataCount(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        // An unknown series gives -1 and an unknown graph -14, so both differ from a series that
        // has no items.
        int32_t number = seriesOf(g, series);
        return number ? BGR_GetItemCount(g, number) : -1;
    });
}

int32_t FindCategoryDate(TFGr*, TFReportRecord* record, TFGraphName name, const void* date, int32_t* result) {
    // Date passes -14 as the missing code where the text and double slots pass -13. Keep the
    // difference if the three are ever merged.
    return findCategory(record, name, date, 12, result, kUnknownGraph);
}

int32_t FindCategoryText(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* text, int32_t* result) {
    return findCategory(record, name, text, 6, result, -13);
}

int32_t FindCategoryDouble(TFGr*, TFReportRecord* record, TFGraphName name, double value, int32_t* result) {
    return findCategory(record, name, &value, 4, result, -13);
}

int32_t FindSeries(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* result) {
    // This slot does not go through seriesOf: a null name is searched for as an empty one, and
    // engine answers below 1 reach the caller. The answer is cut to 16 bits with its sign, so
    // 65535 would come out as -1.
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return int32_t(int16_t(BGR_GetSeriesByName(g, series ? series : u""))); });
}

int32_t GetData(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, double* result) {
    // The number itself is the result, so there is no separate success code; GetDataValue is the
    // slot that keeps value and code apart. The kind is fixed at 1 here.
    return graphSlot(record, name, result, [&](BGRGraph* g) { return BGR_GetItemNumber(g, series, item, 1); });
}

int32_t GetDataOfKind(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int16_t kind,
                      double* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) { return BGR_GetItemNumber(g, series, item, kind); });
}

int32_t GetDataPieExplode(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t* percentage, int32_t* result) {
    // The engine's own answer is the result, not folded to 1 or -1 as in the style slots.
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return BGR_GetItemPieExplodePercent(g, series, item, percentage); });
}

int32_t DataStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                       int32_t colourKind, int32_t* colour, int32_t* result) {
    // Kinds outside 0 to 2 are not refused but read as the line colour: -5 and 7 both become 3.
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return refused(itemColour(g, series, item, kind, colour)); });
}

int32_t DataStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int16_t* style,
                      int16_t* width, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return refused(BGR_GetItemLineTypeEx(g, series, item, style, width)); });
}

int32_t DataStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int16_t* pattern, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return refused(BGR_GetItemFill(g, series, item, pattern)); });
}

int32_t DataStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int32_t* symbol, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        // The engine writes to a local, so the caller may pass a null symbol, and a refused read
        // leaves the caller's value as it was.
        int32_t got = 0;
        int32_t answer = BGR_GetItemBitmapEnum(g, series, item, &got);
        if (answer >= 0 && symbol) *symbol = got;
        return refused(answer);
    });
}

int32_t GetDataDateTime(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                        TFDateTime* value, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        if (!value) return -1;
        // Cleared before the engine is asked, so a failed read leaves zeros and not an old date.
        std::memset(value, 0, sizeof(TFDateTime));
        const BGRDateTime* got = nullptr;
        // Success is exactly 0 here, unlike the style calls where any answer from 0 up will do.
        // The engine hands back a pointer to its date, which is copied byte by byte; the size
        // assertion guards that copy.
        if (BGR_GetItemDateTime(g, series, item, kind, &got) != 0 || !got) return -1;
        static_assert(sizeof(BGRDateTime) == sizeof(TFDateTime));
        std::memcpy(value, got, sizeof(TFDateTime));
        return 1;
    });
}

int32_t GetDataString(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                      char16_t** text, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        const char16_t* got = BGR_GetItemString(g, series, item, kind);
        // The text stays the engine's; the cast only fits the slot's signature and gives no leave
        // to write to it. When there is no string, null is stored and the result is -1.
        if (text) *text = const_cast<char16_t*>(got);
        return got ? 1 : -1;
    });
}

int32_t GetDataValue(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item, int32_t kind,
                     double* value, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        // The kind is narrowed to 16 bits, so 65537 would be read as 1. The result is 1 for
        // whatever number comes back, as the engine call gives no separate sign of failure.
        double got = BGR_GetItemNumber(g, series, item, int16_t(kind));
        if (value) *value = got;
        return 1;
    });
}

int32_t SeriesStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                         int32_t colourKind, int32_t* colour, int32_t* result) {
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        int32_t number = seriesOf(g, series);
        // An unknown series gives the same -1 as a colour the engine refused.
        return number ? refused(seriesColour(g, number, kind, colour)) : -1;
    });
}

int32_t SeriesStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int16_t* style,
                        int16_t* width, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(BGR_GetSeriesLineTypeEx(g, number, style, width)) : -1;
    });
}

int32_t SeriesStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                           int16_t* pattern, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(BGR_GetSeriesFill(g, number, pattern)) : -1;
    });
}

int32_t SeriesStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                           int32_t* symbol, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        int32_t number = seriesOf(g, series);
        return number ? refused(BGR_GetSeriesBitmapEnum(g, number, symbol)) : -1;
    });
}

int32_t SeriesStyleBool(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t* flag,
                        int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        int32_t number = seriesOf(g, series);
        if (!number) return -1;
        int32_t overlay = 0;
        // The flag is written only after a successful read, so on -1 the caller's value is
        // unchanged.
        if (BGR_GetSeriesOverlay(g, number, &overlay) < 0) return -1;
        if (flag) *flag = overlay;
        return 1;
    });
}

// The graph part under the mouse pointer: the pointer in the report window's client
// coordinates, made relative to the graph object (of row 1).
int32_t ObjectAtPointer(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* series, int32_t* item,
                        int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        POINT p{0, 0};
        GetCursorPos(&p);
        // The point is converted in place, from screen to client to object coordinates. Each step
        // expects the output of the one before, so the order is fixed.
        ScreenToClient(record->window, &p);
        if (tfClientToObject(record->window, name, &p, 1) < 0) return -1;
        int32_t kind = 0, s = 0, i = 0;
        // The three locals start at 0, so whatever the engine does not fill in is reported as 0.
        // The kind of the part becomes the slot's result, and series and item are written whatever
        // the kind is.
        BGR_GetClickedObject(g, BGRPoint{p.x, p.y}, &kind, &s, &i);
        if (series) *series = s;
        if (item) *item = i;
        return kind;
    });
}

int32_t Reset(TFGr*, TFReportRecord* record, TFGraphName name, int32_t what, int32_t* result) {
    return graphSlotWriting(record, name, result, [&](BGRGraph* g) {
        // Any answer but 0 counts as a failure and leaves the result unwritten, which is stricter
        // than setSeries, where positive answers pass.
        if (BGR_Reset(g, what) != 0) return;
        redraw(record);
        if (result) *result = 1;
    });
}

int32_t ResetDataColors(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                        int32_t* result) {
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return changed(record, BGR_ResetItemColors(g, series, item)); });
}

// The graph's data in a file of the host's save type, or the graph alone as a PDF.
int32_t SaveAs(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* file, int32_t type, int32_t flag,
               int32_t option, int32_t* result) {
    const int32_t engineType = tfGraphEngineSaveType(type);
    // The graph alone as a PDF: -1 when it was not written, never a save reported
    // for a file that does not hold it.
    if (engineType == kEnginePdf)
        return graphSlot(record, name, result,
                         [&](BGRGraph*) { return tfGraphSaveAsPdfOfRecord(record, name, file) < 0 ? -1 : 1; });
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        // The engine gets the plain type and a second copy that carries the flag in bit 0x8000.
        // Host type 15 with the flag set gives type 11 and headings 0x800B; without the flag both
        // are 11.
        const int32_t headings = flag ? engineType | 0x8000 : engineType;
        return refused(BGR_SaveAs(g, file, engineType, headings, option));
    });
}

int32_t SeriesCount(TFGr*, TFReportRecord* record, TFGraphName name, int32_t* result) {
    return tfRecordSlot(record, result, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        // An unknown graph gives -1 here, not the -14 of CategoryCount.
        return graph ? BGR_GetSeriesCount(graph) : -1;
    });
}

int32_t SeriesName(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, intptr_t* result) {
    return tfQuietSlot(record, [&](TFReportRecord* r) {
        BGRGraph* graph = graphNamed(r, name);
        const char16_t* text = graph ? BGR_GetSeriesName(graph, series) : nullptr;
        // Only a missing graph gets the empty text, as a new block on the report's heap, unlike
        // the static text in CategoryName. A null name from the engine for an existing graph is
        // passed on as 0.
        if (!graph) text = zvshrPoolStrDup(r->heap, kEmptyText, r->groupTag);
        if (result) *result = reinterpret_cast<intptr_t>(text);
        return 1;
    });
}

int32_t SetDataPieExplode(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t percentage, int32_t* result) {
    return graphSlot(record, name, result, [&](BGRGraph* g) {
        // The engine answers 0 for a percentage it took.
        return changed(record, BGR_SetItemPieExplodePercent(g, series, item, percentage));
    });
}

int32_t SetDataStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                          int32_t colourKind, int32_t colour, int32_t* result) {
    // Folded as in DataStyleColor, so reading and setting with the same odd kind reach the same
    // colour.
    int32_t kind = colourKind >= 0 && colourKind <= 2 ? colourKind : 3;
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return changed(record, setItemColour(g, series, item, kind, colour)); });
}

int32_t SetDataStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                         int16_t style, int32_t width, int32_t* result) {
    // The width arrives as 32 bits but is cut to 16 for the engine: 65537 would be set as 1.
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return changed(record, BGR_SetItemLineTypeEx(g, series, item, style, int16_t(width))); });
}

int32_t SetDataStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                            int32_t pattern, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return changed(record, BGR_SetItemFill(g, series, item, pattern)); });
}

int32_t SetDataStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, int32_t series, int32_t item,
                            int32_t symbol, int32_t* result) {
    return graphSlot(record, name, result,
                     [&](BGRGraph* g) { return changed(record, BGR_SetItemBitmapEnum(g, series, item, symbol)); });
}

int32_t SetSeriesStyleColor(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                            int32_t colourKind, int32_t colour, int32_t* result) {
    // Unlike SetDataStyleColor, kinds outside 0 to 3 are refused instead of folded. Kind 7 returns
    // -1 to setSeries, which then neither repaints nor writes the result, while for a single item
    // it would set the line colour.
    return setSeries(record, name, series, result, [&](BGRGraph* g, int32_t number) {
        if (colourKind < 0 || colourKind > 3) return -1;   // no colour of that kind: a failed setting
        return setSeriesColour(g, number, colourKind, colour);
    });
}

int32_t SetSeriesStyleLine(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int16_t style,
                           int32_t width, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](BGRGraph* g, int32_t number) { return BGR_SetSeriesLineTypeEx(g, number, style, int16_t(width)); });
}

int32_t SetSeriesStyleFillPat(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                              int32_t pattern, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](BGRGraph* g, int32_t number) { return BGR_SetSeriesFill(g, number, pattern); });
}

int32_t SetSeriesStyleSymType(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series,
                              int32_t symbol, int32_t* result) {
    return setSeries(record, name, series, result,
                     [&](BGRGraph* g, int32_t number) { return BGR_SetSeriesBitmapEnum(g, number, symbol); });
}

int32_t SetSeriesStyleBool(TFGr*, TFReportRecord* record, TFGraphName name, const char16_t* series, int32_t flag,
                           int32_t* result) {
    // The flag goes to the engine as given, not reduced to 0 or 1.
    return setSeries(record, name, series, result,
                     [&](BGRGraph* g, int32_t number) { return BGR_SetSeriesOverlay(g, number, flag); });
}

}  // namespace tfgraph

// There is no error value: 0, negative numbers and gaps such as 11 to 14, 16 and 18 quietly become
// 2, and host type 2 gets there by the default as well. The order is not kept at the end, since 20
// gives 13 but 19 gives 14. SaveAs relies on 14 coming from 19 alone to choose the PDF path.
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
