/*
 * A nested report on its parent's HTML page (see nested_page.h).
 */
#include "web/nested_page.h"

#include "definition/web_blocks.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/report_object.h"
#include "nested/nested_binding.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"
#include "web/html_style_sheet_writer.h"
#include "web/html_table_renderer.h"
#include "web/render_scope.h"

const char16_t* tfRenderNestedObjectHTML(TFReportRecord* parent, TFObjectRecord* object, int32_t row,
                                         const TFHTMLGenArgs& parentArgs, std::u16string* markup) {
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    const int32_t index = int32_t(nested->number) - 1;
    TFNestedReport binding;
    TFReportRecord* child = binding.Bind(parent, index, row, object->band, object);
    if (!child && parent->reportObject) {
        // The parent's rows may not have been laid out, so their children not made.
        parent->reportObject->RunLayout(nullptr, false);
        child = binding.Bind(parent, index, row, object->band, object);
    }
    if (!child) return nullptr;
    TFRenderScope scope(child);
    if (!scope.entered()) return u"a nested report inside its own rendering";
    // The child is part of its parent's page: it takes the page's run-time settings.
    if (const TFWebBlockRecord* block = tfWebBlockRecord(parent, TF_WEB_HTMLGEN); block && block->runtime)
        tfInheritHtmlGenRuntime(child, *block->runtime);

    TFHTMLGenArgs args(child);
    args.pageMode = false;
    args.nestedMode = true;
    // The parent page's script hooks the events of the whole page, the child's too.
    args.hookSuppression = true;
    args.switches.inputForm = false;
    if (!args.objectNameSet) {
        // Named after the parent's own setting (none when it sets none) and the object.
        args.objectName = (parentArgs.objectNameSet ? parentArgs.objectName : std::u16string()) + u"_" +
                          (object->name ? object->name : u"");
    }
    TFHTMLOutput output(child);
    if (child->objectCount > 0 && tfStyleRendered(child, args)) {
        const TFHTMLLayout layout = tfShortHTMLLayout(child, args);
        args.MakeWriter();
        if (auto* sheet = dynamic_cast<TFHTML32WithStyleSheet*>(args.writer.get()))
            sheet->NestInPage(dynamic_cast<TFHTML32WithStyleSheet*>(parentArgs.writer.get()));
        if (const char16_t* missing = tfRenderHTMLLayout(child, args, layout, &output)) return missing;
    } else {
        args.styleSheet = false;
        args.MakeWriter();
        TFHTMLTableRenderer renderer(args);
        renderer.WriteDataTable(child, &output);
    }
    if (output.text.text) *markup = output.text.text;
    return nullptr;
}
