/*
 * What a save of a graph's data is asked for (BGR_SaveAs), which the graph's save
 * dialog shows and may change, and the call through which the dialog is reached:
 * the dialog lives above the engine and places its call when the engine is loaded.
 */
#pragma once
#include <cstdint>
#include <string>

#include "host/shr/heap.h"
#include "platform/win32_types.h"

struct BGRSaveAsRecord {
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
    std::u16string name;   // the whole file name, however long
    int32_t type = 0;
    int32_t headings = 0;  // 1: the columns are headed by the axis labels
    int32_t encoding = 0;
};

// The dialog over the record, owned by the window: 0 when a file was chosen (the
// record holds it), above 0 when the person cancelled, below 0 when the dialog
// failed.
using BGRSaveAsDialogCall = int32_t (*)(HWND owner, BGRSaveAsRecord& record);
void bgrPlaceSaveAsDialog(BGRSaveAsDialogCall call);
// The placed dialog, or null while none was placed.
BGRSaveAsDialogCall bgrSaveAsDialog();
