/*
 * The report's rows as Describe answers them: as tab-separated text ("data") and as
 * a data( block of definition text ("syntax.data"). The rows are those the table
 * keeps; until row buffers exist these are the rows given with the definition.
 */
#pragma once

struct TFDescribeContext;

// The rows as text, rows separated by CR LF, columns by tabs (blob and destroyed
// columns left out); in query mode the criteria texts. 0, or 1 without a table.
int tfDescribeDataText(TFDescribeContext& ctx);

// "data(", every value of every row of the data columns followed by "," ("null "
// for a null item), then ") ". 0, or 1 without a table.
int tfDescribeDataBlock(TFDescribeContext& ctx);
