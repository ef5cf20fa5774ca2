// Fuzzes editing through edit masks: a mask and kind from the input, then a run of
// edits (range replacements, Delete and Backspace, spin steps with a values list and
// a range taken from the input). After each edit the caret lies inside the shown
// text, and for text masks the shown text is a fixed point: setting it again shows
// the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/shr/mask_spin.h"
#include "host/shr/mask_state.h"

namespace {

std::u16string take(const uint8_t*& data, size_t& size, size_t count) {
    std::u16string out;
    while (count-- > 0 && size > 0) {
        char16_t c = char16_t(*data++);
        --size;
        out.push_back(c ? c : u' ');
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int kind = 1 + data[0] % 6;
    const size_t maskLength = data[1] % 24, listLength = data[2] % 32;
    const uint32_t style = (data[3] & 1) ? 0x8000000 : 0;
    data += 4;
    size -= 4;
    std::u16string mask = take(data, size, maskLength);
    std::u16string list = take(data, size, listLength);
    std::u16string range = take(data, size, 12);

    ZVMaskState* state = zvshrMaskStateCreate();
    if (!zvshrMaskSetMask(state, mask.c_str(), kind)) zvshrMaskSetMask(state, u"", kind);
    zvshrMaskSetSpin(state, u"", range.c_str(), list.c_str(), style);
    zvshrMaskSpinOn(state);
    while (size >= 3) {
        const uint8_t op = data[0];
        const int a = data[1] % 40, b = data[2] % 40;
        data += 3;
        size -= 3;
        int caret = -1;
        switch (op % 4) {
        case 0: {
            std::u16string text = take(data, size, op / 4 % 8);
            zvshrMaskReplace(state, a, b, text.c_str(), &caret);
            break;
        }
        case 1: zvshrMaskDelete(state, a, b & 1, &caret); break;
        case 2: zvshrMaskSpinStep(state, (b & 1) ? 1 : -1, a, &caret); break;
        default: zvshrMaskSetText(state, take(data, size, op / 4 % 12).c_str()); break;
        }
        const std::u16string shown = zvshrMaskGetText(state);
        if (caret > int(shown.size())) __builtin_trap();
        if (zvshrMaskPlaceholders(state) > 0 && zvshrMaskKind(state) == ZV_MASK_STRING) {
            ZVMaskState* copy = zvshrMaskSaveState(state);
            zvshrMaskSetText(copy, shown.c_str());
            if (shown != zvshrMaskGetText(copy)) __builtin_trap();
            zvshrMaskStateFree(copy);
        }
    }
    zvshrMaskStateFree(state);
    return 0;
}
