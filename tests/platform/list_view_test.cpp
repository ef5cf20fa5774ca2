/*
 * Image lists and the list view's icon view: images copied, replaced and drawn
 * through their masks; items with texts, images and states, the one selection of
 * a single-selection view by click and keys told as LVN_ITEMCHANGED, colours,
 * and the image list the view owns going with it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/image_list.h"
#include "platform/list_view.h"
#include "tests/platform/window_fixture.h"

namespace {

// A 32 x 32 icon of one colour whose left half shows through.
HICON halfIcon(uint32_t argb) {
    // Both arrays run row by row, 32 * 32 = 1024 entries each. Columns 0 to 15 get a mask of 1 and
    // columns 16 to 31 keep 0, so a test that samples columns 8 and 24 stays well away from the
    // seam.
    std::vector<uint32_t> pixels(32 * 32, argb);
    std::vector<uint8_t> mask(32 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) mask[size_t(y * 32 + x)] = 1;
    return pfCreateIconFromPixels(32, 32, pixels.data(), mask.data(), false, TRUE, 0, 0);
}

// A 40 x 40 memory DC painted white, so that a pixel nobody drew reads as white. The members are
// initialised in the order they are declared and each one uses those before it, so the order of
// these four lines matters.
struct Canvas {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC and not from the new memory DC, which still holds its one-bit
    // default bitmap and would give a monochrome one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    HGDIOBJ old = SelectObject(dc, bitmap);
    Canvas() {
        // The screen DC served only to create the other two, so it goes back at once.
        ReleaseDC(nullptr, screen);
        RECT all{0, 0, 40, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        // The first bitmap goes back in before the deletes, because GDI does not delete a bitmap
        // that is still selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

TEST(ImageListTest, IconsAreCopiedReplacedAndDrawnThroughTheirMasks) {
    // Taken first, so that the checks at the end compare against whatever was alive before this
    // test.
    const int gdiBefore = pfLiveGdiObjectCount(), iconsBefore = pfLiveIconCount();
    HIMAGELIST list = ImageList_Create(32, 32, ILC_MASK | ILC_COLOR32, 17, 0);
    ASSERT_TRUE(list);
    HICON red = halfIcon(0xFFFF0000), blue = halfIcon(0xFF0000FF);
    // Index -1 appends and returns the new index, so the same icon added twice gives images 0 and
    // 1. An index in range replaces that image and returns it.
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, red), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, red), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, blue), 1);
    EXPECT_EQ(ImageList_ReplaceIcon(list, 5, blue), -1) << "no image 5 to replace";
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    DestroyIcon(red);
    DestroyIcon(blue);   // the list keeps copies of its own
    {
        // The canvas lives in a block of its own, so its DC and bitmap are gone before the object
        // counts are compared.
        Canvas c;
        EXPECT_TRUE(ImageList_Draw(list, 1, c.dc, 4, 4, ILD_NORMAL));
        // The image starts at x = 4, so x = 28 is its column 24 in the opaque half, and x = 12 is
        // column 8 in the masked half.
        EXPECT_EQ(GetPixel(c.dc, 4 + 24, 20), RGB(0, 0, 255));
        EXPECT_EQ(GetPixel(c.dc, 4 + 8, 20), RGB(255, 255, 255)) << "the masked half shows the paper";
        EXPECT_TRUE(ImageList_Draw(list, 0, c.dc, 4, 4, ILD_NORMAL));
        EXPECT_EQ(GetPixel(c.dc, 4 + 24, 20), RGB(255, 0, 0));
        // With two images the valid indices are 0 and 1; 2 is the first one out of range.
        EXPECT_FALSE(ImageList_Draw(list, 2, c.dc, 0, 0, ILD_NORMAL));
    }
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(pfLiveIconCount(), iconsBefore);
    EXPECT_EQ(pfLiveGdiObjectCount(), gdiBefore);
    EXPECT_EQ(pfLiveImageListCount(), 0);
}

class ListViewTest : public pftest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = makeTop("parent", 300, 300);
        // The structure behind lParam belongs to the sender and is good only while the message is
        // handled, so each notification is copied into the list.
        pftest::setHook([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
            if (message == WM_NOTIFY && int(reinterpret_cast<const NMHDR*>(lParam)->code) == LVN_ITEMCHANGED)
                changes.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return false;
        });
        // The style lacks LVS_SHAREIMAGELISTS, so the view takes ownership of the list set below
        // and the fixture must not destroy it. The id 1501 comes back as idFrom in the
        // notifications.
        view = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SINGLESEL, 0, 0, 240, 100,
                               parent, reinterpret_cast<HMENU>(1501), nullptr, nullptr);
        images = ImageList_Create(32, 32, ILC_MASK, 4, 0);
        HICON icon = halfIcon(0xFF00FF00);
        ImageList_ReplaceIcon(images, -1, icon);
        DestroyIcon(icon);
        SendMessageW(view, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
        for (int i = 0; i < 7; ++i) {
            // The item points into this string, whose buffer has to last until the insert message
            // returns. For i = 3 the item is "Type D" with parameter 103.
            std::u16string name = u"Type " + std::u16string(1, char16_t(u'A' + i));
            LVITEMW item{LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, i, 0, 0, 0, name.data(), 0, 0, LPARAM(100 + i)};
            SendMessageW(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    // Starting from -1 searches from the first item; the answer is -1 when nothing is selected.
    int selected() { return int(SendMessageW(view, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); }
    // Only bits named in stateMask are changed, so mask and state carry the same two bits here to
    // switch both on.
    void setSelected(int i) {
        LVITEMW state{};
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(view, LVM_SETITEMSTATE, WPARAM(i), reinterpret_cast<LPARAM>(&state));
    }
    HWND parent = nullptr, view = nullptr;
    HIMAGELIST images = nullptr;
    std::vector<NMLISTVIEW> changes;
};

TEST_F(ListViewTest, ItemsKeepTheirTextImageAndParameter) {
    EXPECT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 7);
    char16_t text[32] = {};
    // The image index starts at -5, a value no item has, so reading 0 afterwards proves that the
    // view filled it in.
    LVITEMW item{LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 3, 0, 0, 0, text, 32, -5, 0};
    ASSERT_TRUE(SendMessageW(view, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::u16string(text), u"Type D");
    EXPECT_EQ(item.iImage, 0);
    EXPECT_EQ(item.lParam, 103);
    EXPECT_EQ(selected(), -1);
    SendMessageW(view, LVM_SETBKCOLOR, 0, LPARAM(RGB(1, 2, 3)));
    EXPECT_EQ(COLORREF(SendMessageW(view, LVM_GETBKCOLOR, 0, 0)), RGB(1, 2, 3));
    SendMessageW(view, LVM_SETTEXTBKCOLOR, 0, LPARAM(CLR_NONE));
    EXPECT_EQ(COLORREF(SendMessageW(view, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
}

TEST_F(ListViewTest, OneItemIsSelectedAndEveryChangeIsTold) {
    setSelected(2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].iItem, 2);
    EXPECT_EQ(changes[0].uNewState, UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(changes[0].uOldState, 0u);
    EXPECT_EQ(changes[0].lParam, 102);
    EXPECT_EQ(changes[0].hdr.idFrom, 1501u);
    changes.clear();
    setSelected(5);
    ASSERT_EQ(changes.size(), 2u) << "the old item's loss first, then the new one";
    EXPECT_EQ(changes[0].iItem, 2);
    EXPECT_EQ(changes[0].uNewState, 0u);
    EXPECT_EQ(changes[1].iItem, 5);
    EXPECT_EQ(selected(), 5);
    changes.clear();
    setSelected(5);
    EXPECT_TRUE(changes.empty()) << "no change, nothing told";
}

TEST_F(ListViewTest, AClickAndTheArrowKeysSelect) {
    RECT cell{}, first{};
    ASSERT_TRUE(SendMessageW(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
    // The number of items in a row depends on the cell width the view chooses, so it is counted:
    // items whose top equals that of item 0 are in the first row.
    int perRow = 0;
    for (int i = 0; i < 7; ++i) {
        SendMessageW(view, LVM_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&cell));
        if (cell.top == first.top) ++perRow;
    }
    // The steps below need item 1 in the first row, for Left to go from 1 to 0 and for Down to
    // have a row to skip.
    ASSERT_GE(perRow, 2);
    SendMessageW(view, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    pfClick(view, (cell.left + cell.right) / 2, cell.top + 10);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(GetFocus(), view);
    pfPressKey(VK_LEFT);
    EXPECT_EQ(selected(), 0);
    pfPressKey(VK_DOWN);
    EXPECT_EQ(selected(), perRow) << "the item below";
    // The last row lies below the 100 pixels shown: choosing it scrolls to it.
    pfPressKey(VK_END);
    EXPECT_EQ(selected(), 6);
    // The rectangle is in client coordinates and so moves with scrolling; once item 6 is in view
    // it has to lie between 0 and the client height.
    ASSERT_TRUE(SendMessageW(view, LVM_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&cell)));
    RECT client{};
    GetClientRect(view, &client);
    EXPECT_LE(cell.bottom, client.bottom);
    EXPECT_GE(cell.top, 0);
    pfPressKey(VK_HOME);
    EXPECT_EQ(selected(), 0);
    SendMessageW(view, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(cell.top, 0);
}

TEST_F(ListViewTest, TheViewDestroysTheImageListItDoesNotShare) {
    // The list from SetUp was handed to the view, so destroying the view alone has to bring the
    // count to zero.
    DestroyWindow(view);
    EXPECT_EQ(pfLiveImageListCount(), 0);
}

} // namespace
