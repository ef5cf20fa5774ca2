/*
 * A report as HTML: the page body or the table alone with the page's title, and
 * the saves that write them into a file (the HTML table and the whole page). The
 * table layout is written by the HTML 3.2 table renderer; a report with no named
 * objects is written as a plain table of its rows.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// The title ("<title>...</title>" and CR LF, unless the page is interactive) and
// the body of the report's page; `tableOnly` and `noPage` take the interactive page
// off, `tableOnly` the input form too. Answers null, or the name of the output the
// report needs that this engine does not write (then the body is empty).
const char16_t* tfRendererGetHTML(TFReportRecord* record, bool tableOnly, bool noPage, std::u16string* title,
                                  std::u16string* body);

// Saves the report as an HTML table (`wholePage` false) or as a whole page in the
// encoding (ZV_ENCODING_*): the primary row count, or -1 when nothing was written
// (an empty body, an output not written by this engine, a file that cannot be
// made or written; an old file is kept).
int32_t tfSaveReportAsHtml(TFReportRecord* record, const std::u16string& path, bool wholePage, int32_t encoding);
