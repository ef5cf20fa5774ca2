/*
 * The help and display-format libraries this program brings (host_stand_ins.h).
 */
#include "host/program/host_stand_ins.h"

#include <ostream>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace tabulaform {
namespace {

// Supplies dialog help and display formats as functions registered under library and entry names,
// for callers that look them up there. Help requests are written to the stream kept here and
// remembered for lastHelpAsked. The format entries fill a combo box or run a modal dialog whose
// template is registered along with them. Registration must come first, and its stream must
// outlive every help request.
std::ostream* messages = nullptr;
HelpAsked asked;

int32_t helpForDialog(uintptr_t context, uintptr_t topic) {
    asked = HelpAsked{context, intptr_t(topic)};
    if (messages) *messages << "help: " << topic << '\n' << std::flush;
    return 1;
}

// The formats offered for each kind, 80 to 84.
const std::vector<const char16_t*>& formatsOf(int32_t kind) {
    static const std::vector<const char16_t*> kinds[] = {
        {u"[General]"},
        {u"[General]", u"0", u"0.00", u"#,##0", u"#,##0.00", u"0%", u"0.00%", u"$#,##0.00"},
        {u"[General]", u"mm/dd/yy", u"dd/mm/yyyy", u"yyyy-mm-dd", u"mmm d, yyyy"},
        {u"[TIME]", u"hh:mm", u"hh:mm:ss", u"h:mm AM/PM"},
        {u"[General]", u"mm/dd/yy hh:mm", u"yyyy-mm-dd hh:mm:ss"},
    };
    // Kind 82 picks index 2, the dates; a kind outside the range falls back to the first list,
    // which holds only [General].
    return kinds[kind >= 80 && kind <= 84 ? kind - 80 : 0];
}

int32_t formatLoad(HWND, void*, ZVHeap*, ZVGroup, const char16_t*, HWND combo, int32_t kind) {
    // Emptied first, so that loading another kind replaces the formats instead of adding to them.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const char16_t* f : formatsOf(kind)) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    return int32_t(formatsOf(kind).size());
}

// Carries the text into the dialog and, after OK, back out of it.
struct FormatAsk {
    std::u16string text;
};

// The FormatAsk arrives only with WM_INITDIALOG, so its address is kept in the dialog's user data
// for the commands that follow.
LONG_PTR formatDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetDlgItemTextW(dialog, kDisplayFormatEdit, reinterpret_cast<FormatAsk*>(lParam)->text.c_str());
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* ask = reinterpret_cast<FormatAsk*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (LOWORD(wParam) == IDOK) {
        // The edit text is copied only on OK, so cancelling leaves the caller's text as it was.
        ask->text = pfWindowText(GetDlgItem(dialog, kDisplayFormatEdit));
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// Serves as the key of the template: registration and DialogBoxParamW must pass the same value.
HINSTANCE programModule() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x70D1)); }

// A new format text on the heap and group, or null when the user cancels.
char16_t* formatDialog(HWND owner, void*, ZVHeap* heap, ZVGroup group, const char16_t*, const char16_t* current,
                       int32_t) {
    // A local is enough here, because DialogBoxParamW returns only after the dialog has ended. A
    // null current format starts the edit empty.
    FormatAsk ask{current ? current : u""};
    if (DialogBoxParamW(programModule(), MAKEINTRESOURCEW(kDisplayFormatDialog), owner, formatDialogProc,
                        reinterpret_cast<LPARAM>(&ask)) != IDOK)
        return nullptr;
    return zvshrPoolStrDup(heap, ask.text.c_str(), group);
}

// The control ids must agree with those formatDialogProc handles.
PFDialogTemplate formatTemplate() {
    PFDialogTemplate t;
    t.caption = u"Display Format";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 180;
    t.cy = 50;
    t.items = {
        {u"STATIC", u"&Format:", -1, SS_LEFT, 0, 7, 9, 30, 9},
        {u"edit", u"", kDisplayFormatEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 40, 7, 133, 12},
        {u"button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 69, 29, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 123, 29, 50, 14},
    };
    return t;
}

template <class F>
FARPROC entry(F* function) {
    // The type is lost here, so a caller must cast back to the exact signature before calling.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function));
}

} // namespace

// Also clears the remembered request, so one from an earlier run does not show in the next.
void registerHostStandIns(std::ostream& err) {
    messages = &err;
    asked = HelpAsked{};
    pfRegisterDialogTemplate(programModule(), kDisplayFormatDialog, formatTemplate());
    const ZVShrModuleEntry help[] = {{"ZV_HelpForDialogEx", entry(&helpForDialog)}};
    zvshrRegisterModule(u"zvsys110.dll", nullptr, 0, help, 1);
    const ZVShrModuleEntry formats[] = {{"shFormatLoad", entry(&formatLoad)}, {"shFormatDlg", entry(&formatDialog)}};
    zvshrRegisterModule(u"zvtfp110.dll", nullptr, 0, formats, 2);
}

HelpAsked lastHelpAsked() { return asked; }

} // namespace tabulaform
