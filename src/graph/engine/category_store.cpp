/*
 * The category store (category_store.h): finding and inserting categories by the
 * sort, and keeping every series' items at their categories.
 */
#include "graph/engine/category_store.h"

#include <cmath>
#include <vector>

#include "graph/engine/graph.h"
#include "host/shr/sort.h"

namespace {

// Whether a value takes part in an order: a NaN number compares equal to every number,
// so a store holding one is never searched by halves.
bool orderable(BGRValue* value) {
    double number = 0;
    // The comma operator reads the number before testing it; a value of another type passes
    // unread.
    return value->Type() != kBGRNumber || (value->GetDouble(&number), !std::isnan(number));
}

int compareValues(void* context, const void* a, const void* b) {
    const int sign = *static_cast<int*>(context);
    auto* x = *static_cast<BGRValue* const*>(a);
    auto* y = *static_cast<BGRValue* const*>(b);
    // The sorted elements are themselves pointers, so each argument is a pointer to one. The sign
    // turns the ascending comparison into a descending one.
    return sign * x->Compare(y);
}

}  // namespace

void BGRCategoryStore::Destroy(int flag) {
    for (int32_t i = list->Count(); i >= 1; --i) bgrDestroy(list->At(i));
    bgrDestroy(list);
    bgrDestroy(index);
    list = nullptr;
    index = nullptr;
    BGRObject::Destroy(flag);
}

bool BGRCategoryStore::Searchable(BGRValue* value) const {
    // Testing the first category's type is enough, since inOrder promises one type for the whole
    // list. A value of another type goes to the index or the scan.
    return (sort == 1 || sort == 2) && inOrder && list->Count() > 0 && list->At(1)->Type() == value->Type();
}

void BGRCategoryStore::NoteStored(int32_t position) {
    // Once cleared, the flag comes back only through Sort or Clear: a look at two neighbours
    // cannot vouch for the rest.
    if (!inOrder) return;
    BGRValue* here = list->At(position);
    if (!orderable(here)) {
        inOrder = 0;
        return;
    }
    const int sign = sort == 2 ? -1 : 1;
    // Two neighbours suffice because the other categories were in order before. Past either end
    // there is no category to compare with.
    for (int32_t neighbour : {position - 1, position + 1}) {
        BGRValue* other = list->At(neighbour);
        if (!other) continue;
        if (other->Type() != here->Type()) {
            inOrder = 0;
            return;
        }
        const int order = sign * here->Compare(other);
        // With 1, 5, 9 ascending and 12 stored at 2, comparing 12 with the 9 at 3 gives order > 0
        // and clears the flag. Equal neighbours keep it.
        if ((neighbour < position && order < 0) || (neighbour > position && order > 0)) inOrder = 0;
    }
}

int32_t BGRCategoryStore::Find(BGRValue* value) const {
    if (Searchable(value)) {
        // Equal categories stand together in a store in order: the first of them.
        int32_t low = 1, high = list->Count() + 1;
        const int sign = sort == 2 ? -1 : 1;
        // Finds the first category that does not sort before the value. For 20 in 10, 20, 20, 30
        // the pair low/high runs 1/5, 1/3, 1/2, 2/2, giving 2. A value beyond the last category
        // leaves low at Count() + 1.
        while (low < high) {
            const int32_t mid = (low + high) / 2;
            if (sign * list->At(mid)->Compare(value) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return low <= list->Count() && list->At(low)->Compare(value) == 0 ? low : -1;
    }
    const int32_t keyed = index->FirstEqual(value);
    // 0 from the index is a definite absence and becomes -1 here; -1 from the index means no
    // answer, so the scan decides.
    if (keyed >= 0) return keyed > 0 ? keyed : -1;
    for (int32_t i = 1; i <= list->Count(); ++i)
        if (list->At(i)->Compare(value) == 0) return i;
    return -1;
}

int32_t BGRCategoryStore::FindOrInsert(BGRValue* value, int32_t position, bool findFirst) {
    // A negative position is refused even in a sorted store, where the position is otherwise
    // ignored.
    if (position < 0) return -1;
    const int32_t count = list->Count();
    if (sort == 1) {
        int32_t at = count + 1;
        if (Searchable(value)) {
            int32_t low = 1, high = count + 1;
            while (low < high) {
                const int32_t mid = (low + high) / 2;
                if (list->At(mid)->Compare(value) < 0)
                    low = mid + 1;
                else
                    high = mid;
            }
            at = low;
        } else {
            for (int32_t i = 1; i <= count; ++i)
                if (list->At(i)->Compare(value) >= 0) {
                    at = i;
                    break;
                }
        }
        // at is the first category not less than the value, or count + 1. If that one is not
        // equal, the value belongs just before it.
        if (at <= count && list->At(at)->Compare(value) == 0) return at;
        return InsertAt(value, at);
    }
    if (sort == 2) {
        int32_t at = 0;
        if (Searchable(value)) {
            int32_t low = 1, high = count + 1;
            while (low < high) {
                const int32_t mid = (low + high) / 2;
                if (list->At(mid)->Compare(value) >= 0)
                    low = mid + 1;
                else
                    high = mid;
            }
            // low is the first category below the value, so low - 1 is the last at or above it. In
            // 30, 20, 10 a 15 gives 2 and is inserted at 3; a 40 gives 0 and goes to the front.
            at = low - 1;
        } else {
            for (int32_t i = count; i >= 1; --i)
                if (list->At(i)->Compare(value) >= 0) {
                    at = i;
                    break;
                }
        }
        // Among equal categories this answers the last one, where Find answers the first.
        if (at >= 1 && list->At(at)->Compare(value) == 0) return at;
        if (at >= 1) return InsertAt(value, at + 1);
        return InsertAt(value, count ? 1 : 0);
    }
    // Outside the two sorts duplicates are allowed: without findFirst the value is inserted even
    // when an equal category exists.
    if (findFirst) {
        const int32_t found = Find(value);
        if (found > 0) return found;
    }
    return InsertAt(value, position >= 1 && position <= count ? position : 0);
}

int32_t BGRCategoryStore::InsertAt(BGRValue* value, int32_t position) {
    BGRValue* clone = value->CloneOnto(*graph);
    const int32_t count = list->Count();
    // An append shifts no category, so the series are left alone and the index takes in just one
    // more key.
    if (position < 1 || position > count) {
        const int32_t at = list->InsertAt(clone, 0);
        index->Stored(at);
        NoteStored(at);
        graph->MarkChanged();
        return at;
    }
    list->InsertAt(clone, position);
    index->Invalidate();
    for (int32_t s = 1; s <= graph->SeriesCount(); ++s) {
        BGRSeries* series = graph->SeriesAt(s);
        // A series that ends before the position has nothing to shift: with 2 items, an insertion
        // at 3 leaves it as it is.
        if (series->ItemCount() >= position) series->items->InsertAt(series->NewItem(), position);
    }
    NoteStored(position);
    graph->MarkChanged();
    return position;
}

int32_t BGRCategoryStore::SetAt(int32_t position, BGRValue* value) {
    if (position < 1) return 0;
    if (position > list->Count()) position = list->Count() + 1;
    // Cloned before the old category is destroyed, so the value may be that very category, and a
    // clone that throws leaves the store unchanged.
    BGRValue* clone = value->CloneOnto(*graph);
    index->Replacing(position);
    bgrDestroy(list->At(position));
    list->SetAt(position, clone);
    index->Stored(position);
    NoteStored(position);
    graph->MarkChanged();
    return position;
}

int32_t BGRCategoryStore::Delete(BGRValue* value) {
    // Only one equal category goes, the first. inOrder can stay, since taking one out cannot
    // disorder the others.
    const int32_t at = Find(value);
    if (at < 1) return -1;
    // Removing the last category moves no other.
    if (at == list->Count())
        index->Replacing(at);
    else
        index->Invalidate();
    bgrDestroy(list->At(at));
    list->RemoveAt(at);
    for (int32_t s = 1; s <= graph->SeriesCount(); ++s) graph->SeriesAt(s)->DeleteItem(at);
    graph->MarkChanged();
    return 0;
}

void BGRCategoryStore::Clear() {
    for (int32_t i = list->Count(); i >= 1; --i) bgrDestroy(list->At(i));
    list->Clear();
    index->Invalidate();
    for (int32_t s = 1; s <= graph->SeriesCount(); ++s) graph->SeriesAt(s)->DestroyItems();
    inOrder = 1;
}

int32_t BGRCategoryStore::Sort() {
    if (sort != 1 && sort != 2) return -1;
    const int32_t count = list->Count();
    // Only a copy of the pointers is sorted; the list is then rearranged by swaps, which the
    // series can repeat.
    std::vector<BGRValue*> sorted(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) sorted[size_t(i - 1)] = list->At(i);
    int sign = sort == 2 ? -1 : 1;
    if (count > 1) zvshrSortLargeWithContext(sorted.data(), uint32_t(count), sizeof(BGRValue*), compareValues, &sign);
    // Positions before t are settled, so the search starts at t and compares pointers, not values.
    // C, A, B becomes A, C, B and then A, B, C.
    for (int32_t t = 1; t <= count; ++t) {
        int32_t s = t;
        while (list->At(s) != sorted[size_t(t - 1)]) ++s;
        if (s == t) continue;
        // Reached only when something moves, so sorting a list already in its final order keeps a
        // valid index.
        index->Invalidate();
        list->Swap(t, s);
        for (int32_t k = 1; k <= graph->SeriesCount(); ++k) graph->SeriesAt(k)->items->Swap(t, s);
    }
    inOrder = 1;
    // Sorting alone is not enough for binary search: mixed types or a NaN still rule it out.
    for (int32_t i = 1; i <= count && inOrder; ++i)
        if (list->At(i)->Type() != list->At(1)->Type() || !orderable(list->At(i))) inOrder = 0;
    return 0;
}

int32_t BGRCategoryStore::SetSort(int32_t newSort) {
    if (newSort == sort) return 0;
    sort = newSort;
    graph->MarkChanged();
    // While sampleMode is set, regenerating takes the place of sorting. For a sort other than 1 or
    // 2, Sort changes nothing and the present order stays.
    if (graph->sampleMode == 0)
        Sort();
    else
        graph->RegenerateSampleData();
    return 0;
}

BGRCategoryStore* BGRCategoryStore::CopyInto(BGRGraph* target) const {
    auto* copy = target->Make<BGRCategoryStore>(target);
    // Writes straight to the new list, past its index and NoteStored. The index starts stale and
    // is built on first use; inOrder is copied below.
    for (int32_t i = 1; i <= list->Count(); ++i) copy->list->SetAt(i, list->At(i)->CloneOnto(*target));
    copy->sort = sort;
    copy->inOrder = inOrder;
    return copy;
}
