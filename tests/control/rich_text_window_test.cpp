// A rich-text report's window hosts the host's rich-text control: without the
// control in the host's module registry no window is made; with a recording stand-in
// registered, the control receives the 156-byte creation block and the messages
// that tell it of the report and of the rows its definition gives, in order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "model/report_record.h"
#include "platform/little_endian.h"
#include "tests/control/control_fixture.h"
#include "tf_rich_text.h"

namespace {

using controltest::ControlTest;

// What the recording control saw.
struct Recorded {
    std::vector<uint8_t> block;
    std::vector<UINT> messages;
    std::vector<std::u16string> notices;   // of 0x0C17: name, expression and format
};
Recorded recorded;

LRESULT recordingControl(HWND window, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* block = static_cast<const uint8_t*>(create->lpCreateParams);
        recorded.block.assign(block, block + 156);
        SetPropW(window, u"RTC", window);
        return 0;
    }
    if (message == WM_NCDESTROY) RemovePropW(window, u"RTC");
    if (message == 0x0C17) {
        auto* notice = reinterpret_cast<const TFRichTextComputeNotice*>(lParam);
        for (const char16_t* text : {notice->name, notice->expression, notice->format})
            recorded.notices.push_back(text ? text : u"(null)");
    }
    recorded.messages.push_back(message);
    return 0;
}

const char16_t* kRichText =
    u"release 11;\r\ntabulaform(processing=7 units=2)\r\ndetail(text=\"Dear reader\")\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\"))\r\n";

class RichTextWindow : public ControlTest {
protected:
    void TearDown() override {
        zvshrUnregisterModule(u"zvrtc110.dll");
        recorded = Recorded{};
        ControlTest::TearDown();
    }
    void registerControl() {
        const ZVShrModuleEntry entries[] = {
            {"RTC_WndProc", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(recordingControl))}};
        ASSERT_NE(zvshrRegisterModule(u"zvrtc110.dll", nullptr, 0, entries, 1), nullptr);
    }
    std::vector<UINT> controlMessages() const {
        std::vector<UINT> own;
        for (UINT m : recorded.messages)
            if (m >= 0x0BE0 && m < 0x0C40) own.push_back(m);
        return own;
    }
};

TEST_F(RichTextWindow, WithoutTheHostsControlNoWindowIsMade) {
    TFReportRecord* record = compile(kRichText);
    EXPECT_EQ(makeControl(record), nullptr);
    EXPECT_EQ(record->window, nullptr);
    tfFree(record);
}

TEST_F(RichTextWindow, TheControlGetsItsBlockAndMessages) {
    registerControl();
    TFReportRecord* record = compile(kRichText);
    record->printMargins[0] = 100;   // left, right, top, bottom
    record->printMargins[1] = 200;
    record->printMargins[2] = 300;
    record->printMargins[3] = 400;
    record->paperSize = uint16_t(-2);
    HWND window = makeControl(record, WS_VSCROLL);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(recorded.block.size(), 156u);
    const uint8_t* b = recorded.block.data();
    EXPECT_EQ(pfGetU32(b + 4), 0u);      // no horizontal bar asked for
    EXPECT_EQ(pfGetU32(b + 8), 1u);      // a vertical one
    EXPECT_EQ(pfGetU32(b + 108), 1000u); // thousandths of an inch
    EXPECT_EQ(pfGetU32(b + 112), 1u);
    EXPECT_EQ(pfGetU32(b + 124), 100u);
    EXPECT_EQ(pfGetU32(b + 128), 300u);
    EXPECT_EQ(pfGetU32(b + 132), 200u);
    EXPECT_EQ(pfGetU32(b + 136), 400u);
    EXPECT_EQ(int32_t(pfGetU32(b + 144)), -2);
    // The control draws its own bars.
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & int32_t(WS_VSCROLL), 0);
    EXPECT_EQ(controlMessages(), (std::vector<UINT>{0x0C22, 0x0C20}));
    EXPECT_EQ(reinterpret_cast<TFReportRecord*>(GetWindowLongPtrW(window, 0)), record);
    DestroyWindow(window);
    EXPECT_FALSE(zvshrLiveContains(record));
}

TEST_F(RichTextWindow, RowsGivenWithTheDefinitionAreAnnounced) {
    registerControl();
    TFReportRecord* record = compile(std::u16string(kRichText) + u"data(1, 2)\r\n");
    HWND window = makeControl(record);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(controlMessages(), (std::vector<UINT>{0x0C22, 0x0C20, 0x0BEB}));
    EXPECT_EQ(tfSendMessage(window, 0x528, 0, 0), 0);   // the control's own procedure answers
    DestroyWindow(window);
}

TEST_F(RichTextWindow, TheControlIsToldOfEachComputedField) {
    registerControl();
    TFReportRecord* record = compile(std::u16string(kRichText) +
                                     u"compute(name=Twice expression=\"id * 2\" format=\"0.0\")\r\n"
                                     u"compute(expression=\"id\")\r\ncompute(name=Plain expression=\"id + 1\")\r\n");
    HWND window = makeControl(record);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(recorded.notices,
              (std::vector<std::u16string>{u"twice", u"id * 2", u"0.0", u"plain", u"id + 1", u"[general]"}));
    DestroyWindow(window);
}

}  // namespace
