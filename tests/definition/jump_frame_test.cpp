// Jump frames: a jump lands only while a frame point is armed, frames nest, and a
// landing carries its code.
#include <gtest/gtest.h>

#include "definition/jump_frame.h"
#include "definition/report_record.h"
#include "tabulaform.h"

TEST(JumpFrame, LandsOnlyInsideAnArmedFrame) {
    TFReportRecord* record = tfCompile(u"release 11;\ntable()", nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(tfJumpFrameArmed(record));
    EXPECT_FALSE(tfJumpToFrame(record, 0x600)) << "no frame: the caller answers its failure instead";
    {
        TFJumpFrameGuard outer(record);
        {
            TFJumpFrameGuard inner(record);
            EXPECT_TRUE(tfJumpFrameArmed(record));
        }
        EXPECT_TRUE(tfJumpFrameArmed(record)) << "the inner frame restores the outer one";
        try {
            tfJumpToFrame(record, 0x302);
            FAIL() << "an armed frame must be jumped to";
        } catch (const TFJump& jump) {
            EXPECT_EQ(jump.code(), 0x302);
        }
    }
    EXPECT_FALSE(tfJumpFrameArmed(record));
    EXPECT_FALSE(tfJumpFrameArmed(nullptr));
    tfFree(record);
}
