/*
 * Reading the words an action takes, shared by the row and edit actions: row
 * numbers, columns given by number or name, and the failed outcome every action gives;
 * the numbers the actions ask of a report through Describe; and files read whole.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/program/actions.h"

struct HWND__;

namespace tabulaform {

// A failed action with the given message (UTF-8 or UTF-16); `usage` marks a word that
// does not read as what the action takes.
ActionOutcome failedAction(const std::string& message, bool usage = false);
ActionOutcome failedAction(const std::u16string& message, bool usage = false);

// Reads the whole file; false when it cannot be opened or read.
bool readWholeFile(const std::u16string& path, std::vector<unsigned char>& bytes);

// A whole number of at least 0 written in decimal digits, nothing else.
bool readRowNumber(const std::string& word, int32_t& out);

// The 1-based column a word names, by number or by name (through the report of the
// control window); 0 or less when none.
int32_t columnOfWord(HWND__* window, const std::string& word);

// The whole number Describe answers for the request on the control window's report;
// `fallback` when it answers none or something else.
long describedNumber(HWND__* window, const char16_t* request, long fallback);

// The rows of the report's primary buffer, asked through Describe as the rows' texts
// are, so that every style answers (a rich-text report's window takes no control
// messages of its own); -1 when the report cannot answer.
int32_t primaryRowCount(HWND__* window);

} // namespace tabulaform
