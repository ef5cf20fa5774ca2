/*
 * The importers as a graph import reads them (graph/engine/row_source.h): the text,
 * dBase and XML importers made without a report, on an allocator of their own for
 * the call, three fields a row from the start column.
 */
#include <memory>

#include "graph/engine/row_source.h"
#include "host/shr/heap.h"
#include "import/import_dbase.h"
#include "import/import_entry.h"
#include "import/import_text.h"
#include "import/import_xml.h"

namespace {

// Presents an importer to the graph code through the row source interface: calls are passed
// straight on, and a field's text is copied into the caller's string. makeRows fills the import
// options from the request and builds the importer with a null report, so nothing is stored in a
// table and the graph side drives the reading itself. The calls are registered while static
// objects are initialised.
class ImporterRows : public BGRRowSource {
public:
    explicit ImporterRows(std::unique_ptr<TFImportData> importer) : importer_(std::move(importer)) {}
    int Open() override { return importer_->Open(); }
    int Close() override { return importer_->Close(); }
    int32_t StartRow() const override { return importer_->startRow(); }
    int32_t EndRow() const override { return importer_->endRow(); }
    int SkipToStartColumn() override { return importer_->SkipLeadingFields(); }
    int ReadField(std::u16string& text) override {
        char16_t* field = nullptr;
        const int answer = importer_->NextField(&field);
        text.assign(field ? field : u"");
        // The block came from the importer's heap and must go back to it. A null field, as at the
        // end of a line, has already become an empty string, so callers tell the two apart by the
        // answer.
        if (field) zvshrPoolFree(importer_->heap(), field);
        return answer;
    }
    int NextRow() override { return importer_->NextLine(); }

private:
    std::unique_ptr<TFImportData> importer_;
};

std::unique_ptr<BGRRowSource> makeRows(BGRImporter kind, const BGRRowRequest& request) {
    TFImportOptions options;
    options.source = request.source;
    // The request's kind holds the TF_IMPORT_* source and format bits, while the kind argument
    // picks the class. A Text importer still needs the CSV bit here to split at commas.
    options.flags = request.kind;
    options.startRow = request.firstRow;
    options.endRow = request.lastRow;
    options.startColumn = request.firstColumn;
    options.endColumn = request.lastColumn;
    std::unique_ptr<TFImportData> importer;
    switch (kind) {
    case BGRImporter::Dbase: importer = std::make_unique<TFImportDataDBF>(nullptr, options); break;
    case BGRImporter::Xml: importer = std::make_unique<TFImportDataXML>(nullptr, options); break;
    case BGRImporter::Text: importer = std::make_unique<TFImportDataTXT>(nullptr, options); break;
    }
    return std::make_unique<ImporterRows>(std::move(importer));
}

const BGRRowSourceCalls kCalls{makeRows, tfImportFormatByExtension};

// The variable exists for its initialiser, which registers the table. It must stay below kCalls,
// since objects in one source file are initialised in order of definition.
const bool rowsPlaced = [] {
    bgrPlaceRowSourceCalls(&kCalls);
    return true;
}();

}  // namespace
