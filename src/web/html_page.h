/*
 * A report as HTML: the page body or the table alone with the page's title, the
 * layout its page is written in, the saves that write them into a file (the HTML
 * table and the whole page) and the Describe answers of both. The table and grid
 * layouts are written by the table renderer, the positioned layout by its own,
 * through the markup writer the generation arguments chose (with a style sheet when
 * the htmltable settings ask, HTML 4.0 when the browser takes it); a report with no
 * named objects is written as a plain table of its rows.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct TFHTMLGenArgs;
struct TFWebGenArgs;
struct TFReportRecord;
class TFHTMLOutput;
class TFHTMLRenderer;

// The layout a page of the report is written in: a report with a host resolver is a
// table, or absolutely positioned when HTML 4.0 is asked and it is not a grid or is
// interactive; otherwise a grid-like report is a grid (a single graph object alone
// is positioned, unpaged), and every other one a table, or positioned for HTML 4.0.
enum TFHTMLLayout { TF_HTML_TABLE, TF_HTML_GRID, TF_HTML_ABSOLUTE, TF_HTML_SINGLE_GRAPH };
TFHTMLLayout tfChooseHTMLLayout(const TFReportRecord* record, const TFHTMLGenArgs& args);
// The choice for a nested child and the drop-down frames: a grid-like report
// without resolver is a grid, else positioned for HTML 4.0, else a table.
TFHTMLLayout tfShortHTMLLayout(const TFReportRecord* record, const TFHTMLGenArgs& args);
// Whether the report's style is rendered as a layout: never the styles 5 to 7, the
// graph style only with htmlgen's RENDERGRAPH (else its rows make a plain table).
bool tfStyleRendered(const TFReportRecord* record, const TFWebGenArgs& args);

// The renderer of the layout over the arguments (which outlive it).
std::unique_ptr<TFHTMLRenderer> tfMakeHTMLRenderer(TFHTMLGenArgs& args, TFHTMLLayout layout);
// Walks the report's rows through the renderer of a table, grid or positioned
// layout into the output. Answers null, or why a nested child was not written (it
// was asked for from inside its own rendering).
const char16_t* tfRenderHTMLLayout(TFReportRecord* record, TFHTMLGenArgs& args, TFHTMLLayout layout,
                                   TFHTMLOutput* output);
// The same walk through a renderer made by tfMakeHTMLRenderer.
const char16_t* tfRenderHTMLLayout(TFReportRecord* record, TFHTMLRenderer* renderer, TFHTMLOutput* output);

// The title ("<title>...</title>" and CR LF, unless the page is interactive) and
// the body of the report's page; `tableOnly` and `noPage` take the interactive page
// off, `tableOnly` the input form too. Answers null, or why nothing was rendered: a
// report asked for again while it is being rendered (or a nested child so asked for)
// gets nothing (render_scope.h).
const char16_t* tfRendererGetHTML(TFReportRecord* record, bool tableOnly, bool noPage, std::u16string* title,
                                  std::u16string* body);

// The input form of the report's rows `firstRow` to `lastRow` (1-based; below 1 from
// the first, or to the last) and, in the table layout, of its grid columns
// `firstColumn` (from 0) to `lastColumn` (below 1: 1000), posting to `action`; the
// form's style text is two blanks. Answers 0, or -5 when nothing can be rendered: a
// graph-style report, one without named objects or of a style no layout writes, one
// asked again while it is being rendered, or a page that needs an output this
// engine does not write.
int32_t tfRendererGenerateHTMLForm(TFReportRecord* record, const std::u16string& action, int32_t firstRow,
                                   int32_t lastRow, int32_t firstColumn, int32_t lastColumn, std::u16string* form,
                                   std::u16string* style);

// Saves the report as an HTML table (`wholePage` false) or as a whole page in the
// encoding (ZV_ENCODING_*): the primary row count, or -1 when nothing was written
// (an empty body, an output not written by this engine, a file that cannot be
// made or written; an old file is kept).
int32_t tfSaveReportAsHtml(TFReportRecord* record, const std::u16string& path, bool wholePage, int32_t encoding);
