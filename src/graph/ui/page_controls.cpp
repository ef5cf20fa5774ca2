/*
 * The graph pages' control readers (page_controls.h).
 */
#include "graph/ui/page_controls.h"

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

// Small helpers over window messages that select and read combo entries, read fields, handle the
// modified mark and prepare a page's template. A missing name or choice is carried as -1, which
// CB_SETCURSEL takes as clearing the selection.
void BGRSelectName(HWND box, const char16_t* name) {
    const LRESULT item = name ? SendMessageW(box, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name)) : -1;
    SendMessageW(box, CB_SETCURSEL, WPARAM(item), 0);
}

std::u16string BGRChosenName(HWND box) {
    const LRESULT item = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers a negative value when nothing is chosen, which must not be used as an
    // index.
    if (item < 0) return {};
    return pfComboItemText(box, int(item));
}

std::u16string BGRControlText(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    return control ? pfWindowText(control) : std::u16string();
}

bool BGRReadWhole(HWND page, int id, int32_t& value) {
    BOOL ok = FALSE;
    const UINT read = GetDlgItemInt(page, id, &ok, FALSE);
    // 2147483648 still converts as unsigned but does not fit int32_t, so it is refused; on failure
    // `value` keeps what it had.
    if (!ok || read > 0x7FFFFFFFu) return false;
    value = int32_t(read);
    return true;
}

bool BGRIsModified(HWND page, int id) { return SendDlgItemMessageW(page, id, EM_GETMODIFY, 0, 0) != 0; }
void BGRClearModified(HWND page, int id) { SendDlgItemMessageW(page, id, EM_SETMODIFY, FALSE, 0); }

PFDialogTemplate BGRPageTemplate(const char16_t* caption, int cx, int cy) {
    PFDialogTemplate t;
    t.caption = caption;
    t.fontFace = u"Tahoma";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    return t;
}
