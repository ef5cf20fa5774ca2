/*
 * The rendering engine and the screen renderer (rendering_engine.h): the checked
 * Win32 calls with their error record, the themed drawer's lifetime, and the output
 * writes of the data renderers; the report's window invalidated and updated through
 * its screen renderer for the layers below (model/window_repaint.h).
 */
#include "paint/rendering_engine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/attach_settings.h"
#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "model/paint_hooks.h"
#include "model/report_record.h"
#include "model/window_repaint.h"
#include "paint/ctrl_draw.h"
#include "platform/last_error.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr DWORD kMessageCapacity = 500;

// Records success or failure in the error record, which owns its text; a null record drops the
// outcome.
void keepOutcome(TFSystemError* error, bool failed) {
    if (!error) return;
    if (!failed) {
        error->code = 0;
        delete[] error->text;
        error->text = nullptr;
        return;
    }
    // The code is read before anything else, since freeing or allocating memory could overwrite
    // it.
    error->code = GetLastError();
    delete[] error->text;
    // The buffer starts zeroed, so it reads as an empty string if the system has no message for
    // the code.
    error->text = new char16_t[kMessageCapacity + 1]();
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error->code, 0, error->text,
                   kMessageCapacity + 1, nullptr);
}

}  // namespace

// A negative length means text up to its terminator, with null taken as empty; otherwise text must
// hold length characters. The original length goes to DrawTextExW, so the padding is not drawn.
int tfDrawTextChecked(TFSystemError* error, HDC dc, const char16_t* text, int32_t length, RECT* rect, UINT format) {
    // DrawTextExW may write into the text: it draws a copy of its own, with room
    // for the ellipsis it may add.
    std::u16string copy = length < 0 ? std::u16string(text ? text : u"") : std::u16string(text, size_t(length));
    copy.resize(copy.size() + 4, u'\0');
    DRAWTEXTPARAMS params{};
    params.cbSize = sizeof(DRAWTEXTPARAMS);
    // With DT_TABSTOP this makes each tab stop one average character wide.
    params.iTabLength = 1;
    const int answer = DrawTextExW(dc, copy.data(), length, rect, format | DT_EXPANDTABS | DT_TABSTOP, &params);
    // DrawTextExW answers the text height, and 0 on failure.
    keepOutcome(error, answer < 1);
    return answer;
}

BOOL tfInvalidateRectChecked(TFSystemError* error, HWND window, const RECT* rect, BOOL erase) {
    const BOOL answer = ::InvalidateRect(window, rect, erase);
    keepOutcome(error, !answer);
    return answer;
}

BOOL tfUpdateWindowChecked(TFSystemError* error, HWND window) {
    const BOOL answer = ::UpdateWindow(window);
    keepOutcome(error, !answer);
    return answer;
}

TFRenderingEngine::TFRenderingEngine(TFReportRecord* record, void* rendererContext) { Init(record, rendererContext); }

// The engine frees its drawer and error text, but not the target, which it only points to.
TFRenderingEngine::~TFRenderingEngine() {
    tfCloseCtrlDrawService(drawService_);
    delete[] error_.text;
}

// Replaces drawService_ without closing it, so an open drawer must be closed first, as Reset does.
// The target is cleared too: SetTarget has to follow before anything can be written.
void TFRenderingEngine::Init(TFReportRecord* record, void* rendererContext) {
    record_ = record;
    context_ = rendererContext;
    target_ = nullptr;
    drawService_ = record && record->window ? tfOpenCtrlDrawService(record->window) : nullptr;
}

int TFRenderingEngine::DrawText(HDC dc, const char16_t* text, int32_t length, RECT* rect, UINT format) {
    return tfDrawTextChecked(error_.self, dc, text, length, rect, format);
}

int TFRenderingEngine::InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return tfInvalidateRectChecked(error_.self, window, rect, erase);
}

void TFRenderingEngine::Reset() {
    tfCloseCtrlDrawService(drawService_);
    // Cleared so that the destructor cannot close the same drawer twice should opening the new one
    // throw.
    drawService_ = nullptr;
    Init(record_, context_);
}

int TFRenderingEngine::UpdateWindow(HWND window) { return tfUpdateWindowChecked(error_.self, window); }

// A missing target or file counts as 0 bytes written, so it throws for a count above 0.
size_t TFRenderingEngine::WriteBytes(const void* data, size_t count) {
    const size_t written = target_ && target_->file ? zvshrFileWrite(target_->file, data, count) : 0;
    if (written < count) throw new TFSaveAsWriteException(count, written);
    return written;
}

// Text is written whole or reported as 0 written. The answer counts UTF-16 bytes, whatever the
// target's encoding produces, and a missing file throws even for empty text.
size_t TFRenderingEngine::WriteText(const char16_t* text) {
    const size_t length = text ? std::char_traits<char16_t>::length(text) : 0;
    const size_t asked = length * sizeof(char16_t);
    const bool all = target_ && target_->file && zvshrFileWriteText(target_->file, text, length, target_->encoding);
    if (!all) throw new TFSaveAsWriteException(asked, 0);
    return asked;
}

// The buffer must already hold a terminated string, with room for up to 7 more characters when the
// value is 1 to 999999. 120000 appends ".12" and 500 appends ".0005", the leading zeros being
// kept.
void TFRenderingEngine::FormatTimeFraction(char16_t* buffer, int32_t microseconds) {
    if (microseconds == 0) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%6.6ld", long(microseconds));
    std::u16string fraction(1, tfDecimalChar ? tfDecimalChar : u'.');
    for (const char* d = digits; *d; ++d) fraction.push_back(char16_t(*d));
    while (fraction.size() > 1 && fraction.back() == u'0') fraction.pop_back();
    char16_t* end = buffer + std::char_traits<char16_t>::length(buffer);
    // The extra character copied is the new terminator.
    std::memcpy(end, fraction.c_str(), (fraction.size() + 1) * sizeof(char16_t));
}

// Without a window this answers 1, as a successful call would, and leaves the error record alone.
int TFScreenRenderer::InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (!record_ || !record_->window) return 1;
    return TFRenderingEngine::InvalidateRect(window, rect, erase);
}

int TFScreenRenderer::UpdateWindow(HWND window) {
    if (!record_ || !record_->window) return 1;
    return TFRenderingEngine::UpdateWindow(window);
}

// The record must not be null. Creating the renderer also opens the themed drawer if the report
// already has a window.
TFRenderingEngine* tfScreenRenderer(TFReportRecord* record) {
    if (!record->screenRenderer) record->screenRenderer = new TFScreenRenderer(record);
    return static_cast<TFRenderingEngine*>(record->screenRenderer);
}

void tfDestroyScreenRenderer(TFReportRecord* record) {
    delete static_cast<TFRenderingEngine*>(record->screenRenderer);
    // Cleared so that a later tfScreenRenderer call makes a new renderer instead of using the
    // deleted one.
    record->screenRenderer = nullptr;
}

// Requests made while drawing is suspended are dropped, not queued. A null rect invalidates the
// whole client area.
static void invalidateReportWindow(TFReportRecord* record, const RECT* rect) {
    if (record && record->window && !(record->state1 & TF_STATE1_DRAWING_SUSPENDED))
        tfScreenRenderer(record)->InvalidateRect(record->window, rect, TRUE);
}

static void updateReportWindow(TFReportRecord* record) {
    if (record && record->window) tfScreenRenderer(record)->UpdateWindow(record->window);
}

namespace {

// Placed for the layers below when the engine is loaded (model/paint_hooks.h).
const bool windowRepaintPlaced = [] {
    // The constant exists only so that its initialiser runs this during static initialisation.
    TFPaintHooks& hooks = tfPlacedPaintHooks();
    hooks.invalidateReportWindow = invalidateReportWindow;
    hooks.updateReportWindow = updateReportWindow;
    return true;
}();

} // namespace
