/*
 * The control's own messages (private_messages.h). Answers documented as 16-bit are
 * sign-extended.
 */
#include "control/private_messages.h"

#include "control/column_operations.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/current_item_operations.h"
#include "control/database_operations.h"
#include "control/focus_and_keys.h"
#include "control/print_proxy.h"
#include "control/report_entries.h"
#include "control/report_item_helpers.h"
#include "control/renderer_front_end.h"
#include "rows/report_scope.h"
#include "control/row_focus_indicator.h"
#include "control/row_queries.h"
#include "control/row_selection.h"
#include "control/scripted_command.h"
#include "control/scroll_service.h"
#include "db/reselect_row.h"
#include "db/retrieval.h"
#include "db/select_text.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/blob_site_hooks.h"
#include "model/ole_hooks.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/print/print_job.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/sort_spec.h"
#include "tf_retrieve.h"
#include "tf_window.h"

namespace {

// Translates the control's private message numbers into calls on its report.
// tfHandlePrivateMessage takes the record from the control, casts W and L to what each operation
// expects, stores the result through the answer pointer and returns true; a number it does not
// know returns false. The helpers before it serve messages that need more than one call. Pointers
// and handles arrive as plain integers, so each case relies on the sender having passed the right
// kind.
constexpr uint16_t kRichTextProcessing = 7;

// Keeps the low 16 bits and extends their sign: 0xFFFF becomes -1 and 0x8000 becomes -32768,
// whatever stood in the upper half.
LRESULT signExtended(int32_t answer) { return LRESULT(int16_t(answer)); }

const char16_t* textOf(LPARAM lParam) { return reinterpret_cast<const char16_t*>(lParam); }

// The background is erased too, unlike the repaint in preview paging. A record without a window is
// passed over, since a null handle would not mean this report.
void repaint(const TFReportRecord* record) {
    if (record->window) InvalidateRect(record->window, nullptr, TRUE);
}

// The rows in the primary buffer of the record in scope.
int32_t rowsInScope(TFReportRecord* record) {
    // The scope decides which record is counted, and it may yield none, which answers 0.
    TFReportScope scope(record);
    return scope.record() ? tfRowCount(scope.record()) : 0;
}

int32_t updatableColumns(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    int32_t count = 0;
    // Counting starts at 1, so slot 0 is left out: a descriptor count of 4 examines columns 1 to
    // 3. Without a table the loop does not run and the answer is 0.
    for (uint16_t c = 1; table && c < table->descriptorCount; ++c)
        if (table->columns[c].flags & TF_COLF_UPDATE) ++count;
    return count;
}

// The screen's measure of a font: the record's character height and average width.
void takeBaseFont(TFReportRecord* record, HGDIOBJ font) {
    // The handle comes straight from the message; anything but a font leaves the measures as they
    // are.
    if (GetObjectType(font) != OBJ_FONT) return;
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(screen, &metrics)) {
        // Each measure is stored one pixel larger: a text height of 16 is kept as 17. The pending
        // flag is cleared only here, so a failed measurement leaves it as it was.
        record->charHeight = uint16_t(metrics.tmHeight + 1);
        record->charWidth = uint16_t(metrics.tmAveCharWidth + 1);
        record->charMeasuresPending = false;
    }
    // The old font goes back before the context is released. The measured font belongs to the
    // sender and is not deleted.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

// The pressed button's name into the buffer; the answer is its row plus 1.
LRESULT pressedButton(const TFReportRecord* record, WPARAM length, LPARAM buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    const TFObjectRecord* button = record->pressedButton;
    // Without a usable buffer or a named button, nothing is written to the buffer, yet the row is
    // still answered.
    if (int32_t(length) > 0 && out && button && button->name) {
        int32_t i = 0;
        // The length counts the terminating zero: with 5, at most 4 characters are copied, and
        // with 1 only the terminator is written.
        for (; i < int32_t(length) - 1 && button->name[i]; ++i) out[i] = button->name[i];
        out[i] = 0;
    }
    return record->pressedRow + 1;
}

// A transaction that goes away is forgotten by the report that uses it.
void transactionGoes(TFReportRecord* record, LPARAM transaction) {
    TFRetrieval* retrieval = tfRetrievalOf(record);
    // The transaction is only compared by address, not read through the message's pointer; a
    // report using another one keeps it.
    if (retrieval->transaction == reinterpret_cast<ZVDbiTransaction*>(transaction)) tfResetTransaction(record);
}

}  // namespace

bool tfHandlePrivateMessage(TFTabulaformCtrl* control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    TFReportRecord* record = control->report->record();
    LRESULT& a = *answer;
    switch (message) {
    case 0x401: control->report->BindColumns(); a = 0; return true;
    case 0x516: tfReloadEditorText(record); a = 0; return true;   // the edit is cancelled
    case 0x518: a = tfDoUpdate(record, int32_t(wParam), int32_t(lParam)); return true;
    case 0x519:
        a = tfControlSaveAs(record, reinterpret_cast<const TFSaveAsRequest*>(lParam), int32_t(wParam));
        return true;
    case 0x530: a = tfControlImportFile(record, reinterpret_cast<const TFImportRequest*>(lParam)); return true;
    case 0x51A:
        a = tfDoRetrieve(record, int32_t(wParam), reinterpret_cast<const TFRetrieveArgBlock*>(lParam));
        return true;
    // The row messages carry the row in L; W is not used for deleting or inserting.
    case 0x51B: a = tfDeleteRow(record, int32_t(lParam), 0); return true;
    case 0x51C:
        // The repaint follows whatever the sort answers. Handing over a sort or filter text
        // (0x51D, 0x51F) does not repaint; only applying it does.
        a = tfSortPrimary(record);
        repaint(record);
        return true;
    case 0x51D: a = tfParseSortSpec(record, textOf(lParam)); return true;
    case 0x51E:
        a = tfApplyFilter(record);
        repaint(record);
        return true;
    case 0x51F: a = tfCompileFilter(record, textOf(lParam)); return true;
    case 0x520: a = tfInsertRow(record, int32_t(lParam), 0, 0); return true;
    case 0x521: a = tfGetCurrentRowNumber(record); return true;
    case 0x522: a = tfCurrentColumn(record, int32_t(wParam)); return true;
    case 0x523: case 0x524: case 0x525: case 0x526: case 0x527: case 0x52C: case 0x52D: case 0x52E: case 0x52F:
    case 0x544:
        // All these numbers share one handler, so the message itself is passed on to tell them
        // apart. A control without a scroll service answers 0.
        a = control->scroll ? control->scroll->HandleScrollMessage(message, int32_t(lParam)) : 0;
        return true;
    case 0x528: a = tfRowCount(record); return true;
    case 0x529: a = tfGetDeletedCount(record); return true;
    case 0x52A: a = tfFilteredCount(record); return true;
    // Differs from 0x528 in counting the rows of the record in scope, not directly those of the
    // control's record.
    case 0x52B: a = rowsInScope(record); return true;
    case 0x531: a = tfResetReport(record); return true;
    case 0x532: a = tfFocusColumnAt(record, int32_t(lParam), int32_t(wParam)); return true;
    case 0x535: a = signExtended(tfSelectRow(record, int32_t(lParam), wParam != 0)); return true;
    case 0x536: a = tfNextSelectedRow(record, int32_t(lParam)); return true;
    case 0x537: a = tfGetPointedColumn(record); return true;
    case 0x538: a = tfGetPointedRow(record); return true;
    case 0x539: a = tfIsRowSelected(record, int32_t(lParam)); return true;
    case 0x53A: a = tfAcceptTextAndClear(record); return true;
    // L is where the text pointer is to be stored, so a null L is answered -1 without the call.
    case 0x53B: a = lParam ? tfGetSqlSelect(record, reinterpret_cast<char16_t**>(lParam)) : -1; return true;
    case 0x53C: a = tfUnsupportedInScope(record); return true;
    case 0x53D: a = signExtended(tfSetSqlSelect(record, textOf(lParam))); return true;
    case 0x53E: a = tfReselectRow(record, int32_t(lParam)); return true;
    case 0x53F: a = signExtended(tfBorderStyleOf(record, int32_t(wParam))); return true;
    case 0x540: a = signExtended(tfReplaceBorderStyle(record, int32_t(wParam), int32_t(lParam))); return true;
    case 0x541: a = signExtended(tfSetRowFocusIndicator(record, int32_t(lParam), wParam, nullptr)); return true;
    case 0x543: a = signExtended(int16_t(record->currentKey)); return true;
    case 0x545:
        a = tfOnMnemonic(control, char16_t(wParam));
        // Handling the mnemonic may destroy the report, so the record is looked up among the live
        // ones before it is touched again; the answer already stands.
        if (!zvshrLiveContains(record)) return true;
        record->state1 &= ~TF_STATE1_SWALLOW_SYSCOMMAND;
        // Focus moves only when the mnemonic was answered with non-zero, while the flag above is
        // cleared either way.
        if (a) SetFocus(record->window);
        return true;
    case 0x546:
        transactionGoes(record, lParam);
        a = 0;
        return true;
    case 0x517:
        // W holds two flags: bit 0x10 chooses the road with the print dialog, and bit 1 asks for
        // the abort dialog. 0x11 therefore sets both.
        a = (wParam & 0x10) ? tfPrintOrProxy(record, wParam & 1, reinterpret_cast<HDC>(lParam))
                            : tfPrint(record, wParam & 1, reinterpret_cast<HDC>(lParam));
        return true;
    case 0x547: a = tfCancelPrint(record); return true;
    case 0x548:
        // A table-blob object's data changed: saved into its item, its row marked.
        tfBlobSaveObjectData(record, reinterpret_cast<TFBlobItem*>(lParam), 1);
        a = 0;
        return true;
    case TF_MSG_OLE_DEACTIVATE: {
        // A postponed deactivation tried again; the window waiting for it closes after.
        HWND toClose = reinterpret_cast<HWND>(lParam);
        // Posted rather than sent, so the close is handled after this message has returned. Any
        // answer other than 1 leaves the waiting window open.
        if (tfOleDeactivateInPlace(record->window, 1, nullptr) == 1 && toClose) PostMessageW(toClose, WM_CLOSE, 0, 0);
        a = 0;
        return true;
    }
    case 0x549: a = reinterpret_cast<LRESULT>(tfGetCurrentItemWindow(record)); return true;
    case 0x54A:
        // The graph is found through the report object; a record without one answers 0.
        a = record->reportObject ? reinterpret_cast<LRESULT>(record->reportObject->FindGraphByName(textOf(lParam))) : 0;
        return true;
    case 0x54C: a = tfIsDropDownNameInChain(record, textOf(lParam)); return true;
    case 0x54D: a = signExtended(updatableColumns(record)); return true;
    // The answer is the transaction's address itself, so the sender gets the same object the
    // report uses.
    case 0x54E: a = reinterpret_cast<LRESULT>(tfRetrievalOf(record)->transaction); return true;
    case 0x551:
        takeBaseFont(record, reinterpret_cast<HGDIOBJ>(lParam));
        a = 0;
        return true;
    case 0x552: a = tfRunScriptedCommand(record, int32_t(wParam)); return true;
    case 0x553:
        record->hostCallback = uintptr_t(lParam);
        a = 0;
        return true;
    case 0x554: a = pressedButton(record, wParam, lParam); return true;
    case 0x555: a = (record->styleWord & TF_STYLE_DROPDOWN) ? 1 : 0; return true;
    case 0x556:
        // The printer's set-up first; confirmed, the report prints. A report other
        // than rich text answers 0 either way.
        if (record->state2 & TF_STATE2_NESTED_CHILD) {
            a = -1;
        } else {
            const int chosen = control->PrintSetupDialog(nullptr);
            // Only an answer of 1 from the set-up prints; any other answer becomes the result
            // without printing.
            a = chosen == 1 ? tfPrintReport(record, wParam & 1, reinterpret_cast<HDC>(lParam)) : chosen;
            // Replaces the result after the job has run, so a failed print of an ordinary report
            // also answers 0. The -1 for a nested child is set in the other branch and stays.
            if (record->processing != kRichTextProcessing) a = 0;
        }
        return true;
    // The answer is left unwritten here, so the caller must not read it after false.
    default: return false;
    }
}
