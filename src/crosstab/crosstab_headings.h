/*
 * The key texts a crosstab's value columns stand under, as the table's crosstab data
 * keeps them: one text per column level, the innermost first. The innermost text
 * holds one key per value column, separated by tabs; every outer text holds items
 * "KEY SPAN" separated by tabs, each giving its key to the next SPAN value columns.
 * The writer appends them as Modify clauses, each key escaped for the definition
 * language as it is written; the reader gives each value column its key texts.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFCrosstabModel;
struct TFTableBlock;

// The text with a tilde before each double quote and each tilde.
std::u16string tfCrosstabEscape(std::u16string_view text);

// The crosstab data clauses of the model: "tabulaform.table.crosstabdata=" with the
// innermost keys, then "tabulaform.table.crosstabdata(n)=" for each outer level n.
std::u16string tfCrosstabDataClauses(const TFCrosstabModel& model);

// The key texts of each value column (indexes are table columns; the row-key
// columns get none), outermost level first, from the table's crosstab data for
// `levels` column levels. False when the data does not read against the table: a
// span that is not a number, runs past the last column, or a level whose spans or
// keys do not cover the value columns.
bool tfCrosstabReadHeadings(const TFTableBlock* table, uint16_t rowKeyCount, uint16_t levels,
                            std::vector<std::vector<std::u16string>>& keys);
