/*
 * Fuzz target of the sort specification and filter readers: arbitrary bytes, read
 * as UTF-8, become a sort specification and a filter text of a fixed report with a
 * few rows, which is then sorted and filtered. Nothing may crash, a text that does
 * not read must leave the old keys, and every row must still be in the primary or
 * the filter buffer afterwards. Prompts are not allowed, so none is shown.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=name dbname=\"name\") column=(type=long name=n dbname=\"n\")"
    u" column=(type=decimal(2) name=d dbname=\"d\") column=(type=date name=day dbname=\"day\") update=\"t\")\r\n"
    u"data(\"b\", 2, 1.5, 2020-01-02, \"B\", null, 3, null, null, 3, null, 1999-12-31, \"A\", 1, 2, 2001-05-06)\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    TFReportRecord* record = tfCompile(kDefinition, nullptr, nullptr, 0);
    if (record == nullptr) abort();
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    if (tfCreateControl(object) != 1) abort();
    int32_t rows = DS_RowCount(record);
    DS_SetSort(record, u"1A");
    TFSortKey* before = record->table->sortKeys;
    if (DS_SetSort(record, text.c_str()) != 1 && record->table->sortKeys != before) abort();
    DS_Sort(record);
    if (DS_SetFilter(record, text.c_str()) == 0) DS_Filter(record);
    if (DS_RowCount(record) + DS_FilteredCount(record) != rows) abort();
    DS_Destroy(record);
    return 0;
}
