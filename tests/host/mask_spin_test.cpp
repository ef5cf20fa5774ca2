/*
 * Spin steps of edit masks: numbers by the increment, stopping at the ends of
 * the range; dates by a day across month and year ends, or by the part under
 * the caret, with the day kept where the month has it; times wrapping at
 * midnight; a code table stepping through its entries and wrapping; an empty
 * text showing where stepping starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/shr/mask_spin.h"
#include "host/shr/mask_state.h"
#include "platform/clock.h"

namespace {

// Option bit that makes a state step through its list of values; run passes it only for cases that
// have a list.
constexpr uint32_t codeTable = 0x8000000;

// One step from text to shown. An empty increment counts as 1, and an empty range sets no limits.
struct Case {
    const char* what;
    int kind;
    const char16_t* mask;
    const char16_t* increment;
    const char16_t* range;
    const char16_t* values;
    const char16_t* text;
    int caret;   // -1: at the end
    // 1 steps up, -1 steps down.
    int direction;
    const char16_t* shown;   // the text after the step (the same text: no step)
};

// Sets the mask, the spin settings and then the text on a fresh state, takes a single step, and
// checks the text, the answer and the new caret.
void run(const Case& c) {
    SCOPED_TRACE(c.what);
    ZVMaskState* s = zvshrMaskStateCreate();
    ASSERT_EQ(zvshrMaskSetMask(s, c.mask, c.kind), 1);
    zvshrMaskSetSpin(s, c.increment, c.range, c.values, c.values ? codeTable : 0);
    zvshrMaskSpinOn(s);
    zvshrMaskSetText(s, c.text);
    // Read back from the state rather than taken from the case, since the mask may reshape the
    // text; caret and change are measured against this.
    std::u16string before = zvshrMaskGetText(s);
    // after starts at -1, so a step that reports a change but never sets the caret fails the lower
    // bound below.
    int caret = c.caret < 0 ? int(before.size()) : c.caret, after = -1;
    int changed = zvshrMaskSpinStep(s, c.direction, caret, &after);
    EXPECT_EQ(std::u16string(zvshrMaskGetText(s)), c.shown);
    // The answer must say whether the text differs, so a step held at the end of a range answers
    // 0.
    EXPECT_EQ(changed, before != c.shown ? 1 : 0);
    if (changed) {
        EXPECT_GE(after, 0);
        EXPECT_LE(after, int(std::u16string(c.shown).size()));
    }
    zvshrMaskStateFree(s);
}

TEST(MaskSpinTest, NumbersStepByTheIncrementWithinTheRange) {
    // Results are clamped: 9 plus 3 would be 12 and stops at 10, and 50 comes down to 10 even
    // though the step goes up. An empty text is not stepped but shows an end of the range, 3 going
    // up and 8 going down.
    const Case cases[] = {
        {"up", ZV_MASK_NUMBER, u"", u"", u"0~10", nullptr, u"9", -1, 1, u"10"},
        {"stops at the top", ZV_MASK_NUMBER, u"", u"", u"0~10", nullptr, u"10", -1, 1, u"10"},
        {"stops at the bottom", ZV_MASK_NUMBER, u"", u"", u"0~10", nullptr, u"0", -1, -1, u"0"},
        {"a step past the end stops on it", ZV_MASK_NUMBER, u"", u"3", u"0~10", nullptr, u"9", -1, 1, u"10"},
        {"outside the range comes in", ZV_MASK_NUMBER, u"", u"", u"0~10", nullptr, u"50", -1, 1, u"10"},
        {"no range", ZV_MASK_NUMBER, u"", u"2", u"", nullptr, u"-1", -1, -1, u"-3"},
        {"fractional increment", ZV_MASK_NUMBER, u"", u"0.5", u"", nullptr, u"1", -1, 1, u"1.5"},
        {"through the mask", ZV_MASK_NUMBER, u"#,##0", u"1", u"", nullptr, u"999", -1, 1, u"1,000"},
        {"a decimal keeps its places", ZV_MASK_DECIMAL, u"0.00", u"", u"", nullptr, u"1.25", -1, 1, u"2.25"},
        {"a bad increment counts as 1", ZV_MASK_NUMBER, u"", u"x", u"", nullptr, u"4", -1, 1, u"5"},
        {"empty going up starts low", ZV_MASK_NUMBER, u"", u"", u"3~8", nullptr, u"", -1, 1, u"3"},
        {"empty going down starts high", ZV_MASK_NUMBER, u"", u"", u"3~8", nullptr, u"", -1, -1, u"8"},
        {"not a number", ZV_MASK_NUMBER, u"", u"", u"", nullptr, u"abc", -1, 1, u"abc"},
        {"a string mask has no spin", ZV_MASK_STRING, u"", u"", u"", nullptr, u"12", -1, 1, u"12"},
    };
    for (const Case& c : cases) run(c);
}

TEST(MaskSpinTest, DatesStepTheDayOrThePartUnderTheCaret) {
    // In mm/dd/yyyy caret 0 is in the month, 4 in the day and 7 in the year; at the end of the
    // text the day moves, or the minute for a time. Day 30 January plus 7 runs on to 6 February. A
    // month or year step keeps the day only as far as the month has it: 31 January becomes 29
    // February 2024, and 29 February 2024 becomes 28 February 2025. A time alone wraps, while a
    // datetime carries into the date.
    const Case cases[] = {
        {"a day across a month end", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"01/31/2024", -1, 1,
         u"02/01/2024"},
        {"back into a leap day", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"03/01/2024", -1, -1,
         u"02/29/2024"},
        {"across the year end", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"12/31/2024", -1, 1, u"01/01/2025"},
        {"the month keeps the day where it can", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"01/31/2024", 0, 1,
         u"02/29/2024"},
        {"the day under the caret", ZV_MASK_DATE, u"mm/dd/yyyy", u"7", u"", nullptr, u"01/30/2024", 4, 1,
         u"02/06/2024"},
        {"the year under the caret", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"02/29/2024", 7, 1,
         u"02/28/2025"},
        {"day first", ZV_MASK_DATE, u"dd.mm.yyyy", u"", u"", nullptr, u"31.12.2024", 3, -1, u"30.11.2024"},
        {"stops at the range end", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"2024-01-01~2024-12-31", nullptr,
         u"12/31/2024", -1, 1, u"12/31/2024"},
        {"a time wraps at midnight", ZV_MASK_TIME, u"hh:mm", u"", u"", nullptr, u"23:59", -1, 1, u"00:00"},
        {"the hour under the caret", ZV_MASK_TIME, u"hh:mm", u"", u"", nullptr, u"23:15", 0, 1, u"00:15"},
        {"a datetime's hour carries into the day", ZV_MASK_DATETIME, u"mm/dd/yyyy hh:mm", u"", u"", nullptr,
         u"12/31/2024 23:30", 11, 1, u"01/01/2025 00:30"},
        {"empty shows today", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"", nullptr, u"", -1, 1, u"12/28/2026"},
        {"empty shows the range start past today", ZV_MASK_DATE, u"mm/dd/yyyy", u"", u"2027-01-01~2027-12-31",
         nullptr, u"", -1, 1, u"01/01/2027"},
    };
    // The cases with empty text depend on today. This date gives 12/28/2026, and it lies before
    // the range that starts in 2027, so there the range start is shown instead.
    pfSetFixedClock(2026, 12, 28, 10, 0, 0, 0);
    for (const Case& c : cases) run(c);
    // Reached even when a case fails, because an ASSERT inside run leaves only run; later tests
    // don't see the fixed clock.
    pfSetClockSource({});
}

TEST(MaskSpinTest, ACodeTableStepsThroughItsEntriesAndWraps) {
    // Entries are parted by slashes, each with its display text, a tab and its data value.
    const char16_t* list = u"Red\tR/Green\tG/Blue\tB";
    // The current text is looked up as display text or data value, so G counts as Green and steps
    // to Blue. In /a//b/c the doubled slash is a literal one, which makes the entries a/b and c. A
    // single entry wraps onto itself, so the text stays and no change is reported.
    const Case cases[] = {
        {"next entry", ZV_MASK_STRING, u"", u"", u"", list, u"Red", -1, 1, u"Green"},
        {"wraps at the end", ZV_MASK_STRING, u"", u"", u"", list, u"Blue", -1, 1, u"Red"},
        {"wraps at the start", ZV_MASK_STRING, u"", u"", u"", list, u"Red", -1, -1, u"Blue"},
        {"a data value is found too", ZV_MASK_STRING, u"", u"", u"", list, u"G", -1, 1, u"Blue"},
        {"empty going up: the first", ZV_MASK_STRING, u"", u"", u"", list, u"", -1, 1, u"Red"},
        {"empty going down: the last", ZV_MASK_STRING, u"", u"", u"", list, u"", -1, -1, u"Blue"},
        {"a number column's list", ZV_MASK_NUMBER, u"", u"", u"", u"One\t1/Two\t2", u"One", -1, 1, u"Two"},
        {"doubled slashes and entries without data", ZV_MASK_STRING, u"", u"", u"", u"/a//b/c", u"a/b", -1, 1,
         u"c"},
        {"a single entry stays", ZV_MASK_STRING, u"", u"", u"", u"Only\t1", u"Only", -1, 1, u"Only"},
    };
    for (const Case& c : cases) run(c);
}

} // namespace
