// Jump frames: a frame is armed only inside a frame point, and frames nest. Where a
// jump lands is tested with the event sender, which throws it.
#include <gtest/gtest.h>

#include "model/jump_frame.h"
#include "model/report_record.h"
#include "tabulaform.h"

TEST(JumpFrame, ArmedOnlyInsideAFramePoint) {
    TFReportRecord* record = tfCompile(u"release 11;\ntable()", nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(tfJumpFrameArmed(record));
    {
        TFJumpFrameGuard outer(record);
        {
            TFJumpFrameGuard inner(record);
            EXPECT_TRUE(tfJumpFrameArmed(record));
        }
        EXPECT_TRUE(tfJumpFrameArmed(record)) << "the inner frame restores the outer one";
    }
    EXPECT_FALSE(tfJumpFrameArmed(record));
    EXPECT_FALSE(tfJumpFrameArmed(nullptr));
    tfFree(record);
}
