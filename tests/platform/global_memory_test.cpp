// Global memory blocks: zeroed bytes behind a handle, the lock count, the size and
// freeing; unknown handles are refused.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/kernel.h"

namespace {

TEST(GlobalMemory, ABlockIsLockedCountedAndFreed) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, 24);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 24u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_TRUE(bytes);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0) << i;
    std::memset(bytes, 7, 24);
    EXPECT_EQ(static_cast<unsigned char*>(GlobalLock(block))[23], 7);   // the same bytes, locked twice
    EXPECT_TRUE(GlobalUnlock(block));    // one lock still held
    EXPECT_FALSE(GlobalUnlock(block));   // none left
    EXPECT_FALSE(GlobalUnlock(block));   // nothing to unlock
    EXPECT_EQ(GlobalFree(block), nullptr);
    // A freed or unknown handle is no block.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);
}

} // namespace
