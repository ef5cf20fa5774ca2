/*
 * The reader of a column sheet's column numbers (sheet_column_numbers.h).
 */
#include "model/sheet_column_numbers.h"

#include "model/report_record.h"

namespace {

TFSheetColumnNumbersReader installedReader = nullptr;

} // namespace

void tfSetSheetColumnNumbersReader(TFSheetColumnNumbersReader reader) { installedReader = reader; }

bool tfSheetColumnNumbers(const TFReportRecord* record, std::vector<uint16_t>& numbers) {
    numbers.clear();
    return record->spreadSheet && installedReader && installedReader(record, numbers);
}
