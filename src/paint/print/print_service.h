/*
 * The print service of a report: the printer device context and the device mode
 * built from the report's print settings, the print margins in device pixels, the
 * geometry of the print preview page (page size, rulers, zoom and zoom-to-fit), and
 * the rectangles and clip regions of the bands on a previewed page. The service
 * holds nothing but the report object: everything it works on lives in the report
 * record, so any number of services may exist for one report.
 */
#pragma once
#include <cstdint>

#include "model/report_printer.h"
#include "platform/gdi.h"
#include "platform/printer.h"

class TFTabulaform;
class TFBand;
struct TFReportRecord;
struct TFBandRecord;

// Band codes of CreateBandClipRegion.
enum : int16_t {
    TF_CLIP_HEADER = 1, TF_CLIP_FOOTER = 2, TF_CLIP_DETAIL = 3, TF_CLIP_FOREGROUND = 4, TF_CLIP_BACKGROUND = 5,
};

// The two clip regions of a previewed band (left pane; right pane when split) and
// its rectangle, as CreateBandClipRegion leaves them.
struct TFPreviewClip {
    RECT rect{};
    HRGN left = nullptr;
    HRGN right = nullptr;
};

class TFPrintService {
public:
    explicit TFPrintService(TFTabulaform* report);
    ~TFPrintService() = default;

    // The printer's device context (the report's printer, the default printer, the
    // print file as its port) with the report's device mode; null without a printer.
    // The caller deletes it.
    HDC GetPrinterDC(bool promptAllowed);
    // The driver's device mode with the report's settings applied, on the report
    // heap (freed with zvshrPoolFree); `copy`, when given, receives the driver's
    // settings before the report's. Null when the printer or its driver refuses.
    DEVMODEW* BuildDevMode(bool promptAllowed, DEVMODEW** copy = nullptr);
    // The printer context chosen in the host's print dialog (zvshrPrintSetupDialog
    // over the report's window): the page range, copies, collation, the printer and a
    // print file ("Print to file", asked for afterwards) go into the report's
    // settings, the definition's modified state kept. Null when the dialog is
    // cancelled or no context can be made. The caller deletes the context.
    HDC PromptPrintSetup();
    // The device margins in pixels of `hdc` inside its printable area.
    void ComputePrintableMargins(HDC hdc, int32_t deviceHeight, int32_t deviceWidth);
    // The preview page's geometry (only in print preview).
    void ComputePageLayout();
    // Sets the record's bands-exceed-page flag when the bands every page carries do
    // not fit `printableHeight` (device pixels, inside the margins) of the device the
    // record prints on, and clears it when they do: the header bands and the footer,
    // with room left for the detail band and for each group's header and trailer
    // band. Heights are those of the device the record prints on.
    void MarkBandsExceedingPage(int32_t printableHeight);
    // The preview zoom that fits the page into the client area (zoom-to-fit only).
    void FitPreviewZoom();
    // The band's rectangle on the preview page and its clip regions, kept in `clip`
    // (regions replaced; the caller deletes the last ones). Codes TF_CLIP_*.
    void CreateBandClipRegion(int16_t code, const TFBandRecord* band, TFPreviewClip* clip);

    // The margin markers on the preview's rulers (preview_margins.cpp). The hit test
    // answers null inside the margin rectangle; over a marker's strip it sets the
    // record's mouse action to the margin's code (11 left, 12 right, 13 top, 14
    // bottom) and answers the resize cursor; elsewhere the window class's cursor.
    HCURSOR PreviewHitTest(int32_t x, int32_t y);
    // The drag of a marker: the guide starts at the press, follows each move as an
    // inverted line on the window, and the release puts the margin it marks into the
    // print settings by Modify (event 0x919 when the owner asks for it); a release
    // with no margin code only repaints.
    void SetMarginGuide(int32_t x, int32_t y);
    void DrawMarginGuide(int32_t x, int32_t y);
    void ApplyDraggedMargin(int32_t x, int32_t y);

    // A length in report units in tenths of a millimetre.
    int32_t UnitsToTenthMmX(int32_t units) const;
    int32_t UnitsToTenthMmY(int32_t units) const;

private:
    TFReportRecord* record() const;
    TFTabulaform* report_;
};

// The report's printer context through a temporary service.
HDC tfGetPrinterDC(TFReportRecord* record, bool promptAllowed);
// The thickness of the preview's vertical (x) and horizontal (y) rulers in screen
// pixels; 0 without rulers.
int32_t tfRulerWidth(const TFReportRecord* record);
int32_t tfRulerHeight(const TFReportRecord* record);
// A custom paper length in millimetres as pixels at `dpi`: whole inches and the
// fraction, each truncated.
int32_t tfCustomPaperPixels(int32_t millimetres, int32_t dpi);
