// The control-window fixture (control_fixture.h).
#include "tests/control/control_fixture.h"

#include "host/shr/live_registry.h"
#include "platform/clock.h"

namespace controltest {
namespace {

constexpr const char16_t* kOwnerClass = u"tfcontrolowner";

// Events arrive as WM_COMMAND, with the code in the high word of wParam and the control's window
// in lParam. Other messages get the default handling.
LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND) return DefWindowProcW(hwnd, message, wParam, lParam);
    auto control = reinterpret_cast<HWND>(lParam);
    const uint16_t code = HIWORD(wParam);
    TFEventArgs* args = tfGetNotifyArgs(control, nullptr);
    HeardEvent heard{code, {}};
    // The words are copied while the event runs. Without arguments the event is still recorded,
    // with an empty list.
    if (args) heard.words.assign(args->words, args->words + 8);
    owner().heard.push_back(heard);
    // The event is already recorded when the hook runs. A hook that returns true skips the tfSetRC
    // below, so an answer it set itself stands.
    if (owner().hook && owner().hook(code, control)) return 0;
    tfSetRC(control, owner().answer, nullptr);
    return 0;
}

}  // namespace

OwnerState& owner() {
    static OwnerState state;
    return state;
}

// The counts are taken before the owner window is created, so that window too must be gone when
// TearDown compares them.
void ControlTest::SetUp() {
    pfResetQueue();
    owner() = OwnerState{};
    windowsBefore_ = pfLiveWindowCount();
    gdiBefore_ = pfLiveGdiObjectCount();
    dcBefore_ = pfLiveDCCount();
    WNDCLASSW cls{};
    cls.lpfnWndProc = ownerProc;
    cls.lpszClassName = kOwnerClass;
    // SetUp runs for each test, so the class may already be registered; only the window's creation
    // is checked.
    RegisterClassW(&cls);
    ownerWindow = CreateWindowExW(0, kOwnerClass, u"", WS_OVERLAPPED, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(ownerWindow, nullptr);
}

void ControlTest::TearDown() {
    if (IsWindow(ownerWindow)) DestroyWindow(ownerWindow);
    // A fresh state also drops the hook, which may capture locals of the finished test.
    owner() = OwnerState{};
    pfResetQueue();
    EXPECT_EQ(pfLiveWindowCount(), windowsBefore_);
    EXPECT_EQ(pfLiveGdiObjectCount(), gdiBefore_);
    EXPECT_EQ(pfLiveDCCount(), dcBefore_);
}

TFReportRecord* ControlTest::compile(const std::u16string& definition) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << std::string(error, error + 40);
    return record;
}

HWND ControlTest::makeControl(TFReportRecord* record, uint32_t style, int width, int height) {
    return tfCreateWindow(nullptr, nullptr, WS_CHILD | style, 0, 0, width, height, ownerWindow, 7, nullptr, record);
}

std::vector<uint16_t> ControlTest::heardCodes() const {
    std::vector<uint16_t> codes;
    for (const HeardEvent& e : owner().heard) codes.push_back(e.code);
    return codes;
}

}  // namespace controltest
