// Fuzz target of enhanced-metafile playing: the input is taken as metafile
// bits; when accepted, they are played into a small raster and converted to
// the Windows metafile form. Damaged records must never be read beyond the
// bytes, leak objects, or crash the drawing code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi.h"
#include "platform/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // An exact copy, so that reading one byte past the input is caught.
    std::vector<uint8_t> bits(data, data + size);
    HENHMETAFILE emf = SetEnhMetaFileBits(UINT(bits.size()), bits.data());
    if (!emf) return 0;
    int objects = pfLiveGdiObjectCount();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 64, 48);
    HGDIOBJ old = SelectObject(dc, bm);
    RECT at{0, 0, 64, 48};
    PlayEnhMetaFile(dc, emf, &at);
    RECT stretched{-10, 5, 30, 90};
    PlayEnhMetaFile(dc, emf, &stretched);
    UINT n = GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, screen);
    std::vector<BYTE> wmf(n);
    if (n) GetWinMetaFileBits(emf, n, wmf.data(), MM_ANISOTROPIC, screen);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteEnhMetaFile(emf);
    if (pfLiveGdiObjectCount() != objects) std::abort();
    return 0;
}
