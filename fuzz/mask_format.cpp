// Fuzzes edit-mask formatting: an arbitrary mask and values list from the input,
// a kind, a value and a buffer size; the masked text goes into a buffer of exact
// size so that any write past it is caught, and the code-table reader and lookup
// run over the values list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "host/shr/mask_code_table.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_format.h"
#include "host/shr/mask_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16) return 0;
    const int kind = 1 + data[0] % 6;
    const uint32_t room = data[1] % 48;
    const uint32_t split = data[2];
    ZVMaskValue value{};
    value.isNull = data[3] & 1;
    std::memcpy(&value.number, data + 4, 8);
    std::memcpy(&value.dateTime, data + 4, 12);
    std::memcpy(&value.decimal, data, 16);
    data += 16;
    size -= 16;

    std::u16string mask;
    for (size_t i = 0; i + 1 < size; i += 2) mask += char16_t(data[i] | (data[i + 1] << 8));
    for (char16_t& c : mask) c = c ? c : u' ';
    std::u16string values = mask.substr(0, split < mask.size() ? split : mask.size());
    mask = mask.substr(values.size());
    value.text = values.c_str();

    ZVMaskState* state = zvshrMaskStateCreate();
    if (zvshrMaskSetMask(state, mask.c_str(), kind)) {
        std::vector<char16_t> out(room ? room : 1);
        zvshrMaskFormat(state, &value, out.data(), room);
    }
    zvshrMaskStateFree(state);

    std::vector<ZVMaskCodeEntry> table = zvshrMaskReadCodeTable(values.c_str());
    zvshrMaskFindCode(table, kind, value);

    ZVHeap* heap = zvshrHeapCreate(0);
    ZVMaskFormatDescriptor d{};
    d.heap = heap;
    d.maskSource = mask.c_str();
    d.kind = uint32_t(kind);
    d.values = values.c_str();
    d.options = ZV_MASK_OPTION_CODETABLE;
    if (ZVMaskFormatResult* r = zvshrMaskFormatterApply(nullptr, &value, &d)) zvshrMaskFormatterDestroy(r->formatter);
    zvshrHeapDestroy(heap);
    return 0;
}
