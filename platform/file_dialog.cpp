/*
 * The built-in open and save file dialogs; see file_dialog.h.
 */
#include "platform/file_dialog.h"


#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/kernel.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// State of one dialog, living on the stack of run() for as long as the dialog is up. Its address
// reaches the dialog procedure as the lParam of WM_INITDIALOG: fileProc then keeps it in
// DWLP_USER, while oldStyleProc looks it up through runs().
struct Run {
    OPENFILENAMEW* ofn = nullptr;
    bool save = false;
    // The child dialog made by makeHook. It stays null without OFN_ENABLEHOOK and in the old-style
    // form, where the hook procedure is called directly, and notify then does nothing.
    HWND hook = nullptr;
    std::vector<std::u16string> descriptions;
    // Set by accept and copied to lastError() only after the dialog has ended, so a dialog run
    // from inside this one cannot overwrite it.
    DWORD error = 0;
    HWND oldStyle = nullptr;   // the old-style dialog, whose names are relative to `folder`
    bool hookStarted = false;  // its hook has had WM_INITDIALOG (the filling before is not its)
    fs::path folder;
};

// Shared by the open and save dialogs. Each run() clears it on entry, so a cancelled dialog leaves
// 0.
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

// "Text\0*.txt\0All\0*.*\0\0" gives {"Text", "All"}. The order is kept, so element n - 1 belongs
// to nFilterIndex n, the same count that typePattern uses.
std::vector<std::u16string> filterDescriptions(const char16_t* filter) {
    std::vector<std::u16string> out;
    for (const char16_t* p = filter; p && *p;) {
        std::u16string description = p;
        p += description.size() + 1;
        // A description with no pattern after it ends the list and is dropped.
        if (!*p) break;
        p += std::u16string(p).size() + 1;
        out.push_back(description);
    }
    return out;
}

// The dialog procedure of the child that makeHook creates. It takes the request from the innermost
// run because messages, WM_INITDIALOG among them, arrive before makeHook has stored the child's
// handle.
LONG_PTR hookForward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (runs().empty() || !runs().back()->ofn->lpfnHook) return FALSE;
    return LONG_PTR(runs().back()->ofn->lpfnHook(hwnd, message, wParam, lParam));
}

// Tells the hook; answers its DWLP_MSGRESULT when it handled the notification.
LONG_PTR notify(Run* r, HWND dialog, int code) {
    // Callers read 0 as "no objection", so a dialog without a hook is never held open here.
    if (!r->hook) return 0;
    OFNOTIFYW n{{dialog, 0, UINT(code)}, r->ofn, r->ofn->lpstrFile};
    // Cleared first, so that an answer left by an earlier notification is not taken for this one.
    SetWindowLongPtrW(r->hook, DWLP_MSGRESULT, 0);
    if (!SendMessageW(r->hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n))) return 0;
    // The hook may have destroyed its window while handling the message, so the handle is tested
    // before it is read.
    return IsWindow(r->hook) ? GetWindowLongPtrW(r->hook, DWLP_MSGRESULT) : 0;
}

void makeHook(Run* r, HWND dialog) {
    OPENFILENAMEW* ofn = r->ofn;
    // The caller's template (made a child of the built-in dialog), or an empty child.
    PFDialogTemplate t;
    // DS_CONTROL lets the child's controls take part in the tab order of the dialog around it.
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    HWND hook = nullptr;
    if (ofn->Flags & OFN_ENABLETEMPLATE) hook = CreateDialogParamW(ofn->hInstance, ofn->lpTemplateName, dialog, hookForward,
                                                                  reinterpret_cast<LPARAM>(ofn));
    // Reached without OFN_ENABLETEMPLATE and also when the caller's template could not be created,
    // so the hook still gets a window to receive notifications.
    if (!hook) hook = CreateDialogIndirectParamW(t, dialog, hookForward, reinterpret_cast<LPARAM>(ofn));
    r->hook = hook;
}

// True for Yes or OK. Messages with only an OK button ignore the answer.
bool ask(HWND dialog, Run* r, const std::u16string& text, UINT style) {
    const char16_t* title = r->ofn->lpstrTitle ? r->ofn->lpstrTitle : (r->save ? u"Save As" : u"Open");
    int answer = MessageBoxW(dialog, text.c_str(), title, style);
    return answer == IDYES || answer == IDOK;
}

// Checks the chosen name, fills the description and lets the hook refuse it.
void accept(HWND dialog, Run* r) {
    OPENFILENAMEW* ofn = r->ofn;
    std::u16string name = pfWindowText(GetDlgItem(dialog, pfFileNameEdit));
    // An empty name leaves the dialog open without a message.
    if (name.empty()) return;
    fs::path path = toPath(name);
    // The old-style dialog resolves against the folder it shows now, which the user may have
    // changed: "a.txt" while "/home/x" is listed becomes "/home/x/a.txt". The explorer form has no
    // folder list and uses the initial directory.
    if (path.is_relative() && r->oldStyle) path = r->folder / path;
    else if (path.is_relative() && ofn->lpstrInitialDir && *ofn->lpstrInitialDir) path = toPath(ofn->lpstrInitialDir) / path;
    // Done before the checks below, so they test the final name. A default of "txt" or "*.txt"
    // turns "notes" into "notes.txt"; "*" and "*.*" both come down to "*" and add nothing.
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
        // The question stands last in the condition, so it is asked only when saving over an
        // existing name with the flag set. Any answer but yes returns with the dialog still open.
        if (r->save && (ofn->Flags & OFN_OVERWRITEPROMPT) && exists &&
            !ask(dialog, r, fromPath(path) + u" already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION))
            return;
    }
    std::u16string full = fromPath(path);
    // The extra 1 is the terminator, which must fit in nMaxFile too.
    if (!ofn->lpstrFile || full.size() + 1 > ofn->nMaxFile) {
        // The first character of the buffer carries the size needed, terminator included and
        // capped at 0xFFFF: a path of 20 characters with nMaxFile 10 stores 21.
        if (ofn->lpstrFile && ofn->nMaxFile >= 1) *reinterpret_cast<WORD*>(ofn->lpstrFile) = WORD(std::min<size_t>(full.size() + 1, 0xFFFF));
        r->error = FNERR_BUFFERTOOSMALL;
        EndDialog(dialog, 0);
        return;
    }
    std::copy(full.begin(), full.end(), ofn->lpstrFile);
    ofn->lpstrFile[full.size()] = 0;
    std::u16string title = fromPath(path.filename());
    // For "/home/a/b.txt" the full length 13 less the title length 5 gives offset 8. The dot is at
    // 1 within the title, so the extension starts at 8 + 1 + 1 = 10. A title without a dot gives
    // 0.
    ofn->nFileOffset = WORD(full.size() - title.size());
    size_t dot = title.rfind(u'.');
    ofn->nFileExtension = dot == std::u16string::npos ? WORD(0) : WORD(ofn->nFileOffset + dot + 1);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
        // A title too long for its buffer is cut rather than refused, with one place kept for the
        // terminator.
        size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::copy_n(title.data(), n, ofn->lpstrFileTitle);
        ofn->lpstrFileTitle[n] = 0;
    }
    // The results are already in the request, so the hook can read the name it is asked about. An
    // old-style hook gets no CDN_FILEOK; it saw the IDOK command before accept was called.
    if (!r->oldStyle && notify(r, dialog, CDN_FILEOK)) return;   // the hook keeps the dialog open
    EndDialog(dialog, 1);
}

// The request's title, file name and types in either form of the dialog, the type
// it names chosen (the first when it names none it has).
void showRequest(HWND dialog, Run* r) {
    OPENFILENAMEW* ofn = r->ofn;
    if (ofn->lpstrTitle) SetWindowTextW(dialog, ofn->lpstrTitle);
    if (ofn->lpstrFile) SetDlgItemTextW(dialog, pfFileNameEdit, ofn->lpstrFile);
    HWND types = GetDlgItem(dialog, pfFileTypeCombo);
    for (const std::u16string& d : r->descriptions) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.c_str()));
    // nFilterIndex counts from 1, with 0 taken as the first type. With two types, a request for 3
    // gives index 2, which is out of range and becomes 0.
    int index = ofn->nFilterIndex ? int(ofn->nFilterIndex) - 1 : 0;
    if (index >= int(r->descriptions.size())) index = 0;
    SendMessageW(types, CB_SETCURSEL, WPARAM(index), 0);
    // Written back so the request agrees with the selection; typePattern reads it from here.
    ofn->nFilterIndex = r->descriptions.empty() ? 0 : DWORD(index + 1);
}

LONG_PTR fileProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Run* r = reinterpret_cast<Run*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        r = reinterpret_cast<Run*>(lParam);
        // Stored before the controls are filled, so that a command arriving meanwhile finds its
        // run.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        OPENFILENAMEW* ofn = r->ofn;
        showRequest(dialog, r);
        if (!(ofn->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(dialog, pfFileHelpButton), SW_HIDE);
        // The hook's child is made after the controls are filled, so its WM_INITDIALOG already
        // finds the name and types in place. CDN_INITDONE follows, once r->hook is set.
        if (ofn->Flags & OFN_ENABLEHOOK) makeHook(r, dialog);
        notify(r, dialog, CDN_INITDONE);
        return TRUE;
    }
    case WM_COMMAND: {
        if (!r) return FALSE;
        int id = LOWORD(wParam);
        if (id == pfFileTypeCombo && HIWORD(wParam) == CBN_SELCHANGE) {
            // The list counts from 0 and the request from 1. The request is updated first, so the
            // hook sees the new type during CDN_TYPECHANGE.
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

// The old-style dialog (a template without OFN_EXPLORER): the template is the
// dialog, its standard ids are the dialog's controls, and the hook sees every
// message first; a message it answers nonzero is handled.
fs::path currentFolder(const OPENFILENAMEW* ofn) {
    std::error_code ec;
    if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) return toPath(ofn->lpstrInitialDir);
    // With an error code this answers an empty path on failure instead of throwing.
    return fs::current_path(ec);
}

// The pattern of the chosen type ("*.txt"; the first of "*.htm;*.html").
std::u16string typePattern(const OPENFILENAMEW* ofn) {
    // Counts pairs from 1 like nFilterIndex. With "Web\0*.htm;*.html\0Text\0*.txt\0\0", 1 gives
    // "*.htm" and 2 gives "*.txt".
    DWORD index = 1;
    for (const char16_t* p = ofn->lpstrFilter; p && *p; ++index) {
        p += std::u16string(p).size() + 1;
        if (!*p) break;
        std::u16string pattern = p;
        p += pattern.size() + 1;
        if (index == ofn->nFilterIndex) return pattern.substr(0, pattern.find(u';'));
    }
    // An index that names no pair, or a missing filter, lists every file.
    return u"*.*";
}

// "*.txt" is compared as the ending ".txt" without regard to ASCII case, so "A.TXT" matches, while
// a file named just ".txt" does not. A pattern not starting with "*." must equal the whole name,
// case included.
bool matchesPattern(const std::u16string& name, const std::u16string& pattern) {
    if (pattern == u"*" || pattern == u"*.*") return true;
    if (pattern.rfind(u"*.", 0) != 0) return name == pattern;
    const std::u16string ext = pattern.substr(1);
    if (name.size() <= ext.size()) return false;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return std::equal(ext.begin(), ext.end(), name.end() - ptrdiff_t(ext.size()),
                      [&](char16_t a, char16_t b) { return lower(a) == lower(b); });
}

// Fills the folder static, the folder list and the file list of `folder`.
void showFolder(HWND dialog, Run* r, const fs::path& folder) {
    // Kept for accept and for later moves between folders, which start from it.
    r->folder = folder;
    SetDlgItemTextW(dialog, pfOldFolderText, fromPath(folder).c_str());
    HWND files = GetDlgItem(dialog, pfOldFileList), folders = GetDlgItem(dialog, pfOldFolderList);
    SendMessageW(files, LB_RESETCONTENT, 0, 0);
    SendMessageW(folders, LB_RESETCONTENT, 0, 0);
    std::vector<std::u16string> fileNames, folderNames;
    // The root is its own parent, so it gets no ".." entry.
    if (folder.has_parent_path() && folder.parent_path() != folder) folderNames.push_back(u"..");
    std::error_code ec;
    // The error code forms keep an unreadable folder from throwing; the lists then hold whatever
    // was read before the error.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::u16string name = fromPath(it->path().filename());
        // Separate from `ec`, so that one entry whose kind cannot be read does not end the loop.
        // Such an entry is treated as a file.
        std::error_code kindError;
        if (it->is_directory(kindError)) folderNames.push_back(name);
        else if (matchesPattern(name, typePattern(r->ofn))) fileNames.push_back(name);
    }
    // The directory iterator promises no order.
    std::sort(fileNames.begin(), fileNames.end());
    std::sort(folderNames.begin(), folderNames.end());
    for (const std::u16string& n : fileNames) SendMessageW(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
    for (const std::u16string& n : folderNames) SendMessageW(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
}

std::u16string listText(HWND list, LRESULT item) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(item), 0);
    // With nothing selected, LB_GETCURSEL gives a negative item, the length query fails, and
    // callers get an empty text.
    if (length < 0) return {};
    // LB_GETTEXT also writes a terminator, so one more place is reserved and then trimmed off.
    std::u16string text(size_t(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

void oldStyleCommand(HWND dialog, Run* r, int id, int code) {
    if (id == pfFileTypeCombo && code == CBN_SELCHANGE) {
        r->ofn->nFilterIndex = DWORD(SendDlgItemMessageW(dialog, pfFileTypeCombo, CB_GETCURSEL, 0, 0) + 1);
        // Lists the same folder again, since the pattern follows the nFilterIndex just set.
        showFolder(dialog, r, r->folder);
    } else if (id == pfOldFileList && code == LBN_SELCHANGE) {
        HWND files = GetDlgItem(dialog, pfOldFileList);
        // Only the bare name goes into the edit; accept joins it to r->folder.
        SetDlgItemTextW(dialog, pfFileNameEdit, listText(files, SendMessageW(files, LB_GETCURSEL, 0, 0)).c_str());
    } else if (id == pfOldFolderList && code == LBN_DBLCLK) {
        HWND folders = GetDlgItem(dialog, pfOldFolderList);
        const std::u16string name = listText(folders, SendMessageW(folders, LB_GETCURSEL, 0, 0));
        if (!name.empty()) showFolder(dialog, r, name == u".." ? r->folder.parent_path() : r->folder / toPath(name));
    } else if (id == IDOK) {
        accept(dialog, r);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    }
}

// The run of an old-style dialog (its user data is the hook's).
Run* oldStyleRun(HWND dialog) {
    // Matches by window, so it answers null until WM_INITDIALOG has set oldStyle. Messages sent
    // earlier go unhandled.
    for (Run* r : runs())
        if (r->oldStyle == dialog) return r;
    return nullptr;
}

LONG_PTR oldStyleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Run* r = oldStyleRun(dialog);
    if (message == WM_INITDIALOG) {
        r = reinterpret_cast<Run*>(lParam);
        OPENFILENAMEW* ofn = r->ofn;
        // Set before the filling, so that messages it causes find this run through oldStyleRun.
        r->oldStyle = dialog;
        // Must come before showFolder, which filters files by the nFilterIndex settled here.
        showRequest(dialog, r);
        HWND drives = GetDlgItem(dialog, pfOldDriveCombo);
        SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"/"));
        SendMessageW(drives, CB_SETCURSEL, 0, 0);
        showFolder(dialog, r, currentFolder(ofn));
        if (!(ofn->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(dialog, pfOldHelpButton), SW_HIDE);
        if (ofn->Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(dialog, pfOldReadOnlyBox), SW_HIDE);
        if (ofn->Flags & OFN_READONLY) CheckDlgButton(dialog, pfOldReadOnlyBox, BST_CHECKED);
        SetFocus(GetDlgItem(dialog, pfFileNameEdit));
        // Set only now, so the first message the hook gets is WM_INITDIALOG, with the controls
        // already filled. It also records that lpfnHook is not null, which the call for later
        // messages relies on.
        r->hookStarted = (ofn->Flags & OFN_ENABLEHOOK) && ofn->lpfnHook;
        if (r->hookStarted) ofn->lpfnHook(dialog, message, wParam, reinterpret_cast<LPARAM>(ofn));
        // FALSE tells the system to leave the focus where SetFocus, or the hook after it, put it.
        return FALSE;
    }
    if (!r) return FALSE;
    if (r->hookStarted && r->ofn->lpfnHook(dialog, message, wParam, lParam)) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    oldStyleCommand(dialog, r, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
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
    // Pushed before the dialog is created, because hookForward and oldStyleRun search the list
    // during creation. It points at a local, so it must be popped before this function returns.
    runs().push_back(&r);
    INT_PTR answer = 0;
    // Only a template without OFN_EXPLORER replaces the layout. Otherwise `t` is used, and a
    // template serves just for the hook's child in makeHook.
    if ((ofn->Flags & OFN_ENABLETEMPLATE) && !(ofn->Flags & OFN_EXPLORER))
        answer = DialogBoxParamW(ofn->hInstance, ofn->lpTemplateName, ofn->hwndOwner, oldStyleProc,
                                 reinterpret_cast<LPARAM>(&r));
    else
        answer = DialogBoxIndirectParamW(t, ofn->hwndOwner, fileProc, reinterpret_cast<LPARAM>(&r));
    runs().pop_back();
    // A negative answer means the dialog could not be run, unlike the 0 that accept and Cancel
    // pass to EndDialog.
    if (answer < 0) {
        lastError() = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // Still 0 after a cancel, or FNERR_BUFFERTOOSMALL from accept; both return FALSE, and this
    // value tells them apart.
    lastError() = r.error;
    return answer == 1 ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return run(ofn, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return run(ofn, true); }
DWORD CommDlgExtendedError() { return lastError(); }
