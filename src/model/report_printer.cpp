/*
 * The printer a report prints on (see report_printer.h).
 */
#include "model/report_printer.h"

#include "host/shr/heap.h"
#include "host/shr/printer_host.h"
#include "model/report_record.h"
#include "platform/profile.h"

// Looks up a report's printer in local strings and writes driver, device and port to the record
// only once one is found, so a failed search leaves the record's earlier names standing. A named
// printer goes through the profile lookup, the default through one comma-separated string; both
// end in the same three replacements on the record's heap.
void tfReplaceRecordText(TFReportRecord* r, char16_t*& slot, const std::u16string& text) {
    if (slot) zvshrPoolFree(r->heap, slot);
    // `text` owns its characters, so freeing the old slot first cannot invalidate the source.
    slot = zvshrPoolStrDup(r->heap, text.c_str(), 0);
}

bool tfPrinterEntry(const char16_t* device, std::u16string* driver, std::u16string* port) {
    driver->clear();
    port->clear();
    char16_t entry[301] = {};
    if (!device || !device[0]) return false;
    GetProfileStringW(u"devices", device, u"", entry, 300);
    if (!entry[0]) return false;
    // An entry without a comma is all driver.
    const std::u16string text(entry);
    const size_t comma = text.find(u',');
    *driver = text.substr(0, comma);
    // Only the first comma splits: "winspool,LPT1:,15,45" gives the port "LPT1:,15,45".
    if (comma != std::u16string::npos) *port = text.substr(comma + 1);
    return true;
}

bool tfFindReportPrinter(TFReportRecord* r) {
    std::u16string driver, device, port;
    bool found = false;
    if (r->printerName && r->printerName[0]) {
        if (tfPrinterEntry(r->printerName, &driver, &port)) {
            device = r->printerName;
            found = true;
        } else if (!(r->printFlags & TF_PRINT_DEFAULT_PRINTER)) {
            return false;
        }
    }
    if (!found) {
        char16_t text[300] = {};
        if (!zvshrGetDefaultPrinter(text, 300)) return false;
        const std::u16string all(text);
        const size_t first = all.find(u',');
        const size_t second = first == std::u16string::npos ? first : all.find(u',', first + 1);
        // "Office,winspool,LPT1:" has commas at 6 and 15: device "Office", driver 8 characters
        // from 7, port "LPT1:".
        device = all.substr(0, first);
        if (first != std::u16string::npos)
            driver = all.substr(first + 1, second == std::u16string::npos ? second : second - first - 1);
        if (second != std::u16string::npos) port = all.substr(second + 1);
    }
    // Applies to named and default printers alike.
    if (r->printFileName && r->printFileName[0]) port = r->printFileName;
    tfReplaceRecordText(r, r->printDriver, driver);
    tfReplaceRecordText(r, r->printDevice, device);
    tfReplaceRecordText(r, r->printPort, port);
    return true;
}
