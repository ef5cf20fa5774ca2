/*
 * The forms in which an OLE object's rows reach its server: tab-separated text
 * lines (a numeric value bare, any other in double quotes, inner quotes doubled and
 * tabs and line breaks written as blanks so that no value shifts a column or a
 * line), and an RTF table of one row per line (backslashes and braces escaped,
 * characters above 0x7F written as \uN followed by the Latin-1 character, or "?",
 * for readers of the ANSI page). Each line holds the values of the
 * object's targets for one run of rows.
 */
#pragma once
#include <string>
#include <vector>

struct TFOleValue {
    std::u16string text;
    bool numeric = false;
};
using TFOleLine = std::vector<TFOleValue>;

// The text form: with `chart` an empty first line, else with `headings` (the
// targets' expression texts) a first line of them in double quotes; then one line
// per entry, each ended by CR LF.
std::u16string tfOleTextForm(const std::vector<TFOleLine>& lines, bool chart, const std::vector<std::u16string>* headings);

// The RTF form: the fixed header, one table row per line with `targets` cells (the
// cell edges 1157 + 1500 j), and the closing paragraph.
std::u16string tfOleRtfForm(const std::vector<TFOleLine>& lines, size_t targets);
