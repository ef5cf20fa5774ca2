/*
 * The retrieval-argument dialog (argument_dialog.h): its template, its data block,
 * the procedure, the value edits' procedure and the operation that runs it.
 */
#include "dialogs/argument_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "control/argument_values.h"
#include "dialogs/builtin_dialogs.h"
#include "control/export_guard.h"
#include "host/shr/dialog_init.h"
#include "host/shr/draw_bitmap.h"
#include "host/shr/settings_store.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_entries.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/resources.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

// Asks for a report's retrieval arguments four rows at a time and turns the typed texts into a
// block of typed values. tfRetrievalArgumentsDialog fills an ArgumentDialog from the table's
// declarations and runs the dialog on it; once attached to the window, the dialog procedure and
// the subclassed value edits both reach it. Its argument vector is the master copy: fillRows shows
// the part that starts at `top`, and command writes edits back as they happen. The edits send the
// dialog messages for marking, scrolling, OK and Cancel. pressOk converts the texts and ends the
// dialog, and the values go to the caller.
constexpr const char16_t* kProperty = u"PARGDLG";
constexpr int16_t kMsgMissingValue = 83;
constexpr int16_t kMsgWrongType = 86;
constexpr int kMarkerBitmap = 10;
// It also travels as a control id with code 0, when the focus enters a value edit from elsewhere.
// As codes, this and kMarkRow share their place with the edit's own notifications and must differ
// from them; EN_UPDATE, for one, is 0x400.
constexpr int kClearMarker = 0x401;   // WM_COMMAND code: the marked row loses its marker
constexpr int kMarkRow = 7;           // WM_COMMAND code: the edit's row gets the marker
constexpr const char16_t* kUntitledPreview = u"Preview - (untitled)";

// A row takes five ids in sequence: marker, position, name, type, edit. Row 2's edit is
// TF_ARGS_MARKER + 14. The null boxes step by five from a base of their own, which must lie clear
// of these.
int markerId(int row) { return TF_ARGS_MARKER + 5 * row; }
int positionId(int row) { return markerId(row) + 1; }
int nameId(int row) { return markerId(row) + 2; }
int typeId(int row) { return markerId(row) + 3; }
int editId(int row) { return markerId(row) + 4; }
int nullId(int row) { return TF_ARGS_NULL + 5 * row; }

// The row (0 to 3) of a value edit's id, or -1.
int rowOfEdit(int id) {
    for (int row = 0; row < TF_ARGS_ROWS; ++row)
        if (editId(row) == id) return row;
    return -1;
}
int rowOfNullBox(int id) {
    for (int row = 0; row < TF_ARGS_ROWS; ++row)
        if (nullId(row) == id) return row;
    return -1;
}

// An empty text and no text are different values: an empty string, and a null shown by a ticked
// Null box.
struct Argument {
    std::u16string name;
    std::optional<std::u16string> text;   // nothing: a null value
    bool isList = false;
    uint16_t type = 0;
};

// The state of one run, which outlives the window. Row r shows arguments[top + r]. One editProc
// serves all the value edits, since they share the edit class's procedure.
struct ArgumentDialog {
    TFReportRecord* record = nullptr;
    std::u16string title;
    HBRUSH brush = nullptr;
    HBITMAP marker = nullptr;
    int top = 0;
    int marked = -1;          // the marked row, -1 for none
    bool updating = false;    // the dialog itself writes into the value edits
    std::vector<Argument> arguments;
    WNDPROC editProc = nullptr;
    TFRetrieveArgValues* values = nullptr;   // made at OK
};

// Null until WM_INITDIALOG has attached the data and again after WM_DESTROY has detached it; both
// procedures test for that.
ArgumentDialog* dataOf(HWND dialog) { return static_cast<ArgumentDialog*>(tfDialogData(dialog, kProperty)); }

// Reports with the same title share their remembered values: "Orders" gives the key
// RetrieveArg\Orders.
std::u16string storeKey(const ArgumentDialog& d) { return u"RetrieveArg\\" + d.title; }

bool isNestedChild(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// recall and remember both ask here first, so a nested child, a report without a title, the
// untitled preview and a run without a settings store neither read nor write values.
bool mayRemember(const ArgumentDialog& d) {
    return !isNestedChild(d.record) && !d.title.empty() && d.title != kUntitledPreview && zvshrSettingsStoreAttached();
}

// Each known type has two resource strings, for a single value and for an array. An unknown type
// leaves the column blank.
std::u16string typeName(const Argument& a) {
    int16_t id = 0;
    switch (a.type) {
    case TF_ARG_STRING: id = a.isList ? 153 : 148; break;
    case TF_ARG_NUMBER: id = a.isList ? 154 : 149; break;
    case TF_ARG_DATETIME: id = a.isList ? 155 : 150; break;
    case TF_ARG_DATE: id = a.isList ? 156 : 151; break;
    case TF_ARG_TIME: id = a.isList ? 157 : 152; break;
    case TF_ARG_DECIMAL: id = a.isList ? 292 : 291; break;
    default: return u"";
    }
    char16_t text[64] = {};
    tfLoadString(id, text, 64);
    return text;
}

// The highest `top` that still fills the rows: 6 arguments give 2, and 3 give 0.
int lastTop(const ArgumentDialog& d) { return std::max(0, int(d.arguments.size()) - TF_ARGS_ROWS); }

void fillRows(HWND dialog, ArgumentDialog& d) {
    const int count = int(d.arguments.size());
    HWND bar = GetDlgItem(dialog, TF_ARGS_SCROLL);
    if (count > TF_ARGS_ROWS) {
        d.top = std::clamp(d.top, 0, lastTop(d));
        SetScrollRange(bar, SB_CTL, 0, lastTop(d), FALSE);
        SetScrollPos(bar, SB_CTL, d.top, TRUE);
        ShowWindow(bar, SW_SHOW);
    } else {
        d.top = 0;
        ShowWindow(bar, SW_HIDE);
    }
    // Setting an edit's text raises EN_CHANGE at once. Without this flag command would take it for
    // typing, and a null argument would become an empty string.
    d.updating = true;
    for (int row = 0; row < TF_ARGS_ROWS; ++row) {
        const int index = d.top + row;
        // Rows past the last argument are hidden and left unfilled. With 6 arguments and top 2,
        // the rows show positions 3 to 6.
        const bool shown = index < count;
        for (int id : {positionId(row), nameId(row), typeId(row), editId(row), nullId(row)})
            ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(dialog, markerId(row)), shown ? SW_SHOW : SW_HIDE);
        if (!shown) continue;
        const Argument& a = d.arguments[size_t(index)];
        SetDlgItemInt(dialog, positionId(row), UINT(index + 1), FALSE);
        SetDlgItemTextW(dialog, nameId(row), a.name.c_str());
        SetDlgItemTextW(dialog, typeId(row), typeName(a).c_str());
        SetDlgItemTextW(dialog, editId(row), a.text ? a.text->c_str() : u"");
        CheckDlgButton(dialog, nullId(row), a.text ? BST_UNCHECKED : BST_CHECKED);
    }
    d.updating = false;
}

void drawMarker(HWND dialog, const ArgumentDialog& d) {
    if (d.marked < 0 || !d.marker) return;
    HWND marker = GetDlgItem(dialog, markerId(d.marked));
    // Painted straight onto the static control, which does not keep the picture, so the dialog's
    // WM_PAINT has to draw it again. Magenta is the transparent colour.
    HDC dc = GetDC(marker);
    zvshrDrawTransparentBitmap(dc, d.marker, 0, 0, RGB(255, 0, 255));
    ReleaseDC(marker, dc);
}

void clearMarker(HWND dialog, ArgumentDialog& d) {
    if (d.marked < 0) return;
    HWND marker = GetDlgItem(dialog, markerId(d.marked));
    // Set before the repaint, so that a WM_PAINT of the dialog does not draw the marker again.
    d.marked = -1;
    InvalidateRect(marker, nullptr, TRUE);
    UpdateWindow(marker);
}

void markRow(HWND dialog, ArgumentDialog& d, int row) {
    // An earlier marker is not erased here; the edits' focus messages have it cleared first.
    d.marked = row;
    drawMarker(dialog, d);
}

void recall(ArgumentDialog& d, HWND dialog) {
    if (!mayRemember(d) || !zvshrStoreOpenKey(storeKey(d), false)) return;
    for (size_t i = 0; i < d.arguments.size(); ++i) {
        // Values are stored under their index ("0", "1" and so on), not the argument's name, so
        // they follow the order of declaration. One that is missing leaves its argument as it was.
        const auto value = zvshrStoreRead(storeKey(d), zvshrUtf8ToUtf16(std::to_string(i)));
        if (value) d.arguments[i].text = *value;
    }
    CheckDlgButton(dialog, TF_ARGS_REMEMBER, BST_CHECKED);
}

void remember(const ArgumentDialog& d, HWND dialog) {
    if (!mayRemember(d)) return;
    // An unticked box at OK forgets what was stored under this title.
    if (IsDlgButtonChecked(dialog, TF_ARGS_REMEMBER) != BST_CHECKED) {
        zvshrStoreDeleteKey(storeKey(d));
        return;
    }
    if (!zvshrStoreOpenKey(storeKey(d), true)) return;
    for (size_t i = 0; i < d.arguments.size(); ++i)
        if (d.arguments[i].text)
            zvshrStoreWrite(storeKey(d), zvshrUtf8ToUtf16(std::to_string(i)), *d.arguments[i].text);
}

void initDialog(HWND dialog, ArgumentDialog* d) {
    // Attached first, because filling the rows already sends WM_COMMAND to the dialog, and its
    // handler needs the data.
    tfDialogAttachData(dialog, kProperty, d);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_ARGS_HELP), SW_HIDE);
    // The box is hidden where values cannot be remembered, but shown greyed for the untitled
    // preview. The cases must stay in step with mayRemember.
    if (isNestedChild(d->record) || d->title.empty() || !zvshrSettingsStoreAttached())
        ShowWindow(GetDlgItem(dialog, TF_ARGS_REMEMBER), SW_HIDE);
    else if (d->title == kUntitledPreview)
        EnableWindow(GetDlgItem(dialog, TF_ARGS_REMEMBER), FALSE);
    for (int row = 0; row < TF_ARGS_ROWS; ++row) {
        HWND edit = GetDlgItem(dialog, editId(row));
        // The call returns the procedure it replaces, which argumentEdit passes messages on to. It
        // comes before SetFocus so that the first focus already goes through argumentEdit.
        d->editProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TF_SubClassArgEditProc)));
    }
    // Remembered values must be in the arguments before fillRows copies them to the edits.
    recall(*d, dialog);
    d->top = 0;
    fillRows(dialog, *d);
    SetScrollPos(GetDlgItem(dialog, TF_ARGS_SCROLL), SB_CTL, 0, TRUE);
    zvshrDialogInit(dialog);
    SetFocus(GetDlgItem(dialog, editId(0)));
    markRow(dialog, *d, 0);
}

// OK: every array needs a value and every value must read as its type.
void pressOk(HWND dialog, ArgumentDialog& d) {
    // A single value may be null, an array may not; the first array without a value stops OK.
    for (const Argument& a : d.arguments)
        if (a.isList && !a.text) {
            tfDialogWarn(d.record, dialog, kMsgMissingValue, a.name.c_str());
            return;
        }
    // Converting into a new block means that a text of the wrong type leaves the dialog open with
    // nothing stored or replaced. The warning's number matches the Position column: index 2 is
    // argument 3.
    TFRetrieveArgValues* values =
        tfNewRetrieveArgValues(d.record->heap, d.record->groupTag, int32_t(d.arguments.size()));
    if (!values) return;
    for (size_t i = 0; i < d.arguments.size(); ++i) {
        const Argument& a = d.arguments[i];
        if (!tfConvertArgumentText(values, &values->entries[i], uint8_t(a.type), a.isList,
                                   a.text ? a.text->c_str() : nullptr)) {
            tfFreeRetrieveArgValues(values);
            tfDialogWarnNumber(d.record, dialog, kMsgWrongType, int32_t(i + 1));
            return;
        }
    }
    remember(d, dialog);
    tfFreeRetrieveArgValues(d.values);
    d.values = values;
    EndDialog(dialog, IDOK);
}

void scroll(HWND dialog, ArgumentDialog& d, int request, int position) {
    const int count = int(d.arguments.size());
    int top = d.top;
    switch (request) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= TF_ARGS_ROWS; break;
    case SB_PAGEDOWN: top += TF_ARGS_ROWS; break;
    case SB_THUMBPOSITION: top = position; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = count - TF_ARGS_ROWS; break;
    default: break;
    }
    // With 6 arguments, a page down from 0 asks for 4 and gets 2. With fewer arguments than rows,
    // SB_BOTTOM asks for a negative top and gets 0.
    top = std::max(0, std::min(top, lastTop(d)));
    if (top != d.top) {
        d.top = top;
        fillRows(dialog, d);
    }
    if (count == 0) return;
    // Jumps move the focus to the first row, or for SB_BOTTOM to the last filled one. Line steps
    // leave it where it is, so the arguments move under the caret; keyDown relies on that for Tab
    // and the arrows.
    if (request == SB_PAGEUP || request == SB_PAGEDOWN || request == SB_THUMBPOSITION || request == SB_TOP)
        SetFocus(GetDlgItem(dialog, editId(0)));
    else if (request == SB_BOTTOM)
        SetFocus(GetDlgItem(dialog, editId(std::min(count, TF_ARGS_ROWS) - 1)));
}

void command(HWND dialog, ArgumentDialog& d, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Here kClearMarker is the id itself. lParam just has to be non-zero; the window in it is not
    // used.
    if (id == kClearMarker && code == 0 && lParam != 0) {
        clearMarker(dialog, d);
        return;
    }
    if (const int row = rowOfEdit(id); row >= 0) {
        if (code == kMarkRow) {
            markRow(dialog, d, row);
        } else if (code == kClearMarker) {
            clearMarker(dialog, d);
        } else if (code == EN_CHANGE && !d.updating && size_t(d.top + row) < d.arguments.size()) {
            // Typing makes the argument non-null, even if the edit ends up empty. CheckDlgButton
            // sends no BN_CLICKED, so the unticking does not come back here.
            d.arguments[size_t(d.top + row)].text = pfWindowText(GetDlgItem(dialog, id));
            CheckDlgButton(dialog, nullId(row), BST_UNCHECKED);
        }
        return;
    }
    if (const int row = rowOfNullBox(id); row >= 0 && code == BN_CLICKED) {
        if (size_t(d.top + row) >= d.arguments.size()) return;
        Argument& a = d.arguments[size_t(d.top + row)];
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
            a.text.reset();
            // Under the flag, the EN_CHANGE from clearing the edit cannot turn the new null into
            // an empty string.
            d.updating = true;
            SetDlgItemTextW(dialog, editId(row), u"");
            d.updating = false;
        } else {
            // Unticked with an empty edit, the value is an empty string and no longer null.
            a.text = pfWindowText(GetDlgItem(dialog, editId(row)));
        }
        return;
    }
    switch (id) {
    case IDOK: pressOk(dialog, d); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    // A result of its own lets tfRetrievalArgumentsDialog tell this from a plain Cancel.
    case TF_ARGS_CANCEL_ALL: EndDialog(dialog, TF_ARGS_CANCELLED_ALL); break;
    case TF_ARGS_HELP: tfDialogShowHelp(d.record, TF_TOPIC_RETRIEVE_ARGUMENT); break;
    default: break;
    }
}

intptr_t argumentDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<ArgumentDialog*>(lParam));
        return FALSE;   // the focus is set
    }
    ArgumentDialog* d = dataOf(dialog);
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, d->brush);
    switch (message) {
    case WM_COMMAND: command(dialog, *d, wParam, lParam); return TRUE;
    case WM_VSCROLL: scroll(dialog, *d, LOWORD(wParam), int16_t(HIWORD(wParam))); return TRUE;
    case WM_PAINT: drawMarker(dialog, *d); return FALSE;
    // Without the restore, argumentEdit would find no data after the detach and send the edits'
    // last messages to DefWindowProcW, past the edit class.
    case WM_DESTROY:
        // The value edits get their own procedure back for their destruction.
        for (int row = 0; row < TF_ARGS_ROWS; ++row)
            SetWindowLongPtrW(GetDlgItem(dialog, editId(row)), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(d->editProc));
        tfDialogDetachData(dialog, kProperty);
        return FALSE;
    default: return FALSE;
    }
}

bool ctrlDown() { return GetKeyState(VK_CONTROL) < 0; }

// The keys the value edits keep from the edit class.
bool swallowed(WPARAM key) {
    // Home, End, Insert and Delete are held back with Ctrl down; alone they edit as usual. Ctrl
    // with Insert or Delete then does nothing, as keyDown has no case for them.
    switch (key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: return true;
    case VK_HOME: case VK_END: case VK_INSERT: case VK_DELETE: return ctrlDown();
    default: return false;
    }
}

void keyDown(HWND edit, HWND dialog, const ArgumentDialog& d, WPARAM key) {
    const int row = rowOfEdit(GetDlgCtrlID(edit));
    const int count = int(d.arguments.size());
    const bool below = row >= 0 && d.top + row + 1 < count;
    auto request = [&](int what) { SendMessageW(dialog, WM_VSCROLL, WPARAM(what), 0); };
    auto focusEdit = [&](int to) { SetFocus(GetDlgItem(dialog, editId(to))); };
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    // With 6 arguments and top 0, Tab in row 3 scrolls one line and the focus stays in row 3, now
    // on argument 5. At top 2 that row holds argument 6, nothing is below, and Tab goes to OK. The
    // Null boxes are passed over.
    case VK_TAB:
        if (shift) {
            if (row > 0) focusEdit(row - 1);
            else if (d.top > 0) request(SB_LINEUP);
            else SetFocus(GetDlgItem(dialog, IDCANCEL));
        } else if (below && row < TF_ARGS_ROWS - 1) {
            focusEdit(row + 1);
        } else if (below) {
            request(SB_LINEDOWN);
        } else {
            SetFocus(GetDlgItem(dialog, IDOK));
        }
        break;
    case VK_RETURN: SendMessageW(dialog, WM_COMMAND, IDOK, 0); break;
    case VK_ESCAPE: SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); break;
    case VK_PRIOR: request(SB_PAGEUP); break;
    case VK_NEXT: request(SB_PAGEDOWN); break;
    case VK_HOME: if (ctrlDown()) request(SB_TOP); break;
    case VK_END: if (ctrlDown()) request(SB_BOTTOM); break;
    case VK_UP:
        if (row > 0) focusEdit(row - 1);
        else request(SB_LINEUP);
        break;
    case VK_DOWN:
        if (below && row < TF_ARGS_ROWS - 1) focusEdit(row + 1);
        else if (below) request(SB_LINEDOWN);
        break;
    default: break;
    }
}

bool isValueEdit(HWND dialog, HWND window) {
    // The parent is tested as well, because a control in another window could have the same id.
    return window && GetParent(window) == dialog && rowOfEdit(GetDlgCtrlID(window)) >= 0;
}

LRESULT argumentEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND dialog = GetParent(edit);
    ArgumentDialog* d = dataOf(dialog);
    if (!d || !d->editProc) return DefWindowProcW(edit, message, wParam, lParam);
    const int id = GetDlgCtrlID(edit);
    switch (message) {
    // This makes the dialog manager hand Tab, Enter and Escape to the edit, so keyDown has to do
    // their work.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_SETFOCUS: {
        HWND from = reinterpret_cast<HWND>(wParam);
        // The marker stays on its row while the focus is on a button, so it is cleared on the way
        // back in. When no window lost the focus, the edit itself stands in, since command ignores
        // a zero lParam.
        if (!isValueEdit(dialog, from))
            SendMessageW(dialog, WM_COMMAND, kClearMarker, reinterpret_cast<LPARAM>(from ? from : edit));
        const LRESULT r = CallWindowProcW(d->editProc, edit, message, wParam, lParam);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, kMarkRow), reinterpret_cast<LPARAM>(edit));
        return r;
    }
    case WM_KILLFOCUS:
        // Between two value edits the old marker goes here, before the new edit's WM_SETFOCUS asks
        // for its own.
        if (isValueEdit(dialog, reinterpret_cast<HWND>(wParam)))
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, kClearMarker), reinterpret_cast<LPARAM>(edit));
        break;
    case WM_KEYDOWN:
        if (swallowed(wParam) || wParam == VK_UP || wParam == VK_DOWN) {
            keyDown(edit, dialog, *d, wParam);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (swallowed(wParam)) return 0;
        break;
    case WM_CHAR:
        // Swallowing WM_KEYDOWN does not stop the character made from the key, which would still
        // reach the edit. Ctrl+Enter arrives as the newline.
        if (wParam == u'\t' || wParam == u'\r' || wParam == 0x1B || wParam == u'\n') return 0;
        break;
    default: break;
    }
    return CallWindowProcW(d->editProc, edit, message, wParam, lParam);
}

PFDialogItem label(const char16_t* text, int x, int y, int cx) {
    return {u"STATIC", text, -1, SS_LEFT, 0, x, y, cx, 9};
}

} // namespace

PFDialogTemplate tfArgumentDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Specify Retrieval Arguments";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 380;
    t.cy = 118;
    t.items.push_back({u"button", u"Argument", TF_ARGS_GROUP, BS_GROUPBOX, 0, 6, 4, 312, 90});
    t.items.push_back(label(u"Position", 18, 16, 30));
    t.items.push_back(label(u"Name", 50, 16, 70));
    t.items.push_back(label(u"Type", 122, 16, 62));
    t.items.push_back(label(u"Value", 186, 16, 90));
    t.items.push_back(label(u"Null", 280, 16, 22));
    for (int row = 0; row < TF_ARGS_ROWS; ++row) {
        // Rows start at 28, 43, 58 and 73 and the edits are 12 high, so the last ends at 85, level
        // with the scroll bar (28 + 57). Another row count needs the bar, the group box and the
        // dialog resized.
        const int y = 28 + 15 * row;
        t.items.push_back({u"STATIC", u"", markerId(row), SS_LEFT, 0, 10, y, 7, 12});
        t.items.push_back({u"STATIC", u"", positionId(row), SS_LEFT, 0, 20, y + 2, 26, 9});
        t.items.push_back({u"STATIC", u"", nameId(row), SS_LEFT, 0, 50, y + 2, 70, 9});
        t.items.push_back({u"STATIC", u"", typeId(row), SS_LEFT, 0, 122, y + 2, 62, 9});
        t.items.push_back({u"edit", u"", editId(row), WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 186, y, 90, 12});
        t.items.push_back({u"button", u"", nullId(row), BS_AUTOCHECKBOX | WS_TABSTOP, 0, 284, y + 1, 12, 10});
    }
    t.items.push_back({u"SCROLLBAR", u"", TF_ARGS_SCROLL, SBS_VERT, 0, 302, 28, 10, 57});
    t.items.push_back(
        {u"button", u"&Remember retrieval arguments", TF_ARGS_REMEMBER, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 8, 100, 200, 10});
    t.items.push_back({u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 326, 8, 48, 14});
    t.items.push_back({u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 326, 26, 48, 14});
    t.items.push_back({u"button", u"Cancel All", TF_ARGS_CANCEL_ALL, WS_TABSTOP, 0, 326, 44, 48, 14});
    t.items.push_back({u"button", u"&Help", TF_ARGS_HELP, WS_TABSTOP, 0, 326, 62, 48, 14});
    return t;
}

intptr_t tfSelectArgDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return argumentDialog(dialog, message, wParam, lParam); });
}

LRESULT TF_SubClassArgEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    return tfExportBoundary(nullptr, LRESULT(0), [&] { return argumentEdit(edit, message, wParam, lParam); });
}

namespace {

// The report whose Cancel All a nested child's retrieve follows, and whose window
// owns its dialog: its parent.
TFReportRecord* cancelAllHolder(TFReportRecord* record) {
    if (!isNestedChild(record)) return record;
    const TFNestedLink* link = tfNestedLinkOf(record);
    // A child whose link or parent is not found stands for itself.
    return link && link->parent ? link->parent : record;
}

} // namespace

TFRetrieveArgValues* tfRetrievalArgumentsDialog(TFReportRecord* record) {
    // Null covers several outcomes: no prompts allowed, no arguments declared, an earlier Cancel
    // All, or a cancelled dialog.
    if (!tfDialogPromptsAllowed(record) || !record->table || record->table->argumentCount == 0) return nullptr;
    TFReportRecord* holder = cancelAllHolder(record);
    if (holder->flags & TF_RECORD_ARGUMENTS_CANCELLED) return nullptr;
    ArgumentDialog d;
    d.record = record;
    d.title = record->messageTitle ? record->messageTitle : u"";
    d.brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    d.marker = LoadBitmapW(tfModuleInstance(), MAKEINTRESOURCEW(kMarkerBitmap));
    for (uint16_t i = 0; i < record->table->argumentCount; ++i) {
        const TFRetrieveArg& declared = record->table->arguments[i];
        // Arguments start as null; recall may fill them when the dialog opens.
        d.arguments.push_back({declared.name ? declared.name : u"", std::nullopt, declared.isList != 0, declared.type});
    }
    // A nested child's dialog is owned above its parent's window.
    const INT_PTR answer = tfRunBuiltinDialog(holder, TF_DIALOG_ARGUMENTS, &tfSelectArgDlgProc, &d, {});
    if (d.brush) DeleteObject(d.brush);
    if (d.marker) DeleteObject(d.marker);
    // The flag is set on the holder, so after Cancel All in one nested child the parent's other
    // children skip their dialogs too.
    if (answer == TF_ARGS_CANCELLED_ALL) holder->flags |= TF_RECORD_ARGUMENTS_CANCELLED;
    // The caller owns the values from here on.
    if (answer == IDOK) return d.values;
    tfFreeRetrieveArgValues(d.values);
    return nullptr;
}
