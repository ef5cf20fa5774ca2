/*
 * The aggregate stores of a report: for each range (all rows, page, object, each
 * group level) the list of aggregate calls bound to it and their computed values.
 * Group levels keep one set of values per break; breaks are found from the group
 * keys. Values are computed when first read after a change, break by break for the
 * groups, so that a change recomputes only what it can affect.
 */
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "expr/aggregate_value.h"
#include "expr/eval.h"

class TFAggregateStores {
public:
    TFAggregateStores(ZVHeap* heap, ZVGroup group) : heap_(heap), group_(group) {}
    ~TFAggregateStores();
    TFAggregateStores(const TFAggregateStores&) = delete;
    TFAggregateStores& operator=(const TFAggregateStores&) = delete;

    ZVHeap* heap() const { return heap_; }
    ZVGroup group() const { return group_; }

    // Takes the call into the list of its range and answers its slot. A call equal to
    // one already registered shares that slot and is released (`*shared` set); the
    // cumulative sums, the ranked calls and object ranges always get their own.
    uint16_t Register(TFExprAggregate* node, bool* shared);

    // The keys of each group level, outermost level first (not owned): a row starts a
    // break of level n when any key of levels 0..n differs from the row above.
    void SetGroupKeys(std::vector<std::vector<const TFExprNode*>> levels);

    // After rows or items changed (`row` the changed row, -1 for any change; `column`
    // the changed item's column, 0 for any): the values that can depend on the change
    // are dropped (lists that read no such column, and breaks whose rows and bounds
    // are unchanged, keep theirs), and recomputed when read.
    void Changed(const TFEvalContext* ctx, int32_t row = -1, uint16_t column = 0);
    // Recomputes the values of all rows that a change dropped.
    void RecalcTableNow(const TFEvalContext* ctx);

    // The value of a slot for the context's row, or null (no such slot, no row for a
    // group level).
    const TFAggregateValue* Value(const TFEvalContext* ctx, int16_t range, uint16_t slot);
    // The call registered in a slot, or null.
    const TFExprAggregate* Call(int16_t range, uint16_t slot) const;
    // The rows [first, end) of the range that holds the context's row (for a page,
    // the rows the report shows; the whole buffer when it shows none); false without one.
    bool RangeOf(const TFEvalContext* ctx, int16_t range, int32_t* first, int32_t* end);

    // The rows the object range (for graph, for crosstab, for object) covers: [first,
    // end) of the rows evaluated over, until the next call; without one the whole
    // buffer.
    void SetObjectRows(int32_t first, int32_t end) {
        objectFirst_ = first;
        objectEnd_ = end;
        objectRows_ = true;
    }

    // Whether the row (from 0) starts a break of a group level from 0 to `level`: the
    // first row, or one where a key of those levels differs from the row above.
    bool StartsBreak(const TFEvalContext* ctx, int16_t level, int32_t row) const;

    // Range computations so far (one per list and range computed).
    uint64_t computations() const { return computations_; }

private:
    struct Break {
        int32_t first = 0, end = 0;
        bool valid = false;
        std::vector<TFAggregateValue> values;
    };
    struct List {
        std::vector<TFExprAggregate*> nodes;
        bool perRow = false;
        bool valid = false;
        std::vector<TFAggregateValue> values;   // ranges other than groups
        int32_t first = 0, end = 0;             // the rows `values` were computed over
        std::vector<Break> breaks;              // group levels
        bool breaksValid = false;
        std::vector<int32_t> dirtyRows;         // changed since the breaks were built
        bool allDirty = false;
    };

    void ComputeList(const TFEvalContext* ctx, List& list, std::vector<TFAggregateValue>& values, int32_t first,
                     int32_t end);
    void BuildBreaks(const TFEvalContext* ctx, int16_t level, List& list);
    void ReleaseValues(std::vector<TFAggregateValue>& values);
    // Whether the group keys at the changed row still break where the breaks say.
    bool BreaksStillHold(const TFEvalContext* ctx, int16_t level, List& list, int32_t row);
    // Whether rows a and b differ in a key of the levels 0..level.
    bool KeysDiffer(TFEvalContext* visit, int16_t level, int32_t a, int32_t b) const;
    static Break* BreakOf(List& list, int32_t row);

    ZVHeap* heap_;
    ZVGroup group_;
    std::map<int16_t, List> lists_;
    std::vector<std::vector<const TFExprNode*>> groupKeys_;
    bool objectRows_ = false;
    int32_t objectFirst_ = 0, objectEnd_ = 0;
    uint64_t computations_ = 0;
};

// The rows [first, end) the report shows (the page an aggregate over a page covers);
// false, leaving them, when it shows none.
bool tfShownRows(const TFEvalContext* ctx, int32_t* first, int32_t* end);
