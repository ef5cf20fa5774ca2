/*
 * Fuzz target of the Describe and Modify engines: arbitrary bytes, read as UTF-8,
 * are run as a Modify request and then as a Describe request on a small report with
 * layout objects and rows. Neither may crash; Describe always answers, and the report
 * still writes its definition afterwards.
 */
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"

namespace {

const char16_t* const kDefinition =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=10)\r\ndetail(height=30)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=nm dbname=\"t.nm\")"
    u" retrieve=\"select id, nm from t\")\r\n"
    u"group(level=1 header.height=5 trailer.height=6 by=(\"id\"))\r\n"
    u"data(1, \"a\", null, null, )\r\n"
    u"text(band=header name=t1 text=\"T\" x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
    u"column(band=detail id=2 name=nm x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string request = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    if (!record) abort();
    tfReportTextFree(record, tfModifyReport(record, request.c_str()));
    char16_t* answer = tfDescribeReport(record, request.c_str());
    if (!answer) abort();
    tfReportTextFree(record, answer);
    if (tfReportSyntaxText(record, nullptr, 0) == 0) abort();
    tfFree(record);
    return 0;
}
