/*
 * The host's printer services and modal dialog: the default printer from the
 * profile or the printer choice dialog, the set-up dialog (answered by a dialog driver) and the device mode
 * it leaves for later jobs, and dialogs run by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/dialog_box.h"
#include "host/shr/printer_host.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/profile.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

using Section = std::vector<std::pair<std::u16string, std::u16string>>;

// The profile reader, the prompt handler and the chosen printer outlast a single test, so each
// test starts without a reader, and TearDown restores the former one and drops the other two.
class PrinterHostTest : public ::testing::Test {
protected:
    void SetUp() override { previous = pfSetProfileReader(nullptr); }
    void TearDown() override {
        pfSetProfileReader(previous);
        pfSetPromptHandler(nullptr);
        zvshrForgetPrinterChoice();
    }
    // Installs a reader that answers the two sections these tests use and an empty list for
    // others; an empty `windowsDevice` leaves the windows section empty too. The lambda captures
    // by value because it is called after this function has returned.
    void profile(Section devices, std::u16string windowsDevice) {
        pfSetProfileReader([=](const char16_t* section) {
            if (std::u16string(section) == u"devices") return devices;
            if (std::u16string(section) == u"windows" && !windowsDevice.empty())
                return Section{{u"device", windowsDevice}};
            return Section{};
        });
    }
    PFProfileReader previous;
};

TEST_F(PrinterHostTest, TheDefaultPrinterComesFromTheProfile) {
    struct Case {
        Section devices;
        std::u16string windowsDevice;
        std::u16string expected;
    };
    // The answer is the printer's name, a comma and its profile value. The third case names the
    // printer in lower case and gets the installed spelling back.
    const Case cases[] = {
        {{}, u"", u""},
        {{{u"First", u"record,none"}, {u"Second", u"pdf,out.pdf"}}, u"", u"First,record,none"},
        {{{u"First", u"record,none"}, {u"Second", u"pdf,out.pdf"}}, u"second,pdf,out.pdf", u"Second,pdf,out.pdf"},
        {{{u"First", u"record,none"}}, u"Gone,pdf,x", u"First,record,none"},   // not installed: the first
    };
    for (const Case& c : cases) {
        profile(c.devices, c.windowsDevice);
        // The junk shows that the case without printers writes an empty string instead of leaving
        // the buffer as it was.
        char16_t buffer[300] = u"junk";
        EXPECT_EQ(zvshrGetDefaultPrinter(buffer, 300), int(c.expected.size()));
        EXPECT_EQ(std::u16string(buffer), c.expected);
        EXPECT_EQ(zvshrPrintingAllowed(), c.expected.empty() ? 0 : 1);
    }
    // The last case's profile is still in force. Its answer "First,record,none" takes 17 units and
    // a terminator, so it cannot fit in 5.
    char16_t small[5];
    EXPECT_EQ(zvshrGetDefaultPrinter(small, 5), 0);   // never a cut name
    EXPECT_EQ(small[0], u'\0');
}

TEST_F(PrinterHostTest, TheSetUpDialogLeavesTheChosenModeForTheHost) {
    profile({{u"Recorder", u"record,none"}}, u"");
    // The handler plays the user while the dialog is open, and the id it returns is the button
    // that ends the dialog.
    pfSetPromptHandler([](const PFPrompt& p) {
        CheckRadioButton(p.window, 1001, 1002, 1002);   // landscape
        SetDlgItemTextW(p.window, 1003, u"4");           // copies
        return IDOK;
    });
    ASSERT_EQ(zvshrPrintSetupDialog(nullptr), 1);
    const DEVMODEW* mode = zvshrGetHostDevMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(std::u16string(mode->dmDeviceName), u"Recorder");
    EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(mode->dmCopies, 4);
    // Cancelling the next one starts from it and changes nothing.
    pfSetPromptHandler([](const PFPrompt& p) {
        // Landscape is already checked because the dialog starts from the mode left by the first
        // run.
        EXPECT_EQ(IsDlgButtonChecked(p.window, 1002), UINT(BST_CHECKED));
        SetDlgItemTextW(p.window, 1003, u"9");
        return IDCANCEL;
    });
    EXPECT_EQ(zvshrPrintSetupDialog(nullptr), 0);
    EXPECT_EQ(zvshrGetHostDevMode()->dmCopies, 4);
    profile({}, u"");
    // Having no printer is told apart from cancelling, which answers 0.
    EXPECT_EQ(zvshrPrintSetupDialog(nullptr), -1);
}

// The caller's parameter arrives as lParam of WM_INITDIALOG and is taken as a UTF-16 string, so a
// caller that reaches this message must pass one. FALSE leaves the other messages to the dialog's
// default handling.
LONG_PTR echoProc(HWND dialog, UINT message, WPARAM, LPARAM param) {
    if (message == WM_INITDIALOG) {
        SetDlgItemTextW(dialog, 100, reinterpret_cast<const char16_t*>(param));
        return TRUE;
    }
    return FALSE;
}

TEST_F(PrinterHostTest, ADialogRunsByIdAndAnswersWhatItEndsWith) {
    // A made-up handle is enough, as it serves with the id 3502 as the key under which the
    // template is registered.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x7711));
    PFDialogTemplate t;
    t.caption = u"Echo";
    t.cx = 120;
    t.cy = 60;
    t.items.push_back({u"edit", u"", 100, WS_TABSTOP, 0, 5, 5, 100, 12});
    t.items.push_back({u"button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 5, 30, 40, 14});
    pfRegisterDialogTemplate(module, 3502, t);
    std::u16string seen;
    // The text must be read here, while the dialog's controls still exist. Capturing `seen` by
    // reference works because the dialog is modal and returns before the local goes away.
    pfSetPromptHandler([&](const PFPrompt& p) {
        char16_t text[32];
        GetDlgItemTextW(p.window, 100, text, 32);
        seen = text;
        return IDOK;
    });
    EXPECT_EQ(zvshrDialogBox(module, 3502, nullptr, echoProc, reinterpret_cast<LPARAM>(u"given")), IDOK);
    EXPECT_EQ(seen, u"given");
    EXPECT_EQ(zvshrDialogBox(module, 9999, nullptr, echoProc, 0), -1);
    pfUnregisterDialogTemplate(module, 3502);
}

TEST_F(PrinterHostTest, TheChoiceDialogPicksTheDefaultPrinter) {
    profile({{u"First", u"record,none"}, {u"Second", u"pdf,out.pdf"}, {u"Third", u"ps,out.ps"}}, u"");
    std::vector<std::u16string> listed;
    pfSetPromptHandler([&](const PFPrompt& p) {
        HWND list = GetDlgItem(p.window, 1101);
        for (int i = 0; i < int(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i) {
            // CB_GETLBTEXT is told no buffer size, so names listed in this test must stay under 32
            // units.
            char16_t name[32];
            SendMessageW(list, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name));
            listed.push_back(name);
        }
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);   // the current default
        // The arrow keys go to the focused control. Two steps down from entry 0 reach entry 2,
        // "Third", and Enter accepts the dialog, so the handler has no button id to return.
        SetFocus(list);
        pfPressKey(VK_DOWN);
        pfPressKey(VK_DOWN);
        pfPressKey(VK_RETURN);
        return -1;
    });
    ASSERT_EQ(zvshrChoosePrinterDialog(nullptr), 1);
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"First", u"Second", u"Third"}));
    char16_t buffer[300];
    zvshrGetDefaultPrinter(buffer, 300);
    EXPECT_EQ(std::u16string(buffer), u"Third,ps,out.ps");
    // Cancelling changes nothing; the next dialog shows the choice.
    pfSetPromptHandler([](const PFPrompt& p) {
        // Entry 2 is the earlier choice. The selection then moved to 1 is dropped by IDCANCEL.
        EXPECT_EQ(SendDlgItemMessageW(p.window, 1101, CB_GETCURSEL, 0, 0), 2);
        SendDlgItemMessageW(p.window, 1101, CB_SETCURSEL, 1, 0);
        return IDCANCEL;
    });
    EXPECT_EQ(zvshrChoosePrinterDialog(nullptr), 0);
    zvshrGetDefaultPrinter(buffer, 300);
    EXPECT_EQ(std::u16string(buffer), u"Third,ps,out.ps");
    // A chosen printer that is gone gives way to the profile's default.
    profile({{u"First", u"record,none"}, {u"Second", u"pdf,out.pdf"}}, u"second");
    // "Third" is no longer listed, so the remembered choice is passed over and the windows
    // section's "second" decides.
    zvshrGetDefaultPrinter(buffer, 300);
    EXPECT_EQ(std::u16string(buffer), u"Second,pdf,out.pdf");
    // Without printers or without a driver for the dialog it fails at once.
    pfSetPromptHandler(nullptr);
    // Printers are still listed here, so this failure comes from the missing handler; the next one
    // also has no printers.
    EXPECT_EQ(zvshrChoosePrinterDialog(nullptr), -1);
    profile({}, u"");
    EXPECT_EQ(zvshrChoosePrinterDialog(nullptr), -1);
}

} // namespace
