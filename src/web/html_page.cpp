/*
 * A report as HTML (see html_page.h).
 */
#include "web/html_page.h"

#include <algorithm>
#include <memory>

#include "base/attach_settings.h"
#include "model/band_record.h"
#include "model/generated_documents.h"
#include "model/object_record.h"
#include "model/report_callbacks.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "web/html/abs_position_renderer.h"
#include "web/html/grid_renderer.h"
#include "web/html_gen_args.h"
#include "web/html_table_renderer.h"
#include "web/html_tag_writer.h"
#include "web/output_file.h"
#include "web/render_scope.h"
#include "web/text_grid.h"

namespace {

constexpr uint16_t kGraphStyle = 3;

// The one named object of a report when that is a graph.
bool singleGraph(const TFReportRecord* record) {
    if (record->objectCount != 1) return false;
    for (TFBandRecord* band : tfReportBands(const_cast<TFReportRecord*>(record)))
        for (TFObjectRecord* object = band->firstObject; object; object = object->next)
            if (object->name && *object->name) return object->kind == TF_OBJ_GRAPH;
    return false;
}

}  // namespace

bool tfStyleRendered(const TFReportRecord* record, const TFWebGenArgs& args) {
    const uint16_t style = record->processing;
    if (style >= 5 && style <= 7) return false;
    return style != kGraphStyle || args.renderGraph;
}

TFHTMLLayout tfShortHTMLLayout(const TFReportRecord* record, const TFHTMLGenArgs& args) {
    if (args.gridLike && !tfHasResolver(record)) return TF_HTML_GRID;
    return args.html40 ? TF_HTML_ABSOLUTE : TF_HTML_TABLE;
}

TFHTMLLayout tfChooseHTMLLayout(const TFReportRecord* record, const TFHTMLGenArgs& args) {
    if (tfHasResolver(record)) return args.html40 && (!args.gridLike || args.pageMode) ? TF_HTML_ABSOLUTE : TF_HTML_TABLE;
    if (args.gridLike) return singleGraph(record) ? TF_HTML_SINGLE_GRAPH : TF_HTML_GRID;
    return args.html40 ? TF_HTML_ABSOLUTE : TF_HTML_TABLE;
}

std::unique_ptr<TFHTMLRenderer> tfMakeHTMLRenderer(TFHTMLGenArgs& args, TFHTMLLayout layout) {
    if (layout == TF_HTML_ABSOLUTE || layout == TF_HTML_SINGLE_GRAPH)
        return std::make_unique<TFHTMLAbsPositionRenderer>(args);
    if (layout == TF_HTML_GRID) return std::make_unique<TFHTMLGridRenderer>(args);
    return std::make_unique<TFHTMLTableRenderer>(args);
}

const char16_t* tfRenderHTMLLayout(TFReportRecord* record, TFHTMLRenderer* renderer, TFHTMLOutput* output) {
    TFRenderWalker walker(renderer, record);
    walker.Walk(output, 0);
    return renderer->refusal();
}

const char16_t* tfRenderHTMLLayout(TFReportRecord* record, TFHTMLGenArgs& args, TFHTMLLayout layout,
                                   TFHTMLOutput* output) {
    std::unique_ptr<TFHTMLRenderer> renderer = tfMakeHTMLRenderer(args, layout);
    return tfRenderHTMLLayout(record, renderer.get(), output);
}

const char16_t* tfRendererGetHTML(TFReportRecord* record, bool tableOnly, bool noPage, std::u16string* title,
                                  std::u16string* body) {
    TFRenderScope scope(record);
    if (!scope.entered()) return u"a page inside its own rendering";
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
    if ((record->objectCount > 0 || args.pageMode) && tfStyleRendered(record, args)) {
        const TFHTMLLayout layout = tfChooseHTMLLayout(record, args);
        // A page of a single graph shows it whole, on one page placed as the report.
        if (layout == TF_HTML_SINGLE_GRAPH) args.pageSize = -1;
        // A page positioned at the browser's choice clips its texts from now on, for
        // every page the process writes; nested children never switch it.
        if (layout == TF_HTML_ABSOLUTE) tfHtmlClipText = 1;
        if (const char16_t* missing = tfRenderHTMLLayout(record, args, layout, &output)) return missing;
    } else {
        args.styleSheet = false;
        args.MakeWriter();
        TFHTMLTableRenderer renderer(args);
        renderer.WriteDataTable(record, &output);
    }
    if (output.text.text) body->append(output.text.text, output.text.length);
    return nullptr;
}

int32_t tfRendererGenerateHTMLForm(TFReportRecord* record, const std::u16string& action, int32_t firstRow,
                                   int32_t lastRow, int32_t firstColumn, int32_t lastColumn, std::u16string* form,
                                   std::u16string* style) {
    constexpr int32_t kNotRendered = -5;
    if (record->processing == kGraphStyle) return kNotRendered;
    TFRenderScope scope(record);
    if (!scope.entered()) return kNotRendered;
    TFHTMLGenArgs args(record);
    args.formAction = action;
    args.pageMode = false;
    args.switches.inputForm = true;
    args.firstRow = firstRow < 1 ? -1 : firstRow - 1;
    args.lastRow = lastRow < 1 ? -1 : lastRow;
    if (record->objectCount == 0 || !tfStyleRendered(record, args)) return kNotRendered;
    const TFHTMLLayout layout = tfShortHTMLLayout(record, args);
    std::unique_ptr<TFHTMLRenderer> renderer;
    if (layout == TF_HTML_TABLE) {
        // The column bounds are 16-bit values.
        const TFGridColumnBounds bounds{int16_t(std::max(firstColumn, 0)), int16_t(lastColumn < 1 ? 1000 : lastColumn)};
        renderer = std::make_unique<TFHTMLTableRenderer>(args, bounds);
    } else {
        renderer = tfMakeHTMLRenderer(args, layout);
    }
    TFHTMLOutput output(record);
    if (tfRenderHTMLLayout(record, renderer.get(), &output)) return kNotRendered;
    if (output.text.text) form->append(output.text.text, output.text.length);
    *style = u"  ";
    return 0;
}

int32_t tfSaveReportAsHtml(TFReportRecord* record, const std::u16string& path, bool wholePage, int32_t encoding) {
    std::u16string title, body;
    // Every HTML page is an output of this engine; a rendering is refused only from
    // inside the report's own rendering, which writes nothing.
    if (tfRendererGetHTML(record, !wholePage, !wholePage, &title, &body)) return -1;
    if (body.empty() || path.empty()) return -1;
    TFOutputFile file(zvshrFileCreate(record->heap, record->groupTag, path.c_str()));
    if (!file.get()) return -1;
    std::u16string head, tail;
    // A whole page tells a browser its Unicode encoding by the byte-order mark; the
    // table is a fragment for another page and carries none.
    if (wholePage && encoding != ZV_ENCODING_ANSI) head += u'\uFEFF';
    if (wholePage) head += u"<HTML>\n<BODY>\n";
    head += title;
    if (wholePage) tail = u"\n</BODY>\n</HTML>\n";
    // The body, the page's bulk, is written where it stands.
    for (const std::u16string* part : {&head, &body, &tail}) {
        if (!part->empty() && !zvshrFileWriteText(file.get(), part->data(), part->size(), encoding)) return -1;
    }
    if (!file.Complete()) return -1;
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    return primary ? int32_t(primary->rowCount()) : 0;
}

namespace {

// The Describe answers: the title line and the body of the page or of the table
// alone, or the title line alone; false when the report's page is not an output
// this engine writes.
bool describedPage(TFReportRecord* record, bool tableOnly, bool titleOnly, std::u16string* text) {
    std::u16string title, body;
    if (tfRendererGetHTML(record, tableOnly, false, &title, &body)) return false;
    *text = titleOnly ? title : title + body;
    return true;
}

// Set when the engine is loaded, before any report exists.
const bool pagesPlaced = [] {
    tfSetGeneratedDocuments({nullptr, nullptr, nullptr,
                             [](TFReportRecord* r, std::u16string* t) { return describedPage(r, false, false, t); },
                             [](TFReportRecord* r, std::u16string* t) { return describedPage(r, true, false, t); },
                             [](TFReportRecord* r, std::u16string* t) { return describedPage(r, true, true, t); },
                             nullptr, nullptr});
    return true;
}();

}  // namespace
