/*
 * The print preview's margin markers (print_service.h): which marker lies under the
 * pointer, the inverted guide line that follows a dragged marker, and the margin
 * the release marks, written into the print settings in report units.
 */
#include <algorithm>
#include <string>

#include "base/cursor_resources.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "model/event_sender.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/layout/layout_scale.h"
#include "paint/print/print_service.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "tf_events.h"

namespace {

enum : uint16_t { kMarginLeft = 11, kMarginRight = 12, kMarginTop = 13, kMarginBottom = 14 };
// Half the width of a marker's strip on either side of its margin line.
constexpr int32_t kStrip = 2;

bool across(uint16_t code) { return code == kMarginLeft || code == kMarginRight; }

bool inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const RECT rc{left, top, right, bottom};
    return PtInRect(&rc, POINT{x, y}) != 0;
}

// The guide line of a margin code at a position, drawn inverted on the window.
void guideLine(HDC dc, const RECT& client, uint16_t code, int32_t at) {
    if (across(code)) {
        MoveToEx(dc, at, 0, nullptr);
        LineTo(dc, at, client.bottom);
    } else {
        MoveToEx(dc, 0, at, nullptr);
        LineTo(dc, client.right, at);
    }
}

}  // namespace

HCURSOR TFPrintService::PreviewHitTest(int32_t x, int32_t y) {
    TFReportRecord* r = record();
    const int32_t rw = tfRulerWidth(r), rh = tfRulerHeight(r);
    const int32_t W = r->previewExtentWidth, H = r->previewExtentHeight;
    const int32_t hs = r->splitPosition > 0 && x > r->splitPosition ? r->rightPaneScrollLeft : r->scrollLeft;
    const int32_t vs = r->previewOffsetY;
    const int32_t L = r->deviceMargins[0] - hs, T = r->deviceMargins[1] - vs;
    const int32_t R = W - r->deviceMargins[2] - hs, B = H - r->deviceMargins[3] - vs;
    if (inside(x, y, L, T, R, B)) return nullptr;

    // The strips of a vertical margin line on the top and bottom rulers, of a
    // horizontal one on the left and right rulers.
    auto onLine = [&](int32_t at) {
        return inside(x, y, at - kStrip, -vs, at + kStrip, rh - vs) ||
               inside(x, y, at - kStrip, H - rh - vs, at + kStrip, H - vs);
    };
    auto onRow = [&](int32_t at) {
        return inside(x, y, -hs, at - kStrip, rw - hs, at + kStrip) ||
               inside(x, y, W - rw - hs, at - kStrip, W - hs, at + kStrip);
    };
    uint16_t code = 0;
    if (onLine(L)) code = kMarginLeft;
    else if (onLine(R)) code = kMarginRight;
    else if (onRow(T)) code = kMarginTop;
    else if (onRow(B)) code = kMarginBottom;
    if (code) {
        r->mouseAction = code;
        const int resource = across(code) ? TF_CURSOR_COLUMN_RESIZE : TF_CURSOR_ROW_RESIZE;
        return tfModuleCursor(resource);
    }
    return r->window ? reinterpret_cast<HCURSOR>(GetClassLongPtrW(r->window, GCLP_HCURSOR)) : nullptr;
}

void TFPrintService::SetMarginGuide(int32_t x, int32_t y) {
    TFReportRecord* r = record();
    const int32_t at = across(r->mouseAction) ? x : y;
    r->marginGuide = r->marginGuideStart = int16_t(std::clamp(at, -32768, 32767));
    r->marginGuideFresh = true;
}

void TFPrintService::DrawMarginGuide(int32_t x, int32_t y) {
    TFReportRecord* r = record();
    if (!r->window) return;
    HDC dc = GetDC(r->window);
    if (!dc) return;
    RECT client{};
    GetClientRect(r->window, &client);
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    const uint16_t code = r->mouseAction;
    // Drawing the old line again takes it away.
    if (r->marginGuideFresh) r->marginGuideFresh = false;
    else guideLine(dc, client, code, r->marginGuide);
    const int32_t at = across(code) ? x : y;
    r->marginGuide = int16_t(std::clamp(at, -32768, 32767));
    guideLine(dc, client, code, r->marginGuide);
    SetROP2(dc, oldRop);
    ReleaseDC(r->window, dc);
}

void TFPrintService::ApplyDraggedMargin(int32_t x, int32_t y) {
    TFReportRecord* r = record();
    const int32_t screenX = r->resolutionX[0] ? r->resolutionX[0] : 96;
    const int32_t screenY = r->resolutionY[0] ? r->resolutionY[0] : 96;
    // The printable extent the margins share; without a printer, the preview page's.
    int32_t printableW = r->previewPageWidth, printableH = r->previewPageHeight;
    if (HDC printer = GetPrinterDC(false)) {
        printableW = GetDeviceCaps(printer, HORZRES) * screenX / std::max(GetDeviceCaps(printer, LOGPIXELSX), 1);
        printableH = GetDeviceCaps(printer, VERTRES) * screenY / std::max(GetDeviceCaps(printer, LOGPIXELSY), 1);
        DeleteDC(printer);
    }

    const int32_t z = r->previewZoom;
    const int16_t reportZoom = r->zoom;
    r->previewZoom = 0;
    r->zoom = 0;
    r->marginDragging = false;
    const TFUnitScale screen = tfLayoutScale(r, false, 0, 0);
    const int32_t rw = tfRulerWidth(r), rh = tfRulerHeight(r);
    const int32_t W = r->previewExtentWidth, H = r->previewExtentHeight;
    const int32_t hs = r->splitPosition > 0 && x > r->splitPosition ? r->rightPaneScrollLeft : r->scrollLeft;
    const int32_t vs = r->previewOffsetY;
    auto unzoom = [&](int32_t v) { return z ? int32_t(int64_t(v) * 100 / z) : v; };
    // The released position from the page's edge at full size, so that it leaves the
    // other margin of its pair at least a pixel of the printable extent, never below 0.
    auto bounded = [&](int32_t v, int32_t other, int32_t extent) {
        v = unzoom(std::max(v, 0));
        if (v + other > extent) v = extent - other - 1;
        return std::max(v, 0);
    };
    auto pixelsAcross = [&](int32_t units) { return std::max(tfUnitsToPixelsX(screen, units), 0); };
    auto pixelsDown = [&](int32_t units) { return std::max(tfUnitsToPixelsY(screen, units), 0); };
    std::u16string request;
    auto put = [&](const char16_t* name, int32_t units) {
        const std::string n = std::to_string(units);
        request = std::u16string(u"tabulaform.print.margin.") + name + u"=" + std::u16string(n.begin(), n.end());
    };
    switch (r->mouseAction) {
    case kMarginLeft:
        put(u"left", tfPixelsToUnitsX(screen, bounded(hs - rw + x + 1, pixelsAcross(r->printMargins[1]), printableW)));
        break;
    case kMarginRight:
        put(u"right", tfPixelsToUnitsX(screen, bounded(W - rw - (x + hs), pixelsAcross(r->printMargins[0]), printableW)));
        break;
    case kMarginTop:
        put(u"top", tfPixelsToUnitsY(screen, bounded(vs - rh + y + 1, pixelsDown(r->printMargins[3]), printableH)));
        break;
    case kMarginBottom:
        put(u"bottom", tfPixelsToUnitsY(screen, bounded(H - rh - (vs + y), pixelsDown(r->printMargins[2]), printableH)));
        break;
    default: break;
    }
    r->previewZoom = uint16_t(z);
    r->zoom = reportZoom;

    if (request.empty() || !r->reportObject) {
        if (r->window) {
            InvalidateRect(r->window, nullptr, TRUE);
            UpdateWindow(r->window);
        }
        return;
    }
    if (char16_t* error = tfModifyInternal(r->reportObject, request.c_str())) zvshrPoolFree(r->heap, error);
    if (r->window) InvalidateRect(r->window, nullptr, TRUE);
    if (tfEventWanted(r, 0, TF_EVMASK1_PRINTMARGINCHANGED)) tfNotifyOwner(r, TFN_PRINTMARGINCHANGED);
}
