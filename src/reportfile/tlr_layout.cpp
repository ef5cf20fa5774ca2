/*
 * The version number of a report file stream header (see tlr_layout.h).
 */
#include "reportfile/tlr_layout.h"

// Digits build up from the left: '1', '1', '0' and then a non-digit give 1, 11, 110. A non-digit
// at byte 3 gives -1, which differs from a spelled version 0.
int32_t tfTLRHeaderVersion(const uint8_t* header) {
    int32_t version = 0;
    int digits = 0;
    for (int at = 3; at < 7 && header[at] >= '0' && header[at] <= '9'; ++at, ++digits)
        version = version * 10 + (header[at] - '0');
    return digits ? version : -1;
}

std::u16string tfTLRNumbered(const char16_t* base, uint32_t number) {
    std::u16string name = base;
    name += u'_';
    const std::string digits = std::to_string(number);
    name.append(digits.begin(), digits.end());
    return name;
}
