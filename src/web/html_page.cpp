/*
 * A report as HTML (see html_page.h).
 */
#include "web/html_page.h"

#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "web/html_gen_args.h"
#include "web/html_table_renderer.h"
#include "web/html_tag_writer.h"
#include "web/output_file.h"
#include "web/save_as.h"

namespace {

constexpr uint16_t kGraphStyle = 3;

// Whether the walk may render the report's style: never the styles 5 to 7, the
// graph style only with the RENDERGRAPH switch.
bool styleRendered(const TFReportRecord* record, const TFHTMLGenArgs& args) {
    const uint16_t style = record->processing;
    if (style >= 5 && style <= 7) return false;
    return style != kGraphStyle || args.renderGraph;
}

}  // namespace

const char16_t* tfRendererGetHTML(TFReportRecord* record, bool tableOnly, bool noPage, std::u16string* title,
                                  std::u16string* body) {
    TFHTMLGenArgs args(record);
    if (tableOnly || noPage) args.pageMode = false;
    if (tableOnly) args.switches.inputForm = false;
    if (!args.pageMode) {
        // The title may come from data: it is escaped as every other text of the page.
        *title += u"<title>";
        if (record->messageTitle) *title += tfEscapeHtmlText(record->messageTitle, true, false);
        *title += u"</title>\r\n";
    }
    TFHTMLOutput output(record);
    if ((record->objectCount > 0 || args.pageMode) && styleRendered(record, args)) {
        // The grid, absolute-position and HTML 4.0 layouts, the interactive page's
        // scripts and the style-sheet writer are other outputs.
        if (args.pageMode) return u"an interactive HTML page";
        if (args.gridLike && !tfHasResolver(record)) return u"an HTML grid";
        if (args.html40) return u"HTML 4.0";
        if (args.styleSheet) return u"HTML with style sheets";
        TFHTMLTableRenderer renderer(args);
        TFRenderWalker walker(&renderer, record);
        walker.Walk(&output, 0);
    } else {
        args.styleSheet = false;
        TFHTMLTableRenderer renderer(args);
        renderer.WriteDataTable(record, &output);
    }
    if (output.text.text) *body += output.text.text;
    return nullptr;
}

int32_t tfSaveReportAsHtml(TFReportRecord* record, const std::u16string& path, bool wholePage, int32_t encoding) {
    std::u16string title, body;
    if (const char16_t* missing = tfRendererGetHTML(record, !wholePage, !wholePage, &title, &body)) {
        return tfRefuseUnbuiltOutput(record, missing);
    }
    if (body.empty() || path.empty()) return -1;
    TFOutputFile file(zvshrFileCreate(record->heap, record->groupTag, path.c_str()));
    if (!file.get()) return -1;
    std::u16string text = wholePage ? u"<HTML>\n<BODY>\n" : u"";
    text += title;
    text += body;
    if (wholePage) text += u"\n</BODY>\n</HTML>\n";
    if (!zvshrFileWriteText(file.get(), text.data(), text.size(), encoding) || !file.Complete()) return -1;
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return primary ? int32_t(primary->rowCount()) : 0;
}
