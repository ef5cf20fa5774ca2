/*
 * The library's string table: every message text by its number, generated at build
 * time from resources/messages.txt (sorted by id).
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFMessageEntry {
    int16_t id;
    const char16_t* text;
};

extern const TFMessageEntry tfMessageTable[];
extern const size_t tfMessageTableCount;
