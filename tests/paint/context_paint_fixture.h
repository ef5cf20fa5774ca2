// A window-less report compiled from definition text, laid out for a view of a
// given size and painted straight through its paint service with a context of the
// test's own (update region, modes), into a white memory bitmap whose pixels the
// object painters' tests read. Whole control paints go through paint_fixture.h.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/view_geometry.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/region.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace painttest {

// Lays the report out for a view of the size and paints it whole over white into the
// DC, straight through its paint service with a context of its own; with `update`
// only that rectangle is repainted.
inline void paintThroughContext(TFTabulaform& report, HDC dc, int width, int height, const RECT* update = nullptr) {
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    tfPaintService(&report)->SetViewSize(int16_t(width), int16_t(height));
    report.RunLayout(nullptr, false);
    tfComputeVisibleRows(report.record());
    PAINTSTRUCT ps{};
    ps.hdc = dc;
    ps.rcPaint = update ? *update : all;
    HRGN region = CreateRectRgnIndirect(&ps.rcPaint);
    TFPaintContext context;
    context.dc = dc;
    context.paint = &ps;
    context.updateRegion = region;
    const int saved = SaveDC(dc);
    tfPaintWithContext(&report, &context);
    RestoreDC(dc, saved);
    DeleteObject(region);
}

class ContextPaintedReport {
public:
    // `body`: the bands, table, objects and data after the report block.
    ContextPaintedReport(const std::u16string& reportBlock, const std::u16string& body, int width, int height)
        : width_(width), height_(height) {
        const std::u16string text = u"release 11;\r\ntabulaform(units=1 " + reportBlock + u")\r\n" + body;
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        if (!record_) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        created_ = tfCreateControl(object) == 1;
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~ContextPaintedReport() {
        if (dc_) {
            SelectObject(dc_, old_);
            DeleteObject(bitmap_);
            DeleteDC(dc_);
        }
        if (record_) DS_Destroy(record_);
    }
    ContextPaintedReport(const ContextPaintedReport&) = delete;
    ContextPaintedReport& operator=(const ContextPaintedReport&) = delete;

    bool ok() const { return record_ && created_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }
    TFReportRecord* operator->() const { return record_; }
    TFReportRecord* record() const { return record_; }
    TFTabulaform& object() const { return *record_->reportObject; }
    HDC dc() const { return dc_; }

    // Lays the report out for the view and paints it whole over white; with
    // `update` only that rectangle is repainted.
    void paint(const RECT* update = nullptr) { paintThroughContext(object(), dc_, width_, height_, update); }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    TFReportRecord* record_ = nullptr;
    bool created_ = false;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

} // namespace painttest
