/*
 * The "ZVEDIT110" control: typed characters fill the mask and refused ones
 * beep; a mask change keeps the text; values shown through the mask read
 * back as the same values; the spin and calendar buttons are drawn
 * in the rightmost strip of a cell and nothing left of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/shr/mask_edit.h"
#include "host/shr/mask_state.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/message_loop.h"
#include "platform/messages.h"
#include "platform/metrics.h"
#include "platform/syscolors.h"
#include "platform/win_help.h"
#include "platform/window.h"

namespace {

std::u16string textOf(HWND hwnd) {
    char16_t buffer[64];
    GetWindowTextW(hwnd, buffer, 64);
    return buffer;
}

TEST(MaskEditTest, TypingFillsTheMaskAndRefusedCharactersBeep) {
    HWND edit = CreateWindowExW(0, u"ZVEDIT110", u"", WS_POPUP, 0, 0, 120, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    ASSERT_NE(zvshrMaskEditState(edit), nullptr);
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"(###) ###-####", 1), 1);
    pfBeeps().clear();
    for (char16_t c : std::u16string(u"555x123456\b67")) SendMessageW(edit, WM_CHAR, c, 0);
    EXPECT_EQ(textOf(edit), u"(555) 123-4567");
    EXPECT_EQ(pfBeeps().size(), 1u);
    EXPECT_EQ(zvshrMaskEditSetMask(edit, u"'open", 1), 0);
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"###.###.####", 1), 1);
    EXPECT_EQ(textOf(edit), u"555.123.4567");
    SetWindowTextW(edit, u"tel 8005551212");
    EXPECT_EQ(textOf(edit), u"800.555.1212");
    DestroyWindow(edit);
    EXPECT_EQ(zvshrMaskEditState(edit), nullptr);
}

TEST(MaskEditTest, ButtonsAreDrawnInTheRightmostStrip) {
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(80, 20, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    RECT cell{0, 0, 80, 20};
    int w = zvshrMaskEditSpinWidth(nullptr, &cell);
    EXPECT_EQ(w, GetSystemMetrics(SM_CXVSCROLL));
    RECT narrow{0, 0, 5, 20};
    EXPECT_EQ(zvshrMaskEditButtonWidth(nullptr, &narrow), 5);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "spin" : "calendar");
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(mem, &cell, white);
        DeleteObject(white);
        if (pass == 0) zvshrMaskEditDrawSpin(nullptr, mem, &cell);
        else zvshrMaskEditDrawCalendarButton(nullptr, mem, &cell, 0);
        EXPECT_EQ(GetPixel(mem, 80 - w - 1, 10), RGB(255, 255, 255));
        EXPECT_EQ(GetPixel(mem, 80 - w + 3, pass == 0 ? 3 : 4), GetSysColor(COLOR_BTNFACE));
        // The arrows' middle is in the button text colour.
        int arrows = 0;
        for (int y = 0; y < 20; ++y)
            if (GetPixel(mem, 80 - w / 2, y) == GetSysColor(COLOR_BTNTEXT)) ++arrows;
        EXPECT_GT(arrows, 0);
    }
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
}

TEST(MaskEditTest, AValueShownThroughTheMaskReadsBack) {
    HWND edit = CreateWindowExW(0, u"ZVEDIT110", u"", WS_POPUP, 0, 0, 120, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(edit);
    ZVMaskValue in{}, out{};
    // A string goes through the placeholders like typed text.
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"(###) ###-####", ZV_MASK_STRING), 1);
    in.text = u"5551234567";
    SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"(555) 123-4567");
    EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    ASSERT_EQ(zvshrMaskEditGetValue(edit, &out), 1);
    EXPECT_EQ(std::u16string(out.text), u"(555) 123-4567");
    // A number is formatted by the mask and read back as the number.
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"#,##0.00", ZV_MASK_NUMBER), 1);
    in = {};
    in.number = 1234.5;
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"1,234.50");
    ASSERT_EQ(zvshrMaskEditGetValue(edit, &out), 1);
    EXPECT_FALSE(out.isNull);
    EXPECT_DOUBLE_EQ(out.number, 1234.5);
    // Without a mask a number shows its shortest text.
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"", ZV_MASK_NUMBER), 1);
    in.number = 0.1;
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"0.1");
    // A decimal keeps its digits.
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"0.000", ZV_MASK_DECIMAL), 1);
    ASSERT_EQ(zvshrDecimalFromText(&in.decimal, u"-12.345"), ZV_DECIMAL_OK);
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"-12.345");
    ASSERT_EQ(zvshrMaskEditGetValue(edit, &out), 1);
    char16_t digits[32];
    zvshrDecimalToText(digits, 32, &out.decimal);
    EXPECT_EQ(std::u16string(digits), u"-12.345");
    // A date is formatted by the mask and parsed back.
    ASSERT_EQ(zvshrMaskEditSetMask(edit, u"mm/dd/yyyy", ZV_MASK_DATE), 1);
    in = {};
    in.dateTime = TFDateTime{0, 124, 1, 29, 0, 0, 0, 0};   // 29 February 2024
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"02/29/2024");
    ASSERT_EQ(zvshrMaskEditGetValue(edit, &out), 1);
    EXPECT_EQ(out.dateTime.year, 124);
    EXPECT_EQ(out.dateTime.month, 1);
    EXPECT_EQ(out.dateTime.day, 29);
    // The empty text is null; a text of the wrong kind reads as nothing and
    // leaves the caller's value alone.
    in = {};
    in.isNull = 1;
    ASSERT_EQ(zvshrMaskEditSetValue(edit, &in), 1);
    EXPECT_EQ(textOf(edit), u"");
    ASSERT_EQ(zvshrMaskEditGetValue(edit, &out), 1);
    EXPECT_TRUE(out.isNull);
    SetWindowTextW(edit, u"not a date");
    out.number = 7;
    EXPECT_EQ(zvshrMaskEditGetValue(edit, &out), 0);
    EXPECT_EQ(out.number, 7);
    DestroyWindow(edit);
    EXPECT_EQ(zvshrMaskEditSetValue(edit, &in), 0);   // gone: no edit mask
    EXPECT_EQ(zvshrMaskEditGetValue(edit, &out), 0);
}

} // namespace
