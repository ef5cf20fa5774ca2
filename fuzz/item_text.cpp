// Fuzz target of text-to-value conversion and item setting from text: the first byte
// picks a column (char, long, ulong, real, number, date, decimal, datetime, time), the
// rest is the text in UTF-16LE. Accepted values are stored and read back as text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/table_rows.h"
#include "rows/text_to_value.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// A fresh window-less report with one row, for one input.
TFReportRecord* report() {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* r = tfCompile(
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(8) name=c dbname=\"c\") column=(type=long name=l dbname=\"l\")"
        u" column=(type=ulong name=u dbname=\"u\") column=(type=real name=r dbname=\"r\")"
        u" column=(type=number name=n dbname=\"n\") column=(type=date name=d dbname=\"d\")"
        u" column=(type=decimal(3) name=m dbname=\"m\") column=(type=datetime name=dt dbname=\"dt\")"
        u" column=(type=time name=t dbname=\"t\") update=\"x\")",
        error, nullptr, 0);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(r, &object);
    tfCreateControl(object);
    DS_InsertRow(r, 0);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    TFReportRecord* record = report();
    uint32_t column = 1 + data[0] % 9;
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) {
        char16_t c = char16_t(data[i] | data[i + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    int accepted = 0;
    char16_t* owned = zvshrPoolStrDup(record->heap, text.c_str(), 0);
    void* value = tfTextToItemValue(record, owned, 0, column, nullptr, &accepted, data[0] & 0x80 ? 1 : 0, 0, 0);
    if (value) tfBufferByKind(record->table, 0)->SetItemTracked(0, column, value);
    tfReportSetItemFromText(record, 1, int32_t(column), text.c_str());
    char16_t out[64];
    tfReportGetItemFormatted(record, 1, int32_t(column), out, 64, 0, false);
    DS_Destroy(record);
    return 0;
}
