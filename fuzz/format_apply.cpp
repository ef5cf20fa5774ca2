// Fuzzes the display formats: arbitrary format texts compiled for every kind and mode,
// then applied to values taken from the input, into output buffers of exact size so
// that any write past capacity + 1 units is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/shr/display_format.h"

// Takes a 12-byte header of choices and raw value bytes, then reads the rest as 16-bit units, low
// byte first, shared between a text value and a format pattern. The pattern is compiled once, and
// that one block goes to all the formatters in turn, whichever kind it was compiled for. They
// share one output buffer, and their status is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 12) return 0;
    static const int kKinds[] = {1, 2, 3, 4, 5, 10, 11, 12, 13};
    const int kind = kKinds[(data[0] & 0x0F) % 9];
    const int mode = (data[0] >> 4) & 1;
    const uint32_t capacity = data[1] % 64;
    uint8_t raw[8];
    std::memcpy(raw, data + 2, 8);
    const int nullFlag = data[10] & 5;
    const uint32_t split = data[11];
    data += 12;
    size -= 12;

    std::u16string pattern;
    for (size_t i = 0; i + 1 < size; i += 2) pattern += char16_t(data[i] | (data[i + 1] << 8));
    // The split is clamped to the length: of 10 units, a split of 4 leaves 6 for the pattern,
    // while 200 leaves it empty.
    std::u16string value = pattern.substr(0, split < pattern.size() ? split : pattern.size());
    pattern = pattern.substr(value.size());
    // Both texts are passed on as NUL-terminated, so an inner zero unit would cut them short.
    for (char16_t& c : pattern) c = c ? c : u' ';
    for (char16_t& c : value) c = c ? c : u' ';

    std::vector<char16_t> block(16);
    int answer;
    while ((answer = zvshrFormatCompile(block.data(), pattern.c_str(), uint32_t(block.size()), kind, mode,
                                        nullptr, 0)) == ZV_FORMAT_TOO_SMALL) {
        // Doubling from 16 units, the trap is reached only if 262144 units are still too few.
        if (block.size() > 200000) __builtin_trap();   // a compile must fit a bounded block
        block.resize(block.size() * 2);
    }
    if (answer != ZV_FORMAT_OK) return 0;

    std::vector<char16_t> out(capacity + 1);
    int status = 0;
    double number;
    std::memcpy(&number, raw, 8);
    float real;
    std::memcpy(&real, raw, 4);
    TFDecimal decimal{};
    std::memcpy(decimal.bytes, raw, 8);
    decimal.bytes[15] = raw[7] & 0x1F;
    decimal.bytes[14] = raw[6] & 0x01;
    TFDateTime stamp{};
    std::memcpy(&stamp, raw, 8);
    stamp.microseconds %= 1000000;
    // A byte of 49 leaves 24 and gives 0xFF; 30 gives hour 6.
    stamp.hour = raw[4] % 25 == 24 ? 0xFF : raw[4] % 24;
    stamp.minute = raw[5] % 60;
    stamp.second = raw[6] % 60;
    stamp.month = raw[7] % 12;
    stamp.day = uint8_t(1 + raw[3] % 28);

    zvshrFormatNumber(out.data(), capacity, block.data(), number, nullFlag, &status);
    zvshrFormatValue32(out.data(), capacity, block.data(), real, nullFlag, &status);
    zvshrFormatDecimal(out.data(), capacity, block.data(), &decimal, nullFlag, &status);
    zvshrFormatDateTime(out.data(), capacity, block.data(), &stamp, nullFlag, &status);
    zvshrFormatString(out.data(), capacity, block.data(), value.c_str(), nullFlag, &status);
    zvshrExportFormatDouble(out.data(), capacity, block.data(), number, nullFlag, 1);
    return 0;
}
