/*
 * A nested report on its parent's HTML page: the child bound for the parent's row
 * is rendered into the parent's cell as a table of its own (or its rows as a plain
 * table when it has no named objects), its page object named after the parent's.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFHTMLGenArgs;
struct TFObjectRecord;
struct TFReportRecord;

// The markup of the nested object's child for the 0-based parent row; empty when no
// child is bound to the row. Answers null, or why the child was not written: it was
// asked for from inside its own rendering (then `markup` is left empty).
const char16_t* tfRenderNestedObjectHTML(TFReportRecord* parent, TFObjectRecord* object, int32_t row,
                                         const TFHTMLGenArgs& parentArgs, std::u16string* markup);
