/*
 * The small naming rules of a crosstab: which list items are plain names, the base
 * name a value's columns are named from, the heading label of a value and the
 * function name of an aggregate value. The generators and the rebuild name and head
 * their columns by these rules alone.
 */
#pragma once
#include <string>
#include <string_view>

// Whether the text is an expression rather than a plain name: longer than 390
// characters, not starting with a letter, or holding any of ( + ) * - / : % = ' ".
bool tfCrosstabIsExpressionText(std::u16string_view text);

// The base name of a value: the argument of fn(argument for crosstab) up to its first
// blank when it is a plain name, a plain value name itself, otherwise "val".
std::u16string tfCrosstabValueBaseName(std::u16string_view value);

// The heading label of a value: "fn of argument" ("val" for an argument that is not a
// plain name) in the host's heading form; " " for a value without a parenthesis.
std::u16string tfCrosstabValueLabel(std::u16string_view value);

// The function name of a value (the text before its first parenthesis), empty when
// it has none.
std::u16string tfCrosstabFunctionName(std::u16string_view value);

// The host's heading form of a name ("unit_price" -> "Unit Price").
std::u16string tfCrosstabHeadingOf(std::u16string_view name);
