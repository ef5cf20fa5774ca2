/*
 * The values of a check-box column: which look an item's value paints (on, off or
 * other, compared exactly) and which value a toggle stores (compared ignoring case).
 */
#pragma once
#include <optional>
#include <string>

struct TFCheckboxRecord;

enum TFCheckBoxState : int { TF_CHECK_ON = 0, TF_CHECK_OFF = 1, TF_CHECK_OTHER = 2 };

// The state the value paints: on, off, other in that order; a value equal to none
// paints off when an off value is defined, else on.
TFCheckBoxState tfCheckBoxState(const TFCheckboxRecord& settings, const std::u16string& value);

// The value a toggle stores for the current value: on becomes off (nothing without an
// off value), off becomes other when one is defined, else on; other and any other
// value become on.
std::optional<std::u16string> tfCheckBoxToggled(const TFCheckboxRecord& settings, const std::u16string& value);
