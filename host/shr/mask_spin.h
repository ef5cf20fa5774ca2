/*
 * The spin of an edit mask: one step up or down of the value a mask state
 * holds, by the state's spin settings (mask_state.h). Numbers step by the
 * increment and stop at the ends of the range; dates, times and datetimes
 * step the part under the caret (day, month, year, hour, minute, second, or
 * the half day of an AM/PM part), else by days (minutes for a time), and stop
 * at the ends of the range; a code-table spin steps through the values list's
 * entries and wraps around. The "ZVEDIT110" control calls it for its arrow
 * keys and spin buttons.
 */
#pragma once
#include <string>
#include <vector>

struct ZVMaskState;

// Steps the state's text one step up (direction > 0) or down (< 0). `caret`
// is the caret's position in the shown text. An empty text does not step: it
// shows where stepping starts (the range's low end going up, its high end
// going down, 0 without a range; today, or now, for dates; the first or the
// last entry of a code table). Answers 1 when the text changed, with *caretOut
// (may be null) the caret's new position (the same part of a date stays under
// it); 0 when it stays as it is: at an end of the range, a text that reads as
// no value of the kind, a string mask without a code table.
int zvshrMaskSpinStep(ZVMaskState* state, int direction, int caret, int* caretOut);

// One entry of a values list.
struct ZVMaskCodeEntry {
    std::u16string display, data;
};
// The entries of the state's values list when its spin is a code-table spin
// (style bit 0x8000000 and a list), else none. "//" stands for one "/"; an
// entry without a tab has its display text as data.
std::vector<ZVMaskCodeEntry> zvMaskCodeEntries(const ZVMaskState* state);
