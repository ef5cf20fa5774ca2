/*
 * The column numbers of a grid-like report's column sheet, for the layers below the
 * painting that keeps the sheet: the sheet's side installs the reader when it builds
 * its first sheet, so a report that has a sheet always finds the reader.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFReportRecord;

// Fills `numbers` with the 1-based table column of each of the record's sheet
// entries in display order (0 for an entry headed by a computed field): true, or
// false when the record has no sheet.
using TFSheetColumnNumbersReader = bool (*)(const TFReportRecord* record, std::vector<uint16_t>& numbers);

void tfSetSheetColumnNumbersReader(TFSheetColumnNumbersReader reader);
// The installed reader's answer; false and nothing when the record has no sheet.
bool tfSheetColumnNumbers(const TFReportRecord* record, std::vector<uint16_t>& numbers);
