/*
 * The renderer front end's place in the engine: its save and import operations put
 * where the control's messages and the host's function tables reach them, and the
 * exports of include/tf_save_rows.h, and the input form and the posted page's action
 * of include/tf_web.h.
 */
#include "control/export_guard.h"
#include "control/renderer_front_end.h"
#include "rows/report_scope.h"
#include "model/handed_out.h"
#include "model/report_record.h"
#include "host/shr/heap.h"
#include "tf_save_rows.h"
#include "tf_web.h"
#include "web/html_page.h"
#include "web/ascii_renderer.h"
#include "web/data_array.h"
#include "web/drop_down_frames.h"
#include "web/html_action.h"
#include "web/import_file.h"
#include "web/js_file.h"
#include "web/save_as.h"

namespace {

constexpr int32_t kCrosstabRefused = -13;
constexpr int32_t kNoReportInScope = -14;
constexpr int32_t kArrayTaken = 0xC1;   // the flag bits an array must have to be taken

int32_t importInScope(TFReportRecord* record, const TFImportRequest* request) {
    if (tfIsCrosstabStyle(record->processing)) return kCrosstabRefused;
    TFReportScope scope(record, true);
    if (!scope.record()) return kNoReportInScope;
    return tfRendererImportFile(scope.record(), request);
}

int32_t saveInScope(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type) {
    TFReportScope scope(record);
    if (!scope.record()) return 0;
    return tfRendererSaveAsBlock(scope.record(), block, type);
}

std::u16string textOrNone(const char16_t* text) { return text ? text : u""; }

int32_t saveTextInScope(TFReportRecord* record, const TFTextSaveRequest& request) {
    TFReportScope scope(record);
    if (!scope.record()) return -1;
    TFTextSaveOptions options;
    options.separator = textOrNone(request.separator);
    options.quote = textOrNone(request.quote);
    options.lineEnd = textOrNone(request.lineEnd);
    options.keepLineBreaks = request.keepLineBreaks;
    options.encoding = request.encoding;
    return tfSaveReportAsText(scope.record(), textOrNone(request.fileName), options);
}

char16_t* dropDownHtml(TFReportRecord* record, const char16_t* columnName) {
    std::u16string html;
    if (!tfRenderDropDownHtml(record, columnName, &html)) return nullptr;
    return zvshrPoolStrDup(record->heap, html.c_str(), record->groupTag);
}

int32_t actionInScope(TFReportRecord* record, const char16_t* action, const char16_t* context) {
    TFReportScope scope(record);
    if (!scope.record()) return -5;
    return tfApplyHTMLAction(scope.record(), action, context);
}

// Set when the engine is loaded, before any report exists.
const bool frontEndPlaced = [] {
    tfSetRendererFrontEnd({saveInScope, importInScope, saveTextInScope, tfWriteJSFile, dropDownHtml, actionInScope});
    return true;
}();

}  // namespace

TF_EXPORT int32_t tfSaveAs(HWND__* window, const TFSaveAsRequest* request) {
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        return saveInScope(record, request, request ? request->type : 0);
    });
}

TF_EXPORT int32_t tfSaveAsAscii(HWND__* window, const char16_t* fileName, const char16_t* separator,
                                const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks) {
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        return saveTextInScope(record, {fileName, separator, quote, lineEnd, keepLineBreaks != 0, 2});
    });
}

TF_EXPORT int32_t tfSaveAsText(HWND__* window, const char16_t* fileName, const char16_t* separator,
                               const char16_t* quote, const char16_t* lineEnd, int32_t keepLineBreaks,
                               int32_t encoding) {
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        return saveTextInScope(record, {fileName, separator, quote, lineEnd, keepLineBreaks != 0, encoding});
    });
}

TF_EXPORT int32_t tfImportFile(TFReportRecord* record, intptr_t, const TFImportRequest* request) {
    return tfReportExport(record, int32_t(-5), [&](TFReportRecord* live) { return importInScope(live, request); });
}

TF_EXPORT int16_t tfSetDataArray(TFReportRecord* record, const TFHostDataArray* array) {
    return tfReportExport(record, int16_t(-5), [&](TFReportRecord* live) -> int16_t {
        if (!array || (array->flags & kArrayTaken) != kArrayTaken) return 0;
        TFReportScope scope(live, true);
        if (!scope.record()) return 0;
        return int16_t(tfRendererSetDataArray(scope.record(), *array));
    });
}

TF_EXPORT int32_t tfGenerateHTMLForm(HWND__* window, char16_t** form, char16_t** style, const char16_t* action,
                                     int32_t firstRow, int32_t lastRow, int32_t firstColumn, int32_t lastColumn,
                                     int32_t) {
    if (form) *form = nullptr;
    if (style) *style = nullptr;
    return tfWindowExport(window, int32_t(-5), [&](TFReportRecord* record) {
        TFReportScope scope(record);
        if (!scope.record() || !form || !style) return int32_t(-5);
        std::u16string formText, styleText;
        const int32_t answer = tfRendererGenerateHTMLForm(scope.record(), action ? action : u"", firstRow, lastRow,
                                                          firstColumn, lastColumn, &formText, &styleText);
        if (answer != 0) return answer;
        *form = tfHandOutText(record, zvshrPoolStrDup(record->heap, formText.c_str(), record->groupTag));
        *style = tfHandOutText(record, zvshrPoolStrDup(record->heap, styleText.c_str(), record->groupTag));
        return int32_t(0);
    });
}

TF_EXPORT int16_t tfSetHTMLAction(HWND__* window, const char16_t* action, const char16_t* context) {
    return tfWindowExport(window, int16_t(-5),
                          [&](TFReportRecord* record) { return int16_t(actionInScope(record, action, context)); });
}
