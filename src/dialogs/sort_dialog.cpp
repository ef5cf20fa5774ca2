/*
 * The sort dialog (sort_dialog.h).
 */
#include "dialogs/sort_dialog.h"

#include <string>
#include <vector>

#include "base/cursor_resources.h"
#include "dialogs/builtin_dialogs.h"
#include "dialogs/embedded_lists.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/expression_editing.h"
#include "control/export_guard.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "host/shr/name_text.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/icon.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tf_current.h"
#include "tf_items.h"

namespace {

// Lets the user build a report's sort order by dragging columns and computed fields into a key
// list, and returns it as one text. The current keys are copied into a block on the caller's
// stack, which the dialog procedure reaches through a window property. Once the dialog is set up,
// the key list itself holds the keys, and drags and edits change it directly. OK reads the list
// back, compiles each key that is not blank as a check and closes the dialog if all pass. The text
// is then duplicated into the report's heap, while a cancelled dialog gives null.
constexpr const char16_t* kProperty = u"PSORTDLG";
constexpr int16_t kMsgSortInvalid = 66;
constexpr const char16_t* kKeyListColour = u"tabulaform.color=67108864";

// The state of one run, owned by tfSortDialog. The procedure borrows it, so WM_DESTROY detaches it
// without freeing anything.
struct SortDialog {
    TFReportRecord* record = nullptr;
    std::vector<std::u16string> keys;   // the report's keys until the list holds them
    // Runs in step with keys: entry i of both describes the same sort key.
    std::vector<char16_t> orders;       // 'a' or 'd' per key
    TFListDrag drag;
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    // Filled by collect when every key has passed, so it is meaningful only after the dialog ended
    // with 1.
    std::u16string result;
};

// Null before WM_INITDIALOG and after WM_DESTROY, which the dialog procedure must expect.
SortDialog* dataOf(HWND dialog) { return static_cast<SortDialog*>(tfDialogData(dialog, kProperty)); }

HWND keyList(HWND dialog) { return GetDlgItem(dialog, TF_SORT_KEYS); }
HWND sourceList(HWND dialog) { return GetDlgItem(dialog, TF_SORT_SOURCE); }

// What the source list offers: the listed columns, by name or as "#N" with the
// database name in a comment, then the named computed fields.
std::vector<std::u16string> sourceItems(const TFReportRecord* record) {
    std::vector<std::u16string> items;
    const TFTableBlock* table = tfExpressionColumnsTable(record);
    // Descriptor 0 is skipped. Without a table the loop does not run and just the computed fields
    // are offered.
    for (uint16_t i = 1; table && i < table->descriptorCount; ++i) {
        const TFTableColumn& column = table->columns[i];
        if (!tfListedColumn(column)) continue;
        if (column.name && *column.name) {
            items.emplace_back(column.name);
            continue;
        }
        std::u16string text = u"#" + zvshrUtf8ToUtf16(std::to_string(column.number));
        if (column.dbName && *column.dbName) text += u" /* " + std::u16string(column.dbName) + u" */";
        items.push_back(std::move(text));
    }
    tfForEachComputedField(record, [&](const TFComputeRecord* compute) { items.emplace_back(compute->header.name); });
    return items;
}

void initDialog(HWND dialog, SortDialog* d) {
    // Attached before the lists are filled, so that a message reaching the dialog meanwhile finds
    // its data.
    tfDialogAttachData(dialog, kProperty, d);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_SORT_HELP), SW_HIDE);
    HWND keys = keyList(dialog);
    HWND source = sourceList(dialog);
    tfListModify(keys, kKeyListColour);
    for (size_t i = 0; i < d->keys.size(); ++i) {
        // The order is one character and the row takes zero-terminated text, hence the small
        // array.
        const char16_t order[2] = {d->orders[i], 0};
        tfListAppendRow(keys, {d->keys[i].c_str(), order});
    }
    for (const std::u16string& item : sourceItems(d->record)) tfListAppendRow(source, {item.c_str()});
    // The copies are dropped because the list now holds the keys; keeping both would leave a stale
    // set after the first drag.
    d->keys.clear();
    d->orders.clear();
    for (int id : {TF_SORT_HINT_DRAG, TF_SORT_HINT_EDIT})
        SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(d->font), FALSE);
    tfListHideMark(source);
    tfListHideMark(keys);
    tfListFitMark(keys, keys, d->drag.pixelsPerInch);
    zvshrDialogInit(dialog);
}

// The clicked row of a list starts a drag, except a click on the key list's order.
void rowClicked(HWND dialog, SortDialog& d, int id, HWND list) {
    if (id == TF_SORT_KEYS && SendMessageW(list, TF_LIST_CLICKED_COLUMN, 0, 0) > 1) return;
    if (!tfListStartDrag(dialog, d.drag, id, list)) return;
    tfListTrackDrop(dialog, d.drag, {keyList(dialog)});
}

// Ends a drag in one of four ways. A source row dropped on the key list is inserted there, a key
// dropped on the key list moves, and a key dropped anywhere else is removed. A source row dropped
// elsewhere changes nothing.
void drop(HWND dialog, SortDialog& d, POINT at) {
    HWND keys = keyList(dialog);
    const TFListDrop target = tfListEndDrag(dialog, d.drag, {keys}, at);
    const int32_t row = d.drag.row;
    if (target.list == keys) {
        if (d.drag.fromId == TF_SORT_KEYS) {
            // A key dropped at its own position is left as it is.
            if (target.position != row) tfRowsMove(keys, row, row, 0, keys, target.position, 0, 1);
        } else {
            // Only the text is inserted, cut to the list's item limit. The order cell gets no
            // value, and collect reads an empty one as ascending.
            const std::u16string text = tfListCellText(sourceList(dialog), row, 1).substr(0, TF_LIST_ITEM_LIMIT);
            tfListInsertRow(keys, target.position, {text.c_str()});
        }
    } else if (d.drag.fromId == TF_SORT_KEYS) {
        SendMessageW(keys, TF_LIST_DELETE_ROW, 0, row);
    }
}

// Reads the keys in list order into the result; false when one does not compile
// (shown, and made current) or the pending edit is refused.
bool collect(HWND dialog, SortDialog& d) {
    HWND keys = keyList(dialog);
    // An edit still open in a cell is taken over first, as the loop below would otherwise read the
    // old text. A negative answer means the edit was refused, and the dialog stays open.
    if (SendMessageW(keys, TF_LIST_ACCEPT_TEXT, 0, 0) < 0) return false;
    const int32_t count = tfListRowCount(keys);
    std::u16string result;
    for (int32_t row = 1; row <= count; ++row) {
        std::u16string text = tfListCellText(keys, row, 1);
        text.resize(zvshrTrimRight(text.data(), 0));
        // A key of nothing but trailing blanks counts as empty. Its cell is cleared and it adds
        // nothing to the result.
        if (text.empty()) {
            tfSetItemString(keys, row, 1, u"");
            continue;
        }
        TFAttrValue* compiled = tfCompileReportExprQuietly(d.record, text.c_str(), TF_ATTR_ANY);
        if (!compiled) {
            tfDialogWarn(d.record, dialog, kMsgSortInvalid, nullptr);
            tfSetCurrentRowCol(keys, row, 1);
            return false;
        }
        // The compiled form serves only as a check and is freed at once, since the result carries
        // the text.
        tfFreeExpr(d.record->heap, compiled);
        const std::u16string order = tfListCellText(keys, row, 2);
        // Each key adds its text, a blank, its order and another blank. The key "name" with order
        // d, followed by "#3" with no order, gives "name d #3 a ".
        result += text + u" " + (order.empty() ? u'a' : order[0]) + u" ";
    }
    // An empty list gives a single blank, so a caller can tell "no sort keys" from the null of a
    // cancelled dialog.
    d.result = result.empty() ? u" " : result;
    return true;
}

void command(HWND dialog, SortDialog& d, int id, int code, HWND from) {
    if (id == TF_SORT_KEYS || id == TF_SORT_SOURCE) {
        if (code == TF_LIST_ROW_CLICKED) rowClicked(dialog, d, id, from);
        else if (code == TF_LIST_ROW_DOUBLE_CLICKED && id == TF_SORT_KEYS)
            tfListEditClickedItem(d.record, dialog, from);
        // List notifications end here, whether or not they were acted on, so a double click in the
        // source list does nothing.
        return;
    }
    switch (id) {
    case IDOK:
        // The dialog closes only if all keys passed. Otherwise it stays open, with the failing row
        // current when a key did not compile.
        if (collect(dialog, d)) EndDialog(dialog, 1);
        return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case TF_SORT_HELP: tfDialogShowHelp(d.record, TF_TOPIC_SET_SORT); return;
    default: return;
    }
}

intptr_t sortDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<SortDialog*>(lParam));
        return TRUE;
    }
    SortDialog* d = dataOf(dialog);
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, d->brush);
    intptr_t result = FALSE;
    // A running drag gets the first look at each message. When it takes one, its own result is
    // returned and the switch below is not reached.
    if (tfListDragMessage(dialog, d->drag, message, lParam, {keyList(dialog)},
                          [&](POINT at) { drop(dialog, *d, at); }, &result))
        return result;
    switch (message) {
    case WM_COMMAND:
        command(dialog, *d, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_DESTROY:
        // The dialog can go away in the middle of a drag, so a capture it still holds is released.
        if (GetCapture() == dialog) ReleaseCapture();
        tfDialogDetachData(dialog, kProperty);
        return FALSE;
    default: return FALSE;
    }
}

// Orders 1 and 3 count as descending and any other value as ascending: 3 gives d, 2 gives a.
char16_t orderOf(const TFSortKey& key) { return key.order == 1 || key.order == 3 ? u'd' : u'a'; }

} // namespace

PFDialogTemplate tfSortDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Specify Sort Columns";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 262;
    t.cy = 176;
    t.items.push_back({u"STATIC", u"1) Drag and Drop items.", TF_SORT_HINT_DRAG, SS_LEFT, 0, 7, 6, 190, 9});
    t.items.push_back(
        {u"STATIC", u"2) Double-click column to edit expression.", TF_SORT_HINT_EDIT, SS_LEFT, 0, 7, 16, 190, 9});
    t.items.push_back({u"STATIC", u"Source Data", -1, SS_LEFT, 0, 7, 30, 100, 9});
    t.items.push_back({u"STATIC", u"Columns", -1, SS_LEFT, 0, 114, 30, 90, 9});
    t.items.push_back({u"STATIC", u"Ascending", -1, SS_LEFT, 0, 206, 30, 50, 9});
    t.items.push_back({u"zvtf110", u"typ(crosstab)", TF_SORT_SOURCE, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 7, 40,
                       100, 108});
    t.items.push_back({u"zvtf110", u"typ(sort_expr)", TF_SORT_KEYS, WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0, 114, 40,
                       141, 108});
    t.items.push_back({u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 97, 156, 50, 14});
    t.items.push_back({u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 151, 156, 50, 14});
    t.items.push_back({u"button", u"&Help", TF_SORT_HELP, WS_TABSTOP, 0, 205, 156, 50, 14});
    return t;
}

intptr_t TF_SortDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return sortDialog(dialog, message, wParam, lParam); });
}

char16_t* tfSortDialog(TFReportRecord* record) {
    // A report without a window, or one that does not allow prompts, gives the same null as a
    // cancelled dialog.
    if (!record || !record->window || !tfDialogPromptsAllowed(record)) return nullptr;
    SortDialog d;
    d.record = record;
    if (const TFTableBlock* table = record->table)
        for (uint16_t k = 0; k < table->sortKeyCount; ++k) {
            const TFAttrValue* expr = table->sortKeys[k].expr;
            // A key without text still gets an entry, which keeps keys and orders in step. It
            // shows as a blank row and is skipped by collect if left so.
            d.keys.emplace_back(expr && tfAttrText(expr) ? tfAttrText(expr) : u"");
            d.orders.push_back(orderOf(table->sortKeys[k]));
        }
    // Set before the font is made, because the font's size is worked out from it.
    d.drag.pixelsPerInch = tfReportPixelsPerInch(record);
    d.drag.cursor = tfModuleCursor(TF_CURSOR_DRAG);
    d.font = tfDialogCaptionFont(d.drag.pixelsPerInch);
    d.brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const INT_PTR answer =
        tfRunBuiltinDialog(record, TF_DIALOG_SORT, &TF_SortDlgProc, &d, {.waitCursor = true, .disablePopup = true});
    // The controls use the font and the brush until the dialog has ended, so they are deleted only
    // after the run.
    if (d.font) DeleteObject(d.font);
    if (d.brush) DeleteObject(d.brush);
    if (d.drag.cursor) DestroyCursor(d.drag.cursor);
    // Anything but 1 is no answer, which covers a cancel and a dialog that could not run.
    if (answer != 1) return nullptr;
    // The block and its result end with this function, so the caller gets a copy from the report's
    // heap, filed under the report's group tag.
    return zvshrPoolStrDup(record->heap, d.result.c_str(), record->groupTag);
}
