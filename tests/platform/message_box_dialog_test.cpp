/*
 * The message box as a dialog window: its buttons, default button, Enter and
 * Esc, the icon glyph and the text, driven by a test's dialog driver; and the
 * window prompt handler a presenter installs, which shows message boxes as
 * that dialog and keeps a modal dialog up until the person (here a stand-in
 * called while the dialog waits) ends it.
 */
#include "window_fixture.h"

#include <functional>
#include <string>

#include "platform/dialog.h"
#include "platform/message_box_dialog.h"
#include "platform/prompt.h"
#include "platform/window_prompts.h"

using namespace pftest;

namespace {

class MessageBoxDialog : public WindowTest {
protected:
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        WindowTest::TearDown();
    }
    // Message boxes show as the dialog; `drive` acts on it once it is idle.
    void driveWith(std::function<void(HWND)> drive) {
        pfSetPromptHandler([drive](const PFPrompt& p) {
            if (p.kind == PFPrompt::MessageBox) return pfShowMessageBoxDialog(p);
            drive(p.window);
            return -1;
        });
    }
};

TEST_F(MessageBoxDialog, ButtonsEnterAndEscAnswerAsThePersonPressed) {
    struct Case {
        const char* name;
        UINT style;
        std::function<void(HWND)> act;
        int answer;
    };
    auto key = [](int vk) { return [vk](HWND) { pfPressKey(vk); }; };
    auto click = [](int id) { return [id](HWND dlg) { SendMessageW(GetDlgItem(dlg, id), BM_CLICK, 0, 0); }; };
    const Case cases[] = {
        {"Enter presses the first button by default", MB_YESNO, key(VK_RETURN), IDYES},
        {"Enter presses the second default button", MB_YESNO | MB_DEFBUTTON2, key(VK_RETURN), IDNO},
        {"Esc cancels a box with Cancel", MB_YESNOCANCEL, key(VK_ESCAPE), IDCANCEL},
        {"Esc answers OK for a box with OK alone", MB_OK, key(VK_ESCAPE), IDOK},
        {"clicking No", MB_YESNO | MB_ICONQUESTION, click(IDNO), IDNO},
        {"Esc does nothing without Cancel, then No",
         MB_YESNO,
         [](HWND dlg) {
             pfPressKey(VK_ESCAPE);
             EXPECT_FALSE(pfDialogEnded(dlg));
             pfPressKey(VK_TAB);   // from Yes to No
             pfPressKey(VK_SPACE);
         },
         IDNO},
        {"the mnemonic of Retry", MB_ABORTRETRYIGNORE, [](HWND) { pfType(u"r"); }, IDRETRY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driveWith(c.act);
        EXPECT_EQ(MessageBoxW(nullptr, u"Save the changes?", u"Report", c.style), c.answer);
        EXPECT_TRUE(pfModalDialogs().empty());
    }
}

TEST_F(MessageBoxDialog, ShowsTheTextTheGlyphAndTheTypesButtonsWithTheDefaultFocused) {
    struct Case {
        UINT style;
        const char16_t* glyph;   // null: no icon
        std::vector<int> buttons;
        int focused;
    };
    const Case cases[] = {
        {MB_OK, nullptr, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2, u"X", {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION | MB_DEFBUTTON3, u"!", {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONASTERISK, u"i", {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_RETRYCANCEL | MB_ICONQUESTION, u"?", {IDRETRY, IDCANCEL}, IDRETRY},
    };
    HWND owner = makeTop("owner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        bool seen = false;
        driveWith([&](HWND dlg) {
            seen = true;
            EXPECT_EQ(pfWindowText(dlg), u"Report");
            EXPECT_EQ(pfWindowText(GetDlgItem(dlg, PF_MESSAGE_BOX_TEXT)), u"Line one\nLine & two");
            HWND icon = GetDlgItem(dlg, PF_MESSAGE_BOX_ICON);
            if (c.glyph) EXPECT_EQ(pfWindowText(icon), c.glyph);
            else EXPECT_EQ(icon, nullptr);
            for (int id : c.buttons) EXPECT_NE(GetDlgItem(dlg, id), nullptr) << id;
            int buttons = 0;
            for (int id = IDOK; id <= IDNO; ++id) buttons += GetDlgItem(dlg, id) != nullptr;
            EXPECT_EQ(buttons, int(c.buttons.size()));
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focused);
            EXPECT_FALSE(IsWindowEnabled(owner));
            pfPressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxW(owner, u"Line one\nLine & two", u"Report", c.style), c.focused);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

TEST_F(MessageBoxDialog, TheWindowHandlerWaitsForThePersonAndGivesUpWhenTheWindowSystemGoes) {
    // The stand-in person presses N on the second wait.
    int waits = 0;
    pfSetPromptHandler(pfWindowPromptHandler([&] {
        if (++waits == 2) pfType(u"n");
        return waits < 10;
    }));
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete the row?", u"Report", MB_YESNO), IDNO);
    EXPECT_EQ(waits, 2);

    // A window system that is gone: a box answers as its default button
    // would, a dialog is cancelled; neither waits.
    pfSetPromptHandler(pfWindowPromptHandler([] { return false; }));
    EXPECT_EQ(MessageBoxW(nullptr, u"Delete the row?", u"Report", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Stop?", u"Report", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_TRUE(pfModalDialogs().empty());
}

} // namespace
