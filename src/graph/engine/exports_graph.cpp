/*
 * The exported graph-level settings: type, layout switches, 3D view, colours,
 * texts, data types, sorting, reset and sample data.
 */
#include <cstring>

#include "base/message_lookup.h"
#include "bgr_graph.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"

namespace {

// Stores a clamped setting: 1 when clamped, else 0; the graph is marked changed.
template <class T>
int32_t clampInto(BGRGraph* g, T& field, int32_t value, int32_t low, int32_t high) {
    // The lower limit is applied first and then the upper. With limits -90 and 90, a value of 120
    // is stored as 90 and answers 1, while 45 is stored as it is and answers 0. The comparison
    // below uses the value before the cast to the field's type.
    const int32_t kept = std::min(std::max(value, low), high);
    field = T(kept);
    g->MarkChanged();
    return kept == value ? 0 : 1;
}

int32_t setColour(BGRGraph* g, int32_t part, int32_t colour) {
    return bgrGuard(-1, [&] {
        const int32_t answer = g->SetColour(part, colour);
        g->MarkChanged();
        // Sample data is made anew only for parts 0 and 1, the colour and the background, and only
        // after the colour was accepted. A new shade leaves it alone.
        if (part < 2 && answer == 0) g->RegenerateSampleData();
        return answer;
    });
}

int32_t getDataType(BGRAxis* axis, int32_t* type) {
    if (!type) return -1;
    *type = axis->dataType;
    return 0;
}

int32_t setDataType(BGRGraph* g, BGRAxis* axis, int32_t type) {
    // A missing axis answers -2 before the permission is looked at. A graph that does not allow
    // type changes answers -1, and the axis is then not asked.
    if (!axis) return -2;
    if (!g->allowDataTypeChange) return -1;
    return bgrGuard(-1, [&] { return axis->SetDataType(type); });
}

}  // namespace

TF_EXPORT int32_t BGR_Reset(BGRGraph* g, int32_t mode) {
    return bgrGuard(-1, [&] { return g->Reset(mode); });
}

TF_EXPORT int32_t BGR_GetGraphType(BGRGraph* g) { return g->graphType; }
TF_EXPORT int32_t BGR_SetGraphType(BGRGraph* g, int32_t type) {
    return bgrGuard(-1, [&] { return g->SetType(type, false); });
}

TF_EXPORT int32_t BGR_Get3D(BGRGraph* g) { return g->threeD; }
TF_EXPORT int32_t BGR_Set3D(BGRGraph* g, int32_t flag) {
    const int32_t t = g->graphType;
    // Only these five graph types can be switched to 3D. Switching off is allowed for each type,
    // so a graph can always leave 3D. A refusal leaves both the flag and the changed mark as they
    // were.
    if (flag && !(t == 2 || t == 7 || t == 14 || t == 15 || t == 16)) return -1;
    // Stored as 0 or 1 whatever the host passed, unlike the switches below, which keep the number
    // as given.
    g->threeD = flag ? 1 : 0;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_Get3DObjects(BGRGraph* g) { return g->threeDObjects; }
// Takes the flag for any graph type, without the check BGR_Set3D makes.
TF_EXPORT int32_t BGR_Set3DObjects(BGRGraph* g, int32_t flag) {
    g->threeDObjects = flag;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetStacked(BGRGraph* g) { return g->stacked; }
TF_EXPORT int32_t BGR_SetStacked(BGRGraph* g, int32_t flag) {
    g->stacked = flag;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetBorder(BGRGraph* g) { return g->border; }
TF_EXPORT int32_t BGR_SetBorder(BGRGraph* g, int32_t flag) {
    g->border = flag;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetLegend(BGRGraph* g) { return g->legend->position; }
TF_EXPORT int32_t BGR_SetLegend(BGRGraph* g, int32_t position) {
    // The position is stored without a range check, and the getter hands back the same number.
    g->legend->position = position;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_GetXisString(BGRGraph* g) { return g->xIsString; }
TF_EXPORT int32_t BGR_SetXisString(BGRGraph* g, int32_t flag) {
    g->xIsString = flag;
    g->MarkChanged();
    return 0;
}

// The overlap is held as a fraction. The 0.5 rounds to the nearest percent: 29 is stored as 29 *
// 0.01, and multiplying back can fall just under 29, which a plain cast would cut to 28.
TF_EXPORT int32_t BGR_GetOverlap(BGRGraph* g) { return int32_t(g->overlap * 100 + 0.5); }
TF_EXPORT int32_t BGR_SetOverlap(BGRGraph* g, int32_t percent) {
    // Only graph types 1 and 6 take an overlap. The test comes before the mark, so a refused call
    // leaves the graph unchanged.
    if (g->graphType != 1 && g->graphType != 6) return -1;
    g->MarkChanged();
    if (percent < 0) {
        g->overlap = 0;
        return 1;
    }
    // Values outside 0 to 100 are pulled to the nearer end and answer 1: 150 is stored as 1.0. A
    // value inside the range answers 0.
    if (percent > 100) {
        g->overlap = 1.0;
        return 1;
    }
    g->overlap = percent * 0.01;
    return 0;
}
TF_EXPORT int32_t BGR_GetGap(BGRGraph* g) { return int32_t(g->gap * 100 + 0.5); }
// Works like the overlap but for each graph type and with a range of 0 to 999 percent. A value of
// 1500 is stored as 9.99, answers 1 and reads back as 999.
TF_EXPORT int32_t BGR_SetGap(BGRGraph* g, int32_t percent) {
    g->MarkChanged();
    if (percent < 0) {
        g->gap = 0;
        return 1;
    }
    if (percent > 999) {
        g->gap = 9.99;
        return 1;
    }
    g->gap = percent * 0.01;
    return 0;
}
TF_EXPORT int32_t BGR_GetElevation(BGRGraph* g) { return g->Elevation(); }
TF_EXPORT int32_t BGR_SetElevation(BGRGraph* g, int32_t degrees) { return clampInto(g, g->elevation, degrees, -90, 90); }
TF_EXPORT int32_t BGR_GetRotation(BGRGraph* g) { return g->Rotation(); }
TF_EXPORT int32_t BGR_SetRotation(BGRGraph* g, int32_t degrees) { return clampInto(g, g->rotation, degrees, -90, 90); }
TF_EXPORT int32_t BGR_GetPerspective(BGRGraph* g) { return g->Perspective(); }
TF_EXPORT int32_t BGR_SetPerspective(BGRGraph* g, int32_t value) {
    // The lowest perspective is 1, so a 0 from the host is stored as 1 and answers 1 for clamped.
    return clampInto(g, g->perspective, value, 1, 100);
}
TF_EXPORT int32_t BGR_GetDepth(BGRGraph* g) { return int32_t(g->depth * 100 + 0.5); }
// The depth never falls below 10 percent: a value of 5 is stored as 0.1, answers 1 and reads back
// as 10. The upper end is 500 percent, stored as 5.0.
TF_EXPORT int32_t BGR_SetDepth(BGRGraph* g, int32_t percent) {
    g->MarkChanged();
    if (percent < 10) {
        g->depth = 0.1;
        return 1;
    }
    if (percent > 500) {
        g->depth = 5.0;
        return 1;
    }
    g->depth = percent * 0.01;
    return 0;
}
TF_EXPORT int16_t BGR_GetNullDataPlotOption(BGRGraph* g) { return int16_t(g->nullDataPlotOption); }
TF_EXPORT int32_t BGR_SetNullDataPlotOption(BGRGraph* g, int32_t option) {
    g->nullDataPlotOption = option;
    g->MarkChanged();
    // The answer is 1 on each call and does not mean a clamped value, as it does in the setters
    // above.
    return 1;
}

TF_EXPORT int32_t BGR_GetColor(BGRGraph* g) { return g->Colour(0); }
TF_EXPORT int32_t BGR_GetBkColor(BGRGraph* g) { return g->Colour(1); }
TF_EXPORT int32_t BGR_GetShadeColor(BGRGraph* g) { return g->Colour(2); }
TF_EXPORT int32_t BGR_SetColor(BGRGraph* g, int32_t colour) { return setColour(g, 0, colour); }
TF_EXPORT int32_t BGR_SetBkColor(BGRGraph* g, int32_t colour) { return setColour(g, 1, colour); }
TF_EXPORT int32_t BGR_SetShadeColor(BGRGraph* g, int32_t colour) { return setColour(g, 2, colour); }
// Takes the same path as BGR_SetColor, with part 0; the call below matches BGR_SetBkColor in the
// same way, with part 1. Both can make the sample data anew.
TF_EXPORT int32_t BGR_SetAllColors(BGRGraph* g, int32_t colour) { return setColour(g, 0, colour); }
TF_EXPORT int32_t BGR_SetAllBkColors(BGRGraph* g, int32_t colour) { return setColour(g, 1, colour); }
TF_EXPORT int32_t BGR_GetFill(BGRGraph* g) { return g->Pattern(); }
TF_EXPORT int32_t BGR_SetFill(BGRGraph* g, int32_t pattern) {
    return bgrGuard(-1, [&] {
        g->MarkChanged();
        return g->SetPattern(pattern);
    });
}

// A graph without a title object answers null, and TitleText is asked only when there is one.
TF_EXPORT const char16_t* BGR_GetTitle(BGRGraph* g) { return g->title ? g->TitleText() : nullptr; }
TF_EXPORT int32_t BGR_SetTitle(BGRGraph* g, const char16_t* title) {
    return bgrGuard(-1, [&] { return g->SetTitle(title); });
}

TF_EXPORT int32_t BGR_GetDisplayAttributes(BGRGraph* g, int32_t index, BGRDisplayAttributes* record) {
    BGRText* text = g->TextObject(index);
    if (!text || !record) return -1;
    text->GetDisplayAttributes(record);
    return 0;
}

// Changes one of the graph's texts with the painted state held at 0 for the time of the change.
// The text is given its own current data type along with the record.
TF_EXPORT int32_t BGR_SetDisplayAttributes(BGRGraph* g, int32_t index, const BGRDisplayAttributes* record) {
    BGRText* text = g->TextObject(index);
    if (!text || !record) return -1;
    return bgrGuard(-1, [&] {
        const int32_t painted = g->painted;
        g->painted = 0;
        const int32_t answer = text->SetDisplayAttributes(record, text->DataType());
        // A negative answer is a refusal: the default expressions are left alone and the graph is
        // not marked.
        if (answer >= 0) {
            g->DefaultExpressions(false);
            g->MarkChanged();
        }
        // Restored after accepted and refused records alike, and only after DefaultExpressions,
        // which therefore still runs with the state at 0.
        g->painted = painted;
        return answer;
    });
}

TF_EXPORT int16_t BGR_GetFontHeight(BGRGraph* g, int32_t index) {
    BGRText* text = g->TextObject(index);
    // A font height can itself be negative in Windows, so a minus sign alone does not tell the
    // host that the text is missing.
    return text ? int16_t(text->Font().lfHeight) : int16_t(-1);
}

TF_EXPORT int32_t BGR_SetFontHeight(BGRGraph* g, int32_t index, int16_t height) {
    BGRText* text = g->TextObject(index);
    if (!text) return -1;
    // Written straight into the text's font, past the display attributes, so the default
    // expressions are not renewed as they are above.
    text->Font().lfHeight = height;
    g->MarkChanged();
    return 0;
}

TF_EXPORT const char16_t* BGR_GetClickedObjectTypeName(int32_t kind) {
    static char16_t name[40];
    // Kinds below 50 count from string 1600 and the others from 1562: kind 3 loads 1603, kind 50
    // loads 1612. The buffer is shared by all calls, so a name lasts until the next one is asked
    // for.
    tfLoadString(int16_t(kind < 50 ? 1600 + kind : 1562 + kind), name, 40);
    return name;
}

TF_EXPORT int32_t BGR_GetSeriesDataType(BGRGraph* g, int32_t* type) { return getDataType(g->seriesAxis, type); }
TF_EXPORT int32_t BGR_GetCategoryDataType(BGRGraph* g, int32_t* type) { return getDataType(g->categoryAxis, type); }
TF_EXPORT int32_t BGR_GetValueDataType(BGRGraph* g, int32_t* type) { return getDataType(g->valueAxis, type); }
TF_EXPORT int32_t BGR_SetSeriesDataType(BGRGraph* g, int32_t type) { return setDataType(g, g->seriesAxis, type); }
TF_EXPORT int32_t BGR_SetCategoryDataType(BGRGraph* g, int32_t type) { return setDataType(g, g->categoryAxis, type); }
TF_EXPORT int32_t BGR_SetValueDataType(BGRGraph* g, int32_t type) { return setDataType(g, g->valueAxis, type); }
// Opens or closes the three type setters above. The graph is not marked changed, since the flag
// only governs later calls.
TF_EXPORT int32_t BGR_SetAllowDataTypeChange(BGRGraph* g, int32_t flag) {
    g->allowDataTypeChange = flag;
    return 0;
}
TF_EXPORT int32_t BGR_ValidItemDataType(BGRGraph* g, int32_t kind, int32_t type) {
    if (!g) return -1;
    // The guard's fallback is 0 here and not -1, because -1 is already the answer for a null
    // graph.
    return bgrGuard(0, [&] { return g->AcceptDataType(kind, type); });
}

TF_EXPORT int32_t BGR_GetSeriesSort(BGRGraph* g, int32_t* sort) {
    // A null destination is skipped and the answer is still 0; the category getter below does the
    // same.
    if (sort) *sort = g->seriesSort;
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesSort(BGRGraph* g, int32_t sort) {
    return bgrGuard(-1, [&] { return g->SetSeriesSort(sort); });
}
TF_EXPORT int32_t BGR_GetCategorySort(BGRGraph* g, int32_t* sort) {
    if (sort) *sort = g->categories->SortCode();
    return 0;
}
TF_EXPORT int32_t BGR_SetCategorySort(BGRGraph* g, int32_t sort) {
    // The category order is kept by the category store and not by the graph, so the store must
    // exist before this call.
    return bgrGuard(-1, [&] { return g->categories->SetSort(sort); });
}

TF_EXPORT int32_t BGR_CreateSampleData(BGRGraph* g, int32_t several) {
    return bgrGuard(-1, [&] { return g->CreateSampleData(several != 0, false); });
}
TF_EXPORT int32_t BGR_CreateTestData(BGRGraph* g) {
    // Uses the same generator as the sample data, but with the first switch fixed at false and the
    // second at true, so the host has nothing to choose.
    return bgrGuard(-1, [&] { return g->CreateSampleData(false, true); });
}
