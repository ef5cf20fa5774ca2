// The host's property-page records: the record handed in at initialisation
// is found again by the page window, and only commands that change what the
// page holds mark it changed and tell the sheet once.
#include <gtest/gtest.h>

#include "host/shr/prop_page.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// The window procedure has no test object to write to, so it counts in a variable shared by the
// tests, which SetUp resets.
int changedMessages = 0;

LRESULT sheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PSM_CHANGED) ++changedMessages;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A popup window stands in for the sheet and a static child for the page, so a message the page
// sends to its parent arrives at sheetProc.
class PropPage : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = sheetProc;
        wc.lpszClassName = u"TestSheet";
        // The result is not looked at: a later test registers the same name again, and it leads to
        // the same procedure either way.
        RegisterClassW(&wc);
        sheet_ = CreateWindowExW(0, u"TestSheet", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        page_ = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 300, 200, sheet_, nullptr, nullptr, nullptr);
        // Reset after both windows exist, so nothing sent while they were created is counted.
        changedMessages = 0;
    }
    // Destroying the sheet also destroys its child page and the controls left on it.
    void TearDown() override { DestroyWindow(sheet_); }

    HWND control(const char16_t* cls, DWORD style) {
        return CreateWindowExW(0, cls, u"", WS_CHILD | style, 0, 0, 50, 20, page_, nullptr, nullptr, nullptr);
    }

    HWND sheet_ = nullptr, page_ = nullptr;
};

TEST_F(PropPage, KeepsTheRecordWithThePageUntilDone) {
    int record = 7;
    EXPECT_EQ(zvshrPropPageData(page_), nullptr);
    EXPECT_EQ(zvshrPropPageInit(page_, reinterpret_cast<LPARAM>(&record)), &record);
    EXPECT_EQ(zvshrPropPageData(page_), &record);
    // Without a page window there is nothing to attach the record to, so the answer is null
    // instead of the record.
    EXPECT_EQ(zvshrPropPageInit(nullptr, reinterpret_cast<LPARAM>(&record)), nullptr);
    zvshrPropPageDone(page_);
    EXPECT_EQ(zvshrPropPageData(page_), nullptr);
    EXPECT_EQ(zvshrPropPageIsChanged(page_), 0);
}

TEST_F(PropPage, CommandsThatChangeThePageMarkIt) {
    const struct {
        const char* name;
        const char16_t* cls;
        DWORD style;
        int code;
        bool changes;
    } cases[] = {
        {"edit text changed", u"edit", 0, EN_CHANGE, true},
        {"edit focus", u"edit", 0, EN_SETFOCUS, false},
        {"check box clicked", u"button", BS_AUTOCHECKBOX, BN_CLICKED, true},
        {"radio button clicked", u"button", BS_AUTORADIOBUTTON, BN_CLICKED, true},
        {"push button clicked", u"button", BS_PUSHBUTTON, BN_CLICKED, false},
        {"default button clicked", u"button", BS_DEFPUSHBUTTON, BN_CLICKED, false},
        {"list selection", u"listbox", 0, LBN_SELCHANGE, true},
        {"list double click", u"listbox", 0, LBN_DBLCLK, false},
        {"combo selection", u"combobox", CBS_DROPDOWNLIST, CBN_SELCHANGE, true},
        {"combo drop-down", u"combobox", CBS_DROPDOWNLIST, CBN_DROPDOWN, false},
        {"static", u"STATIC", 0, 0, false},
    };
    int record = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changedMessages = 0;
        // Starting the page again clears the mark a previous case left. Otherwise a marked page
        // would stay marked and the sheet would not be told again.
        zvshrPropPageInit(page_, reinterpret_cast<LPARAM>(&record));
        HWND ctl = control(c.cls, c.style);
        ASSERT_NE(ctl, nullptr);
        // The code sits in the high word and the control's handle in lParam. The code alone does
        // not decide: BN_CLICKED and the static's code are both 0, and a click counts for a check
        // box but not for a push button, so the control's class and style matter.
        EXPECT_EQ(zvshrPropPageCommand(page_, MAKEWPARAM(100, c.code), reinterpret_cast<LPARAM>(ctl)),
                  c.changes ? 1 : 0);
        EXPECT_EQ(zvshrPropPageIsChanged(page_), c.changes ? 1 : 0);
        EXPECT_EQ(changedMessages, c.changes ? 1 : 0);
        DestroyWindow(ctl);
    }
}

TEST_F(PropPage, TellsTheSheetOnceAndStartsOverWhenInitialisedAgain) {
    int record = 0;
    HWND edit = control(u"edit", 0);
    zvshrPropPageInit(page_, reinterpret_cast<LPARAM>(&record));
    // A menu command (no control) changes nothing.
    EXPECT_EQ(zvshrPropPageCommand(page_, MAKEWPARAM(100, 0), 0), 0);
    // The first change sets the mark and tells the sheet; the next two find the mark set and send
    // nothing.
    for (int i = 0; i < 3; ++i) zvshrPropPageCommand(page_, MAKEWPARAM(100, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
    EXPECT_EQ(changedMessages, 1);
    EXPECT_EQ(zvshrPropPageIsChanged(page_), 1);
    zvshrPropPageInit(page_, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(zvshrPropPageIsChanged(page_), 0);
    zvshrPropPageDone(page_);
    // A page that is done is not tracked.
    EXPECT_EQ(zvshrPropPageCommand(page_, MAKEWPARAM(100, EN_CHANGE), reinterpret_cast<LPARAM>(edit)), 0);
    EXPECT_EQ(changedMessages, 1);
}

// A page procedure as the criteria page uses the host: the record arrives with
// WM_INITDIALOG, commands go to the host first, the page is done at WM_DESTROY.
INT_PTR pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Each message maps to one host call: the record is attached before the page is used and let
    // go while the window is being destroyed.
    case WM_INITDIALOG: zvshrPropPageInit(page, lParam); return TRUE;
    case WM_COMMAND: zvshrPropPageCommand(page, wParam, lParam); return TRUE;
    case WM_DESTROY: zvshrPropPageDone(page); return FALSE;
    default: return FALSE;
    }
}

TEST_F(PropPage, TypingIntoAPageEditChangesIt) {
    // The address of a static is unique in the process, which makes it a usable module handle for
    // keeping the template apart from others.
    static char module;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&module);
    PFDialogTemplate t;
    // The template describes a child without a frame of its own, so the page sits inside the sheet
    // like a real property page.
    t.style = WS_CHILD | DS_CONTROL;
    t.cx = 150;
    t.cy = 60;
    t.items = {{u"edit", u"", 101, WS_TABSTOP, 0, 5, 5, 100, 12}};
    pfRegisterDialogTemplate(instance, 900, t);
    int record = 0;
    ShowWindow(sheet_, SW_SHOW);
    HWND page =
        CreateDialogParamW(instance, MAKEINTRESOURCEW(900), sheet_, pageProc, reinterpret_cast<LPARAM>(&record));
    ASSERT_NE(page, nullptr);
    // WM_INITDIALOG is handled before CreateDialogParamW returns, so the record is already
    // attached here.
    EXPECT_EQ(zvshrPropPageData(page), &record);
    EXPECT_EQ(zvshrPropPageIsChanged(page), 0);
    SetFocus(GetDlgItem(page, 101));
    // Two typed letters change the text twice, yet the sheet hears of it once.
    pfType(u"ab");
    EXPECT_EQ(zvshrPropPageIsChanged(page), 1);
    EXPECT_EQ(changedMessages, 1);
    DestroyWindow(page);
    // The window is gone and its handle is used as a mere lookup key; WM_DESTROY has already
    // dropped the record.
    EXPECT_EQ(zvshrPropPageData(page), nullptr);
    // The registration is not tied to the window, so it has to be taken back separately.
    pfUnregisterDialogTemplate(instance, 900);
}

}  // namespace
