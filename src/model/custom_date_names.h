/*
 * A report's own month and day names, set by the host, which the date functions of
 * the expression language use in place of the regional names: two sets of 12 month
 * names and two sets of 7 day names (the long and the short forms), each optional.
 */
#pragma once

class TFTabulaform;

struct TFCustomDateNames {
    char16_t* monthsA[12];
    char16_t* monthsB[12];
    char16_t* daysA[7];
    char16_t* daysB[7];
    bool hasMonthsA, hasMonthsB, hasDaysA, hasDaysB;
};

// Replaces the report's custom names: each given array's strings are copied (a null
// string is kept as an empty name); when all four arrays are null the report keeps
// none. The old set is freed first.
void tfSetCustomDateNames(TFTabulaform* report, const char16_t* const* monthsA, const char16_t* const* monthsB,
                          const char16_t* const* daysA, const char16_t* const* daysB);

// Frees a set made by tfSetCustomDateNames; a null set is ignored.
void tfFreeCustomDateNames(TFCustomDateNames* names);
