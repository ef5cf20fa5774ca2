/*
 * Lookup of one message of the library's string table by its id, the way a
 * resource string is loaded: copied into the caller's buffer and cut to fit.
 */
#pragma once
#include <cstdint>

// Copies the text of message `id` into `buffer` of `size` characters, cut to
// size - 1 characters and zero-terminated, and answers the characters copied.
// Answers 0 (with an empty buffer when size > 0) when the table has no such id.
int tfLoadString(int16_t id, char16_t* buffer, int size);
