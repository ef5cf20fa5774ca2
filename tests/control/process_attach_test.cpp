// The library's attach: the four window classes with their styles, slots and
// backgrounds, an attach run again registers nothing new, and detach takes the
// classes and the shared corner brush away once.
#include <gtest/gtest.h>

#include "control/process_attach.h"
#include "platform/gdi.h"
#include "platform/syscolors.h"
#include "platform/window.h"

namespace {

TEST(ProcessAttach, TheClassesHaveTheirStylesSlotsAndBackgrounds) {
    struct Case {
        const char16_t* name;
        UINT style;
        int extra;
        uintptr_t background;
    };
    const uintptr_t windowColour = COLOR_WINDOW + 1;
    const uintptr_t lightGrey = reinterpret_cast<uintptr_t>(GetStockObject(LTGRAY_BRUSH));
    const Case cases[] = {
        {TF_CONTROL_CLASS, 0x400B, 4, windowColour},
        {TF_LISTBOX_CLASS, 0x480B, 4, windowColour},
        {TF_STATIC_CLASS, 0x400B, 4, windowColour},
        {TF_RICHTEXT_CLASS, 0x4008, 8, lightGrey},
    };
    for (const Case& c : cases) {
        WNDCLASSW cls{};
        ASSERT_TRUE(GetClassInfoW(tfInstance, c.name, &cls)) << std::string(c.name, c.name + 4);
        EXPECT_EQ(cls.style, c.style);
        EXPECT_EQ(cls.cbWndExtra, c.extra);
        EXPECT_EQ(cls.cbClsExtra, 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cls.hbrBackground), c.background);
    }
    EXPECT_NE(tfPropAtom, 0);
    EXPECT_EQ(GlobalFindAtomW(u"tfprop"), tfPropAtom);
}

TEST(ProcessAttach, AttachAgainRegistersNothingAndDetachDeletesTheBrushOnce) {
    WNDCLASSW before{};
    ASSERT_TRUE(GetClassInfoW(tfInstance, TF_CONTROL_CLASS, &before));
    EXPECT_EQ(tfProcessAttach(tfInstance), 1);
    WNDCLASSW after{};
    ASSERT_TRUE(GetClassInfoW(tfInstance, TF_CONTROL_CLASS, &after));
    EXPECT_EQ(after.lpfnWndProc, before.lpfnWndProc);
    // A window of a class registered at attach exists only once per name.
    EXPECT_FALSE(RegisterClassW(&before));

    const int objects = pfLiveGdiObjectCount();
    tfCornerBrush = CreateSolidBrush(RGB(212, 208, 200));
    ASSERT_EQ(pfLiveGdiObjectCount(), objects + 1);
    tfProcessDetach();
    EXPECT_EQ(tfCornerBrush, nullptr);
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    WNDCLASSW gone{};
    EXPECT_FALSE(GetClassInfoW(tfInstance, TF_CONTROL_CLASS, &gone));
    tfProcessDetach();   // nothing left to delete
    EXPECT_EQ(pfLiveGdiObjectCount(), objects);
    // The rest of the run keeps its classes.
    tfProcessAttach(tfInstance);
    EXPECT_TRUE(GetClassInfoW(tfInstance, TF_CONTROL_CLASS, &after));
}

}  // namespace
