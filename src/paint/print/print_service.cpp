/*
 * The print service (see print_service.h): printer context, device mode, margins,
 * the preview page's geometry and the preview's band clips.
 */
#include "paint/print/print_service.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "definition/report_block.h"
#include "host/shr/heap.h"
#include "host/shr/printer_host.h"
#include "model/band_record.h"
#include "model/paint_hooks.h"
#include "model/group_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/grid_style.h"
#include "paint/layout/layout_scale.h"
#include "paint/paint_service.h"
#include "paint/split_bar.h"
#include "platform/metrics.h"
#include "platform/profile.h"
#include "platform/region.h"
#include "platform/window.h"

namespace {

// Turns a report's print settings into a printer context and device mode, and into the page
// geometry that the preview draws. GetPrinterDC builds a device mode through BuildDevMode and
// opens the context with it. ComputePageLayout opens such a context to measure the page, then
// calls ComputePrintableMargins, MarkBandsExceedingPage and FitPreviewZoom in that order, each
// leaving its result in the report record for the next step. CreateBandClipRegion later reads
// those margins and extents, so the layout has to be computed first. The preview hook placed at
// load time runs this layout and then rebuilds a grid's sheet for it.
constexpr uint16_t kLabelStyle = 2, kRichTextStyle = 7;
constexpr uint16_t kPaperUnits = 255, kPaperMillimetres = 256;
constexpr uint32_t kNoRulersStyle = 0x0100;
constexpr size_t kDeviceNameCompared = 30;

// Report units to pixels of the current output device: the printer's while the
// record prints, the screen's otherwise (paper and margins at the page's full size,
// whatever the preview's zoom).
TFUnitScale currentScale(const TFReportRecord* r) {
    // The scale follows the record's state, so the same units give other pixels while the printing
    // flag is set. ComputePageLayout relies on this when it switches the flags.
    TFUnitScale scale = tfPaintScale(r);
    scale.preview = false;
    return scale;
}

int32_t pixelsX(const TFReportRecord* r, int32_t units) { return tfUnitsToPixelsX(currentScale(r), units); }
int32_t pixelsY(const TFReportRecord* r, int32_t units) { return tfUnitsToPixelsY(currentScale(r), units); }

// Compares at most the first 30 characters, because a device mode's name field holds 32 with its
// terminator and may carry a longer printer name cut short. Names that differ later than that
// count as the same device.
bool sameDevice(const char16_t* a, const char16_t* b) {
    for (size_t i = 0; i < kDeviceNameCompared; ++i) {
        if (a[i] != b[i]) return false;
        if (!a[i]) return true;
    }
    return true;
}

// The 16-bit length of the device mode: what does not fit is held at the largest.
SHORT clampShort(int64_t v) { return SHORT(std::clamp<int64_t>(v, 0, 32767)); }

// True when some setting needs a device mode of the report's own. A setting added to BuildDevMode
// has to be tested here too, or it has no effect when it is the sole one given. Collated copies do
// not count, since BuildDevMode leaves them out of the mode as well.
bool wantsDevMode(const TFReportRecord* r, bool promptAllowed) {
    return r->printOrientation || (r->processing == kLabelStyle && !r->labelLayout[TF_LABEL_SHEET]) ||
           (r->copies > 1 && !(r->state2 & TF_STATE2_PRINT_COLLATE)) || r->duplex || r->paperSize ||
           r->paperSource || r->printColor || r->printQuality || r->printScale ||
           (promptAllowed && (r->state2 & TF_STATE2_PRINT_PROMPT));
}

// A zoom of 0 means full size, not an empty page. Otherwise it is a percentage, truncated: 816 at
// 50 gives 408.
int32_t zoomed(int32_t v, int32_t zoom) { return zoom ? v * zoom / 100 : v; }

} // namespace

TFPrintService::TFPrintService(TFTabulaform* report) : report_(report) {}

TFReportRecord* TFPrintService::record() const { return report_->record(); }

// Tries the report's own device mode first. When none is wanted, it cannot be built, or the driver
// refuses a context for it, the context is opened with the host's device mode if that belongs to
// the same printer, else with the driver's defaults.
HDC TFPrintService::GetPrinterDC(bool promptAllowed) {
    TFReportRecord* r = record();
    if (!tfFindReportPrinter(r)) return nullptr;
    const std::u16string driver = r->printDriver, device = r->printDevice, port = r->printPort;

    if (wantsDevMode(r, promptAllowed)) {
        if (DEVMODEW* mode = BuildDevMode(promptAllowed)) {
            // BuildDevMode passes its buffer through the driver, which may rewrite the
            // orientation, so landscape is set once more just before the context is made.
            if (r->printOrientation == 1) {
                mode->dmFields |= DM_ORIENTATION;
                mode->dmOrientation = DMORIENT_LANDSCAPE;
            }
            HDC dc = CreateDCW(driver.c_str(), device.c_str(), port.c_str(), mode);
            // The mode is needed just for the call above and is freed whether or not a context
            // came back.
            zvshrPoolFree(r->heap, mode);
            if (dc) return dc;
        }
    }
    const DEVMODEW* host = zvshrGetHostDevMode();
    if (host && !sameDevice(host->dmDeviceName, device.c_str())) host = nullptr;
    return CreateDCW(driver.c_str(), device.c_str(), port.c_str(), host);
}

DEVMODEW* TFPrintService::BuildDevMode(bool promptAllowed, DEVMODEW** copy) {
    TFReportRecord* r = record();
    const char16_t* device = r->printDevice ? r->printDevice : u"";
    HANDLE printer = nullptr;
    if (!OpenPrinterW(device, &printer, nullptr)) return nullptr;
    DEVMODEW* mode = nullptr;
    // Every failure after the printer is opened leaves through here, so the handle is closed and a
    // mode already allocated is freed.
    auto fail = [&]() -> DEVMODEW* {
        if (mode) zvshrPoolFree(r->heap, mode);
        ClosePrinter(printer);
        return nullptr;
    };
    // A driver may answer a size that does not hold the fields written below.
    const LONG size = DocumentPropertiesW(nullptr, printer, device, nullptr, nullptr, 0);
    // The size asked for includes the driver's private data behind the public fields, so the
    // buffer is often larger than DEVMODEW and must be allocated and copied by this size, not by
    // sizeof.
    if (size < LONG(sizeof(DEVMODEW))) return fail();
    mode = static_cast<DEVMODEW*>(zvshrPoolAlloc(r->heap, size_t(size), 0));
    if (!mode) return fail();
    std::memset(mode, 0, size_t(size));
    if (DocumentPropertiesW(nullptr, printer, device, mode, nullptr, DM_OUT_BUFFER) < 0) return fail();
    // The copy is taken before the host's and the report's settings go in. It belongs to the
    // caller even when a later step fails and null is returned; on an earlier failure `*copy` is
    // not written.
    if (copy) {
        *copy = static_cast<DEVMODEW*>(zvshrPoolAlloc(r->heap, size_t(size), 0));
        if (*copy) std::memcpy(*copy, mode, size_t(size));
    }
    // Host settings for the same printer are merged over the driver's defaults, so values the
    // report does not set start from them.
    if (const DEVMODEW* host = zvshrGetHostDevMode(); host && sameDevice(host->dmDeviceName, device))
        DocumentPropertiesW(nullptr, printer, device, mode, host, DM_IN_BUFFER | DM_OUT_BUFFER);
    // The name is cleared whole and at most 31 characters are written, which keeps the terminator.
    std::fill(std::begin(mode->dmDeviceName), std::end(mode->dmDeviceName), u'\0');
    for (size_t i = 0; i < CCHDEVICENAME - 1 && device[i]; ++i) mode->dmDeviceName[i] = device[i];
    // The settings this report gives replace the driver's; dmFields names them.
    mode->dmFields = 0;

    const int32_t screenY = r->resolutionY[0] ? r->resolutionY[0] : 96;
    const int32_t screenX = r->resolutionX[0] ? r->resolutionX[0] : 96;
    // Labels without a sheet format get a paper as long as one block of rows. With height 1000,
    // row spacing 100, 3 rows and margins of 250 each, that is 1100 * 3 + 500 = 3800 units. The
    // sum is 64-bit and is clamped before the conversion to pixels.
    if (r->processing == kLabelStyle && !r->labelLayout[TF_LABEL_SHEET]) {
        const int64_t units = (int64_t(r->labelLayout[TF_LABEL_HEIGHT]) + r->labelLayout[TF_LABEL_ROWS_SPACING]) *
                                  std::max<uint16_t>(r->labelLayout[TF_LABEL_ROWS], 1) +
                              r->printMargins[2] + r->printMargins[3];
        mode->dmFields |= DM_PAPERLENGTH;
        // Paper lengths in a device mode are tenths of a millimetre, and an inch has 254 of them:
        // 96 pixels at 96 dpi give 254.
        mode->dmPaperLength = clampShort(int64_t(pixelsY(r, int32_t(std::clamp<int64_t>(units, 0, INT32_MAX)))) *
                                         254 / screenY);
    }
    // Cleared on each build, so the flag tells whether this mode carries the copies.
    r->printJobFlags &= ~TF_PRINTJOB_DRIVER_COPIES;
    if (r->copies > 1 && !(r->state2 & TF_STATE2_PRINT_COLLATE) && r->processing != kRichTextStyle) {
        // The driver gets the copies only if it can make them all. With 10 copies and a driver
        // limit of 5, or when the query fails with -1, nothing is set and the flag stays clear.
        const int most = DeviceCapabilitiesW(device, r->printPort, DC_COPIES, nullptr, nullptr);
        if (most >= r->copies) {
            r->printJobFlags |= TF_PRINTJOB_DRIVER_COPIES;
            mode->dmFields |= DM_COPIES;
            mode->dmCopies = SHORT(r->copies);
        }
    }
    if (r->duplex) {
        mode->dmFields |= DM_DUPLEX;
        // 2 flips on the short edge, 3 on the long edge, and any other non-zero value asks for
        // one-sided printing.
        mode->dmDuplex = r->duplex == 2 ? DMDUP_HORIZONTAL : r->duplex == 3 ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
    }
    if (r->paperSize) {
        mode->dmFields |= DM_PAPERSIZE;
        mode->dmPaperSize = SHORT(r->paperSize);
        // In preview, a paper size up to 118 drops the explicit length that the label case above
        // may have set, so the size code alone decides the page.
        if ((r->state1 & TF_STATE1_PRINT_PREVIEW) && r->paperSize <= 118)
            mode->dmFields &= ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    // Custom sizes in millimetres become tenths: 210 gives 2100. The unsigned cast turns a
    // negative length into a huge one, which the clamp holds at 32767. The paper size stays at
    // 256, which is the value of DMPAPER_USER.
    if (r->paperSize == kPaperMillimetres) {
        mode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode->dmPaperLength = clampShort(int64_t(uint32_t(r->customPageLength)) * 10);
        mode->dmPaperWidth = clampShort(int64_t(uint32_t(r->customPageWidth)) * 10);
    } else if (r->paperSize == kPaperUnits) {
        mode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        mode->dmPaperLength = clampShort(int64_t(pixelsY(r, r->customPageLength)) * 254 / screenY);
        mode->dmPaperWidth = clampShort(int64_t(pixelsX(r, r->customPageWidth)) * 254 / screenX);
        // 255 is this report's own code for sizes in report units, so the driver is given the
        // user-defined size instead.
        mode->dmPaperSize = DMPAPER_USER;
    }
    if (r->paperSource) {
        mode->dmFields |= DM_DEFAULTSOURCE;
        mode->dmDefaultSource = SHORT(r->paperSource);
    }
    if (r->printColor) {
        mode->dmFields |= DM_COLOR;
        mode->dmColor = r->printColor == 1 ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    }
    if (r->printQuality) {
        // Maps 1 to 4 onto the device mode's negative quality codes, from high (-4) down to draft
        // (-1). Values above 4 are treated as high.
        static constexpr SHORT qualities[] = {-4, -4, -3, -2, -1};
        mode->dmFields |= DM_PRINTQUALITY;
        mode->dmPrintQuality = r->printQuality <= 4 ? qualities[r->printQuality] : SHORT(-4);
    }
    if (r->printScale) {
        mode->dmFields |= DM_SCALE;
        mode->dmScale = SHORT(r->printScale);
    }
    const bool userPrompts = !(r->state2 & TF_STATE2_NO_USER_PROMPTS);
    bool dialog = false;
    // Orientation 3 asks the user, where prompting is allowed, and sets no field itself. It does
    // not look at the no-prompts flag, unlike the prompt setting below.
    if (r->printOrientation == 1 || r->printOrientation == 2) {
        mode->dmFields |= DM_ORIENTATION;
        mode->dmOrientation = r->printOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    } else if (r->printOrientation == 3 && promptAllowed) {
        dialog = true;
    }
    if (promptAllowed && (r->state2 & TF_STATE2_PRINT_PROMPT) && userPrompts) dialog = true;

    // A custom paper skips the driver's merge and its dialog, so the mode goes back just as it was
    // filled in above.
    if (r->paperSize != kPaperUnits && r->paperSize != kPaperMillimetres) {
        // With no field set and no dialog to show, null makes GetPrinterDC use the host's mode or
        // the defaults. This happens, for example, when copies were the sole setting and the
        // driver cannot make them.
        if (!mode->dmFields && !dialog) return fail();
        const DWORD how = DM_IN_BUFFER | DM_OUT_BUFFER | (dialog ? DM_IN_PROMPT : 0);
        HWND owner = r->window;
        if (DocumentPropertiesW(owner, printer, device, mode, mode, how) < 0) return fail();
        // A portrait choice in the dialog is kept in the report. Without this, a report set to
        // landscape would have the choice overwritten in GetPrinterDC.
        if (dialog && mode->dmOrientation == DMORIENT_PORTRAIT) r->printOrientation = 2;
    }
    ClosePrinter(printer);
    return mode;
}

// Converts margins measured from the paper's edge into margins measured from the printable area,
// where the context has its origin. The results are pixels of the device the record's scale stands
// for, so the flags and resolutions must be right before the call.
void TFPrintService::ComputePrintableMargins(HDC hdc, int32_t deviceHeight, int32_t deviceWidth) {
    TFReportRecord* r = record();
    std::fill(std::begin(r->deviceMargins), std::end(r->deviceMargins), int16_t(0));
    if (r->styleWord & kNoRulersStyle) return;
    const int16_t zoom = r->zoom;
    // The zoom is taken off for the conversions and put back after them, so a return added in
    // between would leave the record without its zoom.
    r->zoom = 0;
    int32_t left = r->printMargins[0] ? pixelsX(r, r->printMargins[0]) : 0;
    int32_t top = pixelsY(r, r->printMargins[2]);
    const int32_t rightSetting = r->printMargins[1], bottomSetting = r->printMargins[3];
    // A negative right or bottom setting gives the size of the body instead of the margin. With a
    // device width of 800, a left margin of 50 and a body of 600 pixels, the right margin is 150.
    // A body too wide gives 0.
    int32_t right = rightSetting >= 0 ? pixelsX(r, rightSetting)
                                      : std::max(deviceWidth - left - pixelsX(r, -rightSetting), 0);
    int32_t bottom = bottomSetting >= 0 ? pixelsY(r, bottomSetting)
                                        : std::max(deviceHeight - top - pixelsY(r, -bottomSetting), 0);
    r->zoom = zoom;

    const int offsetX = GetDeviceCaps(hdc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(hdc, PHYSICALOFFSETY);
    // The strip the printer cannot reach on the far side is what the paper has beyond the near
    // offset and the printable width: 5100 - 150 - 4800 = 150. A screen context reports no
    // physical size, so the result is held at 0.
    const int stripRight = std::max(GetDeviceCaps(hdc, PHYSICALWIDTH) - offsetX - GetDeviceCaps(hdc, HORZRES), 0);
    const int stripBottom =
        std::max(GetDeviceCaps(hdc, PHYSICALHEIGHT) - offsetY - GetDeviceCaps(hdc, VERTRES), 0);
    // A margin of 100 pixels with an unreachable strip of 30 leaves 70 inside the printable area.
    // A margin smaller than the strip becomes 0.
    left = std::max(left - std::max(offsetX, 0), 0);
    top = std::max(top - std::max(offsetY, 0), 0);
    right = std::max(right - stripRight, 0);
    bottom = std::max(bottom - stripBottom, 0);
    // Margins that would leave no room for the body are dropped in pairs.
    if (left + right >= deviceWidth) left = right = 0;
    if (top + bottom >= deviceHeight) top = bottom = 0;
    // The two arrays are ordered differently: print margins are left, right, top, bottom, while
    // device margins are left, top, right, bottom.
    r->deviceMargins[0] = int16_t(std::min(left, 32767));
    r->deviceMargins[1] = int16_t(std::min(top, 32767));
    r->deviceMargins[2] = int16_t(std::min(right, 32767));
    r->deviceMargins[3] = int16_t(std::min(bottom, 32767));
}

void TFPrintService::MarkBandsExceedingPage(int32_t printableHeight) {
    TFReportRecord* r = record();
    int64_t fixed = pixelsY(r, tfGetBandHeight(r->footerBand));
    for (const TFBandRecord* header = r->headerBands; header; header = header->next)
        fixed += pixelsY(r, tfGetBandHeight(header));
    // The rows' room must take the detail band and each group band whole.
    int32_t tallest = pixelsY(r, tfGetBandHeight(r->detailBand));
    for (const TFGroupRecord* g = r->groups; g; g = g->next)
        tallest = std::max({tallest, pixelsY(r, tfGetBandHeight(g->header)), pixelsY(r, tfGetBandHeight(g->trailer))});
    // With 3000 pixels printable and 800 taken by headers and footer, the room is 2200. A band of
    // exactly 2200 still fits and one of 2201 sets the flag.
    const int64_t room = int64_t(printableHeight) - fixed;
    if (room <= 0 || tallest > room)
        r->state2 |= TF_STATE2_BANDS_EXCEED_PAGE;
    else
        r->state2 &= ~TF_STATE2_BANDS_EXCEED_PAGE;
}

// Works in two kinds of pixels: margins and row space are computed in device pixels, page size and
// strips in screen pixels. The device margins are converted at the end, once the zoom is known.
void TFPrintService::ComputePageLayout() {
    TFReportRecord* r = record();
    if (!(r->state1 & TF_STATE1_PRINT_PREVIEW)) return;
    std::fill(std::begin(r->deviceMargins), std::end(r->deviceMargins), int16_t(0));
    r->splitPosition = 0;
    // No prompt here, since a layout may run often while the preview is open. Without a printer
    // the window's context stands in and a letter page is assumed.
    HDC printer = tfGetPrinterDC(r, false);
    HDC dc = printer ? printer : GetDC(r->window);
    const int32_t screenX = r->resolutionX[0] ? r->resolutionX[0] : 96;
    const int32_t screenY = r->resolutionY[0] ? r->resolutionY[0] : 96;
    const int32_t deviceX = std::max(GetDeviceCaps(dc, LOGPIXELSX), 1);
    const int32_t deviceY = std::max(GetDeviceCaps(dc, LOGPIXELSY), 1);
    // Index 1 is the output device's resolution, index 0 the screen's. It is stored before the
    // margins are computed under the printing flag below.
    r->resolutionX[1] = uint16_t(deviceX);
    r->resolutionY[1] = uint16_t(deviceY);
    // Device pixels become screen pixels by the ratio of resolutions: a strip of 150 at 600 dpi is
    // 24 at 96 dpi.
    int32_t leftStrip = GetDeviceCaps(dc, PHYSICALOFFSETX) * screenX / deviceX;
    int32_t topStrip = GetDeviceCaps(dc, PHYSICALOFFSETY) * screenY / deviceY;
    int32_t extentWidth, space;
    if (printer) {
        extentWidth = GetDeviceCaps(dc, HORZRES) * screenX / deviceX;
        // The height stays in device pixels here, unlike the width, because the row space is
        // worked out from it. The screen height is derived before the margins and bands are
        // subtracted.
        space = GetDeviceCaps(dc, VERTRES);
    } else {
        // No printer: a letter page on the screen.
        extentWidth = int32_t(screenX * 8.5);
        space = screenY * 11;
    }
    int32_t extentHeight = int32_t(int64_t(screenY) * space / deviceY);

    {
        // The rows' room on the page, the letter page's without a printer.
        const uint32_t saved = r->state1;
        // The record poses as printing so that conversions use the device's scale. The flags are
        // restored at the end of this block, and no step may return before that.
        r->state1 = (r->state1 | TF_STATE1_PRINTING) & ~TF_STATE1_PRINT_PREVIEW;
        ComputePrintableMargins(dc, printer ? GetDeviceCaps(dc, VERTRES) : space,
                                printer ? GetDeviceCaps(dc, HORZRES) : extentWidth);
        space -= r->deviceMargins[1] + r->deviceMargins[3];
        MarkBandsExceedingPage(space);
        space -= pixelsY(r, tfGetBandHeight(r->footerBand));
        for (const TFBandRecord* header = r->headerBands; header; header = header->next)
            space -= pixelsY(r, tfGetBandHeight(header));
        r->state1 = saved;
    }
    // May be negative when headers, footer and margins take more than the page.
    r->detailSpace = int16_t(std::clamp(space, -32768, 32767));

    int32_t paperWidth = GetDeviceCaps(dc, PHYSICALWIDTH), paperHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    int32_t rightStrip, bottomStrip;
    const int32_t customW = r->customPageWidth, customL = r->customPageLength;
    // A custom size in report units is converted straight to screen pixels, without regard to what
    // the device reports for its paper.
    if (r->paperSize == kPaperUnits && customW > 0 && customL > 0) {
        const TFUnitScale screen = tfLayoutScale(r, false, 0, 0);
        rightStrip = tfUnitsToPixelsX(screen, customW) - extentWidth - leftStrip;
        bottomStrip = tfUnitsToPixelsY(screen, customL) - extentHeight - topStrip;
    } else {
        if (r->paperSize == kPaperMillimetres && customW > 0 && customL > 0) {
            paperWidth = tfCustomPaperPixels(customW, deviceX);
            paperHeight = tfCustomPaperPixels(customL, deviceY);
        }
        // The far strip is what remains of the paper: 5100 pixels at 600 dpi are 816 on the
        // screen, less a printable 768 and a near strip of 24, which leaves 24. The screen's
        // context reports a paper size of 0, so the result is negative and the clamp below makes
        // it 0.
        rightStrip = paperWidth * screenX / deviceX - extentWidth - leftStrip;
        bottomStrip = paperHeight * screenY / deviceY - extentHeight - topStrip;
    }
    rightStrip = std::clamp(rightStrip, 0, 32767);
    bottomStrip = std::clamp(bottomStrip, 0, 32767);
    r->previewPageHeight = int16_t(std::min(extentHeight + bottomStrip + topStrip, 32767));
    r->previewPageWidth = int16_t(std::min(extentWidth + rightStrip + leftStrip, 32767));

    // Needs the page size stored just above, and sets the zoom that the extents and margins below
    // are built with.
    FitPreviewZoom();
    const int32_t zoom = r->previewZoom;
    const int32_t rulerW = tfRulerWidth(r), rulerH = tfRulerHeight(r);
    // The rulers are not zoomed: a page 816 wide at 50 percent with rulers of 18 gives 408 + 36 =
    // 444.
    r->previewExtentWidth = zoomed(rightStrip + leftStrip + extentWidth, zoom) + 2 * rulerW;
    r->previewExtentHeight = zoomed(bottomStrip + topStrip + extentHeight, zoom) + 2 * rulerH;
    // Rewrites a margin so that it counts from the edge of the preview extent. At 600 dpi, 450
    // device pixels are 72 on the screen; with a strip of 24 that is 96, at 50 percent 48, and
    // with a ruler of 18 it is 66.
    auto margin = [&](int16_t device, int32_t screen, int32_t deviceDpi, int32_t strip, int32_t ruler) {
        return int16_t(std::min(zoomed(device * screen / deviceDpi + strip, zoom) + ruler, 32767));
    };
    r->deviceMargins[0] = margin(r->deviceMargins[0], screenX, deviceX, leftStrip, rulerW);
    r->deviceMargins[1] = margin(r->deviceMargins[1], screenY, deviceY, topStrip, rulerH);
    r->deviceMargins[2] = margin(r->deviceMargins[2], screenX, deviceX, rightStrip, rulerW);
    r->deviceMargins[3] = margin(r->deviceMargins[3], screenY, deviceY, bottomStrip, rulerH);

    // A created context has to be deleted, while one borrowed from the window has to be released.
    if (printer) DeleteDC(printer);
    else ReleaseDC(r->window, dc);
}

void TFPrintService::FitPreviewZoom() {
    TFReportRecord* r = record();
    if (!r->previewZoomToFit) return;
    const int32_t needW = int16_t(r->previewPageWidth + 2 * tfRulerWidth(r));
    const int32_t needH = int16_t(r->previewPageHeight + 2 * tfRulerHeight(r));
    // 0 stands for a direction that fits. If both fit, the zoom becomes 0, which is full size, so
    // a small page is not enlarged. A need of 852 by 1092 in a client area of 600 by 500 gives 70
    // and 45, and the smaller is used.
    const int32_t across = needW > 0 && needW > r->clientWidth ? r->clientWidth * 100 / needW : 0;
    const int32_t down = needH > 0 && needH > r->clientHeight ? r->clientHeight * 100 / needH : 0;
    // A page that overflows one way only is scaled by that way's percentage.
    if (across && down) r->previewZoom = uint16_t(std::min(across, down));
    else r->previewZoom = uint16_t(across ? across : down);
}

void TFPrintService::CreateBandClipRegion(int16_t code, const TFBandRecord* band, TFPreviewClip* clip) {
    TFReportRecord* r = record();
    const int32_t H = r->previewExtentHeight, W = r->previewExtentWidth;
    const int32_t hs = r->scrollLeft, vs = r->scrollTop;
    const int32_t tm = r->deviceMargins[1], bm = r->deviceMargins[3], lm = r->deviceMargins[0],
                  rm = r->deviceMargins[2];
    const TFUnitScale screen = tfLayoutScale(r, false, 0, 0);
    auto bandPixels = [&](const TFBandRecord* b) { return b ? tfUnitsToPixelsY(screen, tfGetBandHeight(b)) : 0; };
    // Horizontal places already include the scroll position. Vertical ones count from the top
    // margin, and the margin and the scroll position are added when the regions are made.
    RECT rc{lm - hs, 0, r->clientWidth, 0};
    switch (code) {
    case TF_CLIP_HEADER: {
        int32_t top = 0;
        // Headers are stacked in list order, so the band starts below those before it.
        for (const TFBandRecord* h = r->headerBands; h && h != band; h = h->next) top += bandPixels(h);
        rc.top = top;
        rc.left += 1;
        rc.bottom = top + bandPixels(band);
        break;
    }
    case TF_CLIP_FOOTER:
        // The top margin is subtracted because it is added again for the region. The footer sits
        // against the bottom margin, and the detail area below ends where the footer begins.
        rc.bottom = H - bm - tm;
        rc.top = rc.bottom - bandPixels(r->footerBand);
        break;
    case TF_CLIP_DETAIL: {
        int32_t headers = 0;
        for (const TFBandRecord* h = r->headerBands; h; h = h->next) headers += bandPixels(h);
        rc.top = headers;
        rc.bottom = H - bm - tm - bandPixels(r->footerBand);
        break;
    }
    default:
        // The other codes need a band. Without one, the rectangle and regions from an earlier call
        // stay as they were.
        if (!band) return;
        rc.top = 0;
        rc.bottom = H - bm;
        break;
    }
    clip->rect = rc;
    const int32_t rightEdge = std::min<int32_t>(int16_t(W - rm - hs), r->clientWidth);
    const bool split = r->splitPosition > 0;
    // The regions of an earlier call are deleted before they are replaced, so `clip` must hold
    // null or a region it owns.
    if (clip->left) DeleteObject(clip->left);
    clip->left = CreateRectRgn(rc.left, rc.top - vs + tm - 1, split ? r->splitPosition : rightEdge, rc.bottom - vs + tm);
    if (clip->right) DeleteObject(clip->right);
    // Stays null when the window is not split, so callers must allow for a missing right region.
    clip->right = nullptr;
    // The right pane scrolls down with the left one.
    if (split)
        clip->right = CreateRectRgn(tfRightPaneLeft(r), rc.top - vs + tm - 1,
                                    rightEdge, rc.bottom - vs + tm);
}

int32_t TFPrintService::UnitsToTenthMmX(int32_t units) const {
    const TFReportRecord* r = record();
    return int32_t(int64_t(pixelsX(r, units)) * 254 / (r->resolutionX[0] ? r->resolutionX[0] : 96));
}

int32_t TFPrintService::UnitsToTenthMmY(int32_t units) const {
    const TFReportRecord* r = record();
    return int32_t(int64_t(pixelsY(r, units)) * 254 / (r->resolutionY[0] ? r->resolutionY[0] : 96));
}

HDC tfGetPrinterDC(TFReportRecord* record, bool promptAllowed) {
    // A temporary service is enough, as it holds nothing but the report pointer. The caller
    // deletes the context.
    TFPrintService service(record->reportObject);
    return service.GetPrinterDC(promptAllowed);
}

int32_t tfRulerWidth(const TFReportRecord* r) {
    if (!(r->state1 & TF_STATE1_PREVIEW_RULERS) || (r->styleWord & kNoRulersStyle)) return 0;
    // Three quarters of a quarter inch, truncated at each division: 96 dpi gives 24 and then 18,
    // 120 dpi gives 30 and then 22.
    return (r->resolutionX[0] / 4) * 12 / 16;
}

int32_t tfRulerHeight(const TFReportRecord* r) {
    if (!(r->state1 & TF_STATE1_PREVIEW_RULERS) || (r->styleWord & kNoRulersStyle)) return 0;
    return (r->resolutionY[0] / 4) * 12 / 16;
}

int32_t tfCustomPaperPixels(int32_t millimetres, int32_t dpi) {
    const double inches = millimetres / 25.4;
    const int32_t whole = int32_t(inches);
    // 210 mm at 96 dpi is 8 whole inches, 768 pixels, plus a fraction of 25.7 cut to 25, which
    // makes 793.
    return whole * dpi + int32_t((inches - whole) * dpi);
}

// A grid's columns follow the preview's pages across: laid out for them in preview
// (again whenever the page or its zoom changes), the screen's places kept from the
// first time and given back when the preview ends (laid out for the screen again
// only when the sheet was made anew meanwhile).
// (TFTabulaform::ComputePrintMetrics, model/report_object.h.)
static void computePrintMetrics(TFTabulaform* report) {
    TFReportRecord* record = report->record();
    std::optional<TFSheetPlaces>& screenPlaces = tfPaintService(report)->screenSheetPlaces();
    if (!(record->state1 & TF_STATE1_PRINT_PREVIEW)) {
        std::fill(std::begin(record->deviceMargins), std::end(record->deviceMargins), int16_t(0));
        // Restore answers false when the saved places no longer suit the sheet, which is then laid
        // out anew. The saved places are dropped either way, so the next preview takes fresh ones.
        if (screenPlaces && !screenPlaces->Restore()) TFGridStyleService(record).RebuildSheet();
        screenPlaces.reset();
        return;
    }
    // The page has to be computed before the sheet is rebuilt, since the columns are laid out for
    // it.
    TFPrintService(report).ComputePageLayout();
    if (!record->spreadSheet) return;
    // Taken before the first rebuild and not again during the preview; a later capture would save
    // the preview's places as the screen's.
    if (!screenPlaces) screenPlaces.emplace(record);
    TFGridStyleService(record).RebuildSheet();
}

namespace {

// Placed for the layers below when the engine is loaded (model/paint_hooks.h).
const bool printMetricsPlaced = [] {
    // The constant exists so that its initializer runs at load time and sets the hook, through
    // which lower layers reach this code without depending on it.
    tfPlacedPaintHooks().computePrintMetrics = computePrintMetrics;
    return true;
}();

} // namespace
