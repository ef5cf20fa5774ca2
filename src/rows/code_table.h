/*
 * A column's code table as its "values" text holds it: entries of a display text, a
 * tab and the data value, each closed by "/" ("//" inside a text stands for one "/";
 * an entry without a tab uses its text for both). Display texts of items are looked
 * up here before the display format is applied.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of a code table.
struct TFCodeEntry {
    std::u16string display, data;
};

// The entries of a values text in order (none for a null text).
std::vector<TFCodeEntry> tfCodeTableEntries(const char16_t* values);
// The values text of the entries: each display text, a tab, the data value and "/",
// with every "/" of a text doubled.
std::u16string tfCodeTableText(const std::vector<TFCodeEntry>& entries);

// The display text of the entry whose data value equals the value's text, or nothing
// when the table is null or has no such entry. Values of numeric columns (`numeric`)
// compare as numbers, so "1" matches "1.0"; all others compare as texts.
std::optional<std::u16string> tfCodeTableDisplay(const char16_t* values, bool numeric, std::u16string_view value);
