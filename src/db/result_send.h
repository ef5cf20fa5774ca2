/*
 * A report's rows sent as the application server's result set, when the engine runs
 * inside the server: the server's dispatch library describes and binds one column
 * per table column and takes the rows of one buffer; decimals go in the server's
 * decimal form (made by its character-set library), dates and times as the server's
 * date-time, texts in code page 1252 cut to their column's width.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFDateTime;
struct TFReportRecord;

// Sends the rows of the buffer of the kind (0 primary, 1 delete, 2 filter) of the
// report, or of the report whose rows it shows. 0 on success; -5 another kind (the
// columns described, no row sent); -10 the dispatch library cannot be loaded, the
// code does not run inside the server, or a decimal cannot be converted; -11 an
// entry of the dispatch library is missing; -12 the server refused a call.
int32_t tfSendResultSet(TFReportRecord* record, int kind);

// The server's 35-byte decimal of a decimal text at the precision and scale into
// `destination`: 0, or -10 when the character-set library or one of its entries is
// missing, or it refuses the text (nothing written).
int32_t tfServerDecimal(const char16_t* text, int32_t precision, int32_t scale, uint8_t* destination);

// The server's date-time of a date-time record: the days since 1900-01-01 (negative
// before it; 0 for a null date) and the time of day in 1/300 seconds, rounded to the
// nearest (0 for a null time).
struct TFServerDateTime {
    int32_t days;
    uint32_t ticks;
};
TFServerDateTime tfServerDateTime(const TFDateTime& value);
