/*
 * The renderer front end's save: a report's rows (or the whole report) written into
 * a file of one of the save dialog's types, or onto the clipboard. The request keeps
 * the whole file name; the type is normalised (a negative type asks for headings,
 * 999 for the dialog's reduced list), a missing name or type is asked for
 * through the Save Rows As dialog, and the type picks the writer.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;
struct TFSaveAsRequest;

// Save types.
enum : int32_t {
    TF_SAVE_ASK = 0,
    TF_SAVE_EXCEL = 1,
    TF_SAVE_TEXT = 2,
    TF_SAVE_CSV = 3,
    TF_SAVE_CLIPBOARD = 11,
    TF_SAVE_REPORT_FILE = 12,
    TF_SAVE_WINDOWS_METAFILE = 13,
    TF_SAVE_HTML_TABLE = 14,
    TF_SAVE_EXCEL5 = 15,
    TF_SAVE_HTML = 16,
    TF_SAVE_XML = 17,
    TF_SAVE_XSLFO = 18,
    TF_SAVE_PDF = 19,
    TF_SAVE_EXCEL8 = 20,
    TF_SAVE_ENHANCED_METAFILE = 21,
    TF_SAVE_REDUCED_LIST = 999,
};

// Request flags.
enum : uint32_t {
    TF_SAVE_HEADINGS = 1,
    TF_SAVE_QUOTE_NAMES = 2,
    TF_SAVE_EXCEL_DIALOG = 4,
    TF_SAVE_TEXT_TYPE = 8,
};

// A save for the duration of one call.
struct TFSaveRowsRequest {
    std::u16string fileName;
    int32_t type = 0;
    uint32_t flags = 0;
    int32_t encoding = 0;
    bool reducedList = false;

    TFSaveRowsRequest(const std::u16string& name, int32_t givenType, int32_t givenEncoding);
};

// The number of rows written; -1 when the save failed (nothing written, an old
// file kept), -2 when it was refused before writing (no name or type, and the
// report has no window to ask in or the person chose no file).
int32_t tfRendererSaveAs(TFReportRecord* record, TFSaveRowsRequest& request);

// The save of a caller's request block (its name ends at its terminator), or, for a
// null block, of `type` with no name and encoding 8 (message 0x519).
int32_t tfRendererSaveAsBlock(TFReportRecord* record, const TFSaveAsRequest* block, int32_t type);

// Tells the person at the report that `output` (a name such as "XML") is not an
// output of this engine; answers -1, the answer of a save that wrote nothing.
int32_t tfRefuseUnbuiltOutput(TFReportRecord* record, const char16_t* output);
