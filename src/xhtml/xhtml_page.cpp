/*
 * A report as an XHTML page (see xhtml_page.h).
 */
#include "xhtml/xhtml_page.h"

#include <memory>

#include "expr/attr_value.h"
#include "model/data_templates.h"
#include "model/generated_documents.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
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
    // An expression counts as a template even before its value is known, while a fixed setting
    // counts only when its name is not empty. A list that is not defined is treated like no list.
    const CTF_ExportDataXHTMLTemplateList* list = tfFindXHTMLExportList(record);
    const TFAttrValue* setting = list && list->defined() ? list->templateSetting() : nullptr;
    if (!setting) return false;
    const char16_t* name = tfAttrText(setting);
    return tfAttrHasExpr(setting) || (name && *name);
}

}  // namespace

// Null means there was nothing to refuse, not that a page was written: a record whose scope is not
// entered, one without objects or one whose style is not rendered also gives null and leaves the
// page as it was. A text names the kind of page that is refused, and is returned before the walk
// starts.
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
    // The page is appended to, so what the caller already holds in the string stays in front.
    if (output.text.text) page->append(output.text.text, output.text.length);
    return nullptr;
}

const char16_t* tfRenderNestedXHTML(TFReportRecord* parent, TFObjectRecord* object, int32_t row,
                                    const TFXHTMLGenArgs& parentArgs, int32_t nesting, TFXhtmlNestedPage* page) {
    // Cleared first, so that each early return leaves no arguments, which RenderNestedReport takes
    // as nothing to draw.
    page->args.reset();
    page->height = 0;
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    TFNestedReport binding;
    // Report numbers count from one and the binding's index from zero: number 1 binds index 0.
    const int32_t index = int32_t(nested->number) - 1;
    TFReportRecord* child = binding.Bind(parent, index, row, object->band, object);
    if (!child && parent->reportObject) {
        // The parent's rows may not have been laid out, so their children not made.
        parent->reportObject->RunLayout(nullptr, false);
        child = binding.Bind(parent, index, row, object->band, object);
    }
    if (!child) return nullptr;
    TFRenderScope scope(child);
    if (!scope.entered()) return u"a nested report inside its own rendering";
    TFXhtmlGenRequest request;
    request.record = child;
    request.nested = true;
    request.parentObjectName = parentArgs.objectName;
    // The child works on the parent writer's style document and table, so the parent's writer must
    // exist before this call.
    request.cssDocument = parentArgs.writer->cssDocument();
    request.styleTable = parentArgs.writer->styleTable();
    request.nesting = nesting;
    auto args = std::make_unique<TFXHTMLGenArgs>(request);
    if (child->objectCount == 0 || !tfStyleRendered(child, *args)) return nullptr;
    // The parent page carries no script: neither do its children.
    args->generateJavaScript = false;
    args->switches.inputForm = false;
    TFXHTMLAbsPositionRenderer renderer(std::move(args));
    TFRenderWalker walker(&renderer, child);
    // No output is passed: the child's page stays as a document in its writer, for the parent to
    // insert.
    walker.Walk(nullptr, 0);
    page->height = renderer.runningHeight();
    // The arguments own that writer, so they must leave the renderer before it is destroyed on
    // return.
    page->args = renderer.ReleaseArgs();
    return nullptr;
}

namespace {

// The Describe answer: the page, or a refusal told to the person at the report.
bool describedPage(TFReportRecord* record, std::u16string* text) {
    // A page with nothing to draw also answers true, with no text added.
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
