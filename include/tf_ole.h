/*
 * OLE objects of a report and the host's in-place activation of them: the
 * report's block of in-place state, the deactivation the host and the control ask
 * for, the frame's activation and resize, the notification callback the host's
 * containers call, the comparison of rows by an OLE object's groupby expressions,
 * and the opening of a table-blob object.
 */
#pragma once
#include <cstddef>
#include <cstdint>

#include "tf_export.h"

struct HWND__;
struct TFReportRecord;

// The in-place state of a report, made when it first shows or is asked about an
// OLE object; the host reads and writes it. Fixed layout: the offsets hold on
// every build of the engine.
struct TFOleControlInfo {
    TFReportRecord* report;      //  0 set when an object becomes in place active
    HWND__* window;              //  8 the control window
    HWND__* workspace;           // 16 the frame's workspace window (the host's)
    void* activeObject;          // 24 the OLE object in place active, or null
    uint32_t container;          // 32 its container handle
    uint32_t valueA;             // 36 answered to the container's QueryValue (event 0x928)
    uint32_t valueB;             // 40 given by the container's PutValue (event 0x929)
    int16_t frameFlag;           // 44 the frame window is the control's top-level ancestor (the host's)
    uint8_t reserved[18];        // 46 zero
};
static_assert(sizeof(TFOleControlInfo) == 64, "the in-place block is 64 bytes");
static_assert(offsetof(TFOleControlInfo, container) == 32 && offsetof(TFOleControlInfo, frameFlag) == 44,
              "the in-place block keeps its offsets");

// The report's block, or null for a window that shows no report or a report that
// never showed an OLE object.
TF_EXPORT TFOleControlInfo* tfOleGetControlInfo(HWND__* window);
// With release 0 every OLE object of the report gets its rows again at the next
// paint; otherwise all their servers are released. 0; -5 for no report.
TF_EXPORT int32_t tfOleReset(HWND__* window, int32_t release);
// The frame window was activated (1) or deactivated (0): the active object's
// container is told.
TF_EXPORT void tfOleIPactivate(HWND__* window, int32_t active);
// Ends in-place activation: 1 done (or nothing to do for an object without a
// server), 0 when no object is active or its server postponed (then, unless
// `noRepost`, message 0x550 is posted to the control window once, with
// `windowToClose` to close when the retry succeeds).
TF_EXPORT int32_t tfOleDeactivate(HWND__* window, int32_t noRepost, HWND__* windowToClose);
// The frame was resized: the active object's container gets the parent's client
// rectangle.
TF_EXPORT void tfOleIPResize(HWND__* window);
// The notification callback of the containers of OLE objects (context: the OLE
// object); see the host's ole_container.h for the block.
TF_EXPORT uint32_t TF_ole_control_notify(void* context, void* block);
// Opens the database blob object of the column (from 1) in the row (from 1), made
// from the object's template or class when the row has none; the verb is not read.
// 0 opened; -1 a row outside the primary buffer; -2 a column out of range or not
// shown by a table-blob object; -3 no object could be made (the report's message
// text says why when a template path or class name is too long); -5 no report or
// no bound object; the host's negative answer when it refused to open it.
TF_EXPORT int16_t tfOleActivateItem(HWND__* window, int32_t row, int32_t column, int32_t verb);
// Compares two rows (numbers of the row list being sorted) by the OLE object's
// groupby expressions; the context is the transfer's.
TF_EXPORT int32_t tfOleSortCmp(void* context, const void* rowA, const void* rowB);
