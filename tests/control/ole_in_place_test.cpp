// An OLE object of a report in its control window: its container and control site,
// the questions the container asks through the site and the notification callback,
// in-place activation opened by a double click, the frame's activation, and
// deactivation, postponed and tried again through the control's message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_blob.h"
#include "control/current_item_editor.h"
#include "host/vm/ole_container.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/paint.h"
#include "tests/control/control_fixture.h"
#include "tf_external_functions.h"
#include "tf_ole.h"

namespace controltest {
namespace {

// An OLE object in the detail band at (10, 5), 60 by 30 pixels, over two rows.
const std::u16string kOleReport =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
    u"ole(name=pic band=detail x=\"10\" y=\"5\" height=\"30\" width=\"60\" clientname=\"pic\")\r\n"
    u"data(1, 2)\r\n";

TFOleRecord* oleOf(TFReportRecord* record) {
    for (TFObjectRecord* o = record->detailBand ? record->detailBand->firstObject : nullptr; o; o = o->next)
        if (o->kind == TF_OBJ_OLE) return reinterpret_cast<TFOleRecord*>(o);
    return nullptr;
}

// Stored data as a report file gives them: {u32 n, the ProgID line and bytes}.
std::vector<uint8_t> storedData(const std::string& text) {
    std::vector<uint8_t> block(4 + text.size());
    const auto n = uint32_t(text.size());
    std::memcpy(block.data(), &n, 4);
    std::memcpy(block.data() + 4, text.data(), text.size());
    return block;
}

size_t countOf(const std::vector<uint16_t>& codes, uint16_t code) {
    size_t n = 0;
    for (uint16_t c : codes) n += c == code;
    return n;
}

class OleInPlaceTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ShowWindow(ownerWindow, SW_SHOW);
        record = compile(kOleReport);
        ASSERT_NE(record, nullptr);
        // Offset from the owner's corner, so that parent coordinates differ.
        control = tfCreateWindow(nullptr, nullptr, WS_CHILD | WS_VISIBLE, 20, 30, 300, 200, ownerWindow, 7, nullptr,
                                 record);
        ASSERT_NE(control, nullptr);
        ole = oleOf(record);
        ASSERT_NE(ole, nullptr);
        const std::vector<uint8_t> block = storedData("Tabulaform.Picture\nhello");
        ASSERT_EQ(tfOleLoadData(record, ole, block.data()), 1);
        ASSERT_EQ(zvvmOleContainers().size(), 1u);
        handle = zvvmOleContainers().front();
        site = zvvmOleContainerState(handle).site;
        ASSERT_NE(site, nullptr);
    }
    void TearDown() override {
        if (IsWindow(control)) DestroyWindow(control);
        EXPECT_TRUE(zvvmOleContainers().empty());
        ControlTest::TearDown();
    }
    // Paints the control, which places the object's rectangle in its server entry.
    void paint() {
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
    }
    // The posted messages of the control with the code, taken from the queue.
    int takePosted(UINT code) {
        int n = 0;
        MSG msg;
        while (PeekMessageW(&msg, control, code, code, PM_REMOVE)) ++n;
        return n;
    }

    TFReportRecord* record = nullptr;
    HWND control = nullptr;
    TFOleRecord* ole = nullptr;
    ZVVMOleHandle handle = 0;
    IROIControlSite* site = nullptr;
};

TEST_F(OleInPlaceTest, TheContainerGetsTheObjectsSettingsAndDrawsItsPicture) {
    const ZVVMOleState state = zvvmOleContainerState(handle);
    EXPECT_EQ(state.clientName, u"pic");
    EXPECT_EQ(state.progId, u"Tabulaform.Picture");
    EXPECT_EQ(state.displayType, 1);
    EXPECT_EQ(state.contentsAllowed, 2);
    EXPECT_EQ(state.linkUpdateOptions, 0);
    paint();
    EXPECT_GE(zvvmOleContainerState(handle).draws, 2u);   // one per row
    EXPECT_EQ(zvvmOleContainers().size(), 1u);            // kept from paint to paint
}

TEST_F(OleInPlaceTest, SiteSlotsAndNotificationsAnswerAsTheContainerExpects) {
    paint();
    struct SlotCase {
        uint32_t slot;
        HRESULT answer;
        uint32_t status;
    } slots[] = {
        {4, E_NOTIMPL, 0}, {55, S_OK, 0}, {56, S_OK, 1}, {59, S_OK, 1}, {60, S_OK, 0}
    };
    for (const SlotCase& c : slots) {
        uint32_t value = 7, status = 9;
        EXPECT_EQ(zvvmSiteSlotCall(site, c.slot, &value, &status), c.answer) << c.slot;
        EXPECT_EQ(status, c.status) << c.slot;
    }
    uint32_t value = 7, status = 0;
    zvvmSiteSlotCall(site, 60, &value, &status);
    EXPECT_EQ(value, 1u);
    HWND window = nullptr;
    EXPECT_EQ(zvvmSiteSlotCall(site, 41, &window, &status), E_NOTIMPL);
    EXPECT_EQ(window, control);
    EXPECT_EQ(zvvmSiteSlotCall(site, 40, &window, &status), S_OK);
    EXPECT_EQ(window, ownerWindow);
    RECT pos{};
    zvvmSiteSlotCall(site, 45, &pos, &status);
    // The rectangle of the row painted last.
    EXPECT_EQ(pos.left, 10);
    EXPECT_EQ(pos.top, 45);
    EXPECT_EQ(pos.right - pos.left, 60);
    uint32_t resizable = 0;
    zvvmSiteSlotCall(site, 52, &resizable, &status);
    EXPECT_EQ(resizable, 1u);

    struct NotifyCase {
        uint32_t code;
        uint32_t answer;
    } notes[] = {{0x3C, 1}, {0x3F, 1}, {0x40, 0}, {0x57, 0}};
    for (const NotifyCase& c : notes) {
        ZVVMOleNotification block{};
        EXPECT_EQ(zvvmOleNotify(handle, c.code, &block), c.answer) << c.code;
    }
    ZVVMOleNotification block{};
    EXPECT_EQ(zvvmOleNotify(handle, 0x32, &block), 0u);
    EXPECT_EQ(block.data.window, control);
    block = {};
    zvvmOleNotify(handle, 0x57, &block);
    EXPECT_EQ(block.data.value, 1u);
    // Border space around a control that fills no room of its parent on the left.
    block = {};
    block.data.rect = RECT{30, 0, 0, 0};
    EXPECT_EQ(zvvmOleNotify(handle, 0x47, &block), 1u);
    block = {};
    block.data.rect = RECT{10, 10, 10, 10};
    EXPECT_EQ(zvvmOleNotify(handle, 0x47, &block), 0u);
}

TEST_F(OleInPlaceTest, RequestBorderSpaceUnderTheFrameFlagPlacesTheWorkspace) {
    TFOleControlInfo* info = tfOleGetControlInfo(control);
    ASSERT_NE(info, nullptr);
    info->frameFlag = 1;
    RECT widths{5, 6, 7, 8};
    uint32_t status = 0;
    // Without a workspace window the request is done and nothing moves.
    EXPECT_EQ(zvvmSiteSlotCall(site, 32, &widths, &status), S_OK);
    EXPECT_EQ(status, 0u);
    HWND workspace = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 10, 10, ownerWindow, nullptr, nullptr, nullptr);
    info->workspace = workspace;
    EXPECT_EQ(zvvmSiteSlotCall(site, 32, &widths, &status), S_OK);
    RECT placed{};
    GetWindowRect(workspace, &placed);
    RECT frame{};
    GetWindowRect(ownerWindow, &frame);
    EXPECT_EQ(placed.left - frame.left, 5);
    EXPECT_EQ(placed.top - frame.top, 6);
    EXPECT_EQ(placed.right - placed.left, 640 - 12);
    EXPECT_EQ(placed.bottom - placed.top, 480 - 14);
    // A container that asks for 1-pixel changes gets one pixel more on every side.
    ZVVMOleScript script;
    script.edgeFlag = 0;
    zvvmOleSetScript(handle, script);
    zvvmSiteSlotCall(site, 32, &widths, &status);
    GetWindowRect(workspace, &placed);
    EXPECT_EQ(placed.left - frame.left, 4);
    EXPECT_EQ(placed.right - placed.left, 640 - 10);
    info->frameFlag = 0;
    info->workspace = nullptr;
    DestroyWindow(workspace);
}

TEST_F(OleInPlaceTest, ADoubleClickOpensTheServerInPlaceAndDeactivationIsTriedAgainOnce) {
    paint();
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 15));
    std::vector<uint16_t> codes = heardCodes();
    ASSERT_EQ(countOf(codes, 0x930), 1u);
    ASSERT_EQ(countOf(codes, 0x926), 1u);
    const ZVVMOleState state = zvvmOleContainerState(handle);
    ASSERT_EQ(state.activations.size(), 1u);
    // The block is packed as the report hands it over: its members are read by value.
    const HWND parent = state.activations[0].parent;
    const RECT rect = state.activations[0].rect;
    EXPECT_EQ(parent, ownerWindow);
    EXPECT_EQ(rect.left, 30);    // 10 + the control's 20
    EXPECT_EQ(rect.top, 35);     // 5 + the control's 30
    EXPECT_EQ(rect.right, 90);
    TFOleControlInfo* info = tfOleGetControlInfo(control);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->activeObject, ole);
    EXPECT_EQ(info->container, handle);
    EXPECT_EQ(info->window, control);
    EXPECT_EQ(info->report, record);
    EXPECT_TRUE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    // The host's slot answers the container of the object in place.
    IZV_TF_ExternalFunctions* external = CreateExternalFunctions();
    intptr_t container = -1;
    EXPECT_EQ(external->table->GetOleContainer(external, control, &container), 1);
    EXPECT_EQ(container, intptr_t(handle));

    // The frame's activation reaches the container and the owner.
    SendMessageW(control, WM_ACTIVATE, 0, 0);
    SendMessageW(control, WM_ACTIVATE, 1, 0);
    EXPECT_EQ(zvvmOleContainerState(handle).frameActivations, (std::vector<int32_t>{0, 1}));
    codes = heardCodes();
    EXPECT_EQ(countOf(codes, 0x931), 1u);
    EXPECT_EQ(countOf(codes, 0x932), 1u);

    // A postponing server: one retry is posted, and the retry posts none.
    ZVVMOleScript script;
    script.postponements = 2;
    zvvmOleSetScript(handle, script);
    EXPECT_EQ(tfOleDeactivate(control, 0, nullptr), 0);
    EXPECT_EQ(takePosted(TF_MSG_OLE_DEACTIVATE), 1);
    EXPECT_EQ(tfOleDeactivate(control, 1, nullptr), 0);
    EXPECT_EQ(takePosted(TF_MSG_OLE_DEACTIVATE), 0);
    EXPECT_EQ(info->activeObject, ole);
    // The server postpones no more: a close request ends the activation and may go on.
    EXPECT_EQ(SendMessageW(control, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(info->activeObject, nullptr);
    EXPECT_FALSE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    EXPECT_EQ(countOf(heardCodes(), 0x927), 1u);
    EXPECT_EQ(external->table->GetOleContainer(external, control, &container), 1);
    EXPECT_EQ(container, 0);
    external->table->Release(external);
    // Nothing in place: nothing to deactivate.
    EXPECT_EQ(tfOleDeactivate(control, 0, nullptr), 0);
}

TEST_F(OleInPlaceTest, APostponedCloseIsHeldBackAndTheRetryClosesTheWaitingWindow) {
    paint();
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 15));
    ASSERT_TRUE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    ZVVMOleScript script;
    script.postponements = 1;
    zvvmOleSetScript(handle, script);
    EXPECT_EQ(SendMessageW(control, WM_CLOSE, 0, 0), 1);   // held back
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, control, TF_MSG_OLE_DEACTIVATE, TF_MSG_OLE_DEACTIVATE, PM_REMOVE));
    EXPECT_EQ(HWND(msg.lParam), control);
    SendMessageW(control, msg.message, msg.wParam, msg.lParam);
    EXPECT_FALSE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    EXPECT_EQ(takePosted(WM_CLOSE), 1);
}

TEST_F(OleInPlaceTest, AChangedViewRepaintsTheControlUnlessTheObjectIsBeingPainted) {
    paint();
    RECT pending{};
    ASSERT_FALSE(GetUpdateRect(control, &pending, FALSE));
    uint32_t status = 0;
    ole->oleFlags |= TF_OLEF_PAINTING;
    EXPECT_EQ(zvvmSiteSlotCall(site, 3, nullptr, &status), S_OK);
    EXPECT_FALSE(GetUpdateRect(control, &pending, FALSE));
    ole->oleFlags &= uint16_t(~TF_OLEF_PAINTING);
    ZVVMOleNotification block{};
    zvvmOleNotify(handle, 0x08, &block);
    EXPECT_TRUE(GetUpdateRect(control, &pending, FALSE));
}

TEST_F(OleInPlaceTest, AnObjectOfActivationZeroIsNotOpenedByADoubleClick) {
    paint();
    ole->activation = 0;
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 15));
    EXPECT_EQ(countOf(heardCodes(), 0x930), 0u);
    EXPECT_TRUE(zvvmOleContainerState(handle).activations.empty());
    EXPECT_EQ(tfOleGetControlInfo(control)->activeObject, nullptr);
}

TEST_F(OleInPlaceTest, ResetReleasesTheServersOrMarksThemForNewRows) {
    EXPECT_EQ(tfOleReset(control, 0), 0);
    EXPECT_TRUE(ole->oleFlags & TF_OLEF_REFRESH_PENDING);
    EXPECT_EQ(zvvmOleContainers().size(), 1u);
    EXPECT_EQ(tfOleReset(control, 1), 0);
    EXPECT_TRUE(zvvmOleContainers().empty());
    EXPECT_EQ(ole->serverCount, 0);
    EXPECT_FALSE(record->oleFlags & TF_REPORT_OLE_OBJECTS);
}

TEST_F(ControlTest, AReportThatNeverShowedAnOleObjectHasNoInPlaceBlock) {
    TFReportRecord* record = compile();
    ASSERT_NE(record, nullptr);
    HWND control = makeControl(record, WS_VISIBLE);
    UpdateWindow(control);
    EXPECT_EQ(tfOleGetControlInfo(control), nullptr);
    EXPECT_EQ(tfOleGetControlInfo(ownerWindow), nullptr);
    EXPECT_EQ(tfOleDeactivate(control, 0, nullptr), 0);
    DestroyWindow(control);
}

// The current item does not move while the object in place refuses to let go.
TEST_F(OleInPlaceTest, AnObjectInPlaceThatDoesNotLetGoKeepsTheCurrentItem) {
    paint();
    SendMessageW(control, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 15));
    ASSERT_TRUE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    ZVVMOleScript script;
    script.postponements = 1;
    zvvmOleSetScript(handle, script);
    const int32_t before = record->table->currentRow;
    EXPECT_EQ(tfMoveToItem(record, before + 1, -1), 0);
    EXPECT_EQ(record->table->currentRow, before);
    EXPECT_TRUE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
    EXPECT_EQ(takePosted(TF_MSG_OLE_DEACTIVATE), 1);
    EXPECT_EQ(tfMoveToItem(record, before + 1, -1), 1);
    EXPECT_EQ(record->table->currentRow, before + 1);
    EXPECT_FALSE(record->oleFlags & TF_REPORT_OLE_IN_PLACE);
}

}  // namespace
}  // namespace controltest
