/*
 * The picture service the painters use for picture objects, picture columns
 * and button pictures: a picture file (BMP or PNG) loaded once into a
 * picture handle, drawn on the screen or a printer, released by the owner.
 * BMP and PNG files hold one frame, so their pictures are never animated;
 * a file name registered with zvshrRegisterAnimatedPicture loads as a picture
 * of several frames, so that the painters' animated branches can be run.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

struct ZVPicture;

// Load flags.
enum : uint32_t {
    ZV_PICTURE_FIT = 0x4000000,        // scale to the width and height given
    ZV_PICTURE_TRANSPARENT = 0x80000000, // pixels of the transparent colour are not drawn
};

// Loads the picture file `fileName` (UTF-16 path). `tag` names the loader the
// caller asks for; one loader serves every tag here. With ZV_PICTURE_FIT and
// a positive width and height the picture is scaled to that size; `rotation`
// in degrees (multiples of 90, others refused) turns it clockwise. Pictures
// are kept in screen pixels, so `screenDC` (given by callers loading for a
// printer) changes nothing. Answers a new picture the caller releases with
// zvshrBitmapRelease, or null when the file is missing, not a picture or
// malformed; then `why`, when given, says which in words.
ZVPicture* zvshrPictureLoad(HDC screenDC, const char16_t* fileName, const char16_t* tag, uint32_t flags,
                            COLORREF transparentColor, int width, int height, int rotation,
                            std::u16string* why = nullptr);
// The same from bytes in memory.
ZVPicture* zvshrPictureLoadBytes(const uint8_t* bytes, size_t size, uint32_t flags, COLORREF transparentColor,
                                 int width, int height, int rotation, std::u16string* why = nullptr);

// Draws the picture with its top left at (x, y) in screen pixels; transparent
// and partly transparent pixels let what is below show. Answers 1, 0 for a
// null picture or DC.
int zvshrPictureDraw(ZVPicture* picture, HDC hdc, int x, int y);
// Draws the picture on a printer with its top left at (x, y) in device
// units, scaled from 96 pixels per inch to the device's resolution so that
// it keeps its size on paper. Answers 1, 0 for a null picture or DC.
int zvshrPicturePrint(ZVPicture* picture, HDC hdc, int x, int y);

// The picture's size in pixels (0 x 0 for null).
SIZE zvshrPictureSize(const ZVPicture* picture);

// Animation: 1 when the picture has more than one frame (never for BMP and
// PNG). NextFrame moves to the next frame and answers 1, 0 when there is none;
// FrameDelay answers the current frame's delay in milliseconds, 0 when not
// animated; Animate draws the current frame into the window's client area at
// (x, y) and answers 1, 0 when the picture is not animated.
int zvshrPictureIsAnimated(const ZVPicture* picture);
int zvshrPictureNextFrame(ZVPicture* picture);
int zvshrPictureFrameDelay(const ZVPicture* picture);
int zvshrPictureAnimate(ZVPicture* picture, HWND window, int x, int y);

// One frame of a registered animated picture: a block of one colour shown
// for `delay` milliseconds.
struct ZVPictureFrame {
    COLORREF color;
    int delay;
};
// Registers `fileName` as an animated picture of width x height pixels with
// the frames given, replacing what was registered under that name; an empty
// list takes the name back. zvshrPictureLoad of that name (the file itself is
// not read) answers a picture at its first frame. For the whole process.
void zvshrRegisterAnimatedPicture(const char16_t* fileName, int width, int height,
                                  const std::vector<ZVPictureFrame>& frames);

// Releases a picture from zvshrPictureLoad; a null picture is ignored.
void zvshrBitmapRelease(ZVPicture* picture);
