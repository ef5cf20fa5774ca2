/*
 * Edit-mask states: typing fills the placeholders of a text mask in order,
 * literals appear as the placeholders after them fill, a mask change keeps the
 * text, refused masks leave the state alone, and a saved state comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "shr/mask_state.h"

namespace {

struct State {
    ZVMaskState* s = zvshrMaskStateCreate();
    ~State() { zvshrMaskStateFree(s); }
    std::u16string text() const { return zvshrMaskGetText(s); }
    // Types each character; answers the ones refused.
    std::u16string type(const std::u16string& keys) {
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
    const Case cases[] = {
        {u"(###) ###-####", u"5551234567", u"(555) 123-4567", u""},
        {u"(###) ###-####", u"5551", u"(555) 1", u""},                 // ") " shows with the 4th digit
        {u"(###) ###-####", u"(555) 12x3", u"(555) 123", u"x"},        // literals typed step over
        {u"!!-^^", u"abCD", u"AB-cd", u""},
        {u"aa#", u"a-1b23", u"a12", u"-b3"},                           // a letter for a digit; full
        {u"\\###", u"12", u"#12", u""},                                // an escaped placeholder is a literal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask, c.mask + std::u16string(c.mask).size()));
        State st;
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
    EXPECT_EQ(zvshrMaskCaret(st.s), 3);
    EXPECT_EQ(zvshrMaskComplete(st.s), 0);
    EXPECT_EQ(zvshrMaskBackspace(st.s), 1);
    EXPECT_EQ(st.text(), u"12");
    st.type(u"45");
    st.type(u"6");
    EXPECT_EQ(st.text(), u"12/45");
    EXPECT_EQ(zvshrMaskComplete(st.s), 1);
}

TEST(MaskStateTest, AMaskChangeKeepsTheTextAndARefusedOneChangesNothing) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"###-###", ZV_MASK_STRING), 1);
    st.type(u"123456");
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"(##) ####", ZV_MASK_STRING), 1);
    EXPECT_EQ(st.text(), u"(12) 3456");
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"'unclosed", ZV_MASK_STRING), 0);
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"###", 9), 0);
    EXPECT_EQ(zvshrMaskSetMask(st.s, nullptr, ZV_MASK_STRING), 0);
    EXPECT_EQ(st.text(), u"(12) 3456");
    st.type(u"9");   // still the same mask: full
    EXPECT_EQ(st.text(), u"(12) 3456");
    zvshrMaskSetText(st.s, u"ab98-76x5");
    EXPECT_EQ(st.text(), u"(98) 765");
}

TEST(MaskStateTest, NumberAndDateMasksKeepTheTextAsTyped) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"#,##0.00", ZV_MASK_NUMBER), 1);
    st.type(u"12a");
    EXPECT_EQ(st.text(), u"12a");
    EXPECT_EQ(zvshrMaskComplete(st.s), 1);
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"mm/dd/yyyy", ZV_MASK_DATE), 1);
    EXPECT_EQ(st.text(), u"12a");
    EXPECT_EQ(zvshrMaskSetMask(st.s, u"[nosuchkeyword]", ZV_MASK_DATE), 0);
}

TEST(MaskStateTest, ARestoredStateIsTheSavedOne) {
    State st;
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"###", ZV_MASK_STRING), 1);
    st.type(u"12");
    ZVMaskState* saved = zvshrMaskSaveState(st.s);
    ASSERT_EQ(zvshrMaskSetMask(st.s, u"!!!!", ZV_MASK_STRING), 1);
    st.type(u"xy");
    EXPECT_EQ(st.text(), u"12XY");
    zvshrMaskRestoreState(st.s, saved);   // frees `saved`
    EXPECT_EQ(st.text(), u"12");
    EXPECT_EQ(st.type(u"3x"), u"x");
    EXPECT_EQ(st.text(), u"123");
}

} // namespace
