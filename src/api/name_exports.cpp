/*
 * The exported column namers (tf_names.h) over the engine's name generation
 * (generated_names.h).
 */
#include "tf_names.h"

#include "base/generated_names.h"
#include "control/export_guard.h"

// Generates column names, from a column description or from a plain name, with the heap and group
// the caller gives. Both exports run under a boundary without a report. Their unnamed parameter is
// ignored but holds its place in the argument order callers use.
TF_EXPORT char16_t* tfGenTableName(ZVHeap* heap, uint32_t group, int32_t tFlag, int32_t index,
                                   int32_t count, const TFGenColumnDesc* column, int32_t tableCount,
                                   uint32_t /*unused*/, int32_t columnNumber) {
    // Without a description there is nothing to name, so null is answered before the boundary is
    // entered.
    if (column == nullptr) return nullptr;
    return tfExportBoundary(nullptr, static_cast<char16_t*>(nullptr), [&] {
        return tfGenColumnName(heap, group, tFlag, index, count, column, tableCount, columnNumber);
    });
}

TF_EXPORT char16_t* tfGenXTableName(ZVHeap* heap, uint32_t group, int32_t tFlag, int32_t index,
                                    int32_t count, const char16_t* name, uint32_t /*unused*/,
                                    int32_t columnNumber) {
    return tfExportBoundary(nullptr, static_cast<char16_t*>(nullptr), [&] {
        return tfGenPlainColumnName(heap, group, tFlag, index, count, name, columnNumber);
    });
}
