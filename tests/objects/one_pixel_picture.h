// A loaded picture for tests that watch a record's picture being kept or released:
// one red pixel, as a BMP file holds it.
#pragma once

#include <cstdint>

#include "host/shr/picture.h"

inline ZVPicture* onePixelPicture() {
    const uint8_t bmp[] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,    // info header
        4, 0, 0, 0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 255, 0,                                                    // one red pixel, padded
    };
    return zvshrPictureLoadBytes(bmp, sizeof bmp, 0, 0, 0, 0, 0);
}
