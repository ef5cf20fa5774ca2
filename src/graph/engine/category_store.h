/*
 * The categories of a graph: one value per category, 1-based, kept ascending,
 * descending or in the order given. Inserting a category before the end inserts a
 * null item at its place in every series, so that items keep following their
 * categories; sorting carries every series' items along.
 *
 * While a sorted store is in order (every category of one type, none put out of
 * order by SetAt) the place of a value is found by binary search; otherwise the first
 * equal category comes from a keyed index (category_index.h) and the first greater one
 * from the scan. Every way answers what the scan would.
 */
#pragma once
#include <cstdint>

#include "graph/engine/category_index.h"
#include "graph/engine/ptr_list.h"

struct BGRGraph;
class BGRValue;

class BGRCategoryStore : public BGRObject {
public:
    BGRCategoryStore(BGRPlace place, BGRGraph* graph)
        : BGRObject(place), graph(graph), list(Make<BGRList<BGRValue>>()), index(Make<BGRCategoryIndex>(list)) {}
    void Destroy(int flag) override;

    int32_t Count() const { return list->Count(); }
    BGRValue* At(int32_t position) const { return list->At(position); }
    // The first category that compares equal, or -1.
    int32_t Find(BGRValue* value) const;
    // The position of the value, inserting a clone by the sort when it is new.
    int32_t FindOrInsert(BGRValue* value, int32_t position, bool findFirst);
    int32_t SetAt(int32_t position, BGRValue* value);
    // Inserts a clone at the position (0 or past the end: appended).
    int32_t InsertAt(BGRValue* value, int32_t position);
    int32_t Delete(BGRValue* value);
    void Clear();
    // Sort 1 or 2 (else -1), items following.
    int32_t Sort();
    int32_t SetSort(int32_t newSort);
    int32_t SortCode() const { return sort; }
    // A copy for another graph with each value cloned there.
    BGRCategoryStore* CopyInto(BGRGraph* target) const;

private:
    bool Searchable(BGRValue* value) const;
    void NoteStored(int32_t position);

    BGRGraph* graph;
    BGRList<BGRValue>* list;
    BGRCategoryIndex* index;
    int32_t sort = 1;
    int32_t inOrder = 1;
};
