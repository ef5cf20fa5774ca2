/*
 * The cursors of pointer attributes (pointer_cursors.h).
 */
#include "control/pointer_cursors.h"

#include "expr/attr_eval.h"
#include "host/shr/icon_load.h"
#include "model/pointer_cursor_cache.h"
#include "model/report_record.h"
#include "platform/window.h"
#include "rows/report_eval.h"

namespace {

class WindowCursors : public TFCursorLoader {
public:
    explicit WindowCursors(HWND window) : window_(window) {}
    uintptr_t classCursor() override { return window_ ? GetClassLongPtrW(window_, GCLP_HCURSOR) : 0; }
    uintptr_t systemCursor(TFSystemCursor cursor) override {
        return reinterpret_cast<uintptr_t>(LoadCursorW(nullptr, systemId(cursor)));
    }
    // A missing, damaged or animated file answers 0: the pointer shows the class cursor.
    uintptr_t loadFile(const char16_t* name) override { return reinterpret_cast<uintptr_t>(zvshrCursorLoad(name)); }

private:
    static const char16_t* systemId(TFSystemCursor cursor) {
        switch (cursor) {
        case TF_CURSOR_IBEAM: return IDC_IBEAM;
        case TF_CURSOR_WAIT: return IDC_WAIT;
        case TF_CURSOR_CROSS: return IDC_CROSS;
        case TF_CURSOR_UPARROW: return IDC_UPARROW;
        case TF_CURSOR_SIZEALL: return IDC_SIZEALL;
        case TF_CURSOR_SIZENWSE: return IDC_SIZENWSE;
        case TF_CURSOR_SIZENESW: return IDC_SIZENESW;
        case TF_CURSOR_SIZEWE: return IDC_SIZEWE;
        case TF_CURSOR_SIZENS: return IDC_SIZENS;
        case TF_CURSOR_NO: return IDC_NO;
        case TF_CURSOR_APPSTARTING: return IDC_APPSTARTING;
        case TF_CURSOR_HELP: return IDC_HELP;
        case TF_CURSOR_HYPERLINK: return IDC_HAND;
        default: return IDC_ARROW;
        }
    }
    HWND window_;
};

}  // namespace

HCURSOR tfPointerCursor(TFReportRecord* record, TFAttrValue* pointer, int32_t row) {
    if (!pointer) return nullptr;
    TFCursorCache& kept = tfPointerCursorCache(record)->entries;
    WindowCursors loader(record->window);
    TFRecordAttrReport attrs(record, row);
    TFAttrReport* report = attrs.get();
    report->cursors = &loader;
    // The entries stay with the report: the attributes keep pointing at theirs.
    report->cursorCache.swap(kept);
    const uintptr_t cursor = tfEvalAttrPointer(report, pointer);
    report->cursorCache.swap(kept);
    return reinterpret_cast<HCURSOR>(cursor);
}
