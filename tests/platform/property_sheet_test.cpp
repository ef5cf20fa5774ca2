/*
 * The modal property sheet under a dialog driver: the pages' titles in the tab
 * strip, pages made when first shown with their description, the notifications
 * of turning, applying, cancelling and help, a page that keeps itself, Apply
 * following PSM_CHANGED and PSM_UNCHANGED, and tabs taken out and put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prompt.h"
#include "platform/property_sheet.h"
#include "tests/platform/window_fixture.h"

namespace {

// Serves purely as a key: templates are registered under it, the pages look theirs up with it, and
// TearDown unregisters with it. The three uses must agree on the value.
HINSTANCE module() { return reinterpret_cast<HINSTANCE>(uintptr_t(0x7171)); }
constexpr int kFirst = 5101, kSecond = 5102;

// What the pages heard: "PAGE:EVENT" lines.
std::vector<std::string> heard;
// Makes page "2" refuse to be left. It sits at file level because pageProc has no access to the
// fixture, so SetUp resets it for the next test.
bool keepSecond = false;

// Turns what a page hears into lines of the log. The page's number arrives with WM_INITDIALOG in
// the lParam of its PROPSHEETPAGEW and is stored in DWLP_USER, where the later notifications find
// it. So pages[1], whose lParam is 2, logs "2:init" and then "2:active".
LONG_PTR pageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* d = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        SetWindowLongPtrW(page, DWLP_USER, d->lParam);
        heard.push_back(std::to_string(d->lParam) + ":init");
        return TRUE;
    }
    if (message != WM_NOTIFY) return FALSE;
    const auto* n = reinterpret_cast<const PSHNOTIFY*>(lParam);
    const std::string who = std::to_string(GetWindowLongPtrW(page, DWLP_USER));
    switch (int(n->hdr.code)) {
    case PSN_SETACTIVE: heard.push_back(who + ":active"); break;
    case PSN_KILLACTIVE:
        heard.push_back(who + ":leave");
        // The refusal travels in DWLP_MSGRESULT. The TRUE returned at the end just says that the
        // message was handled, and would not keep the page by itself.
        if (who == "2" && keepSecond) SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
        break;
    // The number tells the two ways of applying apart: the tests expect 0 after the Apply button
    // and 1 after OK.
    case PSN_APPLY: heard.push_back(who + ":apply" + std::to_string(n->lParam)); break;
    case PSN_RESET: heard.push_back(who + ":reset"); break;
    case PSN_HELP: heard.push_back(who + ":help"); break;
    default: break;
    }
    return TRUE;
}

class PropertySheetTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PFDialogTemplate t;
        t.style = WS_CHILD | DS_CONTROL;
        t.cx = 200;
        t.cy = 100;
        t.caption = u"From the template";
        t.items = {{u"edit", u"", 100, WS_BORDER | WS_TABSTOP, 0, 10, 10, 80, 12}};
        pfRegisterDialogTemplate(module(), kFirst, t);
        // The second template reuses t and differs in height alone, 140 against 100.
        t.cy = 140;
        pfRegisterDialogTemplate(module(), kSecond, t);
        // Indices here and in the sheet's calls count from 0, the numbers in the log from 1: the
        // page with index 1 is "2" in heard. Pages 0 and 2 share one template.
        for (int i = 0; i < 3; ++i) {
            PROPSHEETPAGEW& p = pages[i];
            p.dwSize = sizeof p;
            // Help belongs to the first page alone, so a test can watch the Help button change as
            // the page turns.
            p.dwFlags = PSP_USETITLE | (i == 0 ? PSP_HASHELP : 0);
            p.hInstance = module();
            p.pszTemplate = MAKEINTRESOURCEW(i == 1 ? kSecond : kFirst);
            p.pszTitle = titles[i];
            p.pfnDlgProc = pageProc;
            p.lParam = i + 1;
        }
        header.dwSize = sizeof header;
        header.dwFlags = PSH_PROPSHEETPAGE;
        header.pszCaption = u"Sheet";
        header.nPages = 3;
        header.ppsp = pages;
        heard.clear();
        keepSecond = false;
    }
    void TearDown() override {
        // The handlers capture locals of the test body by reference, so none may stay installed
        // once the body has returned.
        pfSetPromptHandler(nullptr);
        pfUnregisterDialogTemplate(module(), kFirst);
        pfUnregisterDialogTemplate(module(), kSecond);
        WindowTest::TearDown();
    }
    static bool applyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, pfSheetApplyButton)); }
    // The sheet answers as a dialog does: the message's return value says whether it was handled,
    // and the handle itself is read from DWLP_MSGRESULT. An unhandled message gives a null page.
    static HWND currentPage(HWND sheet) {
        return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) ? GetWindowLongPtrW(sheet, DWLP_MSGRESULT) : 0);
    }

    const char16_t* titles[3] = {u"Graph", u"Series Axis", u"Text"};
    // The header points at this array, so both live in the fixture for the whole modal run. A test
    // may alter an entry before it calls PropertySheetW.
    PROPSHEETPAGEW pages[3]{};
    PROPSHEETHEADERW header{};
};

TEST_F(PropertySheetTest, PagesAreMadeWhenShownAndHearTurningApplyingAndOk) {
    header.nStartPage = 1;
    std::vector<std::string> atStart, afterApply;
    std::vector<std::u16string> tabs;
    // Each flag starts as the opposite of what is expected, so the checks fail if the handler
    // never runs.
    bool applyAtStart = true, applyAfterChange = false, applyAfterApply = true, helpOnSecond = true;
    pfSetPromptHandler([&](const PFPrompt& p) {
        HWND sheet = p.window;
        EXPECT_TRUE(pfIsPropertySheet(sheet));
        EXPECT_EQ(pfWindowText(sheet), u"Sheet");
        for (int t = 0; t < pfPropertySheetTabCount(sheet); ++t)
            tabs.push_back(pfPropertySheetPageTitle(sheet, pfPropertySheetPageOfTab(sheet, t)));
        atStart = heard;
        applyAtStart = applyEnabled(sheet);
        helpOnSecond = IsWindowEnabled(GetDlgItem(sheet, pfSheetHelpButton));
        SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(currentPage(sheet)), 0);
        applyAfterChange = applyEnabled(sheet);
        // Stands for a press of the Apply button. The shown page is first asked whether it may be
        // left, which is why "2:leave" comes before "2:apply0".
        SendMessageW(sheet, WM_COMMAND, pfSheetApplyButton, 0);
        afterApply = heard;
        applyAfterApply = applyEnabled(sheet);
        // The copies taken so far keep the start; from here the log holds just the turn, the help
        // and the final OK.
        heard.clear();
        SendMessageW(sheet, PSM_SETCURSEL, 0, 0);
        EXPECT_EQ(pfPropertySheetCurrentPage(sheet), 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet, pfSheetHelpButton)));
        SendMessageW(sheet, WM_COMMAND, pfSheetHelpButton, 0);
        return IDOK;
    });
    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_EQ(tabs, (std::vector<std::u16string>{u"Graph", u"Series Axis", u"Text"}));
    EXPECT_EQ(atStart, (std::vector<std::string>{"2:init", "2:active"})) << "only the start page is made";
    EXPECT_FALSE(applyAtStart);
    EXPECT_FALSE(helpOnSecond) << "the second page has no help";
    EXPECT_TRUE(applyAfterChange);
    EXPECT_EQ(afterApply, (std::vector<std::string>{"2:init", "2:active", "2:leave", "2:apply0"}));
    EXPECT_FALSE(applyAfterApply);
    // Turning to page 0 makes it at that moment, hence "1:init" after "2:leave". OK then asks the
    // shown page and applies to the pages already made, in page order. The third was never shown,
    // so it hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"2:leave", "1:init", "1:active", "1:help", "1:leave", "1:apply1",
                                               "2:apply1"}));
}

TEST_F(PropertySheetTest, APageThatKeepsItselfStaysAndCancelResetsWithoutApplying) {
    header.nStartPage = 1;
    keepSecond = true;
    int shownAfterTurn = -1;
    pfSetPromptHandler([&](const PFPrompt& p) {
        SendMessageW(p.window, PSM_SETCURSEL, 2, 0);
        shownAfterTurn = pfPropertySheetCurrentPage(p.window);
        return IDCANCEL;
    });
    EXPECT_EQ(PropertySheetW(&header), 0);
    EXPECT_EQ(shownAfterTurn, 1);
    // There is one "2:leave", from the refused turn: Cancel does not ask the page. No "3:" line
    // appears, since the refusal came before the third page was made.
    EXPECT_EQ(heard, (std::vector<std::string>{"2:init", "2:active", "2:leave", "2:reset"}));
}

TEST_F(PropertySheetTest, OkIsRefusedWhileTheShownPageKeepsItself) {
    header.nStartPage = 1;
    keepSecond = true;
    int asked = 0;
    pfSetPromptHandler([&](const PFPrompt&) {
        // The refusal is lifted on the second call, so the first OK fails and the second closes
        // the sheet.
        if (++asked == 2) keepSecond = false;
        return IDOK;
    });
    EXPECT_EQ(PropertySheetW(&header), 1);
    EXPECT_EQ(asked, 2) << "the first OK was refused and the driver asked again";
}

TEST_F(PropertySheetTest, TabsAreTakenOutAndPutBack) {
    std::vector<int> counts;
    int currentAfterHiding = -1;
    pfSetPromptHandler([&](const PFPrompt& p) {
        HWND sheet = p.window;
        pfShowPropertySheetPage(sheet, 1, FALSE);
        counts.push_back(pfPropertySheetTabCount(sheet));
        // With page 1 out, the strip holds pages 0 and 2, so the tab at position 1 is page 2.
        EXPECT_EQ(pfPropertySheetPageOfTab(sheet, 1), 2);
        // The 1 is a page index, not a tab position; taken as a position it would have turned to
        // page 2.
        SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
        EXPECT_EQ(pfPropertySheetCurrentPage(sheet), 0) << "a page out of the strip is not shown";
        // Page 0 is the one shown. Taking it out moves the sheet to the one page left in the
        // strip, page 2.
        pfShowPropertySheetPage(sheet, 0, FALSE);
        currentAfterHiding = pfPropertySheetCurrentPage(sheet);
        pfShowPropertySheetPage(sheet, 1, TRUE);
        pfShowPropertySheetPage(sheet, 0, TRUE);
        counts.push_back(pfPropertySheetTabCount(sheet));
        return IDCANCEL;
    });
    EXPECT_EQ(PropertySheetW(&header), 0);
    EXPECT_EQ(counts, (std::vector<int>{2, 3}));
    EXPECT_EQ(currentAfterHiding, 2);
}

TEST_F(PropertySheetTest, ASheetWithoutPagesOrTemplatesFails) {
    header.nPages = 0;
    EXPECT_EQ(PropertySheetW(&header), -1);
    // The count is restored so that the second failure can come from the template alone. The bad
    // one is on the last page while the sheet would start on the first, so the failure does not
    // wait for that page to be shown.
    header.nPages = 3;
    pages[2].pszTemplate = MAKEINTRESOURCEW(9999);
    EXPECT_EQ(PropertySheetW(&header), -1);
}

} // namespace
