// A control window's report printed through its private message: the window is
// disabled while the job runs and enabled again after it, whatever the job's end,
// and the view (scroll position, client size, print preview) is as before.
#include <gtest/gtest.h>

#include "model/report_record.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "tests/control/control_fixture.h"

namespace {

class ControlPrint : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        previous_ = pfSetProfileReader([](const char16_t* section) {
            std::vector<std::pair<std::u16string, std::u16string>> entries;
            if (std::u16string(section) == u"devices") entries = {{u"Recorder", u"record,none"}};
            return entries;
        });
        pfClearPrintedDocuments();
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfInjectPrinterFailures({});
        pfClearPrintedDocuments();
        ControlTest::TearDown();
    }
    PFProfileReader previous_;
};

TEST_F(ControlPrint, TheWindowComesBackAsItWasAfterEveryJob) {
    const std::u16string rows = std::u16string(controltest::kReport) + controltest::dataRows(40);
    TFReportRecord* record = compile(rows);
    HWND control = makeControl(record);
    for (bool fails : {false, true}) {
        pfInjectPrinterFailures({fails, 0});
        pfClearPrintedDocuments();
        record->scrollTop = 2;
        bool disabledDuringJob = false;
        controltest::owner().hook = [&](uint16_t code, HWND) {
            if (code == 0x914) disabledDuringJob = !IsWindowEnabled(control);
            return false;
        };
        tfSetEventFlags(control, 0x200, 0, nullptr);
        EXPECT_EQ(SendMessageW(control, 0x517, 0, 0), fails ? -1 : 0);
        EXPECT_EQ(pfPrintedDocuments().size(), fails ? 0u : 1u);
        EXPECT_EQ(disabledDuringJob, !fails);
        EXPECT_TRUE(IsWindowEnabled(control));
        EXPECT_EQ(record->scrollTop, 2);
        EXPECT_EQ(record->clientWidth, 300);
        EXPECT_EQ(record->clientHeight, 200);
        EXPECT_FALSE(record->state1 & TF_STATE1_PRINTING);
    }
    controltest::owner().hook = nullptr;
    // Cancelling answers -1 outside a job.
    EXPECT_EQ(SendMessageW(control, 0x547, 0, 0), -1);
    DestroyWindow(control);
    tfFree(record);
}

} // namespace
