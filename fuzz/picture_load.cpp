// Fuzz target of the picture readers: any bytes given as a BMP or PNG file
// must be decoded or refused cleanly, and a decoded picture must draw.
#include <cstddef>
#include <cstdint>

#include "host/shr/picture.h"
#include "host/shr/picture_decode.h"
#include "platform/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoded = zvshrDecodePicture(data, size);
    if (decoded && decoded->pixels.size() != size_t(decoded->width) * size_t(decoded->height)) __builtin_trap();
    ZVPicture* picture = zvshrPictureLoadBytes(data, size, ZV_PICTURE_TRANSPARENT, 0xFFFFFF, 0, 0, 0);
    if (picture != nullptr && zvshrPictureSize(picture).cx <= 64 && zvshrPictureSize(picture).cy <= 64) {
        HDC journal = pfCreateJournalDC();
        zvshrPictureDraw(picture, journal, 0, 0);
        DeleteDC(journal);
    }
    zvshrBitmapRelease(picture);
    return 0;
}
