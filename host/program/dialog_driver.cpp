/*
 * Filling in the engine's dialogs for --answer (dialog_driver.h).
 */
#include "host/program/dialog_driver.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/program/host_stand_ins.h"
#include "host/program/sheet_driver.h"
#include "host/shr/wstr.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/property_sheet.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace tabulaform {
namespace {

constexpr int kArgumentDialog = 9;
constexpr int kArgumentRows = 4;
constexpr int kArgumentName = 112;     // row k: + 5k
constexpr int kArgumentEdit = 114;     // row k: + 5k
constexpr int kArgumentNull = 135;     // row k: + 5k
constexpr int kArgumentScroll = 130;
constexpr int kRemember = 134;
constexpr int kFilterDialog = 7;
constexpr int kFilterEdit = 103;
constexpr int kExpressionDialog = 18;
constexpr int kExpressionEdit = 110;
// Replaces the text of an edit by typing: everything selected, then the text (or
// Delete for an empty one).
void typeInto(HWND edit, const std::u16string& text) {
    SetFocus(edit);
    pfRunUntilIdle();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    if (text.empty())
        pfPressKey(VK_DELETE);
    else
        pfType(text.c_str());
}

constexpr int kFileNameEdit = 0x480;     // the file dialogs' own controls
constexpr int kFileTypeList = 0x470;
constexpr int kEncodingList = 111;       // in the save dialog's extension
constexpr int kGraphEncodingList = 2003; // the graph's save dialog's own boxes
constexpr int kGraphHeadersBox = 2002;

// Chooses an item of a drop-down list as a person would: selected, then told.
void choose(HWND list, int item) {
    SendMessageW(list, CB_SETCURSEL, WPARAM(item), 0);
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// The item of a list by its 1-based number or its text (any case); -1 for none.
int findListItem(HWND list, const std::u16string& wanted) {
    const int count = int(SendMessageW(list, CB_GETCOUNT, 0, 0));
    char* end = nullptr;
    const std::string number = zvshrUtf16ToUtf8(wanted);
    const long index = std::strtol(number.c_str(), &end, 10);
    if (!number.empty() && *end == 0) return index >= 1 && index <= count ? int(index - 1) : -1;
    for (int i = 0; i < count; ++i) {
        char16_t text[256] = {};
        SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        if (_wcsicmp(text, wanted.c_str()) == 0) return i;
    }
    return -1;
}

// The encoding list: the graph's save dialog's own, or in the save dialog's
// extension, the child dialog that holds it.
HWND encodingList(HWND dialog) {
    if (HWND list = GetDlgItem(dialog, kGraphEncodingList)) return list;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HWND list = GetDlgItem(child, kEncodingList)) return list;
    return nullptr;
}

int32_t encodingCode(const std::u16string& name) {
    if (name == u"ansi") return 2;
    if (name == u"utf8") return 4;
    if (name == u"utf16le") return 8;
    if (name == u"utf16be") return 9;
    return -1;
}

bool isOn(const std::u16string& value) { return value == u"yes"; }

// Clicks a check box until it shows the wanted state.
void setCheck(HWND dialog, int id, bool on) {
    HWND box = GetDlgItem(dialog, id);
    if (!box || !IsWindowVisible(box) || !IsWindowEnabled(box)) return;
    if ((IsDlgButtonChecked(dialog, id) == BST_CHECKED) != on) SendMessageW(box, BM_CLICK, 0, 0);
}

bool fillFileDialog(HWND dialog, const PromptAnswer& answer, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name == u"file") {
            typeInto(GetDlgItem(dialog, kFileNameEdit), value);
        } else if (name == u"type") {
            HWND types = GetDlgItem(dialog, kFileTypeList);
            const int item = findListItem(types, value);
            if (item < 0) {
                error = "the dialog has no file type " + zvshrUtf16ToUtf8(value);
                return false;
            }
            choose(types, item);
        } else if (name == u"encoding") {
            HWND list = encodingList(dialog);
            const int32_t code = encodingCode(value);
            int item = -1;
            const int count = list ? int(SendMessageW(list, CB_GETCOUNT, 0, 0)) : 0;
            for (int i = 0; i < count; ++i)
                if (SendMessageW(list, CB_GETITEMDATA, WPARAM(i), 0) == code) item = i;
            if (item < 0 || !IsWindowEnabled(list)) {
                error = "the dialog offers no encoding " + zvshrUtf16ToUtf8(value);
                return false;
            }
            choose(list, item);
        } else if (name == u"headers" && GetDlgItem(dialog, kGraphHeadersBox)) {
            setCheck(dialog, kGraphHeadersBox, isOn(value));
        } else {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
    }
    return true;
}


// The row (0 to 3) showing the argument, scrolling the dialog from its top as a
// person would; -1 when no argument has the name.
int scrollToArgument(HWND dialog, const std::u16string& name) {
    HWND bar = GetDlgItem(dialog, kArgumentScroll);
    const bool scrolls = bar && IsWindowVisible(bar);
    if (scrolls) SendMessageW(dialog, WM_VSCROLL, SB_TOP, 0);
    for (;;) {
        for (int row = 0; row < kArgumentRows; ++row) {
            HWND label = GetDlgItem(dialog, kArgumentName + 5 * row);
            if (label && IsWindowVisible(label) && _wcsicmp(pfWindowText(label).c_str(), name.c_str()) == 0)
                return row;
        }
        if (!scrolls) return -1;
        const int before = GetScrollPos(bar, SB_CTL);
        SendMessageW(dialog, WM_VSCROLL, SB_PAGEDOWN, 0);
        if (GetScrollPos(bar, SB_CTL) == before) return -1;
    }
}

bool fillArguments(HWND dialog, const PromptAnswer& answer, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name == u"remember") {
            setCheck(dialog, kRemember, isOn(value));
            continue;
        }
        const int row = scrollToArgument(dialog, name);
        if (row < 0) {
            error = "the dialog has no argument " + zvshrUtf16ToUtf8(name);
            return false;
        }
        if (value == u"null!") {
            setCheck(dialog, kArgumentNull + 5 * row, true);
            continue;
        }
        typeInto(GetDlgItem(dialog, kArgumentEdit + 5 * row), value);
    }
    return true;
}

// A dialog of one text field: the field's value typed into its edit.
bool fillText(HWND dialog, const PromptAnswer& answer, const char16_t* field, int edit, std::string& error) {
    for (const auto& [name, value] : answer.fields) {
        if (name != field) {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
        typeInto(GetDlgItem(dialog, edit), value);
    }
    return true;
}

// The sort dialog: its lists, the row height and the order column's place of
// their built-in definitions (thousandths of an inch).
constexpr int kSortDialog = 14;
constexpr int kSortKeys = 111;
constexpr int kSortSource = 112;
constexpr int kListRowHeight = 166;
constexpr int kOrderColumnX = 1600;
constexpr int kScrollToRow = 0x523;
constexpr int kRowCount = 0x528;

int screenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : 96;
}

int rowCount(HWND list) { return int(SendMessageW(list, kRowCount, 0, 0)); }

int describeNumber(HWND list, const char16_t* request) {
    char16_t* answer = tfDescribe(list, request);
    const int value = answer ? _wtoi(answer) : 0;
    if (answer) tfStgFree(list, answer);
    return value;
}

std::u16string cellText(HWND list, int row, int column) {
    char16_t buffer[400] = {};
    char16_t* into = buffer;
    if (tfGetItemStringLong(list, row, column, &into, 400, nullptr, 0) < 0) return {};
    return buffer;
}

// A point of a list at a distance from the top of the rows it shows: `row` rows
// down (from 0), `inRow` thousandths of an inch further, `x` from its left.
POINT listPoint(int row, int inRow, int x) {
    const int ppi = screenPixelsPerInch();
    return POINT{x * ppi / 1000, (row * kListRowHeight + inRow) * ppi / 1000};
}

// The middle of a row, scrolled into view.
POINT rowPoint(HWND list, int row, int x = 200) {
    SendMessageW(list, kScrollToRow, 0, row);
    pfRunUntilIdle();
    const int first = std::max(1, describeNumber(list, u"tabulaform.firstrowonpage"));
    return listPoint(row - first, kListRowHeight / 2, x);
}

// The line below the last row of the key list, scrolled to the end.
POINT belowLastKey(HWND keys) {
    const int count = rowCount(keys);
    if (count == 0) return listPoint(0, 0, 200);
    rowPoint(keys, count);
    const int first = std::max(1, describeNumber(keys, u"tabulaform.firstrowonpage"));
    return listPoint(count - first + 1, 0, 200);
}

void dragBetween(HWND from, POINT start, HWND to, POINT end) {
    MapWindowPoints(to, from, &end, 1);
    pfDrag(from, start.x, start.y, end.x, end.y);
    pfRunUntilIdle();
}

// The text the driver is typing into the Modify Expression dialog that its double
// click opens, while that dialog runs.
struct NestedEdit {
    std::u16string text;
    bool typed = false;
    bool refused = false;
};
NestedEdit* nestedEdit = nullptr;

// Edits the key by a double click, answering the Modify Expression dialog it
// opens with the text; false when that dialog refused it.
bool editKey(HWND keys, int row, const std::u16string& text) {
    NestedEdit edit{text};
    nestedEdit = &edit;
    const POINT at = rowPoint(keys, row);
    pfDoubleClick(keys, at.x, at.y);
    pfRunUntilIdle();
    nestedEdit = nullptr;
    return edit.typed && !edit.refused;
}

struct SortKeyField {
    std::u16string expression;
    char16_t order = u'a';
};

// "EXPR a" or "EXPR d": the expression and its order; false for another last word.
bool readSortKey(const std::u16string& value, SortKeyField& key) {
    const size_t blank = value.find_last_of(u' ');
    if (blank == std::u16string::npos || blank + 2 != value.size()) return false;
    const char16_t order = value[blank + 1] | 0x20;
    if (order != u'a' && order != u'd') return false;
    key.expression = value.substr(0, value.find_last_not_of(u' ', blank) + 1);
    key.order = order;
    return !key.expression.empty();
}

// The source row offering the expression (its text, or a column's number before
// its database-name comment), 0 for none.
int sourceRowOf(HWND source, const std::u16string& expression) {
    for (int row = 1; row <= rowCount(source); ++row) {
        std::u16string text = cellText(source, row, 1);
        const size_t comment = text.find(u" /* ");
        if (_wcsicmp(text.c_str(), expression.c_str()) == 0 ||
            (comment != std::u16string::npos && _wcsicmp(text.substr(0, comment).c_str(), expression.c_str()) == 0))
            return row;
    }
    return 0;
}

// Replaces the dialog's keys with the answer's: every key dragged back onto the
// source list, then each one dropped below the last (a source item when one offers
// it, else any item edited into it), and its order clicked when it differs.
bool fillSort(HWND dialog, const PromptAnswer& answer, std::string& error) {
    std::vector<SortKeyField> wanted;
    for (const auto& [name, value] : answer.fields) {
        SortKeyField key;
        if (name != u"key") {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
        if (!readSortKey(value, key)) {
            error = "a sort key is an expression, a blank and a or d: " + zvshrUtf16ToUtf8(value);
            return false;
        }
        wanted.push_back(key);
    }
    HWND keys = GetDlgItem(dialog, kSortKeys);
    HWND source = GetDlgItem(dialog, kSortSource);
    for (int left = rowCount(keys); left > 0; --left) dragBetween(keys, rowPoint(keys, 1), source, rowPoint(source, 1));
    for (const SortKeyField& key : wanted) {
        const int offered = sourceRowOf(source, key.expression);
        if (!offered && rowCount(source) == 0) {
            error = "the dialog offers no column to sort by";
            return false;
        }
        dragBetween(source, rowPoint(source, offered ? offered : 1), keys, belowLastKey(keys));
        const int row = rowCount(keys);
        if (!offered && !editKey(keys, row, key.expression)) {
            error = "the sort key is refused: " + zvshrUtf16ToUtf8(key.expression);
            return false;
        }
        if (cellText(keys, row, 2) != std::u16string(1, key.order)) {
            const POINT at = rowPoint(keys, row, kOrderColumnX);
            pfClick(keys, at.x, at.y);
            pfRunUntilIdle();
        }
    }
    return true;
}

// The crosstab dialog: its lists and its rebuild box.
constexpr int kCrosstabDialog = 19;
constexpr int kCrosstabSource = 114;
constexpr int kCrosstabRebuild = 118;

struct CrosstabTarget {
    const char16_t* field;
    int list;
    const char* name;
};
constexpr CrosstabTarget kCrosstabTargets[] = {
    {u"column", 111, "Columns"}, {u"row", 112, "Rows"}, {u"value", 113, "Values"}};

HWND crosstabList(HWND dialog, int target) { return GetDlgItem(dialog, kCrosstabTargets[target].list); }

// Drags the last item of one list below the last item of another.
void moveLastItem(HWND dialog, int from, int to) {
    HWND a = crosstabList(dialog, from);
    HWND b = crosstabList(dialog, to);
    dragBetween(a, rowPoint(a, rowCount(a)), b, belowLastKey(b));
}

// Takes the last item out of a list the only way the dialog lets a person: an item
// of Columns or Rows is dropped on Values; the value is edited into a plain source
// column and dropped on Columns, which takes a value only of the form
// "f(x for crosstab)".
bool discardLastItem(HWND dialog, int from, std::string& error) {
    constexpr int kValues = 2;
    if (from != kValues) moveLastItem(dialog, from, kValues);
    HWND values = crosstabList(dialog, kValues);
    HWND source = GetDlgItem(dialog, kCrosstabSource);
    if (rowCount(source) == 0 || !editKey(values, rowCount(values), cellText(source, 1, 1))) {
        error = std::string("the dialog cannot take an item out of ") + kCrosstabTargets[from].name;
        return false;
    }
    moveLastItem(dialog, kValues, 0);
    return true;
}

// Brings every list down to its wanted count: the items past it moved to a list that
// lacks items, or, when none does, taken out.
bool dropSurplusItems(HWND dialog, const std::vector<std::u16string> (&wanted)[3], std::string& error) {
    for (int t = 0; t < 3; ++t) {
        while (rowCount(crosstabList(dialog, t)) > int(wanted[t].size())) {
            const int before = rowCount(crosstabList(dialog, t));
            int to = -1;
            for (int u = 0; u < 3 && to < 0; ++u)
                if (u != t && rowCount(crosstabList(dialog, u)) < int(wanted[u].size())) to = u;
            if (to >= 0)
                moveLastItem(dialog, t, to);
            else if (!discardLastItem(dialog, t, error))
                return false;
            if (rowCount(crosstabList(dialog, t)) >= before) {
                error = std::string("the dialog does not let an item leave ") + kCrosstabTargets[t].name;
                return false;
            }
        }
    }
    return true;
}

// Makes a list's items the wanted ones: each item that differs edited by a double
// click, the missing ones dropped from Source Data below the last and edited.
bool fillCrosstabList(HWND dialog, const CrosstabTarget& target, const std::vector<std::u16string>& wanted,
                      std::string& error) {
    HWND list = GetDlgItem(dialog, target.list);
    HWND source = GetDlgItem(dialog, kCrosstabSource);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const int row = int(i) + 1;
        if (row > rowCount(list)) {
            if (rowCount(source) == 0) {
                error = "the dialog offers no source column";
                return false;
            }
            const int offered = sourceRowOf(source, wanted[i]);
            dragBetween(source, rowPoint(source, offered ? offered : 1), list, belowLastKey(list));
        }
        if (cellText(list, row, 1) != wanted[i] && !editKey(list, row, wanted[i])) {
            error = "the crosstab item is refused: " + zvshrUtf16ToUtf8(wanted[i]);
            return false;
        }
    }
    return true;
}

bool fillCrosstab(HWND dialog, const PromptAnswer& answer, std::string& error) {
    std::vector<std::u16string> wanted[3];
    bool given[3] = {false, false, false};
    for (const auto& [name, value] : answer.fields) {
        if (name == u"rebuild") {
            // The box is the dialog's to set: a person can only leave it as it shows.
            if ((IsDlgButtonChecked(dialog, kCrosstabRebuild) == BST_CHECKED) != isOn(value)) {
                error = "the dialog's Rebuild columns at runtime box cannot be changed";
                return false;
            }
            continue;
        }
        bool known = false;
        for (int t = 0; t < 3; ++t)
            if (name == kCrosstabTargets[t].field) {
                wanted[t].push_back(value);
                given[t] = known = true;
            }
        if (!known) {
            error = "the dialog has no field " + zvshrUtf16ToUtf8(name);
            return false;
        }
    }
    // A list without fields keeps its items.
    for (int t = 0; t < 3; ++t) {
        HWND list = crosstabList(dialog, t);
        for (int row = 1; !given[t] && row <= rowCount(list); ++row) wanted[t].push_back(cellText(list, row, 1));
    }
    if (!dropSurplusItems(dialog, wanted, error)) return false;
    for (int t = 0; t < 3; ++t)
        if (!fillCrosstabList(dialog, kCrosstabTargets[t], wanted[t], error)) return false;
    return true;
}

// The criteria dialog: its grid of criteria cells, one column "column_N" per column
// of the report, headed by the column's name.
constexpr int kCriteriaDialog = 16;
constexpr int kCriteriaGrid = 111;

std::u16string describeText(HWND report, const std::u16string& request) {
    char16_t* answer = tfDescribe(report, request.c_str());
    std::u16string text = answer ? answer : u"";
    if (answer) tfStgFree(report, answer);
    if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// The shown grid column headed by the name (any case), 0 for none.
int criteriaColumn(HWND grid, const std::u16string& name) {
    const int count = describeNumber(grid, u"tabulaform.column.count");
    for (int n = 1; n <= count; ++n) {
        const std::u16string number = zvshrUtf8ToUtf16(std::to_string(n));
        if (describeText(grid, u"column_" + number + u".visible") == u"0") continue;
        if (_wcsicmp(describeText(grid, u"column_" + number + u"_t.text").c_str(), name.c_str()) == 0) return n;
    }
    return 0;
}

// A field "COLUMN" (row 1) or "COLUMN.R": the column's name and the row.
bool readCriteriaField(const std::u16string& field, std::u16string& column, int& row) {
    const size_t dot = field.find_last_of(u'.');
    column = field;
    row = 1;
    if (dot == std::u16string::npos) return !field.empty();
    const std::string digits = zvshrUtf16ToUtf8(field.substr(dot + 1));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return true;
    column = field.substr(0, dot);
    row = std::atoi(digits.c_str());
    return !column.empty() && row >= 1;
}

// Types each criterion into its cell as a person would: the cell made current with
// the keyboard's road (its editor then shows on it), the editor's text replaced.
bool fillCriteria(HWND dialog, const PromptAnswer& answer, std::string& error) {
    HWND grid = GetDlgItem(dialog, kCriteriaGrid);
    if (!grid) {
        error = "the dialog shows no criteria grid";
        return false;
    }
    for (const auto& [field, value] : answer.fields) {
        std::u16string name;
        int row = 1;
        const int column = readCriteriaField(field, name, row) ? criteriaColumn(grid, name) : 0;
        if (column == 0) {
            error = "the dialog has no column " + zvshrUtf16ToUtf8(field);
            return false;
        }
        if (row > rowCount(grid) || tfSetCurrentRowCol(grid, row, column) < 0) {
            error = "the dialog has no criteria row " + std::to_string(row);
            return false;
        }
        SetFocus(grid);
        pfRunUntilIdle();
        // The editor shows over the current cell: the one edit the grid shows.
        HWND editor = nullptr;
        for (HWND child = GetWindow(grid, GW_CHILD); child && !editor; child = GetWindow(child, GW_HWNDNEXT)) {
            char16_t kind[16] = {};
            GetClassNameW(child, kind, 16);
            if (IsWindowVisible(child) && _wcsicmp(kind, u"edit") == 0) editor = child;
        }
        if (!editor) {
            error = "the dialog's cell " + zvshrUtf16ToUtf8(field) + " takes no typing";
            return false;
        }
        typeInto(editor, value);
    }
    return true;
}

} // namespace

std::optional<int> answerNestedPrompt(const PFPrompt& prompt) {
    static bool drivingPushed = false;
    if (const std::u16string* value = pushedButtonAnswer(); value && !nestedEdit && !drivingPushed) {
        if (prompt.kind == PFPrompt::MessageBox) return pfDefaultMessageBoxAnswer(prompt.style);
        // The dialog a sheet's push button opened takes the field's value as its
        // answer, a value without "=" going into its one text field.
        std::string error;
        std::optional<PromptAnswer> answer;
        if (value->find(u'=') != std::u16string::npos) answer = readPromptAnswer(*value, error);
        else if (prompt.dialogId == kExpressionDialog) answer = PromptAnswer{{{u"expression", *value}}};
        else if (prompt.dialogId == kDisplayFormatDialog) answer = PromptAnswer{{{u"format", *value}}};
        if (!answer) return -1;
        drivingPushed = true;
        const int button = driveDialog(prompt, *answer, error);
        drivingPushed = false;
        return button;
    }
    if (!nestedEdit) return std::nullopt;
    if (prompt.kind == PFPrompt::MessageBox) return pfDefaultMessageBoxAnswer(prompt.style);
    if (nestedEdit->typed || prompt.dialogId != kExpressionDialog) {
        nestedEdit->refused = true;
        return -1;
    }
    nestedEdit->typed = true;
    typeInto(GetDlgItem(prompt.window, kExpressionEdit), nestedEdit->text);
    return IDOK;
}

int driveDialog(const PFPrompt& prompt, const PromptAnswer& answer, std::string& error) {
    HWND dialog = prompt.window;
    bool filled = answer.fields.empty();
    if (!filled && pfIsPropertySheet(dialog)) filled = fillPropertySheet(dialog, answer, error);
    else if (!filled && prompt.dialogId == kArgumentDialog) filled = fillArguments(dialog, answer, error);
    else if (!filled && prompt.dialogId == kFilterDialog) filled = fillText(dialog, answer, u"filter", kFilterEdit, error);
    else if (!filled && prompt.dialogId == kDisplayFormatDialog)
        filled = fillText(dialog, answer, u"format", kDisplayFormatEdit, error);
    else if (!filled && prompt.dialogId == kExpressionDialog)
        filled = fillText(dialog, answer, u"expression", kExpressionEdit, error);
    else if (!filled && prompt.dialogId == kSortDialog) filled = fillSort(dialog, answer, error);
    else if (!filled && prompt.dialogId == kCrosstabDialog) filled = fillCrosstab(dialog, answer, error);
    else if (!filled && prompt.dialogId == kCriteriaDialog) filled = fillCriteria(dialog, answer, error);
    else if (!filled && GetDlgItem(dialog, kFileNameEdit)) filled = fillFileDialog(dialog, answer, error);
    else if (!filled) error = "the dialog takes no fields";
    if (!filled) return -1;
    return promptButtonId(answer.button);
}

} // namespace tabulaform
