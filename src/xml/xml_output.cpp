/*
 * The XML outputs of the renderer front end (see xml_output.h).
 */
#include "xml/xml_output.h"

#include <memory>
#include <vector>

#include "definition/label_report.h"
#include "model/generated_documents.h"
#include "model/report_record.h"
#include "model/data_templates.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "web/xml_output_hook.h"
#include "xml/xml_adapter.h"
#include "xml/xml_encodings.h"
#include "xml/xml_renderer.h"
#include "xml/xslfo_output.h"

namespace {

// Each export here follows one path: set the label copies aside, build an export context, move it
// into a renderer, run that renderer through TFXMLRenderWalker, and take its text only if the run
// succeeded. Data and metadata are separate runs over separate contexts, because a renderer owns
// the context it is given. The save to a file holds back all writing until every text it needs
// exists. A static initializer at the end hands the functions to the hooks.
int kindOf(int32_t metadataType) { return metadataType == TF_XML_METADATA_SCHEMA ? 1 : 2; }

// The context of the data output: without a DTD of its own when the template
// entry brings its document type's parts.
std::unique_ptr<TFXMLExportContext> dataContext(TFReportRecord* record) {
    auto context = std::make_unique<TFXMLExportContext>(record);
    if (context->metadataType == TF_XML_METADATA_DTD)
        if (const CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(record)) {
            auto given = [&](TFXMLTemplateItem item) { return entry->text(item) && *entry->text(item); };
            // One non-empty part is enough to drop the generated DTD; null and empty parts count
            // as not given. A schema setting never gets here.
            if (given(TF_XMLT_PUBLICID) || given(TF_XMLT_SYSTEMID) || given(TF_XMLT_INTERNALSUBSET))
                context->metadataType = TF_XML_METADATA_NONE;
        }
    return context;
}

// For "C:\out\rows.xsd" the answer is "rows.xsd"; a path without a separator comes back whole.
std::u16string lastComponent(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

int32_t rowCount(TFReportRecord* record) {
    // A report without a table, a row store or a primary buffer counts as 0 rows, so that -1 stays
    // the mark of a failed save.
    TFTableRows* store = record->table ? tfTableRowsOf(record) : nullptr;
    return store && store->primary ? int32_t(store->primary->rowCount()) : 0;
}

// A metadata document of the type over a fresh context of the report.
std::unique_ptr<TFXMLRendererBase> metadataRenderer(TFReportRecord* record, int32_t type) {
    auto context = std::make_unique<TFXMLExportContext>(record);
    context->metadataType = type;
    if (type == TF_XML_METADATA_SCHEMA) return std::make_unique<TFXSDRenderer>(std::move(context));
    return std::make_unique<TFDTDRenderer>(std::move(context));
}

}  // namespace

int32_t tfXmlSaveFile(TFReportRecord* record, const std::u16string& fileName) {
    TFLabelCopiesAside aside(record->reportObject);
    auto context = dataContext(record);
    const int32_t type = context->metadataType;
    const bool apart = type != TF_XML_METADATA_NONE && context->metadataPlacement == TF_XML_METADATA_OWN_FILE;
    const std::u16string metadataFile = apart ? tfXmlSchemaFileName(fileName, kindOf(type)) : u"";
    // The location has to be set before the context moves into the renderer. Only the last
    // component goes in: saving "out/rows.xml" with a schema makes "out/rows.xsd" and the location
    // "rows.xsd", which still fits when both files are moved together.
    if (apart) context->schemaLocation = lastComponent(metadataFile);
    TFXMLRenderer data(std::move(context));
    if (FAILED(TFXMLRenderWalker(&data, record).Run())) return -1;
    std::unique_ptr<TFXMLRendererBase> metadata;
    if (apart) {
        metadata = metadataRenderer(record, type);
        if (FAILED(TFXMLRenderWalker(metadata.get(), record).Run())) return -1;
    }
    const std::u16string encoding = data.context()->outputEncoding;
    std::vector<ZVXmlTextFile> files(metadata ? 2 : 1);
    if (FAILED(data.TextForFile(encoding, &files[0]))) return -1;
    files[0].path = fileName;
    // The metadata file is written in the data file's encoding, and declares it.
    if (metadata) {
        // Without the fallback, an empty encoding would make the DTD renderer choose UTF-16LE on
        // its own.
        if (FAILED(metadata->TextForFile(encoding.empty() ? u"UTF-8" : encoding, &files[1]))) return -1;
        files[1].path = metadataFile;
    }
    // Both files or neither: a metadata file that cannot be written keeps the old
    // data file too.
    return SUCCEEDED(TFXML::WriteTextFiles(files)) ? rowCount(record) : -1;
}

bool tfGetXML(TFReportRecord* record, std::u16string* text) {
    TFLabelCopiesAside aside(record->reportObject);
    auto context = dataContext(record);
    if (context->metadataType != TF_XML_METADATA_NONE && context->metadataPlacement == TF_XML_METADATA_OWN_FILE) {
        const std::u16string root = context->dataRootName.empty() ? u"data" : context->dataRootName;
        // A text has no file name to derive from, so the root name stands in: "data" with a schema
        // gives "data.xsd".
        context->schemaLocation = tfXmlSchemaFileName(root, kindOf(context->metadataType));
    }
    TFXMLRenderer data(std::move(context));
    return SUCCEEDED(TFXMLRenderWalker(&data, record).Run()) && SUCCEEDED(data.SaveToText(text));
}

bool tfGetXMLSchema(TFReportRecord* record, std::u16string* text) {
    TFLabelCopiesAside aside(record->reportObject);
    auto renderer = metadataRenderer(record, TF_XML_METADATA_SCHEMA);
    return SUCCEEDED(TFXMLRenderWalker(renderer.get(), record).Run()) && SUCCEEDED(renderer->SaveToText(text));
}

bool tfGetXMLDTD(TFReportRecord* record, std::u16string* text) {
    TFLabelCopiesAside aside(record->reportObject);
    auto renderer = metadataRenderer(record, TF_XML_METADATA_DTD);
    return SUCCEEDED(TFXMLRenderWalker(renderer.get(), record).Run()) && SUCCEEDED(renderer->SaveToText(text));
}

namespace {

// Set when the engine is loaded, before any report exists.
const bool xmlOutputPlaced = [] {
    // The lists are filled by position, and several functions share one signature, so a swapped
    // pair would compile and answer with the wrong document.
    tfSetXmlOutputHooks({tfXmlSaveFile, tfXslFoSaveFile});
    tfSetGeneratedDocuments({tfGetXML, tfGetXMLSchema, tfGetXMLDTD, nullptr, nullptr, nullptr, tfGetXSLFO, nullptr});
    return true;
}();

}  // namespace
