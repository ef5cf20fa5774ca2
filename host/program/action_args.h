/*
 * Reading the words an action takes, shared by the row and edit actions: row
 * numbers, columns given by number or name, and the failed outcome every action gives.
 */
#pragma once
#include <cstdint>
#include <string>

#include "host/program/actions.h"

struct HWND__;

namespace tabulaform {

// A failed action with the given message (UTF-8 or UTF-16); `usage` marks a word that
// does not read as what the action takes.
ActionOutcome failedAction(const std::string& message, bool usage = false);
ActionOutcome failedAction(const std::u16string& message, bool usage = false);

// A whole number of at least 0 written in decimal digits, nothing else.
bool readRowNumber(const std::string& word, int32_t& out);

// The 1-based column a word names, by number or by name (through the report of the
// control window); 0 or less when none.
int32_t columnOfWord(HWND__* window, const std::string& word);

} // namespace tabulaform
