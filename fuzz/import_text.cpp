// Fuzz target of the text importer: the first byte picks tab- or comma-separated text
// and the start row and column; the rest is imported once as a file (whose encoding
// the reader tells) and once as a string (the bytes as UTF-16LE) into a report of four
// typed columns, with prompts off so a value that does not convert stops the import.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/shr/wstr.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

namespace {

TFReportRecord* report() {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* r = tfCompile(u"release 11;\r\ndetail(height=20)\r\n"
                                  u"table(column=(type=long name=id dbname=\"id\")"
                                  u" column=(type=char(8) name=c dbname=\"c\" values=\"A\ta/N\tnull!/\")"
                                  u" column=(type=decimal(2) name=d dbname=\"d\")"
                                  u" column=(type=date name=day dbname=\"day\"))",
                                  error, nullptr, 0);
    tfTableRowsOf(r);
    r->state2 |= TF_STATE2_NO_USER_PROMPTS;
    return r;
}

const std::string& scratch() {
    static const std::string path = "/tmp/fuzz_import_text_" + std::to_string(getpid()) + ".txt";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    TFImportOptions options;
    const uint16_t format = mode & 1 ? TF_IMPORT_CSV : TF_IMPORT_TAB;
    options.startRow = 1 + (mode >> 1) % 3;
    options.startColumn = 1 + (mode >> 3) % 3;
    options.endColumn = (mode >> 5) % 5;

    FILE* f = std::fopen(scratch().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    const std::u16string path = zvshrUtf8ToUtf16(scratch());
    TFReportRecord* record = report();
    options.source = path.c_str();
    options.flags = uint16_t(TF_IMPORT_FILE | format);
    tfImportRows(record, options);
    tfFree(record);

    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) text.push_back(char16_t(data[i] | data[i + 1] << 8));
    text = text.c_str();   // a string source ends at its first NUL
    record = report();
    options.source = text.c_str();
    options.flags = uint16_t(TF_IMPORT_STRING | format);
    tfImportRows(record, options);
    tfFree(record);
    return 0;
}
