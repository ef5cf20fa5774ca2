// Events of a report with a window reach its owner window as a command message: the
// parent of a child control with the control's id, the "tfprop" window of a pop-up
// with id 10; the notify function when the record keeps window messages off or there
// is no owner window; and a control window destroyed by the owner is survived.
#include <gtest/gtest.h>

#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "model/event_sender.h"
#include "model/report_record.h"
#include "platform/message_loop.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"

namespace {

// One delivery as the receiver saw it. A null `at` means the notify function was called rather
// than a window. `argument` is word 0 read during handling, because the words are back to 0 once
// the send returns.
struct Heard {
    HWND at;
    WPARAM first;
    LPARAM control;
    uintptr_t argument;
};

// `answer` is set as the record's return code on each delivery, and `destroy` stays null except in
// the test that loses its control window.
struct Owner {
    TFReportRecord* record = nullptr;
    std::vector<Heard> heard;
    int32_t answer = 0;
    HWND destroy = nullptr;   // the window the owner destroys while it handles the event
};
// Window procedures and the notify callback get no test pointer, so both reach the fixture's state
// through this global. SetUp must set it before an event is sent.
Owner* owner = nullptr;

// Both delivery routes end here. Destruction comes last, after the event is recorded and the
// answer set, but still inside the running tfNotifyOwner call.
void hear(HWND at, WPARAM first, LPARAM control) {
    owner->heard.push_back({at, first, control, tfGetNotifyArgs(nullptr, owner->record)->words[0]});
    tfSetRC(nullptr, owner->answer, owner->record);
    if (owner->destroy) DestroyWindow(owner->destroy);
}

LRESULT ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        hear(hwnd, wParam, lParam);
        // The answer does not travel as the message result: a test expecting 3 gets it through
        // tfSetRC.
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

intptr_t notify(HWND__*, uint32_t message, uintptr_t first, uintptr_t control, uintptr_t) {
    EXPECT_EQ(message, TF_EVENT_MESSAGE);
    hear(nullptr, first, LPARAM(control));
    return 0;
}

class OwnerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW cls{};
        cls.lpfnWndProc = ownerProc;
        cls.lpszClassName = u"owner";
        RegisterClassW(&cls);
        // Control windows get the default procedure, so a command sent to the control itself would
        // not be recorded.
        cls.lpfnWndProc = DefWindowProcW;
        cls.lpszClassName = u"control";
        RegisterClassW(&cls);
        parent = CreateWindowExW(0, u"owner", u"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        keeper = CreateWindowExW(0, u"owner", u"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        // For a WS_CHILD window the menu parameter carries the control id, here 42.
        child = CreateWindowExW(0, u"control", u"", WS_CHILD, 0, 0, 50, 50, parent, reinterpret_cast<HMENU>(42),
                                nullptr, nullptr);
        popup = CreateWindowExW(0, u"control", u"", WS_POPUP, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
        // The kept window differs from the pop-up's owner `parent`, so a message sent to the wrong
        // one shows up in `at`.
        SetPropW(popup, u"tfprop", keeper);
        record = tfCompile(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=n dbname=\"n\"))\r\n",
                           nullptr, nullptr, 0);
        ASSERT_NE(record, nullptr);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        ASSERT_EQ(tfCreateControl(object), 1);
        record->styleWord &= ~0x0400u;   // a report with a control window
        own.record = record;
        owner = &own;
    }
    void TearDown() override {
        if (record) {
            // The tests put their own windows into the record; it is detached before being
            // destroyed, and the windows are destroyed separately below.
            record->window = nullptr;
            DS_Destroy(record);
        }
        // Destroying `parent` also destroys its child and owned pop-up, so it goes last; a test
        // may already have destroyed `child`, hence the IsWindow check.
        for (HWND h : {popup, child, keeper, parent})
            if (IsWindow(h)) DestroyWindow(h);
        // A class can be unregistered only once no window of it exists.
        UnregisterClassW(u"control", nullptr);
        UnregisterClassW(u"owner", nullptr);
    }

    HWND parent = nullptr, keeper = nullptr, child = nullptr, popup = nullptr;
    TFReportRecord* record = nullptr;
    Owner own;
};

TEST_F(OwnerWindow, TheCommandMessageGoesToTheOwnerWindowWithTheControlId) {
    // Set for all cases, so the first two also show that an owner window takes precedence over the
    // function.
    DS_SetNotifyFunc(record, notify);
    struct Case {
        const char* what;
        HWND control;
        bool noWindowMessages;
        HWND expectedAt;   // null: the notify function
        uint16_t expectedId;
    } cases[] = {
        {"child control: its parent with its id", child, false, parent, 42},
        {"pop-up: the window it keeps, id 10", popup, false, keeper, 10},
        {"window messages off: the notify function, id 0", child, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        own.heard.clear();
        record->window = c.control;
        // The flag is set or cleared on each pass, so no case inherits it from the one before.
        record->flags = c.noWindowMessages ? record->flags | TF_RECORD_NO_WINDOW_MESSAGES
                                           : record->flags & ~TF_RECORD_NO_WINDOW_MESSAGES;
        // Needed on every pass, since each send leaves word 0 cleared.
        tfSetEventArg(record, 0, 7);
        own.answer = 3;
        EXPECT_EQ(tfNotifyOwner(record, TFN_RETRIEVEROW), 3) << c.what;
        ASSERT_EQ(own.heard.size(), 1u) << c.what;
        EXPECT_EQ(own.heard[0].at, c.expectedAt) << c.what;
        // The event code sits in the high word and the id in the low word, 42 for the child.
        EXPECT_EQ(own.heard[0].first, (WPARAM(TFN_RETRIEVEROW) << 16) | c.expectedId) << c.what;
        EXPECT_EQ(own.heard[0].control, reinterpret_cast<LPARAM>(c.control)) << c.what;
        EXPECT_EQ(own.heard[0].argument, 7u) << c.what;
        EXPECT_EQ(tfGetNotifyArgs(nullptr, record)->words[0], 0u) << c.what;
        EXPECT_EQ(record->returnCode, 0) << c.what;
    }
}

TEST_F(OwnerWindow, APopupWithoutItsWindowFallsBackToTheNotifyFunction) {
    // Only the property goes; the pop-up still has its owner `parent`, which must not hear the
    // event.
    RemovePropW(popup, u"tfprop");
    record->window = popup;
    EXPECT_EQ(tfNotifyOwner(record, TFN_RETRIEVEROW), 0) << "nobody to tell";
    EXPECT_TRUE(own.heard.empty());
    DS_SetNotifyFunc(record, notify);
    // `own.answer` is 0 here, so the result equals that of the unheard send; the size of `heard`
    // tells them apart.
    EXPECT_EQ(tfNotifyOwner(record, TFN_RETRIEVEROW), 0);
    ASSERT_EQ(own.heard.size(), 1u);
    EXPECT_EQ(own.heard[0].first, (WPARAM(TFN_RETRIEVEROW) << 16) | 10u);
}

TEST_F(OwnerWindow, AControlWindowDestroyedByTheOwnerIsSurvived) {
    record->window = child;
    // The window vanishes while its event is being handled, and the 5 set just before does not
    // come back as the result.
    own.destroy = child;
    own.answer = 5;
    EXPECT_EQ(tfNotifyOwner(record, TFN_RETRIEVEROW), -1) << "no frame armed: the sender answers -1";
    EXPECT_FALSE(IsWindow(child));
}

}  // namespace
