/*
 * Ink edit editors (ink_editors.h).
 */
#include "control/ink_editors.h"

#include <string>

#include "control/editor_windows.h"
#include "control/ink_ax_host.h"
#include "control/ink_edit_ctrl.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/ink_edit.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Gives the ink edit columns of a report one shared editor and sets it up for the column being
// bound or edited. tfSetUpInkEdit finds the ink slot or makes it, with adoptEditor hooking a new
// control's window; it writes the slot's index into the column and lets configure send the
// settings. tfApplyInkEditSettings sends them again for the current slot and a given row. Both
// paths hold TF_EDITOR_INK_SETUP while they write to the control, so the controller does not take
// the effects for user edits.
constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint32_t kEditorBase = 0x46000000;   // WS_CHILD, WS_CLIPSIBLINGS, WS_CLIPCHILDREN
constexpr uint32_t kRtlExtended = 0x3000;      // WS_EX_RIGHT, WS_EX_RTLREADING
constexpr DWORD kHostStyle = 0x50000000;       // WS_CHILD, WS_VISIBLE
constexpr UINT kFramePosition = 0x37;          // no size, move, z-order or activation; frame changed
constexpr UINT kGetEventMask = 0x43B;
constexpr UINT kSetEventMask = 0x445;
constexpr LPARAM kRequestResize = 0x40000;
constexpr UINT kReflectedCommand = 0x2111;
constexpr WPARAM kSetFocusNotice = 0x1000000;  // EN_SETFOCUS in the high word
constexpr UINT kAttachEditObject = 0x401;

bool rightToLeft(const TFColumnRecord* column) { return (column->header.flags & TF_OBJF_RIGHTTOLEFT) != 0; }

// Such a report gets a slot without a control or an editor window, so set-up fills in the slot's
// fields and sends no settings.
bool windowless(const TFReportRecord* record) {
    return (record->flags & TF_RECORD_WINDOWLESS) || record->window == nullptr;
}

struct InkStyles {
    uint32_t style = 0;
    uint32_t extended = 0;
};

// Bits 24 and 27 alone, left to right, give 0x46000000 | 0x4 | 0x200000 | 0x80 = 0x46200084.
// WS_VISIBLE is never part of the result; callers add it where the window has to keep it.
InkStyles stylesOf(const TFColumnRecord* column) {
    const uint32_t flags = column->editStyle;
    const bool rtl = rightToLeft(column);
    InkStyles w;
    w.style = kEditorBase | ES_MULTILINE | (rtl ? ES_RIGHT : 0);
    w.extended = rtl ? kRtlExtended : 0;
    if (flags & bit(27)) w.style |= ES_AUTOHSCROLL;
    if (flags & bit(26)) w.style |= ES_AUTOVSCROLL;
    if (flags & bit(21)) w.style |= ES_READONLY;
    if (flags & bit(25)) w.style |= WS_HSCROLL;
    if (flags & bit(24)) w.style |= WS_VSCROLL;
    return w;
}

// Does not test the style bit, so callers must already know that the column is an ink column. The
// result may be null.
const TFInkEditRecord* inkSettings(const TFColumnRecord* column) {
    return static_cast<const TFInkEditRecord*>(column->editRecord);
}

// An editor set up anew waits for no recognition.
void clearStroke(const TFColumnRecord* column) {
    // A flag left over from an earlier edit would make the controller hold back the next loss of
    // focus.
    if (auto* settings = static_cast<TFInkEditRecord*>(column->editRecord))
        settings->flags = uint8_t(settings->flags & ~TF_INKEDIT_STROKE);
}

// The factoid as the control takes it: "DEFAULT" for none; in a longer one each "+"
// joining two factoids becomes "|".
std::u16string factoidOf(const TFInkEditRecord* settings) {
    const char16_t* given = settings ? settings->factoid : nullptr;
    if (!given || !*given) return u"DEFAULT";
    std::u16string factoid(given);
    // "A+B" becomes "A|B". Two factoids and their "+" need at least three characters, so a shorter
    // text stays as given.
    if (factoid.size() > 2)
        for (char16_t& c : factoid)
            if (c == u'+') c = u'|';
    return factoid;
}

int32_t findInkSlot(const TFEditorSlots& table) {
    // The use count is not looked at: an ink editor that no column uses any more still matches and
    // is taken up again.
    for (size_t i = 0; i < table.slots.size(); ++i)
        if (table.slots[i].inkControl) return int32_t(i);
    return -1;
}

// The window-less report's ink slot: one without an ink control, flagged as ink.
int32_t findWindowlessInkSlot(const TFEditorSlots& table) {
    // With no control to tell the slot by, the style flag has to do, and only for a slot in use.
    for (size_t i = 0; i < table.slots.size(); ++i)
        if (table.slots[i].useCount > 0 && (table.slots[i].flags & TF_STYLE_INKEDIT)) return int32_t(i);
    return -1;
}

// The settings that go in the same order at every set-up, before the ink attributes.
void putTextSettings(PFInkEdit* ink, const TFColumnRecord* column) {
    const TFInkEditRecord* settings = inkSettings(column);
    ink->put_RTL(rightToLeft(column) ? 1 : 0);
    // Without settings the control gets zeros and the factoid "DEFAULT", so nothing of the column
    // before remains in these values.
    ink->put_RecognitionTimeout(settings ? int32_t(settings->recognitionTimer) : 0);
    ink->put_InkMode(settings ? settings->inkMode : 0);
    // The string is a temporary that lives until this call ends, so the pointer is good only
    // during the call.
    ink->put_Factoid(factoidOf(settings).c_str());
    ink->put_InkInsertMode(0);
    ink->put_UseMouseForInput(settings && (settings->flags & TF_INKEDIT_MOUSEINPUT) ? 1 : 0);
}

void applyStyles(HWND editor, uint32_t style, uint32_t extended) {
    SetWindowLongW(editor, GWL_STYLE, LONG(style));
    SetWindowLongW(editor, GWL_EXSTYLE, LONG(extended));
    // New style bits take effect on the window's frame only with this frame-changed call, so it
    // follows both writes.
    SetWindowPos(editor, nullptr, 0, 0, 0, 0, kFramePosition);
}

// Sets the ink slot's control up for the column just bound to it.
void configure(TFReportRecord* record, const TFColumnRecord* column, TFEditorSlot& slot, bool reused) {
    // The caller makes sure that both the control and the editor window exist.
    PFInkEdit* ink = slot.inkControl;
    HWND editor = slot.editor;
    record->editorState |= TF_EDITOR_INK_SETUP;
    clearStroke(column);
    // windowStyle does not hold WS_VISIBLE, so writing it alone would strip the bit from an editor
    // that is being reused. A new one goes without it.
    const uint32_t style = slot.windowStyle | (reused ? uint32_t(WS_VISIBLE) : 0u);
    applyStyles(editor, style, slot.extendedStyle);
    SendMessageW(editor, kReflectedCommand, kSetFocusNotice, reinterpret_cast<LPARAM>(editor));
    ink->put_Locked(style & ES_READONLY ? 1 : 0);
    ink->put_BackColor(slot.backColour);
    putTextSettings(ink, column);
    // Without a pen record the control keeps the pen attributes it has.
    if (const TFInkRecord* pen = column->ink) {
        ink->put_PenTip(pen->pentip);
        ink->put_InkColor(COLORREF(pen->color));
        ink->put_InkHeight(pen->height);
        ink->put_InkWidth(pen->width);
        ink->put_InkTransparency(pen->transparency);
        // Bit 0 of the pen's flags asks for smooth edges, bit 2 for pressure to be ignored.
        ink->put_InkAntiAliased(pen->flags & 0x1 ? 1 : 0);
        ink->put_IgnorePressure(pen->flags & 0x4 ? 1 : 0);
    }
    record->editorState &= ~TF_EDITOR_INK_SETUP;
}

// Makes the ink slot's editor: the control's window, hooked as every editor is.
void adoptEditor(TFEditorSlot& slot, int32_t index) {
    HWND editor = slot.inkControl->get_hWnd();
    slot.editor = editor;
    // The resize bit is added to the mask already there, so the notices the control had asked for
    // go on.
    const LPARAM mask = SendMessageW(editor, kGetEventMask, 0, 0);
    if (!(mask & kRequestResize)) SendMessageW(editor, kSetEventMask, 0, mask | kRequestResize);
    // previous() in the controller finds the slot by this index, so it has to be in place before
    // the window is subclassed.
    SetPropW(editor, u"tfprop", reinterpret_cast<HANDLE>(intptr_t(index)));
    ShowWindow(slot.inkControl->hostWindow(), SW_HIDE);
    slot.previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&tfWinProcInkEdit)));
    // Comes last: the controller made by this message passes messages on to previousProc, which
    // must be stored by then.
    SendMessageW(editor, kAttachEditObject, 0, 0);
}

}  // namespace

bool tfSetUpInkEdit(TFReportRecord* record, TFColumnRecord* column) {
    // False is returned only where an ink column has been turned into a plain edit column; a
    // column of another kind is left alone with true.
    if (!(column->editStyle & TF_STYLE_INKEDIT)) return true;
    TFEditorSlots& table = tfEditorSlots(record);
    const InkStyles w = stylesOf(column);
    int32_t index = windowless(record) ? findWindowlessInkSlot(table) : findInkSlot(table);
    const bool reused = index >= 0;
    if (reused) {
        TFEditorSlot& slot = table.slots[size_t(index)];
        // The brush belongs to the slot. It is deleted once and set to null, since the back colour
        // is about to change.
        if (slot.brush) DeleteObject(slot.brush);
        slot.brush = nullptr;
        slot.backColour = tfItemBackColour(record, column, -1);
        slot.flags = column->editStyle;
        slot.windowStyle = w.style;
        slot.extendedStyle = w.extended;
        slot.dropDownWidth = 0;
        slot.dropDown = nullptr;
        slot.dropDownReport = nullptr;
        slot.maskObject = nullptr;
        // Text still waiting for the column before must not appear in this one.
        slot.pendingText.clear();
        slot.hasPendingText = false;
        ++slot.useCount;
    } else {
        PFInkEdit* ink = nullptr;
        if (!windowless(record)) {
            ink = tfCreateAxInkEdit(RECT{0, 0, 10, 10}, record->window, kHostStyle);
            if (!ink) {
                // No ink support: the column edits as plain text from now on.
                tfMakeInkColumnPlainEdit(record->heap, column);
                return false;
            }
        }
        // The column keeps its slot as an int16_t, so the last index given out is 32766. No slot
        // holds the new control yet, so it is deleted here; for a window-less report it is null.
        if (table.slots.size() >= size_t(INT16_MAX)) {
            delete ink;
            return true;   // the table cannot grow: the column stays without an editor
        }
        // Growing the table may move its slots, so references are taken only afterwards, here and
        // again below.
        table.slots.emplace_back();
        index = int32_t(table.slots.size() - 1);
        TFEditorSlot& slot = table.slots.back();
        slot.useCount = 1;
        slot.windowStyle = w.style;
        slot.extendedStyle = w.extended;
        slot.flags = column->editStyle;
        slot.backColour = tfItemBackColour(record, column, -1);
        slot.inkControl = ink;
        if (ink) adoptEditor(slot, index);
    }
    column->editorSlot = int16_t(index);
    TFEditorSlot& slot = table.slots[size_t(index)];
    if (slot.inkControl && slot.editor) configure(record, column, slot, reused);
    // Holds for a reused slot too when it is the only one: the current editor is forgotten and
    // marked as still to be shown.
    if (table.slots.size() == 1) {
        record->currentEditor = nullptr;
        record->currentSlot = -1;
        record->editorState |= TF_EDITOR_MUST_SHOW;
        record->lastEditorRect[0] = record->lastEditorRect[1] = -1;
    }
    return true;
}

void tfApplyInkEditSettings(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    if (!column || !(column->editStyle & TF_STYLE_INKEDIT)) return;
    TFEditorSlot* slot = tfEditorSlot(record, record->currentSlot);
    if (!slot || !slot->editor || !IsWindow(slot->editor)) return;
    record->editorState |= TF_EDITOR_INK_SETUP;
    clearStroke(column);
    const InkStyles w = stylesOf(column);
    // windowStyle is kept without WS_VISIBLE, so the comparison sees only real differences. The
    // visible bit is read from the window itself and put back, or a shown editor would lose it.
    if (w.style != slot->windowStyle) {
        SetWindowLongW(slot->editor, GWL_STYLE,
                       LONG(w.style | (GetWindowLongW(slot->editor, GWL_STYLE) & WS_VISIBLE)));
        slot->windowStyle = w.style;
    }
    if (w.extended != slot->extendedStyle) {
        SetWindowLongW(slot->editor, GWL_EXSTYLE, LONG(w.extended));
        slot->extendedStyle = w.extended;
    }
    SetWindowPos(slot->editor, nullptr, 0, 0, 0, 0, kFramePosition);
    if (PFInkEdit* ink = slot->inkControl) {
        ink->put_Locked(w.style & ES_READONLY ? 1 : 0);
        // Set-up asked for the colour with row -1; here the row itself counts, and the control
        // hears of it only when it differs from the one the slot remembers.
        const uint32_t colour = tfItemBackColour(record, column, row);
        if (colour != slot->backColour) {
            slot->backColour = colour;
            ink->put_BackColor(colour);
        }
        putTextSettings(ink, column);
        if (const TFInkRecord* pen = column->ink) {
            ink->put_InkAntiAliased(pen->flags & 0x1 ? 1 : 0);
            ink->put_IgnorePressure(pen->flags & 0x4 ? 1 : 0);
            ink->put_InkColor(COLORREF(pen->color));
            ink->put_InkHeight(pen->height);
            ink->put_InkWidth(pen->width);
            ink->put_PenTip(pen->pentip);
            ink->put_InkTransparency(pen->transparency);
        }
    }
    record->editorState &= ~TF_EDITOR_INK_SETUP;
}
