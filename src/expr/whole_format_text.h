/*
 * A value's text through a compiled display format, kept whole. The host's formatters
 * write into room the caller gives and cut a longer text to it; the texts the reports
 * show and save are made here with room that grows until the text fits, so that no
 * buffer of ours cuts a long text.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct TFFormattedText {
    std::u16string text;
    uint32_t color = 0;   // the colour of the format section used, 0 for none
    int status = 0;       // the formatter's last status: never a cut
};

// Writes one text: (room, capacity in characters without the terminator, status)
// as the host's formatters take them; answers the section's colour.
using TFFormatInto = std::function<uint32_t(char16_t* out, uint32_t capacity, int* status)>;

// Runs `format` with room for `firstCapacity` characters, and again with twice the
// room while it says the text was cut; answers the whole text.
TFFormattedText tfFormatWhole(const TFFormatInto& format, uint32_t firstCapacity = 255);
