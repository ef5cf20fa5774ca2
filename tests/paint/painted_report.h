// Reports painted for the tests: a report compiled from its definition in the hidden
// control window of a DataStore, sized, and painted through tfPaintDC into a 32-bit
// memory bitmap whose pixels and journal the tests read.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/paint_service.h"
#include "platform/gdi.h"
#include "platform/journal.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_window.h"

namespace painttest {

// "release 11;" and the report block of pixel units over one long column a, then the
// rest of the definition.
inline std::u16string definition(const std::u16string& reportBlock, const std::u16string& rest) {
    return u"release 11;\r\ntabulaform(units=1 color=16777215 " + reportBlock + u")\r\n" + rest;
}

class PaintedReport {
public:
    // style: the hidden window of a DataStore, or the style of a control window of its own.
    explicit PaintedReport(const std::u16string& text, int width = 800, int height = 600,
                           uint32_t style = TF_STYLE_WINDOWLESS)
        : width_(width), height_(height) {
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        open(style);
    }
    // A report made otherwise (loaded from an image, say), which the holder takes over.
    PaintedReport(TFReportRecord* record, int width, int height, uint32_t style = TF_STYLE_WINDOWLESS)
        : width_(width), height_(height), record_(record) {
        open(style);
    }
    ~PaintedReport() {
        if (dc_) {
            SelectObject(dc_, previous_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
        if (window_) DestroyWindow(window_);
        else if (record_) tfFree(record_);
    }
    PaintedReport(const PaintedReport&) = delete;
    PaintedReport& operator=(const PaintedReport&) = delete;

    bool ok() const { return record_ && window_ && dc_ && bitmap_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* get() const { return record_; }
    TFReportRecord* operator->() const { return record_; }
    HWND window() const { return window_; }
    HDC dc() const { return dc_; }
    TFPaintService& service() const { return *tfPaintService(record_->reportObject); }

    // Fills the bitmap with the colour, then paints the report into it (clipped to the
    // rectangle, or all of it).
    void paint(const RECT* clip = nullptr, COLORREF under = RGB(1, 2, 3)) {
        const RECT all{0, 0, width_, height_};
        HBRUSH brush = CreateSolidBrush(under);
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
        tfPaintDC(window_, dc_, clip ? clip : &all);
    }
    COLORREF pixel(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    void open(uint32_t style) {
        if (!record_) return;
        window_ = tfCreateWindow(nullptr, nullptr, style, 0, 0, 0, 0, nullptr, 0, nullptr, record_);
        if (!window_) return;
        MoveWindow(window_, 0, 0, width_, height_, FALSE);
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateBitmap(width_, height_, 1, 32, nullptr);
        previous_ = SelectObject(dc_, bitmap_);
    }

    int width_, height_;
    TFReportRecord* record_ = nullptr;
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// Counts the window's paints and keeps the union of the areas they painted, by
// standing in front of its window procedure for the watch's life.
class PaintWatch {
public:
    explicit PaintWatch(HWND window) : window_(window), painted_(CreateRectRgn(0, 0, 0, 0)) {
        watching_ = this;
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintWatch::proc)));
    }
    ~PaintWatch() {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        watching_ = nullptr;
        DeleteObject(painted_);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int paints() const { return paints_; }
    bool painted(int x, int y) const { return PtInRegion(painted_, x, y); }
    // The bounding box of what was painted (empty when nothing was).
    RECT box() const {
        RECT r{};
        GetRgnBox(painted_, &r);
        return r;
    }

private:
    static LRESULT proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        PaintWatch* self = watching_;
        if (message == WM_PAINT) {
            ++self->paints_;
            HRGN update = CreateRectRgn(0, 0, 0, 0);
            GetUpdateRgn(window, update, FALSE);
            CombineRgn(self->painted_, self->painted_, update, RGN_OR);
            DeleteObject(update);
        }
        return CallWindowProcW(self->original_, window, message, wParam, lParam);
    }

    static inline PaintWatch* watching_ = nullptr;
    HWND window_;
    HRGN painted_;
    WNDPROC original_ = nullptr;
    int paints_ = 0;
};

// Live GDI objects, device contexts and windows at the start of a test, and the
// check that a test leaves none behind.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        pfResetQueue();
        gdi_ = pfLiveGdiObjectCount();
        dcs_ = pfLiveDCCount();
        windows_ = pfLiveWindowCount();
    }
    void TearDown() override {
        pfResetQueue();
        EXPECT_EQ(pfLiveGdiObjectCount(), gdi_);
        EXPECT_EQ(pfLiveDCCount(), dcs_);
        EXPECT_EQ(pfLiveWindowCount(), windows_);
    }

private:
    int gdi_ = 0, dcs_ = 0, windows_ = 0;
};

}  // namespace painttest
