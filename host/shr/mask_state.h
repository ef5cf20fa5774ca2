/*
 * The editing state of an edit mask: the mask a column edits through and the
 * characters typed into it so far. For text masks ("(###) ###-####") each
 * placeholder holds one character and typing fills them in order, skipping the
 * literals; for number and date masks (which read the display-format language)
 * the text is kept as typed and the mask only checks that it compiles, except
 * that a date, time or datetime mask whose parts are all fixed-width numbers
 * ("yyyy-mm-dd", "hh:mm") puts its literals in as typed digits reach them
 * ("20240301" shows as "2024-03-01"). The edit control, the window-less mask
 * object and the column formatters keep one each.
 */
#pragma once
#include <cstdint>

struct ZVMaskState;

// Mask kinds, by the column's data type.
enum : int {
    ZV_MASK_STRING = 1,
    ZV_MASK_NUMBER = 2,
    ZV_MASK_DATE = 3,
    ZV_MASK_TIME = 4,
    ZV_MASK_DATETIME = 5,
    ZV_MASK_DECIMAL = 6,
};

// A state with the empty string mask (every character is taken as typed).
// Owned by the caller; freed with zvshrMaskStateFree (null is accepted).
ZVMaskState* zvshrMaskStateCreate();
void zvshrMaskStateFree(ZVMaskState* state);

// Sets the mask and its kind, keeping the text: the characters typed so far
// are given to the new mask's placeholders in order. Answers nonzero on
// success; a null mask, an unknown kind or a mask the display formats refuse
// answers 0 and leaves the state as it was.
int zvshrMaskSetMask(ZVMaskState* state, const char16_t* mask, int kind);

// The mask and the kind set last (the empty string mask at first).
const char16_t* zvshrMaskPattern(const ZVMaskState* state);
int zvshrMaskKind(const ZVMaskState* state);
// The display-format kind (display_format.h) a mask kind compiles as; 0 for none.
int zvshrMaskFormatKind(int maskKind);

// The text as the mask shows it (owned by the state, valid until its next
// change): the placeholders filled so far with the literals before each, and
// the trailing literals once every placeholder is filled. Placeholders fill in
// order from the first, so the text never has gaps.
const char16_t* zvshrMaskGetText(ZVMaskState* state);
// Replaces the text: each placeholder takes the next fitting character of
// `text` (the others are skipped), and a literal of the mask met where it
// stands is passed over, so the shown text reads back as itself; the caret
// goes after the last one filled.
void zvshrMaskSetText(ZVMaskState* state, const char16_t* text);

// Typing at the caret. A character that fits the caret's placeholder fills it
// (in capitals for "!", small letters for "^") and the caret moves to the next
// placeholder; a literal typed where it stands in the mask is stepped over.
// Answers 1 when the character was taken, 0 when the mask refuses it (a digit
// placeholder and a letter, or every placeholder filled).
int zvshrMaskTypeChar(ZVMaskState* state, char16_t c);
// Backspace: empties the last filled placeholder, the caret moves back to it.
// Answers 0 when nothing is filled.
int zvshrMaskBackspace(ZVMaskState* state);
// The caret: the number of placeholders filled (it stands at the end of the
// shown text).
int zvshrMaskCaret(const ZVMaskState* state);
// The number of placeholders of a text mask; 0 for a mask whose text is free
// (number and date masks, the empty mask).
int zvshrMaskPlaceholders(const ZVMaskState* state);
// Whether every placeholder is filled (always 1 for masks without any).
int zvshrMaskComplete(const ZVMaskState* state);

// A copy of the state, to be given back with zvshrMaskRestoreState, which
// restores `state` from it and frees it.
ZVMaskState* zvshrMaskSaveState(const ZVMaskState* state);
void zvshrMaskRestoreState(ZVMaskState* state, ZVMaskState* saved);

// Editing anywhere in the text (positions count characters of the shown text).
// Replaces [from, to) by `text`, each character as if typed there: a text
// mask's placeholders after the range move up to close the gap (dropping a
// character that does not fit where it comes), and a typed
// character is inserted (those after it moving on one placeholder, when they
// still fit) or, when the mask is full, written over the placeholder at the
// caret; refused characters are dropped. Answers the number of characters of
// `text` taken; *caret (may be null) gets the caret's new position.
int zvshrMaskReplace(ZVMaskState* state, int from, int to, const char16_t* text, int* caret);
// Delete (forward nonzero) or Backspace at `pos` without a selection: removes
// the nearest filled placeholder after (before) it, stepping over literals,
// which stay. Answers 0 when there is none (nothing changes).
int zvshrMaskDelete(ZVMaskState* state, int pos, int forward, int* caret);

// What the control does besides typing; the state only keeps these for the
// "ZVEDIT110" control (mask_edit.h). Spin: the increment ("1" when empty) and
// the range ("min~max", locale-free) as texts, the column's values list
// (display TAB data, "/" between entries) and its edit-style word, whose bit
// 0x8000000 (codetable) makes the spin step through the list's entries.
void zvshrMaskSetSpin(ZVMaskState* state, const char16_t* increment, const char16_t* range, const char16_t* values,
                      uint32_t style);
// Spin and the drop-down calendar exclude each other: turning one on turns
// the other off.
void zvshrMaskSpinOn(ZVMaskState* state);
void zvshrMaskSpinOff(ZVMaskState* state);
void zvshrMaskCalendarOn(ZVMaskState* state);
void zvshrMaskCalendarOff(ZVMaskState* state);
// The calendar opens with its right edge under the control's (flag nonzero).
void zvshrMaskCalendarAlignRight(ZVMaskState* state, int flag);
// A calendar colour (RGB) by index (ZV_MASK_COLOR_DEFAULT, the system's
// colour for the place, until set): 0 text, 1 title text, 2 trailing text
// (days of the months before and after), 3 background, 4 title background.
// Other indexes are ignored.
void zvshrMaskCalendarColor(ZVMaskState* state, uint32_t colour, int index);
// Autoskip on (nonzero) or off: once typing fills the last placeholder the
// control moves on as if Tab had been pressed.
void zvshrMaskAutoSkipChanged(ZVMaskState* state, int on);

constexpr uint32_t ZV_MASK_COLOR_DEFAULT = 0xFF000000;

// The settings above, as kept (texts owned by the state, valid until changed).
struct ZVMaskOptions {
    int spin, calendar, calendarRight, autoskip;
    const char16_t* spinIncrement;
    const char16_t* spinRange;
    const char16_t* spinValues;
    uint32_t spinStyle;
    uint32_t calendarColors[5];   // by the index of zvshrMaskCalendarColor
};
void zvshrMaskGetOptions(const ZVMaskState* state, ZVMaskOptions* out);
