/*
 * A machine per test, and the snapshot of its counts taken at the start, so
 * that a test can assert that what it did left nothing behind.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/shr/heap.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/error.h"
#include "host/vm/event.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "host/vm/ole.h"

namespace vmtest {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm = zvvmCreate();
        start = zvvmCounts(vm);
    }
    void TearDown() override { zvvmDestroy(vm); }

    // Nothing is left of what the test made since the start.
    void expectNothingLeft() { EXPECT_EQ(zvvmCounts(vm), start); }

    // The text a value points at.
    static std::u16string textOf(const ZVVMHostValue* v) {
        return v && v->value ? std::u16string(reinterpret_cast<const char16_t*>(v->value)) : std::u16string();
    }

    ZVVM* vm = nullptr;
    ZVVMCounts start;
};

} // namespace vmtest

// For readable failures of count comparisons.
inline std::ostream& operator<<(std::ostream& os, const ZVVMCounts& c) {
    return os << "{blocks " << c.heapBlocks << ", objects " << c.objects << ", arrays " << c.arrays << ", structures "
              << c.structures << ", errors " << c.errors << ", references " << c.references
              << ", servers " << c.servers << ", entered " << c.entered << ", calls " << c.calls << ", lists "
              << c.libraryLists << "}";
}
