/*
 * SQL text services over the tokenizer: where a WHERE clause goes into a select, the
 * expression of one select-list column, and the dot-separated parts of a name. All of
 * them look only at SQL outside quotes and comments.
 */
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The offset at which " where ..." is inserted into a select that has none: before
// GROUP BY, HAVING, ORDER BY, UNION, INTERSECT, EXCEPT, LIMIT, OFFSET or FOR at
// parenthesis depth 0; npos when the criteria go at the end.
size_t zvshrSqlFindWhereInsert(std::u16string_view text);

// The expression of select-list column n (from 1) of the statement's first select,
// without its alias ("a.b AS c" gives "a.b"), trimmed; empty when there is none.
std::u16string zvshrSqlSelectColumn(std::u16string_view text, int n);

// The parts of a dotted name ("owner.table.column"): split at each dot outside double
// quotes, quoted parts kept whole with their quotes; an empty name is one empty part.
std::vector<std::u16string> zvshrSqlSplitName(std::u16string_view name);
