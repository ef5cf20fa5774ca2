/*
 * The XML outputs of a report (see xml_renderer.h).
 */
#include "xml/xml_renderer.h"

#include <algorithm>
#include <vector>

#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "model/data_templates.h"
#include "objects/object_lookup.h"
#include "xml/group_template_parser.h"
#include "xml/schema_template_parser.h"
#include "xml/template_parser.h"
#include "xml/xml_adapter.h"
#include "xml/xml_encodings.h"

namespace {

// Turns a report into XML text in two stages. Render makes sure the context holds a template,
// building a default one if needed, and the subclass's RunTemplate loads it into a scratch
// document and lets a parser fill the context. TextForFile and SaveToText then read the result
// from that context, so they belong after a run. A parse that fails sets the context's failed
// flag, and the saves answer E_FAIL from then on. The walker wraps a run to protect the report's
// current row.
constexpr uint16_t kNestedOnlyProcessing = 5;

// "<name>text</name>".
std::u16string leaf(const std::u16string& name, const std::u16string& text) {
    return u"<" + name + u">" + text + u"</" + name + u">";
}

// Whether the default template takes the column: not computed, no blob, not removed.
bool takesColumn(const TFTableColumn& column) {
    return column.name && !column.computeText && column.type != TF_COL_BLOB && !(column.flags & TF_COLF_DELETED);
}

// The nested-report objects of every band, in band order.
std::vector<TFObjectRecord*> nestedReports(TFReportRecord* record) {
    std::vector<TFObjectRecord*> found;
    auto band = [&](TFBandRecord* b) {
        // This loop runs at most once and serves as the null test; bands linked after b are not
        // followed, which is why the header bands have a loop of their own.
        for (; b; b = nullptr)
            for (TFObjectRecord* o = b->firstObject; o; o = o->next)
                if (o->kind == TF_OBJ_REPORT) found.push_back(o);
    };
    for (TFBandRecord* h = record->headerBands; h; h = h->next) band(h);
    band(record->detailBand);
    band(record->summaryBand);
    band(record->footerBand);
    return found;
}

}  // namespace

// record_ must stay declared before context_: members are initialised in declaration order, and
// the record has to be read before the context is moved from. The context must not be null.
TFXMLRendererBase::TFXMLRendererBase(std::unique_ptr<TFXMLExportContext> context)
    : record_(context->record), context_(std::move(context)) {}

TFXMLRendererBase::~TFXMLRendererBase() = default;

HRESULT TFXMLRendererBase::Render() {
    if (context_->templateText.empty()) {
        if (context_->dataRootName.empty())
            context_->dataRootName = record_->libraryEntry && *record_->libraryEntry ? record_->libraryEntry : u"data";
        context_->templateText = BuildDefaultTemplate(context_->dataRootName);
    }
    return RunTemplate();
}

// Each column's element has the column name as its text too. Without groups, root "data" and
// columns id and city give one data_row marked "detail" that holds both.
std::u16string TFXMLRendererBase::BuildDefaultTemplate(const std::u16string& root) const {
    std::u16string text = u"<?xml version=\"" + context_->version + u"\" encoding=\"" + kTfXmlDefaultEncoding +
                          u"\" standalone=\"no\"?><" + root + u">";
    const TFTableBlock* table = record_->table;
    if (record_->processing == kNestedOnlyProcessing) {
        for (TFObjectRecord* o : nestedReports(record_)) {
            const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(o);
            if (nested->dataObject && o->name) text += leaf(nested->dataObject, o->name);
        }
    } else if (!record_->groups) {
        text += u"<" + root + u"_row __zvband=\"detail\">";
        for (uint16_t c = 1; table && c < table->descriptorCount; ++c)
            if (takesColumn(table->columns[c])) text += leaf(table->columns[c].name, table->columns[c].name);
        text += u"</" + root + u"_row>";
    } else {
        std::vector<uint16_t> keys;
        text += u"<" + root + u"_row>";
        int level = 0;
        for (TFGroupRecord* g = record_->groups; g; g = g->next) {
            ++level;
            for (uint16_t i = 0; i < g->byCount; ++i) {
                uint16_t c = g->by[i].column;
                if (c == 0 && g->by[i].value && g->by[i].value->text)
                    c = tfFindColumnByName(record_, g->by[i].value->text);
                if (!table || c < 1 || c >= table->descriptorCount || !table->columns[c].name) continue;
                TFObjectRecord* shown = tfFindObjectByXmlName(record_, table->columns[c].name);
                // A key that no column object shows is left out here and not noted in keys, so it
                // can still appear among the detail columns.
                if (!shown || shown->kind != TF_OBJ_COLUMN) continue;
                text += leaf(table->columns[c].name, table->columns[c].name);
                keys.push_back(c);
            }
            // Each level opens inside the one before, after its own keys. Groups on country and
            // then city give data_row with country, data_group1 marked "group" with city, and
            // data_group2 marked "detail" with the other columns. Only the last digit of the level
            // goes into the name, so level 11 is again data_group1.
            text += u"<" + root + u"_group" + std::u16string(1, u'0' + level % 10) + u" __zvband=\"" +
                    (g->next ? u"group" : u"detail") + u"\">";
        }
        for (uint16_t c = 1; table && c < table->descriptorCount; ++c)
            if (takesColumn(table->columns[c]) && std::find(keys.begin(), keys.end(), c) == keys.end())
                text += leaf(table->columns[c].name, table->columns[c].name);
        // The levels close from the innermost outwards, with the same digit rule as the opening
        // names, or the template would not be well formed.
        for (int n = level; n >= 1; --n) text += u"</" + root + u"_group" + std::u16string(1, u'0' + n % 10) + u">";
        text += u"</" + root + u"_row>";
    }
    return text + u"</" + root + u">";
}

HRESULT TFXMLRenderer::RunTemplate() {
    if (context_->templateText.empty()) return S_OK;
    TFXML scratch;
    HRESULT hr = scratch.LoadXML(context_->templateText);
    if (FAILED(hr)) {
        std::u16string error;
        scratch.GetParseErrorText(&error);
        if (!error.empty()) {
            // The record holds one error text on its heap, so the old one is freed before the new
            // one is stored. An empty error text leaves the old one in place.
            if (record_->xmlError) zvshrPoolFree(record_->heap, record_->xmlError);
            record_->xmlError = zvshrPoolStrDup(record_->heap, error.c_str(), 0);
        }
        context_->failed = true;
        return hr;
    }
    std::unique_ptr<TFXMLTFTemplateParser> parser;
    if (record_->groups && context_->headGroups) parser = std::make_unique<TFXMLTFGroupTemplateParser>(context_.get());
    else parser = std::make_unique<TFXMLTFTemplateParser>(context_.get());
    hr = parser->Parse(&scratch);
    // Metadata goes inside only after the data has been parsed; with TF_XML_METADATA_OWN_FILE it
    // is left out, and tfXmlSaveFile makes it in a second run.
    if (SUCCEEDED(hr) && context_->metadataType != TF_XML_METADATA_NONE &&
        context_->metadataPlacement == TF_XML_METADATA_INSIDE && context_->document())
        hr = parser->WriteMetadata(&scratch, context_->document(), 0);
    if (FAILED(hr)) context_->failed = true;
    return hr;
}

void TFXMLRenderer::PrepareDocumentType() {
    TFXML* document = context_->document();
    if (!document) return;
    const CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(record_);
    std::u16string subset;
    // A non-empty subset in the template entry wins over the generated DTD. When both are empty
    // the document type stays as it is.
    if (entry && entry->text(TF_XMLT_INTERNALSUBSET) && *entry->text(TF_XMLT_INTERNALSUBSET))
        subset = entry->text(TF_XMLT_INTERNALSUBSET);
    else subset = context_->dtdText;
    if (subset.empty()) return;
    ZVXmlNode* doctype = nullptr;
    document->SetInternalSubset(u"[" + subset + u"]", &doctype);
}

HRESULT TFXMLRendererBase::SaveToFile(const std::u16string& fileName, const std::u16string& encoding) {
    ZVXmlTextFile file;
    if (HRESULT hr = TextForFile(encoding, &file); FAILED(hr)) return hr;
    file.path = fileName;
    return TFXML::WriteTextFiles({file});
}

HRESULT TFXMLRenderer::TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) {
    TFXML* document = context_->document();
    if (!document || context_->failed) return E_FAIL;
    // This has to come before the text is made, or the internal subset would be missing from it.
    PrepareDocumentType();
    return document->TextForFile(encoding, context_->includeWhitespace != 0, out);
}

HRESULT TFXMLRenderer::SaveToText(std::u16string* out) {
    out->clear();
    TFXML* document = context_->document();
    if (!document || context_->failed) return E_FAIL;
    PrepareDocumentType();
    return document->SaveToText(context_->includeWhitespace != 0, context_->outputEncoding, out);
}

HRESULT TFXSDRenderer::RunTemplate() {
    if (context_->templateText.empty()) return S_OK;
    TFXML scratch;
    HRESULT hr = scratch.LoadXML(context_->templateText);
    if (FAILED(hr)) return hr;
    TFXMLSchemaTFTemplateParser parser(context_.get());
    hr = parser.Parse(&scratch);
    if (SUCCEEDED(hr)) hr = parser.WriteMetadata(&scratch, context_->document());
    if (FAILED(hr)) context_->failed = true;
    return hr;
}

HRESULT TFXSDRenderer::TextForFile(const std::u16string& encoding, ZVXmlTextFile* out) {
    TFXML* document = context_->document();
    if (!document || context_->failed || context_->parent) return E_FAIL;
    return document->TextForFile(encoding, context_->includeWhitespace != 0, out);
}

HRESULT TFXSDRenderer::SaveToText(std::u16string* out) {
    out->clear();
    TFXML* document = context_->document();
    if (!document || context_->failed || context_->parent) return E_FAIL;
    return document->SaveToText(context_->includeWhitespace != 0, context_->outputEncoding, out);
}

// The template is parsed as for the schema, but the outcome is read from the context's dtdText and
// not from its document.
HRESULT TFDTDRenderer::RunTemplate() {
    if (context_->templateText.empty()) return S_OK;
    TFXML scratch;
    HRESULT hr = scratch.LoadXML(context_->templateText);
    if (FAILED(hr)) return hr;
    TFXMLSchemaTFTemplateParser parser(context_.get());
    hr = parser.Parse(&scratch);
    if (SUCCEEDED(hr)) hr = parser.WriteMetadata(&scratch, context_->document());
    if (FAILED(hr)) context_->failed = true;
    return hr;
}

HRESULT TFDTDRenderer::TextForFile(const std::u16string& given, ZVXmlTextFile* out) {
    if (context_->failed) return E_FAIL;
    out->encoding = given.empty() ? kTfXmlDefaultEncoding : given;
    out->text = u"<?xml version=\"" + context_->version + u"\" encoding=\"" + out->encoding + u"\"?>" +
                context_->dtdText;
    return S_OK;
}

// Unlike TextForFile, this names UTF-16LE whatever encoding the context asks for. After a failed
// run the caller's text is left untouched.
HRESULT TFDTDRenderer::SaveToText(std::u16string* out) {
    if (context_->failed) return E_FAIL;
    *out = u"<?xml version=\"" + context_->version + u"\" encoding=\"" + kTfXmlDefaultEncoding + u"\"?>" +
           context_->dtdText;
    return S_OK;
}

HRESULT TFXMLRenderWalker::Run() {
    const int32_t saved = record_->currentRow;
    record_->currentRow = 0;
    HRESULT hr = E_FAIL;
    // Exceptions end here as E_FAIL, so the line that puts the row back runs after them too.
    try {
        hr = renderer_->Render();
    } catch (...) {
        hr = E_FAIL;
    }
    record_->currentRow = saved;
    return hr;
}
