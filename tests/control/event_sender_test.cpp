// The event sender of a window-less report: the notify function hears the event,
// answers through tfSetRC, and a handler that destroys the report is survived.
#include <gtest/gtest.h>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/report_record.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_events.h"

namespace {

// Sends events with tfNotifyOwner and checks what the notify function sees and what the sender
// answers. A test points the global owner at an Owner on its stack, fills in its record and
// installs handler; handler gets no other context, so both must be set before an event is sent.
TFReportRecord* setUp() {
    TFReportRecord* record = tfCompile(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=n dbname=\"n\") update=\"t\")\r\n",
                                       nullptr, nullptr, 0);
    TFTabulaform* object = nullptr;
    tfReportObjectFromRecord(record, &object);
    EXPECT_EQ(tfCreateControl(object), 1);
    return record;
}

// What the handler saw and what it does.
struct Owner {
    TFReportRecord* record = nullptr;
    int calls = 0;
    uintptr_t first = 0;
    uintptr_t argument = 0;
    int32_t answer = 0;
    bool destroy = false;
};
Owner* owner = nullptr;

intptr_t handler(HWND__*, uint32_t message, uintptr_t first, uintptr_t, uintptr_t) {
    EXPECT_EQ(message, TF_EVENT_MESSAGE);
    ++owner->calls;
    owner->first = first;
    // Read during the call, since the words are 0 again once the sender returns.
    owner->argument = tfGetNotifyArgs(nullptr, owner->record)->words[0];
    tfSetRC(nullptr, owner->answer, owner->record);
    // The destroy comes last because the two calls above still need the record.
    if (owner->destroy) DS_Destroy(owner->record);
    return 0;
}

TEST(EventSender, TheOwnerHearsTheEventAndAnswers) {
    Owner o;
    owner = &o;
    o.record = setUp();
    EXPECT_EQ(tfNotifyOwner(o.record, TFN_RETRIEVEROW), 0) << "no notify function: nobody to tell";
    EXPECT_EQ(DS_SetNotifyFunc(o.record, handler), 0);
    tfSetEventArg(o.record, 0, 5);
    o.answer = 2;
    EXPECT_EQ(tfNotifyOwner(o.record, TFN_RETRIEVEROW), 2);
    EXPECT_EQ(o.calls, 1);
    // The event code sits above the low 16 bits, which hold 1: code c arrives as c * 65536 + 1.
    EXPECT_EQ(o.first, (uintptr_t(TFN_RETRIEVEROW) << 16) | 1u);
    EXPECT_EQ(o.argument, 5u);
    EXPECT_EQ(tfGetNotifyArgs(nullptr, o.record)->words[0], 0u) << "arguments are cleared after the event";
    EXPECT_EQ(o.record->returnCode, 0);

    EXPECT_TRUE(tfEventWanted(o.record, 0, TF_EVMASK1_RETRIEVEROW)) << "every event is on after the set-up";
    // The masks replace the old ones, so two zeros turn the event off.
    EXPECT_EQ(tfSetEventFlags(nullptr, 0, 0, o.record), 0);
    EXPECT_FALSE(tfEventWanted(o.record, 0, TF_EVMASK1_RETRIEVEROW));
    EXPECT_EQ(tfSetEventFlags(nullptr, TF_EVMASK1_RETRIEVEROW, 0, o.record), 0);
    EXPECT_TRUE(tfEventWanted(o.record, 0, TF_EVMASK1_RETRIEVEROW));
    EXPECT_EQ(tfSetEventFlags(nullptr, 0, 0, nullptr), -5);
    EXPECT_EQ(tfSetRC(nullptr, 1, nullptr), -5);
    EXPECT_EQ(tfGetNotifyArgs(nullptr, nullptr), nullptr);
    DS_Destroy(o.record);
}

TEST(EventSender, AReportDestroyedDuringTheEventIsNotTouchedAgain) {
    Owner o;
    owner = &o;
    o.destroy = true;
    o.answer = 1;
    // Without a frame the sender answers -1.
    o.record = setUp();
    DS_SetNotifyFunc(o.record, handler);
    // The handler's answer of 1 is lost with the record, so -1 comes back instead.
    EXPECT_EQ(tfNotifyOwner(o.record, TFN_RETRIEVEROW), -1);

    // With a frame armed it lands there with the event code.
    o.record = setUp();
    DS_SetNotifyFunc(o.record, handler);
    int32_t landed = 0;
    // The jump arrives as a C++ exception, so the line after the sender runs only if it wrongly
    // returns.
    try {
        TFJumpFrameGuard frame(o.record);
        tfNotifyOwner(o.record, TFN_RETRIEVESTART);
        ADD_FAILURE() << "the sender must land on the frame";
    } catch (const TFJump& jump) {
        landed = jump.code();
    }
    EXPECT_EQ(landed, TFN_RETRIEVESTART);
    // Both reports share this Owner, one call each, and handler has already destroyed both, so no
    // DS_Destroy follows.
    EXPECT_EQ(o.calls, 2);
}

}  // namespace
