/*
 * Picture handles over decoded pixels. Drawing composites the picture over
 * what the device already shows (read back through a 32-bit section), which
 * covers the transparent colour and PNG alpha with one path; a device without
 * pixels (journal, printer) gets the picture as one StretchDIBits call.
 */
#include "host/shr/picture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/shr/picture_decode.h"
#include "host/shr/wstr.h"
#include "platform/dib.h"

// Loads pictures into handles, changes their size and direction once at load time, and composites
// them when they are drawn. A load first looks for a registered animated name and only then reads
// and decodes the file. Drawing and measuring use the handle's image alone, so moving to another
// frame means copying that frame into image. The registered animations are shared by the whole
// process under a mutex; a loaded handle has its own copies and no lock, and belongs to the caller
// until zvshrBitmapRelease.
struct ZVPicture {
    ZVDecodedPicture image;            // the frame shown
    bool transparent = false;
    COLORREF transparentColor = 0;
    std::vector<ZVDecodedPicture> frames;   // more than one only for an animated picture
    // Runs parallel to frames: the same index gives a frame and its delay.
    std::vector<int> delays;
    // Index into frames and delays; for an animated picture, image is a copy of the frame at this
    // index.
    size_t frame = 0;
};

namespace {

// Takes the nearest source pixel at or before each position, without blending. Going from 4
// columns to 2, columns 0 and 1 read source columns 0 and 2. The 64-bit products keep large sides
// from overflowing, and width and height must be positive.
ZVDecodedPicture scaled(const ZVDecodedPicture& in, int width, int height) {
    ZVDecodedPicture out;
    out.width = width;
    out.height = height;
    out.hasAlpha = in.hasAlpha;
    out.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.pixels[size_t(y) * width + x] =
                in.pixels[size_t(int64_t(y) * in.height / height) * in.width + size_t(int64_t(x) * in.width / width)];
    return out;
}

// Turns clockwise by a quarter `turns` times.
ZVDecodedPicture rotated(const ZVDecodedPicture& in, int turns) {
    ZVDecodedPicture out = in;
    for (int t = 0; t < turns; ++t) {
        // Each quarter turn swaps the sides and sends pixel (x, y) to row x, column height - 1 -
        // y. In a picture 3 wide and 2 high, the top left pixel lands in row 0, column 1, the top
        // right of the new one.
        ZVDecodedPicture next;
        next.width = out.height;
        next.height = out.width;
        next.hasAlpha = out.hasAlpha;
        next.pixels.resize(out.pixels.size());
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                next.pixels[size_t(x) * next.width + (next.width - 1 - y)] = out.pixels[size_t(y) * out.width + x];
        out = std::move(next);
    }
    return out;
}

// A COLORREF keeps red in its low byte, the pixels keep blue there, so the two are swapped:
// 0x0000FF becomes 0xFF0000.
uint32_t rgbOf(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// The picture's pixels as 32-bit top-down bits, each composited over the
// matching `below` pixel (0x00RRGGBB words).
void composite(const ZVPicture& p, uint32_t* below) {
    // below must hold one word for each picture pixel in the same row order, because one index
    // serves both.
    const uint32_t key = rgbOf(p.transparentColor);
    for (size_t i = 0; i < p.image.pixels.size(); ++i) {
        const uint32_t src = p.image.pixels[i];
        // The key is compared without the alpha byte, so a pixel of that colour is skipped
        // whatever its alpha.
        if (p.transparent && (src & 0xFFFFFF) == key) continue;
        const uint32_t a = src >> 24;
        if (a == 0xFF) {
            below[i] = src & 0xFFFFFF;
            continue;
        }
        uint32_t mixed = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t s = src >> shift & 0xFF, d = below[i] >> shift & 0xFF;
            // Adding 127 rounds to the nearest value: source 200 over 100 with alpha 128 gives
            // 38427 / 255 = 150. The result is at most 255, so no channel spills into the next.
            mixed |= ((s * a + d * (255 - a) + 127) / 255) << shift;
        }
        below[i] = mixed;
    }
}

bool needsBackground(const ZVPicture& p) { return p.transparent || p.image.hasAlpha; }

// One call drawing the picture at (x, y) stretched to w x h, composited over
// `background` (0x00RRGGBB) where the device's own pixels cannot be read.
int stretchOnto(const ZVPicture& p, HDC hdc, int x, int y, int w, int h, uint32_t background) {
    // The background fills the whole buffer first, so it shows wherever the picture lets something
    // through.
    std::vector<uint32_t> bits(p.image.pixels.size(), background);
    composite(p, bits.data());
    const BITMAPINFO info = pfTopDown32Info(p.image.width, p.image.height);
    // StretchDIBits answers a count of lines; the comparison makes it the 1 or 0 that the callers
    // return.
    return StretchDIBits(hdc, x, y, w, h, 0, 0, p.image.width, p.image.height, bits.data(), &info, DIB_RGB_COLORS,
                         SRCCOPY) != 0;
}

struct ZVAnimatedPicture {
    int width, height;
    std::vector<ZVPictureFrame> frames;
};

std::mutex animatedMutex;
// Callers hold animatedMutex for as long as they use the map or an entry in it. The map is built
// at the first call, so it does not depend on the order in which static objects are set up.
std::map<std::u16string, ZVAnimatedPicture>& animatedPictures() {
    static std::map<std::u16string, ZVAnimatedPicture> registered;
    return registered;
}

ZVDecodedPicture filled(int width, int height, COLORREF color) {
    ZVDecodedPicture out;
    out.width = width;
    out.height = height;
    // Full alpha makes composite copy these pixels instead of mixing them.
    out.pixels.assign(size_t(width) * height, 0xFF000000u | rgbOf(color));
    return out;
}

// The registered animated picture of that name, made at its first frame; null for
// a name not registered.
ZVPicture* loadAnimated(const char16_t* fileName, int width, int height, uint32_t flags) {
    // Held until the frames are copied, so a later registration under the same name leaves loaded
    // pictures as they are.
    const std::lock_guard<std::mutex> lock(animatedMutex);
    const auto found = animatedPictures().find(fileName);
    if (found == animatedPictures().end()) return nullptr;
    const ZVAnimatedPicture& source = found->second;
    const bool fit = (flags & ZV_PICTURE_FIT) && width > 0 && height > 0;
    auto* picture = new ZVPicture;
    for (const ZVPictureFrame& f : source.frames) {
        picture->frames.push_back(filled(fit ? width : source.width, fit ? height : source.height, f.color));
        picture->delays.push_back(f.delay);
    }
    // There is at least one frame, because registering an empty list removes the name.
    picture->image = picture->frames.front();
    return picture;
}

}  // namespace

void zvshrRegisterAnimatedPicture(const char16_t* fileName, int width, int height,
                                  const std::vector<ZVPictureFrame>& frames) {
    if (fileName == nullptr) return;
    const std::lock_guard<std::mutex> lock(animatedMutex);
    // A size out of range takes the name back just as an empty list does, so an earlier
    // registration does not survive it.
    if (frames.empty() || width <= 0 || height <= 0 || width > kZVPictureMaxSide || height > kZVPictureMaxSide ||
        int64_t(width) * height > kZVPictureMaxPixels) {
        animatedPictures().erase(fileName);
        return;
    }
    animatedPictures()[fileName] = ZVAnimatedPicture{width, height, frames};
}

namespace {

ZVPicture* refused(std::u16string* why, const char16_t* text) {
    if (why) *why = text;
    return nullptr;
}

}  // namespace

ZVPicture* zvshrPictureLoadBytes(const uint8_t* bytes, size_t size, uint32_t flags, COLORREF transparentColor,
                                 int width, int height, int rotation, std::u16string* why) {
    if (rotation % 90 != 0) return refused(why, u"its rotation is not a multiple of 90 degrees.");
    std::optional<ZVDecodedPicture> image = zvshrDecodePicture(bytes, size);
    if (!image) return refused(why, u"the file holds no picture of a kind that can be read, or a damaged one.");
    // A wanted size beyond the limits is not an error: the picture keeps its own size.
    if ((flags & ZV_PICTURE_FIT) && width > 0 && height > 0 && width <= kZVPictureMaxSide &&
        height <= kZVPictureMaxSide && int64_t(width) * height <= kZVPictureMaxPixels)
        *image = scaled(*image, width, height);
    // Brings any multiple of 90 to 0 to 3 clockwise turns: -90 gives 3 and 450 gives 1. The added
    // 4 is needed because % keeps the sign in C++.
    const int turns = ((rotation / 90) % 4 + 4) % 4;
    auto* picture = new ZVPicture;
    picture->image = rotated(*image, turns);
    picture->transparent = (flags & ZV_PICTURE_TRANSPARENT) != 0;
    picture->transparentColor = transparentColor;
    return picture;
}

ZVPicture* zvshrPictureLoad(HDC, const char16_t* fileName, const char16_t*, uint32_t flags,
                            COLORREF transparentColor, int width, int height, int rotation, std::u16string* why) {
    if (fileName == nullptr || *fileName == 0) return refused(why, u"no file is named.");
    // A registered name wins over a file of that name. Rotation and transparent colour are not
    // applied to such a picture.
    if (ZVPicture* animated = loadAnimated(fileName, width, height, flags)) return animated;
    std::ifstream in(zvshrUtf16ToUtf8(fileName), std::ios::binary);
    if (!in) return refused(why, u"the file cannot be opened.");
    // The largest legal picture file is far below this; anything bigger is refused unread.
    constexpr std::streamoff kMaxFileBytes = 256 * 1024 * 1024;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // tellg answers -1 on failure, which this test catches together with the empty file, before
    // the length is used as a buffer size.
    if (length <= 0) return refused(why, u"the file is empty or cannot be read.");
    if (length > kMaxFileBytes) return refused(why, u"the file is larger than any picture (256 MB).");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) return refused(why, u"the file cannot be read.");
    return zvshrPictureLoadBytes(bytes.data(), bytes.size(), flags, transparentColor, width, height, rotation, why);
}

int zvshrPictureDraw(ZVPicture* picture, HDC hdc, int x, int y) {
    if (picture == nullptr || hdc == nullptr) return 0;
    const ZVDecodedPicture& img = picture->image;
    // With neither a transparent colour nor alpha, what the device shows does not matter and the
    // reading back is skipped.
    if (!needsBackground(*picture)) return stretchOnto(*picture, hdc, x, y, img.width, img.height, 0);
    // Read what the device shows under the picture, composite, put it back.
    HDC mem = CreateCompatibleDC(hdc);
    const BITMAPINFO info = pfTopDown32Info(img.width, img.height);
    void* bits = nullptr;
    // The section has the picture's size and top-down rows, so composite can work directly on its
    // bits.
    HBITMAP section = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) {
        DeleteDC(mem);
        return 0;
    }
    HGDIOBJ old = SelectObject(mem, section);
    BitBlt(mem, 0, 0, img.width, img.height, hdc, x, y, SRCCOPY);
    // GDI may hold back drawing calls; the copy must have reached the section before composite
    // reads its memory.
    GdiFlush();
    composite(*picture, static_cast<uint32_t*>(bits));
    const BOOL ok = BitBlt(hdc, x, y, img.width, img.height, mem, 0, 0, SRCCOPY);
    // The section has to leave the DC first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(mem, old);
    DeleteObject(section);
    DeleteDC(mem);
    return ok ? 1 : 0;
}

int zvshrPicturePrint(ZVPicture* picture, HDC hdc, int x, int y) {
    if (picture == nullptr || hdc == nullptr) return 0;
    const int dpiX = GetDeviceCaps(hdc, LOGPIXELSX), dpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    // At 600 dots per inch, 96 pixels become 600 units, one inch on paper. A resolution that is
    // not positive counts as 96, which keeps one unit per pixel.
    const int w = MulDiv(picture->image.width, dpiX > 0 ? dpiX : 96, 96);
    const int h = MulDiv(picture->image.height, dpiY > 0 ? dpiY : 96, 96);
    // Paper is white; a printer's pixels are not read back.
    return stretchOnto(*picture, hdc, x, y, w, h, 0xFFFFFF);
}

SIZE zvshrPictureSize(const ZVPicture* picture) {
    if (picture == nullptr) return SIZE{0, 0};
    return SIZE{picture->image.width, picture->image.height};
}

// Answers 0 for null too, so the functions below use it as their null check.
int zvshrPictureIsAnimated(const ZVPicture* picture) { return picture != nullptr && picture->frames.size() > 1; }

int zvshrPictureNextFrame(ZVPicture* picture) {
    if (!zvshrPictureIsAnimated(picture)) return 0;
    // After the last frame comes the first again, so an animated picture never runs out of frames.
    picture->frame = (picture->frame + 1) % picture->frames.size();
    picture->image = picture->frames[picture->frame];
    return 1;
}

int zvshrPictureFrameDelay(const ZVPicture* picture) {
    return zvshrPictureIsAnimated(picture) ? picture->delays[picture->frame] : 0;
}

// Draws without moving on; the caller steps with zvshrPictureNextFrame. The DC is released whether
// or not the drawing worked.
int zvshrPictureAnimate(ZVPicture* picture, HWND window, int x, int y) {
    if (!zvshrPictureIsAnimated(picture) || window == nullptr) return 0;
    HDC hdc = GetDC(window);
    if (hdc == nullptr) return 0;
    const int drawn = zvshrPictureDraw(picture, hdc, x, y);
    ReleaseDC(window, hdc);
    return drawn;
}

void zvshrBitmapRelease(ZVPicture* picture) { delete picture; }
