/*
 * A memory DC over a white colour bitmap, for tests that compare what was drawn
 * pixel by pixel. Everything it made goes at the end.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace pftest {

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, w, h};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    // Every pixel, row by row.
    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> all;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) all.push_back(at(x, y));
        return all;
    }
    // A row as characters: '#' black, '.' white, 'o' anything else.
    std::string row(int y) const {
        std::string s;
        for (int x = 0; x < w_; ++x) {
            const COLORREF c = at(x, y);
            s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : 'o';
        }
        return s;
    }

private:
    int w_, h_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

}  // namespace pftest
