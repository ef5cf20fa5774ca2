/*
 * Dialogs: the template registry, creation of a dialog and its controls, the
 * modal loop driven through pfPrompt, the default dialog procedure and the
 * dialog manager's keyboard; see dialog.h.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/last_error.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

constexpr const char16_t* dialogClass = u"#32770";

// The state kept for one live dialog, keyed by its window. Records sit in a std::map, so a pointer
// to one survives other dialogs coming and going but not its own removal; code that has sent a
// message therefore looks the record up again.
struct Dialog {
    DLGPROC proc = nullptr;
    bool modal = false;
    // Set by EndDialog for modal dialogs only; the loop in runModal watches it and does the actual
    // teardown.
    bool ended = false;
    // Meaningful only once ended is set.
    INT_PTR result = 0;
    int defId = IDOK;
    // The control that gets the focus back when the dialog is activated again.
    HWND lastFocus = nullptr;
    // Pixels per four horizontal and eight vertical dialog units, kept so that MapDialogRect
    // scales as createDialog did.
    int baseX = 6, baseY = 13;
    int templateId = 0;
    HFONT font = nullptr;   // made from the template (DS_SETFONT), deleted with the dialog
    bool commandHandled = false;   // the procedure answered TRUE to the last WM_COMMAND
};

// Folds ASCII letters only; other characters are compared as they are.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

// Being a function-local static, the map is built at first use and so is ready even for code that
// runs during static initialisation.
std::map<HWND, Dialog>& dialogs() {
    static std::map<HWND, Dialog> d;
    return d;
}

std::map<std::pair<HINSTANCE, int>, PFDialogTemplate>& templates() {
    static std::map<std::pair<HINSTANCE, int>, PFDialogTemplate> t;
    return t;
}

// Open modal dialogs, innermost last; runModal pushes on entry and pops on exit.
std::vector<HWND>& modalStack() {
    static std::vector<HWND> s;
    return s;
}

Dialog* findDialog(HWND hwnd) {
    auto it = dialogs().find(hwnd);
    return it == dialogs().end() ? nullptr : &it->second;
}

// Drops the dialog's record and the font it made.
void forget(HWND hwnd) {
    auto it = dialogs().find(hwnd);
    if (it == dialogs().end()) return;
    if (it->second.font) DeleteObject(it->second.font);
    dialogs().erase(it);
}

// The dialog a window belongs to: itself or its nearest dialog ancestor.
HWND dialogOf(HWND hwnd) {
    // The climb stops at the first window that is not a child, because GetParent on a popup gives
    // its owner, and an owner's dialog must not claim the popup's keys.
    for (HWND h = hwnd; h; h = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (findDialog(h)) return h;
    return nullptr;
}

// With a message the control can answer for that very key; with null it describes its kind in
// general.
LRESULT dlgCode(HWND hwnd, MSG* msg) {
    return SendMessageW(hwnd, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool classIs(HWND h, const char16_t* name) {
    char16_t buffer[64];
    int n = GetClassNameW(h, buffer, 64);
    // A failed call gives zero or less, which is turned into an empty name so that the
    // uninitialised buffer is never read.
    std::u16string a(buffer, size_t(n > 0 ? n : 0)), b(name);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool isTabStop(HWND h) {
    LONG style = GetWindowLongW(h, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Unlike isTabStop this does not ask for WS_TABSTOP, since arrow keys and mnemonics also reach
// controls that Tab skips.
bool usable(HWND h) {
    LONG style = GetWindowLongW(h, GWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// Takes a snapshot of the direct children, so callers can send messages that create or destroy
// controls without upsetting their loop.
std::vector<HWND> controlsOf(HWND dialog) {
    std::vector<HWND> out;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

// Moves the focus as the dialog manager does: an edit that takes the whole
// selection gets its text selected.
void focusControl(HWND dialog, HWND control) {
    if (!control) return;
    if (dlgCode(control, nullptr) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    // Looked up only after SetFocus, whose handlers may have removed the record.
    if (Dialog* d = findDialog(dialog)) d->lastFocus = control;
}

// Asks by message rather than reading defId, so the dialog procedure can supply its own answer.
// The id counts only when the high word is DC_HASDEFID; otherwise IDOK is used.
int defaultId(HWND dialog) {
    LRESULT r = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(uintptr_t(r)) == DC_HASDEFID ? int(LOWORD(uintptr_t(r))) : int(IDOK);
}

// Sends what a click on the button would send. It goes out even if no control has that id, with a
// null handle, so Escape works in a dialog without a Cancel button.
void command(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

char16_t mnemonicOf(HWND h) {
    std::u16string t = pfWindowText(h);
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != u'&') continue;
        // A doubled ampersand is a literal one and both are skipped: "Save && E&xit" yields X.
        if (t[i + 1] == u'&') { ++i; continue; }
        return upper(t[i + 1]);
    }
    return 0;
}

// Alt+letter, or a letter that the focus control does not take: the control
// with that mnemonic is clicked (a button) or the next control after it (a
// static label) gets the focus.
bool mnemonic(HWND dialog, char16_t c) {
    std::vector<HWND> all = controlsOf(dialog);
    for (size_t i = 0; i < all.size(); ++i) {
        if (!usable(all[i]) || mnemonicOf(all[i]) != upper(c)) continue;
        LRESULT code = dlgCode(all[i], nullptr);
        if (code & DLGC_STATIC) {
            // A label cannot take the focus, so it goes to the next tab stop after it, without
            // wrapping round. If there is none the letter still counts as used.
            for (size_t j = i + 1; j < all.size(); ++j)
                if (isTabStop(all[j])) { focusControl(dialog, all[j]); return true; }
            return true;
        }
        if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) {
            focusControl(dialog, all[i]);
            SendMessageW(all[i], BM_CLICK, 0, 0);
            return true;
        }
        focusControl(dialog, all[i]);
        return true;
    }
    return false;
}

// Handles the navigation keys. True means the key is used up; false makes IsDialogMessageW
// translate and dispatch it to the control as usual.
bool dialogKey(HWND dialog, MSG* msg) {
    HWND focus = GetFocus();
    // The focus control decides what a key means; the message's own window stands in when the
    // focus is outside this dialog.
    HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : msg->hwnd;
    LRESULT code = dlgCode(target, msg);
    if (code & DLGC_WANTALLKEYS) return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (int(msg->wParam)) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        focusControl(dialog, GetNextDlgTabItem(dialog, target, shift));
        return true;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: {
        if (code & DLGC_WANTARROWS) return false;
        bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, target, previous);
        // With nowhere to go the key is still consumed, so the control does not see it.
        if (!next || next == target) return true;
        focusControl(dialog, next);
        // Moving onto an automatic radio button also selects it, as a click would; other kinds of
        // control only get the focus.
        if ((dlgCode(next, nullptr) & DLGC_RADIOBUTTON) &&
            (GetWindowLongW(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(next, BM_CLICK, 0, 0);
        return true;
    }
    case VK_RETURN: {
        // Enter presses the push button that has the focus, or else the dialog's default button.
        int id = (code & DLGC_DEFPUSHBUTTON) || (code & DLGC_UNDEFPUSHBUTTON) ? GetDlgCtrlID(target) : defaultId(dialog);
        HWND button = GetDlgItem(dialog, id);
        // A disabled button swallows Enter, so the keyboard cannot trigger what the mouse cannot.
        if (button && !IsWindowEnabled(button)) return true;
        command(dialog, id);
        return true;
    }
    case VK_ESCAPE: command(dialog, IDCANCEL); return true;
    default: return false;
    }
}

BOOL dialogFilter(MSG* msg) {
    // Quick way out for the common case, which also leaves the last error alone.
    if (dialogs().empty() || !msg->hwnd || !IsWindow(msg->hwnd)) return FALSE;
    HWND dialog = dialogOf(msg->hwnd);
    if (!dialog) return FALSE;
    return IsDialogMessageW(dialog, msg);
}

LRESULT dialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcW(hwnd, message, wParam, lParam);
}

bool registerDialogClass() {
    WNDCLASSW wc{};
    wc.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = dialogWndProc;
    // Reserves the window's extra bytes that hold the DWLP_DLGPROC and DWLP_MSGRESULT values used
    // below.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(15 + 1)); // COLOR_3DFACE
    wc.lpszClassName = dialogClass;
    RegisterClassW(&wc);
    pfAddMessageFilter(dialogFilter);
    return true;
}

// Exists for its initialiser, which registers the class and the message filter during static
// initialisation.
[[maybe_unused]] const bool classRegistered = registerDialogClass();

// Base units from the dialog font's point size (an 8-point face gives the
// classic 6 x 13 pixels at 96 pixels per inch).
void baseUnitsFor(int pointSize, int* bx, int* by) {
    // A missing size counts as 8 points. The added 4 rounds the division by 8 to nearest: 12
    // points give 76 / 8 = 9 by 160 / 8 = 20.
    if (pointSize <= 0) pointSize = 8;
    *bx = (pointSize * 6 + 4) / 8;
    *by = (pointSize * 13 + 4) / 8;
}

// Converts the far edges rather than the sizes, so neighbours in the template still meet after
// rounding. With bx 6, x 5 and cx 5 the edges are 8 and 15, and a control starting at x 10 also
// starts at 15; scaling the width alone would give 8 and overlap by a pixel.
RECT toPixels(int x, int y, int cx, int cy, int bx, int by) {
    return RECT{MulDiv(x, bx, 4), MulDiv(y, by, 8), MulDiv(x + cx, bx, 4), MulDiv(y + cy, by, 8)};
}


// Makes the dialog window and its controls and sends WM_INITDIALOG; null when
// the window or a control cannot be made (nothing is left behind then).
HWND createDialog(const PFDialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal, int templateId) {
    int bx, by;
    baseUnitsFor(t.pointSize, &bx, &by);
    RECT client = toPixels(t.x, t.y, t.cx, t.cy, bx, by);
    // Visibility is held back so the dialog does not appear half built; it is shown at the end,
    // after WM_INITDIALOG.
    DWORD style = t.style & ~DWORD(WS_VISIBLE);
    if (!(style & WS_CHILD)) style |= WS_POPUP;
    HWND dlg = CreateWindowExW(t.exStyle, dialogClass, t.caption.c_str(), style, client.left, client.top,
                               client.right - client.left, client.bottom - client.top, owner, nullptr, nullptr,
                               nullptr);
    if (!dlg) return nullptr;
    // The record exists only from here on, so messages sent while the window was being created
    // found none. The reference stays good while the controls are added, as long as this dialog's
    // record is not erased.
    Dialog& d = dialogs()[dlg];
    d.proc = proc;
    d.modal = modal;
    d.baseX = bx;
    d.baseY = by;
    d.templateId = templateId;
    SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // The template gives the client size: grow the window by its frame.
    RECT wr, cr;
    GetWindowRect(dlg, &wr);
    GetClientRect(dlg, &cr);
    // Adds the difference between window and client size. If 300 by 200 is wanted and the window
    // just made has a client area of 294 by 175, the new size is 306 by 225.
    int w = (client.right - client.left) + (wr.right - wr.left) - cr.right;
    int h = (client.bottom - client.top) + (wr.bottom - wr.top) - cr.bottom;
    int x = client.left, y = client.top;
    if ((t.style & DS_CENTER) && !(style & WS_CHILD)) {
        x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
        y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    }
    SetWindowPos(dlg, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (t.style & DS_SETFONT) {
        // The negative height asks for character height in pixels: 8 points become 11 pixels at 96
        // per inch. The font is made before the controls so that each can be given it.
        d.font = CreateFontW(-MulDiv(t.pointSize, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             t.fontFace.c_str());
        SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    }
    for (const PFDialogItem& item : t.items) {
        RECT rc = toPixels(item.x, item.y, item.cx, item.cy, bx, by);
        // For a child window the menu argument carries the control id, which GetDlgItem later
        // searches for.
        HWND c = CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(),
                                 WS_CHILD | WS_VISIBLE | item.style, rc.left, rc.top, rc.right - rc.left,
                                 rc.bottom - rc.top, dlg, reinterpret_cast<HMENU>(intptr_t(item.id)), nullptr,
                                 nullptr);
        if (!c) {
            // The record goes first; when WM_NCDESTROY calls forget again it finds nothing, so the
            // font is deleted once.
            forget(dlg);
            DestroyWindow(dlg);
            return nullptr;
        }
        // The class has to be checked because the low style bits mean something else in other
        // classes: the value of BS_DEFPUSHBUTTON is ES_CENTER in an edit. If several buttons carry
        // the style, the last one wins.
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && classIs(c, u"button")) d.defId = item.id;
        if (d.font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(d.font), FALSE);
    }
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // The procedure is called directly, because DefDlgProcW does not hand it WM_INITDIALOG. A
    // nonzero answer asks for the focus to go to the first tab stop; zero means the procedure has
    // placed it itself.
    LRESULT r = proc ? proc(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) : TRUE;
    // The procedure may have destroyed the dialog, and its record with it; d must not be used past
    // this point.
    if (!IsWindow(dlg)) return nullptr;
    if (r && first) focusControl(dlg, first);
    if ((t.style & WS_VISIBLE) || modal) ShowWindow(dlg, SW_SHOWNORMAL);
    return dlg;
}

// Gathers what a user would read: the non-empty texts of visible labels and edits, one per line.
// The control's dialog code picks them out, so the class name does not matter.
void collectTexts(HWND dialog, std::u16string* out) {
    for (HWND h : controlsOf(dialog)) {
        if (!IsWindowVisible(h)) continue;
        LRESULT code = dlgCode(h, nullptr);
        if (!(code & (DLGC_STATIC | DLGC_HASSETSEL))) continue;
        std::u16string t = pfWindowText(h);
        if (t.empty()) continue;
        if (!out->empty()) out->push_back(u'\n');
        *out += t;
    }
}

// Dispatches what is waiting, through the dialog manager, until the dialog
// ends or nothing is left (a quit request ends it and is passed on).
void pumpDialog(HWND dlg) {
    MSG m;
    // The record is looked up before each message, since handling the previous one may have ended
    // or destroyed the dialog.
    while (findDialog(dlg) && !findDialog(dlg)->ended && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(int(m.wParam));   // for the loop outside
            EndDialog(dlg, -1);
            return;
        }
        // This is where dialogFilter sees the message; one that was taken there has already been
        // dispatched or used up and must not go out twice.
        if (pfFilterMessage(&m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// A driver that keeps pressing a button the dialog refuses would never let
// the loop end; past this many answers the dialog ends unanswered.
constexpr int kMaxPromptRounds = 256;

// Runs a modal dialog from disabling the owner to destroying the window. The record must exist on
// entry. The result stays -1 unless EndDialog was called, which covers a dialog destroyed by its
// own handlers and one still open after the last round.
INT_PTR runModal(HWND dlg, HWND owner) {
    HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // Remembers whether this call did the disabling. A nested dialog with the same owner finds it
    // disabled already and so leaves it disabled when it closes.
    bool disabled = root && IsWindowEnabled(root);
    if (disabled) EnableWindow(root, FALSE);
    modalStack().push_back(dlg);
    PFPrompt prompt;
    prompt.kind = PFPrompt::Dialog;
    prompt.owner = owner;
    prompt.title = pfWindowText(dlg);
    prompt.dialogId = findDialog(dlg)->templateId;
    prompt.window = dlg;
    INT_PTR result = -1;
    // Whenever the dialog is idle and still open the handler is asked again: its
    // answer is the press of that button, and a procedure that takes the press but
    // refuses it (a missing value, a bad text) keeps the dialog open for the next
    // answer. A negative answer, the handler having nothing more, ends the dialog
    // unanswered.
    pumpDialog(dlg);
    for (int round = 0; round < kMaxPromptRounds; ++round) {
        Dialog* d = findDialog(dlg);
        if (!d || d->ended) break;
        // Collected anew each round, because the procedure may have changed the texts after
        // refusing the last answer.
        prompt.text.clear();
        collectTexts(dlg, &prompt.text);
        int answer = pfPrompt(prompt);
        // Whatever was queued while the handler ran is dealt with first; if that ends the dialog,
        // its result stands and the answer is dropped.
        pumpDialog(dlg);
        d = findDialog(dlg);
        if (!d || d->ended || answer < 0) break;
        // Cleared before the press so that the test below sees only what DefDlgProcW records for
        // this one.
        d->commandHandled = false;
        command(dlg, answer);
        pumpDialog(dlg);
        // A procedure that took the press and kept the dialog open refused it; one
        // that did not take it leaves the answer as the dialog's end.
        d = findDialog(dlg);
        if (d && !d->ended && !d->commandHandled) EndDialog(dlg, answer);
    }
    // The result has to be copied out before forget erases the record.
    if (Dialog* d = findDialog(dlg); d && d->ended) result = d->result;
    modalStack().pop_back();
    forget(dlg);
    // The owner is enabled before the dialog is destroyed, so activation can return to it rather
    // than to some other window. It is checked first because a handler may have destroyed it.
    if (disabled && IsWindow(root)) EnableWindow(root, TRUE);
    if (IsWindow(dlg)) DestroyWindow(dlg);
    if (root && IsWindow(root)) SetActiveWindow(root);
    return result;
}

INT_PTR modalFrom(const PFDialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, int id) {
    HWND dlg = createDialog(t, owner, proc, param, true, id);
    if (!dlg) return -1;
    // The modal loop is skipped when the procedure has already called EndDialog, so the prompt
    // handler is never asked about this dialog.
    if (findDialog(dlg)->ended) {   // ended during WM_INITDIALOG
        INT_PTR r = findDialog(dlg)->result;
        forget(dlg);
        DestroyWindow(dlg);
        return r;
    }
    return runModal(dlg, owner);
}

const PFDialogTemplate* findTemplate(HINSTANCE module, const char16_t* name) {
    // Templates are registered by number only. A value below 0x10000 is such a number in pointer
    // form; a real string address finds nothing.
    if (reinterpret_cast<uintptr_t>(name) >= 0x10000) return nullptr;
    auto it = templates().find({module, int(reinterpret_cast<uintptr_t>(name))});
    return it == templates().end() ? nullptr : &it->second;
}

} // namespace

// Registering the same module and id again replaces the earlier template.
void pfRegisterDialogTemplate(HINSTANCE module, int id, const PFDialogTemplate& dialog) {
    templates()[{module, id}] = dialog;
}

void pfUnregisterDialogTemplate(HINSTANCE module, int id) { templates().erase({module, id}); }

// The pointer refers to the registry's own entry and is valid only until that entry is
// unregistered.
const PFDialogTemplate* pfFindDialogTemplate(HINSTANCE module, const char16_t* name) {
    return findTemplate(module, name);
}

INT_PTR DialogBoxIndirectParamW(const PFDialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param) {
    // Id 0 is passed on because the template did not come from the registry; the prompt handler
    // sees it as dialogId.
    return modalFrom(dialog, owner, proc, param, 0);
}

INT_PTR DialogBoxParamW(HINSTANCE module, const char16_t* name, HWND owner, DLGPROC proc, LPARAM param) {
    const PFDialogTemplate* t = findTemplate(module, name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return -1;
    }
    PFDialogTemplate copy = *t;   // the procedure may register templates while it runs
    return modalFrom(copy, owner, proc, param, int(reinterpret_cast<uintptr_t>(name)));
}

HWND CreateDialogIndirectParamW(const PFDialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param) {
    return createDialog(dialog, owner, proc, param, false, 0);
}

HWND CreateDialogParamW(HINSTANCE module, const char16_t* name, HWND owner, DLGPROC proc, LPARAM param) {
    const PFDialogTemplate* t = findTemplate(module, name);
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Copied because the procedure may change the registry during WM_INITDIALOG while the template
    // is still being read.
    PFDialogTemplate copy = *t;
    return createDialog(copy, owner, proc, param, false, int(reinterpret_cast<uintptr_t>(name)));
}

// For a modal dialog this only records the end; the window lives on until runModal regains
// control, so the procedure can go on using it after the call. A modeless dialog is hidden, not
// destroyed, and remains its owner's to destroy.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    Dialog* d = findDialog(dialog);
    if (!d) return FALSE;
    if (!d->modal) {
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
    }
    d->ended = true;
    d->result = result;
    return TRUE;
}

// Offers each message to the dialog procedure first and applies the default behaviour only if that
// returns zero. WM_INITDIALOG is the exception, as createDialog delivers it.
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* d = findDialog(dialog);
    // Once the record is forgotten, the procedure is still found through the window's own slot, so
    // it goes on receiving the messages sent during destruction.
    DLGPROC proc = d ? d->proc : reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
    if (proc && message != WM_INITDIALOG) {
        // Cleared so that a value left by an earlier message is not returned for this one.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        const bool handled = proc(dialog, message, wParam, lParam) != 0;
        // Tells runModal whether a press was taken. The record is fetched again because the
        // procedure may have destroyed the dialog.
        if (message == WM_COMMAND && (d = findDialog(dialog))) d->commandHandled = handled;
        if (handled) {
            if (!IsWindow(dialog)) return TRUE;
            switch (message) {
            case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_GETDLGCODE:
                return TRUE;
            default: return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
            }
        }
        if (!IsWindow(dialog)) return 0;
        // The procedure may have removed the record, so the pointer from before the call is not
        // trusted below.
        d = findDialog(dialog);
    }
    switch (message) {
    case DM_GETDEFID: return d ? MAKELPARAM(d->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (d) d->defId = int(wParam);
        return TRUE;
    case WM_CLOSE:
        // Closing the window counts as pressing Cancel, which leaves the decision to the dialog
        // procedure.
        command(dialog, IDCANCEL);
        return 0;
    case WM_NEXTDLGCTL: {
        // With a nonzero lParam, wParam is the control itself; otherwise a nonzero wParam asks for
        // the previous tab stop and zero for the next.
        HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
        focusControl(dialog, next);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_ACTIVATE:
        if (message == WM_ACTIVATE && !LOWORD(wParam)) {
            if (d) d->lastFocus = GetFocus();
            return 0;
        }
        // The remembered window may be gone or may lie outside this dialog, as the focus was saved
        // unchecked on deactivation; in that case the first tab stop is used.
        if (d && d->lastFocus && IsWindow(d->lastFocus) && IsChild(dialog, d->lastFocus)) SetFocus(d->lastFocus);
        else if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) focusControl(dialog, first);
        return 0;
    case WM_NCDESTROY:
        forget(dialog);
        return DefWindowProcW(dialog, message, wParam, lParam);
    default: return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

// Takes over a message meant for the dialog or its children. It returns TRUE even when no dialog
// key was involved, because the message has then been dispatched here; the caller must not
// dispatch it again.
BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !findDialog(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
        if (dialogKey(dialog, msg)) return TRUE;
        break;
    case WM_SYSCHAR:
        if (mnemonic(dialog, char16_t(msg->wParam))) return TRUE;
        break;
    case WM_CHAR: {
        LRESULT code = dlgCode(msg->hwnd, msg);
        // A plain letter works as a mnemonic only if the control does not want characters, so
        // typing into an edit is left alone. Space and control codes are excluded.
        if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) && msg->wParam > 0x20 && mnemonic(dialog, char16_t(msg->wParam)))
            return TRUE;
        if ((msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 0x1B) && !(code & DLGC_WANTALLKEYS) &&
            !((code & DLGC_WANTTAB) && msg->wParam == u'\t'))
            return TRUE;   // the character of a key the dialog took
        break;
    }
    default: break;
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

// Searches the children in a circle, starting just after the given control. With four controls and
// the one at index 2 given, it visits 3, 0, 1, 2, so the control itself is tried last. A null or
// foreign control starts the search at the beginning, or at the end when going backwards.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = controlsOf(dialog);
    if (all.empty()) return nullptr;
    if (previous) std::reverse(all.begin(), all.end());
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == control) start = i + 1;
    for (size_t k = 0; k < all.size(); ++k) {
        HWND h = all[(start + k) % all.size()];
        if (isTabStop(h)) return h;
    }
    // With no tab stop at all, the caller gets back what it passed in.
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> all = controlsOf(dialog);
    auto at = std::find(all.begin(), all.end(), control);
    if (at == all.end()) return nullptr;
    // The group: from the control with WS_GROUP at or before it up to the next one.
    size_t i = size_t(at - all.begin()), first = i;
    while (first > 0 && !(GetWindowLongW(all[first], GWL_STYLE) & WS_GROUP)) --first;
    // Starts one past the control, so that its own WS_GROUP style does not close the group at
    // once.
    size_t last = i + 1;
    while (last < all.size() && !(GetWindowLongW(all[last], GWL_STYLE) & WS_GROUP)) ++last;
    size_t n = last - first;
    // Steps round the group and reaches the control itself at k = n. For a group at 2 to 4, going
    // forward from 4 gives 2 + 3 % 3 = 2, and going back from 2 gives 2 + 2 % 3 = 4; adding n
    // keeps the unsigned value from dropping below zero.
    for (size_t k = 1; k <= n; ++k) {
        size_t j = previous ? first + (i - first + n - k) % n : first + (i - first + k) % n;
        if (usable(all[j])) return all[j];
    }
    return control;
}

BOOL MapDialogRect(HWND dialog, RECT* rc) {
    Dialog* d = findDialog(dialog);
    if (!d || !rc) return FALSE;
    *rc = toPixels(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, d->baseX, d->baseY);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    int bx, by;
    baseUnitsFor(8, &bx, &by);
    // Always the units of an 8-point font, 6 in the low word and 13 in the high word, whatever
    // font a given dialog uses.
    return LONG(MAKELPARAM(bx, by));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND h = GetDlgItem(dialog, id);
    return h ? SendMessageW(h, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text) {
    HWND h = GetDlgItem(dialog, id);
    return h ? SetWindowTextW(h, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, char16_t* buffer, int size) {
    // Emptied first, so a missing control leaves an empty string rather than old contents.
    if (buffer && size > 0) buffer[0] = 0;
    HWND h = GetDlgItem(dialog, id);
    return h ? UINT(GetWindowTextW(h, buffer, size)) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits print differently by sign: 0xFFFFFFFF becomes -1 when signed and 4294967295
    // when not.
    std::string digits = isSigned ? std::to_string(int(value)) : std::to_string(value);
    std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}

// Reads the whole text as one number, allowing leading spaces and, when signed, a minus. Zero is
// also a valid value, so only ok tells a failure from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned) {
    if (ok) *ok = FALSE;
    HWND h = GetDlgItem(dialog, id);
    if (!h) return 0;
    std::u16string t = pfWindowText(h);
    size_t i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    bool negative = false;
    if (isSigned && i < t.size() && t[i] == u'-') { negative = true; ++i; }
    if (i == t.size()) return 0;
    uint64_t v = 0;
    for (; i < t.size(); ++i) {
        // Anything but a digit rejects the text, a trailing space included.
        if (t[i] < u'0' || t[i] > u'9') return 0;
        v = v * 10 + (t[i] - u'0');
        // Checked after each digit, so the 64-bit total cannot overflow however long the text is.
        // Signed input accepts -2147483648 but refuses 2147483648.
        if (v > (isSigned ? uint64_t(INT32_MAX) + (negative ? 1 : 0) : uint64_t(UINT32_MAX))) return 0;
    }
    if (ok) *ok = TRUE;
    // A negative number comes back as its 32-bit pattern: -5 is 4294967291, which the caller
    // converts to int.
    return negative ? UINT(-int64_t(v)) : UINT(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND h = GetDlgItem(dialog, id);
    if (!h) return FALSE;
    SendMessageW(h, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return UINT(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    bool found = false;
    // Visits the whole range even after a match, because the other buttons have to be unchecked.
    // Ids without a control are passed over.
    for (int id = first; id <= last; ++id) {
        HWND h = GetDlgItem(dialog, id);
        if (!h) continue;
        SendMessageW(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        found = found || id == check;
    }
    return found;
}

std::u16string pfWindowText(HWND hwnd) {
    int n = GetWindowTextLengthW(hwnd);
    std::u16string t(size_t(n) + 1, u'\0');
    int got = GetWindowTextW(hwnd, t.data(), n + 1);
    // Cut to the count really copied, which drops the terminator and allows for a text that became
    // shorter after it was measured.
    t.resize(size_t(got > 0 ? got : 0));
    return t;
}

std::u16string pfComboItemText(HWND box, int index) {
    const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, WPARAM(index), 0);
    // Covers both an empty item and the negative value that reports a bad index.
    if (length <= 0) return {};
    std::u16string text(size_t(length) + 1, u'\0');
    SendMessageW(box, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

const std::vector<HWND>& pfModalDialogs() { return modalStack(); }

// A window without a record counts as ended. A modeless dialog that EndDialog has hidden does not,
// since its ended flag is never set.
bool pfDialogEnded(HWND dialog) {
    Dialog* d = findDialog(dialog);
    return !d || d->ended;
}
