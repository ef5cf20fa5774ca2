/*
 * The frames of drop-down columns' lists (see drop_down_frames.h).
 */
#include "web/drop_down_frames.h"

#include <memory>

#include "definition/web_blocks.h"
#include "model/report_record.h"
#include "web/html_gen_args.h"
#include "web/html_page.h"
#include "web/html_table_renderer.h"
#include "web/render_scope.h"

namespace {

// Generation arguments of a list rendered inside its page: no page or form of its
// own, its events hooked by the page's script.
void inPage(TFHTMLGenArgs& args) {
    args.pageMode = false;
    args.switches.inputForm = false;
    args.hookSuppression = true;
}

}  // namespace

const char16_t* tfWriteDropDownReportFrame(TFReportRecord* child, std::u16string* markup, std::u16string* script,
                                           const std::u16string& objectName, const std::u16string& columnName,
                                           int32_t width, int32_t height, const TFHtmlGenRuntime* page) {
    TFRenderScope scope(child);
    if (!scope.entered()) return u"a drop-down report inside its own rendering";
    if (page) tfInheritHtmlGenRuntime(child, *page);
    TFHTMLGenArgs args(child);
    inPage(args);
    if (!args.objectNameSet) args.objectName = objectName + u"_" + columnName;
    TFHTMLOutput rows(child);
    std::unique_ptr<TFHTMLRenderer> renderer;
    if (child->objectCount > 0 && tfStyleRendered(child, args)) {
        const TFHTMLLayout layout = tfShortHTMLLayout(child, args);
        args.MakeWriter();
        renderer = tfMakeHTMLRenderer(args, layout);
        if (const char16_t* missing = tfRenderHTMLLayout(child, renderer.get(), &rows)) return missing;
    } else {
        args.styleSheet = false;
        args.MakeWriter();
        auto table = std::make_unique<TFHTMLTableRenderer>(args);
        table->WriteDataTable(child, &rows);
        renderer = std::move(table);
    }
    renderer->WriteDropDownFrame(markup, script, rows.text.text ? rows.text.text : u"", objectName, columnName, width,
                                 height, 0, -1);
    return nullptr;
}

void tfWriteDropDownListFrame(TFReportRecord* record, const TFColumnRecord* column, std::u16string* markup,
                              std::u16string* script, const std::u16string& objectName,
                              const std::u16string& columnName, int32_t width, int32_t height,
                              const TFCellStyle* cell, int32_t entries) {
    TFHTMLGenArgs frameArgs(record);
    inPage(frameArgs);
    frameArgs.objectName = objectName + u"_" + columnName;
    frameArgs.styleSheet = false;
    frameArgs.MakeWriter();
    const std::unique_ptr<TFHTMLRenderer> frame = tfMakeHTMLRenderer(frameArgs, tfShortHTMLLayout(record, frameArgs));

    TFHTMLGenArgs listArgs(record);
    inPage(listArgs);
    listArgs.objectName = frameArgs.objectName;
    listArgs.styleSheet = false;
    listArgs.MakeWriter();
    TFHTMLOutput list(record);
    {
        TFHTMLTableRenderer table(listArgs);
        table.BeginReport(record);
        table.WriteCodeTableValues(column, &list, cell);
    }
    frame->BeginReport(record);
    frame->WriteDropDownFrame(markup, script, list.text.text ? list.text.text : u"", objectName, columnName, width,
                              height, 0, entries);
}
