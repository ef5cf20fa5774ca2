/*
 * A window painted for the tests: tfPaintDC draws it into a white canvas, whose
 * pixels the tests read. Everything it made goes with it.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"
#include "tf_window.h"
#include "tests/platform/canvas_fixture.h"

namespace painttest {

class Painted {
public:
    // The window's rectangle from (0, 0) of the size.
    Painted(HWND window, int width, int height) : canvas_(width, height), width_(width), height_(height) {
        const RECT all{0, 0, width, height};
        tfPaintDC(window, canvas_.dc(), &all);
    }
    // The window's whole client area.
    explicit Painted(HWND window) : Painted(window, clientOf(window).right, clientOf(window).bottom) {}
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    HDC dc() const { return canvas_.dc(); }
    COLORREF at(int x, int y) const { return canvas_.at(x, y); }
    // The pixels of every step-th column in every step-th row, row by row.
    std::vector<COLORREF> pixels(int step = 1) const {
        std::vector<COLORREF> all;
        for (int y = 0; y < height_; y += step)
            for (int x = 0; x < width_; x += step) all.push_back(at(x, y));
        return all;
    }
    // How many pixels match.
    template <typename Match>
    int count(Match match) const {
        int n = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) n += match(at(x, y)) ? 1 : 0;
        return n;
    }
    // The box of the pixels in the rectangle that are not `ground` (empty: none), or
    // with `only` of those that are `ground`.
    RECT ink(const RECT& area, COLORREF ground = RGB(255, 255, 255), bool only = false) const {
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if ((at(x, y) == ground) != only) continue;
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        if (box.left >= box.right) box = RECT{};
        return box;
    }

private:
    static RECT clientOf(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        return client;
    }

    pftest::Canvas canvas_;
    int width_, height_;
};

}  // namespace painttest
