/*
 * The import entry (see import_entry.h).
 */
#include "import/import_entry.h"

#include <memory>
#include <string_view>

#include "host/shr/wstr.h"
#include "import/import_dbase.h"
#include "import/import_text.h"
#include "import/import_xml.h"
#include "model/graph_hooks.h"

// Chooses the importer for a source and runs it on a report. tfImportRows first replaces a
// by-extension request with a file source and the format found here, then builds the matching
// importer, which lives until the call returns. Row graphs are dropped after an import that
// answers a positive count.
uint16_t tfImportFormatByExtension(const char16_t* path) {
    if (!path) return 0;
    std::u16string_view name(path);
    size_t dot = name.rfind(u'.');
    size_t slash = name.find_last_of(u"/\\");
    // A dot before the last slash belongs to a folder: "v1.2/data" has no extension.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return 0;
    const char16_t* extension = path + dot;
    if (_wcsicmp(extension, u".txt") == 0) return TF_IMPORT_TAB;
    if (_wcsicmp(extension, u".csv") == 0) return TF_IMPORT_CSV;
    if (_wcsicmp(extension, u".dbf") == 0) return TF_IMPORT_DBASE;
    if (_wcsicmp(extension, u".xml") == 0) return TF_IMPORT_XML;
    return 0;
}

int32_t tfImportRows(TFReportRecord* record, const TFImportOptions& options) {
    if (!record) return TF_IMPORT_BAD_RANGE;
    TFImportOptions resolved = options;
    if (resolved.flags & TF_IMPORT_BY_EXTENSION) {
        uint16_t format = tfImportFormatByExtension(resolved.source);
        if (!format) return TF_IMPORT_BAD_RANGE;
        // Format bits the caller set are cleared, so the extension alone decides. The by-extension
        // bit goes too, as the request is now settled.
        resolved.flags = uint16_t((resolved.flags & ~(TF_IMPORT_BY_EXTENSION | TF_IMPORT_FORMATS)) |
                                  TF_IMPORT_FILE | format);
    }
    std::unique_ptr<TFImportData> importer;
    // dBase wins over the other format bits, and CSV together with XML goes to the text importer,
    // which agrees with the order the base constructor tests them in.
    if (resolved.flags & TF_IMPORT_DBASE)
        importer = std::make_unique<TFImportDataDBF>(record, resolved);
    else if ((resolved.flags & (TF_IMPORT_XML | TF_IMPORT_CSV)) == TF_IMPORT_XML)
        importer = std::make_unique<TFImportDataXML>(record, resolved);
    else
        importer = std::make_unique<TFImportDataTXT>(record, resolved);
    const int32_t imported = importer->Import();
    // The graphs made from the rows are made again with the imported ones.
    if (imported > 0) tfDestroyRowGraphs(record);
    return imported;
}
