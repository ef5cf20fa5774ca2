/*
 * Custom month and day names of a report, copied with the global allocator.
 */
#include "model/custom_date_names.h"

#include <cstring>

#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_object.h"

namespace {

// A null name becomes an allocated empty string, so each slot of a copied set owns a block that
// freeNames can hand back.
char16_t* copyName(const char16_t* name) {
    const char16_t* text = name ? name : u"";
    // Counts the terminator too: "May" takes (3 + 1) * 2 = 8 bytes.
    size_t bytes = (wcslen(text) + 1) * sizeof(char16_t);
    auto* copy = static_cast<char16_t*>(zvshrMemAlloc(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

// Copies `count` names into the slots; false (nothing copied) for a null array.
bool copyNames(char16_t** slots, const char16_t* const* names, int count) {
    if (!names) return false;
    // Reads exactly `count` entries, so a host array must hold all 12 months or all 7 days.
    for (int i = 0; i < count; ++i) slots[i] = copyName(names[i]);
    return true;
}

void freeNames(char16_t** slots, int count) {
    for (int i = 0; i < count; ++i) zvshrMemFree(slots[i]);
}

} // namespace

void tfFreeCustomDateNames(TFCustomDateNames* names) {
    if (!names) return;
    // The names go before the set, because the slots that point at them lie inside it.
    freeNames(names->monthsA, 12);
    freeNames(names->monthsB, 12);
    freeNames(names->daysA, 7);
    freeNames(names->daysB, 7);
    zvshrMemFree(names);
}

void tfSetCustomDateNames(TFTabulaform* report, const char16_t* const* monthsA, const char16_t* const* monthsB,
                          const char16_t* const* daysA, const char16_t* const* daysB) {
    // Comes before the null test, so that a call with four null arrays still drops the set the
    // report had.
    report->SetCustomDateNames(nullptr);
    if (!monthsA && !monthsB && !daysA && !daysB) return;
    auto* names = static_cast<TFCustomDateNames*>(zvshrMemAlloc(sizeof(TFCustomDateNames)));
    // Each flag tells whether its array was given, which keeps a set of empty names apart from no
    // set at all.
    names->hasMonthsA = copyNames(names->monthsA, monthsA, 12);
    names->hasMonthsB = copyNames(names->monthsB, monthsB, 12);
    names->hasDaysA = copyNames(names->daysA, daysA, 7);
    names->hasDaysB = copyNames(names->daysB, daysB, 7);
    report->SetCustomDateNames(names);
}
