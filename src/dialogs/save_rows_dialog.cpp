/*
 * The Save Rows As and import dialogs (save_rows_dialog.h): their type tables,
 * the hooks and the runs.
 */
#include "dialogs/save_rows_dialog.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/module_instance.h"
#include "dialogs/builtin_dialogs.h"
#include "control/cursor_guard.h"
#include "control/export_guard.h"
#include "control/owner_frame.h"
#include "host/shr/dialog_init.h"
#include "host/shr/file_dialogs.h"
#include "model/report_record.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

// Runs two system file dialogs and turns what the user picks into values for the caller. For
// saving, one table of types drives the filter text, the type the dialog opens on and the type and
// flags handed back. Positions in that table count from 1 to match the dialog's filter index, and
// the reduced list is a second numbering mapped onto the first. The save hook adds an encoding
// list under the system's controls and shares its state with the running function through a window
// property. The import hook handles just colours and help, with a block of its own that it frees
// when its window goes.
constexpr const char16_t* kSaveProperty = u"PEXPORTDLG";
constexpr const char16_t* kImportProperty = u"PIMPORTDLG";
constexpr int kHelpButton = 1038;
// This id, the name label's and the type list's belong to the system's dialog, so they are looked
// up on the hook window's parent and not on the hook window.
constexpr int kTypeLabel = 1089;
constexpr int kNameLabel = 1090;
constexpr int kTypeList = 1136;
// Room for the longest path the platform takes, so that no chosen name is cut.
constexpr size_t kPathChars = PATH_MAX + 1;

// The message is given the limit without the terminating zero, which is why the caller passes
// kPathChars - 1.
constexpr int16_t kMsgNameTooLong = 293;

// A chosen name beyond the longest path is said so; the dialog has not cut it.
void sayWhenTooLong(const TFReportRecord* record, HWND owner) {
    // CommDlgExtendedError tells of the latest common dialog, so this must be asked before another
    // one runs. It is zero after a plain cancel, and then nothing is shown.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        tfDialogWarnNumber(record, owner, kMsgNameTooLong, int32_t(kPathChars - 1));
}

// One row of the type list. Rows are known by position as well as by content: entryOfRequest,
// kReducedEntries, kTextWithHeaders and the range 9 to 12 in tfSaveRowsAsDialog hold row numbers
// from 1. A row added or moved in the middle means changing all four.
struct SaveType {
    const char16_t* description;
    const char16_t* pattern;
    int32_t type;
    // Two rows may share a type and a pattern and differ in this alone, such as CSV in rows 1 and
    // 2.
    bool headings;
    // Whether the encoding list is filled and enabled while this row is selected.
    bool encoding;
};

// The full list of save types, entry 1 first.
const SaveType kSaveTypes[] = {
    {u"CSV", u"*.csv", 3, false, true},
    {u"CSV with headers", u"*.csv", 3, true, true},
    {u"Dbase 2", u"*.dbf", 8, false, false},
    {u"Dbase 3", u"*.dbf", 9, false, false},
    {u"DIF", u"*.dif", 7, false, true},
    {u"Enhanced Metafile", u"*.emf", 21, false, false},
    {u"Excel", u"*.xls", 1, false, false},
    {u"Excel with headers", u"*.xls", 1, true, false},
    {u"Excel5", u"*.xls", 15, false, false},
    {u"Excel5 with headers", u"*.xls", 15, true, false},
    {u"Excel8 (97 / 2000 / XP / 2003)", u"*.xls", 20, false, false},
    {u"Excel8 (97 / 2000 / XP / 2003) with headers", u"*.xls", 20, true, false},
    {u"HTML Table", u"*.html;*.htm", 14, false, true},
    {u"PDF", u"*.pdf", 19, false, false},
    {u"Talmerine Report", u"*.tlr", 12, false, false},
    {u"SQL", u"*.sql", 10, false, true},
    {u"SYLK", u"*.xls", 4, false, false},
    {u"SYLK with headers", u"*.xls", 4, true, false},
    {u"Text", u"*.txt", 2, false, true},
    {u"Text with headers", u"*.txt", 2, true, true},
    {u"WKS", u"*.wks", 5, false, false},
    {u"WKS with headers", u"*.wks", 5, true, false},
    {u"WK1", u"*.wk1", 6, false, false},
    {u"WK1 with headers", u"*.wk1", 6, true, false},
    {u"Windows Metafile", u"*.wmf", 13, false, false},
    {u"XML", u"*.xml", 17, false, false},
    {u"XSL-FO", u"*.fo", 18, false, false},
};
constexpr int kTypeCount = int(sizeof kSaveTypes / sizeof kSaveTypes[0]);
// The full-list entries the reduced list offers, in its order.
const int kReducedEntries[] = {1, 2, 6, 11, 12, 13, 14, 15, 16, 19, 20, 26};
constexpr int kReducedCount = int(sizeof kReducedEntries / sizeof kReducedEntries[0]);
constexpr int kTextWithHeaders = 20;

// A choice in the encoding list. The code travels as the list item's data, so the order of the
// rows can change without changing what is saved.
struct Encoding {
    const char16_t* name;
    int32_t code;
};
const Encoding kEncodings[] = {{u"ANSI/DBCS", 2}, {u"Unicode LE", 8}, {u"Unicode BE", 9}, {u"UTF8", 4}};

// The full-list entry (from 1) a request opens on.
int entryOfRequest(int32_t type, bool headings) {
    // A type with two rows has the one with headings directly after the plain one. Type 3 with
    // headings gives 1 + 1 = 2, "CSV with headers". Types with a single row ignore the headings,
    // so type 10 gives 16 either way.
    const int plus = headings ? 1 : 0;
    switch (type) {
    case 1: return 7 + plus;
    case 2: return 19 + plus;
    case 3: return 1 + plus;
    case 4: return 17 + plus;
    case 5: return 21 + plus;
    case 6: return 23 + plus;
    case 7: return 5;
    case 8: return 3;
    case 9: return 4;
    case 10: return 16;
    case 12: return 15;
    case 13: return 25;
    case 14: return 13;
    case 15: return 9 + plus;
    case 17: return 26;
    case 18: return 27;
    case 19: return 14;
    case 20: return 11 + plus;
    case 21: return 6;
    // An unknown type, the zero of a fresh choice included, opens on "Text with headers".
    default: return kTextWithHeaders;
    }
}

// Turns a full-list entry into its position, from 1, in the reduced list. Entry 16 (SQL) is the
// ninth one offered and gives 9. Entry 7 (Excel) is not offered, so the dialog opens on the first
// type instead.
int toReduced(int entry) {
    for (int i = 0; i < kReducedCount; ++i)
        if (kReducedEntries[i] == entry) return i + 1;
    return 1;
}

// The inverse of toReduced for entries that are offered: index 5 gives entry 12. An index outside
// the list gives 0, which is no row, and callers must check for it before they index kSaveTypes.
int fromReduced(int index) { return index >= 1 && index <= kReducedCount ? kReducedEntries[index - 1] : 0; }

// Builds the filter in the form the system reads: description, zero, pattern, zero for each type,
// then one more zero to end the list. The order of the pairs decides what nFilterIndex means, so
// it must agree with toReduced and fromReduced.
std::u16string filterOf(bool reduced) {
    std::u16string filter;
    auto add = [&](const SaveType& t) {
        filter += t.description;
        // The zeros are pushed one by one because appending a literal stops at its first zero. The
        // string therefore holds zeros inside, and its length is not that of its first part.
        filter.push_back(u'\0');
        filter += t.pattern;
        filter.push_back(u'\0');
    };
    if (reduced)
        for (int entry : kReducedEntries) add(kSaveTypes[entry - 1]);
    else
        for (const SaveType& t : kSaveTypes) add(t);
    filter.push_back(u'\0');
    return filter;
}

// What the save hook works on. It lives on the stack of tfSaveRowsAsDialog for the whole run of
// the dialog, so the hook detaches it but does not free it.
struct SaveHook {
    TFReportRecord* record = nullptr;
    TFSaveRowsChoice* choice = nullptr;
    // Set when the hook window is initialised, from the structure that message carries. The
    // current filter index is read through it.
    OPENFILENAMEW* ofn = nullptr;
    HBRUSH brush = nullptr;
};

// The full-list entry now selected, whichever list is shown. It can be 0 or out of range, so
// callers test it before use.
int selectedEntry(const SaveHook& h) {
    const int index = int(h.ofn->nFilterIndex);
    return h.choice->reducedList ? fromReduced(index) : index;
}

void fillEncodings(HWND hook, const SaveHook& h) {
    HWND list = GetDlgItem(hook, TF_SAVE_ENCODING_LIST);
    // The list is emptied first, as this runs again at each change of type. For a type without an
    // encoding it stays empty and disabled, which later reads as encoding -1.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const int entry = selectedEntry(h);
    const bool takes = entry >= 1 && entry <= kTypeCount && kSaveTypes[entry - 1].encoding;
    EnableWindow(list, takes ? TRUE : FALSE);
    if (!takes) return;
    // A requested encoding of 2, 4 or 9 is preselected. Any other value, -1 included, selects 8,
    // "Unicode LE".
    const int32_t wanted = h.choice->encoding == 2 || h.choice->encoding == 4 || h.choice->encoding == 9
                               ? h.choice->encoding
                               : 8;
    for (const Encoding& e : kEncodings) {
        const LRESULT item = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.name));
        SendMessageW(list, CB_SETITEMDATA, WPARAM(item), LPARAM(e.code));
        if (e.code == wanted) SendMessageW(list, CB_SETCURSEL, WPARAM(item), 0);
    }
}

// Gives a window's rectangle in the client coordinates of another window, which is what MoveWindow
// expects for that window's children. Mapping from a null window means mapping from the screen.
RECT rectIn(HWND window, HWND in) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, in, corners, 2);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// The encoding controls go one line below the system's file-type label and list.
void placeEncodingControls(HWND hook) {
    // With an Explorer-style dialog the hook's window is a child made from the template, and the
    // system's own controls sit on its parent.
    HWND dialog = GetParent(hook);
    HWND typeList = GetDlgItem(dialog, kTypeList);
    if (!typeList) return;
    HWND typeLabel = GetDlgItem(dialog, kTypeLabel);
    HWND nameLabel = GetDlgItem(dialog, kNameLabel);
    const RECT list = rectIn(typeList, hook);
    int spacing = 30;
    // The line distance is measured from the two labels, so it follows the dialog's font and
    // scaling. With the name label at 300 and the type label at 328 it is 28, and the encoding
    // label goes to 356. The value 30 serves when either label is absent.
    if (typeLabel && nameLabel) spacing = rectIn(typeLabel, hook).top - rectIn(nameLabel, hook).top;
    if (typeLabel) {
        const RECT label = rectIn(typeLabel, hook);
        MoveWindow(GetDlgItem(hook, TF_SAVE_ENCODING_LABEL), label.left, label.top + spacing, label.right - label.left,
                   label.bottom - label.top, TRUE);
    }
    MoveWindow(GetDlgItem(hook, TF_SAVE_ENCODING_LIST), list.left, list.top + spacing, list.right - list.left,
               list.bottom - list.top, TRUE);
}

void showCurrentHelp(const TFReportRecord* record) { tfDialogShowHelp(record, TF_TOPIC_DEFAULT); }

// Handles the messages of the child window that carries the encoding controls. Messages that come
// before WM_INITDIALOG has attached the data, or after WM_DESTROY has detached it, find none and
// are left to the system.
UINT_PTR saveHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
        auto* h = reinterpret_cast<SaveHook*>(ofn->lCustData);
        h->ofn = ofn;
        tfDialogAttachData(hook, kSaveProperty, h);
        // The controls are placed before the list is filled. Filling needs h->ofn, set above, to
        // know the selected type.
        placeEncodingControls(hook);
        fillEncodings(hook, *h);
        zvshrDialogInit(hook);
        SetCapture(hook);
        return TRUE;
    }
    SaveHook* h = static_cast<SaveHook*>(tfDialogData(hook, kSaveProperty));
    if (!h) return FALSE;
    // The brush is the answer to a colour message and the system paints with it afterwards, so it
    // has to live until the dialog has ended.
    if (tfIsDialogColourMessage(message)) return UINT_PTR(tfDialogColour(wParam, h->brush));
    switch (message) {
    case WM_NOTIFY: {
        const auto* n = reinterpret_cast<const NMHDR*>(lParam);
        if (int(n->code) == CDN_TYPECHANGE) fillEncodings(hook, *h);
        if (int(n->code) == CDN_HELP) showCurrentHelp(h->record);
        if (int(n->code) == CDN_FILEOK) {
            HWND list = GetDlgItem(hook, TF_SAVE_ENCODING_LIST);
            const LRESULT item = SendMessageW(list, CB_GETCURSEL, 0, 0);
            // The encoding is read here because the list is gone once the dialog returns. No
            // selection, as with a disabled list, gives -1.
            h->choice->encoding = item < 0 ? -1 : int32_t(SendMessageW(list, CB_GETITEMDATA, WPARAM(item), 0));
        }
        // FALSE after CDN_FILEOK lets the system accept the name and close the dialog.
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kHelpButton) showCurrentHelp(h->record);
        return FALSE;
    case WM_DESTROY:
        // The capture taken at the start is given up only if this window still has it, so that
        // another window's capture is left alone.
        if (GetCapture() == hook) ReleaseCapture();
        tfDialogDetachData(hook, kSaveProperty);
        return FALSE;
    default: return FALSE;
    }
}

// The import hook's block: the report its custom data names and the colours' brush.
struct ImportHook {
    TFReportRecord* record = nullptr;
    HBRUSH brush = nullptr;
};

UINT_PTR importHook(HWND hook, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
        // The custom data here is the bare report, unlike in the save dialog, so the hook makes
        // its own block and brush. Both are freed at WM_DESTROY.
        auto* h = new ImportHook{reinterpret_cast<TFReportRecord*>(ofn->lCustData),
                                 CreateSolidBrush(GetSysColor(COLOR_BTNFACE))};
        tfDialogAttachData(hook, kImportProperty, h);
        return TRUE;
    }
    auto* h = static_cast<ImportHook*>(tfDialogData(hook, kImportProperty));
    if (!h) return FALSE;
    if (tfIsDialogColourMessage(message)) return UINT_PTR(tfDialogColour(wParam, h->brush));
    if (message == WM_NOTIFY && int(reinterpret_cast<const NMHDR*>(lParam)->code) == CDN_HELP) showCurrentHelp(h->record);
    if (message == WM_COMMAND && LOWORD(wParam) == kHelpButton) showCurrentHelp(h->record);
    if (message == WM_DESTROY) {
        // Detached before the delete, so a later message finds no data instead of a freed block.
        tfDialogDetachData(hook, kImportProperty);
        if (h->brush) DeleteObject(h->brush);
        delete h;
    }
    return FALSE;
}

// The report's current topic is the dialog's own while it runs.
class CurrentTopic {
public:
    CurrentTopic(TFReportRecord* record, TFDialogTopic topic) : record_(record), kept_(record->helpTopics[0]) {
        // Only the pointer in the first slot is changed. A missing or empty topic leaves the
        // current one in place.
        if (record->helpTopics[topic] && *record->helpTopics[topic]) record->helpTopics[0] = record->helpTopics[topic];
    }
    // Restoring in the destructor covers each way out of the dialog functions, the cancelled one
    // included.
    ~CurrentTopic() { record_->helpTopics[0] = kept_; }
    CurrentTopic(const CurrentTopic&) = delete;
    CurrentTopic& operator=(const CurrentTopic&) = delete;

private:
    TFReportRecord* record_;
    char16_t* kept_;
};

} // namespace

// The child template that the save dialog takes in. WS_CHILD and DS_CONTROL are needed for a
// dialog living inside another. The positions of the encoding label and list are provisional,
// since placeEncodingControls moves them when it finds the system's controls.
PFDialogTemplate tfSaveRowsTemplate() {
    PFDialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT;
    t.cx = 260;
    t.cy = 30;
    t.items = {
        {u"STATIC", u"", TF_SAVE_PLACEHOLDER, SS_LEFT, 0, 0, 0, 260, 4},
        {u"STATIC", u"&Encoding:", TF_SAVE_ENCODING_LABEL, SS_LEFT, 0, 6, 8, 56, 10},
        {u"combobox", u"", TF_SAVE_ENCODING_LIST, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 64, 6, 136, 60},
    };
    return t;
}

uintptr_t TF_ImportDlgProc(HWND__* hook, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, uintptr_t(FALSE), [&] { return importHook(hook, message, wParam, lParam); });
}

std::u16string tfInitialDirectory(const std::u16string& fileName) {
    const size_t cut = fileName.find_last_of(u"/\\");
    // A separator in first place is kept, as it is the root itself: "/rows.csv" gives "/", while
    // "out/rows.csv" gives "out" and "rows.csv" gives an empty string.
    return cut == std::u16string::npos ? std::u16string() : fileName.substr(0, cut == 0 ? 1 : cut);
}

bool tfSaveRowsAsDialog(TFReportRecord* record, TFSaveRowsChoice& choice) {
    TFCursor wait(32514);
    const std::u16string filter = filterOf(choice.reducedList);
    const int entry = entryOfRequest(choice.type, (choice.flags & 1) != 0);
    std::vector<char16_t> file(kPathChars, u'\0');
    // The copy stops one character short of the buffer, so the zero it was filled with still ends
    // the text.
    std::copy_n(choice.fileName.begin(), std::min(choice.fileName.size(), kPathChars - 1), file.begin());
    const std::u16string folder = tfInitialDirectory(choice.fileName);
    SaveHook hook{record, &choice, nullptr, CreateSolidBrush(GetSysColor(COLOR_BTNFACE))};
    TFSaveRowsChoice chosen = choice;
    // The hook writes the encoding into a copy, since it does so before the dialog is known to
    // have succeeded. The caller's choice is replaced only at the end.
    hook.choice = &chosen;

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = tfGetOwnerFrame(record->window, false);
    ofn.hInstance = tfModuleInstance();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = DWORD(choice.reducedList ? toReduced(entry) : entry);
    // The structure holds plain pointers, so the name buffer, the filter and the folder must
    // outlive the call.
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.lpstrDefExt = u"*.*";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    if (tfDialogHasHelp(record)) ofn.Flags |= OFN_SHOWHELP;
    ofn.lCustData = reinterpret_cast<LPARAM>(&hook);
    ofn.lpfnHook = &saveHook;
    ofn.lpTemplateName = MAKEINTRESOURCEW(TF_DIALOG_SAVE_ROWS);

    CurrentTopic topic(record, TF_TOPIC_SAVE_AS);
    HWND focus = GetFocus();
    HWND popup = tfGetOwnerFrame(record->window, true);
    // Remembers whether the window was enabled, so that one already disabled by someone else is
    // not enabled afterwards.
    const bool disabled = popup && IsWindowEnabled(popup);
    if (disabled) EnableWindow(popup, FALSE);
    const BOOL ok = zvshrGetSaveFileName(&ofn);
    // The window may have been destroyed while the dialog ran, hence the check. Enabling comes
    // before the focus is set, because a disabled window cannot take the focus.
    if (disabled && IsWindow(popup)) EnableWindow(popup, TRUE);
    if (focus && IsWindow(focus)) SetFocus(focus);
    if (hook.brush) DeleteObject(hook.brush);
    if (!ok) {
        sayWhenTooLong(record, ofn.hwndOwner);
        return false;
    }

    const int picked = choice.reducedList ? fromReduced(int(ofn.nFilterIndex)) : int(ofn.nFilterIndex);
    chosen.fileName = file.data();
    if (picked >= 1 && picked <= kTypeCount) {
        const SaveType& t = kSaveTypes[picked - 1];
        chosen.type = t.type;
        // Entries 9 to 12 are the Excel5 and Excel8 rows, which carry flag 4. Entry 12 gives type
        // 20 with flags 1 | 4 = 5, and entry 9 gives type 15 with flags 4.
        chosen.flags = (t.headings ? 1u : 0u) | (picked >= 9 && picked <= 12 ? 4u : 0u);
    } else {
        // An index that names no row falls back to text with headings, the same type an unknown
        // request opens on.
        chosen.type = 2;
        chosen.flags = 1;
    }
    choice = chosen;
    return true;
}

std::u16string tfImportFileDialog(TFReportRecord* record) {
    // The last pair ends with its own zero and the literal adds another, which together close the
    // list.
    static const char16_t kFilter[] =
        u"Tab-separated file(.txt)\0*.txt\0CSV(.csv)\0*.csv\0Dbase II & III(.dbf)\0*.dbf\0XML(.xml)\0*.xml\0";
    std::vector<char16_t> file(kPathChars, u'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = tfGetOwnerFrame(record->window, false);
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrTitle = u"Select Import File";
    ofn.lpstrDefExt = u"*.txt";
    ofn.Flags = OFN_ENABLEHOOK | OFN_EXTENSIONDIFFERENT | OFN_FILEMUSTEXIST;
    if (tfDialogHasHelp(record)) ofn.Flags |= OFN_SHOWHELP;
    ofn.lCustData = reinterpret_cast<LPARAM>(record);
    ofn.lpfnHook = &TF_ImportDlgProc;
    CurrentTopic topic(record, TF_TOPIC_IMPORT_FILE);
    const BOOL ok = zvshrGetOpenFileName(&ofn);
    if (!ok) sayWhenTooLong(record, ofn.hwndOwner);
    // An empty string stands for a failure as well as for a cancel; a name that was too long has
    // been reported by then.
    return ok ? std::u16string(file.data()) : std::u16string();
}
