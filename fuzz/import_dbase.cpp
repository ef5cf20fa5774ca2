// Fuzz target of the dBase importer: the bytes are a dBase file imported into a
// report of four typed columns, with prompts off; the first byte of the input picks
// the regional date order and the start row.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const std::string scratch = "/tmp/fuzz_import_dbase_" + std::to_string(getpid()) + ".dbf";
    FILE* f = std::fopen(scratch.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    const char16_t* orders[] = {u"0", u"1", u"2"};
    zvshrSetProfileString(u"intl", u"iDate", orders[data[0] % 3]);

    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(u"release 11;\r\ndetail(height=20)\r\n"
                                       u"table(column=(type=char(10) name=c dbname=\"c\")"
                                       u" column=(type=date name=day dbname=\"day\")"
                                       u" column=(type=number name=n dbname=\"n\")"
                                       u" column=(type=char(1) name=l dbname=\"l\"))",
                                       error, nullptr, 0);
    tfTableRowsOf(record);
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    const std::u16string path = zvshrUtf8ToUtf16(scratch);
    TFImportOptions options;
    options.source = path.c_str();
    options.flags = TF_IMPORT_FILE | TF_IMPORT_DBASE;
    options.startRow = 1 + (data[0] >> 2) % 3;
    tfImportRows(record, options);
    tfFree(record);
    return 0;
}
