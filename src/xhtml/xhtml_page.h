/*
 * A report as an XHTML page: the front end's page of the absolutely positioned
 * layout, its serialised document with the style sheet inline or linked, and the
 * Describe answer "DATA.XHTML", and a nested report's page inside its parent's.
 * Pages with client script and pages that follow a
 * user's template are written by no renderer of this engine yet: they are refused
 * with the engine's message.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFObjectRecord;
struct TFReportRecord;
struct TFXhtmlNestedPage;
struct TFXHTMLGenArgs;

// Appends the report's XHTML page (a "div" holding the bands) to `page`. Answers
// null, with nothing appended for a report whose style renders no page (no named
// objects, styles 5 to 7, a graph style without RENDERGRAPH), or the name of the
// page this engine does not write (then nothing is appended). A report asked for
// again while it is being rendered gets nothing.
const char16_t* tfRendererGetXHTML(TFReportRecord* record, std::u16string* page);

// The page of the nested object's child bound to the 0-based parent row, rendered
// with arguments that share the parent page's rule document and style table, as
// the `nesting`th nested page of the parent; `page` keeps no arguments when no
// child is bound or the child renders no page. Answers null, or the name of the
// page this engine does not write.
const char16_t* tfRenderNestedXHTML(TFReportRecord* parent, TFObjectRecord* object, int32_t row,
                                    const TFXHTMLGenArgs& parentArgs, int32_t nesting, TFXhtmlNestedPage* page);
