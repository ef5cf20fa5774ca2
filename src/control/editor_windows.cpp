/*
 * The in-place editors' slots and windows (editor_windows.h): which window an edit
 * style gets and with which styles, how columns share slots, the windows made for a
 * slot, hiding the current editor, following the current column, and the editor's
 * background brush.
 */
#include "control/editor_windows.h"

#include <algorithm>

#include "base/colours.h"
#include "base/module_instance.h"
#include "control/child_windows.h"
#include "control/control_object.h"
#include "control/current_item_editor.h"
#include "control/drop_down_child.h"
#include "control/drop_down_find.h"
#include "control/drop_down_list.h"
#include "control/editor_text.h"
#include "control/ink_editors.h"
#include "expr/attr_eval.h"
#include "host/shr/live_registry.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_object.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/view_geometry.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/paint.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "rows/code_table.h"
#include "rows/report_eval.h"
#include "tf_window.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint32_t kKindBits = 0x7F;
constexpr uint32_t kPlainEdit = TF_STYLE_EDIT;
constexpr uint32_t kEditableList = 0x40000002;
constexpr uint32_t kEditorBase = 0x46000000;     // WS_CHILD, WS_CLIPSIBLINGS, WS_CLIPCHILDREN
constexpr uint32_t kListBase = 0x80800000;       // WS_POPUP, WS_BORDER
constexpr uint32_t kRtlExtended = 0x3000;        // WS_EX_RIGHT, WS_EX_RTLREADING
constexpr uint32_t kRtlListExtended = 0x6000;    // WS_EX_RTLREADING, WS_EX_LEFTSCROLLBAR
constexpr uint32_t kTransparentBit = bit(29);
constexpr uint16_t kLabelStyle = 2;
constexpr uint16_t kNoTabStop = 32766;
constexpr UINT kAttachEditObject = 0x401;
constexpr int kIdBase = 10;

bool rightToLeft(const TFColumnRecord* column) { return (column->header.flags & TF_OBJF_RIGHTTOLEFT) != 0; }

bool windowless(const TFReportRecord* record) {
    return (record->flags & TF_RECORD_WINDOWLESS) || record->window == nullptr;
}

bool dropDownChild(const TFReportRecord* record) {
    return record->dropDownParent != nullptr || (record->styleWord & TF_STYLE_DROPDOWN);
}

bool nestedInstance(const TFReportRecord* record) { return (record->state2 & TF_STATE2_NESTED_CHILD) != 0; }

// Reports whose editors have no brush of their own.
bool brushless(const TFReportRecord* record) {
    return windowless(record) || dropDownChild(record) || nestedInstance(record);
}

int32_t evalLong(TFReportRecord* record, TFAttrValue* attr, int32_t row) {
    if (!attr) return 0;
    TFRecordAttrReport report(record, row);
    return tfEvalAttrLong(report.get(), attr);
}

int32_t currentRow(const TFReportRecord* record) { return record->table ? record->table->currentRow : 0; }

// The style of a plain "edit" editor (also the editable drop-downs).
uint32_t editBase(bool rtl) { return kEditorBase | ES_MULTILINE | (rtl ? ES_RIGHT : 0); }

uint32_t caseBits(uint32_t style, int upper, int lower) {
    if (style & bit(upper)) return ES_UPPERCASE;
    return (style & bit(lower)) ? ES_LOWERCASE : 0;
}

struct WindowStyles {
    uint32_t style = 0;
    uint32_t extended = 0;
};

WindowStyles editorStyles(TFReportRecord* record, const TFColumnRecord* column, uint32_t style) {
    const bool rtl = rightToLeft(column);
    WindowStyles w;
    if (style & TF_STYLE_EDIT) {
        w.style = editBase(rtl);
        w.extended = rtl ? kRtlExtended : 0;
        w.style |= caseBits(style, 31, 30);
        if (style & bit(27)) w.style |= ES_AUTOHSCROLL;
        if (style & bit(26)) w.style |= ES_AUTOVSCROLL;
        if (style & bit(21)) w.style |= ES_READONLY;
        if (style & bit(25)) w.style |= WS_HSCROLL;
        if (style & bit(24)) w.style |= WS_VSCROLL;
        const int32_t alignment = evalLong(record, column->alignment, currentRow(record));
        if (alignment == 1) w.style |= ES_RIGHT;
        if (alignment == 2) w.style |= ES_CENTER;
        if (style & bit(28)) w.style = (w.style & ~uint32_t(ES_CENTER | ES_RIGHT)) | ES_PASSWORD;
    } else if (style & TF_STYLE_DDLB) {
        const bool edits = style & bit(30);
        w.style = edits ? editBase(rtl) : kEditorBase;
        w.extended = edits && rtl ? kRtlExtended : 0;
        w.style |= caseBits(style, 25, 24);
        if (style & bit(29)) w.style |= ES_AUTOHSCROLL;
    } else if (style & TF_STYLE_DDTF) {
        const bool edits = style & bit(31);
        w.style = edits ? editBase(rtl) : kEditorBase;
        w.extended = edits && rtl ? kRtlExtended : 0;
        w.style |= caseBits(style, 27, 26);
        if (style & bit(30)) w.style |= ES_AUTOHSCROLL;
    } else if (style & TF_STYLE_EDITMASK) {
        const int32_t alignment = evalLong(record, column->alignment, currentRow(record));
        w.style = kEditorBase | ES_MULTILINE | ES_AUTOHSCROLL;
        if (alignment == 1 || rtl) w.style |= ES_RIGHT;
        else if (alignment == 2) w.style |= ES_CENTER;
    } else if (style & TF_STYLE_INKEDIT) {
        w.style = editBase(rtl);
        w.extended = rtl ? kRtlExtended : 0;
    }
    return w;
}

bool allowsEdit(uint32_t style) {
    if (style & TF_STYLE_DDLB) return style & bit(30);
    if (style & TF_STYLE_DDTF) return style & bit(31);
    return false;
}

// The slot appended to the table, or -1 when the table cannot take one more.
int32_t appendSlot(TFEditorSlots& table) {
    if (table.slots.size() >= size_t(INT16_MAX)) return -1;
    table.slots.emplace_back();
    return int32_t(table.slots.size() - 1);
}

int32_t firstFreeSlot(const TFEditorSlots& table) {
    for (size_t i = 0; i < table.slots.size(); ++i)
        if (table.slots[i].useCount <= 0 && !(table.slots[i].flags & TF_STYLE_INKEDIT)) return int32_t(i);
    return -1;
}

// What a slot keeps of an editor that goes away or is re-targeted, so that a slot
// taken over by the current column shows the same text and selection.
struct KeptText {
    bool kept = false;
    std::u16string text;
    DWORD selectionStart = 0, selectionEnd = 0;
    // The drop-down child of an emptied ddtf slot, kept while the column is bound
    // anew as a ddtf, so that the new child takes its rows over.
    HWND oldChildWindow = nullptr;
    TFReportRecord* oldChild = nullptr;
};

bool isCurrentColumn(const TFReportRecord* record, const TFColumnRecord* column) {
    const TFTableBlock* table = record->table;
    return table && table->editCurrent < table->editCount && table->editObjects[table->editCurrent] == column;
}

void keepEditorText(TFReportRecord* record, const TFEditorSlot& slot, KeptText* kept) {
    if (!slot.editor) return;
    kept->kept = true;
    kept->text = tfWindowText(slot.editor);
    SendMessageW(slot.editor, EM_GETSEL, reinterpret_cast<WPARAM>(&kept->selectionStart),
                 reinterpret_cast<LPARAM>(&kept->selectionEnd));
    (void)record;
}

void resetCurrentEditor(TFReportRecord* record) {
    record->currentEditor = nullptr;
    record->currentSlot = -1;
    record->editorState |= TF_EDITOR_MUST_SHOW;
    record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
}

// Lets go of the column's slot before it is bound anew as `newFlags`.
void releaseSlot(TFReportRecord* record, TFColumnRecord* column, uint32_t newFlags, KeptText* kept) {
    TFEditorSlot* slot = tfColumnSlot(record, column);
    column->editorSlot = -1;
    if (!slot) return;
    slot->useCount = int16_t(std::max(slot->useCount - 1, 0));
    // The ink slot and its control live as long as the report.
    if (slot->inkControl) return;
    if (slot->useCount > 0) {
        if (isCurrentColumn(record, column)) keepEditorText(record, *slot, kept);
        return;
    }
    slot->windowStyle = 0;
    slot->backColour = 0;
    if (slot->brush) DeleteObject(slot->brush);
    slot->brush = nullptr;
    if ((slot->flags & TF_STYLE_DDTF) && (newFlags & TF_STYLE_DDTF)) {
        kept->oldChildWindow = slot->dropDown;
        kept->oldChild = slot->dropDownReport;
        slot->dropDown = nullptr;
        slot->dropDownReport = nullptr;
    }
    tfDestroyDropDownWindow(*slot);
    slot->dropDownName.clear();
    if (slot->maskObject) zvshrMaskObjectDestroy(slot->maskObject);
    slot->maskObject = nullptr;
    slot->flags = 0;
    keepEditorText(record, *slot, kept);
    if (slot->editor) {
        if (record->currentEditor == slot->editor) resetCurrentEditor(record);
        DestroyWindow(slot->editor);
    }
    if (slot->font) DeleteObject(slot->font);
    slot->font = nullptr;
    slot->editor = nullptr;
    slot->previousProc = nullptr;
    slot->pendingText.clear();
    slot->hasPendingText = false;
    if (isCurrentColumn(record, column)) resetCurrentEditor(record);
}

HBRUSH brushFor(const TFReportRecord* record, uint32_t colour) {
    return brushless(record) ? nullptr : CreateSolidBrush(colour);
}

void fillSlot(TFReportRecord* record, TFEditorSlot& slot, const WindowStyles& w, uint32_t flags, uint32_t colour) {
    slot = TFEditorSlot{};
    slot.brush = brushFor(record, colour);
    slot.windowStyle = w.style;
    slot.extendedStyle = w.extended;
    slot.flags = flags;
    slot.useCount = 1;
    slot.backColour = colour;
}

// Puts the kept text into a shared editor that the current column now uses.
void restoreKeptText(TFEditorSlot& slot, const KeptText& kept, TFReportRecord* record) {
    if (!slot.editor || slot.editor != record->currentEditor) return;
    record->editorState |= TF_EDITOR_QUIET;
    SetWindowTextW(slot.editor, kept.kept ? kept.text.c_str() : u"");
    record->editorState &= ~TF_EDITOR_QUIET;
    if (kept.kept && kept.selectionStart != 0)
        SendMessageW(slot.editor, EM_SETSEL, kept.selectionStart, LPARAM(kept.selectionEnd));
}

uint32_t maskDataKind(uint8_t type) {
    switch (type) {
    case TF_COL_NUMBER:
    case TF_COL_REAL:
    case TF_COL_LONG:
    case TF_COL_ULONG: return 2;
    case TF_COL_DATE: return 3;
    case TF_COL_TIME: return 4;
    case TF_COL_DATETIME: return 5;
    case TF_COL_DECIMAL: return 6;
    default: return 1;
    }
}

// Evaluates a text attribute for the current row; empty without one.
std::u16string evalText(TFReportRecord* record, TFAttrValue* attr) {
    if (!attr) return {};
    TFRecordAttrReport report(record, currentRow(record));
    const char16_t* text = tfEvalAttrString(report.get(), attr);
    return text ? text : u"";
}

// Makes the edit mask's window, or for a window-less report its mask object.
void makeEditMask(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot& slot, int32_t index,
                  const std::u16string& keptText) {
    const auto* mask = static_cast<const TFEditMaskRecord*>(column->editRecord);
    const TFTableColumn& tableColumn = record->table->columns[column->columnId];
    const uint32_t style = slot.flags;
    const int32_t alignment = evalLong(record, column->alignment, currentRow(record));
    std::u16string maskText = mask ? evalText(record, mask->mask) : std::u16string();
    ZVMaskCreateBlock block{};
    block.heap = record->heap;
    block.alignment = alignment == 1 || rightToLeft(column) ? 0x200 : alignment == 2 ? 0x100 : 0;
    block.mask = maskText.c_str();
    block.kind = maskDataKind(tableColumn.type);
    block.text = keptText.c_str();
    block.spinRange = mask ? mask->spinRange : nullptr;
    std::u16string increment;
    for (char c : std::to_string(mask ? mask->spinIncrement : 0)) increment += char16_t(c);
    block.spinIncrement = mask && mask->spinIncrement ? increment.c_str() : nullptr;
    block.values = tableColumn.values;
    block.calendarAlignRight = mask && (mask->flags & 0x01) ? 1 : 0;
    if (mask) {
        // The record keeps text, title text, trailing text, background, title
        // background; the block wants text, background, title text, title
        // background, trailing text.
        const int order[5] = {0, 3, 1, 4, 2};
        for (int i = 0; i < 5; ++i) block.calendarColors[i] = tfEditResolveColor(uint32_t(mask->calendarColors[order[i]]));
    }
    const bool spin = style & bit(29);
    block.options = (style & bit(30) ? 0x1 : 0) | (spin ? 0x2 : 0) | (style & bit(28) ? 0x4 : 0) |
                    (style & bit(27) ? 0x8 : 0) | (!spin && (style & bit(25)) ? 0x20 : 0);
    if (windowless(record)) {
        slot.maskObject = zvshrMaskObjectCreate(&block);
        return;
    }
    slot.editor = CreateWindowExW(0, u"ZVEDIT110", keptText.c_str(), slot.windowStyle, 0, 0, 0, 0, record->window,
                                  reinterpret_cast<HMENU>(intptr_t(index + kIdBase)), tfModuleInstance(), &block);
}

void subclass(TFEditorSlot& slot) {
    slot.previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(slot.editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&tfWinProcEdit)));
    SendMessageW(slot.editor, kAttachEditObject, 0, 0);
}

void makeListChild(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot& slot, int32_t index) {
    const uint32_t style = slot.flags;
    const bool rtl = rightToLeft(column);
    uint32_t listStyle = kListBase | (style & bit(31) ? 0x1u : 0u) | (style & bit(27) ? 0x2u : 0u) |
                         (style & bit(28) ? uint32_t(WS_VSCROLL) : 0u) | (rtl ? 0x4u : 0u);
    slot.dropDown = CreateWindowExW(rtl ? kRtlListExtended : 0, u"zvtflb110", nullptr, listStyle, 0, 0, 0, 0,
                                    record->window, nullptr, tfModuleInstance(), record);
    if (slot.dropDown) SetPropW(slot.dropDown, u"tfprop", reinterpret_cast<HANDLE>(intptr_t(index)));
}

// Loads a ddtf slot's child report and makes its window (window-less reports too:
// their child is set up window-less), then hands the rows of the child it replaces
// over to it.
void makeDropDownChild(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot& slot, KeptText& kept) {
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    const char16_t* name = ddtf ? ddtf->name : nullptr;
    slot.dropDownName = name ? name : u"";
    slot.dropDownWidth = ddtf ? ddtf->percentWidth : 0;
    TFReportRecord* child = tfLoadDropDownChild(record, name);
    if (child) {
        slot.dropDown = tfCreateDropDownWindow(record, child, tfDropDownWindowStyle(record, slot.flags));
        if (!slot.dropDown && !windowless(record)) {
            // The child could not be shown: it goes, and the column edits without one.
            tfDestroyDropDownReport(child);
            child = nullptr;
        }
    }
    slot.dropDownReport = child;
    if (slot.dropDown) SetPropW(slot.dropDown, u"tfprop", reinterpret_cast<HANDLE>(record->window));
    TFEditorSlot old{};
    old.dropDown = kept.oldChildWindow;
    old.dropDownReport = kept.oldChild;
    kept.oldChildWindow = nullptr;
    kept.oldChild = nullptr;
    if (!old.dropDown && !old.dropDownReport) return;
    if (child && old.dropDownReport && zvshrLiveContains(old.dropDownReport))
        tfHandOverDropDownChild(old.dropDownReport, child);
    tfDestroyDropDownWindow(old);
}

// Makes the windows of a freshly filled slot (reports with windows only, but for the
// child report of a ddtf).
void makeWindows(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot& slot, int32_t index,
                 KeptText& kept) {
    const uint32_t style = slot.flags;
    const std::u16string keptText = kept.kept ? kept.text : std::u16string();
    if (style & TF_STYLE_DDTF) makeDropDownChild(record, column, slot, kept);
    if (style & TF_STYLE_EDITMASK) {
        makeEditMask(record, column, slot, index, keptText);
    } else if (windowless(record) || (style & (TF_STYLE_CHECKBOX | TF_STYLE_RADIO | TF_STYLE_INKEDIT))) {
        return;
    } else if (style & TF_STYLE_EDIT) {
        if (dropDownChild(record) || nestedInstance(record) || record->processing == kLabelStyle) return;
        slot.editor = CreateWindowExW(slot.extendedStyle, u"edit", keptText.c_str(), slot.windowStyle, 0, 0, 0, 0,
                                      record->window, reinterpret_cast<HMENU>(intptr_t(index + kIdBase)),
                                      tfModuleInstance(), nullptr);
    } else if (allowsEdit(style)) {
        slot.editor = CreateWindowExW(slot.extendedStyle, u"edit", keptText.c_str(), slot.windowStyle, 0, 0, 0, 0,
                                      record->window, reinterpret_cast<HMENU>(intptr_t(index + kIdBase)),
                                      tfModuleInstance(), nullptr);
    } else {
        slot.editor = CreateWindowExW(0, u"zvtfst110", keptText.c_str(), slot.windowStyle, 0, 0, 0, 0,
                                      record->window, reinterpret_cast<HMENU>(intptr_t(index + kIdBase)),
                                      tfModuleInstance(), record);
        if (slot.editor) SetWindowTextW(slot.editor, keptText.c_str());
    }
    if (!slot.editor) return;
    SetPropW(slot.editor, u"tfprop", reinterpret_cast<HANDLE>(intptr_t(index)));
    subclass(slot);
    if (style & TF_STYLE_DDLB) {
        makeListChild(record, column, slot, index);
        if (const TFCodeTable* codes = tfColumnCodeTable(record, column->columnId))
            tfFillCodeTableList(record, *codes, slot.dropDown, 0);
        if (!allowsEdit(style)) {
            SendMessageW(slot.editor, TF_ST_SET_LIST, reinterpret_cast<WPARAM>(slot.dropDown), 0);
            SendMessageW(slot.editor, TF_ST_RIGHT_TO_LEFT, 0, rightToLeft(column) ? 1 : 0);
        }
    } else if ((style & TF_STYLE_DDTF) && !allowsEdit(style)) {
        SendMessageW(slot.editor, TF_ST_SET_LIST, reinterpret_cast<WPARAM>(slot.dropDown), 1);
        SendMessageW(slot.editor, TF_ST_RIGHT_TO_LEFT, 0, rightToLeft(column) ? 1 : 0);
    }
}

// The editor hook of acceptance: the current column's editor holds the pending edit
// (a window-less slot only once a text was put into it).
bool editorText(TFReportRecord* record, char16_t** text) {
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent >= table->editCount) return false;
    if (HWND query = tfQueryModeEditor(record); query && query == record->currentEditor) {
        *text = tfGetEditText(record);
        return true;
    }
    const TFEditorSlot* slot = tfColumnSlot(record, table->editObjects[table->editCurrent]);
    if (!slot || slot != tfEditorSlot(record, record->currentSlot)) return false;
    if (windowless(record) ? !slot->hasPendingText : !slot->editor) return false;
    *text = tfGetEditText(record);
    return true;
}

bool dropDownDisplay(TFReportRecord* record, const TFColumnRecord* column, const char16_t* data,
                     std::u16string* shown) {
    if (!column || !(column->editStyle & TF_STYLE_DDTF) || !column->editRecord) return false;
    const TFEditorSlot* slot = tfColumnSlot(record, column);
    if (!slot || !slot->dropDownReport || !zvshrLiveContains(slot->dropDownReport)) return false;
    const auto* ddtf = static_cast<const TFDdtfRecord*>(column->editRecord);
    // A null item is the child row whose data column is null, if any.
    *shown = tfDropDownDisplayOf(slot->dropDownReport, {ddtf->displayColumn, ddtf->dataColumn}, data ? data : u"");
    return true;
}

// The editor hook of a changed item: the current item's editor shows the value that
// came from elsewhere (another report showing the rows, a set item); an edit pending
// on it is dropped. Criteria rows of query mode are no data items.
void itemChanged(TFReportRecord* record, int32_t row, uint16_t column) {
    const TFTableBlock* table = record->table;
    if (!table || table->editCurrent >= table->editCount || (record->state1 & TF_STATE1_QUERYMODE)) return;
    const TFColumnRecord* current = table->editObjects[table->editCurrent];
    if (current->columnId != column || table->currentRow + current->rowInDetail != row) return;
    tfReloadEditorText(record);
}

// The editor hook of rows changed as a whole (a report showing another's rows).
void placeOnCurrentRow(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || (record->state1 & TF_STATE1_QUERYMODE)) return;
    if (table->editCurrent >= table->editCount && table->editCount > 0 &&
        table->editObjects[0]->tabSequence != kNoTabStop)
        table->editCurrent = 0;
    tfActivateEditor(record);
}

// The query-mode hook: going in, the control makes the windows that edit criteria
// (those of an earlier switch go); going out, the one that was the editor hides.
void queryModeSwitched(TFReportRecord* record) {
    if (windowless(record) || !record->controlObject) return;
    HWND editor = record->currentEditor;
    const bool queryEditor = editor && (editor == record->editChild || editor == record->staticChild);
    if (queryEditor) {
        record->editorState |= TF_EDITOR_MUST_SHOW;
        tfHideEditor(record);
        record->currentEditor = nullptr;
        record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
    }
    if (record->state1 & TF_STATE1_QUERYMODE) record->controlObject->CreateChildWindows(tfModuleInstance());
}

const TFEditorHooks kEditorHooks{&editorText, &itemChanged, &placeOnCurrentRow, &dropDownDisplay, &queryModeSwitched};

}  // namespace

uint32_t tfEffectiveEditStyle(TFReportRecord* record, const TFColumnRecord* column) {
    if (column->editStyle & kKindBits) return column->editStyle;
    const TFTableBlock* table = record->table;
    const bool hasValues = table && column->columnId < table->descriptorCount && table->columns[column->columnId].values;
    return hasValues ? kEditableList : kPlainEdit;
}

void tfCreateEditWindow(TFReportRecord* record, TFColumnRecord* column, bool rebind) {
    if (!column || !record->table || column->columnId < 1 || column->columnId >= record->table->descriptorCount) return;
    KeptText kept;
    uint32_t flags = tfEffectiveEditStyle(record, column);
    if (rebind) releaseSlot(record, column, flags, &kept);
    if ((flags & TF_STYLE_INKEDIT) && tfSetUpInkEdit(record, column)) return;
    if (flags & TF_STYLE_INKEDIT) flags = tfEffectiveEditStyle(record, column);   // no ink: a plain edit
    TFEditorSlots& table = tfEditorSlots(record);
    const WindowStyles w = editorStyles(record, column, flags);
    const uint32_t colour = tfItemBackColour(record, column, currentRow(record));

    int32_t index = -1;
    if (flags & (TF_STYLE_DDLB | TF_STYLE_DDTF | TF_STYLE_EDITMASK)) {
        if (rebind) index = firstFreeSlot(table);
    } else {
        int32_t firstFree = -1;
        for (size_t i = 0; i < table.slots.size(); ++i) {
            TFEditorSlot& slot = table.slots[i];
            if (slot.useCount <= 0) {
                if (firstFree < 0 && !(slot.flags & TF_STYLE_INKEDIT)) firstFree = int32_t(i);
                continue;
            }
            if (slot.windowStyle != w.style || slot.extendedStyle != w.extended || slot.flags != flags ||
                slot.backColour != colour)
                continue;
            ++slot.useCount;
            column->editorSlot = int16_t(i);
            restoreKeptText(slot, kept, record);
            return;
        }
        index = firstFree;
    }
    if (index < 0) index = appendSlot(table);
    if (index < 0) {
        // The table cannot grow: the column stays without an editor.
        TFEditorSlot old{};
        old.dropDown = kept.oldChildWindow;
        old.dropDownReport = kept.oldChild;
        tfDestroyDropDownWindow(old);
        return;
    }
    TFEditorSlot& slot = table.slots[size_t(index)];
    fillSlot(record, slot, w, flags, colour);
    column->editorSlot = int16_t(index);
    makeWindows(record, column, slot, index, kept);
    if (table.slots.size() == 1) resetCurrentEditor(record);
}

void tfBindEditorSlots(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table) return;
    resetCurrentEditor(record);
    record->editorHooks = &kEditorHooks;
    record->editorItemRow = record->editorItemTab = -1;
    // A compiled image keeps no run-time slot: every column starts unbound.
    for (uint32_t i = 0; i < table->editCount; ++i) table->editObjects[i]->editorSlot = -1;
    for (uint32_t i = 0; i < table->editCount; ++i) tfCreateEditWindow(record, table->editObjects[i], false);
    tfSyncCurrentEditor(record);
}

void tfHideEditor(TFReportRecord* record) {
    if (windowless(record)) return;
    HWND editor = nullptr;
    const bool query = record->currentEditor &&
                       (record->currentEditor == record->editChild || record->currentEditor == record->staticChild);
    if (query) {
        editor = record->currentEditor;
        if (record->listChild) ShowWindow(record->listChild, SW_HIDE);
    } else {
        TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
        if (!slot) return;
        if (slot->dropDown) ShowWindow(slot->dropDown, SW_HIDE);
        editor = slot->editor;
    }
    if (editor) {
        // The focus stays with the control while its editor hides.
        if (GetFocus() == editor) SetFocus(record->window);
        ShowWindow(editor, SW_HIDE);
        RECT client{};
        GetClientRect(editor, &client);
        MoveWindow(editor, -client.right, -client.bottom, client.right, client.bottom, TRUE);
    }
}

bool tfOnQuerySortRow(const TFReportRecord* record) {
    return (record->state1 & TF_STATE1_QUERYMODE) && (record->state2 & TF_STATE2_QUERYSORT) && record->table &&
           record->table->currentRow == 0;
}

HWND tfQueryModeEditor(const TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    if (!(record->state1 & TF_STATE1_QUERYMODE) || windowless(record) || !table ||
        table->editCurrent >= table->editCount)
        return nullptr;
    HWND window = nullptr;
    if (tfOnQuerySortRow(record)) window = record->staticChild;
    else if (table->editObjects[table->editCurrent]->flags2 & TF_COLOBJ_CRITERIA_OVERRIDE) window = record->editChild;
    return window && IsWindow(window) ? window : nullptr;
}

void tfSyncCurrentEditor(TFReportRecord* record) {
    const TFTableBlock* table = record->table;
    const TFColumnRecord* column =
        table && table->editCurrent < table->editCount ? table->editObjects[table->editCurrent] : nullptr;
    if (HWND query = tfQueryModeEditor(record)) {
        if (query != record->currentEditor) {
            record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
            record->currentEditor = query;
        }
        record->currentSlot = column->editorSlot;
        return;
    }
    TFEditorSlot* slot = tfColumnSlot(record, column);
    if (!slot) {
        record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
        record->currentSlot = -1;
        record->currentEditor = nullptr;
        return;
    }
    if (slot->editor != record->currentEditor) {
        record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
        record->currentEditor = slot->editor;
    }
    record->currentSlot = column->editorSlot;
}

void tfSetEditorRedraw(TFReportRecord* record, bool on) {
    HWND editor = record->currentEditor;
    if (!editor) return;
    const uint32_t modified = record->editorState & TF_EDITOR_MODIFIED;
    SendMessageW(editor, WM_SETREDRAW, on ? TRUE : FALSE, 0);
    if (on) InvalidateRect(editor, nullptr, TRUE);
    record->editorState = (record->editorState & ~TF_EDITOR_MODIFIED) | modified;
}

uint32_t tfItemBackColour(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    const uint32_t reportColour = tfResolveColor(record->color) & 0xFFFFFF;
    const int32_t mode = column->background.mode ? evalLong(record, column->background.mode, row) : 2;
    if (mode == 1) return reportColour;
    if (!column->background.color) return reportColour;
    const uint32_t colour = uint32_t(evalLong(record, column->background.color, row));
    if (colour & kTransparentBit) return reportColour;
    return tfResolveColor(colour) & 0xFFFFFF;
}

uint32_t tfItemTextColour(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    return column->color ? tfResolveColor(uint32_t(evalLong(record, column->color, row))) & 0xFFFFFF : 0;
}

int32_t tfItemAlignment(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    return evalLong(record, column->alignment, row);
}

void tfRefreshEditorBrush(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (!slot || brushless(record)) return;
    const uint32_t colour = tfItemBackColour(record, column, row);
    if (colour != slot->backColour) {
        if (slot->brush) DeleteObject(slot->brush);
        slot->brush = CreateSolidBrush(colour);
        slot->backColour = colour;
    } else if (!slot->brush) {
        slot->brush = CreateSolidBrush(colour);
    }
}

int32_t tfWindowSlotIndex(TFReportRecord* record, HWND window) {
    if (!record || !record->editorSlots || !window) return -1;
    const std::vector<TFEditorSlot>& slots = record->editorSlots->slots;
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].useCount > 0 && (slots[i].editor == window || slots[i].dropDown == window)) return int32_t(i);
    return -1;
}

uint32_t tfEditResolveColor(uint32_t value) {
    if (value & bit(30)) return GetSysColor(COLOR_WINDOW);
    if (value & bit(25)) return GetSysColor(COLOR_WINDOWTEXT);
    if (value & bit(28)) return GetSysColor(COLOR_APPWORKSPACE);
    if (value & bit(26)) return GetSysColor(COLOR_BTNFACE);
    if (value & bit(27)) {
        const uint32_t low = value & 0xFFFFFF;
        if (low < 128) return GetSysColor(int(low));
        switch (low) {
        case 128: return 0xFF0000;
        case 129: return 0x0000FF;
        case 130:
        case 131: return 0x800080;
        default: return 0xFFFFFF;
        }
    }
    return value & 0xFFFFFF;
}

namespace {

// Whether a ddtf column names another definition than its slot's child was loaded for.
bool otherDropDownName(const TFEditorSlot& slot, const TFColumnRecord* column) {
    if (!(slot.flags & TF_STYLE_DDTF) || !column->editRecord) return false;
    const char16_t* name = static_cast<const TFDdtfRecord*>(column->editRecord)->name;
    return slot.dropDownName != (name ? name : u"");
}

}  // namespace

void tfRebindChangedEditors(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (!table || !record->editorHooks) return;
    bool changed = false;
    for (uint32_t i = 0; i < table->editCount; ++i) {
        TFColumnRecord* column = table->editObjects[i];
        const TFEditorSlot* slot = tfColumnSlot(record, column);
        const uint32_t flags = tfEffectiveEditStyle(record, column);
        if (flags & TF_STYLE_INKEDIT) continue;
        if (slot) {
            const WindowStyles w = editorStyles(record, column, flags);
            const bool same = slot->flags == flags && slot->windowStyle == w.style && slot->extendedStyle == w.extended &&
                              slot->backColour == tfItemBackColour(record, column, currentRow(record)) &&
                              !otherDropDownName(*slot, column);
            if (same) continue;
        }
        tfCreateEditWindow(record, column, slot != nullptr);
        // A new drop-down child that took no rows over retrieves on the report's transaction.
        if (flags & TF_STYLE_DDTF) tfShareChildTransactions(record, column);
        changed = true;
    }
    if (changed) tfSyncCurrentEditor(record);
}
