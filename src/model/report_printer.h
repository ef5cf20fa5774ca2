/*
 * The printer a report prints on: its named printer's entry of the system's
 * "devices" section, else the default printer, its print file standing in for the
 * port. Its names go into the report record, where the print service, a print job
 * and the Describe of the printer's name read them.
 */
#pragma once
#include <string>

struct TFReportRecord;

// The report's printer: its named printer's entry of the "devices" section (the
// default printer when it has none, or when the named one is not installed and the
// report may use the default), its print file as the port. The device, driver and
// port names go into the record's texts; false when there is no printer.
bool tfFindReportPrinter(TFReportRecord* record);

// The "devices" entry of the printer: its driver and port (driver, comma, port; an
// entry without a comma is all driver). False, both empty, when it has none.
bool tfPrinterEntry(const char16_t* device, std::u16string* driver, std::u16string* port);

// Replaces a text slot of the record (the printer's names among them) by a copy of
// `text` on the record's heap, freeing the old one.
void tfReplaceRecordText(TFReportRecord* record, char16_t*& slot, const std::u16string& text);
