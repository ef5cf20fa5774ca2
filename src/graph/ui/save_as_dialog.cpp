/*
 * The graph's save dialog (save_as_dialog.h): its template, the run over the
 * platform's old-style save dialog, and the hook.
 */
#include "graph/ui/save_as_dialog.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "graph/ui/center_window.h"
#include "host/shr/file_dialogs.h"
#include "host/shr/heap.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace {

// Runs the save dialog on a private copy of the caller's record and writes the copy back only when
// the user confirms. The run allocates the copy, the dialog block and the strings on the record's
// heap, and one owner object returns them on every way out. The copy's address reaches the hook
// through lCustData; the hook fills the encoding box and stores the user's choices in the copy.
// The dialog's template is registered during static initialization, ahead of any run.
constexpr DWORD kDialogFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE |
                               OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
constexpr DWORD kTextType = 2;
constexpr int kLoadChars = 4096;

struct Encoding {
    const char16_t* name;
    int32_t code;
};
constexpr Encoding kEncodings[] = {{u"ANSI/DBCS", 2}, {u"Unicode LE", 8}, {u"Unicode BE", 9}, {u"UTF8", 4}};
// A position in kEncodings, not a code: entry 1 is "Unicode LE", whose code is 8.
constexpr int kOpeningEncoding = 1;

// A string of the table copied onto the heap; null when it cannot be loaded.
char16_t* loadOnHeap(const BGRSaveAsRecord& record, int32_t id) {
    char16_t text[kLoadChars + 1];
    // A length of 0 counts as a failure too, so an empty string ends the run like one that cannot
    // be loaded.
    if (tfLoadString(int16_t(id), text, kLoadChars + 1) <= 0) return nullptr;
    return zvshrPoolStrDup(record.heap, text, record.group);
}

// The dialog's memory, given back to the record's heap whichever way the run ends.
struct DialogMemory {
    // Held apart from the record copy, which is itself among the blocks freed through it.
    ZVHeap* heap;
    BGRSaveAsRecord* copy = nullptr;
    OPENFILENAMEW* block = nullptr;
    char16_t* title = nullptr;
    char16_t* filter = nullptr;
    ~DialogMemory() {
        // Members not reached before an early return or an exception are still null and are
        // skipped.
        for (void* p : {static_cast<void*>(filter), static_cast<void*>(title), static_cast<void*>(block),
                        static_cast<void*>(copy)})
            if (p) zvshrPoolFree(heap, p);
    }
};

int32_t run(HWND owner, BGRSaveAsRecord* record, int32_t titleId, int32_t filterId) {
    DialogMemory memory{record->heap};
    memory.copy = static_cast<BGRSaveAsRecord*>(zvshrPoolAlloc(record->heap, sizeof *record, record->group));
    memory.block = static_cast<OPENFILENAMEW*>(zvshrPoolAlloc(record->heap, sizeof(OPENFILENAMEW), record->group));
    *memory.copy = *record;
    // The last unit is forced to zero so that a path filling the whole array still ends inside it
    // when the dialog reads it.
    memory.copy->fileName[BGR_SAVE_AS_PATH_CHARS - 1] = 0;
    // An id of 0 asks for no title of its own, and lpstrTitle then stays null; only a nonzero id
    // that fails to load gives -4.
    if (titleId && !(memory.title = loadOnHeap(*record, titleId))) return -4;
    if (filterId && !(memory.filter = loadOnHeap(*record, filterId))) return -5;
    if (memory.filter) {
        // The filter's last character separates its descriptions and patterns.
        char16_t* end = memory.filter + std::char_traits<char16_t>::length(memory.filter);
        // With "Text|*.txt|" the last character is "|", so each "|" turns into a null, and the
        // final one plus the string's own terminator make the double null that ends a filter list.
        // The character to replace is passed by reference into the range itself; being last, it is
        // overwritten only after all the others have been compared with it. An empty filter has no
        // last character to read.
        if (end != memory.filter) std::replace(memory.filter, end, end[-1], u'\0');
    }
    OPENFILENAMEW& ofn = *memory.block;
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.hInstance = tfModuleInstance();
    ofn.lpstrFilter = memory.filter;
    // Filter indexes count from 1, so this opens on the second description and pattern pair.
    ofn.nFilterIndex = kTextType;
    // The dialog writes the chosen path straight into the copy, not into the caller's record.
    ofn.lpstrFile = reinterpret_cast<char16_t*>(memory.copy->fileName);
    ofn.nMaxFile = BGR_SAVE_AS_PATH_CHARS;
    ofn.lpstrTitle = memory.title;
    ofn.Flags = kDialogFlags;
    // The dialog passes this structure to the hook with WM_INITDIALOG, which is how the hook gets
    // at the copy.
    ofn.lCustData = reinterpret_cast<LPARAM>(memory.copy);
    ofn.lpfnHook = BGRSaveAsHook;
    ofn.lpTemplateName = MAKEINTRESOURCEW(BGR_DIALOG_SAVE_AS);
    if (!zvshrGetSaveFileName(&ofn)) {
        (void)CommDlgExtendedError();
        // Cancel and a dialog error both end here with -1, and the caller's record is left as it
        // was.
        return -1;
    }
    // The hook has stored encoding and headers in the copy by now; the file type is known only
    // from the dialog's structure and is added before the copy goes back.
    memory.copy->fileType = int32_t(ofn.nFilterIndex);
    *record = *memory.copy;
    return 0;
}

} // namespace

int32_t BGRSaveAsDialog(HWND owner, BGRSaveAsRecord* record, int32_t titleId, int32_t filterId) {
    if (!record || !record->heap) return -3;
    try {
        return run(owner, record, titleId, filterId);
    } catch (const std::bad_alloc&) {
        // Caught outside run, so the memory owner's destructor has already freed what was
        // allocated before the failure.
        return -3;
    }
}

UINT_PTR BGRSaveAsHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* ofn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        auto* copy = ofn ? reinterpret_cast<BGRSaveAsRecord*>(ofn->lCustData) : nullptr;
        if (!copy) {
            EndDialog(dialog, -1);
            return 1;
        }
        // Later messages do not bring the dialog's structure along, so the copy is kept with the
        // window for them.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(copy));
        if (copy->headers) CheckDlgButton(dialog, BGR_SAVE_AS_HEADERS, BST_CHECKED);
        HWND box = GetDlgItem(dialog, BGR_SAVE_AS_ENCODING);
        SendMessageW(box, CB_RESETCONTENT, 0, 0);
        for (const Encoding& e : kEncodings) {
            const LRESULT item = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name));
            // The code is attached at the position the box answered, so it stays with its name
            // whatever the order of entries.
            SendMessageW(box, CB_SETITEMDATA, WPARAM(item), LPARAM(e.code));
        }
        SendMessageW(box, CB_SETCURSEL, kOpeningEncoding, 0);
        EnableWindow(box, TRUE);
        BGRCenterWindow(dialog);
        return 0;
    }
    auto* copy = reinterpret_cast<BGRSaveAsRecord*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Messages that arrive before WM_INITDIALOG find no copy stored and are left to the dialog.
    if (message != WM_COMMAND || !copy) return 0;
    if (LOWORD(wParam) == IDOK) {
        HWND box = GetDlgItem(dialog, BGR_SAVE_AS_ENCODING);
        const LRESULT item = SendMessageW(box, CB_GETCURSEL, 0, 0);
        // Read while the dialog is still open, since the box goes with it; without a selection the
        // record's encoding stays. The hook then answers 0, so the dialog still handles OK itself.
        if (item >= 0) copy->encoding = int32_t(SendMessageW(box, CB_GETITEMDATA, WPARAM(item), 0));
    } else if (LOWORD(wParam) == BGR_SAVE_AS_HEADERS) {
        // Followed at every click, so OK has nothing to collect for it; after a cancel the copy is
        // dropped together with the change.
        copy->headers = IsDlgButtonChecked(dialog, BGR_SAVE_AS_HEADERS) == BST_CHECKED ? 1 : 0;
    }
    return 0;
}

PFDialogTemplate bgrSaveAsTemplate() {
    PFDialogTemplate t;
    t.caption = u"Save Graph As";
    t.fontFace = u"Tahoma";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 264;
    t.cy = 158;
    const DWORD list = WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS;
    // "Read Only" and "Headers" share the same rectangle at 208, 68. OFN_HIDEREADONLY in the
    // dialog flags hides the first, which leaves the place to the second; without that flag the
    // two would overlap.
    t.items = {
        {u"STATIC", u"File &Name:", pfOldNameLabel, SS_LEFT, 0, 6, 6, 90, 9},
        {u"edit", u"", pfFileNameEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 6, 16, 90, 12},
        {u"listbox", u"", pfOldFileList, list, 0, 6, 32, 90, 68},
        {u"STATIC", u"&Directories:", -1, SS_LEFT, 0, 110, 6, 92, 9},
        {u"STATIC", u"", pfOldFolderText, SS_LEFT | SS_NOPREFIX, 0, 110, 18, 92, 9},
        {u"listbox", u"", pfOldFolderList, list, 0, 110, 32, 92, 68},
        {u"STATIC", u"List Files of &Type:", pfOldTypeLabel, SS_LEFT, 0, 6, 104, 90, 9},
        {u"combobox", u"", pfFileTypeCombo, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 6, 114, 90, 36},
        {u"STATIC", u"Dri&ves:", pfOldDriveLabel, SS_LEFT, 0, 110, 104, 92, 9},
        {u"combobox", u"", pfOldDriveCombo, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 110, 114, 92, 68},
        {u"STATIC", u"Encoding:", -1, SS_LEFT, 0, 6, 131, 90, 9},
        {u"combobox", u"", BGR_SAVE_AS_ENCODING, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 6, 141, 90, 96},
        {u"button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 208, 6, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 208, 24, 50, 14},
        {u"button", u"&Help", pfOldHelpButton, WS_TABSTOP | BS_PUSHBUTTON, 0, 208, 46, 50, 14},
        {u"button", u"&Read Only", pfOldReadOnlyBox, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 208, 68, 50, 12},
        {u"button", u"Header&s", BGR_SAVE_AS_HEADERS, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 208, 68, 50, 12},
    };
    return t;
}

namespace {

// Set when the engine is loaded, before any graph exists.
const bool templatePlaced = [] {
    // The module and id must be the ones run puts into hInstance and lpTemplateName, as the dialog
    // looks its template up by them.
    pfRegisterDialogTemplate(tfModuleInstance(), BGR_DIALOG_SAVE_AS, bgrSaveAsTemplate());
    return true;
}();

} // namespace
