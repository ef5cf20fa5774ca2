/*
 * The renderer front end's import (see import_file.h).
 */
#include "web/import_file.h"

#include <string>

#include "control/cursor_guard.h"
#include "dialogs/save_rows_dialog.h"
#include "host/shr/file.h"
#include "import/import_data.h"
#include "import/import_entry.h"
#include "model/report_record.h"
#include "tf_save_rows.h"

namespace {

constexpr int kWaitCursor = 32514;
constexpr int32_t kByExtensionMissing = -8;

// The format bit the flags name, the first of text, XML, dBase and CSV; 0 for none.
uint16_t formatOf(int32_t flags) {
    for (uint16_t format : {TF_IMPORT_TAB, TF_IMPORT_XML, TF_IMPORT_DBASE, TF_IMPORT_CSV})
        if (flags & format) return format;
    return 0;
}

const char16_t* extensionOf(uint16_t format) {
    switch (format) {
    case TF_IMPORT_XML: return u".xml";
    case TF_IMPORT_DBASE: return u".dbf";
    case TF_IMPORT_CSV: return u".csv";
    default: return u".txt";
    }
}

// Probes by opening the file and releasing it at once; a failure for whatever reason counts as not
// there.
bool fileOpens(TFReportRecord* record, const std::u16string& name) {
    ZVFile* file = zvshrFileOpen(record->heap, record->groupTag, name.c_str());
    if (!file) return false;
    zvshrFileRelease(file);
    return true;
}

}  // namespace

int32_t tfRendererImportFile(TFReportRecord* record, const TFImportRequest* request) {
    // Without a request, or a file request without a name, the import dialog asks;
    // a file chosen without a request is imported by its extension.
    const TFImportRequest byExtension{nullptr, TF_IMPORT_BY_EXTENSION};
    const bool named = request && request->fileName && *request->fileName;
    // The by-extension request must equal the whole low 16 bits, while the file bit counts in any
    // combination.
    const bool fromFile = !request || (request->flags & TF_IMPORT_FILE) || (request->flags & 0xFFFF) == TF_IMPORT_BY_EXTENSION;
    std::u16string name = named ? std::u16string(request->fileName) : std::u16string();
    if (!named && fromFile) {
        // Without a window no dialog can be shown, so the import ends with 0, the same answer as a
        // cancelled dialog.
        if (!record->window) return 0;
        name = tfImportFileDialog(record);
        if (name.empty()) return 0;
    }
    // Replaced only now, because the tests above need to see that no request was given.
    if (!request) request = &byExtension;
    TFCursor wait(kWaitCursor);
    uint16_t format = formatOf(request->flags);
    const uint16_t kind = uint16_t(request->flags & 0xFFFF);
    uint16_t source = kind & (TF_IMPORT_CLIPBOARD | TF_IMPORT_STRING | TF_IMPORT_FILE);
    if (format) {
        // A name is completed only when it has no dot anywhere and does not open as it stands:
        // "orders" with the CSV bit becomes "orders.csv", but a dot in a folder name also prevents
        // this.
        if ((source & TF_IMPORT_FILE) && name.find(u'.') == std::u16string::npos && !fileOpens(record, name))
            name += extensionOf(format);
    } else if (kind == TF_IMPORT_BY_EXTENSION) {
        format = tfImportFormatByExtension(name.c_str());
        if (!format) return kByExtensionMissing;
        source = TF_IMPORT_FILE;
    } else if (kind == TF_IMPORT_CLIPBOARD || kind == TF_IMPORT_STRING || kind == TF_IMPORT_FILE) {
        // A single source bit without a format means tabbed text; two source bits together, or
        // none, match no branch and are refused below.
        format = TF_IMPORT_TAB;
    } else {
        return TF_IMPORT_BAD_RANGE;
    }
    TFImportOptions options;
    // Points into the local name, which therefore has to live until tfImportRows returns. The
    // request's fileName text is passed on for every source kind, and is empty when none was
    // given.
    options.source = name.c_str();
    options.flags = uint16_t(format | source);
    return tfImportRows(record, options);
}
