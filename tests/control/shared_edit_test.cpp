// An edit typed into a shown report that shares another report's rows: before the
// owner's rows are written, the sharer's pending text is accepted into the shared
// row, and a text the sharer refuses stops it.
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
#include "tests/control/control_fixture.h"
#include "tabulaform.h"
#include "tf_current.h"
#include "tf_datastore.h"

namespace {

using controltest::ControlTest;

// The validation on column a measures the text being typed and passes at most four characters:
// "x1y" has three and is accepted, "x1long" has six and is refused. Owner and sharer are both
// compiled from this one definition, so their columns agree.
const char16_t* kReport =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=0)\r\ndetail(height=24)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"t.a\" validation=\"len(gettext()) < 5\" validationmsg=\"Long\")"
    u" column=(type=char(10) name=b dbname=\"t.b\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"2\" height=\"18\" width=\"60\" tabsequence=10)\r\n"
    u"column(band=detail id=2 x=\"70\" y=\"2\" height=\"18\" width=\"60\" tabsequence=20)\r\n";

class SharedEdit : public ControlTest {
protected:
    void TearDown() override {
        // The window goes before the owner whose rows it shows. Either may be missing when an
        // assertion in show() ended the test early.
        if (control && IsWindow(control)) DestroyWindow(control);
        if (owner) DS_Destroy(owner);
        pfResetInput();
        ControlTest::TearDown();
    }
    // A window-less owner with two rows, shown through a sharer whose first item is
    // current and focused.
    void show() {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        owner = tfCompile(kReport, error, nullptr, 0);
        ASSERT_NE(owner, nullptr) << zvshrUtf16ToUtf8(error);
        ASSERT_EQ(tfSetUpWindowless(owner), 1);
        // DS_InsertRow answers the new row's number, which DS_SetItem takes as it is; column b is
        // left unset.
        for (const char16_t* a : {u"x1", u"x2"}) {
            const int32_t row = DS_InsertRow(owner, 0);
            ASSERT_EQ(DS_SetItem(owner, row, 1, a, 1), 0);
        }
        sharer = compile(kReport);
        ASSERT_NE(sharer, nullptr);
        ShowWindow(ownerWindow, SW_SHOW);
        control = makeControl(sharer, WS_VISIBLE, 400, 200);
        ASSERT_NE(control, nullptr);
        // The sharer is given no rows of its own, so item (1, 1) can be made current only after
        // this call.
        ASSERT_EQ(tfShareRows(owner, sharer), 0);
        SetFocus(control);
        ASSERT_EQ(tfSetCurrentRowCol(control, 1, 1), 0);
        pfRunUntilIdle();
    }
    // Reads the owner's stored row, not the editor, so typed text appears here only once it has
    // been accepted.
    std::string ownerItem(int32_t row) {
        char16_t out[32] = {};
        DS_GetItemFormatted(owner, row, 1, out, 32);
        return zvshrUtf16ToUtf8(out);
    }
    void type(const char16_t* text) {
        // End puts the caret behind the existing text, so "y" typed on "x1" gives "x1y" instead of
        // replacing or preceding it.
        pfPressKey(VK_END, false);
        pfType(text);
        pfRunUntilIdle();
    }

    TFReportRecord* owner = nullptr;
    TFReportRecord* sharer = nullptr;
    HWND control = nullptr;
};

TEST_F(SharedEdit, TheSharersPendingTextReachesTheOwnersRow) {
    show();
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1) << "nothing pending";
    type(u"y");
    EXPECT_NE(sharer->editFlags & TF_EDIT_TEXT_CHANGED, 0u) << "the sharer shows the rows and takes the edit";
    // Checked before the accept: the edit is pending while the row still holds "x1", so the accept
    // alone writes it.
    EXPECT_EQ(ownerItem(1), "x1");
    EXPECT_EQ(tfAcceptTextInSharers(owner), 1);
    EXPECT_EQ(ownerItem(1), "x1y");
    EXPECT_EQ(ownerItem(2), "x2");
}

TEST_F(SharedEdit, ATextTheSharerRefusesStopsTheAccept) {
    show();
    std::vector<std::u16string> boxes;
    // The handler refers to the local vector, so the earlier one is put back before the test ends.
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

}  // namespace
