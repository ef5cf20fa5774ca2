/*
 * The crosstab's exported comparison: two source rows compared by one key
 * expression of a crosstab, as the crosstab sorts its source rows before it groups
 * them into column and row keys.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct TFCrosstabSortContext;

// Negative, 0 or positive as source row A (0-based) sorts before, with or after row
// B by the context's key: the column expression of its level in column mode, the row
// expression of its level in row mode; 0 in neither mode.
TF_EXPORT int32_t tfCrosstabSortCmp(TFCrosstabSortContext* context, int32_t rowA, int32_t rowB);
