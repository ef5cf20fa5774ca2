/*
 * The host's pieces of the graph pages: its property sheet answering the page
 * messages, its list-view class, and the line-style, font and colour boxes with
 * their entries, item data and drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/shr/colour_combo.h"
#include "host/shr/font_list.h"
#include "host/shr/line_style_combo.h"
#include "host/shr/property_sheet_host.h"
#include "host/shr/wstr.h"
#include "platform/icon.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "platform/syscolors.h"
#include "platform/window.h"
#include "tests/host/draw_canvas.h"

namespace {

// Drives the graph pages' controls by window messages and reads back what they hold: entry texts,
// item data, selection and drawn pixels. The box tests fill the fixture's combo through an init or
// fill call, list it with entries, and draw by handing a record from drawRecord to the draw
// function. The sheet tests work from a prompt handler, which runs while the sheet is open and
// whose answer closes it. Counts of live windows, icons and image lists show whether things were
// freed. In entries each buffer has one unit more than the text for the terminator, which is then
// dropped.
std::vector<std::u16string> entries(HWND combo) {
    std::vector<std::u16string> out;
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::u16string t(size_t(SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(i), 0)) + 1, u'\0');
        SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(t.data()));
        t.pop_back();
        out.push_back(t);
    }
    return out;
}

// The member order matters: combo is created as a child of parent, so parent has to come first.
// Destroying parent takes its children along, and the destructor then expects no live window at
// all, so a test must make its windows under parent or destroy them itself.
struct GraphBoxes : ::testing::Test {
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, u"combobox", u"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 0, 0, 120, 100, parent, nullptr, nullptr, nullptr);
    ~GraphBoxes() override {
        DestroyWindow(parent);
        EXPECT_EQ(pfLiveWindowCount(), 0);
    }
    // Builds by hand the record an owner-drawn box sends with WM_DRAWITEM. The item data is read
    // from the box, so the box must be filled first. The rectangle covers the 100 by 16 canvases
    // used here, and the canvas must outlive the record, which holds only its device context.
    DRAWITEMSTRUCT drawRecord(DrawCanvas& canvas, int item) {
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_COMBOBOX;
        d.itemID = UINT(item);
        d.hwndItem = combo;
        d.hDC = canvas.dc();
        d.rcItem = RECT{0, 0, 100, 16};
        d.itemData = ULONG_PTR(SendMessageW(combo, CB_GETITEMDATA, WPARAM(item), 0));
        return d;
    }
};

TEST_F(GraphBoxes, TheLineStyleBoxHoldsNoLineAndTheFiveStylesEachDrawnAsItsLine) {
    EXPECT_EQ(zvshrLineStyleComboInit(combo), 6);
    EXPECT_EQ(entries(combo),
              (std::vector<std::u16string>{u"(None)", u"Solid", u"Dash", u"Dot", u"Dash-Dot", u"Dash-Dot-Dot"}));
    // Item data equals the index, 0 for no line up to 5 for the last style.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, WPARAM(i), 0), i);
    // Along the middle row: the solid line leaves no gap, the dash some, no line no ink.
    auto inked = [&](int item) {
        DrawCanvas canvas(100, 16, GetSysColor(COLOR_WINDOW));
        DRAWITEMSTRUCT d = drawRecord(canvas, item);
        EXPECT_TRUE(zvshrLineStyleComboDrawItem(&d));
        int n = 0;
        // Columns 4 to 95 make 92 pixels, so a count of 92 means an unbroken line; row 8 is the
        // middle of a height of 16. The margin of 4 on each side is left out of the count.
        for (int x = 4; x < 96; ++x) n += canvas.at(x, 8) == GetSysColor(COLOR_WINDOWTEXT);
        return n;
    };
    const int solid = inked(1), dash = inked(2), dot = inked(3);
    EXPECT_EQ(solid, 92);
    EXPECT_GT(dash, 20);
    EXPECT_LT(dash, solid);
    EXPECT_LT(dot, dash);
    EXPECT_GT(dot, 0);
}

TEST_F(GraphBoxes, TheFontListOffersTheMachinesFamiliesSortedAndTheSizes) {
    ZVFontList* fonts = zvshrFontListCreate();
    ASSERT_TRUE(fonts) << "the machine's fontconfig knows fonts";
    const int count = zvshrFontListFillCombo(fonts, combo);
    EXPECT_GT(count, 0);
    std::vector<std::u16string> names = entries(combo);
    // The order ignores case, so the check has to compare in the same way; a plain comparison
    // would put all capitals before small letters.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_NE(std::find(names.begin(), names.end(), u"DejaVu Sans"), names.end());
    // The lookup ignores case too, and the answer is the entry's index in the box, which also
    // becomes the selection.
    const int at = zvshrFontListSetCurrent(fonts, combo, u"dejavu sans");
    EXPECT_EQ(names[size_t(at)], u"DejaVu Sans");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), at);
    EXPECT_EQ(zvshrFontListSetCurrent(fonts, combo, u"No Such Face"), -1);
    MEASUREITEMSTRUCT m{};
    EXPECT_TRUE(zvshrFontListMeasureItem(fonts, &m, 6, 13));
    EXPECT_EQ(m.itemHeight, 13u);
    HWND sizes = CreateWindowExW(0, u"combobox", u"", WS_CHILD | CBS_SIMPLE, 0, 0, 40, 100, parent, nullptr, nullptr,
                                 nullptr);
    EXPECT_EQ(zvshrFontListFillSizes(sizes), 16);
    const std::vector<std::u16string> points = entries(sizes);
    EXPECT_EQ(points.front(), u"8");
    EXPECT_EQ(points.back(), u"72");
    // The item data is the point size itself and not the index: entry 4 carries 12.
    EXPECT_EQ(SendMessageW(sizes, CB_GETITEMDATA, 4, 0), 12);
    zvshrFontListDestroy(fonts);
}

TEST_F(GraphBoxes, ColourBoxesCarryGraphColourValuesAndTheBackgroundBoxStartsTransparent) {
    const int texts = zvshrColorComboInit(combo, 0);
    std::vector<std::u16string> names = entries(combo);
    EXPECT_EQ(names.front(), u"Black");
    EXPECT_EQ(std::count(names.begin(), names.end(), u"Transparent"), 0);
    // Filling a box again replaces its entries. The result is one more than before, for the
    // Transparent entry at the front.
    EXPECT_EQ(zvshrColorComboInit(combo, ZVSHR_COLOR_BACKGROUND), texts + 1);
    names = entries(combo);
    EXPECT_EQ(names.front(), u"Transparent");
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), ZVSHR_COLOR_TRANSPARENT);
    // System colours by their flag bits, named colours by their RGB.
    const int window = zvshrColorComboSelect(combo, 0x40000000);
    EXPECT_EQ(names[size_t(window)], u"Window Background");
    // A colour value has red in its lowest byte, so 0x0000FF is red and not blue.
    const int red = zvshrColorComboSelect(combo, 0x0000FF);
    EXPECT_EQ(names[size_t(red)], u"Red");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), red);
    const int custom = zvshrColorComboSelect(combo, 0x123456);
    // The box held texts + 1 entries, with indexes 0 to texts, so an added one lands on texts + 1.
    // Had the second init kept the first one's entries, this index would be far higher.
    EXPECT_EQ(custom, texts + 1) << "a colour the box lacks comes at its end";
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, WPARAM(custom), 0), 0x123456);
    // The swatch of a system colour shows the colour as it is now.
    DrawCanvas canvas(100, 16);
    // Count the digits: 0x4000000 is bit 26, the button face, while 0x40000000 above is bit 30,
    // the window background.
    DRAWITEMSTRUCT d = drawRecord(canvas, zvshrColorComboSelect(combo, 0x4000000));
    EXPECT_TRUE(zvshrColorComboDrawItem(&d));
    EXPECT_EQ(canvas.at(8, 8), GetSysColor(COLOR_BTNFACE));
}

// The host's sheet: a page learns its index, and pages come and go from the strip.
LONG_PTR hostPageProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(GraphBoxes, TheHostSheetAnswersThePageMessages) {
    // The handle is a made-up number that serves only as a key: the template is registered under
    // it with the id 77, and the pages name the same pair.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x8282));
    PFDialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL;
    t.cx = 100;
    t.cy = 60;
    pfRegisterDialogTemplate(module, 77, t);
    const char16_t* titles[] = {u"Graph", u"Series Axis", u"Category Axis"};
    PROPSHEETPAGEW pages[3]{};
    for (int i = 0; i < 3; ++i) pages[i] = PROPSHEETPAGEW{sizeof(PROPSHEETPAGEW), PSP_USETITLE, module, MAKEINTRESOURCEW(77),
                                                          nullptr, titles[i], hostPageProc, 0, nullptr, nullptr};
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.nPages = 3;
    header.ppsp = pages;
    // Neither a real index nor the usual -1 for "not found", so a handler that did not run would
    // show in the check below.
    LRESULT index = -2;
    int tabsAfterHide = 0, tabsAfterShow = 0;
    // Runs while zvshrPropertySheet is waiting, and stores its findings in the test's locals by
    // reference; they are compared after the sheet has closed.
    pfSetPromptHandler([&](const PFPrompt& p) {
        // The sheet answers this message as a dialog procedure does: the return value only says
        // that it was handled, and the page's handle is fetched from DWLP_MSGRESULT.
        HWND page = pfPropertySheetCurrentPage(p.window) == 0 && SendMessageW(p.window, PSM_GETCURRENTPAGEHWND, 0, 0)
                        ? reinterpret_cast<HWND>(GetWindowLongPtrW(p.window, DWLP_MSGRESULT))
                        : nullptr;
        index = SendMessageW(p.window, ZVSHR_SHEET_PAGE_INDEX, 0, reinterpret_cast<LPARAM>(page));
        // The page is named by its index, here the middle one of three, so the strip goes from 3
        // tabs to 2 and back to 3.
        SendMessageW(p.window, ZVSHR_SHEET_PAGE_HIDE, 1, 0);
        tabsAfterHide = pfPropertySheetTabCount(p.window);
        SendMessageW(p.window, ZVSHR_SHEET_PAGE_SHOW, 1, 0);
        tabsAfterShow = pfPropertySheetTabCount(p.window);
        return IDOK;
    });
    EXPECT_EQ(zvshrPropertySheet(&header), 1);
    pfSetPromptHandler(nullptr);
    pfUnregisterDialogTemplate(module, 77);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(tabsAfterHide, 2);
    EXPECT_EQ(tabsAfterShow, 3);
}

TEST_F(GraphBoxes, TheHostListViewIsThePlatformsUnderItsName) {
    HWND view = CreateWindowExW(0, ZVSHR_LIST_VIEW_CLASS, u"", WS_CHILD | LVS_ICON | LVS_SINGLESEL, 0, 0, 200, 100,
                                parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(view);
    HIMAGELIST images = zvshrImageListCreate(32, 32, ILC_MASK, 1, 0);
    SendMessageW(view, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    // An array and not a literal, since the item's text pointer is not const.
    char16_t name[] = u"Area";
    LVITEMW item{LVIF_TEXT, 0, 0, 0, 0, name, 0, 0, 0};
    EXPECT_EQ(SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 1);
    // The view owns the image list it was given, so destroying the view must free the list too;
    // the test does not do so itself.
    DestroyWindow(view);
    EXPECT_EQ(pfLiveImageListCount(), 0);
}

// A page as the graph pages are made: a gallery of icons and an owner-drawn box.
LONG_PTR galleryPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        HWND view = CreateWindowExW(0, ZVSHR_LIST_VIEW_CLASS, u"", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL, 0, 0,
                                    150, 80, page, nullptr, nullptr, nullptr);
        HIMAGELIST images = zvshrImageListCreate(32, 32, ILC_MASK | ILC_COLOR32, 17, 0);
        std::vector<uint32_t> pixels(32 * 32, 0xFF336699);
        HICON icon = pfCreateIconFromPixels(32, 32, pixels.data(), nullptr, false, TRUE, 0, 0);
        // Index -1 appends, so the one icon fills all 17 places. The list keeps its own images,
        // which is why the icon can be destroyed right after the loop.
        for (int i = 0; i < 17; ++i) zvshrImageListReplaceIcon(images, -1, icon);
        DestroyIcon(icon);
        SendMessageW(view, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        HWND styles = CreateWindowExW(0, u"combobox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                      0, 90, 100, 80, page, nullptr, nullptr, nullptr);
        zvshrLineStyleComboInit(styles);
        // Entry 2 is Dash; with a selection the closed box has an item to draw, which brings
        // WM_DRAWITEM to this page.
        SendMessageW(styles, CB_SETCURSEL, 2, 0);
        (void)lParam;
        return TRUE;
    }
    if (message == WM_DRAWITEM) return zvshrLineStyleComboDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return FALSE;
}

TEST_F(GraphBoxes, FiftySheetsOpenedAndClosedLeaveNothingBehind) {
    HINSTANCE module = reinterpret_cast<HINSTANCE>(uintptr_t(0x8283));
    PFDialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL;
    t.cx = 120;
    t.cy = 120;
    pfRegisterDialogTemplate(module, 78, t);
    PROPSHEETPAGEW pages[2]{};
    for (PROPSHEETPAGEW& p : pages)
        p = PROPSHEETPAGEW{sizeof(PROPSHEETPAGEW), PSP_USETITLE, module, MAKEINTRESOURCEW(78), nullptr, u"Graph",
                           galleryPageProc, 0, nullptr, nullptr};
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.nPages = 2;
    header.ppsp = pages;
    // The counts are taken with the fixture's two windows already there, so the test compares
    // against them and not against zero.
    const int windows = pfLiveWindowCount(), gdi = pfLiveGdiObjectCount(), icons = pfLiveIconCount();
    pfSetPromptHandler([](const PFPrompt& p) {
        SendMessageW(p.window, PSM_SETCURSEL, 1, 0);   // both pages made
        // Lets waiting messages be handled before the sheet closes, so that the cycle covers more
        // than creating and destroying.
        pfRunUntilIdle();
        return IDCANCEL;
    });
    // Cancelling makes the call answer 0, where OK gave 1. Over 50 rounds with two pages each, one
    // icon lost per page would leave 100 behind.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(zvshrPropertySheet(&header), 0);
    pfSetPromptHandler(nullptr);
    pfUnregisterDialogTemplate(module, 78);
    EXPECT_EQ(pfLiveWindowCount(), windows);
    EXPECT_EQ(pfLiveGdiObjectCount(), gdi);
    EXPECT_EQ(pfLiveIconCount(), icons);
    EXPECT_EQ(pfLiveImageListCount(), 0);
}

} // namespace
