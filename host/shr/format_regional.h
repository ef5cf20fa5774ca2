/*
 * The regional settings that the display formats follow: the separators, the currency
 * and the short date, long date and time patterns, read at compile time and again at
 * every use for the formats that follow them.
 */
#pragma once
#include <memory>

#include "host/shr/regional.h"

namespace zvfmt {

// The settings of `context`, or the process's current ones when it is null.
std::shared_ptr<const ZVRegionalSettings> readRegional(const ZVRegionalSettings* context);

// Only the decimal and thousands separators (the thousands one is 0 for no grouping).
void readRegionalSeparators(const ZVRegionalSettings* context, char16_t* decimal, char16_t* thousand);

}  // namespace zvfmt
