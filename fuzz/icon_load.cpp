// Fuzz target of the icon and cursor file reader: any bytes must be decoded
// or refused cleanly, and a decoded icon must become a handle that draws.
#include <cstddef>
#include <cstdint>

#include "host/shr/icon_decode.h"
#include "host/shr/icon_load.h"
#include "platform/gdi.h"
#include "platform/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZVDecodedIcon decoded = zvshrDecodeIcon(data, size, 16, 16);
    if (decoded.status == ZVIconStatus::Ok) {
        const size_t pixels = size_t(decoded.width) * size_t(decoded.height);
        if (decoded.pixels.size() != pixels || decoded.mask.size() != pixels) __builtin_trap();
        if (decoded.hotX < 0 || decoded.hotX >= decoded.width || decoded.hotY < 0 || decoded.hotY >= decoded.height)
            __builtin_trap();
    } else if (!decoded.pixels.empty()) {
        __builtin_trap();
    }
    HICON icon = zvshrIconLoadBytes(data, size, 16, 16);
    if ((icon != nullptr) != (decoded.status == ZVIconStatus::Ok)) __builtin_trap();
    if (icon != nullptr) {
        HDC journal = pfCreateJournalDC();
        DrawIconEx(journal, 0, 0, icon, 24, 24, 0, nullptr, DI_NORMAL);
        DeleteDC(journal);
        DestroyIcon(icon);
    }
    return 0;
}
