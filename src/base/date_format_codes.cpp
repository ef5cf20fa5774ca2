/*
 * Date-format element codes (see date_format_codes.h). The scan never passes the
 * terminator, whatever the list holds.
 */
#include "base/date_format_codes.h"

namespace {

uint16_t canonicalCode(uint16_t code) {
    switch (code) {
    case 1: case 3: case 4: return 2;
    case 5: case 7: case 8: return 6;
    case 9: return 10;
    case 11: case 13: case 14: return 12;
    case 15: return 16;
    case 17: return 18;
    case 19: case 20: case 21: case 22: return 32;
    default: return code;
    }
}

constexpr uint16_t kRunStart = 23, kRunEnd = 24, kForcesNextToSix = 26;

}  // namespace

bool tfNormalizeDateFormatCodes(uint16_t* codes) {
    if (!codes) return false;
    bool changed = false;
    for (uint16_t* p = codes; *p; ++p) {
        if (*p == kRunStart) {
            while (p[1] && *p != kRunEnd) ++p;
            if (*p != kRunEnd) break;   // a run without its end keeps the rest as it is
            continue;
        }
        if (*p == kForcesNextToSix) {
            if (p[1]) *++p = 6;
            continue;
        }
        const uint16_t canonical = canonicalCode(*p);
        if (canonical != *p) {
            *p = canonical;
            changed = true;
        }
    }
    return changed;
}
