/*
 * The column and function lists and the text insertion of the expression dialogs
 * (expression_editing.h).
 */
#include "dialogs/expression_editing.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "crosstab/crosstab_state.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "tf_info.h"

// Supplies the parts that the expression and filter dialogs have in common: filling the lists,
// inserting text into the edit, building the template and dispatching commands. A
// TFExpressionEditor gives the control ids and operator buttons, and the same one has to serve the
// template and the commands so that the ids agree. tfExpressionDialogCommand offers each command
// first to tfExpressionEditorCommand, which turns a button or a double click into inserted text,
// and then handles the closing, Verify and Help buttons through the caller's steps. Nothing is
// kept here between calls; the state is in the controls and in the caller's steps.
const TFTableBlock* tfExpressionColumnsTable(const TFReportRecord* record) {
    if (!record) return nullptr;
    const TFReportRecord* source = record->crosstab ? record->crosstab->source : nullptr;
    return source && source->table ? source->table : record->table;
}

bool tfListedColumn(const TFTableColumn& column) { return !column.computeText && column.type != TF_COL_BLOB; }

namespace {

std::u16string unnamedText(const TFTableColumn& column) {
    // For column 3, "sales.region" gives "#3=region". The ")" is looked for only when there is no
    // ".", and a name with neither is shown whole. Without a database name the text is just "#3=".
    std::u16string db = column.dbName ? column.dbName : u"";
    size_t cut = db.rfind(u'.');
    if (cut == std::u16string::npos) cut = db.rfind(u')');
    const std::u16string part = cut == std::u16string::npos ? db : db.substr(cut + 1);
    return u"#" + std::u16string(zvshrUtf8ToUtf16(std::to_string(column.number))) + u"=" + part;
}

} // namespace

int tfFillColumnList(HWND list, const TFTableBlock* table, bool unnamedAsNumber, bool measure) {
    if (!table || !list) return 0;
    int widest = 0;
    HDC dc = measure ? GetDC(list) : nullptr;
    // Slot 0 is never listed: a descriptorCount of 4 gives columns 1 to 3.
    for (uint16_t i = 1; i < table->descriptorCount; ++i) {
        const TFTableColumn& column = table->columns[i];
        if (!tfListedColumn(column)) continue;
        std::u16string text;
        if (column.name && *column.name) text = column.name;
        else if (unnamedAsNumber) text = unnamedText(column);
        else continue;
        const LRESULT item = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // The item keeps the column number because skipped columns make list positions and column
        // numbers differ. tfColumnInsertText reads it back.
        SendMessageW(list, LB_SETITEMDATA, WPARAM(item), LPARAM(column.number));
        if (dc) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
            widest = std::max(widest, int(size.cx));
        }
    }
    if (dc) ReleaseDC(list, dc);
    return widest;
}

void tfFillFunctionList(const TFReportRecord* record, HWND list) {
    int32_t count = 0;
    tfInfoFunctions(record->heap, list, -1, &count, nullptr);
}

std::u16string tfListItemText(HWND list, int item) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(item), 0);
    if (length < 0) return {};
    // One extra character makes room for the terminator that LB_GETTEXT writes; the resize below
    // drops it again.
    std::u16string text(size_t(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, WPARAM(item), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(length));
    return text;
}

bool tfIsBlankText(const std::u16string& text) { return text.find_first_not_of(u" \t\r\n") == std::u16string::npos; }

std::u16string tfColumnInsertText(HWND list, int item) {
    const std::u16string text = tfListItemText(list, item);
    // A name such as "region" is inserted as itself. Anything that does not start with a letter,
    // such as "2nd" or the "#3=region" shown for an unnamed column, is inserted by its number
    // instead, as " #3 ".
    if (!text.empty() && u_isalpha(text[0])) return u" " + text + u" ";
    const LRESULT number = SendMessageW(list, LB_GETITEMDATA, WPARAM(item), 0);
    return u" #" + zvshrUtf8ToUtf16(std::to_string(number)) + u" ";
}

void tfInsertExpressionText(HWND edit, const std::u16string& text, TFInsertSelect select) {
    DWORD start = 0, end = 0;
    // The start has to be read before the replacement, since the offsets found in `text` are added
    // to it afterwards to select part of what was inserted.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SetFocus(edit);
    size_t from = std::u16string::npos, to = std::u16string::npos;
    if (select == TFInsertSelect::ColumnNumberFirst) {
        // In " #3 " the "#" is at 1 and the next blank at 3, so "#3" is selected. Without a blank
        // or comma after the "#", the parentheses are tried next.
        if (const size_t hash = text.find(u'#'); hash != std::u16string::npos) {
            size_t stop = text.find(u' ', hash);
            if (stop == std::u16string::npos) stop = text.find(u',', hash);
            if (stop != std::u16string::npos) from = hash, to = stop;
        }
    }
    if (from == std::u16string::npos) {
        // In "if(a,b)" the "(" is at 2 and the ")" at 6, so "a,b" is selected. Empty parentheses,
        // as in "today()", and a lone "(" select nothing.
        const size_t open = text.find(u'(');
        const size_t close = open == std::u16string::npos ? open : text.find(u')', open + 1);
        if (close != std::u16string::npos && close > open + 1) from = open + 1, to = close;
    }
    // With nothing to select, the caret stays behind the inserted text.
    if (from == std::u16string::npos) return;
    SendMessageW(edit, EM_SETSEL, WPARAM(start + from), LPARAM(start + to));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

bool tfExpressionEditorCommand(HWND dialog, const TFExpressionEditor& editor, int id, int code) {
    HWND edit = GetDlgItem(dialog, editor.edit);
    for (size_t i = 0; i < editor.operatorCount; ++i) {
        if (editor.operators[i].id != id) continue;
        tfInsertExpressionText(edit, editor.operators[i].text, editor.select);
        return true;
    }
    // Other list notifications, such as a changed selection, are left to the caller, which has no
    // branch for the list ids.
    if ((id != editor.functions && id != editor.columns) || code != LBN_DBLCLK) return false;
    HWND list = GetDlgItem(dialog, id);
    const int item = int(SendMessageW(list, LB_GETCURSEL, 0, 0));
    // A double click with no item selected still counts as handled, so the caller does not look at
    // it again.
    if (item < 0) return true;
    const std::u16string text = id == editor.columns ? tfColumnInsertText(list, item) : tfListItemText(list, item);
    SendMessageW(list, LB_SETCURSEL, WPARAM(-1), 0);
    tfInsertExpressionText(edit, text, editor.select);
    return true;
}

namespace {

PFDialogItem button(const char16_t* text, int id, int x, int y, int cx) {
    return {u"button", text, id, WS_TABSTOP, 0, x, y, cx, 14};
}

std::u16string withoutBlanks(const char16_t* text) {
    std::u16string label(text);
    std::erase(label, u' ');
    return label;
}

} // namespace

PFDialogTemplate tfExpressionEditorTemplate(const TFExpressionEditor& editor, const TFExpressionEditorLayout& layout) {
    PFDialogTemplate t;
    t.caption = layout.caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 300;
    t.cy = layout.height;
    const int top = layout.top;
    t.items = {
        {u"edit", u"", editor.edit, WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 6, top, 228,
         60},
        {u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 244, top, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 244, top + 18, 50, 14},
        button(u"&Verify", editor.verify, 244, top + 36, 50),
        button(u"&Help", editor.help, 244, top + 54, 50),
    };
    for (size_t i = 0; i < editor.operatorCount; ++i)
        t.items.push_back(
            button(withoutBlanks(editor.operators[i].text).c_str(), editor.operators[i].id, 6 + 24 * int(i), top + 66, 20));
    // Everything is placed from `top`. With top 14 and height 190 the edit ends at 74, the
    // operator row runs from 80 to 94, the labels start at 100 and the lists at 110, which leaves
    // 190 - 110 - 6 = 74 for their height. A taller edit or operator row means moving these
    // offsets too.
    const int listTop = top + 96;
    const int listHeight = layout.height - listTop - 6;
    const DWORD columnsStyle = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | (layout.columnsScroll ? DWORD(WS_HSCROLL) : DWORD(0));
    t.items.push_back({u"STATIC", u"Functions:", -1, SS_LEFT, 0, 6, listTop - 10, 80, 9});
    // Only the function list is sorted; the column list stays in table order.
    t.items.push_back({u"listbox", u"", editor.functions, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 0,
                       6, listTop, 140, listHeight});
    t.items.push_back({u"STATIC", u"Columns:", -1, SS_LEFT, 0, 152, listTop - 10, 80, 9});
    t.items.push_back({u"listbox", u"", editor.columns, columnsStyle, 0, 152, listTop, 142, listHeight});
    return t;
}

void tfExpressionDialogCommand(HWND dialog, const TFReportRecord* record, const TFExpressionEditor& editor,
                               const TFExpressionDialogSteps& steps, int id, int code) {
    // The editor's commands come first, so its button and list ids must differ from those of OK,
    // Cancel, Verify and Help.
    if (tfExpressionEditorCommand(dialog, editor, id, code)) return;
    std::u16string text;
    if (id == IDOK) {
        // The order matters: check fills `text`, and accept then receives it. If either answers
        // false the dialog stays open with the user's text in place.
        if (!steps.check(text) || !steps.accept(text)) {
            MessageBeep(0);
            return;
        }
        EndDialog(dialog, 1);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    } else if (id == editor.verify) {
        // Verify runs the same check as OK but stores nothing and does not close the dialog. A
        // refusal has already been shown by check, so only success is reported here.
        if (steps.check(text)) tfDialogShowMessage(record, dialog, steps.verifiedMessage, false);
    } else if (id == editor.help) {
        tfDialogShowHelp(record, steps.topic);
    }
}
