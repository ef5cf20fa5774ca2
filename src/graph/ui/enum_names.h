/*
 * The graph settings the pages show by name: each enumeration's names from the
 * string table, the name of a value, the value of a name, and the validators
 * that turn a foreign value into "undefined" (99). Symbols are named by their
 * bitmaps (graph/engine/symbol_bitmap.h).
 */
#pragma once
#include <cstdint>

enum class BGREnum { DataType, TextObject, LegendPosition, RoundToUnit, ScaleType, TicStyle, ScaleValue, Sort, FontStyle };

constexpr int32_t kBGRUndefined = 99;

// The name of a value, in a buffer of the enumeration's own that the next call for
// the same enumeration overwrites; null when the value is outside the names'
// range or has no name.
const char16_t* BGREnumName(BGREnum kind, int32_t value);
// The value whose name equals `name` exactly (the first when two share a name);
// 99 when none does.
int32_t BGREnumValue(BGREnum kind, const char16_t* name);
// The value when the enumeration holds it, else 99.
int32_t BGREnumValid(BGREnum kind, int32_t value);
// A text index of a graph (0 the graph, 1 to 9 its texts), else 99.
int32_t BGRValidTextIndex(int32_t index);
// A data type given back through `out`: 0 for 1 to 5, -1 otherwise.
int32_t BGRValidDataType(int32_t type, int32_t* out);
