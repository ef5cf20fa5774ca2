/*
 * Result columns of a statement from the table's columns, and the values fetched into
 * them read in the memory form of a column (see result_columns.h).
 */
#include "db/result_columns.h"

#include <cmath>
#include <cstring>

#include "model/table_block.h"

namespace {

// Maps column type codes to interface types and back again at fetch time. A select first picks its
// columns, then binds the result types, checks that the statement's own list fits, and reads each
// fetched value through tfFetchedValueOf. The column list is matched to the results by position,
// so the same list in the same order has to be passed to the binding, the check and the reading.
constexpr uint16_t kFlagBinaryHex = 0x0080;

}  // namespace

ZVDbiResultColumn tfResultColumnFor(const TFResultColumnSource& column) {
    ZVDbiResultColumn c;
    auto set = [&](int32_t bytes, int32_t type) {
        c.bufferSize = bytes;
        c.type = type;
    };
    switch (column.type) {
    case 1:
        set(int32_t(column.width) * 2, ZV_DBI_CHAR);   // UTF-16 with its terminator
        // With the flag set, a width of 22 gives 44 buffer bytes and 10 binary characters; a width
        // below 2 gives 0 instead of a subtraction that goes below zero.
        if (column.flags & kFlagBinaryHex) {
            c.binaryMarker = -3;
            c.binaryChars = column.width >= 2 ? int32_t(column.width - 2) / 2 : 0;
        }
        break;
    case 2: set(80, ZV_DBI_NUMBER); break;
    case 3: set(60, ZV_DBI_DATETIME); break;
    case 4: set(60, ZV_DBI_DATE); break;
    case 5: set(60, ZV_DBI_TIME); break;
    case 6: set(64, ZV_DBI_TIMESTAMP); break;
    case 10:
        set(160, ZV_DBI_DECIMAL);
        c.places = column.places;
        break;
    case 11: set(80, ZV_DBI_REAL); break;
    case 12: set(80, ZV_DBI_LONG); break;
    case 13: set(80, ZV_DBI_ULONG); break;
    default: set(0, 0); break;
    }
    return c;
}

bool tfResultTypeFits(int32_t interfaceType, uint8_t columnType) {
    switch (columnType) {
    case 1:
    case 6: return interfaceType == ZV_DBI_CHAR;
    case 2:
    case 10:
    case 11:
    case 12:
    case 13:
        // Any numeric result suits any numeric column because numberOf can turn each of these
        // types into a double on the way.
        return interfaceType == ZV_DBI_NUMBER || interfaceType == ZV_DBI_DECIMAL || interfaceType == ZV_DBI_LONG ||
               interfaceType == ZV_DBI_ULONG || interfaceType == ZV_DBI_REAL;
    case 3:
    case 4: return interfaceType == ZV_DBI_DATE || interfaceType == ZV_DBI_DATETIME;
    case 5: return interfaceType == ZV_DBI_TIME || interfaceType == ZV_DBI_DATETIME;
    default: return false;
    }
}

namespace {

// The caller has to know the value is numeric: a type not named here is read as an 8-byte double.
// The plain numbers are copied out with memcpy, which needs no alignment of the fetched bytes.
double numberOf(const ZVDbiResultColumn& rc, const uint8_t* v) {
    switch (rc.type) {
    case ZV_DBI_DECIMAL: return zvshrDecimalToDouble(reinterpret_cast<const TFDecimal*>(v));
    case ZV_DBI_LONG: { int32_t x; std::memcpy(&x, v, 4); return x; }
    case ZV_DBI_ULONG: { uint32_t x; std::memcpy(&x, v, 4); return x; }
    case ZV_DBI_REAL: { float x; std::memcpy(&x, v, 4); return x; }
    default: { double x; std::memcpy(&x, v, 8); return x; }
    }
}

// std::llround without its call for the values a long column can hold: x - trunc(x)
// is exact, so halves round away from zero as llround rounds them.
long long roundedHalfAway(double x) {
    // The test is written negated so that a NaN, which fails every comparison, goes to llround
    // too. Below the limit, 2.5 truncates to 2, leaves 0.5 and becomes 3, and -2.5 becomes -3.
    if (!(std::fabs(x) < 4294967296.0)) return std::llround(x);
    double whole = std::trunc(x);
    if (std::fabs(x - whole) >= 0.5) whole += std::copysign(1.0, x);
    return (long long)whole;
}

}  // namespace

const void* tfFetchedValueOf(const ZVDbiResultColumn& rc, uint8_t columnType, TFFetchedValue& scratch) {
    // The value block starts with a 4-byte indicator, negative for null, and the value follows
    // after prefixSize bytes. The result points into the block or into scratch, so it must be used
    // before either is filled again.
    int32_t indicator;
    std::memcpy(&indicator, rc.valueBlock, 4);
    if (indicator < 0) return nullptr;
    const uint8_t* v = rc.valueBlock + rc.prefixSize;
    switch (columnType) {
    case 1:
    case 6: return v;
    case 3:
    case 4:
    case 5: std::memcpy(&scratch.dateTime, v, sizeof scratch.dateTime); break;
    case 10:
        // A decimal result is copied whole; going through a double could lose digits.
        if (rc.type == ZV_DBI_DECIMAL)
            std::memcpy(&scratch.decimal, v, sizeof scratch.decimal);
        else
            zvshrDecimalFromDouble(&scratch.decimal, numberOf(rc, v));
        break;
    case 11: scratch.real = float(numberOf(rc, v)); break;
    case 12:   // a long result goes in as it came, any other number rounded
        if (rc.type == ZV_DBI_LONG) std::memcpy(&scratch.integer, v, sizeof scratch.integer);
        else scratch.integer = int32_t(roundedHalfAway(numberOf(rc, v)));
        break;
    case 13:
        if (rc.type == ZV_DBI_ULONG) std::memcpy(&scratch.unsignedInteger, v, sizeof scratch.unsignedInteger);
        else scratch.unsignedInteger = uint32_t(roundedHalfAway(numberOf(rc, v)));
        break;
    default: scratch.number = numberOf(rc, v); break;
    }
    return &scratch;
}

TFFetchRoad tfFetchRoadOf(const ZVDbiResultColumn& rc, uint8_t columnType, bool inlineCell) {
    // Tested before inlineCell, so a one-byte text column takes this road whether or not its cell
    // is inline; marker -3 keeps binary columns off it.
    if (rc.oneByteText && rc.binaryMarker != -3) return TFFetchRoad::NarrowText;
    if (!inlineCell) return TFFetchRoad::Stored;
    // The straight roads need matching types: a long result for a number column, for example, goes
    // by Stored.
    if (columnType == 12 && rc.type == ZV_DBI_LONG) return TFFetchRoad::Long;
    if (columnType == 2 && rc.type == ZV_DBI_NUMBER) return TFFetchRoad::Number;
    const bool timeType = rc.type == ZV_DBI_DATE || rc.type == ZV_DBI_TIME || rc.type == ZV_DBI_DATETIME;
    if ((columnType == 3 || columnType == 4 || columnType == 5) && timeType) return TFFetchRoad::DateTime;
    return TFFetchRoad::Stored;
}

std::vector<uint16_t> tfColumnsReadBySelect(const TFTableBlock* table) {
    std::vector<uint16_t> columns;
    // Slot 0 of the descriptors is skipped: a descriptorCount of 5 means columns 1 to 4.
    for (uint16_t c = 1; c < table->descriptorCount; ++c)
        if (tfColumnReadBySelect(table->columns[c])) columns.push_back(c);
    return columns;
}

int tfBindTableResults(ZVDbiTransaction* statement, const TFTableBlock* table, const std::vector<uint16_t>& columns) {
    std::vector<ZVDbiWantedType> wanted;
    wanted.reserve(columns.size());
    for (uint16_t c : columns) {
        const TFTableColumn& column = table->columns[c];
        // A number of any numeric column comes as a double and is converted into the
        // column's type as the number of a typed expression of the other back end is.
        const int32_t type = tfResultTypeFits(ZV_DBI_NUMBER, column.type)
                                 ? ZV_DBI_NUMBER
                                 : tfResultColumnFor({column.type, 0, column.places, column.flags, false}).type;
        // One entry is added per column, in list order. The type alone is taken from
        // tfResultColumnFor, so the width of 0 passed to it does not matter.
        wanted.push_back({type, 0});
    }
    return zvshrDbiBindInputAs(statement, wanted.data(), wanted.size());
}

bool tfTableResultsFit(ZVDbiTransaction* statement, const TFTableBlock* table, const std::vector<uint16_t>& columns) {
    ZVList* results = zvshrDbiOwnColumns(statement);
    // Equal counts are required first, which keeps columns[at] in range during the walk below.
    if (results == nullptr || zvshrListCount(results) != columns.size()) return false;
    size_t at = 0;
    for (void* item = zvshrListFirst(results); item != nullptr; item = zvshrListNext(results), ++at)
        if (!tfResultTypeFits(static_cast<ZVDbiResultColumn*>(item)->type, table->columns[columns[at]].type))
            return false;
    return true;
}
