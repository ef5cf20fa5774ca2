/*
 * The table's columns as the result columns of a statement: which columns take part
 * (no computed, blob or deleted ones), the buffer size and interface type each column
 * type gets, the statement's own list bound to the column types, and the values
 * fetched read in the memory form of a column.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/db/dbi.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

struct TFTableBlock;

// What the result columns need of one table column.
struct TFResultColumnSource {
    uint8_t type = 0;            // column type code
    uint32_t width = 0;          // characters of a char column with its terminator
    uint8_t places = 0;
    uint16_t flags = 0;          // 0x0080 binaryhex, 0x2000 deleted
    bool computed = false;
};

// Room for one fetched value in the memory form of any fixed-size column type.
union TFFetchedValue {
    double number;
    float real;
    int32_t integer;
    uint32_t unsignedInteger;
    TFDecimal decimal;
    TFDateTime dateTime;
};

// The fetched value of a result column in the memory form of the column's type, or
// null for a null value. A text is read where the fetch left it and a fixed-size value
// is made in `scratch`: the row store copies either, so nothing is allocated per item.
const void* tfFetchedValueOf(const ZVDbiResultColumn& rc, uint8_t columnType, TFFetchedValue& scratch);

// Whether a result column of the interface type can be read into a column of the
// type code.
bool tfResultTypeFits(int32_t interfaceType, uint8_t columnType);

// The result column of a table column: buffer bytes and interface type by column
// type (0 and 0 for a type that has none).
ZVDbiResultColumn tfResultColumnFor(const TFResultColumnSource& column);


// The table's columns a select fills, in table order (no computed, blob, deleted or
// unselected ones).
std::vector<uint16_t> tfColumnsReadBySelect(const TFTableBlock* table);

// Makes the prepared statement's own result-column list for the table columns, in
// order, one result column each: a result column the database gives no type of its
// own (an expression on SQLite) is fetched as its table column's type takes it,
// whatever its values; for a numeric column as a number, converted into the column's
// type as any fetched number is. Answers the statement's error code.
int tfBindTableResults(ZVDbiTransaction* statement, const TFTableBlock* table, const std::vector<uint16_t>& columns);

// Whether the statement's own list brings exactly one value of a fitting type for
// each of the columns.
bool tfTableResultsFit(ZVDbiTransaction* statement, const TFTableBlock* table, const std::vector<uint16_t>& columns);
