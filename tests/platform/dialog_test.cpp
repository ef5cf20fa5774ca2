/*
 * Dialogs: the modal loop driven through the prompt handler (typing, Enter,
 * Esc, Tab order, the owner disabled during the loop), failure without a
 * driver, WM_INITDIALOG focus, radio groups, mnemonics and the GetDlgItem
 * family.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/prompt.h"
#include "tests/platform/window_fixture.h"

namespace {

// Runs small dialogs from templates built in memory and checks how they answer keys, button
// presses and item calls. A modal dialog asks the prompt handler what to do: the handler may drive
// the window with keys and return -1, or return the id of a button to press. DialogTest registers
// the template under id 500, and its run() installs a test's driver as that handler. The dialog
// procedure nameProc writes what it sees into a Result passed through the creation parameter,
// which the test then reads.
constexpr int idName = 100, idCheck = 101, idOther = 102;

PFDialogTemplate askName() {
    PFDialogTemplate t;
    t.caption = u"Name";
    t.cx = 160;
    t.cy = 80;
    // The order matters: Tab visits the items in this order, and the label has to stand right
    // before the edit for its mnemonic to lead there. Positions and sizes are in dialog units, not
    // pixels.
    t.items = {
        {u"STATIC", u"&Name:", -1, SS_LEFT, 0, 8, 8, 40, 10},
        {u"edit", u"", idName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 8, 100, 12},
        {u"button", u"&Check", idCheck, WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 24, 60, 10},
        {u"button", u"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 60, 40, 14},
        {u"button", u"Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0, 100, 60, 40, 14},
    };
    return t;
}

// The procedure of the test dialog: it keeps the edit's text when OK ends it.
struct Result {
    std::u16string text;
    int initCount = 0;
    HWND owner = nullptr;
};

// Only WM_INITDIALOG carries the Result, so its address is kept in a static for the later
// messages; two dialogs using this procedure at once would share it. Answering OK needs a Result,
// while a dialog created with 0 can only be looked at or destroyed.
LONG_PTR nameProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
    static Result* result = nullptr;
    if (message == WM_INITDIALOG) {
        result = reinterpret_cast<Result*>(lParam);
        if (!result) return TRUE;
        result->initCount++;
        // TRUE leaves the initial focus to the dialog, which gives it to the first tab stop.
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) result->text = pfWindowText(GetDlgItem(dlg, idName));
        // The id passed here becomes the return value of DialogBoxParamW.
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class DialogTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pfRegisterDialogTemplate(nullptr, 500, askName());
    }
    void TearDown() override {
        // The handler holds this fixture and, through the driver, references to a test's locals,
        // so it must not outlive the test.
        pfSetPromptHandler(nullptr);
        pfUnregisterDialogTemplate(nullptr, 500);
        WindowTest::TearDown();
    }
    // Runs dialog 500 with `drive` as the dialog driver.
    INT_PTR run(HWND owner, std::function<int(HWND)> drive, Result* result) {
        pfSetPromptHandler([drive, this](const PFPrompt& p) {
            // Recorded before the driver runs, one entry each time the dialog asks.
            prompts.push_back(p);
            return drive(p.window);
        });
        result->owner = owner;
        return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(500), owner, nameProc, reinterpret_cast<LPARAM>(result));
    }
    std::vector<PFPrompt> prompts;
};

TEST_F(DialogTest, TypingAndEnterAnswerOkWithTheText) {
    HWND owner = makeTop("owner");
    Result result;
    bool ownerDisabled = false;
    INT_PTR answer = run(owner, [&](HWND dlg) {
        // Read inside the loop, since the owner is enabled again by the time run() returns.
        ownerDisabled = !IsWindowEnabled(owner);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idName));   // the first tab stop
        pfType(u"Ada");
        pfPressKey(VK_RETURN);
        // Enter has already pressed the default button, so there is nothing left to answer and the
        // result stays IDOK.
        return -1;
    }, &result);
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(result.text, u"Ada");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].kind, PFPrompt::Dialog);
    EXPECT_EQ(prompts[0].title, u"Name");
    EXPECT_EQ(prompts[0].dialogId, 500);
    EXPECT_TRUE(pfModalDialogs().empty());
}

TEST_F(DialogTest, EscapeCancelsAndTabFollowsTheTabStops) {
    Result result;
    std::vector<int> order;
    INT_PTR answer = run(nullptr, [&](HWND dlg) {
        // The four rounds record the edit, the check box, OK and Cancel; the fourth Tab wraps to
        // the edit, which is recorded after the loop. Shift+Tab from there wraps back to Cancel.
        for (int i = 0; i < 4; ++i) {
            order.push_back(GetDlgCtrlID(GetFocus()));
            pfPressKey(VK_TAB);
        }
        order.push_back(GetDlgCtrlID(GetFocus()));
        pfPressKey(VK_TAB, true);   // Shift+Tab goes back
        order.push_back(GetDlgCtrlID(GetFocus()));
        EXPECT_EQ(pfWindowText(GetDlgItem(dlg, idName)), u"");   // no tab character typed
        pfPressKey(VK_ESCAPE);
        return -1;
    }, &result);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(order, (std::vector<int>{idName, idCheck, IDOK, IDCANCEL, idName, IDCANCEL}));
    EXPECT_EQ(result.text, u"");
}

TEST_F(DialogTest, WithoutADriverTheDialogFailsAtOnce) {
    HWND owner = makeTop("owner");
    Result result;
    result.owner = owner;
    // The failure is reported on stderr, and the report has to contain the dialog's caption.
    testing::internal::CaptureStderr();
    INT_PTR answer = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(500), owner, nameProc, reinterpret_cast<LPARAM>(&result));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, -1);
    // The dialog was created and initialised before it failed, so the procedure did run once.
    EXPECT_EQ(result.initCount, 1);
    EXPECT_NE(err.find("Name"), std::string::npos);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(777), owner, nameProc, 0), -1);   // no such template
}

TEST_F(DialogTest, AnAnswerPressesThatButton) {
    Result result;
    EXPECT_EQ(run(nullptr, [](HWND) { return IDCANCEL; }, &result), IDCANCEL);
    // The procedure sees the press: OK keeps the text.
    EXPECT_EQ(run(nullptr, [](HWND dlg) {
        SetDlgItemTextW(dlg, idName, u"kept");
        return IDOK;
    }, &result), IDOK);
    EXPECT_EQ(result.text, u"kept");
    // A dialog that does not end on the press still ends with the answer.
    EXPECT_EQ(run(nullptr, [](HWND) { return 77; }, &result), 77);
}

// A procedure that takes OK but keeps the dialog open (an entry it refuses) is
// asked again; the next answer decides, and a handler with nothing more leaves
// the dialog unanswered.
TEST_F(DialogTest, ARefusedPressKeepsTheDialogOpenForTheNextAnswer) {
    struct Case {
        std::vector<int> answers;
        INT_PTR result;
        size_t asked;
    };
    for (const Case& c : {Case{{IDOK, IDOK}, IDOK, 2}, Case{{IDOK, -1}, -1, 2}, Case{{IDOK, IDCANCEL}, IDCANCEL, 2}}) {
        size_t asked = 0;
        // Each question takes the next answer, so a list must hold as many answers as the dialog
        // asks for; a further question would read past its end.
        PFPromptHandler previous = pfSetPromptHandler([&](const PFPrompt&) { return c.answers[asked++]; });
        auto refusingFirstOk = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> LONG_PTR {
            static int oks = 0;
            if (message == WM_INITDIALOG) {
                // The lambda captures nothing, so that it converts to a plain procedure pointer,
                // and counts in a static instead. The count must start afresh for each case, or
                // the first OK of the second case would be accepted.
                oks = 0;
                return TRUE;
            }
            if (message != WM_COMMAND || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return FALSE;
            // With the answers OK, OK the first press counts 1 and leaves the dialog open; the
            // second counts 2 and ends it with IDOK.
            if (LOWORD(wParam) == IDOK && ++oks == 1) return TRUE;   // refused: stays open
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        };
        EXPECT_EQ(DialogBoxIndirectParamW(askName(), nullptr, refusingFirstOk, 0), c.result);
        EXPECT_EQ(asked, c.asked);
        // This handler refers to locals of the loop body, so it is taken out before they go.
        pfSetPromptHandler(previous);
    }
}

TEST_F(DialogTest, ItemFunctionsAndMnemonics) {
    Result result;
    run(nullptr, [&](HWND dlg) {
        EXPECT_TRUE(SetDlgItemInt(dlg, idName, UINT(-42), TRUE));
        BOOL ok = FALSE;
        EXPECT_EQ(int(GetDlgItemInt(dlg, idName, &ok, TRUE)), -42);
        EXPECT_TRUE(ok);
        SetDlgItemTextW(dlg, idName, u"12x");
        // The trailing letter makes the whole text fail as a number, reported through ok.
        GetDlgItemInt(dlg, idName, &ok, FALSE);
        EXPECT_FALSE(ok);
        char16_t buffer[3];
        // Room for three holds two characters and the terminator, which the returned length leaves
        // out.
        EXPECT_EQ(GetDlgItemTextW(dlg, idName, buffer, 3), 2u);
        EXPECT_EQ(std::u16string(buffer), u"12");
        EXPECT_EQ(IsDlgButtonChecked(dlg, idCheck), UINT(BST_UNCHECKED));
        // Alt+C clicks the check box by its mnemonic.
        MSG m{GetFocus(), WM_SYSCHAR, u'c', 0, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(dlg, &m));
        EXPECT_EQ(IsDlgButtonChecked(dlg, idCheck), UINT(BST_CHECKED));
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idCheck));
        // Alt+N on a label moves to the control after it.
        m = MSG{GetFocus(), WM_SYSCHAR, u'n', 0, 0, {}};
        // The label cannot take the focus itself, so the edit after it does.
        IsDialogMessageW(dlg, &m);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, idName));
        CheckDlgButton(dlg, idCheck, BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dlg, idCheck), UINT(BST_UNCHECKED));
        pfPressKey(VK_RETURN);
        return -1;
    }, &result);
    EXPECT_EQ(result.text, u"12x");
}

TEST_F(DialogTest, ArrowsMoveWithinARadioGroupAndCheck) {
    PFDialogTemplate t;
    t.caption = u"Radio";
    t.cx = 100;
    t.cy = 60;
    // WS_GROUP on the first radio button opens the group and on OK closes it, so the arrows stay
    // among the three.
    t.items = {
        {u"button", u"One", idName, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0, 4, 4, 40, 10},
        {u"button", u"Two", idCheck, BS_AUTORADIOBUTTON, 0, 4, 16, 40, 10},
        {u"button", u"Three", idOther, BS_AUTORADIOBUTTON, 0, 4, 28, 40, 10},
        {u"button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 50, 40, 40, 14},
    };
    std::vector<int> checked;
    pfSetPromptHandler([&](const PFPrompt& p) {
        HWND dlg = p.window;
        // Checks the first button and clears the others with ids from idName to idOther, so the
        // ids of the group must be consecutive.
        CheckRadioButton(dlg, idName, idOther, idName);
        SetFocus(GetDlgItem(dlg, idName));   // the procedure answered FALSE: no focus was set
        pfPressKey(VK_DOWN);
        pfPressKey(VK_DOWN);
        for (int id : {idName, idCheck, idOther}) checked.push_back(int(IsDlgButtonChecked(dlg, id)));
        pfPressKey(VK_DOWN);   // wraps to the first of the group
        checked.push_back(int(IsDlgButtonChecked(dlg, idName)));
        return IDOK;
    });
    // The procedure handles nothing and never calls EndDialog; the handler's answer alone ends the
    // dialog.
    EXPECT_EQ(DialogBoxIndirectParamW(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> LONG_PTR { return FALSE; }, 0), IDOK);
    EXPECT_EQ(checked, (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
    HWND dlg = CreateDialogIndirectParamW(askName(), nullptr, nameProc, 0);
    ASSERT_TRUE(dlg);
    // Four horizontal units are one average character width and eight vertical units one character
    // height, so the results 6 and 13 are the base units of the dialog's font.
    RECT rc{0, 0, 4, 8};
    MapDialogRect(dlg, &rc);
    EXPECT_EQ(rc.right, 6);
    EXPECT_EQ(rc.bottom, 13);
    // A modeless dialog is ended by DestroyWindow; EndDialog is for modal ones.
    DestroyWindow(dlg);
}

} // namespace
