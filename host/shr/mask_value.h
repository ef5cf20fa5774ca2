/*
 * Typed values and the text an edit mask shows for them: the two directions
 * the "ZVEDIT110" control and its spin share (a value shown through the mask,
 * a text read back as a value of the mask's kind). Internal to the host
 * library.
 */
#pragma once
#include <string>

#include "host/shr/mask_edit.h"

struct ZVMaskState;

// The text `value` shows as: a string as it is (the state applies its mask
// when the text is set); a number, date or decimal formatted by the state's
// mask as zvshrMaskFormat does, or its shortest plain text without a mask (or
// with one that will not compile). Defined with the formatter, mask_format.cpp.
std::u16string zvMaskValueText(const ZVMaskState* state, const ZVMaskValue& value);

// Reads `text` as a value of the state's kind: the empty text is null; a
// number or decimal reads the regional number form, a date, time or datetime
// the order of the mask's day, month and year, else the regional order. Answers false (out untouched) when it does not read.
// The value's text is `text` itself.
bool zvMaskReadValue(const ZVMaskState* state, const char16_t* text, ZVMaskValue* out);
