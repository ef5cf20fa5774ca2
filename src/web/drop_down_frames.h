/*
 * The frames a drop-down column's list stands in on its report's HTML page: the rows
 * of the column's drop-down report, or the entries of its code table, written inside
 * the hidden frame the page's client object shows under the column (the renderer's
 * WriteDropDownFrame). Each gives the frame's markup and, apart, its script.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFCellStyle;
struct TFColumnRecord;
struct TFHtmlGenRuntime;
struct TFReportRecord;

// The frame of a drop-down report `child` for the column `columnName` of the page
// object `objectName`, `width` by `height` page lengths: the child takes the page's
// run-time settings (`page`, when given) and is written by its layout, or as a plain
// table of its rows when it has no named objects or a style no layout writes; its
// object name, unless it sets its own, is `objectName`, "_" and the column's name.
// Answers null, or the name of an output the child needs that this engine does not
// write (then nothing is given).
const char16_t* tfWriteDropDownReportFrame(TFReportRecord* child, std::u16string* markup, std::u16string* script,
                                           const std::u16string& objectName, const std::u16string& columnName,
                                           int32_t width, int32_t height, const TFHtmlGenRuntime* page);

// The markup of the drop-down child report of the report's column named `columnName`
// (any case), as a list inside its page: its object name, unless it sets its own,
// the report's page object name, "_" and the column's name. False when the column
// holds no child report or nothing is rendered.
bool tfRenderDropDownHtml(TFReportRecord* record, const char16_t* columnName, std::u16string* html);

// The frame of the column's code table: one row per entry, each cell's id
// "OBJECTNAME_COLUMN_detail_N", the table taking the column's cell style, the frame
// `width` by `height` page lengths sized for `entries` rows.
void tfWriteDropDownListFrame(TFReportRecord* record, const TFColumnRecord* column, std::u16string* markup,
                              std::u16string* script, const std::u16string& objectName,
                              const std::u16string& columnName, int32_t width, int32_t height,
                              const TFCellStyle* cell, int32_t entries);
