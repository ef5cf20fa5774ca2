/*
 * Reading the words an action takes, shared by the row and edit actions: row
 * numbers, columns given by number or name, and the failure an unreadable word gives.
 */
#pragma once
#include <cstdint>
#include <string>

#include "host/program/actions.h"

struct HWND__;

namespace tabulaform {

// A failed action with the given message (UTF-8).
ActionOutcome failedAction(const std::string& message);

// A whole number of at least 0 written in decimal digits, nothing else.
bool readRowNumber(const std::string& word, int32_t& out);

// The 1-based column a word names, by number or by name (through the report of the
// control window); 0 or less when none.
int32_t columnOfWord(HWND__* window, const std::string& word);

} // namespace tabulaform
