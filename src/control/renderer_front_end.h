/*
 * The way from the control's messages and the host's function tables to the
 * renderer front end (the save of rows, of the layout as text, the import of files and
 * the client script library file of web pages), which lies above
 * them: the front end puts its operations here when the engine is loaded, and the
 * control's message 0x519 and 0x530 and the table slots call them through these
 * entries.
 */
#pragma once
#include <cstdint>

struct TFImportRequest;
struct TFReportRecord;
struct TFSaveAsRequest;

// A plain-text save: the file name, the separator after every field, the quote
// around every field, the line end, whether line breaks in a field stay, and the
// encoding code of the file. Null texts are none.
struct TFTextSaveRequest {
    const char16_t* fileName;
    const char16_t* separator;
    const char16_t* quote;
    const char16_t* lineEnd;
    bool keepLineBreaks;
    int32_t encoding;
};

struct TFRendererFrontEnd {
    // A save of a request block, or of `type` with no name when the block is null.
    int32_t (*saveAs)(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type);
    // An import of a request (null: the import dialog would ask).
    int32_t (*importFile)(TFReportRecord* record, const TFImportRequest* request);
    // The plain-text layout of the report into a file.
    int32_t (*saveText)(TFReportRecord* record, const TFTextSaveRequest& request);
    // The client script library file of web pages (tfGenJSFile's seven options).
    int32_t (*genJSFile)(const char16_t* fileName, const int32_t* options);
};

void tfSetRendererFrontEnd(const TFRendererFrontEnd& frontEnd);

// The save of message 0x519 and of the semantic table; -1 (nothing saved) in a
// program built without the front end.
int32_t tfControlSaveAs(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type);
// The plain-text save of the semantic table; -1 without the front end.
int32_t tfControlSaveText(TFReportRecord* record, const TFTextSaveRequest& request);
// The client script library file of the external table: tfGenJSFile's answer, or
// 0x80004005 (nothing written) without the front end.
int32_t tfControlGenJSFile(const char16_t* fileName, const int32_t* options);
// The import of message 0x530; -3 (no importer) without the front end.
int32_t tfControlImportFile(TFReportRecord* record, const TFImportRequest* request);

// The page action of a posted-back web page (the action name and the page's context),
// placed by the front end apart from its other operations: its answer, or -5 (nothing
// applied) in a program built without the front end.
using TFHtmlActionEntry = int32_t (*)(TFReportRecord* record, const char16_t* action, const char16_t* context);
void tfSetHtmlActionEntry(TFHtmlActionEntry entry);
int32_t tfControlHtmlAction(TFReportRecord* record, const char16_t* action, const char16_t* context);
