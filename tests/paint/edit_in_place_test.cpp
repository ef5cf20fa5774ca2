// The edit styles operated in place and pictures named by values: a check box
// toggled through its values, a radio entry picked by key codes and points, a
// drop-down list shown below or above its owner and refused by the owner, and
// picture columns showing each row's own picture file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "paint/item_text.h"
#include "paint/paint_service.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "paint/view_geometry.h"
#include "platform/input.h"
#include "platform/metrics.h"
#include "rows/row_values.h"
#include "rows/table_rows.h"
#include "tests/paint/retrieved_report.h"
#include "tf_events.h"

namespace {

using painttest::Painted;
using painttest::RetrievedReport;

// The text of the primary item (1-based row and column).
std::string item(TFReportRecord* record, int32_t row, int32_t column) {
    const TFLoadedCell cell = tfHoldItem(tfTableRows(record->table)->primary, uint32_t(row - 1), uint32_t(column));
    char16_t* text = tfValueDataText(record, cell.get(), record->table->columns[column].type);
    std::string answer = zvshrUtf16ToUtf8(text);
    zvshrPoolFree(record->heap, text);
    return answer;
}

TFPaintService& serviceOf(const RetrievedReport& report) { return *tfPaintService(report.get()->reportObject); }

// The first column object of the detail band becomes the current item of row 0.
void makeCurrent(TFReportRecord* record, int32_t row = 0) {
    record->table->currentRow = row;
    record->table->editCurrent = 0;
}

TEST(CheckBoxToggle, CyclesOnOffOtherAndIgnoresCaseOnTheWay) {
    RetrievedReport report("tf_toggle", "create table t(flag text); insert into t values ('Y');",
                           u"tabulaform(units=1)\r\ndetail(height=24)\r\n"
                           u"table(column=(type=char(1) name=flag dbname=\"t.flag\")"
                           u" retrieve=\"SELECT t.flag FROM t\")\r\n"
                           u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"60\" tabsequence=10"
                           u" checkbox.text=\"Paid\" checkbox.on=\"y\" checkbox.off=\"n\" checkbox.other=\"?\")\r\n");
    ASSERT_TRUE(report.ok()) << report.error();
    TFReportRecord* r = report.get();
    makeCurrent(r);
    TFPaintService& service = serviceOf(report);
    // "Y" is on when toggled (case ignored) though it paints as off.
    const char* expected[] = {"n", "?", "y", "n"};
    for (const char* value : expected) {
        EXPECT_EQ(service.ToggleCheckBox(-1, -1), 0);
        EXPECT_EQ(item(r, 1, 1), value);
    }
    // A click outside the item changes nothing; inside it toggles.
    EXPECT_EQ(service.ToggleCheckBox(300, 200), 0);
    EXPECT_EQ(item(r, 1, 1), "n");
    RECT rect{};
    ASSERT_EQ(tfGetObjectRect(r, &rect, 0, r->detailBand->firstObject, false), 1);
    service.ToggleCheckBox(rect.left + 2, rect.top + 2);
    EXPECT_EQ(item(r, 1, 1), "?");
    // Read-only and print preview take no toggles.
    for (uint32_t flag : {uint32_t(TF_STATE1_READONLY), uint32_t(TF_STATE1_PRINT_PREVIEW)}) {
        r->state1 |= flag;
        service.ToggleCheckBox(-1, -1);
        EXPECT_EQ(item(r, 1, 1), "?");
        r->state1 &= ~flag;
    }
    // The text's rectangle lies right of the glyph, inside the item.
    RECT text = rect;
    ASSERT_EQ(service.GetCheckBoxTextRect(0, 0, &text), 1);
    EXPECT_GT(text.left, rect.left + 13);
    EXPECT_LE(text.right, rect.right);
}

TEST(RadioSelection, KeyCodesAndPoints) {
    const std::u16string definition =
        u"tabulaform(units=1)\r\ndetail(height=70)\r\n"
        u"table(column=(type=long name=choice dbname=\"t.choice\" values=\"A\t1/B\t2/C\t3/D\t4/E\t5/\")"
        u" retrieve=\"SELECT t.choice FROM t\")\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"60\" width=\"200\" tabsequence=10"
        u" radiobuttons.columns=2)\r\n";
    RetrievedReport report("tf_radio_select", "create table t(choice integer); insert into t values (5), (9);",
                           definition);
    ASSERT_TRUE(report.ok()) << report.error();
    TFReportRecord* r = report.get();
    makeCurrent(r);
    TFPaintService& service = serviceOf(report);
    // On the last entry, "next" changes nothing; "previous" goes back.
    service.SelectRadioButton(-2, -2);
    EXPECT_EQ(item(r, 1, 1), "5");
    service.SelectRadioButton(-1, -1);
    EXPECT_EQ(item(r, 1, 1), "4");
    service.SelectRadioButton(-3, 1);
    EXPECT_EQ(item(r, 1, 1), "2");
    // A point: the second column's first cell is entry 3 (rows of 20, columns of 100).
    service.SelectRadioButton(150, 5);
    EXPECT_EQ(item(r, 1, 1), "4");
    // With no entry matching, "next" picks the first.
    makeCurrent(r, 1);
    service.SelectRadioButton(-2, -2);
    EXPECT_EQ(item(r, 2, 1), "1");
}

// An owner window that answers event 0x917 with what the test asks.
int32_t gDropDownAnswer = 0;
int gDropDownHeard = 0;
LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == 0x917) {
        ++gDropDownHeard;
        tfSetRC(reinterpret_cast<HWND>(lParam), gDropDownAnswer, nullptr);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(DropDownList, ShownBelowOrAboveAndRefusedByTheOwner) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = ownerProc;
    cls.lpszClassName = u"tfdropdownowner";
    RegisterClassW(&cls);
    HWND parent = CreateWindowExW(0, cls.lpszClassName, u"", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, nullptr,
                                  nullptr, nullptr);
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(
        u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n", error, nullptr,
        0);
    ASSERT_NE(record, nullptr);
    HWND control = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent, 7, nullptr, record);
    ASSERT_NE(control, nullptr);
    tfSetEventFlags(control, 0x1000000, 0, nullptr);
    SetFocus(control);
    HWND owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 100, 100, 120, 20, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND list = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 120, 150, nullptr, nullptr, nullptr, nullptr);
    TFPaintService& service = *tfPaintService(record->reportObject);
    RECT placed{};

    service.ShowDropDownList(list, owner, 64);
    EXPECT_EQ(gDropDownHeard, 1);
    EXPECT_TRUE(IsWindowVisible(list));
    GetWindowRect(list, &placed);
    EXPECT_EQ(placed.top, 121);    // 1 below the owner
    EXPECT_EQ(placed.left, 98);    // 2 left of it
    service.ShowDropDownList(list, owner, 128);
    EXPECT_FALSE(IsWindowVisible(list));

    // Near the bottom of the work area the list opens above its owner.
    SetWindowPos(owner, nullptr, 100, 700, 120, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    service.ShowDropDownList(list, owner, 64);
    GetWindowRect(list, &placed);
    EXPECT_EQ(placed.bottom, 699);
    service.ShowDropDownList(list, owner, 128);

    // A nonzero answer to the event keeps the list hidden.
    gDropDownAnswer = 1;
    service.ShowDropDownList(list, owner, 64);
    EXPECT_EQ(gDropDownHeard, 3);
    EXPECT_FALSE(IsWindowVisible(list));
    gDropDownAnswer = 0;

    DestroyWindow(list);
    DestroyWindow(owner);
    DestroyWindow(parent);
}

// A BMP file of one pixel of the colour.
std::string writePicture(const std::string& stem, COLORREF colour) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()) + ".bmp")).string();
    const uint8_t bytes[58] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                               1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    return path;
}

TEST(PictureColumn, EachRowShowsThePictureItsValueNames) {
    const std::string red = writePicture("tf_red", RGB(255, 0, 0));
    const std::string blue = writePicture("tf_blue", RGB(0, 0, 255));
    const std::string schema = "create table t(pic text); insert into t values ('" + red + "'), ('" + blue +
                               "'), ('/no/such/file.bmp');";
    RetrievedReport report("tf_picture_column", schema.c_str(),
                           u"tabulaform(units=1 color=16777215)\r\ndetail(height=24)\r\n"
                           u"table(column=(type=char(200) name=pic dbname=\"t.pic\") retrieve=\"SELECT t.pic FROM t\")\r\n"
                           u"column(band=detail id=1 x=\"10\" y=\"2\" height=\"20\" width=\"30\" bitmapname=yes)\r\n");
    ASSERT_TRUE(report.ok()) << report.error();
    Painted image(report.window(), 400, 300);
    // The picture fills the object's box; no file name is drawn as text; a file that
    // does not load shows nothing.
    EXPECT_EQ(image.at(10, 2), RGB(255, 0, 0));
    EXPECT_EQ(image.at(39, 21), RGB(255, 0, 0));
    EXPECT_EQ(image.at(40, 12), RGB(255, 255, 255));
    EXPECT_EQ(image.at(25, 26 + 10), RGB(0, 0, 255));
    const RECT third = image.ink(RECT{0, 48, 400, 72});
    EXPECT_TRUE(IsRectEmpty(&third));
    // Not animated: nothing is kept for a later paint.
    EXPECT_EQ(report.get()->animationCount, 0);
    std::filesystem::remove(red);
    std::filesystem::remove(blue);
}

} // namespace

namespace {

// Black pixels of a drop-down arrow in the item's right end (inside the button: the
// current item's focus rectangle ends at the button's left edge).
bool showsDropDownButton(const RetrievedReport& report, int itemRight) {
    Painted image(report.window(), 400, 300);
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const RECT arrow = image.ink(RECT{itemRight - width + 2, 3, itemRight, 21}, RGB(0, 0, 0), true);
    return !IsRectEmpty(&arrow);
}

TEST(DropDownLook, OnlyTheFocusedCurrentItemUnlessUsedAsBorder) {
    const char* schema = "create table t(pick integer); insert into t values (1), (2);";
    for (const char16_t* protect : {u"0", u"1"}) {
        const std::u16string definition =
            u"tabulaform(units=1 color=16777215)\r\ndetail(height=24)\r\n"
            u"table(column=(type=long name=pick dbname=\"t.pick\" values=\"One\t1/Two\t2/\")"
            u" retrieve=\"SELECT t.pick FROM t\")\r\n"
            u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"20\" width=\"100\" tabsequence=10 protect=\"" +
            std::u16string(protect) + u"\" ddlb.limit=0)\r\n";
        RetrievedReport report("tf_dropdown_look", schema, definition);
        ASSERT_TRUE(report.ok()) << report.error();
        TFReportRecord* r = report.get();
        EXPECT_FALSE(showsDropDownButton(report, 100)) << "no current item";
        makeCurrent(r);
        SetFocus(report.window());
        EXPECT_EQ(showsDropDownButton(report, 100), protect[0] == u'0') << "protect " << char(protect[0]);
        // Without the focus it is text again.
        SetFocus(nullptr);
        EXPECT_FALSE(showsDropDownButton(report, 100));
        // "useasborder" shows the look on every row, focused or not.
        reinterpret_cast<TFColumnRecord*>(r->detailBand->firstObject)->editStyle |= 1u << 26;
        EXPECT_TRUE(showsDropDownButton(report, 100));
    }
}

} // namespace
