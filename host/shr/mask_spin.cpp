/*
 * Spin steps of edit masks (see mask_spin.h). A step reads the shown text as
 * a value of the mask's kind, moves it and shows the result through the mask
 * again, so what the spin shows always reads back. The part of a date under
 * the caret is found by laying the mask's date parts over the runs of letters
 * and digits of the text; when the two do not line up one for one the step
 * falls back to days.
 */
#include "host/shr/mask_spin.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/datetime_calendar.h"
#include "host/shr/decimal.h"
#include "host/shr/mask_state.h"
#include "host/shr/mask_value.h"

namespace {

constexpr uint32_t codeTableBit = 0x8000000;
constexpr int64_t secondsPerDay = 86400;

// Strips spaces only, at both ends; a text of nothing but spaces becomes empty, which the callers
// take as "not set".
std::u16string trimmed(const std::u16string& t) {
    size_t a = t.find_first_not_of(u' '), b = t.find_last_not_of(u' ');
    return a == std::u16string::npos ? std::u16string() : t.substr(a, b - a + 1);
}

// The two sides of a range "low~high".
bool rangeSides(const char16_t* range, std::u16string* low, std::u16string* high) {
    std::u16string r = range ? range : u"";
    size_t tilde = r.find(u'~');
    // Both sides are needed: "1~10" gives "1" and "10", while "5~", "~5" or a text without a tilde
    // answers false, and the callers then step without limits.
    if (tilde == std::u16string::npos) return false;
    *low = trimmed(r.substr(0, tilde));
    *high = trimmed(r.substr(tilde + 1));
    return !low->empty() && !high->empty();
}

// Shows `v` through the mask; answers whether the text changed.
bool showValue(ZVMaskState* state, const ZVMaskValue& v) {
    // The text is copied before the set, because zvshrMaskGetText points into the state's own
    // buffer, which zvshrMaskSetText rewrites. The comparison is on shown texts, so a new value
    // that the mask shows the same way counts as no change.
    std::u16string before = zvshrMaskGetText(state);
    zvshrMaskSetText(state, zvMaskValueText(state, v).c_str());
    return before != zvshrMaskGetText(state);
}

// Reads the shown text as a value, moves it by the increment, pulls it into the range and shows it
// again. Every failure before showValue answers 0 with the text as it was.
int numberStep(ZVMaskState* state, int direction, const ZVMaskOptions& o) {
    TFDecimal zero{}, inc{}, low{}, high{};
    zvshrDecimalFromLong(&zero, 0);
    std::u16string incText = trimmed(o.spinIncrement);
    // A missing, unreadable, zero or negative increment becomes 1, so the sign of the step comes
    // from the direction alone.
    if (incText.empty() || zvshrDecimalFromText(&inc, incText.c_str()) != ZV_DECIMAL_OK ||
        zvshrDecimalCompare(&inc, &zero) <= 0)
        zvshrDecimalFromLong(&inc, 1);
    std::u16string a, b;
    // A range counts only when both sides read as numbers and low is not above high; "10~1" is
    // ignored as a whole rather than swapped.
    bool ranged = rangeSides(o.spinRange, &a, &b) && zvshrDecimalFromText(&low, a.c_str()) == ZV_DECIMAL_OK &&
                  zvshrDecimalFromText(&high, b.c_str()) == ZV_DECIMAL_OK && zvshrDecimalCompare(&low, &high) <= 0;
    ZVMaskValue current{};
    if (!zvMaskReadValue(state, zvshrMaskGetText(state), &current)) return 0;
    TFDecimal next = zero;
    // An empty value takes its starting point without adding the increment: with "1~10" it becomes
    // 1 going up and 10 going down, and without a range it stays at the zero set above.
    if (current.isNull) {
        if (ranged) next = direction > 0 ? low : high;
    } else {
        int rc = direction > 0 ? zvshrDecimalAdd(&next, &current.decimal, &inc)
                               : zvshrDecimalSubtract(&next, &current.decimal, &inc);
        if (rc != ZV_DECIMAL_OK) return 0;
        // The limits apply before the test for no change. With "1~10" and increment 5, going up
        // from 8 gives 13, cut to 10; from 10 it gives 15, cut to 10 again, which equals the
        // current value and answers 0.
        if (ranged && zvshrDecimalCompare(&next, &low) < 0) next = low;
        if (ranged && zvshrDecimalCompare(&next, &high) > 0) next = high;
        if (zvshrDecimalCompare(&next, &current.decimal) == 0) return 0;
    }
    ZVMaskValue v{};
    // Both the decimal and the double are filled, since this step serves number and decimal masks
    // alike.
    v.decimal = next;
    v.number = zvshrDecimalToDouble(&next);
    return showValue(state, v) ? 1 : 0;
}

enum class Part { None, Day, Month, Year, Hour, Minute, Second, HalfDay };

// Only the text is lowered, so `word` must be given in lower case. A text that ends before the
// word does is no match.
bool startsWithNoCase(const std::u16string& s, size_t at, const char16_t* word) {
    for (size_t k = 0; word[k]; ++k)
        if (at + k >= s.size() || u_tolower(s[at + k]) != word[k]) return false;
    return true;
}

// The parts a date mask shows, in order, one per run of letters or digits its
// text will have; empty when the mask holds a bracketed keyword (its layout
// comes from the regional settings and is not known here).
std::vector<Part> maskParts(const std::u16string& mask) {
    std::vector<Part> parts;
    for (size_t i = 0; i < mask.size();) {
        char16_t c = char16_t(u_tolower(mask[i]));
        // Only the first section of the mask counts, as in the slot readers of mask_state.cpp.
        if (c == u';') break;
        // Parts already found are dropped too, so the counts cannot line up with the text's runs
        // and dateStep takes its default part.
        if (c == u'[') return {};
        if (c == u'\\') {
            i += 2;
            continue;
        }
        // Quoted text adds no part, though its letters do form a run in the shown text; the counts
        // then differ and the default part is stepped. A quote left open runs to the end of the
        // mask.
        if (c == u'"' || c == u'\'') {
            size_t close = mask.find(mask[i], i + 1);
            i = close == std::u16string::npos ? mask.size() : close + 1;
            continue;
        }
        // Tested before the runs of equal letters, since otherwise the "m" of "am/pm" would be
        // taken for a month or a minute.
        if (startsWithNoCase(mask, i, u"am/pm") || startsWithNoCase(mask, i, u"a/p")) {
            parts.push_back(Part::HalfDay);
            i += startsWithNoCase(mask, i, u"am/pm") ? 5 : 3;
            continue;
        }
        size_t j = i;
        while (j < mask.size() && u_tolower(mask[j]) == c) ++j;
        switch (c) {
        case u'd': parts.push_back(Part::Day); break;
        case u'y': parts.push_back(Part::Year); break;
        case u'h': parts.push_back(Part::Hour); break;
        case u's': parts.push_back(Part::Second); break;
        // A fraction has no step of its own but keeps its place in the list, so that the parts
        // still match the runs of the text one for one.
        case u'f': parts.push_back(Part::None); break;
        case u'm': {
            // Minutes follow hours or come before seconds; otherwise a month.
            size_t k = j;
            while (k < mask.size() && !u_isalpha(mask[k])) ++k;
            // Only the part directly before counts: in "hh:mm dd/mm" the first "mm" follows the
            // hour and is minutes, the second follows the day and is a month. In "mm:ss" the next
            // letter after the separator decides.
            bool minute = (!parts.empty() && parts.back() == Part::Hour) ||
                          (k < mask.size() && u_tolower(mask[k]) == u's');
            parts.push_back(minute ? Part::Minute : Part::Month);
            break;
        }
        default: break;
        }
        i = j;
    }
    return parts;
}

struct Run {
    int start, end;
};

// Each run is a half-open span: "5/12/2024" gives 0-1, 2-4 and 5-9.
std::vector<Run> runsOf(const std::u16string& text) {
    std::vector<Run> runs;
    for (int i = 0; i < int(text.size());) {
        if (!u_isalnum(text[size_t(i)])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < int(text.size()) && u_isalnum(text[size_t(j)])) ++j;
        runs.push_back({i, j});
        i = j;
    }
    return runs;
}

// The run the caret stands in or just after; -1 for none. A caret at the very
// end of the text stands in no part.
int runAt(const std::vector<Run>& runs, int caret, int textSize) {
    // The end of a run is included below, so a caret just behind a number still belongs to it. At
    // least one other character separates two runs, so no caret fits both.
    if (caret >= textSize) return -1;
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].start <= caret && caret <= runs[i].end) return int(i);
    return -1;
}

int dateTimeKind(int maskKind) {
    return maskKind == ZV_MASK_DATE ? ZV_DATETIME_KIND_DATE
                                    : maskKind == ZV_MASK_TIME ? ZV_DATETIME_KIND_TIME : ZV_DATETIME_KIND_DATETIME;
}

// A moment as one number of seconds, the null parts counting as 0, to order
// and to step across midnight.
int64_t secondsOf(const TFDateTime& d) {
    // The stored year counts from 1900 and the month from 0, while zvDayNumber is given the
    // calendar year and a month from 1. Microseconds are left out, so moments that differ only in
    // the fraction compare as equal.
    int64_t days = tfDateIsNull(d) ? 0 : zvDayNumber(d.year + 1900, d.month + 1, d.day);
    int64_t secs = tfTimeIsNull(d) ? 0 : d.hour * 3600 + d.minute * 60 + d.second;
    return days * secondsPerDay + secs;
}

// The moment of `seconds`, with the parts `kind` does not hold null.
bool fromSeconds(int64_t seconds, int maskKind, uint32_t micro, TFDateTime* out) {
    int64_t days = seconds / secondsPerDay, secs = seconds % secondsPerDay;
    // Division rounds toward zero, so a negative moment needs a borrow: -1 second gives day 0 and
    // -1, corrected to day -1 and 86399 seconds, which is 23:59:59.
    if (secs < 0) {
        secs += secondsPerDay;
        --days;
    }
    // For a time mask this date only stands in while the moment is built, and is replaced by the
    // null date below.
    int y = 1970, m = 1, d = 1;
    if (maskKind != ZV_MASK_TIME && !zvCivilFromDayNumber(days, &y, &m, &d)) return false;
    TFDateTime r{};
    if (zvshrDateTimeMake(&r, y, m, d, int(secs / 3600), int(secs / 60 % 60), int(secs % 60), int(micro)) != 0)
        return false;
    if (maskKind == ZV_MASK_TIME) {
        r.year = TF_DATE_NULL_YEAR;
        r.month = 0;
        r.day = 0;
    }
    if (maskKind == ZV_MASK_DATE) {
        r.hour = TF_TIME_NULL_HOUR;
        r.minute = r.second = 0;
        r.microseconds = 0;
    }
    *out = r;
    return true;
}

// The moment one step of `part` away (a month or year step keeps the day
// where the target month has it, else its last day; a time keeps within its
// day, wrapping at midnight).
bool stepMoment(const TFDateTime& d, Part part, int64_t count, int maskKind, TFDateTime* out) {
    if (part == Part::Month || part == Part::Year) {
        // Counting months from zero lets the year carry by itself: December 2023 is 2023 * 12 +
        // 11, and one more divides into 2024 with remainder 0, January. The day is then cut to the
        // month's length, so 31 January 2023 plus one month is 28 February.
        int64_t months = int64_t(d.year + 1900) * 12 + d.month + (part == Part::Month ? count : count * 12);
        int64_t year = months / 12;
        int month = int(months % 12) + 1;
        if (year < ZV_YEAR_MIN || year > ZV_YEAR_MAX) return false;
        TFDateTime r = d;
        r.year = int16_t(year - 1900);
        r.month = uint8_t(month - 1);
        r.day = uint8_t(std::min<int>(d.day, zvDaysInMonth(int(year), month)));
        *out = r;
        return true;
    }
    int64_t unit = part == Part::Day ? secondsPerDay
                   : part == Part::Hour ? 3600
                   : part == Part::Minute ? 60
                   : part == Part::HalfDay ? secondsPerDay / 2
                                           : 1;
    int64_t s = secondsOf(d) + unit * count;
    // The second remainder brings negative results back into the day: 00:00 less a minute is -60,
    // which becomes 86340, or 23:59. Going up, 23:59:30 plus a minute is 86430, which becomes
    // 00:00:30.
    if (maskKind == ZV_MASK_TIME) s = ((s % secondsPerDay) + secondsPerDay) % secondsPerDay;
    return fromSeconds(s, maskKind, d.microseconds, out);
}

int dateStep(ZVMaskState* state, int direction, int caret, int* caretOut, const ZVMaskOptions& o) {
    int kind = zvshrMaskKind(state);
    int64_t count = 1;
    std::u16string incText = trimmed(o.spinIncrement);
    // Only one to six plain digits with a value above 0 are used as the count; "0", "1.5" or "-2"
    // leave it at 1.
    if (!incText.empty()) {
        int64_t n = 0;
        bool digits = incText.size() <= 6;
        for (char16_t c : incText) {
            digits = digits && c >= u'0' && c <= u'9';
            n = n * 10 + (c - u'0');
        }
        if (digits && n > 0) count = n;
    }
    count *= direction > 0 ? 1 : -1;

    std::u16string a, b;
    TFDateTime low{}, high{};
    int parseKind = dateTimeKind(kind);
    // Each side of the range is tried with zvshrParseDateTime first, and in the regional order
    // only when that fails.
    auto readSide = [&](const std::u16string& t, TFDateTime* out) {
        return zvshrParseDateTime(out, t.c_str(), parseKind) == ZV_DATETIME_OK ||
               zvshrParseDateTimeLocal(out, t.c_str(), parseKind) == ZV_DATETIME_OK;
    };
    bool ranged = rangeSides(o.spinRange, &a, &b) && readSide(a, &low) && readSide(b, &high) &&
                  secondsOf(low) <= secondsOf(high);

    std::u16string text = zvshrMaskGetText(state);
    ZVMaskValue current{};
    if (!zvMaskReadValue(state, text.c_str(), &current)) return 0;
    std::vector<Part> parts = maskParts(zvshrMaskPattern(state));
    std::vector<Run> runs = runsOf(text);
    // A run's index names a part only when both lists have the same length. With mask "d/m/yyyy",
    // text "5/12/2024" and caret 3, the caret is in run 1, so the month steps.
    int at = parts.size() == runs.size() ? runAt(runs, caret, int(text.size())) : -1;
    Part part = at >= 0 ? parts[size_t(at)] : Part::None;
    if (part == Part::None) part = kind == ZV_MASK_TIME ? Part::Minute : Part::Day;

    ZVMaskValue v{};
    // An empty value shows the current moment, without the parts the kind lacks and pulled into
    // the range; the increment is not applied.
    if (current.isNull) {
        TFDateTime now{};
        zvshrCurrentDateTime(&now);
        if (!fromSeconds(secondsOf(now), kind, 0, &v.dateTime)) return 0;
        if (ranged && secondsOf(v.dateTime) < secondsOf(low)) v.dateTime = low;
        if (ranged && secondsOf(v.dateTime) > secondsOf(high)) v.dateTime = high;
    } else {
        if (!stepMoment(current.dateTime, part, count, kind, &v.dateTime)) return 0;
        if (ranged && secondsOf(v.dateTime) < secondsOf(low)) v.dateTime = low;
        if (ranged && secondsOf(v.dateTime) > secondsOf(high)) v.dateTime = high;
        // Compared after the limits, so a step that is held at an end of the range answers 0 and
        // leaves the text and caret alone.
        if (secondsOf(v.dateTime) == secondsOf(current.dateTime)) return 0;
    }
    if (!showValue(state, v)) return 0;
    if (caretOut) {
        std::u16string shown = zvshrMaskGetText(state);
        std::vector<Run> after = runsOf(shown);
        // The caret follows its part by index because widths can change: when "9/12/2024" becomes
        // "10/12/2024", the month starts at 3 instead of 2. Otherwise a caret at the end stays at
        // the end, and any other keeps its position as far as the new text reaches.
        if (at >= 0 && after.size() == runs.size()) *caretOut = after[size_t(at)].start;
        else *caretOut = caret >= int(text.size()) ? int(shown.size()) : std::min(caret, int(shown.size()));
    }
    return 1;
}

// Needs at least one entry, since the wrap divides by their number; zvshrMaskSpinStep calls it
// only with a filled list.
int codeStep(ZVMaskState* state, int direction, const std::vector<ZVMaskCodeEntry>& entries) {
    std::u16string text = zvshrMaskGetText(state);
    int n = int(entries.size()), found = -1;
    // A display text match wins over a data match: the second loop runs only when the first found
    // nothing.
    for (int i = 0; i < n && found < 0; ++i)
        if (entries[size_t(i)].display == text) found = i;
    for (int i = 0; i < n && found < 0; ++i)
        if (entries[size_t(i)].data == text) found = i;
    // Adding n before the last remainder wraps downward steps: with three entries, down from 0
    // gives -1 and then 2, and up from 2 gives 0. A text matching no entry goes to the first or
    // last one.
    int next = found < 0 ? (direction > 0 ? 0 : n - 1) : ((found + (direction > 0 ? 1 : -1)) % n + n) % n;
    zvshrMaskSetText(state, entries[size_t(next)].display.c_str());
    return text != zvshrMaskGetText(state) ? 1 : 0;
}

} // namespace

std::vector<ZVMaskCodeEntry> zvMaskCodeEntries(const ZVMaskState* state) {
    ZVMaskOptions o{};
    zvshrMaskGetOptions(state, &o);
    std::vector<ZVMaskCodeEntry> entries;
    if (!(o.spinStyle & codeTableBit) || !o.spinValues || !o.spinValues[0]) return entries;
    std::u16string list = o.spinValues;
    // One leading slash is skipped, so "/A/B" gives A and B without an empty entry in front.
    size_t i = list[0] == u'/' ? 1 : 0;
    std::u16string buffer;
    ZVMaskCodeEntry entry;
    bool tab = false;
    // Closes one entry and resets the buffers for the next: "Yes", a tab and "1" give display
    // "Yes" with data "1", while "Yes" alone fills both. Only the first tab separates; later ones
    // stay in the data.
    auto finish = [&] {
        if (tab) entry.data = buffer;
        else entry.display = entry.data = buffer;
        entries.push_back(entry);
        entry = ZVMaskCodeEntry{};
        buffer.clear();
        tab = false;
    };
    for (; i < list.size(); ++i) {
        char16_t c = list[i];
        // The pair must be tested before the single slash, or "a//b" would split instead of giving
        // "a/b".
        if (c == u'/' && i + 1 < list.size() && list[i + 1] == u'/') {
            buffer.push_back(u'/');
            ++i;
        } else if (c == u'\t' && !tab) {
            entry.display = buffer;
            buffer.clear();
            tab = true;
        } else if (c == u'/') {
            finish();
        } else {
            buffer.push_back(c);
        }
    }
    // The last entry has no slash to close it. A slash at the end adds no empty entry, but an
    // entry ending in its tab is kept, with empty data.
    if (!buffer.empty() || tab) finish();
    return entries;
}

int zvshrMaskSpinStep(ZVMaskState* state, int direction, int caret, int* caretOut) {
    if (!state || direction == 0) return 0;
    ZVMaskOptions o{};
    zvshrMaskGetOptions(state, &o);
    std::vector<ZVMaskCodeEntry> entries = zvMaskCodeEntries(state);
    int kind = zvshrMaskKind(state);
    int changed = 0;
    // A code table comes before the kind, so a string mask with a list can step too. The date step
    // returns directly because it places the caret itself; after the others the caret goes to the
    // end of the text.
    if (!entries.empty()) changed = codeStep(state, direction, entries);
    else if (kind == ZV_MASK_NUMBER || kind == ZV_MASK_DECIMAL) changed = numberStep(state, direction, o);
    else if (kind == ZV_MASK_DATE || kind == ZV_MASK_TIME || kind == ZV_MASK_DATETIME)
        return dateStep(state, direction, caret, caretOut, o);
    if (changed && caretOut) *caretOut = int(std::u16string(zvshrMaskGetText(state)).size());
    return changed;
}
