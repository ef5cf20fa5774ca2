/*
 * The rendering engine: the checked drawing, invalidation and update calls the
 * engine draws through, the themed control drawer it owns, and the output writes of
 * the renderers that save rows to a file. A failed checked call keeps the system's
 * error code and message text in the engine's error record; the next success clears
 * them. The screen renderer is the control's engine; a window-less report's screen
 * renderer ignores invalidation and updates.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/win32_types.h"

class TFCtrlDrawService;
struct TFReportRecord;
struct ZVFile;

// The outcome of the last checked call.
struct TFSystemError {
    TFSystemError* self = this;
    DWORD code = 0;                  // 0 after a success
    char16_t* text = nullptr;        // the system's message (500 characters and a terminator), or null
};

// Thrown (by pointer, a new object) when an output write falls short.
class TFSaveAsWriteException {
public:
    explicit TFSaveAsWriteException(size_t asked, size_t written) : asked_(asked), written_(written) {}
    size_t asked() const { return asked_; }
    size_t written() const { return written_; }

private:
    size_t asked_;
    size_t written_;
};

// Where a data renderer writes: its open file and the text encoding (ZV_ENCODING_*).
struct TFRenderTarget {
    ZVFile* file = nullptr;
    int32_t encoding = 0;
};

class TFRenderingEngine {
public:
    TFRenderingEngine(TFReportRecord* record, void* rendererContext);
    virtual ~TFRenderingEngine();
    TFRenderingEngine(const TFRenderingEngine&) = delete;
    TFRenderingEngine& operator=(const TFRenderingEngine&) = delete;

    // DrawTextExW with tab expansion (checked).
    virtual int DrawText(HDC dc, const char16_t* text, int32_t length, RECT* rect, UINT format);
    virtual int IsPrinter() { return 0; }
    virtual int InvalidateRect(HWND window, const RECT* rect, BOOL erase);
    // Closes the themed drawer and opens one again (the system theme changed).
    virtual void Reset();
    virtual int UpdateWindow(HWND window);

    // Keeps the record and context; opens the themed drawer for the report's window.
    void Init(TFReportRecord* record, void* rendererContext);
    // Answer the bytes written; throw TFSaveAsWriteException* on a short write.
    size_t WriteBytes(const void* data, size_t count);
    size_t WriteText(const char16_t* text);
    // Appends the decimal separator and the microseconds in six digits without
    // trailing zeros; nothing for 0.
    static void FormatTimeFraction(char16_t* buffer, int32_t microseconds);

    TFCtrlDrawService* drawService() const { return drawService_; }
    const TFSystemError& error() const { return error_; }
    TFReportRecord* record() const { return record_; }
    void SetTarget(TFRenderTarget* target) { target_ = target; }

protected:
    TFCtrlDrawService* drawService_ = nullptr;
    TFSystemError error_;
    TFReportRecord* record_ = nullptr;
    void* context_ = nullptr;
    TFRenderTarget* target_ = nullptr;
};

class TFScreenRenderer final : public TFRenderingEngine {
public:
    explicit TFScreenRenderer(TFReportRecord* record) : TFRenderingEngine(record, nullptr) {}
    // A nested child's window invalidates its owner's control window instead.
    int InvalidateRect(HWND window, const RECT* rect, BOOL erase) override;
    int UpdateWindow(HWND window) override;
};

// The report's screen renderer (made on first use, kept in the record).
TFRenderingEngine* tfScreenRenderer(TFReportRecord* record);
// Destroys the report's screen renderer (the control goes).
void tfDestroyScreenRenderer(TFReportRecord* record);

// The checked calls: the Win32 call's own answer; the error record keeps the outcome.
int tfDrawTextChecked(TFSystemError* error, HDC dc, const char16_t* text, int32_t length, RECT* rect, UINT format);
BOOL tfInvalidateRectChecked(TFSystemError* error, HWND window, const RECT* rect, BOOL erase);
BOOL tfUpdateWindowChecked(TFSystemError* error, HWND window);
