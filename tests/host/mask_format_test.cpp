/*
 * Edit-mask formatting: typed values through a mask state, the window-less
 * mask object and the cached formatter, as tables of mask, kind, value and
 * text; the regional default masks, cut texts and refused masks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "host/shr/heap.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_format.h"
#include "host/shr/mask_object.h"
#include "host/shr/mask_state.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

// The regional keys the tables read, pinned for each test and dropped after.
class MaskFormatTest : public ::testing::Test {
protected:
    // TearDown walks this list, so it has to name each key SetUp pins. The locale test sets two of
    // these keys to other values, and the same list drops those too.
    static constexpr const char16_t* kKeys[] = {u"sShortDate", u"sTimeFormat", u"sDecimal", u"sThousand"};
    // Called by the framework before each test, and once more by hand in the regional mask test,
    // to put the pinned formats back between cases.
    void SetUp() override {
        zvshrSetProfileString(u"intl", u"sShortDate", u"m/d/yyyy");
        zvshrSetProfileString(u"intl", u"sTimeFormat", u"hh:mm:ss");
        zvshrSetProfileString(u"intl", u"sDecimal", u".");
        zvshrSetProfileString(u"intl", u"sThousand", u",");
    }
    // The framework runs this even when an ASSERT left the test early, so changed separators or
    // date formats don't leak into the next test.
    void TearDown() override {
        for (const char16_t* key : kKeys) zvshrSetProfileString(u"intl", key, nullptr);
    }
};

// Takes calendar numbers and stores them as TFDateTime counts them: years from 1900, months from
// 0, days from 1. 5 March 2024 becomes year 124, month 2, day 5. Without an hour the time part is
// marked null by TF_TIME_NULL_HOUR. Nothing is range checked; the casts just narrow.
TFDateTime dateTime(int y, int mo, int d, int h = TF_TIME_NULL_HOUR, int mi = 0, int s = 0) {
    TFDateTime t{};
    t.year = int16_t(y - 1900);
    t.month = uint8_t(mo - 1);
    t.day = uint8_t(d);
    t.hour = uint8_t(h);
    t.minute = uint8_t(mi);
    t.second = uint8_t(s);
    return t;
}

// Builds the time through dateTime with a placeholder date, then overwrites year, month and day,
// so that the null year marks the date part as absent.
TFDateTime timeOnly(int h, int mi, int s = 0) {
    TFDateTime t = dateTime(1900, 1, 1, h, mi, s);
    t.year = TF_DATE_NULL_YEAR;
    t.month = 0;
    t.day = 0;
    return t;
}

// The other members stay zero, isNull among them, so the value counts as present.
ZVMaskValue number(double v) {
    ZVMaskValue value{};
    value.number = v;
    return value;
}

// The check is an EXPECT because ASSERT can't be used in a function that returns a value. A text
// that does not parse fails the test, but the row is still built.
ZVMaskValue decimal(const char16_t* text) {
    ZVMaskValue value{};
    EXPECT_EQ(zvshrDecimalFromText(&value.decimal, text), ZV_DECIMAL_OK);
    return value;
}

// Serves the date, time and datetime kinds alike, since all three carry their value in the
// dateTime member.
ZVMaskValue date(const TFDateTime& t) {
    ZVMaskValue value{};
    value.dateTime = t;
    return value;
}

// Callers pass string literals or table entries made of them, so the characters outlive any value
// built here.
ZVMaskValue text(const char16_t* t) {
    ZVMaskValue value{};
    value.text = t;
    return value;
}

// One null value for all kinds. The number stays 0, so isNull is what separates it from a real
// zero: with four mask sections it must show 'none' from the fourth, not the 0 of the third.
ZVMaskValue none() {
    ZVMaskValue value{};
    value.isNull = 1;
    zvshrDecimalInit(&value.decimal, 1);
    value.dateTime = dateTime(1900, 1, 1);
    value.dateTime.year = TF_DATE_NULL_YEAR;
    return value;
}

// The text of `value` through a state with `mask` of `kind`.
std::string throughState(const char16_t* mask, int kind, const ZVMaskValue& value) {
    // A fresh state for each call, so a row can't pass on a mask left by the row before it.
    ZVMaskState* state = zvshrMaskStateCreate();
    EXPECT_NE(zvshrMaskSetMask(state, mask, kind), 0) << zvshrUtf16ToUtf8(mask);
    char16_t out[128];
    EXPECT_EQ(zvshrMaskFormat(state, &value, out, 128), ZV_FORMAT_OK);
    zvshrMaskStateFree(state);
    return zvshrUtf16ToUtf8(out);
}

// The expected text is UTF-8 because throughState converts its result, which also keeps failure
// messages readable.
struct Case {
    const char16_t* mask;
    int kind;
    ZVMaskValue value;
    const char* expected;
};

TEST_F(MaskFormatTest, ValuesShowThroughTheMaskOfTheirKind) {
    // Rows worth knowing: -0.004 rounds to zero and loses its sign. -2.675 takes the second
    // section and gives (2.68); the nearest double lies just below 2.675, so rounding has to
    // follow the decimal digits and not the binary value. -98765.5 rounds away from zero to
    // -98,766. In the datetime mask the first mm is the month and the mm after hh the minutes. An
    // empty date mask gives year-month-day order, not the pinned short date.
    const Case cases[] = {
        {u"#,##0.00", ZV_MASK_NUMBER, number(1234.5), "1,234.50"},
        {u"#,##0.00", ZV_MASK_NUMBER, number(-0.004), "0.00"},
        {u"000-00-0000", ZV_MASK_NUMBER, number(123456789), "123-45-6789"},
        {u"0.00;(0.00)", ZV_MASK_NUMBER, number(-2.675), "(2.68)"},
        {u"", ZV_MASK_NUMBER, number(0.1), "0.1"},
        {u"0.000", ZV_MASK_DECIMAL, decimal(u"1.5"), "1.500"},
        {u"#,##0", ZV_MASK_DECIMAL, decimal(u"-98765.5"), "-98,766"},
        {u"", ZV_MASK_DECIMAL, decimal(u"12.50"), "12.50"},
        {u"yyyy/mm/dd", ZV_MASK_DATE, date(dateTime(2024, 3, 5)), "2024/03/05"},
        {u"dd mmm yy", ZV_MASK_DATE, date(dateTime(1999, 12, 31)), "31 Dec 99"},
        {u"hh:mm", ZV_MASK_TIME, date(timeOnly(14, 7)), "14:07"},
        {u"h:mm AM/PM", ZV_MASK_TIME, date(timeOnly(14, 7)), "2:07 PM"},
        {u"mm/dd/yyyy hh:mm", ZV_MASK_DATETIME, date(dateTime(2024, 2, 29, 23, 59)), "02/29/2024 23:59"},
        {u"", ZV_MASK_DATE, date(dateTime(2024, 3, 5)), "2024-03-05"},
        {u"(###) ###-####", ZV_MASK_STRING, text(u"5551234567"), "(555) 123-4567"},
        {u"!!-##", ZV_MASK_STRING, text(u"ab12"), "AB-12"},
        {u"", ZV_MASK_STRING, text(u"as typed"), "as typed"},
        // Null values: the mask's null section, else the empty text.
        {u"0.00;-0.00;0;'none'", ZV_MASK_NUMBER, none(), "none"},
        {u"#,##0.00", ZV_MASK_NUMBER, none(), ""},
        {u"0.00", ZV_MASK_DECIMAL, none(), ""},
        {u"yyyy-mm-dd;'no date'", ZV_MASK_DATE, none(), "no date"},
        {u"", ZV_MASK_DATETIME, none(), ""},
        {u"###", ZV_MASK_STRING, none(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(throughState(c.mask, c.kind, c.value), c.expected) << zvshrUtf16ToUtf8(c.mask);
    }
}

// A text mask formats a value as typing it into the control's state shows it,
// also when the value does not fill every placeholder.
TEST_F(MaskFormatTest, TextMasksShowWhatTypingShows) {
    // Each mask meets each text, 24 pairs in all. The texts include ones too short for the
    // placeholders, ones too long, ones with characters of the wrong class, and the empty one. No
    // literal result is given here: the two ways of filling a mask are compared with each other,
    // while the table above pins actual texts.
    const char16_t* masks[] = {u"(###) ###-####", u"!!-##", u"aa/^^", u"\"ID\"###"};
    const char16_t* texts[] = {u"555", u"5551234567", u"ab12", u"xY9z", u"", u"12-34-56-78"};
    for (const char16_t* mask : masks) {
        for (const char16_t* typed : texts) {
            ZVMaskState* state = zvshrMaskStateCreate();
            ASSERT_NE(zvshrMaskSetMask(state, mask, ZV_MASK_STRING), 0);
            ZVMaskValue value = text(typed);
            char16_t out[64];
            EXPECT_EQ(zvshrMaskFormat(state, &value, out, 64), ZV_FORMAT_OK);
            // Formatting comes first and its result already sits in out, so the typed text set on
            // the same state can't have helped it.
            zvshrMaskSetText(state, typed);
            EXPECT_EQ(zvshrUtf16ToUtf8(out), zvshrUtf16ToUtf8(zvshrMaskGetText(state)))
                << zvshrUtf16ToUtf8(mask) << " / " << zvshrUtf16ToUtf8(typed);
            zvshrMaskStateFree(state);
        }
    }
}

TEST_F(MaskFormatTest, ACutTextStaysInsideTheBufferAndSaysSo) {
    struct Cut {
        const char16_t* mask;
        int kind;
        ZVMaskValue value;
        // Counted in char16_t units and including the terminator.
        uint32_t size;
        int answer;
        const char16_t* expected;
    };
    // "1,234.50" has 8 units, so size 9 holds it whole, size 8 leaves room for 7 and gives
    // "1,234.5", and size 1 holds the terminator alone. In the surrogate rows the text is 5 units
    // long. Size 4 has room for 3, which would end on half a pair, so the text stops at "ab"; size
    // 5 has room for 4 and takes the pair but not the c.
    const Cut cases[] = {
        {u"#,##0.00", ZV_MASK_NUMBER, number(1234.5), 9, ZV_FORMAT_OK, u"1,234.50"},
        {u"#,##0.00", ZV_MASK_NUMBER, number(1234.5), 8, ZV_FORMAT_TOO_SMALL, u"1,234.5"},
        {u"#,##0.00", ZV_MASK_NUMBER, number(1234.5), 1, ZV_FORMAT_TOO_SMALL, u""},
        {u"yyyy-mm-dd", ZV_MASK_DATE, date(dateTime(2024, 3, 5)), 5, ZV_FORMAT_TOO_SMALL, u"2024"},
        // A pair of surrogates is never split: it goes whole or not at all.
        {u"", ZV_MASK_STRING, text(u"ab\U0001F600c"), 4, ZV_FORMAT_TOO_SMALL, u"ab"},
        {u"", ZV_MASK_STRING, text(u"ab\U0001F600c"), 5, ZV_FORMAT_TOO_SMALL, u"ab\U0001F600"},
    };
    for (const Cut& c : cases) {
        ZVMaskState* state = zvshrMaskStateCreate();
        ASSERT_NE(zvshrMaskSetMask(state, c.mask, c.kind), 0);
        char16_t out[16];
        // Marks the whole array, which is larger than any size in the table, so that a write
        // beyond the stated size shows up.
        for (char16_t& unit : out) unit = u'#';
        EXPECT_EQ(zvshrMaskFormat(state, &c.value, out, c.size), c.answer) << c.size;
        EXPECT_EQ(std::u16string(out), c.expected) << c.size;
        // The terminator sits at c.size - 1 at the latest, so from c.size on the marks must all be
        // there.
        for (uint32_t i = c.size; i < 16; ++i) EXPECT_EQ(out[i], u'#') << "written past the buffer at " << i;
        zvshrMaskStateFree(state);
    }
    // Room for nothing: nothing is written at all.
    ZVMaskState* state = zvshrMaskStateCreate();
    ZVMaskValue v = text(u"x");
    char16_t untouched = u'#';
    // A size of 0 leaves no room even for the terminator, so the answer is the only sign that the
    // text was cut.
    EXPECT_EQ(zvshrMaskFormat(state, &v, &untouched, 0), ZV_FORMAT_TOO_SMALL);
    EXPECT_EQ(untouched, u'#');
    zvshrMaskStateFree(state);
}

TEST_F(MaskFormatTest, MissingArgumentsAreRefusedWithAnEmptyText) {
    ZVMaskState* state = zvshrMaskStateCreate();
    ZVMaskValue v = number(1);
    // Starts with text in it, so that an empty result proves the call wrote the terminator.
    char16_t out[8] = u"junk";
    EXPECT_EQ(zvshrMaskFormat(nullptr, &v, out, 8), ZV_FORMAT_REFUSED);
    EXPECT_EQ(out[0], 0);
    // The call before emptied the buffer; without this refill the next check would pass even if
    // nothing were written.
    out[0] = u'j';
    EXPECT_EQ(zvshrMaskFormat(state, nullptr, out, 8), ZV_FORMAT_REFUSED);
    EXPECT_EQ(out[0], 0);
    // With no buffer there is nowhere to put an empty text, so only the answer is checked.
    EXPECT_EQ(zvshrMaskFormat(state, &v, nullptr, 8), ZV_FORMAT_REFUSED);
    out[0] = u'j';
    EXPECT_EQ(zvshrMaskObjectFormat(nullptr, &v, out, 8), ZV_FORMAT_REFUSED);
    EXPECT_EQ(out[0], 0);
    zvshrMaskStateFree(state);
}

// The window-less mask object formats through its own mask, and the text it
// gives reads back as the same value.
TEST_F(MaskFormatTest, TheMaskObjectFormatsAndReadsBack) {
    ZVMaskCreateBlock b{};
    b.mask = u"mm/dd/yyyy";
    b.kind = ZV_MASK_DATE;
    b.text = u"01/02/2003";
    ZVMaskObject* object = zvshrMaskObjectCreate(&b);
    ASSERT_NE(object, nullptr);
    ZVMaskValue v = date(dateTime(2024, 3, 5));
    char16_t out[32];
    ASSERT_EQ(zvshrMaskObjectFormat(object, &v, out, 32), ZV_FORMAT_OK);
    EXPECT_EQ(std::u16string(out), u"03/05/2024");
    // Formatting another value must leave the object's own pending text as it was created.
    EXPECT_EQ(std::u16string(zvshrMaskObjectGetText(object)), u"01/02/2003");
    // Needed before reading back: until now the object holds 2 January 2003, and GetValue reads
    // the object's text, not the last formatted value.
    zvshrMaskObjectSetText(object, out);
    TFDateTime back{};
    ASSERT_EQ(zvshrMaskObjectGetValue(object, &back), 1);
    EXPECT_EQ(back.year, v.dateTime.year);
    EXPECT_EQ(back.month, v.dateTime.month);
    EXPECT_EQ(back.day, v.dateTime.day);
    zvshrMaskObjectDestroy(object);
}

// Applies through `formatter` with a descriptor on `heap`; answers the text
// (or "(none)") and frees the block, keeping the formatter it carries.
std::string apply(ZVHeap* heap, ZVMaskFormatter** formatter, const ZVMaskValue& value,
                  const char16_t* maskSource = u"", int kind = ZV_MASK_STRING) {
    // The mask and kind matter only when *formatter is null and one has to be made; a formatter
    // that exists keeps its own mask.
    ZVMaskFormatDescriptor d{};
    d.heap = heap;
    d.maskSource = maskSource;
    d.kind = uint32_t(kind);
    ZVMaskFormatResult* r = zvshrMaskFormatterApply(*formatter, &value, &d);
    // *formatter is not touched here. The refused mask test relies on that to see that its null
    // pointer stays null.
    if (!r) return "(none)";
    // Copied out before the blocks are freed below.
    std::string textOut = zvshrUtf16ToUtf8(r->text);
    // The length counts UTF-16 units without the terminator.
    EXPECT_EQ(r->length, std::u16string(r->text).size());
    *formatter = r->formatter;
    // Text and result are two separate blocks. The text goes first because its address is read
    // from the result block.
    zvshrPoolFree(heap, r->text);
    zvshrPoolFree(heap, r);
    return textOut;
}

TEST_F(MaskFormatTest, TheRegionalDefaultMasksFollowTheSettingsAtOnce) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVMaskFormatter* f = zvshrMaskFormatterCreate(0);
    struct Default {
        const char16_t* mask;
        int kind;
        ZVMaskValue value;
        const char* before;
        const char* after;
    };
    // The names in brackets match in either case, and [datetime] is the short date and the time
    // format joined by a space.
    const Default cases[] = {
        {u"[date]", ZV_MASK_DATE, date(dateTime(2024, 3, 5)), "3/5/2024", "05.03.2024"},
        {u"[DATE]", ZV_MASK_DATE, date(dateTime(2024, 3, 5)), "3/5/2024", "05.03.2024"},
        {u"[time]", ZV_MASK_TIME, date(timeOnly(9, 5, 7)), "09:05:07", "9.05"},
        {u"[datetime]", ZV_MASK_DATETIME, date(dateTime(2024, 3, 5, 9, 5, 7)), "3/5/2024 09:05:07",
         "05.03.2024 9.05"},
    };
    for (const Default& c : cases) {
        ASSERT_NE(zvshrMaskFormatterSetMask(f, c.mask, c.kind), 0) << zvshrUtf16ToUtf8(c.mask);
        EXPECT_EQ(apply(heap, &f, c.value), c.before) << zvshrUtf16ToUtf8(c.mask);
        // The mask is not set again after this change. The second apply shows the new format only
        // if the name in brackets is looked up at formatting time, not when the mask is set.
        zvshrSetProfileString(u"intl", u"sShortDate", u"dd.mm.yyyy");
        zvshrSetProfileString(u"intl", u"sTimeFormat", u"h.mm");
        EXPECT_EQ(apply(heap, &f, c.value), c.after) << zvshrUtf16ToUtf8(c.mask);
        // Puts the pinned formats back; otherwise the next case would already show its "after"
        // text at the first apply.
        SetUp();
    }
    zvshrMaskFormatterDestroy(f);
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

TEST_F(MaskFormatTest, AFormatterIsMadeOnceAndReused) {
    ZVHeap* heap = zvshrHeapCreate(0);
    // A null formatter makes the first apply create one from the descriptor, and the helper stores
    // it here. From then on this test owns it and must destroy it.
    ZVMaskFormatter* f = nullptr;
    EXPECT_EQ(apply(heap, &f, number(1234.5), u"#,##0.00", ZV_MASK_NUMBER), "1,234.50");
    ASSERT_NE(f, nullptr);
    ZVMaskFormatter* made = f;
    // Later calls go through the kept formatter, whatever the descriptor says.
    EXPECT_EQ(apply(heap, &f, number(7), u"0.000", ZV_MASK_NUMBER), "7.00");
    EXPECT_EQ(f, made);
    // The way to change the mask of a kept formatter; the formatter itself stays the same object.
    ASSERT_NE(zvshrMaskFormatterSetMask(f, u"0.0", ZV_MASK_NUMBER), 0);
    // 2.25 is exact in binary, so 2.3 shows that halves round away from zero and not to the even
    // digit.
    EXPECT_EQ(apply(heap, &f, number(2.25)), "2.3");
    EXPECT_EQ(apply(heap, &f, none()), "");
    EXPECT_EQ(f, made);
    zvshrMaskFormatterDestroy(f);
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrHeapDestroy(heap);
}

TEST_F(MaskFormatTest, TheLocaleWordChoosesTheSeparators) {
    // Swaps the two separators against the usual ones. With the pinned values the regional and the
    // fixed form would look the same and the test would show nothing.
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    ZVHeap* heap = zvshrHeapCreate(0);
    // The word is 1 here: nonzero follows the regional settings, as the 7 below confirms, and 0
    // gives point for decimals and comma for thousands.
    ZVMaskFormatter* f = zvshrMaskFormatterCreate(1);
    ASSERT_NE(zvshrMaskFormatterSetMask(f, u"#,##0.00", ZV_MASK_NUMBER), 0);
    EXPECT_EQ(apply(heap, &f, number(1234.5)), "1.234,50");
    // Takes effect on the next apply without the mask being set again. Note the order of
    // arguments: the word first, then the formatter.
    zvshrMaskFormatterSetLocale(0, f);
    EXPECT_EQ(apply(heap, &f, number(1234.5)), "1,234.50");
    zvshrMaskFormatterSetLocale(7, f);
    EXPECT_EQ(apply(heap, &f, number(1234.5)), "1.234,50");
    // No result to check: the call just has to come back when there is no formatter.
    zvshrMaskFormatterSetLocale(1, nullptr);
    zvshrMaskFormatterDestroy(f);
    zvshrHeapDestroy(heap);
}

TEST_F(MaskFormatTest, BadMasksAreRefusedAndChangeNothing) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVMaskFormatter* f = zvshrMaskFormatterCreate(0);
    ASSERT_NE(zvshrMaskFormatterSetMask(f, u"0.00", ZV_MASK_NUMBER), 0);
    struct Bad {
        const char16_t* mask;
        int kind;
    };
    // In order: an unclosed quote, an unknown name in brackets, an unclosed bracket, five sections
    // where four are accepted, two kinds that don't exist, and a null mask.
    const Bad cases[] = {
        {u"'open", ZV_MASK_STRING}, {u"0.00 [unknown]", ZV_MASK_NUMBER}, {u"[date", ZV_MASK_DATE},
        {u"0;0;0;0;0", ZV_MASK_NUMBER}, {u"0.00", 0}, {u"0.00", 99}, {nullptr, ZV_MASK_NUMBER},
    };
    for (const Bad& c : cases) {
        const char* shown = c.mask ? "" : "(null)";
        std::string name = c.mask ? zvshrUtf16ToUtf8(c.mask) : shown;
        EXPECT_EQ(zvshrMaskFormatterSetMask(f, c.mask, c.kind), 0) << name;
        // 3 still shows as 3.00, so the mask set before the loop survived the refusal.
        EXPECT_EQ(apply(heap, &f, number(3)), "3.00") << name;
        // A formatter to be made from a refused mask is not made: no result, nothing
        // kept. (A null mask source is no mask, which is not refused.)
        if (c.mask) {
            ZVMaskFormatter* fresh = nullptr;
            EXPECT_EQ(apply(heap, &fresh, number(3), c.mask, c.kind), "(none)") << name;
            EXPECT_EQ(fresh, nullptr);
        }
        ZVMaskState* state = zvshrMaskStateCreate();
        EXPECT_EQ(zvshrMaskSetMask(state, c.mask, c.kind), 0) << name;
        zvshrMaskStateFree(state);
    }
    EXPECT_EQ(zvshrMaskFormatterSetMask(nullptr, u"0", ZV_MASK_NUMBER), 0);
    ZVMaskValue v = number(1);
    EXPECT_EQ(zvshrMaskFormatterApply(f, &v, nullptr), nullptr);
    // All zero, so there is no heap to place the result in.
    ZVMaskFormatDescriptor noHeap{};
    EXPECT_EQ(zvshrMaskFormatterApply(f, &v, &noHeap), nullptr);
    ZVMaskFormatDescriptor d{};
    d.heap = heap;
    EXPECT_EQ(zvshrMaskFormatterApply(f, nullptr, &d), nullptr);
    // Refused calls must not leave a half-made result behind. The formatter is still alive here,
    // so the count also shows that it does not live in this heap.
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    zvshrMaskFormatterDestroy(f);
    zvshrHeapDestroy(heap);
}

// With the code-table option a value of the list shows its display text; other
// values, and every value without the option, go through the mask.
TEST_F(MaskFormatTest, ACodeTableShowsTheDisplayTextOfItsValues) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVMaskFormatter* f = zvshrMaskFormatterCreate(0);
    ASSERT_NE(zvshrMaskFormatterSetMask(f, u"0.00", ZV_MASK_NUMBER), 0);
    struct Code {
        uint32_t options;
        const char16_t* values;
        double value;
        const char* expected;
    };
    // Each entry is display text, tab, data value, and a slash ends it. 2 finds High; 3 is not
    // listed and falls back to the mask as 3.00. The option decides, not the list: a list without
    // the option is ignored, and the option without a list changes nothing.
    const Code cases[] = {
        {ZV_MASK_OPTION_CODETABLE | ZV_MASK_OPTION_SPIN, u"Low\t1/High\t2/", 2, "High"},
        {ZV_MASK_OPTION_CODETABLE, u"Low\t1/High\t2/", 3, "3.00"},
        {ZV_MASK_OPTION_SPIN, u"Low\t1/High\t2/", 2, "2.00"},
        {ZV_MASK_OPTION_CODETABLE, nullptr, 2, "2.00"},
    };
    for (const Code& c : cases) {
        // Filled in by hand because the apply helper has no way to pass a list or options.
        ZVMaskFormatDescriptor d{};
        d.heap = heap;
        d.values = c.values;
        d.options = c.options;
        ZVMaskValue v = number(c.value);
        ZVMaskFormatResult* r = zvshrMaskFormatterApply(f, &v, &d);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(zvshrUtf16ToUtf8(r->text), c.expected);
        zvshrPoolFree(heap, r->text);
        zvshrPoolFree(heap, r);
    }
    zvshrMaskFormatterDestroy(f);
    zvshrHeapDestroy(heap);
}

// The result block and its text belong to the descriptor's group.
TEST_F(MaskFormatTest, TheResultLivesInTheDescriptorsGroup) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    // No mask is set on it and the descriptor names none, so the text comes out unchanged.
    ZVMaskFormatter* f = zvshrMaskFormatterCreate(0);
    ZVMaskFormatDescriptor d{};
    d.heap = heap;
    d.group = group;
    ZVMaskValue v = text(u"abc");
    ZVMaskFormatResult* r = zvshrMaskFormatterApply(f, &v, &d);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::u16string(r->text), u"abc");
    EXPECT_EQ(r->formatter, f);
    // The two blocks are the result and its text; the formatter is not counted.
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 2u);
    // Frees both at once, so r and r->text must not be used after this.
    zvshrPoolFreeGroup(heap, group);
    EXPECT_EQ(zvshrHeapBlockCount(heap), 0u);
    // The formatter does not go with the group and needs its own destroy.
    zvshrMaskFormatterDestroy(f);
    zvshrHeapDestroy(heap);
}

} // namespace
