/*
 * The text of the current item's editor (editor_text.h).
 */
#include "control/editor_text.h"

#include <cstdlib>
#include <string>

#include "control/child_windows.h"
#include "control/drop_down_find.h"
#include "control/drop_down_list.h"
#include "control/editor_windows.h"
#include "expr/attr_eval.h"
#include "host/shr/datetime.h"
#include "host/shr/datetime_readers.h"
#include "host/shr/decimal.h"
#include "host/shr/heap.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_object.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"
#include "model/editor_slots.h"
#include "model/event_sender.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/edit_item_look.h"
#include "paint/item_text.h"
#include "platform/message_loop.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "rows/report_eval.h"
#include "rows/row_display.h"
#include "rows/text_to_value.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint16_t kEventWantsReturn = 2308;
constexpr uint32_t kMaskWantsReturn = 0x80;
constexpr uint32_t kMaskTextCapacity = 512;
constexpr size_t kDisplayTextRoom = 512;   // a drop-down child's display value in the editor

TFColumnRecord* currentColumn(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || table->editCount == 0 || table->editCurrent >= table->editCount) return nullptr;
    return table->editObjects[table->editCurrent];
}

const TFTableColumn& tableColumnOf(TFReportRecord* record, const TFColumnRecord* column) {
    return record->table->columns[column->columnId];
}

bool dateKind(uint8_t type) { return type == TF_COL_DATETIME || type == TF_COL_DATE || type == TF_COL_TIME; }

// Whether the edit style reads its text through the column's code table.
bool translates(uint32_t style) {
    return ((style & TF_STYLE_EDIT) && (style & bit(23))) || (style & (TF_STYLE_DDLB | TF_STYLE_DDTF));
}

bool nilIsNull(uint32_t style) {
    if (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) return style & bit(20);
    if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) return style & bit(23);
    return false;
}

char16_t* onHeap(TFReportRecord* record, const std::u16string& text) {
    return zvshrPoolStrDup(record->heap, text.c_str(), 0);
}

// Puts a text into the editor without the change notices that typing gives.
void putText(TFReportRecord* record, TFEditorSlot& slot, const std::u16string& text) {
    if (!tfEditorsHaveWindows(record)) {
        slot.pendingText = text;
        slot.hasPendingText = true;
        return;
    }
    if (!slot.editor) return;
    record->editorState |= TF_EDITOR_QUIET;
    SetWindowTextW(slot.editor, text.c_str());
    SendMessageW(slot.editor, EM_SETMODIFY, 0, 0);
    record->editorState &= ~TF_EDITOR_QUIET;
}

bool inQueryMode(const TFReportRecord* record) { return (record->state1 & TF_STATE1_QUERYMODE) != 0; }

// The criterion the editor holds, as it stands (null when it is empty).
char16_t* criterionText(TFReportRecord* record, const TFEditorSlot* slot) {
    std::u16string text;
    if (HWND query = tfQueryModeEditor(record)) {
        text = tfWindowText(query);
    } else if (tfEditorsHaveWindows(record)) {
        if (slot && slot->editor) text = tfWindowText(slot->editor);
    } else if (slot && slot->hasPendingText) {
        text = slot->pendingText;
    } else {
        return tfGetCurrentItemText(record);
    }
    return text.empty() ? nullptr : onHeap(record, text);
}

// The text a date-time value reads as, for the column's type; null without value.
char16_t* dateText(TFReportRecord* record, const TFColumnRecord* column, const TFDateTime& value) {
    return tfFormatItemText(record, &value, tableColumnOf(record, column).type, nullptr);
}

// The typed value of the current item for the mask's kind: numbers as doubles, dates
// and times as date-times, decimals, and texts.
ZVMaskValue itemMaskValue(TFReportRecord* record, const TFColumnRecord* column, const void* item,
                          std::u16string* text) {
    ZVMaskValue value{};
    value.isNull = item == nullptr;
    if (!item) return value;
    switch (tableColumnOf(record, column).type) {
    case TF_COL_NUMBER: value.number = *static_cast<const double*>(item); break;
    case TF_COL_REAL: value.number = *static_cast<const float*>(item); break;
    case TF_COL_LONG: value.number = *static_cast<const int32_t*>(item); break;
    case TF_COL_ULONG: value.number = *static_cast<const uint32_t*>(item); break;
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: value.dateTime = *static_cast<const TFDateTime*>(item); break;
    case TF_COL_DECIMAL: value.decimal = *static_cast<const TFDecimal*>(item); break;
    default:
        *text = static_cast<const char16_t*>(item);
        value.text = text->c_str();
        break;
    }
    return value;
}

// The typed value of a text for the mask's kind: a text that does not read (or none)
// is the null value.
ZVMaskValue textMaskValue(TFReportRecord* record, const TFColumnRecord* column, const char16_t* text,
                          std::u16string* kept) {
    ZVMaskValue value{};
    value.isNull = text == nullptr;
    if (!text) return value;
    const TFTableColumn& descriptor = tableColumnOf(record, column);
    switch (descriptor.type) {
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: {
        char16_t c[64] = {};
        if (zvshrNumberTextToC(c, 64, text) != 0 || c[0] == 0) {
            value.isNull = 1;
            break;
        }
        std::string plain(c, c + std::char_traits<char16_t>::length(c));
        value.number = std::strtod(plain.c_str(), nullptr);
        break;
    }
    case TF_COL_DATETIME:
    case TF_COL_DATE:
    case TF_COL_TIME: {
        const int kind = descriptor.type == TF_COL_DATETIME ? ZV_DATETIME_KIND_DATETIME
                         : descriptor.type == TF_COL_DATE   ? ZV_DATETIME_KIND_DATE
                                                            : ZV_DATETIME_KIND_TIME;
        TFDateTime parsed = tfNullDateTime();
        if (zvshrReadTypedDateTime(&parsed, text, kind) != ZV_DATETIME_OK) value.isNull = 1;
        value.dateTime = parsed;
        break;
    }
    case TF_COL_DECIMAL: {
        char16_t c[64] = {};
        if (text[0] == 0 || zvshrNumberTextNormalize(c, 64, text) != 0 ||
            zvshrDecimalFromTextPlaces(&value.decimal, c, descriptor.places) != 0)
            value.isNull = 1;
        break;
    }
    default:
        *kept = text;
        value.text = kept->c_str();
        break;
    }
    return value;
}

// Shows a value through the edit mask (or, window-less, its mask object, whose
// formatted text becomes the pending text).
void showMaskValue(TFReportRecord* record, TFEditorSlot& slot, const ZVMaskValue& value) {
    if (tfEditorsHaveWindows(record)) {
        if (!slot.editor) return;
        record->editorState |= TF_EDITOR_QUIET;
        zvshrMaskEditSetValue(slot.editor, &value);
        record->editorState &= ~TF_EDITOR_QUIET;
        return;
    }
    char16_t formatted[kMaskTextCapacity + 1] = {};
    if (slot.maskObject && !value.isNull) zvshrMaskObjectFormat(slot.maskObject, &value, formatted, kMaskTextCapacity);
    slot.pendingText = formatted;
    slot.hasPendingText = true;
}

// The current item's own value through the edit mask.
void loadItemIntoMask(TFReportRecord* record, TFColumnRecord* column, TFEditorSlot& slot) {
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    const int32_t row = record->table->currentRow + column->rowInDetail;
    if (!primary || row < 0 || uint32_t(row) >= primary->rowCount()) return;
    const void* item = primary->GetItem(uint32_t(row), column->columnId);
    std::u16string text;
    showMaskValue(record, slot, itemMaskValue(record, column, item, &text));
    if (item) primary->ReleaseItem(column->columnId, item);
}

}  // namespace

bool tfEditorsHaveWindows(const TFReportRecord* record) {
    return !(record->flags & TF_RECORD_WINDOWLESS) && record->window != nullptr;
}

void tfLoadEditorText(TFReportRecord* record, const char16_t* text) {
    TFColumnRecord* column = currentColumn(record);
    if (!column) return;
    if (column->editorSlot != record->currentSlot) {
        record->editorState |= TF_EDITOR_MUST_SHOW;
        tfHideEditor(record);
        tfSyncCurrentEditor(record);
    }
    if (HWND query = tfQueryModeEditor(record)) {
        // The query window shows the criterion as typed; on the sort row its list
        // selects the order the cell holds.
        record->editorState |= TF_EDITOR_QUIET;
        SetWindowTextW(query, text ? text : u"");
        SendMessageW(query, EM_SETMODIFY, 0, 0);
        record->editorState &= ~TF_EDITOR_QUIET;
        if (tfOnQuerySortRow(record) && record->listChild) {
            const LRESULT entry = SendMessageW(record->listChild, TF_LB_FIND_EXACT, WPARAM(-1),
                                               reinterpret_cast<LPARAM>(text ? text : u""));
            if (entry >= 0) SendMessageW(record->listChild, TF_LB_SELECT, WPARAM(entry), 0);
        }
        return;
    }
    TFEditorSlot* slot = tfColumnSlot(record, column);
    if (!slot) return;
    // A criterion is typed text whatever the column's own style.
    if (inQueryMode(record)) {
        putText(record, *slot, text ? text : u"");
        return;
    }
    const uint32_t style = slot->flags;
    const TFTableColumn& descriptor = tableColumnOf(record, column);
    std::u16string shown = text ? text : u"";
    slot->chosenChildRow = 0;
    if ((style & TF_STYLE_DDTF) && slot->dropDownReport && column->editRecord) {
        // The child row of the value is where Up and Down step from; its display
        // value is shown.
        const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
        TFReportRecord* child = slot->dropDownReport;
        const int32_t row = tfFindChildRow(child, ddtf->dataColumn, text);
        tfShowLoadedChildRow(child, row);
        if (row > 0) {
            shown = tfChildItemText(child, ddtf->displayColumn, row);
            if (shown.size() > kDisplayTextRoom) shown.resize(kDisplayTextRoom);
        }
    } else if (translates(style) && descriptor.values) {
        if (const std::u16string* display = tfCodeTableDisplayOf(record, column->columnId, text)) shown = *display;
    }
    if (style & TF_STYLE_EDITMASK) {
        std::u16string kept;
        showMaskValue(record, *slot, textMaskValue(record, column, text, &kept));
        return;
    }
    if (style & (TF_STYLE_CHECKBOX | TF_STYLE_RADIO)) return;
    putText(record, *slot, shown);
    if ((style & TF_STYLE_DDLB) && slot->dropDown && !tfSelectListEntry(record, shown.c_str())) {
        // No entry is the text: the list shows the first that begins with it, unselected.
        const LRESULT near = SendMessageW(slot->dropDown, TF_LB_FIND_PREFIX, WPARAM(-1),
                                          reinterpret_cast<LPARAM>(shown.c_str()));
        SendMessageW(slot->dropDown, TF_LB_SHOW, WPARAM(near), 0);
    }
}

char16_t* tfGetEditText(TFReportRecord* record) {
    TFColumnRecord* column = currentColumn(record);
    if (!column) return nullptr;
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (inQueryMode(record)) return criterionText(record, slot);
    const uint32_t style = slot ? slot->flags : tfEffectiveEditStyle(record, column);
    const TFTableColumn& descriptor = tableColumnOf(record, column);
    char16_t* result = nullptr;
    if (style & (TF_STYLE_CHECKBOX | TF_STYLE_RADIO)) {
        result = tfGetCurrentItemText(record);
    } else if (tfEditorsHaveWindows(record)) {
        if (slot && slot->editor) {
            ZVMaskValue value{};
            if ((style & TF_STYLE_EDITMASK) && dateKind(descriptor.type)) {
                if (zvshrMaskEditGetValue(slot->editor, &value) && !value.isNull)
                    result = dateText(record, column, value.dateTime);
            } else {
                result = onHeap(record, tfWindowText(slot->editor));
            }
            if ((style & TF_STYLE_EDITMASK) && SendMessageW(slot->editor, EM_GETMODIFY, 0, 0)) {
                record->editorState |= TF_EDITOR_MODIFIED;
                SendMessageW(slot->editor, EM_SETMODIFY, 0, 0);
            }
        }
    } else if (slot) {
        if (!slot->hasPendingText) {
            result = tfGetCurrentItemText(record);
        } else if (slot->maskObject && dateKind(descriptor.type)) {
            zvshrMaskObjectSetText(slot->maskObject, slot->pendingText.c_str());
            TFDateTime value{};
            if (zvshrMaskObjectGetValue(slot->maskObject, &value)) result = dateText(record, column, value);
        } else {
            result = onHeap(record, slot->pendingText);
        }
    }
    if (result && result[0] == 0 && (nilIsNull(style) || dateKind(descriptor.type))) {
        zvshrPoolFree(record->heap, result);
        result = nullptr;
    }
    if (!result && !nilIsNull(style) && !dateKind(descriptor.type)) result = onHeap(record, u"");
    if ((style & TF_STYLE_DDTF) && slot && slot->dropDownReport && column->editRecord) {
        const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
        TFReportRecord* child = slot->dropDownReport;
        // The row chosen in the list gives its own data value, while the editor still
        // shows that row's text.
        const int32_t chosen = slot->chosenChildRow;
        if (chosen > 0 && result && tfChildItemText(child, ddtf->displayColumn, chosen) == result) {
            const std::u16string data = tfChildItemText(child, ddtf->dataColumn, chosen);
            zvshrPoolFree(record->heap, result);
            return data.empty() ? nullptr : onHeap(record, data);
        }
        return tfDropDownDataOf(record, child, {ddtf->displayColumn, ddtf->dataColumn}, result);
    }
    if (!descriptor.values) return result;
    if (((style & TF_STYLE_EDIT) && (style & bit(23))) || (style & TF_STYLE_DDLB))
        return tfCodeTableDataOf(record, column->columnId, result);
    if ((style & TF_STYLE_EDITMASK) && (style & bit(27)) && (!result || _wcsicmp(result, u"null!") == 0) &&
        tfCodeTableDisplayOf(record, column->columnId, nullptr)) {
        if (result) zvshrPoolFree(record->heap, result);
        return nullptr;
    }
    return result;
}

void tfSetEditLimit(TFReportRecord* record, uint16_t limit) {
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (!slot || !record->currentEditor) return;
    const uint32_t style = slot->flags;
    const bool types = (style & TF_STYLE_EDIT) || ((style & TF_STYLE_DDLB) && (style & bit(30))) ||
                       ((style & TF_STYLE_INKEDIT) && !(style & bit(21))) ||
                       ((style & TF_STYLE_DDTF) && (style & bit(31)));
    if (types) SendMessageW(record->currentEditor, EM_LIMITTEXT, limit, 0);
}

void tfSetInitialSelection(TFReportRecord* record) {
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    HWND editor = record->currentEditor;
    if (!slot || !editor) return;
    const uint32_t style = slot->flags;
    if (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) {
        SendMessageW(editor, EM_SETSEL, 0, (style & bit(29)) ? -1 : 0);
    } else if (((style & TF_STYLE_DDLB) && (style & bit(30))) || ((style & TF_STYLE_DDTF) && (style & bit(31)))) {
        SendMessageW(editor, EM_SETSEL, 0, -1);
    } else {
        return;
    }
    SendMessageW(editor, EM_SCROLLCARET, 0, 0);
}

int tfWantsReturn(TFReportRecord* record) {
    TFColumnRecord* column = currentColumn(record);
    if (!column || (record->state1 & TF_STATE1_QUERYMODE)) return 0;
    if ((tfEffectiveEditStyle(record, column) & TF_STYLE_EDITMASK) || tableColumnOf(record, column).type != TF_COL_CHAR)
        return 0;
    if (!(column->header.flags & TF_OBJF_HEIGHT_AUTOSIZE)) {
        if (!column->font) return 0;
        int32_t lineHeight = 0;
        tfMeasureItemText(column, u"", &lineHeight);
        int32_t height = 0;
        if (column->height) {
            TFRecordAttrReport report(record, record->table->currentRow + column->rowInDetail);
            height = tfHeightPixels(record, tfEvalAttrLong(report.get(), column->height));
        }
        if (2 * lineHeight >= height) return 0;
    }
    if (tfEventWanted(record, 0, kMaskWantsReturn) && tfNotifyOwner(record, kEventWantsReturn) != 0) return 0;
    return 1;
}

void tfLoadItemIntoEditor(TFReportRecord* record) {
    TFColumnRecord* column = currentColumn(record);
    TFEditorSlot* slot = tfColumnSlot(record, column);
    if (slot && (slot->flags & TF_STYLE_EDITMASK) && !inQueryMode(record)) {
        if (column->editorSlot != record->currentSlot) tfSyncCurrentEditor(record);
        loadItemIntoMask(record, column, *slot);
        return;
    }
    char16_t* text = tfGetCurrentItemText(record);
    tfLoadEditorText(record, text);
    if (text) zvshrPoolFree(record->heap, text);
}

std::u16string tfWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::u16string text(size_t(length > 0 ? length : 0) + 1, u'\0');
    GetWindowTextW(window, text.data(), int(text.size()));
    text.resize(size_t(length > 0 ? length : 0));
    return text;
}
