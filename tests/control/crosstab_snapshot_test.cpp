// A crosstab being retrieved keeps showing the image its window had when the
// retrieve began, however often the window paints meanwhile (the owner's retrieve
// events among them); once the retrieve is over the window shows the new crosstab,
// also when the owner took the report down in its retrieve-end event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/window_record.h"
#include "control_fixture.h"
#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/window.h"
#include "scratch_database.h"
#include "tf_database.h"
#include "tf_retrieve.h"
#include "tf_window.h"

namespace {

using controltest::owner;

// SetUp creates the control at this size and pixels() reads the same area, so two images can be
// compared colour by colour.
constexpr int kWidth = 300, kHeight = 160;

// The scratch orders fall into two departments and the months 1 and 2, so a finished retrieve has
// cells to draw and its image can differ from the empty one.
constexpr const char16_t* kCrosstab =
    u"release 11;\r\ntabulaform(units=1 processing=4 crosstab.dynamic=yes)\r\n"
    u"table(column=(type=char(20) name=dept dbname=\"dept\")\r\n"
    u" column=(type=number name=amount dbname=\"amount\")\r\n"
    u" retrieve=\"select dept, placed, amount from orders\")\r\n"
    u"detail(height=20)\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"60\" name=dept)\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"0\" height=\"16\" width=\"40\" name=amount)\r\n"
    u"crosstab(band=foreground columns=\"month(placed)\" rows=\"dept\" values=\"sum(amount for crosstab)\""
    u" sourcenames=\"dept\")\r\n";

// The image is read row by row into 300 * 160 = 48000 colours, with pixel (x, y) at y * kWidth +
// x, so comparing two vectors compares two whole images.
std::vector<COLORREF> pixels(HWND window) {
    std::vector<COLORREF> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.push_back(pfWindowPixel(window, x, y));
    return out;
}

// UpdateWindow has the window paint before it returns. That matters inside a retrieve event, where
// the test runs no message loop that would deliver the paint later.
void repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

class CrosstabSnapshot : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(compile(kCrosstab), WS_VISIBLE, kWidth, kHeight);
        ASSERT_NE(control, nullptr);
        tfSetTrans(control, db.transaction());
        // Pending messages are worked off here, so the image a test takes first is that of a
        // settled window.
        pfRunUntilIdle();
    }
    void TearDown() override {
        // The hook may refer to locals of a test body that has already returned, so it goes before
        // DestroyWindow can raise further events.
        owner().hook = nullptr;
        if (control && IsWindow(control)) DestroyWindow(control);
        ControlTest::TearDown();
    }
    // As a member, the database is built before SetUp and outlives TearDown, so the control is
    // gone before its transaction is.
    controltest::ScratchDatabase db{"crosstabsnapshot",
                                    "create table orders(dept text, placed date, amount numeric);"
                                    "insert into orders values ('Sales', '2024-01-05', 10), "
                                    "('Sales', '2024-02-05', 20), ('Support', '2024-01-09', 5);"};
    HWND control = nullptr;
};

TEST_F(CrosstabSnapshot, TheWindowShowsItsFormerImageUntilTheRetrieveIsOver) {
    const std::vector<COLORREF> before = pixels(control);
    std::vector<std::vector<COLORREF>> seen;
    owner().hook = [&](uint16_t code, HWND from) {
        if (from == control && (code == TFN_RETRIEVESTART || code == TFN_RETRIEVEEND)) {
            repaint(control);
            seen.push_back(pixels(control));
        }
        return false;
    };
    ASSERT_GT(tfRetrieve(control, nullptr, 0), 0);
    // One image from the start event and one from the end event; a missing event would otherwise
    // let the loop below pass unnoticed.
    ASSERT_EQ(seen.size(), 2u);
    for (const std::vector<COLORREF>& image : seen) EXPECT_EQ(image, before);
    pfRunUntilIdle();
    const std::vector<COLORREF> after = pixels(control);
    EXPECT_NE(after, before);   // the crosstab's rows show
    // A full repaint must give the same image again, which shows that it comes from the new
    // crosstab and not from leftover pixels.
    repaint(control);
    EXPECT_EQ(pixels(control), after);
    EXPECT_EQ(tfRecordOfWindow(control)->crosstabSnapshot, nullptr);
}

TEST_F(CrosstabSnapshot, AReportTakenDownInItsRetrieveEndLeavesNoSnapshotBehind) {
    owner().hook = [&](uint16_t code, HWND from) {
        if (from == control && code == TFN_RETRIEVEEND) {
            DestroyWindow(control);
            // TearDown sees the null and does not destroy the window a second time.
            control = nullptr;
        }
        return false;
    };
    tfRetrieve(control, nullptr, 0);
    // The fixture's tear-down finds every GDI object gone.
}

}  // namespace
