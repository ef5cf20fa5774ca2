// The table-blob objects of a report in its control window: each item's container
// with its control site, the questions the container asks through the site and the
// notification callback, a change of the server's data saved into the item and its
// row marked (posted by the callback, sent by the site), a double click that opens
// the row's object, and nothing left once the window goes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/temp_file.h"
#include "com/blob_site.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "host/vm/ole_container.h"
#include "model/blob_item.h"
#include "model/dependency_lists.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "paint/view_geometry.h"
#include "platform/paint.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/row_hooks.h"
#include "rows/table_rows.h"
#include "platform/cursor.h"
#include "tests/control/control_fixture.h"
#include "tf_current.h"
#include "tf_ole.h"
#include "tf_requests.h"

namespace controltest {
namespace {

// A table-blob object in the detail band at (10, 5), 60 by 30 pixels, over two rows.
const std::u16string kBlobReport =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=blob name=photo dbname=\"t.photo\"))\r\n"
    u"tableblob(name=pic band=detail id=2 x=\"10\" y=\"5\" height=\"30\" width=\"60\" table=\"t\" "
    u"keyclause=\"id = :id\" oleclass=\"Tabulaform.Picture\" clientname=\"'pic'\")\r\n"
    u"data(1, 2)\r\n";

class BlobSiteTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ShowWindow(ownerWindow, SW_SHOW);
        record = compile(kBlobReport);
        ASSERT_NE(record, nullptr);
        // Split scrolling, so that a test may show the rows in two panes.
        control = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE | TF_STYLE_SPLIT_SCROLL, 20, 30, 300, 200,
                                 ownerWindow, 7, nullptr, record);
        ASSERT_NE(control, nullptr);
        primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
        for (uint32_t row = 0; row < 2; ++row) {
            const std::string data = "Tabulaform.Picture\nrow " + std::to_string(row + 1);
            void* item = tfBlobValueFromBytes(record, 2, int32_t(row), 0, reinterpret_cast<const uint8_t*>(data.data()),
                                              uint32_t(data.size()));
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(primary->SetItem(row, 2, item));
        }
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
    }
    void TearDown() override {
        if (IsWindow(control)) DestroyWindow(control);
        EXPECT_TRUE(zvvmOleContainers().empty());
        EXPECT_TRUE(std::filesystem::is_empty(zvshrUtf16ToUtf8(tfPrivateTempFolder())));
        ControlTest::TearDown();
    }
    TFBlobItem* item(uint32_t row) {
        return const_cast<TFBlobItem*>(static_cast<const TFBlobItem*>(primary->GetItem(row, 2)));
    }
    std::string fileOf(uint32_t row) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(tfBlobItemBytes(item(row), &bytes));
        return std::string(bytes.begin(), bytes.end());
    }
    // The row's server takes new data, as a user's edit leaves it.
    void edit(uint32_t row, const std::string& data) {
        std::vector<uint8_t> block(4 + data.size());
        const auto n = uint32_t(data.size());
        std::memcpy(block.data(), &n, 4);
        std::memcpy(block.data() + 4, data.data(), n);
        ASSERT_EQ(zvvmOleLoadData(item(row)->container, block.data()), 0);
    }
    bool modified(uint32_t row) { return (primary->row(row)->trailer.status & TF_ROW_MODIFIED) != 0; }
    // The control's posted change messages handled (and no paint, which would take
    // the invalid area).
    void dispatchPosted() {
        MSG msg;
        while (PeekMessageW(&msg, control, TF_MSG_BLOB_DATA_CHANGED, TF_MSG_BLOB_DATA_CHANGED, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
    TFDataBuffer* primary = nullptr;
};

TEST_F(BlobSiteTest, TheSiteAndTheCallbackAnswerForTheItem) {
    const ZVVMOleHandle handle = item(1)->container;
    const ZVVMOleState state = zvvmOleContainerState(handle);
    EXPECT_EQ(state.clientName, u"pic");
    EXPECT_EQ(state.progId, u"Tabulaform.Picture");
    EXPECT_EQ(state.extraOption, 0);
    EXPECT_EQ(state.displayType, 1);
    EXPECT_EQ(state.contentsAllowed, 2);
    EXPECT_EQ(state.linkUpdateOptions, 0);
    EXPECT_GE(state.draws, 1u);
    IROIControlSite* site = state.site;
    ASSERT_NE(site, nullptr);
    void* same = nullptr;
    EXPECT_EQ(site->lpVtbl->QueryInterface(site, IID_IROIControlSite, &same), S_OK);
    EXPECT_EQ(same, site);
    site->lpVtbl->Release(site);
    EXPECT_EQ(site->lpVtbl->QueryInterface(site, IID_IDispatch, &same), HRESULT(E_NOINTERFACE));

    const RECT painted = item(1)->rect;
    EXPECT_EQ(painted.right - painted.left, 60);
    EXPECT_EQ(painted.bottom - painted.top, 30);
    uint32_t status = 7;
    RECT rect{};
    EXPECT_EQ(zvvmSiteSlotCall(site, 45, &rect, &status), S_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_TRUE(EqualRect(&rect, &painted));
    HWND window = nullptr;
    EXPECT_EQ(zvvmSiteSlotCall(site, 41, &window, &status), S_OK);
    EXPECT_EQ(window, control);
    uint32_t word = 9;
    EXPECT_EQ(zvvmSiteSlotCall(site, 55, &word, &status), S_OK);
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(zvvmSiteSlotCall(site, 60, &word, &status), S_OK);
    EXPECT_EQ(word, 1u);
    EXPECT_EQ(zvvmSiteSlotCall(site, 9, nullptr, &status), HRESULT(E_NOTIMPL));
    for (uint32_t unused : {11u, 18u, 20u, 32u, 47u, 50u}) EXPECT_EQ(zvvmSiteSlotCall(site, unused, &word, &status), HRESULT(E_NOTIMPL)) << unused;

    ZVVMOleNotification block{};
    EXPECT_EQ(zvvmOleNotify(handle, 0x32, &block), 0u);
    EXPECT_EQ(block.data.window, control);
    EXPECT_EQ(zvvmOleNotify(handle, 0x34, &block), 0u);
    EXPECT_TRUE(EqualRect(&block.data.rect, &painted));
    EXPECT_EQ(zvvmOleNotify(handle, 0x57, &block), 0u);
    EXPECT_EQ(block.data.value, 1u);
}

TEST_F(BlobSiteTest, AChangeTheServerReportsIsSavedAndMarksItsRow) {
    // Told by the callback: saved once the posted message is handled.
    edit(1, "Tabulaform.Picture\nedited");
    EXPECT_EQ(zvvmOleNotify(item(1)->container, 0x0A, nullptr), 0u);
    EXPECT_EQ(fileOf(1), "Tabulaform.Picture\nrow 2");
    dispatchPosted();
    EXPECT_EQ(fileOf(1), "Tabulaform.Picture\nedited");
    EXPECT_TRUE(item(1)->flags & TF_BLOBF_CHANGED);
    EXPECT_TRUE(modified(1));
    EXPECT_FALSE(modified(0));
    // Told by the site: saved before the call returns.
    edit(0, "Tabulaform.Picture\nsent");
    uint32_t status = 0;
    EXPECT_EQ(zvvmSiteSlotCall(zvvmOleContainerState(item(0)->container).site, 10, nullptr, &status), S_OK);
    EXPECT_EQ(fileOf(0), "Tabulaform.Picture\nsent");
    EXPECT_TRUE(modified(0));
}

TEST_F(BlobSiteTest, ASavedChangeRepaintsTheObjectInBothPanes) {
    char16_t* error = tfModify(control, u"tabulaform.horizontalscrollsplit=120");
    ASSERT_TRUE(!error || !*error) << zvshrUtf16ToUtf8(error);
    UpdateWindow(control);
    RECT left{}, right{};
    ASSERT_TRUE(tfGetObjectBoxRect(record, &left, 1, record->table->columns[2].presenter, false));
    ASSERT_TRUE(tfGetObjectBoxRect(record, &right, 1, record->table->columns[2].presenter, true));
    ASSERT_GT(right.left, left.right) << "the right pane shows the object again";
    edit(1, "Tabulaform.Picture\nedited");
    zvvmOleNotify(item(1)->container, 0x0A, nullptr);
    RECT none{};
    EXPECT_FALSE(GetUpdateRect(control, &none, FALSE));
    dispatchPosted();
    RECT invalid{}, both{};
    ASSERT_TRUE(GetUpdateRect(control, &invalid, FALSE));
    UnionRect(&both, &left, &right);
    EXPECT_TRUE(EqualRect(&invalid, &both));
}

TEST_F(BlobSiteTest, AChangeMessageForAnItemThatWentIsLeftAlone) {
    TFBlobItem* gone = item(1);
    EXPECT_EQ(zvvmOleNotify(gone->container, 0x0A, nullptr), 0u);
    tfReleaseBlobData(record, 2, gone);
    primary->FreeItem(1, 2);
    dispatchPosted();
    EXPECT_FALSE(modified(1));
}

// A client name that follows the row's values reaches the row's container when the
// object is repainted for that row; a repaint of every row leaves the names alone.
TEST_F(BlobSiteTest, AnObjectInvalidatedForARowGivesItsContainerTheNameOfTheRow) {
    char16_t* answer = tfModify(control, u"pic.clientname=\"x~t'row ' + string(id)\"");
    EXPECT_TRUE(answer == nullptr || *answer == 0);
    TFObjectRecord* object = record->table->columns[2].presenter;
    EXPECT_EQ(zvvmOleContainerState(item(1)->container).clientName, u"pic");
    int32_t id = 9;
    ASSERT_EQ(DS_SetItem(record, 2, 1, &id, 12), 0);
    tfInvalidateObject(record, object, 1, true);
    EXPECT_EQ(zvvmOleContainerState(item(1)->container).clientName, u"row 9");
    EXPECT_EQ(zvvmOleContainerState(item(0)->container).clientName, u"pic");
}

TEST_F(BlobSiteTest, ADoubleClickOpensTheRowsObjectWhereItIsPainted) {
    const RECT painted = item(1)->rect;
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(painted.left + 5, painted.top + 5));
    const ZVVMOleState opened = zvvmOleContainerState(item(1)->container);
    ASSERT_EQ(opened.activations.size(), 1u);
    // The block is packed: its fields are read by value.
    const HWND parent = opened.activations[0].parent;
    const RECT rect = opened.activations[0].rect;
    EXPECT_EQ(parent, control);
    EXPECT_TRUE(EqualRect(&rect, &painted));
    // The server opens under the wait cursor, which goes when it is open.
    EXPECT_EQ(opened.activationCursors, std::vector<int>{32514});
    EXPECT_NE(pfCursorId(GetCursor()), 32514);
    EXPECT_TRUE(zvvmOleContainerState(item(0)->container).activations.empty());
    EXPECT_EQ(zvvmOleLastOpened(), item(1)->container);
}

// A report showing another's rows opens the owner's object: the items and their
// place on the screen are the owner's.
TEST_F(BlobSiteTest, AnOpenInAReportSharingTheRowsGoesToTheOwnersObject) {
    TFReportRecord* sharerRecord = compile(kBlobReport);
    ASSERT_NE(sharerRecord, nullptr);
    HWND sharer = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 20, 250, 300, 100, ownerWindow, 8, nullptr,
                                 sharerRecord);
    ASSERT_NE(sharer, nullptr);
    ASSERT_EQ(tfShareData(control, sharer), 0);
    EXPECT_EQ(tfOleActivateItem(sharer, 2, 2, 0), 0);
    const ZVVMOleState opened = zvvmOleContainerState(item(1)->container);
    ASSERT_EQ(opened.activations.size(), 1u);
    const HWND window = opened.activations[0].parent;
    EXPECT_EQ(window, control);
    EXPECT_TRUE(zvvmOleContainerState(item(0)->container).activations.empty());
    EXPECT_EQ(tfShareDataOff(sharer), 0);
    DestroyWindow(sharer);
}

}  // namespace
}  // namespace controltest
