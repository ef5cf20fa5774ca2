/*
 * The graph's series (creation in their sorted place, destruction, sorting, colours
 * by position), the data types it accepts, and the queries of its data (graph.h).
 */
#include "graph/engine/graph.h"

#include "graph/engine/colour_value.h"
#include "host/shr/sort.h"

namespace {

// Folds only the 26 letters a to z; accented and other letters are compared by their code unit as
// they stand.
char16_t folded(char16_t c) { return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c; }

// The list's elements are series pointers, so a and b point to pointers. The context is an int of
// 1 or -1 that turns the order round. "Ab" sorts before "abc" when ascending: the first two
// letters fold alike, then the terminating zero is less than C.
int compareNames(void* context, const void* a, const void* b) {
    const int sign = *static_cast<int*>(context);
    const char16_t* x = (*static_cast<BGRSeries* const*>(a))->Name();
    const char16_t* y = (*static_cast<BGRSeries* const*>(b))->Name();
    for (;; ++x, ++y) {
        const char16_t p = folded(*x), q = folded(*y);
        if (p != q) return sign * (p < q ? -1 : 1);
        if (!p) return 0;
    }
}

const char16_t* labelText(BGRSeries* s) {
    const char16_t* text = nullptr;
    s->Label()->GetText(&text);
    return text;
}

}  // namespace

int32_t BGRGraph::FindSeries(const char16_t* name) const {
    if (!name) return -1;
    // An overlay prefix is not part of the stored name, so a search with or without it finds the
    // same series. Positions count from 1, which leaves -1 free for a null or unknown name.
    const char16_t* bare = BGRWithoutOverlayPrefix(name);
    for (int32_t s = 1; s <= SeriesCount(); ++s)
        if (BGRString::Compare(SeriesAt(s)->Name(), bare) == 0) return s;
    return -1;
}

int32_t BGRGraph::CreateSeries(const char16_t* name, int32_t position) {
    if (position < 0) return -1;
    // A name already in use answers with the existing series' position and creates nothing. A null
    // name skips the search, so nameless series are made anew each time.
    if (name) {
        const int32_t existing = FindSeries(name);
        if (existing > 0) return existing;
    }
    const int32_t count = SeriesCount();
    if (position > count) position = count + 1;
    const char16_t* given = name ? name : u"";
    // A sorted graph ignores the requested position. Ascending, the new series goes before the
    // first greater label: with A and C present, B gets position 2.
    if (seriesSort == 1) {
        position = count + 1;
        for (int32_t s = 1; s <= count; ++s)
            if (BGRString::Compare(labelText(SeriesAt(s)), given) > 0) {
                position = s;
                break;
            }
    } else if (seriesSort == 2) {
        // Descending, the search runs from the end and stops at the last greater label: with C and
        // A present, B is placed after C, at position 2. With no greater label it goes first.
        position = 1;
        for (int32_t s = count; s >= 1; --s)
            if (BGRString::Compare(labelText(SeriesAt(s)), given) > 0) {
                position = s + 1;
                break;
            }
    } else if (position == 0) {
        position = count + 1;
    }
    BGRSeries* made = nullptr;
    try {
        made = Make<BGRSeries>(this, given);
        series->InsertAt(made, position);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    if (made->overlay) made->SetOverlay(1, position);
    // A series added at the end moves no other, so only it needs colours and defaults. An
    // insertion shifts the later ones, and since both depend on position, all series are redone.
    if (position == SeriesCount()) {
        made->Recolour(position);
        made->ApplyTypeDefaults(position);
        MarkChanged();
    } else {
        RecolourSeries();
    }
    return position;
}

int32_t BGRGraph::DestroySeries(int32_t position) {
    BGRSeries* gone = SeriesAt(position);
    if (!gone) return -1;
    // The object is destroyed apart from its list entry, so both steps are needed. The series
    // behind it then move up by one and take the colours of their new positions.
    bgrDestroy(gone);
    series->RemoveAt(position);
    RecolourSeries();
    return 0;
}

void BGRGraph::RecolourSeries() {
    for (int32_t s = 1; s <= SeriesCount(); ++s) {
        SeriesAt(s)->Recolour(s);
        SeriesAt(s)->ApplyTypeDefaults(s);
    }
    MarkChanged();
}

void BGRGraph::SortSeries() {
    if (seriesSort != 1 && seriesSort != 2) return;
    // The comparison reads the sign through a pointer to this local, which lives until the sort
    // returns. Any sort code other than 1 or 2 leaves the order alone.
    int sign = seriesSort == 2 ? -1 : 1;
    series->SortWithContext(&sign, compareNames);
}

int32_t BGRGraph::SetSeriesSort(int32_t sort) {
    if (sort == seriesSort) return 0;
    // Stored before the branch because SortSeries reads it. Sample data is generated again instead
    // of being sorted.
    seriesSort = sort;
    MarkChanged();
    if (sampleMode == 0)
        SortSeries();
    else
        RegenerateSampleData();
    return 0;
}

int32_t BGRGraph::AcceptDataType(int32_t axis, int32_t type) {
    BGRAxis* a = Axis(axis);
    if (!a || !a->Takes(type)) return 0;
    // Type 0 still has to pass Takes, but it never changes the axis; nor does a type the axis
    // already has.
    if (type != 0 && type != a->dataType) a->SetDataType(type);
    return 1;
}

int32_t BGRGraph::AcceptDataTypes(int32_t categoryType, int32_t valueType) {
    // Both types are checked before either is set, so a refused value type leaves the category
    // axis as it was.
    if (!categoryAxis->Takes(categoryType) || !valueAxis->Takes(valueType)) return 0;
    if (categoryType != 0 && categoryType != categoryAxis->dataType) categoryAxis->SetDataType(categoryType);
    if (valueType != 0 && valueType != valueAxis->dataType) valueAxis->SetDataType(valueType);
    return 1;
}

int32_t BGRGraph::MaxItemCount() const {
    // Starts from the category count, so categories without items count too: 5 categories and
    // series of 3 and 4 items give 5.
    int32_t most = categories->Count();
    for (int32_t s = 1; s <= SeriesCount(); ++s) most = std::max(most, SeriesAt(s)->ItemCount());
    return most;
}

namespace {

// The value over all items of all series that wins `better`, the first on ties.
template <class Better>
BGRValue* pickValue(const BGRGraph& graph, Better better) {
    BGRValue* chosen = nullptr;
    for (int32_t s = 1; s <= graph.SeriesCount(); ++s) {
        BGRSeries* series = graph.SeriesAt(s);
        for (int32_t i = 1; i <= series->ItemCount(); ++i) {
            BGRItem* item = series->ItemAt(i);
            if (!item || !item->value) continue;
            if (!chosen || better(item->value, chosen)) chosen = item->value;
        }
    }
    return chosen;
}

// Works like pickValue on the items' x values; items without one are passed over, and the answer
// is null when there are none.
template <class Better>
BGRValue* pickX(const BGRGraph& graph, Better better) {
    BGRValue* chosen = nullptr;
    for (int32_t s = 1; s <= graph.SeriesCount(); ++s) {
        BGRSeries* series = graph.SeriesAt(s);
        for (int32_t i = 1; i <= series->ItemCount(); ++i) {
            BGRItem* item = series->ItemAt(i);
            if (!item || !item->x) continue;
            if (!chosen || better(item->x, chosen)) chosen = item->x;
        }
    }
    return chosen;
}

}  // namespace

BGRValue* BGRGraph::SmallestValue() const {
    // Both directions must agree before a value replaces the chosen one, so a pair that does not
    // compare consistently keeps the earlier value.
    return pickValue(*this, [](BGRValue* v, BGRValue* c) { return v->Compare(c) < 0 && c->Compare(v) > 0; });
}

BGRValue* BGRGraph::LargestValue() const {
    return pickValue(*this, [](BGRValue* v, BGRValue* c) { return v->Compare(c) > 0; });
}

BGRValue* BGRGraph::SmallestNonNegativeValue() const {
    // A negative value never replaces the chosen one, and a negative chosen one gives way to the
    // first that is not: -5, 7, 3, -1 ends at 3. The very first value is taken untested, so if all
    // are negative, that one is returned. Values that yield no number are not treated as negative.
    return pickValue(*this, [](BGRValue* v, BGRValue* c) {
        double d = 0;
        if (v->GetDouble(&d) == 0 && d < 0) return false;
        double e = 0;
        if (c->GetDouble(&e) == 0 && e < 0) return true;
        return v->Compare(c) < 0 && c->Compare(v) > 0;
    });
}

BGRValue* BGRGraph::FirstCategory() const {
    // Scatter graphs take their categories from the items' x values, so the extreme has to be
    // searched for; the others use the ends of the category store.
    if (baseType == kBGRScatter)
        return pickX(*this, [](BGRValue* v, BGRValue* c) { return v->Compare(c) < 0 && c->Compare(v) > 0; });
    return categories->At(1);
}

BGRValue* BGRGraph::LastCategory() const {
    if (baseType == kBGRScatter) return pickX(*this, [](BGRValue* v, BGRValue* c) { return v->Compare(c) > 0; });
    return categories->At(categories->Count());
}

double BGRGraph::MostNegativeStack() const {
    double most = 0;
    // Sums the negative values of all series at each position and keeps the lowest sum: -2 and -4
    // at one position give -6, while a 3 there is ignored. Without negative values the answer is
    // 0.
    for (int32_t i = 1; i <= MaxItemCount(); ++i) {
        double sum = 0;
        for (int32_t s = 1; s <= SeriesCount(); ++s) {
            BGRItem* item = SeriesAt(s)->ItemAt(i);
            if (!item || !item->value) continue;
            double v = 0;
            if (item->value->GetDouble(&v) != 0) v = i;
            if (v < 0) sum += v;
        }
        most = std::min(most, sum);
    }
    return most;
}

double BGRGraph::LargestPositiveStack() const {
    double most = 0;
    for (int32_t i = 1; i <= MaxItemCount(); ++i) {
        double sum = 0;
        for (int32_t s = 1; s <= SeriesCount(); ++s) {
            BGRItem* item = SeriesAt(s)->ItemAt(i);
            if (!item || !item->value) continue;
            double v = 0;
            // A value that yields no number counts as its position, so two of them at position 3
            // add 6 to that stack.
            if (item->value->GetDouble(&v) != 0) v = i;
            if (v > 0) sum += v;
        }
        most = std::max(most, sum);
    }
    return most;
}

int32_t BGRGraph::LeadingOverlayCount() const {
    // Stops at the first series that is not an overlay: with overlays at 1, 2 and 4 the answer is
    // 2.
    int32_t n = 0;
    while (n < SeriesCount() && SeriesAt(n + 1)->overlay) ++n;
    return n;
}
