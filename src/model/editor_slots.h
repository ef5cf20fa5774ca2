/*
 * The report's editor slots: one entry per in-place editor the report's columns use.
 * A column object keeps the index of its slot (-1 for none); columns whose edit
 * styles are alike share a slot and so one editor window. The editor and its list
 * window carry the index in their "tfprop" property, and the editor's control id is
 * the index plus 10. Slots are never removed, only emptied (use count 0) and reused.
 * This file holds the table and its index-checked reads; the windows are made by
 * control/editor_windows.h.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/win32_types.h"

class PFInkEdit;
struct TFColumnRecord;
struct TFReportRecord;
struct ZVMaskObject;

struct TFEditorSlot {
    uint32_t windowStyle = 0;        // Win32 style of the editor window
    uint32_t extendedStyle = 0;
    HWND editor = nullptr;           // none for check boxes, radio buttons and window-less reports
    HWND dropDown = nullptr;         // the list child (ddlb) or the child report's window (ddtf)
    TFReportRecord* dropDownReport = nullptr;   // the child report of a ddtf
    std::u16string dropDownName;     // the ddtf.name the child was loaded for
    int32_t chosenChildRow = 0;      // the child row (from 1) chosen in the list, whose display text the editor holds
    WNDPROC previousProc = nullptr;  // the editor's class procedure, kept when subclassed
    uint32_t flags = 0;              // the column's edit-style flag word
    uint16_t dropDownWidth = 0;      // ddtf.percentwidth
    HBRUSH brush = nullptr;          // background brush; none for window-less reports
    HFONT font = nullptr;            // the current column's font, made for the editor (the slot's own)
    LOGFONTW fontKey{};              // what `font` was made from
    uint32_t backColour = 0;
    int16_t useCount = 0;            // columns bound to the slot; 0 is free
    ZVMaskObject* maskObject = nullptr;   // edit masks of window-less reports
    // Window-less reports: the text that stands for the editor's content.
    std::u16string pendingText;
    bool hasPendingText = false;
    PFInkEdit* inkControl = nullptr; // the ink edit control of the ink slot (the slot's own)
};

// Bits of the record's editor state word (TFReportRecord::editorState).
enum : uint32_t {
    TF_EDITOR_MUST_SHOW = 0x0001,         // set when the editor is hidden or re-targeted
    TF_EDITOR_QUIET = 0x0002,             // the program itself puts a text into the editor
    TF_EDITOR_DROPPED_BY_KEY = 0x0004,    // the drop-down was opened by the keyboard
    TF_EDITOR_MODIFIED = 0x0008,          // the editor's text was typed into
    TF_EDITOR_INK_SETUP = 0x0010,
    TF_EDITOR_LAYOUT_SWITCH = 0x0020,     // a keyboard-layout switch of the program runs
};

struct TFEditorSlots {
    std::vector<TFEditorSlot> slots;
    // The time of the control's last left press (message time; 0 none): a press on
    // the editor soon after it completes a double click.
    uint32_t lastClickTime = 0;
};

// What the control's editors do for the layers below it; set on the record when its
// slots are bound (null before: no editor, nothing pending).
struct TFEditorHooks {
    // The pending text of the current item's editor as its data text, on the report
    // heap (null: the null value): false when no editor holds an edit.
    bool (*editText)(TFReportRecord* record, char16_t** text);
    // The item of the 0-based row and the column changed under the editor: when it
    // is the current item, its editor shows the new value and no edit stays pending.
    void (*itemChanged)(TFReportRecord* record, int32_t row, uint16_t column);
    // The rows under the report changed as a whole and the current row was set anew:
    // the editor goes to it, at the current column or else the first of the tab order.
    void (*placeOnCurrentRow)(TFReportRecord* record);
    // What a ddtf column's data text (null: a null item) shows through the column's
    // drop-down child report: false when the column has no child report.
    bool (*dropDownDisplay)(TFReportRecord* record, const TFColumnRecord* column, const char16_t* data,
                            std::u16string* shown);
    // The report went into or out of query mode. Going in, its control makes the
    // windows that edit criteria in place of the columns' own editors; going out, the
    // one that edited hides (nothing without a window).
    void (*queryModeSwitched)(TFReportRecord* record);
};

// The slot at an index, or null when the index is out of range, the report has no
// table or the slot is free. Every read of a slot goes through here or the next.
TFEditorSlot* tfEditorSlot(TFReportRecord* record, int32_t index);
// The slot a column is bound to, or null (no column, no slot, a stale index).
TFEditorSlot* tfColumnSlot(TFReportRecord* record, const TFColumnRecord* column);
// The table, made on first use; never null.
TFEditorSlots& tfEditorSlots(TFReportRecord* record);
// Frees what the slots own that outlives windows: brushes, edit-mask objects and the
// ink edit control, then the table. Windows are children of the control window and go with it.
void tfReleaseEditorSlots(TFReportRecord* record);
