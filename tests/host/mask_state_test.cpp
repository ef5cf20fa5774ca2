/*
 * Edit-mask states: typing fills the placeholders of a text mask in order,
 * literals appear as the placeholders after them fill, a mask change keeps the
 * text, refused masks leave the state alone, and a saved state comes back;
 * editing anywhere (replacing a range, Delete and Backspace next to the caret)
 * closes gaps without losing literals, digits typed into a fixed-width date
 * mask fill its positions between its literals, and spin and calendar
 * settings exclude each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/shr/mask_state.h"

namespace {

// The tests drive a mask state only through its C functions and judge it by the shown text, the
// caret and the answers. State owns one handle for the length of a scope, so a table row that
// declares its own State inherits nothing from the row before. The mask is set first, because it
// decides where text lands and what is refused; then text is typed, set whole or edited by range,
// and the result is compared. Positions passed to replace and delete are offsets into the shown
// text, literals included.
struct State {
    ZVMaskState* s = zvshrMaskStateCreate();
    ~State() { zvshrMaskStateFree(s); }
    // The string is returned by value, so a result kept by a test stays as it was while the state
    // is edited further.
    std::u16string text() const { return zvshrMaskGetText(s); }
    // Types each character; answers the ones refused.
    std::u16string type(const std::u16string& keys) {
        // A refused character does not end the loop. With mask aa# and keys a-1b23, a is taken,
        // the dash refused, 1 taken, b refused where a digit is due, 2 taken, and 3 refused
        // because the mask is full; the answer is -b3.
        std::u16string refused;
        for (char16_t c : keys)
            if (!zvshrMaskTypeChar(s, c)) refused.push_back(c);
        return refused;
    }
};

TEST(MaskStateTest, TypingFillsPlaceholdersInOrder) {
    struct Case {
        const char16_t* mask;
        const char16_t* keys;
        const char16_t* shown;
        const char16_t* refused;
    };
    // In the last row the C++ literal holds a single backslash, so the first # is plain text and
    // only two placeholders remain: 1 and 2 fill them and the text is #12. In the !!-^^ row the
    // placeholders also change case, so abCD comes out as AB-cd.
    const Case cases[] = {
        {u"(###) ###-####", u"5551234567", u"(555) 123-4567", u""},
        {u"(###) ###-####", u"5551", u"(555) 1", u""},                 // ") " shows with the 4th digit
        {u"(###) ###-####", u"(555) 12x3", u"(555) 123", u"x"},        // literals typed step over
        {u"!!-^^", u"abCD", u"AB-cd", u""},
        {u"aa#", u"a-1b23", u"a12", u"-b3"},                           // a letter for a digit; full
        {u"\\###", u"12", u"#12", u""},                                // an escaped placeholder is a literal
    };
    for (const Case& c : cases) {
        // The label copies the char16_t units into chars one by one, which is enough because these
        // masks are plain ASCII.
        SCOPED_TRACE(std::string(c.mask, c.mask + std::u16string(c.mask).size()));
        State st;
        // An ASSERT leaves the whole test, not just this row, since the checks below mean nothing
        // without the mask.
        ASSERT_EQ(zvshrMaskSetMask(st.s, c.mask, ZV_MASK_STRING), 1);
        EXPECT_EQ(st.type(c.keys), c.refused);
        EXPECT_EQ(st.text(), c.shown);
    }
}

TEST(MaskStateTest, BackspaceCompleteAndCaret) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"##/##", ZV_MASK_STRING), 1);
    EXPECT_EQ(zvshrMaskBackspace(st.s), 0);
    st.type(u"123");
    EXPECT_EQ(st.text(), u"12/3");
    // This caret is 3 while the shown text 12/3 has four characters, so it does not count the
    // slash. The caret that zvshrMaskReplace hands back does count literals.
    EXPECT_EQ(zvshrMaskCaret(st.s), 3);
    EXPECT_EQ(zvshrMaskComplete(st.s), 0);
    // Taking away the 3 also takes the slash, because a literal shows only while a placeholder
    // after it is filled.
    EXPECT_EQ(zvshrMaskBackspace(st.s), 1);
    EXPECT_EQ(st.text(), u"12");
    st.type(u"45");
    // The 6 finds no free placeholder and is dropped, which the unchanged text on the next line
    // proves.
    st.type(u"6");
    EXPECT_EQ(st.text(), u"12/45");
    EXPECT_EQ(zvshrMaskComplete(st.s), 1);
}

TEST(MaskStateTest, AMaskChangeKeepsTheTextAndARefusedOneChangesNothing) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"###-###", ZV_MASK_STRING), 1);
    st.type(u"123456");
    // The six digits are laid out anew: two go inside the parentheses and four follow the blank,
    // while the old dash is not carried over as text.
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"(##) ####", ZV_MASK_STRING), 1);
    EXPECT_EQ(st.text(), u"(12) 3456");
    // Three different refusals follow: an unclosed quote, a kind that does not exist, and a null
    // mask. All answer 0, and the text and mask set before must survive each of them.
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"'unclosed", ZV_MASK_STRING), 0);
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"###", 9), 0);
    EXPECT_EQ(zvshrMaskSetMask(st.s, nullptr, ZV_MASK_STRING), 0);
    EXPECT_EQ(st.text(), u"(12) 3456");
    st.type(u"9");   // still the same mask: full
    EXPECT_EQ(st.text(), u"(12) 3456");
    // Setting a text replaces the old one and filters the new one through the mask: a, b, the dash
    // and x fall away, and 98765 fills five of the six placeholders.
    zvshrMaskSetText(st.s, u"ab98-76x5");
    EXPECT_EQ(st.text(), u"(98) 765");
}

TEST(MaskStateTest, NumberAndDateMasksKeepTheTextAsTyped) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"#,##0.00", ZV_MASK_NUMBER), 1);
    st.type(u"12a");
    EXPECT_EQ(st.text(), u"12a");
    // Free text counts as complete whatever it holds, even 12a under a number mask.
    EXPECT_EQ(zvshrMaskComplete(st.s), 1);
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"mm/dd/yyyy", ZV_MASK_DATE), 1);
    EXPECT_EQ(st.text(), u"12a");
    // A bracketed keyword that is not known is refused when the mask is set, not later when text
    // is typed.
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"[nosuchkeyword]", ZV_MASK_DATE), 0);
}

TEST(MaskStateTest, DigitsTypedIntoAFixedWidthDateMaskFillItsPositions) {
    struct Case {
        const char16_t* mask;
        int kind;
        const char16_t* keys;
        const char16_t* shown;
    };
    // A trace of the date with time: 030120241530 is cut by position into 03, 01, 2024, 15 and 30,
    // and the literals are put between. The text 2024-3-1 has a one-digit part where two digits
    // are due, so the whole text stays as typed instead of being partly laid out.
    const Case cases[] = {
        {u"yyyy-mm-dd", ZV_MASK_DATE, u"20240301", u"2024-03-01"},
        {u"yyyy-mm-dd", ZV_MASK_DATE, u"20240", u"2024-0"},            // a literal shows with the digit after it
        {u"yyyy-mm-dd", ZV_MASK_DATE, u"2024-03-01", u"2024-03-01"},   // literals typed where they stand
        {u"dd.mm.yy", ZV_MASK_DATE, u"010324", u"01.03.24"},
        {u"YYYY/MM/DD", ZV_MASK_DATE, u"20240301", u"2024/03/01"},
        {u"mm/dd/yyyy hh:mm", ZV_MASK_DATETIME, u"030120241530", u"03/01/2024 15:30"},
        {u"hh:mm:ss.fff", ZV_MASK_TIME, u"093005250", u"09:30:05.250"},
        {u"\\Dyyyy", ZV_MASK_DATE, u"2024", u"D2024"},                   // an escaped letter is a literal
        // Texts that do not fit the positions, and masks whose parts have no
        // fixed width, keep the text as typed.
        {u"yyyy-mm-dd", ZV_MASK_DATE, u"2024-3-1", u"2024-3-1"},
        {u"yyyy-mm-dd", ZV_MASK_DATE, u"2024x", u"2024x"},
        {u"m/d/yyyy", ZV_MASK_DATE, u"312024", u"312024"},
        {u"dd mmm yyyy", ZV_MASK_DATE, u"01032024", u"01032024"},
        {u"hh:mm AM/PM", ZV_MASK_TIME, u"0930", u"0930"},
        {u"[date]", ZV_MASK_DATE, u"20240301", u"20240301"},
        {u"#,##0", ZV_MASK_NUMBER, u"1234", u"1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask, c.mask + std::u16string(c.mask).size()) + " / " +
                     std::string(c.keys, c.keys + std::u16string(c.keys).size()));
        State st;
        ASSERT_EQ(zvshrMaskSetMask(st.s, c.mask, c.kind), 1);
        // Nothing is refused in any row, not even the x of 2024x: a text that does not fit loses
        // its layout, never its characters.
        EXPECT_EQ(st.type(c.keys), u"");
        EXPECT_EQ(st.text(), c.shown);
        // The same text set at once, or pasted, shows the same.
        zvshrMaskSetText(st.s, c.keys);
        EXPECT_EQ(st.text(), c.shown);
        // Emptied first, as the paste below inserts at 0 without replacing anything and would
        // otherwise go in front of the old text.
        zvshrMaskSetText(st.s, u"");
        int caret = -1;
        zvshrMaskReplace(st.s, 0, 0, c.keys, &caret);
        EXPECT_EQ(st.text(), c.shown);
        // The caret lands after the last shown character, not after as many as were pasted: the
        // five digits 20240 leave it at 6.
        EXPECT_EQ(caret, int(std::u16string(c.shown).size()));
    }
}

TEST(MaskStateTest, EditingInsideADateMaskKeepsItsLiteralsAndTheCaret) {
    struct Case {
        const char* what;
        const char16_t* text;
        int from, to;
        const char16_t* insert;
        const char16_t* shown;
        int caret;
    };
    // In the second row the dash at 4 is cut out, but the digits 20240301 still fill the same
    // positions, so it returns and the caret stays at 4. In the third, 0315 replaces 01, the
    // digits become 20240315, and the caret ends at 10, past the dash that was put between.
    const Case cases[] = {
        {"a digit typed after a full part", u"2024", 4, 4, u"0", u"2024-0", 6},
        {"a removed literal comes back", u"2024-03-01", 4, 5, u"", u"2024-03-01", 4},
        {"digits typed in the middle", u"2024-01", 5, 7, u"0315", u"2024-03-15", 10},
        {"a part replaced keeps what follows", u"2024-03-01", 0, 4, u"1999", u"1999-03-01", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State st;
        ASSERT_EQ(zvshrMaskSetMask(st.s, u"yyyy-mm-dd", ZV_MASK_DATE), 1);
        zvshrMaskSetText(st.s, c.text);
        // No valid caret is -1, so a call that fails to set it is noticed.
        int caret = -1;
        zvshrMaskReplace(st.s, c.from, c.to, c.insert, &caret);
        EXPECT_EQ(st.text(), c.shown);
        EXPECT_EQ(caret, c.caret);
    }
}

TEST(MaskStateTest, ARestoredStateIsTheSavedOne) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"###", ZV_MASK_STRING), 1);
    st.type(u"12");
    ZVMaskState* saved = zvshrMaskSaveState(st.s);
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"!!!!", ZV_MASK_STRING), 1);
    st.type(u"xy");
    // The digits typed under the old mask are kept, as ! takes them too, and the letters after
    // them are raised to capitals.
    EXPECT_EQ(st.text(), u"12XY");
    zvshrMaskRestoreState(st.s, saved);   // frees `saved`
    EXPECT_EQ(st.text(), u"12");
    // Taking the 3 and refusing the x shows that the ### mask came back along with the text.
    EXPECT_EQ(st.type(u"3x"), u"x");
    EXPECT_EQ(st.text(), u"123");
}

TEST(MaskStateTest, AShownTextReadsBackAsItself) {
    // Placeholders that take any character would otherwise swallow the literals.
    const char16_t* masks[] = {u"(xxx) xxx", u"x-x", u"!!-^^", u"S!yQ", u"(###) ###-####"};
    const char16_t* texts[] = {u"(abc) def", u"a-b", u"AB-cd", u"SXyQ", u"(555) 123-4567"};
    // The bound is written out, so a row added to both arrays needs it raised as well.
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        State st;
        ASSERT_EQ(zvshrMaskSetMask(st.s, masks[i], ZV_MASK_STRING), 1);
        zvshrMaskSetText(st.s, texts[i]);
        EXPECT_EQ(st.text(), texts[i]);
        std::u16string shown = st.text();
        // The text is set over itself, so this also shows that setting replaces and does not
        // append.
        zvshrMaskSetText(st.s, shown.c_str());
        EXPECT_EQ(st.text(), shown);
    }
}

TEST(MaskStateTest, EditingAnywhereKeepsTheLiterals) {
    struct Case {
        const char* what;
        const char16_t* mask;
        const char16_t* text;
        int from, to;
        const char16_t* insert;   // null: Delete (forward) at `from`; u"\b": Backspace at `from`
        const char16_t* shown;
        int caret;
        int answer;   // characters taken, or the Delete/Backspace answer
    };
    // The offsets count on the shown text, so 1234 is edited as 12-34. Replacing 1 to 4 with 9
    // removes 2, the dash and 3, leaves 1, 9 and 4, and shows 19-4. In the a# row, b cannot move
    // on to the digit place, so 5 is written over it. In the #a# row, removing 1 leaves b and 2; b
    // does not fit the first place and is dropped, and 2 takes it.
    const Case cases[] = {
        {"paste drops refused characters", u"##-##", u"", 0, 0, u"12ab34", u"12-34", 5, 4},
        {"a literal pasted where it stands", u"##-##", u"", 0, 0, u"12-34", u"12-34", 5, 5},
        {"delete in the middle closes the gap", u"##-##", u"1234", 1, 1, nullptr, u"13-4", 1, 1},
        {"delete before a literal takes the next digit", u"##-##", u"1234", 2, 2, nullptr, u"12-4", 2, 1},
        {"delete at the end", u"##-##", u"1234", 5, 5, nullptr, u"12-34", 5, 0},
        {"backspace over a literal", u"##-##", u"1234", 3, 3, u"\b", u"13-4", 1, 1},
        {"backspace at the start", u"##-##", u"1234", 0, 0, u"\b", u"12-34", 0, 0},
        {"a selection replaced", u"##-##", u"1234", 1, 4, u"9", u"19-4", 3, 1},
        {"a selection removed", u"(###) ###", u"555123", 1, 6, u"", u"(123", 1, 0},
        {"insert shifts the rest", u"##-##", u"124", 2, 2, u"3", u"12-34", 4, 1},
        {"written over when the rest would not move", u"a#", u"b", 0, 0, u"5", u"5", 1, 1},
        {"a refused character", u"##-##", u"12", 0, 0, u"x", u"12", 0, 0},
        {"typing over a full mask", u"##-##", u"1234", 0, 0, u"9", u"92-34", 1, 1},
        {"case classes applied", u"!!-^^", u"", 0, 0, u"abCD", u"AB-cd", 5, 4},
        {"a character that no longer fits is dropped", u"#a#", u"1b2", 0, 1, u"", u"2", 0, 0},
        {"free text of a number mask", u"", u"1234", 1, 3, u"9", u"194", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State st;
        ASSERT_EQ(zvshrMaskSetMask(st.s, c.mask, ZV_MASK_STRING), 1);
        zvshrMaskSetText(st.s, c.text);
        int caret = -1, answer = 0;
        // The null test must come first, since building a u16string from a null pointer is
        // undefined. The third argument picks the direction: 1 deletes forward, 0 backward.
        if (!c.insert) answer = zvshrMaskDelete(st.s, c.from, 1, &caret);
        else if (std::u16string(c.insert) == u"\b") answer = zvshrMaskDelete(st.s, c.from, 0, &caret);
        else answer = zvshrMaskReplace(st.s, c.from, c.to, c.insert, &caret);
        EXPECT_EQ(st.text(), c.shown);
        EXPECT_EQ(answer, c.answer);
        // The caret is compared only when the answer is not 0, so rows that refuse the edit or
        // merely remove text are judged by text and answer.
        if (answer) {
            EXPECT_EQ(caret, c.caret);
        }
    }
}

TEST(MaskStateTest, SpinAndCalendarExcludeEachOther) {
    State st;
    ZVMaskOptions o{};
    zvshrMaskGetOptions(st.s, &o);
    EXPECT_EQ(o.spin + o.calendar + o.autoskip, 0);
    EXPECT_EQ(o.calendarColors[2], ZV_MASK_COLOR_DEFAULT);
    zvshrMaskSetSpin(st.s, u"5", u"0~100", u"a/b", 0x8000000);
    // Both are switched on in turn, and the later call wins: spin ends up on and calendar off.
    // Further down the calendar is switched on again to prove the other direction.
    zvshrMaskCalendarOn(st.s);
    zvshrMaskSpinOn(st.s);
    zvshrMaskCalendarColor(st.s, 0x123456, 2);
    zvshrMaskCalendarColor(st.s, 0x654321, 5);   // no such place: ignored
    zvshrMaskAutoSkipChanged(st.s, 1);
    zvshrMaskGetOptions(st.s, &o);
    EXPECT_EQ(o.spin, 1);
    EXPECT_EQ(o.calendar, 0);
    EXPECT_EQ(o.autoskip, 1);
    EXPECT_EQ(std::u16string(o.spinRange), u"0~100");
    EXPECT_EQ(o.spinStyle, 0x8000000u);
    EXPECT_EQ(o.calendarColors[2], 0x123456u);
    zvshrMaskCalendarOn(st.s);
    zvshrMaskGetOptions(st.s, &o);
    EXPECT_EQ(o.spin, 0);
    EXPECT_EQ(o.calendar, 1);
    // The settings travel with a saved state.
    ZVMaskState* saved = zvshrMaskSaveState(st.s);
    // Switched off after saving, so that the restore has a difference to undo.
    zvshrMaskCalendarOff(st.s);
    zvshrMaskRestoreState(st.s, saved);
    zvshrMaskGetOptions(st.s, &o);
    EXPECT_EQ(o.calendar, 1);
}

} // namespace
