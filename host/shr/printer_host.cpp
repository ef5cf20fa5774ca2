/*
 * Printer services of the host (see printer_host.h). The default printer is
 * read from the system profile the platform reads; the chosen device mode is
 * process state, as the host's printer choice is one for all reports.
 */
#include "shr/printer_host.h"

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/profile.h"
#include "shr/wstr.h"

namespace {

std::optional<DEVMODEW>& hostMode() {
    static std::optional<DEVMODEW> mode;
    return mode;
}

// The default printer's name and its "driver,port" entry; false when none.
bool defaultPrinter(std::u16string* name, std::u16string* entry) {
    auto devices = pfProfileSection(u"devices");
    if (devices.empty()) return false;
    char16_t chosen[300];
    GetProfileStringW(u"windows", u"device", u"", chosen, 300);
    std::u16string wanted(chosen);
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
