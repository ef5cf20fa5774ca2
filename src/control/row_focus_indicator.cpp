/*
 * The row focus indicator (row_focus_indicator.h). A handle that is no GDI bitmap is
 * refused: nothing here reads through a value it cannot tell is a bitmap.
 */
#include "control/row_focus_indicator.h"

#include "base/module_instance.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "platform/cursor.h"
#include "platform/gdi.h"
#include "platform/paint.h"
#include "platform/resources.h"

namespace {

constexpr int kHandBitmap = 10;

void keepSize(TFReportRecord* record, HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap && GetObjectW(bitmap, sizeof info, &info)) {
        record->focusBitmapWidth = info.bmWidth;
        record->focusBitmapHeight = info.bmHeight;
        return;
    }
    record->focusBitmapWidth = record->focusBitmapHeight = 0;
}

}  // namespace

void tfReleaseRowFocusIndicator(TFReportRecord* record) {
    if (record->focusBitmapOwned && record->focusBitmap) DeleteObject(static_cast<HGDIOBJ>(record->focusBitmap));
    record->focusBitmap = nullptr;
    record->focusBitmapOwned = false;
    zvshrPoolFree(record->heap, record->focusBitmapName);
    record->focusBitmapName = nullptr;
}

int16_t tfSetRowFocusIndicator(TFReportRecord* record, int32_t offsetX, uintptr_t mode, const char16_t* name) {
    if (record->state2 & TF_STATE2_NESTED_CHILD) return -5;
    const bool bitmapMode = mode > TF_FOCUS_HAND;
    auto* given = reinterpret_cast<HBITMAP>(mode);
    if (bitmapMode && !name && GetObjectType(given) != OBJ_BITMAP) return -5;
    tfReleaseRowFocusIndicator(record);
    record->focusMode = mode;
    record->focusOffsetX = offsetX == -1 ? 0 : offsetX;
    if (mode == TF_FOCUS_HAND) {
        record->focusBitmap = LoadBitmapW(tfModuleInstance(), MAKEINTRESOURCEW(kHandBitmap));
        record->focusBitmapOwned = record->focusBitmap != nullptr;
    } else if (bitmapMode && name) {
        record->focusBitmapName = zvshrPoolStrDup(record->heap, name, 0);
    } else if (bitmapMode) {
        record->focusBitmap = given;
    }
    keepSize(record, static_cast<HBITMAP>(record->focusBitmap));
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
    return 1;
}
