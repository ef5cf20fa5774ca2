/*
 * What the filter and Modify Expression dialogs share: the column list of the
 * report (its own table, or a crosstab's source data),
 * the function list, the insertion of a piece of text into the expression edit
 * that selects what the user types over next, the layout of their controls and
 * the steps of their buttons.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/builtin_dialogs.h"
#include "platform/dialog.h"
#include "platform/win32_types.h"

struct TFReportRecord;
struct TFTableBlock;
struct TFTableColumn;

// The table whose columns the dialogs list: a crosstab's source data once it has
// them, else the report's own.
const TFTableBlock* tfExpressionColumnsTable(const TFReportRecord* record);
// Whether the dialogs list a column: neither computed nor a blob.
bool tfListedColumn(const TFTableColumn& column);
// Fills the list box with the listed columns (computed and blob columns left out),
// each item's data its column number. An unnamed column shows as "#N=NAME", NAME
// its database name after the last "." (or ")"). Answers the widest text's width
// in pixels when `measure` is set.
int tfFillColumnList(HWND list, const TFTableBlock* table, bool unnamedAsNumber, bool measure);
// Fills the list box with the expression language's functions.
void tfFillFunctionList(const TFReportRecord* record, HWND list);
// The text of a list box item (empty for none).
std::u16string tfListItemText(HWND list, int item);
// Whether a text is empty or only blanks, tabs and line breaks.
bool tfIsBlankText(const std::u16string& text);
// The text a double click on the column list inserts: " NAME " for an item that
// starts with a letter, else " #N ".
std::u16string tfColumnInsertText(HWND list, int item);

// How the inserted text is selected afterwards.
enum class TFInsertSelect { Parentheses, ColumnNumberFirst };
// Replaces the edit's selection by `text` and gives it the focus; then selects
// what lies between the text's "(" and a later ")" (with ColumnNumberFirst, first
// the "#" and what follows up to the next blank or ",").
void tfInsertExpressionText(HWND edit, const std::u16string& text, TFInsertSelect select);

// The controls of an expression editor: the edit, the function and column lists,
// the operator buttons with the text each inserts, how an insertion selects, and
// the Verify and Help buttons of the dialog around it.
struct TFOperatorButton {
    int id;
    const char16_t* text;
};
struct TFExpressionEditor {
    int edit;
    int functions;
    int columns;
    const TFOperatorButton* operators;
    size_t operatorCount;
    TFInsertSelect select;
    int verify;
    int help;
};
// The editor's own commands: an operator button inserts its text, a double click
// on a list inserts the item (a column as tfColumnInsertText gives it). True when
// the command was the editor's.
bool tfExpressionEditorCommand(HWND dialog, const TFExpressionEditor& editor, int id, int code);

// Where a dialog around an editor stands: the edit's top (the OK button beside it,
// the operator row and the lists below), the dialog's height (the lists reach down
// to its margin), and whether the column list scrolls sideways.
struct TFExpressionEditorLayout {
    const char16_t* caption;
    int height;
    int top;
    bool columnsScroll;
};
// The template of such a dialog: the edit, OK, Cancel, Verify and Help down the
// right, the operator buttons (each labelled with its text without blanks) and the
// labelled function and column lists.
PFDialogTemplate tfExpressionEditorTemplate(const TFExpressionEditor& editor, const TFExpressionEditorLayout& layout);

// What the dialog's buttons do with the edit's text. `check` answers whether the
// text is taken, putting it in its argument (a refusal has been shown); `accept`
// keeps it, false when it cannot.
struct TFExpressionDialogSteps {
    std::function<bool(std::u16string&)> check;
    std::function<bool(const std::u16string&)> accept;
    int16_t verifiedMessage;  // shown when Verify finds the text taken
    TFDialogTopic topic;      // of Help
};
// A command of the dialog: the editor's own, then OK (checked and accepted, or a
// beep), Cancel, Verify and Help.
void tfExpressionDialogCommand(HWND dialog, const TFReportRecord* record, const TFExpressionEditor& editor,
                               const TFExpressionDialogSteps& steps, int id, int code);
