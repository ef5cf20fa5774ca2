// A report retrieved from a scratch SQLite database into its control window (a
// child of an owner that hears nothing), and that window painted through tfPaintDC
// into a white memory bitmap. Every window, GDI object and device context the
// fixtures make is gone when they go.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/control/scratch_database.h"
#include "tf_database.h"
#include "tf_window.h"

namespace painttest {

class RetrievedReport {
public:
    // The definition's text after "release 11;", over a database made by the schema,
    // in a control window given the size after the retrieve.
    RetrievedReport(const std::string& stem, const char* schema, const std::u16string& definition, int width = 400,
                    int height = 300)
        : database_(stem, schema) {
        WNDCLASSW cls{};
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = u"tfpaintowner";
        RegisterClassW(&cls);
        owner_ = CreateWindowExW(0, cls.lpszClassName, u"", WS_OVERLAPPED, 0, 0, width + 40, height + 40, nullptr,
                                 nullptr, nullptr, nullptr);
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        const std::u16string text = u"release 11;\r\n" + definition;
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        if (!record_) {
            error_ = zvshrUtf16ToUtf8(error);
            return;
        }
        window_ = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, owner_, 7, nullptr, record_);
        if (!window_) {
            error_ = "no control window";
            return;
        }
        if (tfSetTrans(window_, database_.transaction()) != 0) error_ = "no transaction";
        else rows_ = tfRetrieve(window_, nullptr, 1);
        // Sized once the rows are there, as a host shows a report it has retrieved.
        MoveWindow(window_, 0, 0, width, height, TRUE);
    }
    ~RetrievedReport() {
        if (owner_ && IsWindow(owner_)) DestroyWindow(owner_);
    }
    RetrievedReport(const RetrievedReport&) = delete;
    RetrievedReport& operator=(const RetrievedReport&) = delete;

    bool ok() const { return error_.empty() && rows_ >= 0; }
    std::string error() const { return error_.empty() ? "retrieve answered " + std::to_string(rows_) : error_; }
    TFReportRecord* get() const { return record_; }
    HWND window() const { return window_; }
    int32_t rows() const { return rows_; }

private:
    controltest::ScratchDatabase database_;
    HWND owner_ = nullptr;
    HWND window_ = nullptr;
    TFReportRecord* record_ = nullptr;
    int32_t rows_ = -1;
    std::string error_;
};

// The report's window painted by tfPaintDC into a white memory bitmap of the size.
class Painted {
public:
    Painted(const RetrievedReport& report, int width, int height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        before_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
        const RECT all{0, 0, width, height};
        tfPaintDC(report.window(), dc_, &all);
    }
    ~Painted() {
        SelectObject(dc_, before_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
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
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ before_ = nullptr;
};

} // namespace painttest
