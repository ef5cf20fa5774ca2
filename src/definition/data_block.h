/*
 * The reader of the data( block: rows given with the definition, one value per data
 * column, kept by the table record as its definition rows.
 */
#pragma once

struct TFParseContext;

// Reads values up to (not including) the closing ")": strings, "null", date and time
// literals and numbers (an optional separate "-" before them), stored in the memory
// form of each column's type. 0 on success; 1 without a table record or for a token
// that is no value.
int tfParseDataBlock(TFParseContext* ctx);
