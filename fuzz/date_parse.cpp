/*
 * Fuzz target of the date-time parsers. The first byte picks the kind and the parser,
 * the rest is the text (one byte per UTF-16 unit, so the grammar's characters are
 * reached often). Whatever a parser accepts must be a real date and time, and its
 * canonical text must read back to the same record.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/shr/datetime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int kind = 1 + data[0] % 3;
    int parser = (data[0] / 3) % 4;
    std::u16string text;
    for (size_t i = 1; i < size; ++i) text += char16_t(data[i]);

    TFDateTime out{};
    int rc = 0;
    switch (parser) {
    case 0: rc = zvshrParseDateTime(&out, text.c_str(), kind); break;
    case 1: rc = zvshrParseDateTimeEx(&out, text.c_str(), kind, 1); break;
    case 2: rc = zvshrParseDateTimeEx(&out, text.c_str(), kind, 0); break;
    default: rc = zvshrParseDateTimeShortDate(&out, text.c_str(), kind, u"dd.mm.yy"); break;
    }
    if (rc != 0) return 0;

    bool hasDate = !tfDateIsNull(out), hasTime = !tfTimeIsNull(out);
    if (hasDate != (kind != 3) || hasTime != (kind != 2)) std::abort();
    if (hasDate && zvshrDayOfWeek(&out) < 0) std::abort();
    if (hasTime && (out.hour > 23 || out.minute > 59 || out.second > 59 || out.microseconds > 999999))
        std::abort();

    char16_t canonical[40];
    if (zvshrDateTimeToText(&out, canonical, 40) <= 0) std::abort();
    TFDateTime back{};
    if (zvshrParseDateTime(&back, canonical, kind) != 0) std::abort();
    if (std::memcmp(&back, &out, sizeof out) != 0) std::abort();
    return 0;
}
