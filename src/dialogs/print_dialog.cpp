/*
 * The control's print dialog (see print_dialog.h).
 */
#include "dialogs/print_dialog.h"

#include <string>

#include "base/message_lookup.h"
#include "base/module_instance.h"
#include "control/control_object.h"
#include "control/window_record.h"
#include "definition/request_engine.h"
#include "host/shr/dialog_box.h"
#include "host/shr/dialog_init.h"
#include "host/shr/file_dialogs.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/live_registry.h"
#include "host/shr/printer_host.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "tf_print.h"

namespace {

// Runs the print dialog and turns the user's choices into Modify requests on the report of the
// given window. tfRunPrintDialog keeps a TFPrintDialogData on its stack, and the dialog procedure
// stores a pointer to it in a window property. OK sends the settings through tfPrintDialogApply,
// drops the property and closes the dialog. If printing to a file was ticked, the file name is
// asked for after that and sent as one more request. The report is looked up again from its window
// for each request.
constexpr char16_t kDataProperty[] = u"PPRINTDLG";

TFReportRecord* reportOf(HWND window) {
    TFReportRecord* record = tfRecordOfWindow(window);
    // The registry is asked first, so that reportObject is read only from a record it still knows.
    return zvshrLiveContains(record) && record->reportObject ? record : nullptr;
}

// Describe on the window's report; "" without one.
std::u16string describe(HWND window, const char16_t* request) {
    TFReportRecord* record = reportOf(window);
    if (!record) return {};
    char16_t* answer = record->reportObject->DescribeRequest(request);
    // The answer belongs to the record's heap, so it is copied before it is freed.
    std::u16string text = answer ? answer : u"";
    if (answer) zvshrPoolFree(record->heap, answer);
    return text;
}

// Modify on the window's report, its modified state kept.
void modify(HWND window, const std::u16string& request) {
    // Without a live report the request is dropped silently. The string that comes back is
    // released to the same heap.
    if (TFReportRecord* record = reportOf(window))
        zvshrPoolFree(record->heap, tfModifyKeepModified(record->reportObject, request.c_str()));
}

std::u16string message(int16_t id) {
    char16_t text[256] = {};
    tfLoadString(id, text, 256);
    return text;
}

// Leading digits as a number (0 for none).
long leadingNumber(const std::u16string& text) {
    long n = 0;
    // "12abc" gives 1, then 1 * 10 + 2 = 12, and stops at the "a". A leading blank or sign gives
    // 0, and no more than 30 characters are looked at.
    for (char16_t c : text.substr(0, 30)) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + (c - u'0');
    }
    return n;
}

void showPrinter(HWND dialog, HWND window) {
    // The name is read back from the report, so the dialog shows the printer the report really
    // has.
    SetDlgItemTextW(dialog, TF_PRINT_PRINTER, describe(window, u"tabulaform.printer").c_str());
}

// Removes the dialog's property and frees its block.
void forgetData(HWND dialog) {
    // RemovePropW hands the block over only once, so a second call, or one for a dialog without
    // the property, does nothing.
    if (HANDLE block = RemovePropW(dialog, kDataProperty)) GlobalFree(block);
}

TFPrintDialogData* dataOf(HWND dialog) {
    HANDLE block = GetPropW(dialog, kDataProperty);
    if (!block) return nullptr;
    // The block holds just a pointer to the data, not the data itself. The pointer can therefore
    // be used after unlocking, for as long as tfRunPrintDialog is running.
    auto** slot = static_cast<TFPrintDialogData**>(GlobalLock(block));
    TFPrintDialogData* data = slot ? *slot : nullptr;
    GlobalUnlock(block);
    return data;
}

} // namespace

PFDialogTemplate tfPrintDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Print";
    t.fontFace = u"Tahoma";
    t.pointSize = 8;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 241;
    t.cy = 150;
    // The order of the items is the tab order. WS_GROUP on "All" opens the radio group and
    // WS_GROUP on the page list ends it, so the three range buttons have to stay together between
    // those two.
    t.items = {
        {u"STATIC", u"Printer:", -1, SS_LEFT, 0, 7, 8, 30, 8},
        {u"STATIC", u"", TF_PRINT_PRINTER, SS_LEFT, 0, 40, 8, 140, 8},
        {u"STATIC", u"Copies:", -1, SS_LEFT, 0, 7, 24, 30, 8},
        {u"edit", u"", TF_PRINT_COPIES, WS_TABSTOP | ES_NUMBER, 0, 40, 22, 30, 12},
        {u"button", u"Page Range", -1, BS_GROUPBOX, 0, 7, 40, 173, 74},
        {u"button", u"&All", TF_PRINT_ALL, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 14, 52, 60, 10},
        {u"button", u"Curr&ent Page", TF_PRINT_CURRENT, BS_AUTORADIOBUTTON, 0, 14, 64, 60, 10},
        {u"button", u"Pa&ges:", TF_PRINT_PAGES, BS_AUTORADIOBUTTON, 0, 14, 76, 36, 10},
        {u"edit", u"", TF_PRINT_PAGE_LIST, WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 0, 52, 75, 120, 12},
        {u"STATIC", u"Enter page numbers and/or page ranges separated by commas. For example, 2,5,8-10 ", -1,
         SS_LEFT, 0, 14, 92, 160, 18},
        {u"STATIC", u"P&rint:", -1, SS_LEFT, 0, 7, 124, 30, 8},
        {u"combobox", u"", TF_PRINT_WHICH, WS_TABSTOP | CBS_DROPDOWNLIST, 0, 40, 122, 100, 60},
        {u"button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 186, 6, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 186, 24, 50, 14},
        {u"button", u"Prin&ter...", TF_PRINT_CHOOSE_PRINTER, WS_TABSTOP | BS_PUSHBUTTON, 0, 186, 42, 50, 14},
        {u"button", u"Print to Fi&le", TF_PRINT_TO_FILE, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 150, 122, 86, 10},
        {u"button", u"Collate Cop&ies", TF_PRINT_COLLATE, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 80, 24, 86, 10},
    };
    return t;
}

int32_t tfPrintDialogApply(TFPrintDialogData* data, HWND dialog) {
    HWND window = data->window;
    BOOL ok = FALSE;
    // `ok` is false when the field holds no usable number, for example when it is empty; one copy
    // is then requested.
    const UINT copies = GetDlgItemInt(dialog, TF_PRINT_COPIES, &ok, FALSE);
    modify(window, u"tabulaform.print.copies=" + zvshrUtf8ToUtf16(std::to_string(ok ? copies : 1)));
    modify(window, IsDlgButtonChecked(dialog, TF_PRINT_COLLATE) == BST_CHECKED ? u"tabulaform.print.collate=yes"
                                                                                 : u"tabulaform.print.collate=no");
    // The page list and the file name go into the request through the definition's
    // quoting, so that a quote in them stays a character of the value.
    std::u16string range;
    // All sends an empty range instead of no request, so that a range left from an earlier print
    // is replaced.
    if (IsDlgButtonChecked(dialog, TF_PRINT_ALL) == BST_CHECKED) {
        range.clear();
    } else if (IsDlgButtonChecked(dialog, TF_PRINT_CURRENT) == BST_CHECKED) {
        // The current page is worked out from the first visible row: if the report answers "41",
        // the request is evaluate('page()', 41) and its result becomes the range. An answer
        // without a leading number falls back to row 1.
        long row = leadingNumber(describe(window, u"tabulaform.firstrowonpage"));
        if (row <= 0) row = 1;
        range = describe(window, (u"evaluate('page()', " + zvshrUtf8ToUtf16(std::to_string(row)) + u")").c_str());
    } else {
        // Holds at most 200 characters and the terminator; a longer list is cut off.
        char16_t text[201] = {};
        GetDlgItemTextW(dialog, TF_PRINT_PAGE_LIST, text, 201);
        range = text;
    }
    modify(window, u"tabulaform.print.page.range=" + zvshrLexQuoted(range));
    // Only noted here. The name is asked for by tfRunPrintDialog once this dialog has closed.
    data->printToFile = IsDlgButtonChecked(dialog, TF_PRINT_TO_FILE) == BST_CHECKED ? 1 : 0;
    const LRESULT which = SendDlgItemMessageW(dialog, TF_PRINT_WHICH, CB_GETCURSEL, 0, 0);
    // The list position itself is the value sent, so the order in which WM_INITDIALOG adds the
    // entries is part of the meaning. No selection counts as the first entry.
    modify(window, u"tabulaform.print.page.rangeinclude=" + zvshrUtf8ToUtf16(std::to_string(which < 0 ? 0 : which)));
    return 1;
}

LONG_PTR tfPrintDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* data = reinterpret_cast<TFPrintDialogData*>(lParam);
        // `sizeof data` is the size of the pointer, which is all the block has to hold.
        if (HANDLE block = GlobalAlloc(GMEM_MOVEABLE, sizeof data)) {
            if (auto** slot = static_cast<TFPrintDialogData**>(GlobalLock(block))) *slot = data;
            GlobalUnlock(block);
            SetPropW(dialog, kDataProperty, block);
        }
        // Clears a file name left by an earlier print. It is set again only when the user chooses
        // a file in this run.
        modify(data->window, u"tabulaform.print.filename=''");
        showPrinter(dialog, data->window);
        SetDlgItemTextW(dialog, TF_PRINT_COPIES, u"1");
        // CheckRadioButton clears every button whose id lies between the first two, so the ids of
        // the three range buttons must be consecutive.
        CheckRadioButton(dialog, TF_PRINT_ALL, TF_PRINT_PAGES, TF_PRINT_ALL);
        CheckDlgButton(dialog, TF_PRINT_COLLATE, BST_CHECKED);
        // The positions 0, 1 and 2 get the strings 5430, 5432 and 5431. The ids are deliberately
        // out of sequence, since tfPrintDialogApply sends the position.
        for (int16_t id : {int16_t(5430), int16_t(5432), int16_t(5431)}) {
            const std::u16string text = ::message(id);
            SendDlgItemMessageW(dialog, TF_PRINT_WHICH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendDlgItemMessageW(dialog, TF_PRINT_WHICH, CB_SETCURSEL, 0, 0);
        // Only the exact answer "no" disables the current page button; any other text, even an
        // empty one, leaves it enabled.
        data->currentPageAllowed = describe(data->window, u"tabulaform.print.preview") != u"no" ? 1 : 0;
        if (!data->currentPageAllowed) EnableWindow(GetDlgItem(dialog, TF_PRINT_CURRENT), FALSE);
        zvshrDialogInit(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    TFPrintDialogData* data = dataOf(dialog);
    const int id = LOWORD(wParam);
    // Typing in the page list selects the Pages button, since tfPrintDialogApply reads the list
    // only when neither All nor Current Page is checked.
    if (id == TF_PRINT_PAGE_LIST && HIWORD(wParam) == EN_CHANGE) {
        CheckRadioButton(dialog, TF_PRINT_ALL, TF_PRINT_PAGES, TF_PRINT_PAGES);
    } else if (id == TF_PRINT_CHOOSE_PRINTER && data) {
        // The printer chosen becomes the report's printer.
        if (zvshrChoosePrinterDialog(dialog) == 1) {
            char16_t chosen[300] = {};
            zvshrGetDefaultPrinter(chosen, 300);
            const std::u16string entry(chosen);
            // Only the part before the first comma is the printer's name: "Laser,winspool,Ne00:"
            // gives "Laser". An entry without a comma is taken whole.
            modify(data->window, u"tabulaform.printer=" + zvshrLexQuoted(entry.substr(0, entry.find(u','))));
        }
        showPrinter(dialog, data->window);
    } else if (id == IDOK && data) {
        if (tfPrintDialogApply(data, dialog)) {
            // The property is dropped before the dialog ends; the data it points to stays with
            // tfRunPrintDialog, which still reads printToFile.
            forgetData(dialog);
            EndDialog(dialog, 1);
        }
    } else if (id == IDCANCEL) {
        // Cancel works even when no data could be attached. It does not take back a printer
        // already chosen or the cleared file name, as those requests were sent at once.
        forgetData(dialog);
        EndDialog(dialog, 0);
    }
    return TRUE;
}

int32_t tfPromptPrintFileName(HWND owner, char16_t* path) {
    std::u16string filter = message(5438);
    // The resource string separates its parts with tabs, while the file dialog expects null
    // characters and a double null at the end. "A\tB" becomes A, null, B, and the null pushed
    // below together with the string's own terminator closes the list.
    for (char16_t& c : filter) c = c == u'\t' ? u'\0' : c;
    filter.push_back(u'\0');
    const std::u16string title = message(5433);
    // An empty first character in `file` means that no name is suggested.
    char16_t file[256] = {}, fileTitle[256] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = 76;
    ofn.hwndOwner = owner;
    ofn.hInstance = tfModuleInstance();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = 256;
    ofn.lpstrFileTitle = fileTitle;
    ofn.nMaxFileTitle = 256;
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_SHOWHELP | OFN_ENABLEHOOK |
                OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
    ofn.lpfnHook = TF_Print_Filename_Proc;
    if (!zvshrGetSaveFileName(&ofn)) return 0;
    // Copies the full 256 characters, so the caller's buffer must be at least that large. After a
    // cancel it is left untouched.
    std::char_traits<char16_t>::copy(path, file, 256);
    path[255] = 0;
    return 1;
}

int16_t tfRunPrintDialog(intptr_t callerValue, HWND window) {
    TFPrintDialogData data{callerValue, window, 0, 0};
    const INT_PTR code = zvshrDialogBox(tfModuleInstance(), TF_DIALOG_PRINT, window, tfPrintDlgProc,
                                        reinterpret_cast<LPARAM>(&data));
    if (code > 0 && data.printToFile) {
        char16_t path[256] = {};
        // Cancelling the file name answers 0, as if the print dialog itself had been cancelled,
        // but the settings that OK sent stay in the report.
        if (!tfPromptPrintFileName(window, path)) return 0;
        modify(window, u"tabulaform.print.filename=" + zvshrLexQuoted(path));
    }
    return int16_t(code);
}

TF_EXPORT uintptr_t TF_Print_Filename_Proc(HWND__* window, uint32_t message, uintptr_t, intptr_t) {
    // The hook only prepares the window. Its answer of 0 leaves each message to the file dialog's
    // own handling.
    if (message == WM_INITDIALOG) zvshrDialogInit(window);
    return 0;
}
