/*
 * The exported series, category and item functions: thin layers over the series,
 * the category store and the value objects, with the argument checks and answers.
 */
#include "bgr_graph.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "graph/engine/painter_context.h"

namespace {

// Null stands for a missing series as well as a missing item, so callers test one pointer. A
// caller that also needs the series looks it up itself, and a non-null item then proves that the
// series exists.
BGRItem* itemOf(BGRGraph* g, int32_t s, int32_t i) {
    BGRSeries* series = g->SeriesAt(s);
    return series ? series->ItemAt(i) : nullptr;
}

// Packs a line type into one word: the style in the low byte, the width from bit 8 up. Style 2
// with width 3 gives 2 | 0x300 = 0x302. Style 5 and the two marker values are kept bare and the
// width is dropped, because the item getters compare the whole word with kBGRAsSeries and a width
// in it would break that match.
int32_t styleWord(int32_t style, int32_t width) {
    return style == 5 || style == kBGRAsSeries || style == kBGRUndefinedStyle ? style : style | (width << 8);
}

// The part number picks the colour: 0 the colour, 1 the background, 2 the shade, as the exported
// wrappers pass it. The graph is marked changed once SetColour returns, whatever it answers, and
// that answer goes back to the host unaltered.
int32_t setSeriesColour(BGRGraph* g, int32_t s, int32_t part, int32_t colour) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] {
        const int32_t answer = series->SetColour(part, colour);
        g->MarkChanged();
        return answer;
    });
}

// A null destination is accepted here and still answers 0, so the answer tells only whether the
// series exists. The other series getters that take a pointer, such as the overlay and the symbol,
// refuse null with -1.
int32_t getSeriesColour(BGRGraph* g, int32_t s, int32_t part, int32_t* colour) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    if (colour) *colour = series->Colour(part);
    return 0;
}

// The mark comes before the lookup, so the graph counts as changed even when the item is missing
// and -1 is answered. setSeriesColour looks up first and leaves the graph unmarked in that case.
int32_t setItemColour(BGRGraph* g, int32_t s, int32_t i, int32_t part, int32_t colour) {
    g->MarkChanged();
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    return bgrGuard(-1, [&] { return item->SetColour(part, colour); });
}

// The category value from a host value, with the category axis's tick text.
int32_t hostCategory(BGRGraph* g, const BGRHostValue* value, BGRValue** out) {
    // Folds each conversion failure into -2, the code the host-value category functions give back.
    // After a 0 the caller owns the value in out and must end it with bgrDestroy.
    return BGRValue::FromHostValue(g, g->categoryAxis->axisText, value, out) == 0 ? 0 : -2;
}

// Shared by setting and inserting. One host value is the item's value; two are the category and
// then the value. Each refusal has its own code: -1 for the series, index or pointer, -2 for the
// count, -3 and -4 for converting the first or second value, -5 for a type the graph does not
// accept. Each exit after a conversion has to destroy what was made so far.
int32_t itemObData(BGRGraph* g, int32_t s, int32_t i, const BGRHostValue* values, int32_t count, bool insert) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series || i < 0 || !values) return -1;
    if (count != 1 && count != 2) return -2;
    // Bit 0 of the flags marks a null host value. One null of a pair is enough to make the whole
    // item null. This is settled before any conversion, so there is no value to destroy on this
    // path.
    if ((values[0].flags & 1) || (count == 2 && (values[1].flags & 1))) return series->SetItemNull(i);
    BGRValue* first = nullptr;
    if (BGRValue::FromHostValue(series, series->itemText, &values[0], &first) != 0) return -3;
    BGRValue* second = nullptr;
    if (count == 1) {
        // A lone value is checked under kind 2, with no category type to weigh it against; a pair
        // is judged as a whole by AcceptDataTypes.
        if (!g->AcceptDataType(2, first->Type())) {
            bgrDestroy(first);
            return -5;
        }
    } else {
        if (BGRValue::FromHostValue(series, series->itemText, &values[1], &second) != 0) {
            // Only the first value exists here, as the second conversion has just failed.
            bgrDestroy(first);
            return -4;
        }
        // Both values must exist before this test, since it needs the two types together. A
        // refusal therefore has two values to destroy.
        if (!g->AcceptDataTypes(first->Type(), second->Type())) {
            bgrDestroy(first);
            bgrDestroy(second);
            return -5;
        }
    }
    // With a count of 1 the category stays null and the first value becomes the item's value. With
    // a count of 2 the first value moves to the category and the second becomes the item's value.
    BGRValue* category = count == 2 ? first : nullptr;
    BGRValue* value = count == 2 ? second : first;
    // The series takes the value; the category is copied where it is kept.
    const int32_t placed = series->PlaceItem(i, category, value, insert);
    // The category is still owned here whatever PlaceItem answered, so it is destroyed before
    // either return. The value must not be touched any more, since the series has it.
    bgrDestroy(category);
    if (insert) return placed;
    // Setting reports success as 0, not as a position: 3 becomes 0, while 0 and negative codes
    // pass unchanged. Inserting has already returned the position itself.
    return placed >= 1 ? 0 : placed;
}

}  // namespace

// ---- series

TF_EXPORT int32_t BGR_GetSeriesCount(BGRGraph* g) { return g->series ? g->SeriesCount() : 0; }
TF_EXPORT BGRSeries* BGR_GetSeriesBySequence(BGRGraph* g, int32_t s) { return g->SeriesAt(s); }
TF_EXPORT int32_t BGR_GetSeriesByName(BGRGraph* g, const char16_t* name) { return g->FindSeries(name); }
TF_EXPORT int32_t BGR_CreateSeries(BGRGraph* g, const char16_t* name, int32_t s) {
    // Only the low 16 bits of the answer are kept and then sign-extended, so a result of 65535
    // reaches the host as -1.
    return bgrGuard(-1, [&] { return int32_t(int16_t(g->CreateSeries(name, s))); });
}
TF_EXPORT int32_t BGR_DestroySeries(BGRGraph* g, int32_t s) {
    return bgrGuard(-1, [&] { return g->DestroySeries(s); });
}
TF_EXPORT const char16_t* BGR_GetSeriesName(BGRGraph* g, int32_t s) {
    BGRSeries* series = g->SeriesAt(s);
    return series ? series->Name() : nullptr;
}
TF_EXPORT int32_t BGR_SetSeriesName(BGRGraph* g, int32_t s, const char16_t* name) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] { return series->SetName(name); });
}
TF_EXPORT int32_t BGR_SetSeriesLabel(BGRGraph* g, int32_t s, const char16_t* label) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] { return series->SetLabel(label); });
}
// The destination is tested before the series, so -1 means a null pointer and -2 a missing series.
// The symbol, line type and line colour getters keep the same two codes.
TF_EXPORT int32_t BGR_GetSeriesOverlay(BGRGraph* g, int32_t s, int32_t* flag) {
    if (!flag) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    *flag = series->overlay;
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesOverlay(BGRGraph* g, int32_t s, int32_t flag) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    // The series is given its own position along with the flag, as the call would otherwise carry
    // only the series pointer.
    return bgrGuard(-1, [&] { return series->SetOverlay(flag, s); });
}
TF_EXPORT int32_t BGR_GetSeriesBitmapEnum(BGRGraph* g, int32_t s, int32_t* symbol) {
    if (!symbol) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    *symbol = series->symbol;
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesBitmapEnum(BGRGraph* g, int32_t s, int32_t symbol) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] { return series->SetSymbol(symbol); });
}
// Answers the style byte alone, without the width. A missing series still writes
// kBGRUndefinedStyle before the -2, so a host that ignores the answer does not read a stale style.
TF_EXPORT int32_t BGR_GetSeriesLineType(BGRGraph* g, int32_t s, int16_t* style) {
    if (!style) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) {
        *style = kBGRUndefinedStyle;
        return -2;
    }
    *style = int16_t(series->lineStyle & 0xFF);
    return 0;
}
// Undoes styleWord: a stored 0x302 comes back as style 2 and width 3. A bare style such as 5 gives
// width 0. Both destinations are required, and both are written even when the series is missing.
TF_EXPORT int32_t BGR_GetSeriesLineTypeEx(BGRGraph* g, int32_t s, int16_t* style, int16_t* width) {
    if (!style || !width) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) {
        *style = kBGRUndefinedStyle;
        *width = 0;
        return -2;
    }
    *style = int16_t(series->lineStyle & 0xFF);
    *width = int16_t(series->lineStyle >> 8);
    return 0;
}
// Takes the word as it will be stored, with the width already in the bits above the low byte. No
// range is checked. Hosts with a separate style and width use the Ex form, which packs them first.
TF_EXPORT int32_t BGR_SetSeriesLineType(BGRGraph* g, int32_t s, int32_t word) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    series->lineStyle = word;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesLineTypeEx(BGRGraph* g, int32_t s, int16_t style, int16_t width) {
    return BGR_SetSeriesLineType(g, s, styleWord(style, width));
}
TF_EXPORT int32_t BGR_GetSeriesLineColor(BGRGraph* g, int32_t s, int32_t* colour) {
    if (!colour) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    // The line's own fill wins over the series's general style, and 0 is answered when there is
    // neither. Reading only chooses between the two and never creates a line style, which is left
    // to the setter.
    BGRFillStyle* style = series->lineFill ? series->lineFill : series->Style();
    *colour = style ? style->colour.Value() : 0;
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesLineColor(BGRGraph* g, int32_t s, int32_t colour) {
    BGRSeries* series = g->SeriesAt(s);
    // The general style is a precondition: a series without one answers -1 and is never asked for
    // a line style of its own.
    if (!series || !series->Style()) return -1;
    return bgrGuard(-1, [&] {
        BGRFillStyle* style = series->OwnLineStyle();
        g->MarkChanged();
        return style->colour.Set(colour);
    });
}
// These six wrappers fix the part numbers, 0 for the colour, 1 for the background and 2 for the
// shade. The item functions further down use the same numbers, so a change here has to be made
// there too.
TF_EXPORT int32_t BGR_GetSeriesColor(BGRGraph* g, int32_t s, int32_t* c) { return getSeriesColour(g, s, 0, c); }
TF_EXPORT int32_t BGR_GetSeriesBkColor(BGRGraph* g, int32_t s, int32_t* c) { return getSeriesColour(g, s, 1, c); }
TF_EXPORT int32_t BGR_GetSeriesShadeColor(BGRGraph* g, int32_t s, int32_t* c) { return getSeriesColour(g, s, 2, c); }
TF_EXPORT int32_t BGR_SetSeriesColor(BGRGraph* g, int32_t s, int32_t c) { return setSeriesColour(g, s, 0, c); }
TF_EXPORT int32_t BGR_SetSeriesBkColor(BGRGraph* g, int32_t s, int32_t c) { return setSeriesColour(g, s, 1, c); }
TF_EXPORT int32_t BGR_SetSeriesShadeColor(BGRGraph* g, int32_t s, int32_t c) { return setSeriesColour(g, s, 2, c); }
TF_EXPORT int32_t BGR_GetSeriesFill(BGRGraph* g, int32_t s, int16_t* pattern) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    if (pattern) *pattern = int16_t(series->Pattern());
    return 0;
}
TF_EXPORT int32_t BGR_SetSeriesFill(BGRGraph* g, int32_t s, int32_t pattern) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    // Marked before the pattern is set, so the graph counts as changed even if SetPattern refuses
    // the value.
    g->MarkChanged();
    return bgrGuard(-1, [&] { return series->SetPattern(pattern); });
}

// ---- categories

TF_EXPORT int32_t BGR_GetCategoryCount(BGRGraph* g) { return g->categories ? g->categories->Count() : -1; }

TF_EXPORT const char16_t* BGR_GetCategoryLabel(BGRGraph* g, int32_t i) {
    // One buffer serves all calls, so a label formatted into it lasts only until the next category
    // that is not a string is read. A host that needs two labels at once has to copy the first.
    static char16_t label[128];
    BGRValue* value = g->categories->At(i);
    if (!value) return nullptr;
    // A string category answers its text as held: reading it must not turn an absent
    // text into an empty one, which would change what the category equals.
    if (value->Type() == kBGRString) {
        const char16_t* text = static_cast<BGRStringValue*>(value)->RawText();
        // An absent text is answered as an empty one, so that null keeps a single meaning for the
        // host: there is no category at this position.
        return text ? text : u"";
    }
    int32_t n = 0;
    value->Format(label, 128, &n);
    return label;
}

TF_EXPORT int32_t BGR_FindCategory(BGRGraph* g, const char16_t* label) {
    return bgrGuard(-1, [&] {
        // The label is wrapped in a temporary value so that the store can compare it with its own
        // values. The probe lives on the stack and is ended with Destroy(0), whereas values made
        // by FromHostValue are ended with bgrDestroy.
        BGRStringValue probe(g->Place(), g->defaultText, label);
        const int32_t found = g->categories->Find(&probe);
        probe.Destroy(0);
        return found;
    });
}
TF_EXPORT int32_t BGR_InsertCategory(BGRGraph* g, int32_t i, const char16_t* label) {
    return bgrGuard(-1, [&] {
        BGRStringValue probe(g->Place(), g->defaultText, label);
        // The probe is ended right after this call, so the store has to keep a copy and never the
        // pointer it is given. The same holds for SetAt below.
        const int32_t at = g->categories->FindOrInsert(&probe, i, true);
        probe.Destroy(0);
        return at;
    });
}
TF_EXPORT int32_t BGR_SetCategoryLabel(BGRGraph* g, int32_t i, const char16_t* label) {
    return bgrGuard(-1, [&] {
        BGRStringValue probe(g->Place(), g->defaultText, label);
        const int32_t at = g->categories->SetAt(i, &probe);
        probe.Destroy(0);
        return at;
    });
}
TF_EXPORT int32_t BGR_DeleteCategory(BGRGraph* g, const char16_t* label) {
    return bgrGuard(-1, [&] {
        BGRStringValue probe(g->Place(), g->defaultText, label);
        const int32_t answer = g->categories->Delete(&probe);
        probe.Destroy(0);
        return answer;
    });
}
// Here -1 stands for a graph without a category store and -2 for a host value that could not be
// converted. The position is narrowed to 16 bits to fit the return type.
TF_EXPORT int16_t BGR_FindCategoryObData(BGRGraph* g, const BGRHostValue* host) {
    if (!g->categories) return -1;
    return bgrGuard(int16_t(-2), [&] {
        BGRValue* value = nullptr;
        // The early return needs no clean-up, since a value is handed over for destruction only
        // after a successful conversion.
        if (hostCategory(g, host, &value) != 0) return int16_t(-2);
        const int32_t found = g->categories->Find(value);
        bgrDestroy(value);
        return int16_t(found);
    });
}
TF_EXPORT int32_t BGR_InsertCategoryObData(BGRGraph* g, int32_t i, const BGRHostValue* host) {
    return bgrGuard(-2, [&] {
        BGRValue* value = nullptr;
        if (hostCategory(g, host, &value) != 0) return -2;
        // The value is only lent to the store; it is destroyed below whether a category was found,
        // inserted or refused.
        const int32_t at = g->categories->FindOrInsert(value, i, true);
        bgrDestroy(value);
        return at;
    });
}
// Shares the -2 for a failed conversion with the insert function above; other answers come
// straight from the store's Delete.
TF_EXPORT int32_t BGR_DeleteCategoryObData(BGRGraph* g, const BGRHostValue* host) {
    return bgrGuard(-2, [&] {
        BGRValue* value = nullptr;
        if (hostCategory(g, host, &value) != 0) return -2;
        const int32_t answer = g->categories->Delete(value);
        bgrDestroy(value);
        return answer;
    });
}

// ---- items

TF_EXPORT int32_t BGR_GetItemCount(BGRGraph* g, int32_t s) {
    BGRSeries* series = g->SeriesAt(s);
    // A missing series answers -1, which keeps it apart from a series that has no items and
    // answers 0.
    return series ? series->ItemCount() : -1;
}
TF_EXPORT int32_t BGR_ItemIsNull(BGRGraph* g, int32_t s, int32_t i) {
    BGRSeries* series = g->SeriesAt(s);
    // An item of a missing series counts as null, so the host gets 1 here and no error code.
    return series ? series->IsNull(i) : 1;
}
TF_EXPORT int32_t BGR_SetItemNull(BGRGraph* g, int32_t s, int32_t i) {
    BGRSeries* series = g->SeriesAt(s);
    return series ? series->SetItemNull(i) : -1;
}
TF_EXPORT int32_t BGR_DeleteItem(BGRGraph* g, int32_t s, int32_t i) {
    BGRSeries* series = g->SeriesAt(s);
    return series ? series->DeleteItem(i) : -1;
}
TF_EXPORT int32_t BGR_SetItem(BGRGraph* g, int32_t s, int32_t i, double value, const char16_t* category) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] {
        const int32_t at = series->SetItemValue(i, category, value);
        // The position is of no use to a host that named it, so it becomes 0; negative codes pass
        // through. BGR_InsertItem does the reverse: it answers the position and folds the negative
        // codes into -1.
        return at < 0 ? at : 0;
    });
}
TF_EXPORT int32_t BGR_InsertItem(BGRGraph* g, int32_t s, int32_t i, double value, const char16_t* category) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    return bgrGuard(-1, [&] {
        const int32_t at = series->InsertItemValue(i, category, value);
        return at < 0 ? -1 : at;
    });
}
TF_EXPORT int32_t BGR_SetItemDouble(BGRGraph* g, int32_t s, int32_t i, const double* values, int32_t count) {
    // The count is tested first, so a wrong count answers -2 even when the series is missing too.
    // Two or three values are accepted, and the first two are the ones read.
    if (count != 2 && count != 3) return -2;
    BGRSeries* series = g->SeriesAt(s);
    if (!series || !values) return -1;
    return bgrGuard(-1, [&] {
        const int32_t at = series->SetItemXY(i, values[0], values[1]);
        return at < 0 ? at : 0;
    });
}
TF_EXPORT int32_t BGR_InsertItemDouble(BGRGraph* g, int32_t s, int32_t i, const double* values, int32_t count) {
    // Three values, which BGR_SetItemDouble accepts, get a code of their own here; any other count
    // but 2 answers -2.
    if (count == 3) return -3;
    if (count != 2) return -2;
    BGRSeries* series = g->SeriesAt(s);
    if (!series || !values) return -1;
    return bgrGuard(-1, [&] { return series->InsertItemXY(i, values[0], values[1]); });
}
TF_EXPORT int32_t BGR_SetItemObData(BGRGraph* g, int32_t s, int32_t i, const BGRHostValue* values, int32_t count) {
    // Passes on the separate codes of itemObData, so the host can tell a refused type (-5) from a
    // failed conversion (-3 or -4).
    return bgrGuard(-1, [&] { return itemObData(g, s, i, values, count, false); });
}
TF_EXPORT int32_t BGR_InsertItemObData(BGRGraph* g, int32_t s, int32_t i, const BGRHostValue* values,
                                       int32_t count) {
    return bgrGuard(-1, [&] {
        const int32_t answer = itemObData(g, s, i, values, count, true);
        // The detailed codes are folded into -1 here; an answer of 0 or more is passed on as it
        // is.
        return answer < 0 ? -1 : answer;
    });
}
TF_EXPORT double BGR_GetItemNumber(BGRGraph* g, int32_t s, int32_t i, int32_t axis) {
    BGRSeries* series = g->SeriesAt(s);
    // Items count from 1. The range is tested before the axis, so even axis 2, which only echoes
    // the series number, gives 0.0 for an item outside the series.
    if (!series || i < 1 || i > series->ItemCount()) return 0.0;
    if (axis == 2) return s;
    BGRItem* item = series->ItemAt(i);
    // Axis 0 reads the item's x and axis 1 its value; any other axis leaves null and so answers
    // 0.0.
    BGRValue* value = !item ? nullptr : axis == 0 ? item->x : axis == 1 ? item->value : nullptr;
    if (!value) return 0.0;
    double number = 0;
    // A value that cannot be read as a number is placed by its position instead: the third item
    // then answers 3.0. That differs from a missing value, which has already answered 0.0.
    return value->GetDouble(&number) == 0 ? number : double(i);
}
TF_EXPORT const char16_t* BGR_GetItemString(BGRGraph* g, int32_t s, int32_t i, int32_t axis) {
    // For axis 0 the item number is used as the category number, and the series is not looked at.
    // The text can be the shared label buffer of BGR_GetCategoryLabel, with its short life.
    if (axis == 0) return BGR_GetCategoryLabel(g, i);
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return nullptr;
    if (axis == 2) return series->Name();
    BGRItem* item = series->ItemAt(i);
    const char16_t* text = nullptr;
    // Only a value that can give a text answers here; a missing item, a value without text and an
    // unknown axis all fall through to null.
    if (axis == 1 && item && item->value && item->value->GetText(&text) == 0) return text;
    return nullptr;
}
TF_EXPORT int32_t BGR_GetItemDateTime(BGRGraph* g, int32_t s, int32_t i, int32_t axis, const BGRDateTime** out) {
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -1;
    // Axis 2 has no date: the series number is the answer itself and out stays unwritten. Hosts
    // must therefore not read each answer other than 0 as a failure.
    if (axis == 2) return s;
    if (axis != 0 && axis != 1) return -1;
    BGRItem* item = series->ItemAt(i);
    BGRValue* value = !item ? nullptr : axis == 0 ? item->x : item->value;
    TFDateTime* record = nullptr;
    if (!value || value->DateTimeRecord(&record) != 0) return -1;
    // The record is handed out under the public type without conversion, so TFDateTime and
    // BGRDateTime must keep the same layout.
    if (out) *out = reinterpret_cast<const BGRDateTime*>(record);
    return 0;
}

TF_EXPORT int32_t BGR_GetItemColor(BGRGraph* g, int32_t s, int32_t i, int32_t* colour) {
    BGRSeries* series = g->SeriesAt(s);
    BGRItem* item = itemOf(g, s, i);
    // One test covers both pointers: itemOf finds an item only through an existing series, so the
    // series can be used freely below.
    if (!item || !colour) return -1;
    *colour = item->Colour(0);
    // In a pie, an item that still has the series's colour is reported with the default colour for
    // its number, so slices differ without being coloured one by one. The test compares colours,
    // so an item set on purpose to the series's colour is treated the same way.
    if (g->baseType == kBGRPie && item->Colour(0) == series->Colour(0)) *colour = BGRDefaultColor(i);
    return 0;
}
// Follows the pie rule of BGR_GetItemColor. The test is on part 0 and not on the shade, so that
// shade and colour switch to the default together; the shade is then derived from the default
// colour. Otherwise the item's own part 2 is answered.
TF_EXPORT int32_t BGR_GetItemShadeColor(BGRGraph* g, int32_t s, int32_t i, int32_t* colour) {
    BGRSeries* series = g->SeriesAt(s);
    BGRItem* item = itemOf(g, s, i);
    if (!item || !colour) return -1;
    *colour = g->baseType == kBGRPie && item->Colour(0) == series->Colour(0) ? BGRShadeOf(BGRDefaultColor(i))
                                                                             : item->Colour(2);
    return 0;
}
TF_EXPORT int32_t BGR_GetItemBkColor(BGRGraph* g, int32_t s, int32_t i, int32_t* colour) {
    BGRItem* item = itemOf(g, s, i);
    if (!item || !colour) return -1;
    *colour = item->Colour(1);
    return 0;
}
TF_EXPORT int32_t BGR_SetItemColor(BGRGraph* g, int32_t s, int32_t i, int32_t c) { return setItemColour(g, s, i, 0, c); }
TF_EXPORT int32_t BGR_SetItemBkColor(BGRGraph* g, int32_t s, int32_t i, int32_t c) { return setItemColour(g, s, i, 1, c); }
TF_EXPORT int32_t BGR_SetItemShadeColor(BGRGraph* g, int32_t s, int32_t i, int32_t c) {
    return setItemColour(g, s, i, 2, c);
}
TF_EXPORT int32_t BGR_GetItemFill(BGRGraph* g, int32_t s, int32_t i, int16_t* pattern) {
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    if (pattern) *pattern = int16_t(item->Pattern());
    return 0;
}
TF_EXPORT int32_t BGR_SetItemFill(BGRGraph* g, int32_t s, int32_t i, int32_t pattern) {
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    g->MarkChanged();
    return bgrGuard(-1, [&] { return item->SetPattern(pattern); });
}
// Gives the item a fresh copy of the series's style but keeps its fill pattern. The order matters:
// the pattern is read first, because adopting the copy replaces the style it comes from.
TF_EXPORT int32_t BGR_ResetItemColors(BGRGraph* g, int32_t s, int32_t i) {
    BGRSeries* series = g->SeriesAt(s);
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    return bgrGuard(-1, [&] {
        const int32_t pattern = item->Pattern();
        // The copy is made in the item's own place, so later changes to the item's colours do not
        // reach the series.
        item->AdoptStyle(series->Style()->CopyInto(item->Place(), series->Style()->Cache()));
        item->Style()->SetPattern(pattern);
        // The line style goes as well, or an own line colour would outlast the reset.
        item->DropLineStyle();
        g->MarkChanged();
        return 0;
    });
}
// A missing item is no error: the symbol is kBGRUndefinedStyle and the answer 0. An item set to
// kBGRAsSeries answers the series's symbol, so the host sees the symbol in effect and not the
// marker.
TF_EXPORT int32_t BGR_GetItemBitmapEnum(BGRGraph* g, int32_t s, int32_t i, int32_t* symbol) {
    if (!symbol) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    BGRItem* item = series->ItemAt(i);
    *symbol = !item ? kBGRUndefinedStyle : item->symbol == kBGRAsSeries ? series->symbol : item->symbol;
    return 0;
}
TF_EXPORT int32_t BGR_SetItemBitmapEnum(BGRGraph* g, int32_t s, int32_t i, int32_t symbol) {
    BGRSeries* series = g->SeriesAt(s);
    BGRItem* item = itemOf(g, s, i);
    // kBGRNamedSymbol is refused because this function is given only a number, with no name to
    // load a bitmap by.
    if (!item || symbol == kBGRNamedSymbol) return -1;
    return bgrGuard(-1, [&] {
        // The old symbol is released while the item still holds its number and bitmap; both are
        // replaced below.
        item->ReleaseSymbol();
        item->symbol = symbol;
        g->MarkChanged();
        // Symbol 0 and kBGRAsSeries need no bitmap, so the work ends once the number is stored.
        if (symbol == 0 || symbol == kBGRAsSeries) return 0;
        char16_t resource[64];
        // By now the new number is stored and the graph marked, so a -2 from here on means that
        // the bitmap is missing, not that the old symbol was kept.
        if (!BGRSymbolName(symbol, resource)) return -2;
        item->bitmap = series->Painter()->symbols->Load(resource);
        return item->bitmap ? 0 : -2;
    });
}
TF_EXPORT int32_t BGR_GetItemLineType(BGRGraph* g, int32_t s, int32_t i, int16_t* style) {
    int16_t width = 0;
    // The width is read into a local and dropped, since the full getter refuses a null width.
    return BGR_GetItemLineTypeEx(g, s, i, style, &width);
}
// The width is cleared before the lookups, so both early exits leave it at 0. A missing series
// answers -2, but a missing item answers 0 with kBGRUndefinedStyle.
TF_EXPORT int32_t BGR_GetItemLineTypeEx(BGRGraph* g, int32_t s, int32_t i, int16_t* style, int16_t* width) {
    if (!style || !width) return -1;
    BGRSeries* series = g->SeriesAt(s);
    *width = 0;
    if (!series) {
        *style = kBGRUndefinedStyle;
        return -2;
    }
    BGRItem* item = series->ItemAt(i);
    if (!item) {
        *style = kBGRUndefinedStyle;
        return 0;
    }
    // The marker is compared as a whole word, before it is split. With a series word of 0x201 and
    // an item set to kBGRAsSeries, the host gets style 1 and width 2.
    const int32_t word = item->lineStyle == kBGRAsSeries ? series->lineStyle : item->lineStyle;
    *style = int16_t(word & 0xFF);
    *width = int16_t(word >> 8);
    return 0;
}
// Stores the word unchecked. Passing kBGRAsSeries makes the item follow the series's line type
// again.
TF_EXPORT int32_t BGR_SetItemLineType(BGRGraph* g, int32_t s, int32_t i, int32_t word) {
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    item->lineStyle = word;
    g->MarkChanged();
    return 0;
}
TF_EXPORT int32_t BGR_SetItemLineTypeEx(BGRGraph* g, int32_t s, int32_t i, int16_t style, int16_t width) {
    return BGR_SetItemLineType(g, s, i, styleWord(style, width));
}
TF_EXPORT int32_t BGR_GetItemLineColor(BGRGraph* g, int32_t s, int32_t i, int32_t* colour) {
    if (!colour) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    BGRItem* item = series->ItemAt(i);
    // The nearest setting wins: the item's line fill, then a style the item owns, then the
    // series's line fill, then the series's style. An item coloured on its own so keeps its colour
    // in its line even if the series has a line colour. A missing item falls through to the series
    // and still answers 0.
    BGRFillStyle* style = item && item->lineFill ? item->lineFill
                          : item && item->OwnsStyle() ? item->Style()
                          : series->lineFill ? series->lineFill
                                             : series->Style();
    *colour = style ? style->colour.Value() : 0;
    return 0;
}
TF_EXPORT int32_t BGR_SetItemLineColor(BGRGraph* g, int32_t s, int32_t i, int32_t colour) {
    BGRItem* item = itemOf(g, s, i);
    if (!item) return -1;
    return bgrGuard(-1, [&] {
        BGRFillStyle* style = item->OwnLineStyle();
        // -2 keeps an item without a line style apart from a missing item, and returns before the
        // graph is marked.
        if (!style) return -2;
        g->MarkChanged();
        return style->colour.Set(colour);
    });
}
TF_EXPORT int32_t BGR_GetItemPieExplodePercent(BGRGraph* g, int32_t s, int32_t i, int32_t* percent) {
    if (!percent) return -1;
    BGRSeries* series = g->SeriesAt(s);
    if (!series) return -2;
    BGRItem* item = series->ItemAt(i);
    if (!item) return -1;
    *percent = item->explode;
    return 0;
}
TF_EXPORT int32_t BGR_SetItemPieExplodePercent(BGRGraph* g, int32_t s, int32_t i, int32_t percent) {
    g->MarkChanged();
    BGRItem* item = itemOf(g, s, i);
    // The range is 0 to 500, both included. A value outside it is refused and not clamped: 501
    // answers -1 and leaves the old percentage, though the graph is already marked changed.
    if (!item || percent < 0 || percent > 500) return -1;
    item->explode = percent;
    return 0;
}
