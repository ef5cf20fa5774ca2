/*
 * Events of a report to its owner, at the exported interface. A report tells its
 * owner what happens through an event code and up to eight argument words; the
 * owner answers with tfSetRC while it handles the event. A window-less report
 * delivers its events by calling the notify function the host registered.
 *
 * This is the 64-bit form of the interface: the argument words and the notify
 * function's parameters are pointer-sized, since they carry texts and handles.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;

// The argument words A0 to A7 of the event being sent.
struct TFEventArgs {
    uintptr_t words[8];
};

// The message an event arrives as.
constexpr uint32_t TF_EVENT_MESSAGE = 0x111;

// The owner's notify function: (control window or null, TF_EVENT_MESSAGE, the event
// code in bits 16 to 31 and the control id in bits 0 to 15, the control window or
// null, the host's context word). Its result is ignored; the answer goes through
// tfSetRC.
typedef intptr_t (*TFNotifyFunc)(HWND__* window, uint32_t message, uintptr_t first, uintptr_t second,
                                 uintptr_t hostContext);

// Event codes.
enum : uint16_t {
    TFN_RETRIEVESTART = 0x300,
    TFN_RETRIEVEEND = 0x301,
    TFN_RETRIEVEROW = 0x302,
    TFN_DBERROR = 0x600,
    TFN_SQLPREVIEW = 0x90F,
    TFN_NEEDTRANSACTION = 0x925,
    TFN_BUTTONCLICKING = 0x933,   // A0 the row (from 1), A1 the button's object name; nonzero cancels
    TFN_BUTTONCLICKED = 0x934,    // A0 the row, A1 the action's result, A2 the button's object name
    TFN_PRINTSTART = 0x913,       // A0 the page count
    TFN_PRINTPAGE = 0x914,        // A0 the page, A1 the copy; nonzero skips the page
    TFN_PRINTEND = 0x915,         // A0 the physical pages sent
    TFN_GRAPHCREATE = 0x918,      // A0 the graph object's name: its engine graph was built
    TFN_PRINTMARGINCHANGED = 0x919,   // a margin was dragged in print preview
};

// Bits of the first event-mask word.
enum : uint32_t {
    TF_EVMASK1_RETRIEVESTART = 0x1,
    TF_EVMASK1_RETRIEVEROW = 0x2,
    TF_EVMASK1_RETRIEVEEND = 0x4,
    TF_EVMASK1_PRINTSTART = 0x100,
    TF_EVMASK1_PRINTPAGE = 0x200,
    TF_EVMASK1_PRINTMARGINCHANGED = 0x400,
    TF_EVMASK1_PRINTEND = 0x800,
    TF_EVMASK1_GRAPHCREATE = 0x800000,
    TF_EVMASK1_DBERROR = 0x20000000,
};

// Registers the notify function of a report (null: none); always 0.
TF_EXPORT int32_t DS_SetNotifyFunc(TFReportRecord* record, TFNotifyFunc function);
// Sets the event mask: 0, or -5 without a report (the record, when given, else the
// window's).
TF_EXPORT int16_t tfSetEventFlags(HWND__* window, uint32_t mask1, uint32_t mask2, TFReportRecord* record);
// The owner's answer to the event being handled: 0, or -5 without a report.
TF_EXPORT int16_t tfSetRC(HWND__* window, int32_t code, TFReportRecord* record);
// The argument words of the event being handled (the window's report when a window
// is given, else the record's), or null.
TF_EXPORT TFEventArgs* tfGetNotifyArgs(HWND__* window, TFReportRecord* record);
