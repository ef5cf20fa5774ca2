/*
 * The editing state of an edit mask: the mask a column edits through and the
 * characters typed into it so far. For text masks ("(###) ###-####") each
 * placeholder holds one character and typing fills them in order, skipping the
 * literals; for number and date masks (which read the display-format language)
 * the text is kept as typed and the mask only checks that it compiles. The edit
 * control, the window-less mask object and the column formatters keep one each.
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
// `text` (the others are skipped); the caret goes after the last one filled.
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
// Whether every placeholder is filled (always 1 for masks without any).
int zvshrMaskComplete(const ZVMaskState* state);

// A copy of the state, to be given back with zvshrMaskRestoreState, which
// restores `state` from it and frees it.
ZVMaskState* zvshrMaskSaveState(const ZVMaskState* state);
void zvshrMaskRestoreState(ZVMaskState* state, ZVMaskState* saved);
