/*
 * The print job (see print_job.h): choose the printer context, lay the report out
 * for it, count the pages, print each page (its copies, pages across, print columns
 * and continuation pages) through the paint service, and put the report back as it
 * was on every way out.
 */
#include "paint/print/print_job.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "base/module_instance.h"
#include "host/shr/datetime.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/band_record.h"
#include "model/event_sender.h"
#include "model/nested_broadcast.h"
#include "model/paint_service_face.h"
#include "model/report_message.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/grid_style.h"
#include "paint/layout/layout.h"
#include "paint/layout/layout_scale.h"
#include "paint/layout/page_table.h"
#include "paint/logical_clip.h"
#include "paint/paint_context.h"
#include "paint/paint_service.h"
#include "paint/print/abort_dialog.h"
#include "paint/print/page_ranges.h"
#include "paint/print/print_job_state.h"
#include "paint/print/print_service.h"
#include "paint/sheet_places.h"
#include "paint/view_geometry.h"
#include "paint/window_image.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/printer.h"
#include "platform/region.h"
#include "platform/window.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

TFProcessPrintJob& processJob() { return tfProcessPrintJob(); }

constexpr uint16_t kRichTextProcessing = 7;
constexpr int16_t kMsgRichTextNotPrinted = 3292;

// Dispatches the thread's pending messages until none is left or the job aborts
// (the abort dialog's own first); a quit message aborts the job and is posted again
// for the application's loop.
void dispatchPending() {
    MSG msg{};
    while (!processJob().abort && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            processJob().abort = true;
            return;
        }
        if (processJob().abortDialog && IsDialogMessageW(processJob().abortDialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The owner destroyed the report while it handled an event.
struct ReportGone {};

// The view the job changes, put back when it ends.
struct SavedView {
    explicit SavedView(const TFReportRecord* r)
        : scrollTop(r->scrollTop), scrollLeft(r->scrollLeft), rightPaneScrollLeft(r->rightPaneScrollLeft),
          splitPosition(r->splitPosition), clientWidth(r->clientWidth), clientHeight(r->clientHeight),
          pageHeight(r->pageHeight), preview(r->state1 & TF_STATE1_PRINT_PREVIEW),
          firstVisible(r->table ? r->table->firstVisibleRow : -1), lastVisible(r->table ? r->table->lastVisibleRow : -1),
          currentRow(r->currentRow) {}
    void Restore(TFReportRecord* r) const {
        r->scrollTop = scrollTop;
        r->scrollLeft = scrollLeft;
        r->rightPaneScrollLeft = rightPaneScrollLeft;
        r->splitPosition = splitPosition;
        r->pageHeight = pageHeight;
        r->state1 = (r->state1 & ~TF_STATE1_PRINT_PREVIEW) | preview;
        if (r->table) {
            r->table->firstVisibleRow = firstVisible;
            r->table->lastVisibleRow = lastVisible;
        }
        r->currentRow = currentRow;
    }
    int32_t scrollTop, scrollLeft, rightPaneScrollLeft, splitPosition;
    int16_t clientWidth, clientHeight;
    int32_t pageHeight;
    uint32_t preview;
    int32_t firstVisible, lastVisible, currentRow;
};

int32_t rowCount(const TFReportRecord* r) {
    const TFDataBuffer* rows = r->table ? tfBufferByKind(r->table, TF_BUFFER_PRIMARY) : nullptr;
    return rows ? int32_t(rows->rowCount()) : 0;
}

// One page as the job prints it: the rows shown, the top of its first physical
// page and the number of physical pages it spans.
struct JobPage {
    int32_t firstRow = -1, lastRow = -1;
    int32_t top = 0;
    int32_t physicalPages = 1;
};

// The pages of the report's last layout pass (one page when there are no rows or
// no page table).
std::vector<JobPage> pagesOf(const TFReportRecord* r) {
    std::vector<JobPage> pages;
    if (rowCount(r) > 0 && r->pageHeight > 0 && r->pageTable) {
        for (int32_t i = 0; i <= r->pageTableLast; ++i) {
            const TFPageEntry& e = r->pageTable[i];
            pages.push_back({e.firstRow, e.lastRow, e.top, std::max(e.pages, 1)});
        }
    }
    if (pages.empty()) pages.push_back({rowCount(r) ? 0 : -1, rowCount(r) - 1, 0, 1});
    return pages;
}

class PrintJob {
public:
    PrintJob(TFReportRecord* record, bool showAbortDialog, HDC callerDc, bool usePrintDialog)
        : r_(record), caller_(callerDc), showAbortDialog_(showAbortDialog), usePrintDialog_(usePrintDialog),
          saved_(record) {}
    int32_t Run();

private:
    int32_t HandToRichTextControl();
    bool Begin();
    bool TakeCallerDc(TFPrintService& service);
    void ShowAbortDialog();
    void ShowProgress(int32_t n, int32_t copy);
    bool TakeSnapshot();
    void GiveBackCallerDc();
    void DropSnapshot();
    void PrintAll();
    bool PrintPage(int32_t n, int32_t copy);
    void PaintPhysical(const std::vector<const JobPage*>& columns, int32_t offset, int32_t across);
    void End();
    void GiveBackReport();
    int32_t Notify(uint16_t code, uint32_t bit, uintptr_t a0, uintptr_t a1);

    TFReportRecord* r_;
    HDC caller_;
    bool showAbortDialog_, usePrintDialog_;
    HDC dc_ = nullptr;
    int callerState_ = 0;
    std::optional<DEVMODEW> callerModeBefore_;   // the driver's settings, given back to the caller's context
    HBITMAP snapshot_ = nullptr;                 // the window's image while the job runs
    bool ownCopies_ = false;
    SavedView saved_;
    std::optional<TFSheetPlaces> sheetPlaces_;   // the column places from before the job, given back after it
    bool windowWasEnabled_ = false;
    HWND focus_ = nullptr;
    bool docStarted_ = false;
    std::vector<JobPage> pages_;
    std::vector<TFPageRange> ranges_;
    int32_t pageCount_ = 1;
    int32_t physicalSent_ = 0;
    int32_t pageWidth_ = 0, totalWidth_ = 0;
    int32_t columns_ = 1, columnWidth_ = 0;
    int32_t viewWidth_ = 0, viewHeight_ = 0;
};

int32_t PrintJob::Notify(uint16_t code, uint32_t bit, uintptr_t a0, uintptr_t a1) {
    if (!tfEventWanted(r_, 0, bit)) return 0;
    if (caller_) RestoreDC(caller_, -1);
    tfSetEventArg(r_, 0, a0);
    tfSetEventArg(r_, 1, a1);
    const int32_t answer = tfNotifyOwner(r_, code);
    if (!zvshrLiveContains(r_)) throw ReportGone{};
    if (caller_) SaveDC(caller_);
    return answer;
}

// The caller's context: its state saved, and with print.overrideprintjob the
// report's device mode applied to it (the driver's settings before are kept to be
// given back at the end). False for a handle that names no context.
bool PrintJob::TakeCallerDc(TFPrintService& service) {
    callerState_ = SaveDC(caller_);
    if (!callerState_) return false;
    dc_ = caller_;
    if (!tfFindReportPrinter(r_)) return true;
    DEVMODEW* before = nullptr;
    if (DEVMODEW* mode = service.BuildDevMode(false, &before)) {
        if (r_->printFlags & TF_PRINT_OVERRIDE_JOB) ResetDCW(caller_, mode);
        zvshrPoolFree(r_->heap, mode);
    }
    if ((r_->printFlags & TF_PRINT_OVERRIDE_JOB) && before) callerModeBefore_ = *before;
    if (before) zvshrPoolFree(r_->heap, before);
    for (char16_t** text : {&r_->printDriver, &r_->printDevice, &r_->printPort}) {
        if (*text) zvshrPoolFree(r_->heap, *text);
        *text = nullptr;
    }
    return true;
}

// The modeless abort dialog over the window, captioned with the device and port.
void PrintJob::ShowAbortDialog() {
    if (!showAbortDialog_ || caller_ || (r_->state2 & TF_STATE2_NO_USER_PROMPTS)) return;
    char16_t* caption = tfFormatMessage(r_->heap, 0, 147,
                                        {r_->printDevice ? r_->printDevice : u"", r_->printPort ? r_->printPort : u""});
    processJob().abortDialog =
        CreateDialogParamW(tfModuleInstance(), MAKEINTRESOURCEW(TF_DIALOG_PRINT_ABORT), r_->window, tfPrtAbortDlg,
                           reinterpret_cast<LPARAM>(caption));
    if (caption) zvshrPoolFree(r_->heap, caption);
}

// The abort dialog's progress line for page `n` (and the copy when the job makes
// the copies itself).
void PrintJob::ShowProgress(int32_t n, int32_t copy) {
    HWND dialog = processJob().abortDialog;
    if (!dialog) return;
    char16_t* text = ownCopies_ ? tfFormatMessage(r_->heap, 0, 162, {n, pageCount_, copy})
                                : tfFormatMessage(r_->heap, 0, 146, {n, pageCount_});
    SetDlgItemTextW(dialog, TF_ABORT_PROGRESS, text ? text : u"");
    if (text) zvshrPoolFree(r_->heap, text);
}

// The window's image, which the window shows while the job runs (its repaints need
// no report painting): the client area up to the screen's size. False when the
// window gives no screen context.
bool PrintJob::TakeSnapshot() {
    if (!r_->window) return true;
    UpdateWindow(r_->window);
    if (!tfCopyWindowImage(r_->window, r_->clientWidth, r_->clientHeight, &snapshot_)) return false;
    r_->printSnapshot = snapshot_;
    return true;
}

void PrintJob::DropSnapshot() {
    if (zvshrLiveContains(r_)) r_->printSnapshot = nullptr;
    if (snapshot_) DeleteObject(snapshot_);
    snapshot_ = nullptr;
}

bool PrintJob::Begin() {
    TFPrintService service(r_->reportObject);
    if (caller_) {
        if (!TakeCallerDc(service)) return false;
    } else dc_ = usePrintDialog_ ? service.PromptPrintSetup() : service.GetPrinterDC(true);
    if (!dc_) return false;
    if (!TakeSnapshot()) {
        if (caller_) GiveBackCallerDc();
        else DeleteDC(dc_);
        dc_ = nullptr;
        return false;
    }

    // Passes asked while the window's drawing is suspended were put off: one runs
    // now, with the suspension lifted for it alone.
    if (r_->state1 & TF_STATE1_DRAWING_SUSPENDED) {
        r_->state1 &= ~TF_STATE1_DRAWING_SUSPENDED;
        r_->reportObject->RunLayout(nullptr, true);
        r_->state1 |= TF_STATE1_DRAWING_SUSPENDED;
    }

    r_->state1 |= TF_STATE1_PRINTING;
    r_->printJobFlags &= ~TF_PRINTJOB_CANCEL;
    r_->paintState &= ~TF_PAINT_ABORT;
    r_->printDateTime = static_cast<TFDateTime*>(zvshrPoolAlloc(r_->heap, sizeof(TFDateTime), 0));
    if (r_->printDateTime) zvshrDateTimeNow(r_->printDateTime);
    r_->resolutionX[1] = uint16_t(GetDeviceCaps(dc_, LOGPIXELSX));
    r_->resolutionY[1] = uint16_t(GetDeviceCaps(dc_, LOGPIXELSY));
    SetMapMode(dc_, MM_TEXT);

    if (r_->window) {
        focus_ = GetFocus();
        windowWasEnabled_ = IsWindowEnabled(r_->window) != FALSE;
        if (windowWasEnabled_) EnableWindow(r_->window, FALSE);
    }
    if (ITFPaintService* paint = r_->reportObject->paintService()) paint->ReleaseGdiCache(true);
    ShowAbortDialog();

    r_->scrollTop = r_->scrollLeft = r_->rightPaneScrollLeft = r_->splitPosition = 0;
    r_->state1 &= ~TF_STATE1_PRINT_PREVIEW;

    // The autosizing header and footer bands take their heights on the printer
    // before the page's room for rows is worked out from them.
    TFLayout bands(r_->reportObject, dc_, true);
    bands.SetScale(tfLayoutScale(r_, true, GetDeviceCaps(dc_, LOGPIXELSX), GetDeviceCaps(dc_, LOGPIXELSY)));
    bands.StoreBandHeights(dc_);

    const int horz = GetDeviceCaps(dc_, HORZRES), vert = GetDeviceCaps(dc_, VERTRES);
    service.ComputePrintableMargins(dc_, vert, horz);
    viewWidth_ = std::max(horz - r_->deviceMargins[0] - r_->deviceMargins[2], 1);
    viewHeight_ = std::max(vert - r_->deviceMargins[1] - r_->deviceMargins[3], 1);
    service.MarkBandsExceedingPage(viewHeight_);
    tfSetPaintViewSize(tfPaintService(r_->reportObject), int16_t(std::min(viewWidth_, 32767)),
                       int16_t(std::min(viewHeight_, 32767)));
    // A grid's columns are laid out again for the printer's pages across.
    sheetPlaces_.emplace(r_);
    TFGridStyleService(r_).RebuildSheet();
    // The nested children print as their outermost report does, marked so while the
    // job runs.
    tfNestedBroadcast(r_, TF_NESTED_BROADCAST_PRINT_PREPARE, 0);
    r_->reportObject->RunLayout(dc_, true);
    tfNestedBroadcast(r_, TF_NESTED_BROADCAST_PRINTING, 1);
    pages_ = pagesOf(r_);

    // Print columns put that many pages of the layout side by side on one sheet.
    columns_ = std::max<int32_t>(r_->printColumns, 1);
    const TFUnitScale scale = tfPaintScale(r_);
    columnWidth_ = columns_ > 1 ? tfUnitsToPixelsX(scale, r_->printColumnWidth) : 0;
    if (columns_ > 1 && columnWidth_ <= 0) columns_ = 1;
    pageCount_ = std::max<int32_t>((int32_t(pages_.size()) + columns_ - 1) / columns_, 1);

    // Pages across: a report wider than the page prints in strips of the page's width.
    pageWidth_ = columns_ > 1 ? columnWidth_ : viewWidth_;
    const int32_t reportPixels =
        tfUnitsToPixelsX(scale, r_->spreadSheet ? std::max(r_->reportWidth, r_->gridWidth) : r_->reportWidth);
    totalWidth_ = r_->processing == 2 || columns_ > 1
                      ? pageWidth_
                      : std::max((reportPixels + pageWidth_ - 1) / pageWidth_, 1) * pageWidth_;

    if (!caller_) {
        SetAbortProc(dc_, tfPrtAbortProc);
        std::u16string name = r_->printDocumentName && r_->printDocumentName[0] ? r_->printDocumentName : u"Tabulaform";
        if (name.size() > 255) name.resize(255);
        // The print file stands in for the printer's port.
        const char16_t* output = r_->printFileName && r_->printFileName[0] ? r_->printFileName : nullptr;
        DOCINFOW info{20, name.c_str(), output, nullptr, 0};
        if (StartDocW(dc_, &info) <= 0) processJob().abort = true;
        else docStarted_ = true;
        // A file chosen in the print dialog serves this job only.
        if (usePrintDialog_ && r_->printFileName) {
            zvshrPoolFree(r_->heap, r_->printFileName);
            r_->printFileName = nullptr;
        }
    }
    return true;
}

void PrintJob::PaintPhysical(const std::vector<const JobPage*>& columns, int32_t offset, int32_t across) {
    const int32_t left = r_->deviceMargins[0], top = r_->deviceMargins[1];
    for (size_t k = 0; k < columns.size() && !processJob().abort; ++k) {
        const JobPage& page = *columns[k];
        r_->pageColumn = int16_t(k + 1);
        const int32_t x = left + int32_t(k) * columnWidth_;
        SetViewportOrgEx(dc_, x, top, nullptr);
        r_->scrollTop = page.top + offset;
        r_->scrollLeft = across;
        if (r_->table) {
            r_->table->firstVisibleRow = page.firstRow;
            r_->table->lastVisibleRow = page.lastRow;
        }
        const int32_t width = columns_ > 1 ? columnWidth_ : viewWidth_;
        HRGN region = CreateRectRgn(0, 0, width, viewHeight_);
        PAINTSTRUCT ps{};
        ps.hdc = dc_;
        ps.rcPaint = {0, 0, width, viewHeight_};
        TFPaintContext context;
        context.dc = dc_;
        context.paint = &ps;
        context.updateRegion = region;
        tfSelectLogicalClip(dc_, region);
        tfPaintWithContext(r_->reportObject, &context);
        SelectClipRgn(dc_, nullptr);
        DeleteObject(region);
        SetViewportOrgEx(dc_, 0, 0, nullptr);
        dispatchPending();
    }
    r_->pageColumn = 1;
}

bool PrintJob::PrintPage(int32_t n, int32_t copy) {
    HCURSOR before = nullptr;
    const bool waits = r_->printDevice && std::u16string(r_->printDevice) == kTFPostScriptPrinter &&
                       !(r_->state2 & TF_STATE2_NO_USER_PROMPTS);
    if (waits) before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (!tfPageSelected(ranges_, r_->pageRangeInclude, n) || Notify(TFN_PRINTPAGE, TF_EVMASK1_PRINTPAGE, n, copy)) {
        if (waits) SetCursor(before);
        return true;
    }
    dispatchPending();
    ShowProgress(n, copy);
    std::vector<const JobPage*> columns;
    for (int32_t k = 0; k < columns_; ++k) {
        const size_t index = size_t(n - 1) * size_t(columns_) + size_t(k);
        if (index < pages_.size()) columns.push_back(&pages_[index]);
    }
    // A page taller than the paper goes on as many physical pages as it spans.
    const int32_t continuation = columns.size() == 1 ? columns.front()->physicalPages : 1;
    for (int32_t across = 0; across < totalWidth_ && !processJob().abort; across += pageWidth_) {
        for (int32_t part = 0; part < continuation && !processJob().abort; ++part) {
            if (StartPage(dc_) <= 0) {
                processJob().abort = true;
                break;
            }
            SetMapMode(dc_, MM_TEXT);
            PaintPhysical(columns, part * r_->pageHeight, across);
            if (EndPage(dc_) <= 0) processJob().abort = true;
            else ++physicalSent_;
        }
    }
    if (waits) SetCursor(before);
    return !processJob().abort;
}

void PrintJob::PrintAll() {
    Notify(TFN_PRINTSTART, TF_EVMASK1_PRINTSTART, uintptr_t(pageCount_), 0);
    tfParsePageRanges(r_->heap, r_->printPageRange, &ranges_);
    const int32_t copies = std::max<int32_t>(r_->copies, 1);
    ownCopies_ =
        copies > 1 && ((r_->state2 & TF_STATE2_PRINT_COLLATE) || !(r_->printJobFlags & TF_PRINTJOB_DRIVER_COPIES));
    const int32_t passes = ownCopies_ ? copies : 1;
    for (int32_t c = 1; c <= passes && !processJob().abort; ++c)
        for (int32_t n = 1; n <= pageCount_ && !processJob().abort; ++n)
            if (!PrintPage(n, ownCopies_ ? c : copies)) break;
}

// The report as the job found it, on either end of the job (its own or an owner's
// exception): the view, the resolutions, margins and flags, the job's texts, the
// print preview's page geometry when the job was started from the preview, and a
// grid's columns at the places they had before the job (laid out again only when the
// sheet was made anew meanwhile).
void PrintJob::GiveBackReport() {
    saved_.Restore(r_);
    r_->resolutionX[1] = r_->resolutionX[0];
    r_->resolutionY[1] = r_->resolutionY[0];
    std::fill(std::begin(r_->deviceMargins), std::end(r_->deviceMargins), int16_t(0));
    r_->state1 &= ~TF_STATE1_PRINTING;
    r_->printJobFlags &= ~(TF_PRINTJOB_CANCEL | TF_PRINTJOB_PRINTING_MORE);
    r_->paintState &= ~TF_PAINT_ABORT;
    if (r_->printDateTime) zvshrPoolFree(r_->heap, r_->printDateTime);
    r_->printDateTime = nullptr;
    for (char16_t** text : {&r_->printDriver, &r_->printDevice, &r_->printPort}) {
        if (*text) zvshrPoolFree(r_->heap, *text);
        *text = nullptr;
    }
    if (ITFPaintService* paint = r_->reportObject->paintService()) paint->ReleaseGdiCache(true);
    tfNestedBroadcast(r_, TF_NESTED_BROADCAST_PRINT_ENDED, 0);
    tfPaintService(r_->reportObject)->SetViewSize(saved_.clientWidth, saved_.clientHeight);
    if (r_->state1 & TF_STATE1_PRINT_PREVIEW) r_->reportObject->ComputePrintMetrics();
    if (!sheetPlaces_ || !sheetPlaces_->Restore()) TFGridStyleService(r_).RebuildSheet();
}

// The caller's context as it came: the driver's settings from before the job (with
// print.overrideprintjob) and its saved state.
void PrintJob::GiveBackCallerDc() {
    if (callerModeBefore_) ResetDCW(caller_, &*callerModeBefore_);
    callerModeBefore_.reset();
    if (callerState_) RestoreDC(caller_, callerState_);
    callerState_ = 0;
}

void PrintJob::End() {
    if (caller_) GiveBackCallerDc();
    if (docStarted_) {
        if (processJob().abort) AbortDoc(dc_);
        else if (EndDoc(dc_) <= 0) processJob().abort = true;
    }
    if (processJob().abortDialog) {
        DestroyWindow(processJob().abortDialog);
        processJob().abortDialog = nullptr;
    }
    if (dc_ && dc_ != caller_) DeleteDC(dc_);
    dc_ = nullptr;
    DropSnapshot();
    processJob().active = false;
}

// A rich-text report is printed by its rich-text control, not by the job: the
// caller's context (its state as it came, the report's device mode applied under
// print.overrideprintjob) is handed back marked printing-more, which the control's
// print callbacks read and end. The answer is the context's handle, which fits the
// 32-bit answer as every device context handle does. Without a caller's context the
// control would print the document itself, which the control of this host cannot.
int32_t PrintJob::HandToRichTextControl() {
    if (!caller_) {
        tfShowReportMessage(r_, kMsgRichTextNotPrinted);
        return -1;
    }
    TFPrintService service(r_->reportObject);
    if (!TakeCallerDc(service)) return -1;
    callerModeBefore_.reset();
    if (callerState_) RestoreDC(caller_, callerState_);
    callerState_ = 0;
    r_->printJobFlags |= TF_PRINTJOB_PRINTING_MORE;
    return int32_t(reinterpret_cast<uintptr_t>(caller_));
}

int32_t PrintJob::Run() {
    if (r_->processing == kRichTextProcessing) {
        const int32_t answer = HandToRichTextControl();
        processJob().active = false;
        return answer;
    }
    if (!Begin()) {
        processJob().active = false;
        return -1;
    }
    try {
        if (!processJob().abort) PrintAll();
        Notify(TFN_PRINTEND, TF_EVMASK1_PRINTEND, uintptr_t(physicalSent_), 0);
    } catch (const ReportGone&) {
        processJob().abort = true;
        End();
        return -1;
    } catch (...) {
        // An owner's handler may destroy the report (its jump lands above the job):
        // the document goes, the printer context with it, and the process may print again.
        processJob().abort = true;
        const bool alive = zvshrLiveContains(r_);
        End();
        if (alive) GiveBackReport();
        throw;
    }
    End();
    GiveBackReport();
    r_->reportObject->RunLayout(nullptr, false);
    tfComputeVisibleRows(r_);
    if (r_->window) {
        if (windowWasEnabled_) EnableWindow(r_->window, TRUE);
        InvalidateRect(r_->window, nullptr, TRUE);
        UpdateWindow(r_->window);
        if (focus_ && IsWindow(focus_)) SetFocus(focus_);
    }
    return processJob().abort ? -1 : 0;
}

} // namespace

int32_t tfPrintReport(TFReportRecord* record, bool showAbortDialog, HDC callerDc, bool usePrintDialog) {
    // A job started from a running job's message loop would overwrite its saved view
    // and the process's abort flag: refused, and so is one while an abort dialog is up.
    if (!record || !record->reportObject || processJob().active || processJob().abortDialog ||
        (record->state1 & TF_STATE1_PRINTING))
        return -1;
    processJob() = TFProcessPrintJob{true, false, nullptr};
    PrintJob job(record, showAbortDialog, callerDc, usePrintDialog);
    return job.Run();
}

int32_t tfPrint(TFReportRecord* record, bool showAbortDialog, HDC callerDc) {
    if (record && (record->state2 & TF_STATE2_NESTED_CHILD)) return -1;
    return tfPrintReport(record, showAbortDialog, callerDc);
}

int32_t tfCancelPrint(TFReportRecord* record) {
    if (!(record->state1 & TF_STATE1_PRINTING) || !processJob().active) return -1;
    processJob().abort = true;
    record->printJobFlags |= TF_PRINTJOB_CANCEL;
    record->paintState |= TF_PAINT_ABORT;
    return 1;
}

BOOL tfPrtAbortProc(HDC, int) {
    dispatchPending();
    return processJob().abort ? FALSE : TRUE;
}
