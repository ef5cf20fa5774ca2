/*
 * The entries to the renderer front end (see renderer_front_end.h).
 */
#include "control/renderer_front_end.h"

namespace {

// Forwards calls through a process-wide table of function pointers and one separate page-action
// pointer, handing the arguments on unchanged. Both start out null, and an entry whose pointer is
// null answers with its own failure number instead of calling. The two setters may therefore run
// in either order, and a table may be filled only in part.
TFRendererFrontEnd frontEndOperations{};
TFHtmlActionEntry htmlActionEntry = nullptr;

}  // namespace

// The table is copied whole, so the caller's struct need not outlive the call, and a slot left
// null replaces one that was set before.
void tfSetRendererFrontEnd(const TFRendererFrontEnd& frontEnd) { frontEndOperations = frontEnd; }

int32_t tfControlSaveAs(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type) {
    return frontEndOperations.saveAs ? frontEndOperations.saveAs(record, block, type) : -1;
}

int32_t tfControlGenJSFile(const char16_t* fileName, const int32_t* options) {
    return frontEndOperations.genJSFile ? frontEndOperations.genJSFile(fileName, options) : int32_t(0x80004005);
}

int32_t tfControlSaveText(TFReportRecord* record, const TFTextSaveRequest& request) {
    return frontEndOperations.saveText ? frontEndOperations.saveText(record, request) : -1;
}

int32_t tfControlImportFile(TFReportRecord* record, const TFImportRequest* request) {
    return frontEndOperations.importFile ? frontEndOperations.importFile(record, request) : -3;
}

void tfSetHtmlActionEntry(TFHtmlActionEntry entry) { htmlActionEntry = entry; }

int32_t tfControlHtmlAction(TFReportRecord* record, const char16_t* action, const char16_t* context) {
    return htmlActionEntry ? htmlActionEntry(record, action, context) : -5;
}
