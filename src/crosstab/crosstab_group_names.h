/*
 * The expression of an object copied into a further column key group: the names of
 * the first group's columns and objects that it reads are replaced by the names of
 * the group's own, so that the copy, compiled by name against the crosstab's table,
 * reads its group's values. Only whole names are replaced: not the names of called
 * functions, nor anything inside quoted strings.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

struct ZVHeap;

// Pairs of a name of the first group and the name that stands for it in the group.
using TFCrosstabGroupNames = std::vector<std::pair<std::u16string, std::u16string>>;

// The expression text with every name the list holds (case ignored) replaced by its
// group's name; the rest of the text, blanks and line breaks included, as it was.
std::u16string tfCrosstabRenameForGroup(ZVHeap* heap, const std::u16string& text, const TFCrosstabGroupNames& names);
