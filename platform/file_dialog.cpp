/*
 * The built-in open and save file dialogs; see file_dialog.h.
 */
#include "platform/file_dialog.h"


#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;
    HWND hook = nullptr;
    std::vector<std::u16string> descriptions;
    DWORD error = 0;
};

DWORD& lastError() {
    static DWORD e = 0;
    return e;
}

// The runs under way, innermost last (the hook procedure finds its own).
std::vector<Run*>& runs() {
    static std::vector<Run*> r;
    return r;
}

fs::path toPath(const std::u16string& s) { return fs::path(pfUtf8(s)); }

std::u16string fromPath(const fs::path& p) { return pfUtf16(p.string()); }

std::vector<std::u16string> filterDescriptions(const char16_t* filter) {
    std::vector<std::u16string> out;
    for (const char16_t* p = filter; p && *p;) {
        std::u16string description = p;
        p += description.size() + 1;
        if (!*p) break;
        p += std::u16string(p).size() + 1;
        out.push_back(description);
    }
    return out;
}

LONG_PTR hookForward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (runs().empty() || !runs().back()->ofn->lpfnHook) return FALSE;
    return LONG_PTR(runs().back()->ofn->lpfnHook(hwnd, message, wParam, lParam));
}

// Tells the hook; answers its DWLP_MSGRESULT when it handled the notification.
LONG_PTR notify(Run* r, HWND dialog, int code) {
    if (!r->hook) return 0;
    OFNOTIFYW n{{dialog, 0, UINT(code)}, r->ofn, r->ofn->lpstrFile};
    SetWindowLongPtrW(r->hook, DWLP_MSGRESULT, 0);
    if (!SendMessageW(r->hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n))) return 0;
    return IsWindow(r->hook) ? GetWindowLongPtrW(r->hook, DWLP_MSGRESULT) : 0;
}

void makeHook(Run* r, HWND dialog) {
    OPENFILENAMEW* ofn = r->ofn;
    // The caller's template (made a child of the built-in dialog), or an empty child.
    PFDialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    HWND hook = nullptr;
    if (ofn->Flags & OFN_ENABLETEMPLATE) hook = CreateDialogParamW(ofn->hInstance, ofn->lpTemplateName, dialog, hookForward,
                                                                  reinterpret_cast<LPARAM>(ofn));
    if (!hook) hook = CreateDialogIndirectParamW(t, dialog, hookForward, reinterpret_cast<LPARAM>(ofn));
    r->hook = hook;
}

bool ask(HWND dialog, Run* r, const std::u16string& text, UINT style) {
    const char16_t* title = r->ofn->lpstrTitle ? r->ofn->lpstrTitle : (r->save ? u"Save As" : u"Open");
    int answer = MessageBoxW(dialog, text.c_str(), title, style);
    return answer == IDYES || answer == IDOK;
}

// Checks the chosen name, fills the description and lets the hook refuse it.
void accept(HWND dialog, Run* r) {
    OPENFILENAMEW* ofn = r->ofn;
    std::u16string name = pfWindowText(GetDlgItem(dialog, pfFileNameEdit));
    if (name.empty()) return;
    fs::path path = toPath(name);
    if (path.is_relative() && ofn->lpstrInitialDir && *ofn->lpstrInitialDir) path = toPath(ofn->lpstrInitialDir) / path;
    if (ofn->lpstrDefExt && *ofn->lpstrDefExt && !path.has_extension()) {
        std::u16string ext = ofn->lpstrDefExt;
        if (ext.rfind(u"*.", 0) == 0) ext = ext.substr(2);
        if (!ext.empty() && ext != u"*") path += toPath(u"." + ext);
    }
    std::error_code ec;   // a name the system refuses (too long, say) is one that does not exist
    bool exists = fs::exists(path, ec);
    if (!(ofn->Flags & OFN_NOVALIDATE)) {
        if ((ofn->Flags & OFN_FILEMUSTEXIST) && !exists) {
            ask(dialog, r, fromPath(path) + u"\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if ((ofn->Flags & OFN_PATHMUSTEXIST) && path.has_parent_path() && !fs::is_directory(path.parent_path(), ec)) {
            ask(dialog, r, fromPath(path) + u"\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (r->save && (ofn->Flags & OFN_OVERWRITEPROMPT) && exists &&
            !ask(dialog, r, fromPath(path) + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION))
            return;
    }
    std::u16string full = fromPath(path);
    if (!ofn->lpstrFile || full.size() + 1 > ofn->nMaxFile) {
        if (ofn->lpstrFile && ofn->nMaxFile >= 1) *reinterpret_cast<WORD*>(ofn->lpstrFile) = WORD(std::min<size_t>(full.size() + 1, 0xFFFF));
        r->error = FNERR_BUFFERTOOSMALL;
        EndDialog(dialog, 0);
        return;
    }
    std::copy(full.begin(), full.end(), ofn->lpstrFile);
    ofn->lpstrFile[full.size()] = 0;
    std::u16string title = fromPath(path.filename());
    ofn->nFileOffset = WORD(full.size() - title.size());
    size_t dot = title.rfind(u'.');
    ofn->nFileExtension = dot == std::u16string::npos ? WORD(0) : WORD(ofn->nFileOffset + dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::copy_n(title.data(), n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    if (notify(r, dialog, CDN_FILEOK)) return;   // the hook keeps the dialog open
    EndDialog(dialog, 1);
}

LONG_PTR fileProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Run* r = reinterpret_cast<Run*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        r = reinterpret_cast<Run*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OPENFILENAMEW* ofn = r->ofn;
        if (ofn->lpstrTitle) SetWindowTextW(dialog, ofn->lpstrTitle);
        if (ofn->lpstrFile) SetDlgItemTextW(dialog, pfFileNameEdit, ofn->lpstrFile);
        HWND types = GetDlgItem(dialog, pfFileTypeCombo);
        for (const std::u16string& d : r->descriptions) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.c_str()));
        int index = ofn->nFilterIndex ? int(ofn->nFilterIndex) - 1 : 0;
        if (index >= int(r->descriptions.size())) index = 0;
        SendMessageW(types, CB_SETCURSEL, WPARAM(index), 0);
        ofn->nFilterIndex = r->descriptions.empty() ? 0 : DWORD(index + 1);
        if (!(ofn->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(dialog, pfFileHelpButton), SW_HIDE);
        if (ofn->Flags & OFN_ENABLEHOOK) makeHook(r, dialog);
        notify(r, dialog, CDN_INITDONE);
        return TRUE;
    }
    case WM_COMMAND: {
        if (!r) return FALSE;
        int id = LOWORD(wParam);
        if (id == pfFileTypeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
            r->ofn->nFilterIndex = DWORD(SendDlgItemMessageW(dialog, pfFileTypeCombo, CB_GETCURSEL, 0, 0) + 1);
            notify(r, dialog, CDN_TYPECHANGE);
        } else if (id == pfFileHelpButton) {
            notify(r, dialog, CDN_HELP);
        } else if (id == IDOK) {
            accept(dialog, r);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL run(OPENFILENAMEW* ofn, bool save) {
    lastError() = 0;
    if (!ofn || ofn->lStructSize < sizeof(DWORD)) {
        lastError() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    Run r;
    r.ofn = ofn;
    r.save = save;
    r.descriptions = filterDescriptions(ofn->lpstrFilter);
    PFDialogTemplate t;
    t.caption = save ? u"Save As" : u"Open";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 260;
    t.cy = 64;
    t.items = {
        {u"STATIC", u"File &name:", -1, SS_LEFT, 0, 6, 8, 56, 10},
        {u"edit", u"", pfFileNameEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 64, 6, 136, 12},
        {u"STATIC", save ? u"Save as &type:" : u"Files of &type:", -1, SS_LEFT, 0, 6, 26, 56, 10},
        {u"combobox", u"", pfFileTypeCombo, WS_TABSTOP | CBS_DROPDOWNLIST, 0, 64, 24, 136, 60},
        {u"button", save ? u"&Save" : u"&Open", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 206, 6, 48, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 24, 48, 14},
        {u"button", u"&Help", pfFileHelpButton, WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 42, 48, 14},
    };
    runs().push_back(&r);
    INT_PTR answer = DialogBoxIndirectParamW(t, ofn->hwndOwner, fileProc, reinterpret_cast<LPARAM>(&r));
    runs().pop_back();
    if (answer < 0) {
        lastError() = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    lastError() = r.error;
    return answer == 1 ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return run(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return run(ofn, true); }
DWORD CommDlgExtendedError() { return lastError(); }
