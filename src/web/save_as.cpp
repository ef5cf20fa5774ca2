/*
 * The renderer front end's save (see save_as.h).
 */
#include "web/save_as.h"

#include <algorithm>
#include <cstdlib>

#include "control/cursor_guard.h"
#include "dialogs/save_rows_dialog.h"
#include "crosstab/crosstab_state.h"
#include "host/shr/data_writer.h"
#include "host/shr/file.h"
#include "model/report_message.h"
#include "model/report_record.h"
#include "paint/print/pdf_output.h"
#include "reportfile/tlr_operations.h"
#include "tf_report_file.h"
#include "web/html_page.h"
#include "web/metafile_save.h"
#include "web/save_rows.h"
#include "web/xml_output_hook.h"

namespace {

constexpr int kWaitCursor = 32514;
constexpr int16_t kMsgOutputNotSupported = 3300;
constexpr uint16_t kCrosstabProcessing = 4;

// The writer format of a type the data road saves; 0 for another type.
int32_t dataFormatOf(int32_t type) {
    switch (type) {
    case TF_SAVE_CLIPBOARD: return ZV_DATA_CLIPBOARD;
    case TF_SAVE_EXCEL5: return ZV_DATA_EXCEL5;
    case TF_SAVE_EXCEL8: return ZV_DATA_EXCEL8;
    default: return type >= TF_SAVE_EXCEL && type <= 10 ? type : 0;
    }
}

// Whether the type goes to a writer of its own (not the text data road).
bool hasOwnWriter(int32_t type) { return type >= TF_SAVE_EXCEL && type <= TF_SAVE_ENHANCED_METAFILE; }

// A name and a type complete the request; the clipboard needs no name. Otherwise
// the Save Rows As dialog asks.
bool targetKnown(const TFSaveRowsRequest& request) {
    if (request.type == TF_SAVE_CLIPBOARD) return true;
    return request.type != TF_SAVE_ASK && !request.fileName.empty();
}

}  // namespace

TFSaveRowsRequest::TFSaveRowsRequest(const std::u16string& name, int32_t givenType, int32_t givenEncoding)
    : fileName(name), type(givenType), encoding(givenEncoding) {
    if (type == TF_SAVE_REDUCED_LIST) {
        type = TF_SAVE_ASK;
        reducedList = true;
    } else if (type < 0) {
        type = -type;
        flags |= TF_SAVE_HEADINGS;
    }
}

namespace {

// Asks for the file and type in the Save Rows As dialog; false when the report has
// no window or the person chose none.
bool askTarget(TFReportRecord* record, TFSaveRowsRequest& request) {
    if (!record->window) return false;
    TFSaveRowsChoice choice;
    choice.fileName = request.fileName;
    choice.type = request.type;
    choice.flags = request.flags & (TF_SAVE_HEADINGS | TF_SAVE_EXCEL_DIALOG);
    choice.encoding = request.encoding;
    choice.reducedList = request.reducedList;
    if (!tfSaveRowsAsDialog(record, choice)) return false;
    request.fileName = choice.fileName;
    request.type = choice.type;
    request.flags = (request.flags & ~(TF_SAVE_HEADINGS | TF_SAVE_EXCEL_DIALOG)) | choice.flags;
    request.encoding = choice.encoding;
    return true;
}

}  // namespace

int32_t tfRendererSaveAs(TFReportRecord* record, TFSaveRowsRequest& request) {
    if (!targetKnown(request) && !askTarget(record, request)) return -2;
    TFCursor wait(kWaitCursor);
    const int32_t type = request.type;
    if (type == TF_SAVE_REPORT_FILE) {
        // A file that cannot be made is a failure, never "0 rows saved".
        // A report without rows saves too: only a file not made fails.
        bool made = false;
        const int32_t answer = tfSaveAsReportFile(record, request.fileName.c_str(), &made);
        return answer == 0 && !made ? -1 : answer;
    }
    if (type == TF_SAVE_WINDOWS_METAFILE || type == TF_SAVE_ENHANCED_METAFILE)
        return tfSaveReportAsMetafile(record, request.fileName, type == TF_SAVE_ENHANCED_METAFILE);
    if (type == TF_SAVE_PDF) {
        // A crosstab prints as itself but takes the PDF settings of its source report.
        TFReportRecord* settings =
            record->processing == kCrosstabProcessing && record->crosstab ? record->crosstab->source : nullptr;
        return tfSaveAsPdfFile(record, request.fileName, settings);
    }
    if (type == TF_SAVE_HTML_TABLE || type == TF_SAVE_HTML)
        return tfSaveReportAsHtml(record, request.fileName, type == TF_SAVE_HTML, request.encoding);
    if (type == TF_SAVE_XML) return tfXmlOutputHooks().saveFile(record, request.fileName);
    if (type == TF_SAVE_XSLFO) return tfXmlOutputHooks().saveXslFo(record, request.fileName);
    const int32_t format = hasOwnWriter(type) ? dataFormatOf(type) : ZV_DATA_TAB_TEXT;
    if (format == ZV_DATA_TAB_TEXT || format == ZV_DATA_CSV || format == ZV_DATA_DIF || format == ZV_DATA_SQL)
        request.flags |= TF_SAVE_TEXT_TYPE;
    uint32_t writerFlags = 0;
    if (request.flags & TF_SAVE_HEADINGS) writerFlags |= ZV_DATA_HEADINGS;
    if (request.flags & TF_SAVE_QUOTE_NAMES) writerFlags |= ZV_DATA_QUOTE_NAMES;
    return tfSaveRowsAsData(record, request.fileName, format, writerFlags, request.encoding);
}

int32_t tfRefuseUnbuiltOutput(TFReportRecord* record, const char16_t* output) {
    tfShowReportMessage(record, kMsgOutputNotSupported, {output});
    return -1;
}

int32_t tfRendererSaveAsBlock(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type) {
    if (!block) {
        TFSaveRowsRequest request(u"", type, ZV_ENCODING_UTF16LE);
        return tfRendererSaveAs(record, request);
    }
    const char16_t* end = std::find(block->fileName, block->fileName + 256, u'\0');
    // A name that fills the block without its terminator is refused, never cut.
    if (end == block->fileName + 256) return -1;
    TFSaveRowsRequest request(std::u16string(block->fileName, end), block->type, block->encoding);
    return tfRendererSaveAs(record, request);
}
