/*
 * A window's image (window_image.h).
 */
#include "paint/window_image.h"

#include <algorithm>

#include "platform/gdi.h"
#include "platform/paint.h"

// Copies a window's client area into a bitmap and later draws that bitmap to a device context. The
// caller of tfCopyWindowImage owns the returned bitmap and passes it to tfDrawWindowImage, which
// does not delete it. True means just that a screen context was had: the image is still null for
// an empty size or when the bitmap cannot be made.
bool tfCopyWindowImage(HWND window, int width, int height, HBITMAP* image) {
    *image = nullptr;
    HDC screen = GetDC(window);
    if (!screen) return false;
    width = std::min(width, GetDeviceCaps(screen, HORZRES));
    height = std::min(height, GetDeviceCaps(screen, VERTRES));
    if (width > 0 && height > 0) {
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, width, height) : nullptr;
        if (bitmap) {
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
            // The bitmap has to leave the memory context before it is handed out, as GDI cannot
            // select a bitmap into two contexts at once.
            SelectObject(memory, old);
            *image = bitmap;
        }
        if (memory) DeleteDC(memory);
    }
    ReleaseDC(window, screen);
    return true;
}

void tfDrawWindowImage(HDC dc, HBITMAP image) {
    BITMAP info{};
    // A null image, or one whose size cannot be read, draws nothing.
    if (!image || !GetObjectW(image, sizeof info, &info)) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, image);
    BitBlt(dc, 0, 0, std::min<int>(info.bmWidth, GetDeviceCaps(dc, HORZRES)),
           std::min<int>(info.bmHeight, GetDeviceCaps(dc, VERTRES)), memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}
