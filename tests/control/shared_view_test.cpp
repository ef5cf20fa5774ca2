// Shown reports and shared or applied rows: a shown sharer lays out and edits the
// rows it shares; before the owner's rows are written, the sharer's pending text is
// accepted into the shared row, and a text the sharer refuses stops it; rows that
// come with applied changes are laid out in the report and in its sharers, and a
// shown report runs on a table replaced by Modify.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/input.h"
#include "platform/prompt.h"
#include "rows/row_sharing.h"
#include "sharing/change_blob.h"
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_datastore.h"

namespace {

using controltest::ControlTest;

const char16_t* kReport =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\" validation=\"len(gettext()) < 5\" validationmsg=\"Long\")"
    u" column=(type=char(10) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"18\" width=\"60\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"2\" height=\"18\" width=\"60\" tabsequence=20)\r\n";

class SharedView : public ControlTest {
protected:
    void TearDown() override {
        if (control && IsWindow(control)) DestroyWindow(control);
        if (owner) DS_Destroy(owner);
        pfResetInput();
        ControlTest::TearDown();
    }
    // A window-less owner with two rows, shown through a sharer whose first item is
    // current and focused.
    // A window-less report of the columns with new rows, as a change block.
    std::vector<unsigned char> newRows(int count) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        TFReportRecord* sender = tfCompile(kReport, error, nullptr, 0);
        EXPECT_EQ(tfSetUpWindowless(sender), 1);
        for (int i = 0; i < count; ++i) {
            const std::u16string a = u"n" + std::u16string(1, char16_t(u'0' + i));
            DS_SetItem(sender, DS_InsertRow(sender, 0), 1, a.c_str(), 1);
        }
        void* block = nullptr;
        int32_t rows = 0;
        const int32_t size = tfBuildChangeBlob(sender, &block, &rows);
        EXPECT_GT(size, 0);
        std::vector<unsigned char> bytes(static_cast<unsigned char*>(block), static_cast<unsigned char*>(block) + size);
        tfFreeChangeBlock(sender, block);
        DS_Destroy(sender);
        return bytes;
    }
    void show() {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        owner = tfCompile(kReport, error, nullptr, 0);
        ASSERT_NE(owner, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(owner), 1);
        for (const char16_t* a : {u"x1", u"x2"}) {
            const int32_t row = DS_InsertRow(owner, 0);
            ASSERT_EQ(DS_SetItem(owner, row, 1, a, 1), 0);
        }
        sharer = compile(kReport);
        ASSERT_NE(sharer, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(sharer, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(tfShareRows(owner, sharer), 0);
        SetFocus(control);
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
        pfRunUntilIdle();
    }
    std::string ownerItem(int32_t row) {
        char16_t out[32] = {};
        DS_GetItemFormatted(owner, row, 1, out, 32);
        return zvshrUtf16ToUtf8(out);
    }
    void type(const char16_t* text) {
        pfPressKey(VK_END, false);
        pfType(text);
        pfRunUntilIdle();
    }

    TFReportRecord* owner = nullptr;
    TFReportRecord* sharer = nullptr;
    HWND control = nullptr;
};

TEST_F(SharedView, TheSharersPendingTextReachesTheOwnersRow) {
    show();
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1) << "nothing pending";
    type(u"y");
    EXPECT_NE(sharer->editFlags & TF_EDIT_TEXT_CHANGED, 0u) << "the sharer shows the rows and takes the edit";
    EXPECT_EQ(ownerItem(1), "x1");
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1);
    EXPECT_EQ(ownerItem(1), "x1y");
    EXPECT_EQ(ownerItem(2), "x2");
}

TEST_F(SharedView, ATextTheSharerRefusesStopsTheAccept) {
    show();
    std::vector<std::u16string> boxes;
    PFPromptHandler before = pfSetPromptHandler([&](const PFPrompt& p) {
        boxes.push_back(p.text);
        return 1;
    });
    type(u"long");
    EXPECT_EQ(tfAcceptTextInSharers(owner), 0);
    pfSetPromptHandler(before);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ownerItem(1), "x1");
}

TEST_F(SharedView, AppliedRowsAreLaidOutInTheReportAndInItsSharers) {
    show();
    std::vector<unsigned char> block = newRows(3);
    // Through the sharer the rows go to the owner (rows 1 and 2 by their identifiers,
    // the third added), and the sharer shows them.
    ASSERT_EQ(tfApplyChangeBlob(sharer, block.data(), uint32_t(block.size())), 0);
    EXPECT_EQ(DS_RowCount(owner), 3);
    EXPECT_EQ(ownerItem(3), "n2");
    EXPECT_EQ(sharer->table->firstVisibleRow, 0);
    EXPECT_EQ(sharer->table->lastVisibleRow, 2);
    // A shown report alone lays out what it takes.
    DestroyWindow(control);
    control = nullptr;
    TFReportRecord* alone = compile(kReport);
    ASSERT_NE(alone, nullptr);
    control = makeControl(alone, WS_VISIBLE, 400, 200);
    pfRunUntilIdle();
    ASSERT_EQ(tfApplyChangeBlob(alone, block.data(), uint32_t(block.size())), 0);
    EXPECT_EQ(alone->table->lastVisibleRow, 2);
}

// A shown report whose table is replaced lays out and edits the new rows: the
// column object of "b" follows its column to the first place.
TEST_F(SharedView, AShownReportRunsOnAReplacedTable) {
    TFReportRecord* shown = compile(kReport);
    ASSERT_NE(shown, nullptr);
    ShowWindow(ownerWindow, SW_SHOW);
    control = makeControl(shown, WS_VISIBLE, 400, 200);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(DS_InsertRow(shown, 0), 1);
    char16_t* error = tfModifyReport(shown, u"table(column=(type=char(10) name=b dbname=\"t.b\")"
                                            u" column=(type=long name=n dbname=\"t.n\"))");
    EXPECT_EQ(error, nullptr);
    tfReportTextFree(shown, error);
    EXPECT_EQ(DS_RowCount(shown), 0);
    for (const char16_t* b : {u"p", u"q"}) ASSERT_EQ(DS_SetItem(shown, DS_InsertRow(shown, 0), 1, b, 1), 0);
    pfRunUntilIdle();
    SetFocus(control);
    ASSERT_EQ(tfSetCurrentRowCol(control, 2, 1), 0);
    pfRunUntilIdle();
    type(u"r");
    ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
    char16_t out[16] = {};
    DS_GetItemFormatted(shown, 2, 1, out, 16);
    EXPECT_EQ(zvshrUtf16ToUtf8(out), "qr");
    EXPECT_EQ(shown->table->lastVisibleRow, 1);
}

}  // namespace
