/*
 * The filter dialog (filter_dialog.h).
 */
#include "dialogs/filter_dialog.h"

#include <iterator>
#include <string>
#include <vector>

#include "dialogs/builtin_dialogs.h"
#include "dialogs/expression_editing.h"
#include "control/export_guard.h"
#include "host/shr/dialog_init.h"
#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tf_info.h"

namespace {

// Lets the user edit a report's filter and answers the accepted text as a new string on the report
// heap. tfFilterDialog prepares a FilterDialog on its stack, runs the modal dialog on it and reads
// the outcome from it afterwards. While the dialog is open, the shared command code calls check,
// which has the text verified against the table's columns, and on OK the accept step keeps the
// text in the struct. The table's own filter text is only read here, so applying the answer is up
// to the caller.
constexpr const char16_t* kProperty = u"FLTDILOG";
constexpr int16_t kMsgFilterOk = 159;

// `table` may be null, which gives an empty column list and a check against no columns. `answered`
// is set only by the accept step.
struct FilterDialog {
    TFReportRecord* record = nullptr;
    const TFTableBlock* table = nullptr;
    HBRUSH brush = nullptr;
    std::u16string result;
    bool answered = false;
};

FilterDialog* dataOf(HWND dialog) { return static_cast<FilterDialog*>(tfDialogData(dialog, kProperty)); }

// The edit's text when it is a filter; otherwise its refusal has been shown.
bool check(HWND dialog, const FilterDialog& d, std::u16string& text) {
    text = pfWindowText(GetDlgItem(dialog, TF_FILTER_EDIT));
    if (tfIsBlankText(text)) {
        // A text of blanks alone becomes truly empty, so "   " is accepted as no filter without
        // asking the verifier.
        text.clear();
        return true;
    }
    std::vector<TFInfoCheckColumn> columns;
    for (uint16_t i = 1; d.table && i < d.table->descriptorCount; ++i) {
        const TFTableColumn& c = d.table->columns[i];
        // Computed and blob columns stay in the vector with type 0 instead of being skipped, so
        // that column i is always at index i - 1. Leaving one out would shift all the columns
        // after it.
        columns.push_back({c.name, c.computeText || c.type == TF_COL_BLOB ? uint8_t(0) : c.type});
    }
    TFInfoCheck verify{};
    verify.heap = d.record->heap;
    verify.group = d.record->groupTag;
    // The request only borrows the text and the column vector, so both must stay unchanged until
    // the verifier has returned.
    verify.text = text.c_str();
    verify.columnCount = uint16_t(columns.size());
    verify.columns = columns.data();
    if (tfInfoVerifyFilter(&verify) == 1) return true;
    tfDialogMessageBox(d.record, dialog, verify.error, MB_ICONEXCLAMATION, true);
    return false;
}

void initDialog(HWND dialog, FilterDialog* d) {
    tfDialogAttachData(dialog, kProperty, d);
    if (!tfDialogHasHelp(d->record)) ShowWindow(GetDlgItem(dialog, TF_FILTER_HELP), SW_HIDE);
    if (d->table && d->table->filterText) SetDlgItemTextW(dialog, TF_FILTER_EDIT, d->table->filterText);
    // Unlike the expression dialog, this one lists unnamed columns by number. It skips the
    // measuring, because its column list has no horizontal scroll bar.
    tfFillColumnList(GetDlgItem(dialog, TF_FILTER_COLUMNS), d->table, true, false);
    tfFillFunctionList(d->record, GetDlgItem(dialog, TF_FILTER_FUNCTIONS));
    zvshrDialogInit(dialog);
    SetCapture(dialog);
}

// Each text belongs to the id beside it; here ">=" is 109 and "<=" is 110, so the ids do not
// follow the display order.
constexpr TFOperatorButton kOperators[] = {
    {107, u" < "}, {108, u" > "}, {110, u" <= "}, {109, u" >= "}, {112, u" ( "}, {113, u" ) "},
};
constexpr TFExpressionEditor kEditor{TF_FILTER_EDIT, TF_FILTER_FUNCTIONS, TF_FILTER_COLUMNS, kOperators,
                                     std::size(kOperators), TFInsertSelect::Parentheses, TF_FILTER_VERIFY,
                                     TF_FILTER_HELP};

void command(HWND dialog, FilterDialog& d, int id, int code) {
    const TFExpressionDialogSteps steps{[&](std::u16string& text) { return check(dialog, d, text); },
                                        [&](const std::u16string& text) {
                                            // Only a copy in the struct is made here; the heap
                                            // string is created once the dialog has closed.
                                            d.result = text;
                                            d.answered = true;
                                            return true;
                                        },
                                        kMsgFilterOk, TF_TOPIC_SET_FILTER};
    tfExpressionDialogCommand(dialog, d.record, kEditor, steps, id, code);
}

intptr_t filterDialog(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<FilterDialog*>(lParam));
        return TRUE;
    }
    FilterDialog* d = dataOf(dialog);
    if (!d) return FALSE;
    if (tfIsDialogColourMessage(message)) return tfDialogColour(wParam, d->brush);
    switch (message) {
    case WM_COMMAND: command(dialog, *d, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DESTROY:
        // Releases the capture taken in initDialog, but only if this dialog still holds it, so
        // that another window's capture is not dropped.
        if (GetCapture() == dialog) ReleaseCapture();
        tfDialogDetachData(dialog, kProperty);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

PFDialogTemplate tfFilterDialogTemplate() {
    // There is no label above the edit, so it can start at 6; the lists then begin at 102 and are
    // 180 - 102 - 6 = 72 high.
    return tfExpressionEditorTemplate(kEditor, {u"Specify Filter", 180, 6, false});
}

intptr_t tfFilterDlgProc(HWND dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return tfExportBoundary(nullptr, intptr_t(FALSE), [&] { return filterDialog(dialog, message, wParam, lParam); });
}

char16_t* tfFilterDialog(TFReportRecord* record) {
    if (!record || !record->window) return nullptr;
    FilterDialog d;
    d.record = record;
    d.table = tfExpressionColumnsTable(record);
    // The dialog procedure hands this brush out for the colour messages, so it must exist until
    // the dialog has closed and is deleted only after the run.
    d.brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const INT_PTR answer =
        tfRunBuiltinDialog(record, TF_DIALOG_FILTER, &tfFilterDlgProc, &d, {.waitCursor = true, .disablePopup = true});
    if (d.brush) DeleteObject(d.brush);
    // An accepted empty filter gets past this test and is answered as an empty string, which is
    // how a caller tells it from Cancel's null.
    if (answer != 1 || !d.answered) return nullptr;
    return zvshrPoolStrDup(record->heap, d.result.c_str(), record->groupTag);
}
