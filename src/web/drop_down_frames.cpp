/*
 * The frames of drop-down columns' lists (see drop_down_frames.h).
 */
#include "web/drop_down_frames.h"

#include <memory>

#include "control/child_reports.h"
#include "definition/web_blocks.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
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

// The child's rows through its layout, or as a plain table of its rows when it has no
// named objects or a style no layout writes; the renderer is kept for the frame.
const char16_t* renderChildRows(TFReportRecord* child, TFHTMLGenArgs& args, TFHTMLOutput* rows,
                                std::unique_ptr<TFHTMLRenderer>* renderer) {
    if (child->objectCount > 0 && tfStyleRendered(child, args)) {
        const TFHTMLLayout layout = tfShortHTMLLayout(child, args);
        args.MakeWriter();
        *renderer = tfMakeHTMLRenderer(args, layout);
        return tfRenderHTMLLayout(child, renderer->get(), rows);
    }
    args.styleSheet = false;
    args.MakeWriter();
    auto table = std::make_unique<TFHTMLTableRenderer>(args);
    table->WriteDataTable(child, rows);
    *renderer = std::move(table);
    return nullptr;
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
    if (const char16_t* missing = renderChildRows(child, args, &rows, &renderer)) return missing;
    renderer->WriteDropDownFrame(markup, script, rows.text.text ? rows.text.text : u"", objectName, columnName, width,
                                 height, 0, -1);
    return nullptr;
}

bool tfRenderDropDownHtml(TFReportRecord* record, const char16_t* columnName, std::u16string* html) {
    if (!columnName) return false;
    TFObjectRecord* column = nullptr;
    for (TFBandRecord* band : tfReportBands(record))
        for (TFObjectRecord* object = band->firstObject; object && !column; object = object->next)
            if (object->kind == TF_OBJ_COLUMN && object->name && _wcsicmp(object->name, columnName) == 0) column = object;
    TFReportRecord* child = column ? tfChildReport(record, column->name) : nullptr;
    if (!child) return false;
    TFRenderScope scope(child);
    if (!scope.entered()) return false;
    TFHTMLGenArgs args(child);
    inPage(args);
    if (!args.objectNameSet) args.objectName = tfHtmlGenObjectName(record) + u"_" + column->name;
    TFHTMLOutput rows(child);
    std::unique_ptr<TFHTMLRenderer> renderer;
    if (renderChildRows(child, args, &rows, &renderer) || !rows.text.text) return false;
    html->assign(rows.text.text, rows.text.length);
    return true;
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
