/*
 * What the filter and Modify Expression dialogs share: the column list of the
 * report (its own table, which a crosstab report will take from its source data),
 * the function list, and the insertion of a piece of text into the expression
 * edit that selects what the user types over next.
 */
#pragma once
#include <string>

#include "platform/win32_types.h"

struct TFReportRecord;
struct TFTableBlock;

// The table whose columns the dialogs list.
const TFTableBlock* tfExpressionColumnsTable(const TFReportRecord* record);
// Fills the list box with the listed columns (computed and blob columns left out),
// each item's data its column number. An unnamed column shows as "#N=NAME", NAME
// its database name after the last "." (or ")"). Answers the widest text's width
// in pixels when `measure` is set.
int tfFillColumnList(HWND list, const TFTableBlock* table, bool unnamedAsNumber, bool measure);
// Fills the list box with the expression language's functions.
void tfFillFunctionList(const TFReportRecord* record, HWND list);
// The text a double click on the column list inserts: " NAME " for an item that
// starts with a letter, else " #N ".
std::u16string tfColumnInsertText(HWND list, int item);

// How the inserted text is selected afterwards.
enum class TFInsertSelect { Parentheses, ColumnNumberFirst };
// Replaces the edit's selection by `text` and gives it the focus; then selects
// what lies between the text's "(" and a later ")" (with ColumnNumberFirst, first
// the "#" and what follows up to the next blank or ",").
void tfInsertExpressionText(HWND edit, const std::u16string& text, TFInsertSelect select);
