/*
 * A report as an XHTML page (see xhtml_page.h).
 */
#include "xhtml/xhtml_page.h"

#include <memory>

#include "expr/attr_value.h"
#include "model/data_templates.h"
#include "model/generated_documents.h"
#include "model/report_record.h"
#include "web/html/html_renderer.h"
#include "web/html_page.h"
#include "web/render_scope.h"
#include "web/save_as.h"
#include "xhtml/xhtml_abs_renderer.h"
#include "xhtml/xhtml_gen_args.h"

namespace {

constexpr uint16_t kFreeFormStyle = 5;

// Whether the report's XHTML pages follow one of its templates.
bool followsTemplate(const TFReportRecord* record) {
    const CTF_ExportDataXHTMLTemplateList* list = tfFindXHTMLExportList(record);
    const TFAttrValue* setting = list && list->defined() ? list->templateSetting() : nullptr;
    if (!setting) return false;
    const char16_t* name = tfAttrText(setting);
    return tfAttrHasExpr(setting) || (name && *name);
}

}  // namespace

const char16_t* tfRendererGetXHTML(TFReportRecord* record, std::u16string* page) {
    TFRenderScope scope(record);
    if (!scope.entered()) return nullptr;
    TFXhtmlGenRequest request;
    request.record = record;
    auto args = std::make_unique<TFXHTMLGenArgs>(request);
    if (record->objectCount == 0 || !tfStyleRendered(record, *args)) return nullptr;
    if (args->generateJavaScript) return u"XHTML pages with client script";
    if (followsTemplate(record)) return u"XHTML pages following a template";
    if (record->processing == kFreeFormStyle) args->switches.inputForm = false;
    TFXHTMLAbsPositionRenderer renderer(std::move(args));
    TFHTMLOutput output(record);
    TFRenderWalker walker(&renderer, record);
    walker.Walk(&output, 0);
    if (output.text.text) page->append(output.text.text, output.text.length);
    return nullptr;
}

namespace {

// The Describe answer: the page, or a refusal told to the person at the report.
bool describedPage(TFReportRecord* record, std::u16string* text) {
    if (const char16_t* missing = tfRendererGetXHTML(record, text)) {
        tfRefuseUnbuiltOutput(record, missing);
        return false;
    }
    return true;
}

// Set when the engine is loaded, before any report exists.
const bool pagePlaced = [] {
    TFGeneratedDocuments documents{};
    documents.xhtml = describedPage;
    tfSetGeneratedDocuments(documents);
    return true;
}();

}  // namespace
