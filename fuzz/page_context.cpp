/*
 * Fuzz target of the posted-back page context: the first byte picks a page action,
 * the rest, read as UTF-8, is the context, applied to a small report with rows. No
 * input may crash or leak; a context the reader refuses, or one naming a column or
 * value the report does not take, answers -5 and leaves every row as it was.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "web/context/web_context_reader.h"
#include "web/html_action.h"

namespace {

const char16_t* const kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(20) name=nm dbname=\"t.nm\" update=yes)"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\" update=yes)"
    u" column=(type=date name=day dbname=\"t.day\" update=yes) update=\"t\")\r\n"
    u"htmlgen(pageSize=\"2\")\r\n"
    u"column(band=detail id=2 name=nm x=\"1\" y=\"2\" height=\"3\" width=\"4\" tabsequence=10)\r\n"
    u"data(1, \"a\", 1.5, 2020-01-31, 2, \"b~\"'\", null, null, 3, \"c\", 3, 2021-02-03)\r\n";

const char16_t* const kActions[] = {u"", u"PageNext", u"InsertRow", u"DeleteRow", u"AppendRow",
                                    u"Sort", u"QueryModeOn", u"pagelast"};

// Every row of the three buffers, with its status and items.
std::u16string rows(TFReportRecord* record) {
    std::u16string out;
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
        const int32_t count = buffer ? int32_t(buffer->rowCount()) : 0;
        for (int32_t row = 1; row <= count; ++row) {
            out += char16_t(u'0' + kind);
            out += char16_t(tfReportGetItemStatus(record, row, 0, kind) + u'0');
            for (int32_t column = 1; column <= 4; ++column) {
                char16_t text[64] = {};
                tfReportGetItemString(record, row, column, text, 64, kind, false);
                out += u'|';
                out += text;
            }
            out += u'\n';
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char16_t* action = kActions[data[0] % (sizeof kActions / sizeof kActions[0])];
    // The context as the export takes it: a text up to its first NUL.
    std::u16string context = zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    context.resize(std::u16string_view(context.c_str()).size());
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    if (!record || tfLoadDefinitionRows(record) != 3) abort();

    bool refused = false;
    {
        TFWebContextReader reader(record->heap);
        refused = !context.empty() && (!reader.Parse(context.c_str()) || reader.Check(record) != 0);
    }
    const std::u16string before = rows(record);
    const int32_t answer = tfApplyHTMLAction(record, action, context.c_str());
    if (refused && (answer != -5 || rows(record) != before)) abort();
    tfFree(record);
    return 0;
}
