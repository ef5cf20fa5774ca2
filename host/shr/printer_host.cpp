/*
 * Printer services of the host (see printer_host.h). The default printer is
 * read from the system profile the platform reads, unless the printer choice
 * dialog picked another; that choice and the chosen device mode are process
 * state, as the host's printer choice is one for all reports.
 */
#include "host/shr/printer_host.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host/shr/wstr.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

// The static is built on the first call and handed out by reference, so zvshrPrintSetupDialog
// assigns through it and zvshrGetHostDevMode points into it. It stays empty until a set-up dialog
// is accepted.
std::optional<DEVMODEW>& hostMode() {
    static std::optional<DEVMODEW> mode;
    return mode;
}

// The printer the choice dialog picked; empty before any choice.
std::u16string& chosenPrinter() {
    static std::u16string name;
    return name;
}

// The default printer's name and its "driver,port" entry; false when none.
// The printer chosen in the dialog wins while it is still installed.
bool defaultPrinter(std::u16string* name, std::u16string* entry) {
    auto devices = pfProfileSection(u"devices");
    // Leaving here on an empty section is what makes the front() calls at the end valid.
    if (devices.empty()) return false;
    // An empty choice skips every entry, and a choice no longer installed matches none; both fall
    // through to the profile. The choice itself is kept, so it applies again if that printer comes
    // back.
    std::u16string wanted = chosenPrinter();
    for (const auto& [key, value] : devices) {
        if (wanted.empty() || _wcsicmp(key.c_str(), wanted.c_str()) != 0) continue;
        *name = key;
        *entry = value;
        return true;
    }
    // The value has the form "name,driver,port" and is cut at its first comma:
    // "Laser,winspool,Ne00:" gives "Laser". Without a comma, find answers npos and substr keeps
    // the whole text.
    char16_t chosen[300];
    GetProfileStringW(u"windows", u"device", u"", chosen, 300);
    wanted = chosen;
    wanted = wanted.substr(0, wanted.find(u','));
    for (const auto& [key, value] : devices) {
        // Printer names ignore case, as the platform's lookup does.
        if (_wcsicmp(key.c_str(), wanted.c_str()) != 0) continue;
        *name = key;
        *entry = value;
        return true;
    }
    *name = devices.front().first;
    *entry = devices.front().second;
    return true;
}

// Both dialogs use idPrinterList for their list, which lets selectedPrinter serve either one. The
// header states these numbers, so they have to change together.
enum : int {
    idPrinterList = 1101, idAllPages = 1102, idSomePages = 1103, idFromPage = 1104, idToPage = 1105, idCopies = 1106,
    idPrintToFile = 1107,
};

// Fills a drop-down list with the printers of "devices", `current` selected.
void listPrinters(HWND dlg, const std::u16string& current) {
    for (const auto& device : pfProfileSection(u"devices")) {
        // The selection uses the index CB_ADDSTRING answers, not a loop count, so it holds
        // wherever the list puts the item.
        LRESULT at = SendDlgItemMessageW(dlg, idPrinterList, CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(device.first.c_str()));
        if (_wcsicmp(device.first.c_str(), current.c_str()) == 0)
            SendDlgItemMessageW(dlg, idPrinterList, CB_SETCURSEL, WPARAM(at), 0);
    }
}

// The printer selected in the drop-down list; empty when none is.
std::u16string selectedPrinter(HWND dlg) {
    const LRESULT at = SendDlgItemMessageW(dlg, idPrinterList, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return {};
    return pfComboItemText(GetDlgItem(dlg, idPrinterList), int(at));
}

// The print dialog on a print dialog block (the parameter).
LONG_PTR printDialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The block's address arrives only with this message; the OK branch reads it back from
        // DWLP_USER.
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        auto* block = reinterpret_cast<TFPrintDialogBlock*>(lParam);
        std::u16string current, entry;
        defaultPrinter(&current, &entry);
        listPrinters(dlg, current);
        // Any rangeChoice other than 2 selects "All".
        CheckRadioButton(dlg, idAllPages, idSomePages, block->rangeChoice == 2 ? idSomePages : idAllPages);
        SetDlgItemInt(dlg, idFromPage, UINT(block->fromPage), FALSE);
        SetDlgItemInt(dlg, idToPage, UINT(block->toPage), FALSE);
        SetDlgItemInt(dlg, idCopies, UINT(std::max<int32_t>(block->copies, 1)), FALSE);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    if (id != IDOK) return FALSE;
    auto* block = reinterpret_cast<TFPrintDialogBlock*>(GetWindowLongPtrW(dlg, DWLP_USER));
    const std::u16string name = selectedPrinter(dlg);
    char16_t entry[301] = {};
    // Nothing is written to the block before this check, so a refused OK leaves both the dialog
    // open and the block as it was.
    if (name.empty() || !GetProfileStringW(u"devices", name.c_str(), u"", entry, 300)) return TRUE;   // OK refused
    const std::u16string driverPort(entry);
    // The entry is "driver,port", so "winspool,Ne00:" gives "winspool".
    const std::u16string driver = driverPort.substr(0, driverPort.find(u','));
    block->rangeChoice = IsDlgButtonChecked(dlg, idSomePages) == BST_CHECKED ? 2 : 1;
    if (block->rangeChoice == 2) {
        // An unreadable number takes the fallback, and the rest is clamped: with pages 1 to 10, 15
        // becomes 10, an empty "from" becomes 1 and an empty "to" becomes 10. The inner max keeps
        // the upper bound from falling below minPage, which std::clamp requires.
        auto held = [&](int control, int32_t fallback) {
            BOOL ok = FALSE;
            const int32_t page = int32_t(GetDlgItemInt(dlg, control, &ok, FALSE));
            return std::clamp(ok ? page : fallback, block->minPage, std::max(block->minPage, block->maxPage));
        };
        block->fromPage = held(idFromPage, block->minPage);
        // The later page never precedes the first: from 7 and to 3 gives 7 to 7. It relies on
        // fromPage having been clamped just before.
        block->toPage = std::max(held(idToPage, block->maxPage), block->fromPage);
    }
    BOOL ok = FALSE;
    const int32_t copies = int32_t(GetDlgItemInt(dlg, idCopies, &ok, FALSE));
    // A number too large for int32_t turns negative in the cast above and so counts as 1, like an
    // empty or zero field.
    block->copies = ok && copies > 0 ? copies : 1;
    block->printToFile = IsDlgButtonChecked(dlg, idPrintToFile) == BST_CHECKED ? 1 : 0;
    if (block->printerName) {
        // The buffer holds 256 units, so at most 255 are copied and one is left for the
        // terminator, which copy does not write.
        const size_t n = std::min<size_t>(name.size(), 255);
        name.copy(block->printerName, n);
        block->printerName[n] = 0;
    }
    // The context is made from the full name, even where the block's copy was cut, and without a
    // device mode. newContext therefore tells the caller to build its own from its settings.
    block->dc = CreateDCW(driver.c_str(), name.c_str(), nullptr, nullptr);
    block->newContext = 1;
    EndDialog(dlg, IDOK);
    return TRUE;
}

// The print dialog on a block (see zvshrPrintSetupDialog).
int printDialogOnBlock(HWND owner, TFPrintDialogBlock* block) {
    if (pfProfileSection(u"devices").empty()) return -1;
    PFDialogTemplate t;
    t.caption = u"Print";
    t.style |= DS_CENTER;
    t.cx = 200;
    t.cy = 110;
    // WS_GROUP on "All" opens the radio group and WS_GROUP on the "from" edit closes it, so the
    // two buttons exclude each other. Inserting a control between them, or dropping either flag,
    // changes that group.
    t.items = {
        {u"STATIC", u"&Printer:", -1, SS_LEFT, 0, 6, 10, 40, 10},
        {u"combobox", u"", idPrinterList, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 48, 8, 146, 80},
        {u"button", u"&All", idAllPages, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 6, 28, 60, 10},
        {u"button", u"Pa&ges", idSomePages, BS_AUTORADIOBUTTON, 0, 6, 42, 40, 10},
        {u"edit", u"", idFromPage, WS_TABSTOP | WS_GROUP | ES_NUMBER, 0, 48, 40, 30, 12},
        {u"STATIC", u"to", -1, SS_LEFT, 0, 82, 42, 12, 10},
        {u"edit", u"", idToPage, WS_TABSTOP | ES_NUMBER, 0, 96, 40, 30, 12},
        {u"STATIC", u"&Copies:", -1, SS_LEFT, 0, 6, 60, 40, 10},
        {u"edit", u"", idCopies, WS_TABSTOP | ES_NUMBER, 0, 48, 58, 30, 12},
        {u"button", u"Print to &file", idPrintToFile, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 96, 60, 90, 10},
        {u"button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 88, 88, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 88, 50, 14},
    };
    INT_PTR answer = DialogBoxIndirectParamW(t, owner, printDialogProc, reinterpret_cast<LPARAM>(block));
    // Cancel is told apart from failure here: any answer other than IDOK or IDCANCEL means the
    // dialog did not run properly and gives -1.
    if (answer == IDCANCEL) return 0;
    return answer == IDOK ? 1 : -1;
}

// The printer choice dialog: a drop-down list of the installed printers, the
// current default selected. The parameter is the chosen name to fill on OK.
LONG_PTR choosePrinterProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The parameter is the address of a string local to zvshrChoosePrinterDialog; it stays
        // valid because that call waits until the dialog ends.
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        std::u16string current, entry;
        defaultPrinter(&current, &entry);
        for (const auto& device : pfProfileSection(u"devices")) {
            LRESULT at = SendDlgItemMessageW(dlg, idPrinterList, CB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(device.first.c_str()));
            // An exact comparison is enough, as defaultPrinter copies the name from a key of this
            // same section.
            if (device.first == current) SendDlgItemMessageW(dlg, idPrinterList, CB_SETCURSEL, WPARAM(at), 0);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    if (id == IDOK) {
        // Nothing selected: OK stays unanswered.
        if (SendDlgItemMessageW(dlg, idPrinterList, CB_GETCURSEL, 0, 0) == CB_ERR) return TRUE;
        *reinterpret_cast<std::u16string*>(GetWindowLongPtrW(dlg, DWLP_USER)) = selectedPrinter(dlg);
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

} // namespace

int zvshrGetDefaultPrinter(char16_t* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    // Emptied before anything can fail, so every later return of 0 leaves an empty text.
    buffer[0] = 0;
    std::u16string name, entry;
    if (!defaultPrinter(&name, &entry)) return 0;
    std::u16string text = name + u"," + entry;
    // The extra one is the terminator: a text of 20 units needs a capacity of 21. A text that does
    // not fit is refused whole, not cut.
    if (text.size() + 1 > size_t(capacity)) return 0;
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return int(text.size());
}

// defaultPrinter falls back to the first installed printer, so this is 0 exactly when "devices" is
// empty.
int zvshrPrintingAllowed() {
    std::u16string name, entry;
    return defaultPrinter(&name, &entry) ? 1 : 0;
}

const DEVMODEW* zvshrGetHostDevMode() { return hostMode() ? &*hostMode() : nullptr; }

int zvshrPrintSetupDialog(HWND owner, TFPrintDialogBlock* block) {
    if (block) return printDialogOnBlock(owner, block);
    std::u16string name, entry;
    if (!defaultPrinter(&name, &entry)) return -1;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.c_str(), &printer, nullptr)) return -1;
    const DEVMODEW* start = nullptr;
    // The stored mode is offered only to the printer it names; for another printer start stays
    // null and DM_IN_BUFFER is left out below, so the dialog does not begin from a different
    // device's settings.
    if (hostMode() && _wcsicmp(name.c_str(), hostMode()->dmDeviceName) == 0) start = &*hostMode();
    DEVMODEW chosen{};
    DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER | (start ? DM_IN_BUFFER : 0);
    LONG answer = DocumentPropertiesW(owner, printer, name.c_str(), &chosen, start, mode);
    // Closed before the answer is examined, so the cancelled, failed and accepted paths all
    // release the handle.
    ClosePrinter(printer);
    if (answer == IDCANCEL) return 0;
    if (answer != IDOK) return -1;
    // Reached only on IDOK, so cancelling or failing keeps the earlier mode. start may point into
    // the value overwritten here and must not be used afterwards.
    hostMode() = chosen;
    return 1;
}

int zvshrChoosePrinterDialog(HWND owner) {
    if (pfProfileSection(u"devices").empty()) return -1;
    PFDialogTemplate t;
    t.caption = u"Printer";
    t.style |= DS_CENTER;
    t.cx = 200;
    t.cy = 60;
    t.items = {
        {u"STATIC", u"&Printer:", -1, SS_LEFT, 0, 6, 10, 40, 10},
        {u"combobox", u"", idPrinterList, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 48, 8, 146, 80},
        {u"button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 88, 38, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 38, 50, 14},
    };
    // The dialog fills this local string, and it replaces the process's choice only after IDOK.
    std::u16string name;
    INT_PTR answer = DialogBoxIndirectParamW(t, owner, choosePrinterProc, reinterpret_cast<LPARAM>(&name));
    if (answer == IDCANCEL) return 0;
    if (answer != IDOK) return -1;
    chosenPrinter() = name;
    return 1;
}

// Only the printer name is dropped; the device mode in hostMode stays and is matched by name at
// the next set-up.
void zvshrForgetPrinterChoice() { chosenPrinter().clear(); }
