// The registry of live records: a record asked about again and again (as a retrieve
// does between rows) is still told dead the moment it is removed.
#include <gtest/gtest.h>

#include "host/shr/live_registry.h"

namespace {

TEST(LiveRegistry, ARecordAskedAboutOftenIsDeadOnceRemoved) {
    int a = 0, b = 0;
    const size_t before = zvshrLiveCount();
    zvshrLiveAdd(&a);
    zvshrLiveAdd(&b);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(zvshrLiveContains(&a));
    zvshrLiveRemove(&a);
    EXPECT_FALSE(zvshrLiveContains(&a)) << "the last answer is not given again";
    EXPECT_TRUE(zvshrLiveContains(&b));
    zvshrLiveRemove(&b);
    EXPECT_FALSE(zvshrLiveContains(&b));
    EXPECT_FALSE(zvshrLiveContains(&a));
    zvshrLiveAdd(&a);   // a new record at the same address
    EXPECT_TRUE(zvshrLiveContains(&a));
    zvshrLiveRemove(&a);
    EXPECT_FALSE(zvshrLiveContains(nullptr));
    EXPECT_EQ(zvshrLiveCount(), before);
}

// A removed record's blocks have no owner any more, whatever their kind.
TEST(LiveRegistry, RemovingARecordForgetsItsBlocks) {
    int record = 0, text = 0, object = 0;
    zvshrLiveAdd(&record);
    zvshrLiveBlockAdd(&record, &text, 1);
    zvshrLiveBlockAdd(&record, &object, 2);
    EXPECT_EQ(zvshrLiveBlockOwner(&text, 1), &record);
    EXPECT_EQ(zvshrLiveBlockOwner(&text, 2), nullptr) << "another kind has no owner";
    zvshrLiveRemove(&record);
    EXPECT_EQ(zvshrLiveBlockOwner(&text, 1), nullptr);
    EXPECT_EQ(zvshrLiveBlockOwner(&object, 2), nullptr);
}

}  // namespace
