/*
 * The report's rows as Describe answers them: as tab-separated text ("data") and as
 * a data( block of definition text ("syntax.data"). The rows are those of the
 * primary buffer: rows given with the definition reach it when the report is set
 * up.
 */
#pragma once

struct TFDescribeContext;

// The rows as text, rows separated by CR LF, columns by tabs (blob and destroyed
// columns left out), each item in its column's display format. 0, or 1 without a
// table.
int tfDescribeDataText(TFDescribeContext& ctx);

// "data(", every value of every row of the data columns followed by "," ("null "
// for a null item), then ") ". 0, or 1 without a table.
int tfDescribeDataBlock(TFDescribeContext& ctx);
