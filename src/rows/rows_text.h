/*
 * The report's rows as Describe answers them: as tab-separated text ("data") and as
 * a data( block of definition text ("syntax.data"). The rows are those of the
 * primary buffer: rows given with the definition reach it when the report is set
 * up.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFDateTime;
struct TFDescribeContext;

// The rows as text, rows separated by CR LF, columns by tabs (blob and destroyed
// columns left out), each item in its column's display format. 0, or 1 without a
// table.
int tfDescribeDataText(TFDescribeContext& ctx);

// "data(", every value of every row of the data columns followed by "," ("null "
// for a null item), then ") ". 0, or 1 without a table.
int tfDescribeDataBlock(TFDescribeContext& ctx);

// A text or timestamp value of a data( block: in double quotes, with a tilde before
// every double quote, backslash and tilde.
void tfAppendDataQuoted(std::u16string& out, const char16_t* text);
// A date, time or date-time value of a data( block ("1990-07-14", "12:30:00:000000",
// "1990-07-14 12:30:00:000000"), by the column type.
std::u16string tfDataDateTimeText(uint8_t type, const TFDateTime& value);
