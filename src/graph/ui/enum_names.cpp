/*
 * The enumerations of the graph settings with their names (enum_names.h).
 */
#include "graph/ui/enum_names.h"

#include <array>
#include <cstddef>

#include "base/message_lookup.h"

namespace {

// Names are strings base + value; `last` bounds the values a name is asked for
// and `count` the values the enumeration holds (from `first`).
struct EnumTable {
    int base;
    int32_t first, last, count;
    int chars;   // the name buffer, without the terminator
};

const EnumTable& table(BGREnum kind) {
    static const EnumTable tables[] = {
        {2700, 1, 5, 5, 63},   // data type
        {4500, 1, 9, 9, 63},   // text object
        {2100, 0, 4, 5, 15},   // legend position
        {2800, 0, 9, 10, 63},  // round-to unit
        {1900, 0, 88, 3, 29},  // scale type
        {1800, 0, 88, 4, 29},  // tic style
        {2000, 0, 88, 4, 29},  // scale value
        {2600, 0, 2, 3, 63},   // sort
        {2900, 0, 3, 4, 63},   // font style
    };
    return tables[static_cast<int>(kind)];
}

// One buffer per enumeration, for the life of the process.
char16_t* nameBuffer(BGREnum kind) {
    static std::array<std::array<char16_t, 64>, 9> buffers{};
    return buffers[static_cast<size_t>(kind)].data();
}

bool equal(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

} // namespace

const char16_t* BGREnumName(BGREnum kind, int32_t value) {
    const EnumTable& t = table(kind);
    if (value < t.first || value > t.last) return nullptr;
    char16_t* buffer = nameBuffer(kind);
    return tfLoadString(int16_t(t.base + value), buffer, t.chars + 1) > 0 ? buffer : nullptr;
}

int32_t BGREnumValue(BGREnum kind, const char16_t* name) {
    const EnumTable& t = table(kind);
    if (!name) return kBGRUndefined;
    for (int32_t v = t.first; v < t.first + t.count; ++v) {
        char16_t loaded[64];
        if (tfLoadString(int16_t(t.base + v), loaded, t.chars + 1) <= 0) break;
        if (equal(loaded, name)) return v;
    }
    return kBGRUndefined;
}

int32_t BGREnumValid(BGREnum kind, int32_t value) {
    const EnumTable& t = table(kind);
    return value >= t.first && value < t.first + t.count ? value : kBGRUndefined;
}

int32_t BGRValidTextIndex(int32_t index) { return index >= 0 && index <= 9 ? index : kBGRUndefined; }

int32_t BGRValidDataType(int32_t type, int32_t* out) {
    if (type < 1 || type > 5) return -1;
    if (out) *out = type;
    return 0;
}
