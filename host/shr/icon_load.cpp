/*
 * Icon and cursor handles from icon and cursor files: the file is read
 * whole (they are small; anything beyond a few megabytes is refused unread),
 * decoded by the icon reader and handed to the platform's icon store.
 */
#include "host/shr/icon_load.h"

#include <fstream>
#include <vector>

#include "host/shr/icon_decode.h"
#include "host/shr/wstr.h"
#include "platform/metrics.h"

namespace {

// Far above any real icon file (256 x 256 x 4 bytes per image, a few images).
constexpr std::streamoff kMaxIconFileBytes = 4 * 1024 * 1024;

HICON fromDecoded(const ZVDecodedIcon& d, bool icon) {
    if (d.status != ZVIconStatus::Ok) return nullptr;
    return pfCreateIconFromPixels(d.width, d.height, d.pixels.data(), d.mask.data(), d.hasAlpha, icon ? TRUE : FALSE,
                                  d.hotX, d.hotY);
}

// The whole file, or false when it is missing, empty or too big.
bool readIconFile(const char16_t* fileName, std::vector<uint8_t>* bytes) {
    if (!fileName || !*fileName) return false;
    std::ifstream in(zvshrUtf16ToUtf8(fileName), std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length <= 0 || length > kMaxIconFileBytes) return false;
    in.seekg(0);
    bytes->resize(size_t(length));
    return bool(in.read(reinterpret_cast<char*>(bytes->data()), length));
}

} // namespace

HICON zvshrIconLoadBytes(const uint8_t* bytes, size_t size, int width, int height) {
    return fromDecoded(zvshrDecodeIcon(bytes, size, width, height), true);
}

HCURSOR zvshrCursorLoadBytes(const uint8_t* bytes, size_t size) {
    return fromDecoded(
        zvshrDecodeIcon(bytes, size, GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)), false);
}

HICON zvshrIconLoad(const char16_t* fileName, int width, int height) {
    std::vector<uint8_t> bytes;
    if (!readIconFile(fileName, &bytes)) return nullptr;
    return zvshrIconLoadBytes(bytes.data(), bytes.size(), width, height);
}


HCURSOR zvshrCursorLoad(const char16_t* fileName) {
    std::vector<uint8_t> bytes;
    if (!readIconFile(fileName, &bytes)) return nullptr;
    return zvshrCursorLoadBytes(bytes.data(), bytes.size());
}
