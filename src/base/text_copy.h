/*
 * A text handed into a caller's buffer of a given capacity: cut to capacity - 1
 * characters and always terminated, so that nothing is written past the buffer.
 */
#pragma once
#include <cstdint>
#include <string_view>

// Copies the text (cut) and its terminating zero; nothing for a null buffer or a
// capacity below 1. Answers the characters copied.
int32_t tfCopyTextCut(std::u16string_view text, char16_t* buffer, int32_t capacity);
