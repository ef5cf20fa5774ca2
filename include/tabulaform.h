/*
 * The engine's exported C interface: what the host program and the host's
 * bindings call in libzvtfe110.so. Every function here is thin: it finds what it
 * works on and calls one operation of the engine.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct ZVHeap;

// Frees definition text that a definition generator answered on `heap`; answers
// 1, or 0 for a null text or heap.
TF_EXPORT int tfSyntaxFree(ZVHeap* heap, char16_t* text);

struct TFReportRecord;
struct HWND__;

// The capacity, in characters with the terminator, of the error buffer a caller
// hands to tfCompile.
constexpr int TF_ERROR_BUFFER_CHARS = 256;

// The host's object that asks for a report (a host window or DataStore object).
struct TFHostObject {
    int32_t noPrompts;          // nonzero: the report must never show a prompt
    const char16_t* title;      // the object's title, the report's message title when it has none
};

// Compiles a definition text into a new report. On failure answers null and leaves
// nothing behind; the error text goes into `errorBuffer` (TF_ERROR_BUFFER_CHARS
// characters) when one is given, else into a "Tabulaform Error" message box unless
// the host object forbids prompts. A null or empty text answers null at once.
TF_EXPORT TFReportRecord* tfCompile(const char16_t* text, char16_t* errorBuffer, TFHostObject* host,
                                    uint32_t unused);

// Destroys a report made by tfCompile and releases its heap: 1, or 0 for a record
// that is not a live report (null, or destroyed already).
TF_EXPORT int tfFree(TFReportRecord* record);

// Frees a text block the engine handed out for a report's window; nothing happens when
// the window holds no report.
TF_EXPORT void tfStgFree(HWND__* window, void* block);
