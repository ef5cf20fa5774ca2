/*
 * Exported name generation: the names of generated columns and computed fields of a
 * table block, made valid (lower case, letters, digits, "_" and "$", a letter first,
 * at most 390 characters).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct ZVHeap;

// What the namer reads of a database column description.
struct TFGenColumnDesc {
    const char16_t* databaseName;   // as the database gives it ("dbo.orders.id"), or null
    const char16_t* tableName;      // the column's table, or null
    int32_t computed;               // nonzero for a computed column
    int32_t baseColumn;             // nonzero when the computed column rests on a base column
};

// The name of a generated column or computed field: "compute_%4.4d" for a computed
// column without a base column, "column_%4.4d" without a database name, else the part
// of the database name after its last "." (prefixed by the table name and "_" with two
// or more tables); "_t" when tFlag is set; "_%d" of index + 1 when count is not 1 and
// index is not negative; then made valid. A new text on the heap in the group.
TF_EXPORT char16_t* tfGenTableName(ZVHeap* heap, uint32_t group, int32_t tFlag, int32_t index,
                                   int32_t count, const TFGenColumnDesc* column, int32_t tableCount,
                                   uint32_t unused, int32_t columnNumber);

// The same from a plain name (null: "column_%4.4d"); the name is not split at dots.
TF_EXPORT char16_t* tfGenXTableName(ZVHeap* heap, uint32_t group, int32_t tFlag, int32_t index,
                                    int32_t count, const char16_t* name, uint32_t unused,
                                    int32_t columnNumber);
