/*
 * The engine's message dialog, run through the dialog driver: where the text
 * goes (static label or scrolling edit), the caption, OK, the disabled frame,
 * the prompts switch; the owner frame walk and dialog help.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_help.h"
#include "control/message_dialog.h"
#include "control/owner_frame.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "platform/win_help.h"
#include "platform/window.h"

namespace {

LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = plainProc;
        wc.lpszClassName = u"tfmsgtest";
        RegisterClassW(&wc);
        frame = CreateWindowExW(0, u"tfmsgtest", u"frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
        popup = CreateWindowExW(0, u"tfmsgtest", u"popup", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, frame, nullptr,
                                nullptr, nullptr);
        control = CreateWindowExW(0, u"tfmsgtest", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, popup, nullptr,
                                  nullptr, nullptr);
        report.control = control;
        pfHelpCalls().clear();
    }
    void TearDown() override {
        pfSetPromptHandler(nullptr);
        DestroyWindow(frame);
        UnregisterClassW(u"tfmsgtest", nullptr);
        EXPECT_EQ(pfLiveWindowCount(), 0);
    }
    // Shows the dialog with a driver that notes what it sees and presses OK.
    void show(const std::u16string& text) {
        pfSetPromptHandler([this](const PFPrompt& p) {
            seen = p;
            HWND dlg = p.window;
            staticShown = IsWindowVisible(GetDlgItem(dlg, TF_MESSAGE_STATIC));
            editShown = IsWindowVisible(GetDlgItem(dlg, TF_MESSAGE_EDIT));
            staticText = pfWindowText(GetDlgItem(dlg, TF_MESSAGE_STATIC));
            editText = pfWindowText(GetDlgItem(dlg, TF_MESSAGE_EDIT));
            popupEnabled = IsWindowEnabled(popup);
            SendMessageW(dlg, WM_COMMAND, IDOK, 0);
            return -1;
        });
        tfShowMessageDialog(&report, text.c_str());
    }
    HWND frame = nullptr, popup = nullptr, control = nullptr;
    TFReportDialogInfo report;
    PFPrompt seen;
    bool staticShown = false, editShown = false, popupEnabled = true;
    std::u16string staticText, editText;
};

TEST_F(MessageDialogTest, AHundredCharactersGoIntoTheLabelAndMoreIntoTheEdit) {
    std::u16string hundred(100, u'x');
    show(hundred);
    EXPECT_TRUE(staticShown);
    EXPECT_FALSE(editShown);
    EXPECT_EQ(staticText, hundred);
    EXPECT_EQ(seen.title, u"Tabulaform Error");
    EXPECT_EQ(seen.text, hundred);
    EXPECT_EQ(seen.dialogId, TF_MESSAGE_DIALOG);
    EXPECT_EQ(seen.owner, frame);
    EXPECT_FALSE(popupEnabled);
    EXPECT_TRUE(IsWindowEnabled(popup));
    EXPECT_TRUE(IsWindowEnabled(frame));

    std::u16string longer(101, u'y');
    show(longer);
    EXPECT_FALSE(staticShown);
    EXPECT_TRUE(editShown);
    EXPECT_EQ(editText, longer);
}

TEST_F(MessageDialogTest, TheTitleBecomesTheCaptionAndNoPromptsMeansNothing) {
    report.title = u"Orders";
    show(u"Row 3 is wrong.");
    EXPECT_EQ(seen.title, u"Orders");
    report.promptsNotAllowed = true;
    seen = PFPrompt{};
    show(u"never");
    EXPECT_TRUE(seen.title.empty());
}

TEST_F(MessageDialogTest, WithoutADriverItIsWrittenOutAndReturns) {
    testing::internal::CaptureStderr();
    tfShowMessageDialog(&report, u"Disk full");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Tabulaform Error: Disk full\n");
    EXPECT_TRUE(IsWindowEnabled(popup));
}

TEST_F(MessageDialogTest, OwnerFrameStopsAtAPopupWhenAsked) {
    EXPECT_EQ(tfGetOwnerFrame(control, false), frame);
    EXPECT_EQ(tfGetOwnerFrame(control, true), popup);
    EXPECT_EQ(tfGetOwnerFrame(popup, true), popup);
    EXPECT_EQ(tfGetOwnerFrame(nullptr, false), nullptr);
}

TEST_F(MessageDialogTest, DialogHelpFollowsTheHelpCommand) {
    EXPECT_EQ(tfShowDialogHelp(&report, u"12"), 0);   // no help file
    EXPECT_TRUE(pfHelpCalls().empty());
    report.helpFile = u"orders.hlp";
    report.helpTopic = u"77";
    struct Case {
        int command;
        const char16_t* topic;
        UINT expectedCommand;
        ULONG_PTR data;
        std::u16string keyword;
    } cases[] = {
        {1, u"12", HELP_CONTEXT, 12, u""},
        {1, nullptr, HELP_CONTEXT, 77, u""},
        {2, u"sorting", HELP_KEY, 0, u"sorting"},
        {3, u"x", HELP_CONTENTS, 0, u""},
    };
    for (const Case& c : cases) {
        pfHelpCalls().clear();
        report.helpCommand = c.command;
        EXPECT_EQ(tfShowDialogHelp(&report, c.topic), TRUE);
        ASSERT_EQ(pfHelpCalls().size(), 1u);
        EXPECT_EQ(pfHelpCalls()[0].owner, frame);
        EXPECT_EQ(pfHelpCalls()[0].command, c.expectedCommand);
        EXPECT_EQ(pfHelpCalls()[0].data, c.data);
        EXPECT_EQ(pfHelpCalls()[0].keyword, c.keyword);
    }
}

} // namespace
