/*
 * Printer services of the host (see printer_host.h). The default printer is
 * read from the system profile the platform reads, unless the printer choice
 * dialog picked another; that choice and the chosen device mode are process
 * state, as the host's printer choice is one for all reports.
 */
#include "host/shr/printer_host.h"

#include <optional>
#include <string>

#include "host/shr/wstr.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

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
    if (devices.empty()) return false;
    std::u16string wanted = chosenPrinter();
    for (const auto& [key, value] : devices) {
        if (wanted.empty() || _wcsicmp(key.c_str(), wanted.c_str()) != 0) continue;
        *name = key;
        *entry = value;
        return true;
    }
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

enum : int { idPrinterList = 1101 };

// The printer choice dialog: a drop-down list of the installed printers, the
// current default selected. The parameter is the chosen name to fill on OK.
LONG_PTR choosePrinterProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dlg, DWLP_USER, lParam);
        std::u16string current, entry;
        defaultPrinter(&current, &entry);
        for (const auto& device : pfProfileSection(u"devices")) {
            LRESULT at = SendDlgItemMessageW(dlg, idPrinterList, CB_ADDSTRING, 0,
                                             reinterpret_cast<LPARAM>(device.first.c_str()));
            if (device.first == current) SendDlgItemMessageW(dlg, idPrinterList, CB_SETCURSEL, WPARAM(at), 0);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    int id = LOWORD(wParam);
    if (id == IDOK) {
        LRESULT at = SendDlgItemMessageW(dlg, idPrinterList, CB_GETCURSEL, 0, 0);
        if (at == CB_ERR) return TRUE;   // nothing selected: OK stays unanswered
        LRESULT length = SendDlgItemMessageW(dlg, idPrinterList, CB_GETLBTEXTLEN, WPARAM(at), 0);
        if (length == CB_ERR) return TRUE;
        std::u16string name(size_t(length) + 1, u'\0');
        SendDlgItemMessageW(dlg, idPrinterList, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(name.data()));
        name.resize(size_t(length));
        *reinterpret_cast<std::u16string*>(GetWindowLongPtrW(dlg, DWLP_USER)) = name;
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
    buffer[0] = 0;
    std::u16string name, entry;
    if (!defaultPrinter(&name, &entry)) return 0;
    std::u16string text = name + u"," + entry;
    if (text.size() + 1 > size_t(capacity)) return 0;
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
    return int(text.size());
}

int zvshrPrintingAllowed() {
    std::u16string name, entry;
    return defaultPrinter(&name, &entry) ? 1 : 0;
}

const DEVMODEW* zvshrGetHostDevMode() { return hostMode() ? &*hostMode() : nullptr; }

int zvshrPrintSetupDialog(HWND owner) {
    std::u16string name, entry;
    if (!defaultPrinter(&name, &entry)) return -1;
    HANDLE printer = nullptr;
    if (!OpenPrinterW(name.c_str(), &printer, nullptr)) return -1;
    const DEVMODEW* start = nullptr;
    if (hostMode() && _wcsicmp(name.c_str(), hostMode()->dmDeviceName) == 0) start = &*hostMode();
    DEVMODEW chosen{};
    DWORD mode = DM_IN_PROMPT | DM_OUT_BUFFER | (start ? DM_IN_BUFFER : 0);
    LONG answer = DocumentPropertiesW(owner, printer, name.c_str(), &chosen, start, mode);
    ClosePrinter(printer);
    if (answer == IDCANCEL) return 0;
    if (answer != IDOK) return -1;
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
    std::u16string name;
    INT_PTR answer = DialogBoxIndirectParamW(t, owner, choosePrinterProc, reinterpret_cast<LPARAM>(&name));
    if (answer == IDCANCEL) return 0;
    if (answer != IDOK) return -1;
    chosenPrinter() = name;
    return 1;
}

void zvshrForgetPrinterChoice() { chosenPrinter().clear(); }
