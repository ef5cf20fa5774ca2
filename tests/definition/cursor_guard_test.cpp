// The wait-cursor guard: shown for its scope, restored in reverse order, also
// when the guarded operation throws.
#include <gtest/gtest.h>

#include <stdexcept>

#include "control/cursor_guard.h"

namespace {

// Checks that TFCursor sets a cursor for its scope and that the previous one is back afterwards,
// for nested scopes and for an exception. Both tests note GetCursor() first and compare with it at
// the end.
constexpr int kWait = 32514, kCross = 32515;

TEST(CursorGuard, NestedGuardsRestoreInReverseOrder) {
    const HCURSOR before = GetCursor();
    // ShowCursor answers the count after its change, so the earlier count is one less; the FALSE
    // call undoes this probe.
    const int count = ShowCursor(TRUE) - 1;
    ShowCursor(FALSE);
    {
        TFCursor wait(kWait);
        EXPECT_EQ(pfCursorId(GetCursor()), kWait);
        {
            TFCursor cross(kCross);
            EXPECT_EQ(pfCursorId(GetCursor()), kCross);
        }
        EXPECT_EQ(pfCursorId(GetCursor()), kWait);
    }
    EXPECT_EQ(GetCursor(), before);
    EXPECT_EQ(ShowCursor(TRUE) - 1, count) << "the display count is back where it was";
    ShowCursor(FALSE);
}

TEST(CursorGuard, AThrowingOperationStillRestoresTheCursor) {
    const HCURSOR before = GetCursor();
    EXPECT_THROW(
        {
            TFCursor wait(kWait);
            throw std::runtime_error("sort failed");
        },
        std::runtime_error);
    EXPECT_EQ(GetCursor(), before);
}

}  // namespace
