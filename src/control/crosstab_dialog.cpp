/*
 * The crosstab dialog (crosstab_dialog.h). Its items name the source data's
 * columns, so they are compiled and edited in the source report's context. After OK
 * the crosstab's definition is generated again from the lists (the names of the
 * columns whose row or value is still there kept), compiled into a new report that
 * takes the window and the source rows, and the crosstab is built again from them.
 */
#include "control/crosstab_dialog.h"

#include <string>
#include <vector>

#include "base/cursor_resources.h"
#include "base/text_buffer.h"
#include "control/builtin_dialogs.h"
#include "control/cursor_guard.h"
#include "control/embedded_lists.h"
#include "control/expression_dialog.h"
#include "control/export_guard.h"
#include "control/window_record.h"
#include "db/retrieve_road.h"
#include "definition/compile.h"
#include "definition/report_release.h"
#include "control/report_replace.h"
#include "crosstab/crosstab_change.h"
#include "crosstab/crosstab_lists.h"
#include "crosstab/crosstab_source.h"
#include "crosstab/crosstab_state.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/syntax_writer.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "platform/controls.h"
#include "platform/icon.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_crosstab.h"
#include "tf_current.h"
#include "tf_events.h"
#include "tf_items.h"
#include "tf_requests.h"

namespace {

constexpr const char16_t* kProperty = u"CRFDILOG";
constexpr int16_t kMsgCannotRecreate = 38;
constexpr int kWaitCursor = 32514;
// Must stay in lower case: itemOfValue looks for it in a lowered copy of the value. It begins with
// the blank that separates it from the item.
constexpr const char16_t* kValueEnd = u" for crosstab)";

// Lives on the stack of tfCrosstabDialog and is attached to the dialog window by pointer, so it
// must outlast the modal call. The texts travel from items into the list controls, and on OK from
// the controls into joined, which regenerated reads after the dialog has closed.
struct CrosstabDialog {
    TFReportRecord* record = nullptr;
    TFReportRecord* source = nullptr;                        // whose columns the items name
    std::vector<std::u16string> items[3];                    // columns, rows, values until the lists hold them
    TFListDrag drag;
    std::u16string joined[3];                                // after OK
};

CrosstabDialog* dataOf(HWND dialog) { return static_cast<CrosstabDialog*>(tfDialogData(dialog, kProperty)); }

// This order is shared by items, joined and the arguments of tfCrosstabBuildModel: index 0 is
// columns, 1 rows, 2 values. Changing it here alone would swap the lists.
constexpr int kTargets[3] = {TF_CROSSTAB_COLUMNS, TF_CROSSTAB_ROWS, TF_CROSSTAB_VALUES};

bool isTarget(int id) { return id == TF_CROSSTAB_COLUMNS || id == TF_CROSSTAB_ROWS || id == TF_CROSSTAB_VALUES; }

// OK is available while each of the three lists has at least one row. It has to be called again
// whenever rows are added or removed, as initDialog and drop do.
void enableOk(HWND dialog) {
    bool all = true;
    for (int id : kTargets) all = all && tfListRowCount(GetDlgItem(dialog, id)) > 0;
    EnableWindow(GetDlgItem(dialog, IDOK), all);
}

void initDialog(HWND dialog, CrosstabDialog* d) {
    tfDialogAttachData(dialog, kProperty, d);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_CROSSTAB_HELP), SW_HIDE);
    HWND source = GetDlgItem(dialog, TF_CROSSTAB_SOURCE);
    const TFTableBlock* table = d->source->table;
    // Column descriptors are counted from 1 and entry 0 is passed over: a descriptorCount of 4
    // lists columns 1, 2 and 3.
    for (uint16_t i = 1; i < table->descriptorCount; ++i) {
        const std::u16string item = tfCrosstabSourceItemName(table->columns[i].name);
        tfListAppendRow(source, {item.c_str()});
    }
    tfListHideMark(source);
    HWND rows = GetDlgItem(dialog, TF_CROSSTAB_ROWS);
    for (int list = 0; list < 3; ++list) {
        HWND target = GetDlgItem(dialog, kTargets[list]);
        tfListHideMark(target);
        // Each target's mark is fitted with the rows list as the common reference, at the
        // resolution the caller stored in the drag state.
        tfListFitMark(target, rows, d->drag.pixelsPerInch);
        for (const std::u16string& item : d->items[list]) tfListAppendRow(target, {item.c_str()});
        d->items[list].clear();
    }
    // The template creates this box disabled, so the user sees it checked and cannot change it.
    CheckDlgButton(dialog, TF_CROSSTAB_REBUILD, BST_CHECKED);
    enableOk(dialog);
    zvshrDialogInit(dialog);
}

// Lowers the letters A to Z and leaves other characters alone. The length does not change, so a
// position found in the lowered copy is valid in the original text, which itemOfValue relies on.
std::u16string lowered(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    return text;
}

// The value a source item gives: "sum(T for crosstab)" for a number, else
// "count(T for crosstab)".
std::u16string valueOf(const CrosstabDialog& d, const std::u16string& item) {
    // The item is compiled only to learn its result type and is freed again from the source's
    // heap, where it was made. An item that does not compile has no type and therefore gets count.
    TFAttrValue* compiled = tfCompileReportExprQuietly(d.source, item.c_str(), TF_ATTR_ANY);
    const uint16_t type = compiled ? tfExprResultType(compiled->expr) : uint16_t(TF_TYPE_NONE);
    if (compiled) tfFreeExpr(d.source->heap, compiled);
    const bool numeric = type == TF_TYPE_NUMBER || type == TF_TYPE_DECIMAL;
    // A numeric item qty becomes "sum(qty for crosstab)"; a text item city becomes "count(city for
    // crosstab)".
    return (numeric ? u"sum(" : u"count(") + item + kValueEnd;
}

// The bare item of a value "f( T for crosstab)"; empty for a value of another form.
std::u16string itemOfValue(const std::u16string& value) {
    const size_t open = value.find(u'(');
    if (open == std::u16string::npos) return {};
    const size_t start = value.find_first_not_of(u' ', open + 1);
    // The search runs in the lowered copy, so the ending matches in any case, while the item is
    // cut from the original and keeps its own. In "sum( qty for crosstab)" the bracket is at 3,
    // the item starts at 5 and the ending at 8, which gives "qty". When nothing follows the
    // bracket the search starts at the end of the text and finds nothing.
    const size_t end = lowered(value).find(kValueEnd, start == std::u16string::npos ? value.size() : start);
    if (start == std::u16string::npos || end == std::u16string::npos || end <= start) return {};
    return value.substr(start, end - start);
}

// Finishes a drag according to where it ended. Within one list the row is moved; from one list to
// another its text is converted if needed, inserted, and then taken out of the list it came from;
// outside the targets nothing changes. A drop into the values list wraps the item in a function,
// and a drop out of it unwraps it again.
void drop(HWND dialog, CrosstabDialog& d, POINT at) {
    HWND targets[3] = {GetDlgItem(dialog, TF_CROSSTAB_COLUMNS), GetDlgItem(dialog, TF_CROSSTAB_ROWS),
                       GetDlgItem(dialog, TF_CROSSTAB_VALUES)};
    const TFListDrop target = tfListEndDrag(dialog, d.drag, {targets[0], targets[1], targets[2]}, at);
    HWND from = GetDlgItem(dialog, d.drag.fromId);
    const int32_t row = d.drag.row;
    if (target.list == from) {
        // Dropping a row on its own position is skipped, as there is nothing to move.
        if (target.position != row) tfRowsMove(from, row, row, 0, from, target.position, 0, 1);
    } else if (target.list) {
        // The text is read before any row is inserted or deleted, while the row number from the
        // start of the drag still points at the dragged row.
        const std::u16string text = tfListCellText(from, row, 1);
        if (target.list == targets[2]) {
            tfListInsertRow(target.list, target.position, {valueOf(d, text).c_str()});
        } else if (d.drag.fromId == TF_CROSSTAB_VALUES) {
            const std::u16string item = itemOfValue(text);
            if (!item.empty()) tfListInsertRow(target.list, target.position, {item.c_str()});
        } else {
            tfRowsMove(from, row, row, 0, target.list, target.position, 0, 2);
        }
        // Rows leave a target list but not the source list, so a source column can be dragged out
        // again and serve in several lists.
        if (isTarget(d.drag.fromId)) SendMessageW(from, TF_LIST_DELETE_ROW, 0, row);
    }
    enableOk(dialog);
}

// Turns each list into one text with its rows separated by a comma and a blank: rows region and
// year give "region, year". It fails at the first empty list; joined may then be partly filled,
// which does no harm because the dialog stays open and the next OK writes it again.
bool join(HWND dialog, CrosstabDialog& d) {
    for (int list = 0; list < 3; ++list) {
        HWND target = GetDlgItem(dialog, kTargets[list]);
        const int32_t count = tfListRowCount(target);
        if (count <= 0) return false;
        std::u16string text;
        // List rows count from 1, so the separator is left out before row 1.
        for (int32_t row = 1; row <= count; ++row) text += (row > 1 ? u", " : u"") + tfListCellText(target, row, 1);
        d.joined[list] = text;
    }
    return true;
}

// Handles the notifications of the four lists first and the buttons after them. A click may begin
// a drag from any of the lists, while a double click edits an item in the three target lists but
// not in the source list.
void command(HWND dialog, CrosstabDialog& d, int id, int code, HWND from) {
    if (id == TF_CROSSTAB_SOURCE || isTarget(id)) {
        if (code == TF_LIST_ROW_CLICKED && tfListStartDrag(dialog, d.drag, id, from)) {
            HWND rows = GetDlgItem(dialog, TF_CROSSTAB_ROWS);
            tfListTrackDrop(dialog, d.drag,
                            {GetDlgItem(dialog, TF_CROSSTAB_COLUMNS), rows, GetDlgItem(dialog, TF_CROSSTAB_VALUES)});
        } else if (code == TF_LIST_ROW_DOUBLE_CLICKED && isTarget(id)) {
            // The edited expression names source columns, so it is given the source record and not
            // the crosstab's.
            tfListEditClickedItem(d.source, dialog, from);
        } else if (code == TF_LIST_ENTER) {
            tfSetRC(from, 1, nullptr);
            // Posted rather than handled at once, so the dialog is closed after the list's
            // notification has returned. This way does not pass through the OK button, so it works
            // even while the button is disabled.
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        }
        return;
    }
    switch (id) {
    case IDOK:
        // Because Enter in a list can arrive here with a list still empty, join checks the lists
        // itself; the dialog then beeps and stays open.
        if (join(dialog, d)) EndDialog(dialog, 1);
        else MessageBeep(0);
        return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case TF_CROSSTAB_HELP: tfDialogShowHelp(d.record, TF_TOPIC_SET_CROSSTAB); return;
    default: return;
    }
}

// Messages pass through in a fixed order: initialisation attaches the data, colour messages are
// answered, the drag helper gets its chance, and the rest reaches the switch.
intptr_t crosstabDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<CrosstabDialog*>(lParam));
        return TRUE;
    }
    CrosstabDialog* d = dataOf(dialog);
    // Windows sends a dialog some messages, WM_SETFONT among them, before WM_INITDIALOG. No data
    // is attached by then, so they are left to default handling.
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, nullptr);
    intptr_t result = FALSE;
    // The drag helper sees each message before the switch does. When it takes one, its result is
    // returned directly; the end of a drag comes back through the callback into drop.
    if (tfListDragMessage(dialog, d->drag, message, lParam,
                          {GetDlgItem(dialog, TF_CROSSTAB_COLUMNS), GetDlgItem(dialog, TF_CROSSTAB_ROWS),
                           GetDlgItem(dialog, TF_CROSSTAB_VALUES)},
                          [&](POINT at) { drop(dialog, *d, at); }, &result))
        return result;
    switch (message) {
    case WM_COMMAND:
        command(dialog, *d, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_DESTROY:
        // A dialog destroyed in the middle of a drag may still hold the mouse capture, which is
        // given back here.
        if (GetCapture() == dialog) ReleaseCapture();
        tfDialogDetachData(dialog, kProperty);
        return FALSE;
    default: return FALSE;
    }
}

// Copies the texts, so the result does not depend on the compiled list staying alive. An entry
// without text becomes an empty string, which keeps the positions and the number of entries.
std::vector<std::u16string> itemTexts(const TFAttrValue* list) {
    std::vector<std::u16string> texts;
    for (uint16_t i = 0; i < list->itemCount; ++i)
        texts.emplace_back(list->items[i] && tfAttrText(list->items[i]) ? tfAttrText(list->items[i]) : u"");
    return texts;
}

// The crosstab's definition made anew from the three lists, compiled from the text
// the generator writes: a report without a window yet, or null, with the old crosstab
// untouched, when the lists do not compile against the source or no definition comes
// of them.
TFReportRecord* regenerated(TFReportRecord* record, const CrosstabDialog& d) {
    // The new definition takes a detour through text: the lists become a change, the change is
    // applied to a hidden report window, that window's syntax is read, and the syntax is compiled
    // into a separate record. The old record serves as the model for the change and for the host
    // object.
    const std::u16string (&lists)[3] = d.joined;
    TFCrosstabChange* change =
        tfCrosstabBuildModel(d.source, lists[0].c_str(), lists[1].c_str(), lists[2].c_str(), record->table, record);
    if (!change) return nullptr;
    TFReportRecord* made = nullptr;
    HWND hidden = tfCrosstabModifyDynamic(record, &made, change, nullptr);
    tfCrosstabFreeChange(change);
    if (!hidden) return nullptr;
    char16_t* written = tfDescribe(hidden, u"tabulaform.syntax");
    // The syntax is copied before the buffer is freed, and the buffer is freed through the hidden
    // window, so both must happen before DestroyWindow.
    const std::u16string syntax = written ? written : u"";
    if (written) tfStgFree(hidden, written);
    DestroyWindow(hidden);
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    return tfCompileReport(syntax.c_str(), error, record->hostObject);
}

// The regenerated crosstab takes the window of the old one and the source rows it
// kept, and builds its rows from them: false, with the old crosstab whole, when the
// new lists do not compile against those rows.
bool install(TFReportRecord* record, TFReportRecord* fresh) {
    TFCrosstabState* kept = tfCrosstabStateOf(record);
    // Checked before anything is taken from the old record. On a misfit the new record is released
    // here, so the caller has nothing to clean up.
    const bool fits = TFCrosstabCompiledLists(kept->source, tfFindCrosstabObject(fresh)).complete();
    if (!fits) {
        tfReleaseReport(fresh);
        return false;
    }
    // The title is duplicated into the new report's heap because the old record, which holds the
    // original, does not survive the replacement.
    if (!fresh->messageTitle && record->messageTitle)
        fresh->messageTitle = zvshrPoolStrDup(fresh->heap, record->messageTitle, 0);
    TFCrosstabState* given = tfCrosstabStateOf(fresh);
    given->source = kept->source;
    given->sourceFromFile = kept->sourceFromFile;
    // The source rows now belong to the new crosstab. Clearing the old pointer keeps the old
    // record's release from taking them along.
    kept->source = nullptr;
    // Read now because the old record is gone once the replacement has succeeded; the calls below
    // use this handle.
    HWND window = record->window;
    if (!tfReplaceWindowReport(window, fresh)) return false;
    // The rows come first, since the layout depends on them; the view is then scrolled to the top
    // and repainted at once.
    tfBuildCrosstabRows(fresh);
    fresh->reportObject->RunLayout(nullptr, true);
    SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return true;
}

// After OK the crosstab is made anew from the lists; the window then shows the new
// report in place of the record, which is gone.
bool apply(TFReportRecord* record, const CrosstabDialog& d) {
    TFCursor wait(kWaitCursor);
    TFReportRecord* fresh = regenerated(record, d);
    // Without a new record install is not called and the old one is left as it was. After true the
    // caller must not touch the record it passed in.
    return fresh && install(record, fresh);
}

} // namespace

// The last four numbers of each item are left, top, width and height in dialog units. The frames
// line up: the source list runs from 50 to 176, and so do the columns and rows lists together with
// the Rows label between them (50 to 96, 100 to 109, 110 to 176). The right-hand column and the
// buttons both end at 295 of the 300 units.
PFDialogTemplate tfCrosstabDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Crosstab Definition";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 300;
    t.cy = 206;
    t.items.push_back({u"STATIC", u"1) Click and Drag items", 115, SS_LEFT, 0, 7, 6, 180, 9});
    t.items.push_back({u"STATIC", u"2) Drop over COLUMNS, ROWS, or VALUES", 116, SS_LEFT, 0, 7, 16, 180, 9});
    t.items.push_back({u"STATIC", u"3) Double-click to edit item", 117, SS_LEFT, 0, 7, 26, 180, 9});
    t.items.push_back({u"STATIC", u"Source Data", -1, SS_LEFT, 0, 7, 40, 100, 9});
    t.items.push_back({u"STATIC", u"Columns", -1, SS_LEFT, 0, 114, 40, 88, 9});
    t.items.push_back({u"STATIC", u"Rows", -1, SS_LEFT, 0, 114, 100, 88, 9});
    t.items.push_back({u"STATIC", u"Values", -1, SS_LEFT, 0, 207, 100, 88, 9});
    t.items.push_back({u"zvtf110", u"typ(crosstab)", TF_CROSSTAB_SOURCE, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 7,
                       50, 100, 126});
    t.items.push_back({u"zvtf110", u"typ(crosstab)", TF_CROSSTAB_COLUMNS, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0,
                       114, 50, 88, 46});
    t.items.push_back(
        {u"zvtf110", u"typ(crosstab)", TF_CROSSTAB_ROWS, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 114, 110, 88, 66});
    t.items.push_back(
        {u"zvtf110", u"typ(crosstab)", TF_CROSSTAB_VALUES, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 207, 110, 88, 66});
    t.items.push_back({u"button", u"&Rebuild columns at runtime", TF_CROSSTAB_REBUILD,
                       BS_AUTOCHECKBOX | WS_DISABLED | WS_TABSTOP, 0, 7, 186, 150, 10});
    t.items.push_back({u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 245, 6, 50, 14});
    t.items.push_back({u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 245, 24, 50, 14});
    t.items.push_back({u"button", u"&Help", TF_CROSSTAB_HELP, WS_TABSTOP, 0, 245, 42, 50, 14});
    return t;
}

intptr_t tfCrosstabDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return crosstabDialog(dialog, message, wParam, lParam); });
}

// Answers 1 when the crosstab was made anew; the record passed in no longer exists then, and a
// caller has to fetch the window's record again. In the other cases the answer is 0.
int16_t tfCrosstabDialog(TFReportRecord* record) {
    if (!record || !record->window || !IsWindow(record->window) || !tfDialogPromptsAllowed(record)) return 0;
    const TFCrosstabRecord* crosstab = tfFindCrosstabObject(record);
    // The crosstab is made anew in its window, which a child of another report cannot be.
    if (!crosstab || !tfWindowReportReplaceable(record)) return 0;
    HWND window = record->window;
    CrosstabDialog d;
    d.record = record;
    {
        // The block limits the wait cursor to the preparation; it ends before the dialog opens.
        TFCursor wait(kWaitCursor);
        d.source = tfCrosstabStateOf(record)->source;
        // A crosstab that holds no source rows yet has them built on demand, and the state is then
        // read again to get them.
        if (!d.source && record->reportObject->BuildSourceTable()) d.source = tfCrosstabStateOf(record)->source;
        if (!d.source || !d.source->table) return 0;
        tfCrosstabRestoreSource(record);
        // Names are applied before the lists are compiled on the next line, because the stored
        // items refer to the source columns by name.
        tfApplySavedColumnNames(d.source, crosstab->sourceNames);
        const TFCrosstabCompiledLists current(d.source, crosstab);
        if (!current.complete()) {
            tfDialogWarn(record, record->window, kMsgCannotRecreate, nullptr);
            return 0;
        }
        // The texts are copied out because the compiled lists go at the end of this block, while
        // the dialog needs them later.
        d.items[0] = itemTexts(current.lists().columns);
        d.items[1] = itemTexts(current.lists().rows);
        d.items[2] = itemTexts(current.lists().values);
    }
    d.drag.pixelsPerInch = tfReportPixelsPerInch(record);
    d.drag.cursor = tfModuleCursor(TF_CURSOR_DRAG);
    HFONT font = tfDialogCaptionFont(d.drag.pixelsPerInch);
    const INT_PTR answer = tfRunBuiltinDialog(record, TF_DIALOG_CROSSTAB, &tfCrosstabDlgProc, &d,
                                              {.waitCursor = true, .disablePopup = true});
    if (font) DeleteObject(font);
    // The drag uses this cursor, so it is destroyed after the modal call has returned.
    if (d.drag.cursor) DestroyCursor(d.drag.cursor);
    // 1 is what OK passes to EndDialog; Cancel passes 0, and then the definition is not touched.
    // The repaint below uses the window handle saved earlier rather than the record.
    if (answer == 1 && apply(record, d)) return 1;
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

int32_t tfCrosstabDLG(HWND__* window) {
    return tfReportExport(tfRecordOfWindow(window), int32_t(0), [&](TFReportRecord* record) -> int32_t {
        // A report without a control object is refused here; the remaining conditions are tested
        // in tfCrosstabDialog.
        if (!record->controlObject) return 0;
        return tfCrosstabDialog(record);
    });
}
