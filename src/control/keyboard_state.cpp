/*
 * The keyboard each column edits with (keyboard_state.h).
 */
#include "control/keyboard_state.h"

#include "host/shr/input_helpers.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/input.h"
#include "platform/recorded_stubs.h"

namespace {

constexpr uint32_t kSettingCapacity = 8;

// The current index can lie outside the edit columns, also when there are none. The answer is then
// null, and both public functions do nothing.
TFColumnRecord* currentColumn(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || table->editCount == 0 || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

bool useDefaultLayout() {
    char16_t value[kSettingCapacity + 1] = {};
    // A setting that is not there reads as "NO", so the layout is left alone unless the host asks
    // for the default.
    zvshrGetProfileString(u"Tabula Form", u"useDefaultKeyboardLayout", u"NO", value, kSettingCapacity + 1);
    return _wcsicmp(value, u"YES") == 0;
}

void activateDefault() {
    if (HKL layout = zvshrDefaultKeyboardLayout(1)) ActivateKeyboardLayout(layout, KLF_ACTIVATE);
}

// The layout and input-method state of the moment, kept with the column.
void saveState(TFColumnRecord* column, HWND editor) {
    column->savedLayout = GetKeyboardLayout(0);
    // Open is presumed first and stays the answer for an editor without an input context.
    column->savedImeOpen = 1;
    HIMC context = ImmGetContext(editor);
    if (!context) return;
    column->savedImeOpen = ImmGetOpenStatus(context) ? 1 : 0;
    DWORD conversion = 0, sentence = 0;
    // The column's modes are overwritten only when the query succeeds, so a failed one leaves the
    // earlier values.
    if (ImmGetConversionStatus(context, &conversion, &sentence)) {
        column->savedConversion = conversion;
        column->savedSentence = sentence;
    }
    // A context that was obtained has to be released again, on the same window.
    ImmReleaseContext(editor, context);
}

void giveBack(const TFColumnRecord* column, HWND editor) {
    ActivateKeyboardLayout(static_cast<HKL>(column->savedLayout), KLF_ACTIVATE);
    HIMC context = ImmGetContext(editor);
    if (!context) return;
    // Both sides are 0 or 1, so the status is set only when it really differs.
    if ((ImmGetOpenStatus(context) ? 1u : 0u) != column->savedImeOpen) ImmSetOpenStatus(context, column->savedImeOpen);
    ImmSetConversionStatus(context, column->savedConversion, column->savedSentence);
    ImmReleaseContext(editor, context);
}

}  // namespace

void tfRestoreKeyboardState(TFReportRecord* record) {
    TFColumnRecord* column = currentColumn(record);
    if (!column) return;
    // Activating a layout can itself report a language change. While this bit is set
    // tfSaveInputLanguage ignores such reports, so the bit must cover every switch below and be
    // cleared on the way out.
    record->editorState |= TF_EDITOR_LAYOUT_SWITCH;
    // A null layout marks a column with nothing kept yet. saveState fills it, so later calls take
    // the other branch.
    if (!column->savedLayout) {
        if (!(column->header.flags & TF_OBJF_RIGHTTOLEFT)) {
            if (useDefaultLayout()) activateDefault();
        } else if (!zvshrSelectInputDirection(2, 0) && !zvshrInputDirectionKept()) {
            // The default layout is the fallback when right-to-left input was neither selected nor
            // reported as kept.
            activateDefault();
        }
        saveState(column, record->currentEditor);
    } else {
        giveBack(column, record->currentEditor);
    }
    record->editorState &= ~TF_EDITOR_LAYOUT_SWITCH;
}

void tfSaveInputLanguage(TFReportRecord* record, HWND editor, void* layout) {
    TFColumnRecord* column = currentColumn(record);
    // A change counts only while the report has the focus and this very editor holds it. Otherwise
    // the layout would be stored with a column the user is not typing in.
    if (!column || !record->hasFocus || GetFocus() != editor || (record->editorState & TF_EDITOR_LAYOUT_SWITCH)) return;
    column->savedLayout = layout;
    column->savedImeOpen = 1;
    HIMC context = ImmGetContext(editor);
    if (!context) return;
    column->savedImeOpen = ImmGetOpenStatus(context) ? 1 : 0;
    ImmReleaseContext(editor, context);
}
