/*
 * The scan of a retrieve or procedure text for colon references to retrieval
 * arguments. Each reference is replaced by the character U+0001 in the stored text
 * and its name kept in order; writing and Describe put the names back.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TFTableBlock;

// The result of a scan: the text with U+0001 for each reference, the names (colon
// included) in order and where each one's U+0001 stands in the text (a U+0001 of the
// scanned text itself is no reference).
struct TFArgumentScan {
    std::u16string text;
    std::vector<std::u16string> names;
    std::vector<size_t> at;
};

// Scans plain SQL. Text inside single quotes (a doubled quote stays inside), double
// quotes, /* */ and -- comments is copied unchanged, and "::" (a type cast) is no
// reference; elsewhere ":" followed by a letter starts a reference running over
// letters, digits, "_" and "$". With `structured` (a stored structured select,
// which keeps its values in double quotes) double quotes, "--" and "::" are ordinary.
TFArgumentScan tfScanArgumentRefs(const char16_t* text, bool structured);

// The stored text with each U+0001 replaced, in order, by the next name.
std::u16string tfRestoreArgumentRefs(const char16_t* text, const char16_t* const* names, uint16_t count);

// The table's retrieve or procedure text with its argument names put back.
std::u16string tfTableSourceWithNames(const TFTableBlock& table);

// The definition word of an argument type ("number", "date", ... "string").
const char16_t* tfArgumentTypeWord(uint16_t type);
// The argument's type code of the designer records and the generators' descriptions:
// 1 number, 3 string, 5 datetime, 7 date, 9 time, 11 decimal, one more for a list;
// 0 for another type.
uint8_t tfArgumentTypeCode(const struct TFRetrieveArg& argument);

// The table's retrieval arguments as an argument block (tf_default_args.h): each
// argument's name, type code and optional text, in order; empty without arguments.
std::vector<uint8_t> tfTableArgumentBlock(const TFTableBlock& table);
