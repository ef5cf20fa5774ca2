/*
 * Window-less edit-mask objects: made from the creation block, they read the
 * pending text of date and time columns into a value, or answer none.
 */
#include <gtest/gtest.h>

#include "host/shr/mask_object.h"
#include "host/shr/mask_state.h"

namespace {

// The text may be null, as in the refused case below, where no object is made.
ZVMaskCreateBlock block(const char16_t* mask, int kind, const char16_t* text) {
    ZVMaskCreateBlock b{};
    b.mask = mask;
    b.kind = uint32_t(kind);
    b.text = text;
    return b;
}

TEST(MaskObjectTest, TheTextOfADateMaskReadsAsItsValue) {
    ZVMaskCreateBlock b = block(u"yyyy-mm-dd", ZV_MASK_DATE, u"2024-02-29");
    ZVMaskObject* o = zvshrMaskObjectCreate(&b);
    ASSERT_NE(o, nullptr);
    TFDateTime d{};
    ASSERT_EQ(zvshrMaskObjectGetValue(o, &d), 1);
    // Years count from 1900 and months from 0, so 124 and 1 stand for February 2024.
    EXPECT_EQ(d.year, 124);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 29);
    // The empty text, a 29 February in a year without one, and a text that is no date all count as
    // having no value.
    for (const char16_t* none : {u"", u"2023-02-29", u"soon"}) {
        zvshrMaskObjectSetText(o, none);
        TFDateTime untouched = d;
        EXPECT_EQ(zvshrMaskObjectGetValue(o, &d), 0);
        // The day read earlier, 29, must survive a read that answers 0.
        EXPECT_EQ(d.day, untouched.day);
    }
    zvshrMaskObjectDestroy(o);
}

TEST(MaskObjectTest, TextMasksShapeTheTextAndHaveNoValue) {
    ZVMaskCreateBlock b = block(u"###-##", ZV_MASK_STRING, u"12345");
    ZVMaskObject* o = zvshrMaskObjectCreate(&b);
    ASSERT_NE(o, nullptr);
    // The text given at creation goes through the mask too.
    EXPECT_EQ(std::u16string(zvshrMaskObjectGetText(o)), u"123-45");
    TFDateTime d{};
    // Only the kind rules this out: the object does hold text, but a string mask yields no date.
    EXPECT_EQ(zvshrMaskObjectGetValue(o, &d), 0);
    zvshrMaskObjectDestroy(o);
    ZVMaskCreateBlock bad = block(u"'open", ZV_MASK_STRING, nullptr);
    EXPECT_EQ(zvshrMaskObjectCreate(&bad), nullptr);
    EXPECT_EQ(zvshrMaskObjectCreate(nullptr), nullptr);
}

} // namespace
