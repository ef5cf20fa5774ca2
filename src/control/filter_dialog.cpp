/*
 * The filter dialog (filter_dialog.h).
 */
#include "control/filter_dialog.h"

#include <iterator>
#include <string>
#include <vector>

#include "base/format_message.h"
#include "control/builtin_dialogs.h"
#include "control/expression_editing.h"
#include "control/export_guard.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"
#include "tf_info.h"

namespace {

// Runs a modal dialog for editing a filter expression and returns the accepted text.
// tfFilterDialog keeps the state in a local FilterDialog, whose address arrives with WM_INITDIALOG
// and is then looked up from the window until WM_DESTROY. Each command is offered first to the
// shared expression editor, which inserts operators, functions and columns, and then to the
// dialog's own buttons. OK and Verify run the same check, but only OK stores the text and closes
// the dialog.
constexpr const char16_t* kProperty = u"FLTDILOG";
constexpr int16_t kMsgFilterOk = 159;

struct FilterDialog {
    TFReportRecord* record = nullptr;
    const TFTableBlock* table = nullptr;
    HBRUSH brush = nullptr;
    std::u16string result;
    // Set only when OK has passed the check, so an empty result that was accepted can be told from
    // a cancelled dialog.
    bool answered = false;
};

FilterDialog* dataOf(HWND dialog) { return static_cast<FilterDialog*>(tfDialogData(dialog, kProperty)); }

// The edit's text when it is a filter; otherwise its refusal has been shown.
bool check(HWND dialog, const FilterDialog& d, std::u16string& text) {
    text = pfWindowText(GetDlgItem(dialog, TF_FILTER_EDIT));
    // Blank text passes without being verified and is reduced to an empty string, so OK on an
    // empty edit is an answer, not a refusal.
    if (tfIsBlankText(text)) {
        text.clear();
        return true;
    }
    std::vector<TFInfoCheckColumn> columns;
    // Entry 0 is skipped: with a descriptorCount of 4, entries 1, 2 and 3 are listed. Without a
    // table the list stays empty and the text is still verified.
    for (uint16_t i = 1; d.table && i < d.table->descriptorCount; ++i) {
        const TFTableColumn& c = d.table->columns[i];
        // Computed and blob columns keep their place and name in the list but go in with type 0 in
        // place of their own.
        columns.push_back({c.name, c.computeText || c.type == TF_COL_BLOB ? uint8_t(0) : c.type});
    }
    TFInfoCheck verify{};
    verify.heap = d.record->heap;
    verify.group = d.record->groupTag;
    // The request only points at the text and the column vector, so both must stay unchanged until
    // the verification has returned.
    verify.text = text.c_str();
    verify.columnCount = uint16_t(columns.size());
    verify.columns = columns.data();
    if (tfInfoVerifyFilter(&verify) == 1) return true;
    tfDialogMessageBox(d.record, dialog, verify.error, MB_ICONEXCLAMATION, true);
    return false;
}

void initDialog(HWND dialog, FilterDialog* d) {
    // Comes first because the dialog procedure ignores other messages until the data is attached.
    tfDialogAttachData(dialog, kProperty, d);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_FILTER_HELP), SW_HIDE);
    if (d->table && d->table->filterText) SetDlgItemTextW(dialog, TF_FILTER_EDIT, d->table->filterText);
    tfFillColumnList(GetDlgItem(dialog, TF_FILTER_COLUMNS), d->table, true, false);
    tfFillFunctionList(d->record, GetDlgItem(dialog, TF_FILTER_FUNCTIONS));
    zvshrDialogInit(dialog);
    // WM_DESTROY gives this capture back.
    SetCapture(dialog);
}

// The ids must match those of the template's buttons; note that 109 is >= and 110 is <=. The
// spaces keep an inserted operator apart from its neighbours: put between a and b, " < " gives "a
// < b".
constexpr TFOperatorButton kOperators[] = {
    {107, u" < "}, {108, u" > "}, {110, u" <= "}, {109, u" >= "}, {112, u" ( "}, {113, u" ) "},
};
constexpr TFExpressionEditor kEditor{TF_FILTER_EDIT, TF_FILTER_FUNCTIONS, TF_FILTER_COLUMNS, kOperators,
                                     std::size(kOperators), TFInsertSelect::Parentheses};

void command(HWND dialog, FilterDialog& d, int id, int code) {
    // True means the command was the editor's own, an operator button for example, and the switch
    // must not see it.
    if (tfExpressionEditorCommand(dialog, kEditor, id, code)) return;
    std::u16string text;
    switch (id) {
    case IDOK:
        if (!check(dialog, d, text)) {
            // check has already shown the reason, so a refusal only beeps and leaves the dialog
            // open with the text as typed.
            MessageBeep(0);
            return;
        }
        d.result = text;
        d.answered = true;
        EndDialog(dialog, 1);
        break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case TF_FILTER_VERIFY:
        if (check(dialog, d, text)) {
            // The message text is made in a temporary heap, which therefore has to outlive the
            // message box.
            ZVHeap* heap = zvshrHeapCreate(0);
            char16_t* ok = tfFormatMessage(heap, 0, kMsgFilterOk);
            tfDialogMessageBox(d.record, dialog, ok ? ok : u"", MB_ICONEXCLAMATION, false);
            zvshrHeapDestroy(heap);
        }
        break;
    case TF_FILTER_HELP: tfDialogShowHelp(d.record, TF_TOPIC_SET_FILTER); break;
    default: break;
    }
}

intptr_t filterDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<FilterDialog*>(lParam));
        return TRUE;
    }
    FilterDialog* d = dataOf(dialog);
    // Some messages, such as WM_SETFONT, reach a dialog before WM_INITDIALOG, when there is no
    // data yet; after WM_DESTROY there is none again.
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, d->brush);
    switch (message) {
    case WM_COMMAND: command(dialog, *d, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DESTROY:
        // Another window may have taken the capture meanwhile, and that one is left alone.
        if (GetCapture() == dialog) ReleaseCapture();
        tfDialogDetachData(dialog, kProperty);
        return FALSE;
    default: return FALSE;
    }
}

// Sizes are in dialog units. The default width of 20 suits the operator buttons, which stand 24
// apart (6, 30, 54 and so on) and so leave gaps of 4.
PFDialogItem button(const char16_t* text, int id, int x, int y, int cx = 20) {
    return {u"button", text, id, WS_TABSTOP, 0, x, y, cx, 14};
}

} // namespace

PFDialogTemplate tfFilterDialogTemplate() {
    PFDialogTemplate t;
    t.caption = u"Specify Filter";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 300;
    t.cy = 180;
    t.items = {
        {u"edit", u"", TF_FILTER_EDIT, WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 6, 6,
         228, 60},
        {u"button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 244, 6, 50, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP, 0, 244, 24, 50, 14},
        button(u"&Verify", TF_FILTER_VERIFY, 244, 42, 50),
        button(u"&Help", TF_FILTER_HELP, 244, 60, 50),
        button(u"<", 107, 6, 72),
        button(u">", 108, 30, 72),
        button(u"<=", 110, 54, 72),
        button(u">=", 109, 78, 72),
        button(u"(", 112, 102, 72),
        button(u")", 113, 126, 72),
        {u"STATIC", u"Functions:", -1, SS_LEFT, 0, 6, 92, 80, 9},
        {u"listbox", u"", TF_FILTER_FUNCTIONS, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 0, 6, 102,
         140, 72},
        {u"STATIC", u"Columns:", -1, SS_LEFT, 0, 152, 92, 80, 9},
        {u"listbox", u"", TF_FILTER_COLUMNS, WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 152, 102, 142, 72},
    };
    return t;
}

intptr_t tfFilterDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return filterDialog(dialog, message, wParam, lParam); });
}

// Null means no window, a cancelled dialog or one that could not run.
char16_t* tfFilterDialog(TFReportRecord* record) {
    if (!record || !record->window) return nullptr;
    FilterDialog d;
    d.record = record;
    d.table = tfExpressionColumnsTable(record);
    d.brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const INT_PTR answer =
        tfRunBuiltinDialog(record, TF_DIALOG_FILTER, &tfFilterDlgProc, &d, {.waitCursor = true, .disablePopup = true});
    // The dialog paints with this brush through its colour messages, so it is deleted only once
    // the modal run is over.
    if (d.brush) DeleteObject(d.brush);
    if (answer != 1 || !d.answered) return nullptr;
    // d ends with this call, so the caller gets a copy in the record's heap under the record's
    // group tag.
    return zvshrPoolStrDup(record->heap, d.result.c_str(), record->groupTag);
}
