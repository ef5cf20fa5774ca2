/*
 * The table's columns as the result columns of a statement: which columns take part
 * (no computed, blob or deleted ones), the buffer size and interface type each column
 * type gets, the statement's own list bound to the column types, and the values
 * fetched read in the memory form of a column.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Whether every byte of the text is ASCII: its one-byte form is then the bytes themselves.
inline bool tfIsAscii(const char* p, size_t n) {
    size_t i = 0;
    for (uint64_t word; i + 8 <= n; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// How a fetched cell reaches its column of the table: straight from the back end's
// value for the forms most rows bring (an integer into a long, a number into a
// number, a date or time text into its inline cell, an ASCII text into a column that
// keeps texts one byte a unit), or stored into its result column and read from there
// as tfFetchedValueOf reads it, for every other cell.
enum class TFFetchRoad : uint8_t { Stored, Long, Number, DateTime, NarrowText };
TFFetchRoad tfFetchRoadOf(const ZVDbiResultColumn& rc, uint8_t columnType, bool inlineCell);
// The cell's value by its straight road, in the column's memory form in `scratch` (an
// ASCII text is its own bytes and takes nothing there); false when the cell has to be
// stored instead: it is not of the road's form, or the road would not read it exactly
// as the stored road does.
// Inline: a retrieve asks it for every cell.
inline bool tfStraightValue(TFFetchRoad road, const ZVDbiResultColumn& rc, const ZVDbiCell& cell,
                            TFFetchedValue& scratch) {
    switch (road) {
    case TFFetchRoad::Long:
        if (cell.kind != ZVDbiCellKind::Integer || cell.integer < INT32_MIN || cell.integer > INT32_MAX) return false;
        scratch.integer = int32_t(cell.integer);
        return true;
    case TFFetchRoad::Number:
        if (cell.kind == ZVDbiCellKind::Real) scratch.number = cell.real;
        else if (cell.kind == ZVDbiCellKind::Integer) scratch.number = double(cell.integer);
        else return false;
        return true;
    case TFFetchRoad::DateTime: return zvshrDbiCellDateTime(cell, rc.type, &scratch.dateTime);
    case TFFetchRoad::NarrowText: return cell.kind == ZVDbiCellKind::Text && tfIsAscii(cell.data, cell.size);
    case TFFetchRoad::Stored: return false;
    }
    return false;
}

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
