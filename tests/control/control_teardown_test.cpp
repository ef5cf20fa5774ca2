// Taking a report down with its control: every window, drawing object and device
// context goes (the fixture counts them), the property and the record's word go, the
// timers stop, the record is dead to the registry; an owner that destroys the control
// while a retrieve asks it to start gets -1 back and nothing is freed twice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "control/control_object.h"
#include "control/process_attach.h"
#include "host/db/dbi.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "platform/clock.h"
#include "tests/control/control_fixture.h"
#include "tests/control/scratch_database.h"
#include "tf_database.h"
#include "tf_datastore.h"
#include "tf_retrieve.h"

namespace {

using controltest::ControlTest;
using controltest::owner;

class ControlTeardown : public ControlTest {};

const char16_t* kTimedReport =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") retrieve=\"select id from t\")\r\n"
    u"compute(band=detail x=\"0\" y=\"0\" height=\"1\" width=\"1\" expression=\"now()\")\r\n";

TEST_F(ControlTeardown, DestroyingTheWindowTakesEverythingWithIt) {
    pfUseVirtualTime(1000);
    TFReportRecord* record = compile(kTimedReport);
    HWND window = makeControl(record, TF_STYLE_SPLIT_SCROLL | uint32_t(WS_VSCROLL));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(GetDlgItem(window, 3), nullptr);   // the split scroll bars
    record->controlObject->CreateChildWindows(tfInstance);
    ASSERT_TRUE(IsWindow(record->listChild));
    EXPECT_EQ(tfSendMessage(window, 0x541, 2, -1), 1);   // the hand bitmap, loaded by the report
    DestroyWindow(window);
    EXPECT_FALSE(zvshrLiveContains(record));
    pfUseRealTime();
}

TEST_F(ControlTeardown, ADataStoreDestroyedKeepsItsWindowWithoutTheReport) {
    pfUseVirtualTime(1000);
    TFReportRecord* record = compile(kTimedReport);
    HWND hidden = tfCreateWindow(nullptr, nullptr, TF_STYLE_WINDOWLESS, 0, 0, 100, 100, nullptr, 0, nullptr, record);
    ASSERT_NE(hidden, nullptr);
    ASSERT_TRUE(record->flags & TF_RECORD_REFRESH_TIMER);
    EXPECT_EQ(DS_Destroy(record), 1);
    EXPECT_FALSE(zvshrLiveContains(record));
    EXPECT_EQ(GetWindowLongPtrW(hidden, 0), 0);
    EXPECT_EQ(GetPropW(hidden, TF_CONTROL_PROPERTY), nullptr);
    EXPECT_EQ(tfSendMessage(hidden, 0x528, 0, 0), 0);
    // The refresh timer went with the report.
    pfAdvanceTime(120000);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, hidden, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(DS_Destroy(record), 0);
    DestroyWindow(hidden);
    pfUseRealTime();
}

// A database file with the table t of two rows, removed with the object.
class Database : public controltest::ScratchDatabase {
public:
    Database() : ScratchDatabase("tf_teardown", "create table t(id integer); insert into t values (1), (2);") {}
};

TEST_F(ControlTeardown, AnOwnerDestroyingTheControlAtRetrieveStart) {
    Database database;
    TFReportRecord* record = compile(kTimedReport);
    HWND window = makeControl(record);
    ASSERT_EQ(tfSetTrans(window, database.transaction()), 0);
    ASSERT_EQ(tfRetrieve(window, nullptr, 1), 2);
    owner().hook = [](uint16_t code, HWND control) {
        if (code == 0x300) DestroyWindow(control);
        return code == 0x300;
    };
    EXPECT_EQ(tfRetrieve(window, nullptr, 1), -1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(zvshrLiveContains(record));
    EXPECT_EQ(tfRetrieve(window, nullptr, 1), -5);
}

}  // namespace
