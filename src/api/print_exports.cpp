/*
 * The exported print entries (include/tf_print.h) over the print job, and the warning
 * its layout leaves when the bands do not fit the page.
 */
#include <iterator>

#include "base/message_lookup.h"
#include "control/export_guard.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "paint/print/metafile_output.h"
#include "paint/print/print_job.h"
#include "tf_print.h"

namespace {

constexpr int16_t kMsgBandsExceedPage = 40;

}  // namespace

// A null record answers 0 before the guard is entered, so callers can tell it from the guard's own
// fallback of -1. Any nonzero showAbortDialog counts as true.
TF_EXPORT int32_t tfPrintObject(TFReportRecord* record, int32_t showAbortDialog, HDC__* dc) {
    if (!record) return 0;
    return tfReportExport(record, int32_t(-1),
                          [&](TFReportRecord* live) { return tfPrint(live, showAbortDialog != 0, dc); });
}

TF_EXPORT int32_t tfCancelPrintObject(TFReportRecord* record) {
    return tfReportExport(record, int32_t(-1), [](TFReportRecord* live) { return tfCancelPrint(live); });
}

// The unnamed second argument is accepted but never read; only the window, width and height affect
// the picture.
TF_EXPORT void* tfMetaFile(HWND__* window, intptr_t, int32_t width, int32_t height) {
    return tfWindowExport(window, static_cast<void*>(nullptr),
                          [&](TFReportRecord* live) -> void* { return tfMetafilePicture(live, width, height); });
}

TF_EXPORT HENHMETAFILE__* tfDrawReportMetafile(HWND__* window, intptr_t, int32_t width, int32_t height) {
    return tfWindowExport(window, static_cast<HENHMETAFILE__*>(nullptr), [&](TFReportRecord* live) {
        return tfReportEnhancedMetafile(live, width, height);
    });
}

TF_EXPORT char16_t* tfGetExceedPageMessage(HWND__* window, ZVHeap* heap, uint32_t group) {
    // The return type is spelled out because the body returns both nullptr and a char16_t*, which
    // deduction would reject.
    return tfWindowExport(window, static_cast<char16_t*>(nullptr), [&](TFReportRecord* live) -> char16_t* {
        // Null therefore means either that the flag is not set or that the caller gave no heap.
        if (!(live->state2 & TF_STATE2_BANDS_EXCEED_PAGE) || !heap) return nullptr;
        char16_t text[256];
        // The capacity is counted in characters: 256, not the 512 bytes of the array.
        tfLoadString(kMsgBandsExceedPage, text, int(std::size(text)));
        // The text sits in a stack array, so the caller gets a copy from its own heap, filed under
        // its group.
        return zvshrPoolStrDup(heap, text, ZVGroup(group));
    });
}
