/*
 * Arrays and structures: the shapes the engine builds its data results in
 * (an outer array of row arrays), the ones it reads assignments from, and the
 * release of everything they own.
 */
#include "tests/vm/vm_fixture.h"

namespace {

using vmtest::MachineTest;

class Arrays : public MachineTest {};

TEST_F(Arrays, RowsOfRowArraysAreReadBackAndFreedWhole) {
    // Two rows of two columns as the engine builds data: the outer array (flags
    // 0x2100) holds {row array, 0x2D00, 8} elements, each row array (flags 0)
    // texts copied into blocks of the machine and numbers pointing at the rows.
    double rowValues[2] = {1.5, 2.5};
    ZVVMArrayBounds rows{1, 2};
    ZVVMArray* outer = zvvmCreateArray(vm, ZVVM_ANY, 1, &rows, 0x2100);
    ASSERT_NE(outer, nullptr);
    for (int32_t r = 1; r <= 2; ++r) {
        ZVVMArrayBounds columns{1, 2};
        ZVVMArray* row = zvvmCreateArray(vm, ZVVM_ANY, 1, &columns, 0);
        *zvvmArrayItem(vm, row, 1) = zvvmTextValue(vm, r == 1 ? u"first" : u"second");
        *zvvmArrayItem(vm, row, 2) =
            ZVVMHostValue{reinterpret_cast<intptr_t>(&rowValues[r - 1]), ZVVM_FLAGS_POINTER, ZVVM_NUMBER};
        ZVVMHostValue* slot = zvvmArrayItem(vm, outer, r);
        ASSERT_NE(slot, nullptr);
        *slot = ZVVMHostValue{reinterpret_cast<intptr_t>(row), ZVVM_FLAGS_ARRAY, ZVVM_ANY};
    }
    EXPECT_EQ(zvvmArrayItem(vm, outer, 0), nullptr);
    EXPECT_EQ(zvvmArrayItem(vm, outer, 3), nullptr);
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, nullptr, 0);
    ZVVMHostValue result = zvvmArrayValue(outer);
    zvvmSetReturnValue(vm, &result);

    // The script's side reads it back.
    ZVVMArray* got = zvvmArgToArray(vm, zvvmCallResult(call));
    ASSERT_EQ(got, outer);
    EXPECT_EQ(zvvmArrayCount(vm, got), 2u);
    ZVVMHostValue second;
    ASSERT_EQ(zvvmGetArrayElement(vm, got, 2, &second), 0);
    ZVVMArray* secondRow = zvvmArgToArray(vm, &second);
    ASSERT_NE(secondRow, nullptr);
    ZVVMHostValue cell;
    ASSERT_EQ(zvvmGetArrayElement(vm, secondRow, 1, &cell), 0);
    EXPECT_EQ(textOf(&cell), u"second");
    ASSERT_EQ(zvvmGetArrayElement(vm, secondRow, 2, &cell), 0);
    EXPECT_EQ(zvvmValueToDouble(vm, &cell), 2.5);
    EXPECT_EQ(zvvmGetArrayElement(vm, secondRow, 3, &cell), -1);
    EXPECT_EQ(zvvmArgToArray(vm, &cell), nullptr);

    // Ending the call frees the arrays and the texts; the rows' numbers stay.
    zvvmCallEnd(call);
    EXPECT_EQ(rowValues[1], 2.5);
    expectNothingLeft();
}

TEST_F(Arrays, TheDescriptorTellsDimensionsBoundsAndFlags) {
    ZVVMArrayBounds one{1, 3};
    ZVVMArray* list = zvvmCreateArray(vm, ZVVM_LONG, 1, &one, 0x0100);
    ZVVMArrayDescriptor d;
    ASSERT_EQ(zvvmArrayDescribe(vm, list, &d), 0);
    EXPECT_EQ(d.dimensions, 1);
    EXPECT_EQ(d.elementType, ZVVM_LONG);
    EXPECT_EQ(d.flags, 0x0100);
    EXPECT_FALSE(d.noCopy);
    EXPECT_EQ(d.bounds[0].lower, 1);
    EXPECT_EQ(d.bounds[0].upper, 3);
    zvvmArrayNoCopy(vm, list);
    ASSERT_EQ(zvvmArrayDescribe(vm, list, &d), 0);
    EXPECT_TRUE(d.noCopy);
    EXPECT_EQ(zvvmGetIndexCount(vm, list), 1);
    // Elements start as the null of the element type.
    ZVVMHostValue e;
    ASSERT_EQ(zvvmGetArrayElement(vm, list, 3, &e), 0);
    EXPECT_TRUE(zvvmIsNull(e));
    EXPECT_EQ(e.type, ZVVM_LONG);

    ZVVMArrayBounds grid[2] = {{0, 1}, {1, 3}};
    ZVVMArray* table = zvvmCreateArray(vm, ZVVM_ANY, 2, grid, 0);
    ASSERT_EQ(zvvmArrayDescribe(vm, table, &d), 0);
    EXPECT_EQ(d.dimensions, 2);
    EXPECT_EQ(zvvmArrayCount(vm, table), 6u);
    EXPECT_EQ(zvvmGetIndexCount(vm, table), 2);
    EXPECT_NE(zvvmArrayItem(vm, table, 5), nullptr);   // numbered from the first lower bound
    EXPECT_EQ(zvvmArrayItem(vm, table, 6), nullptr);

    ZVVMArrayBounds empty{1, 0};
    ZVVMArray* none = zvvmCreateArray(vm, ZVVM_ANY, 1, &empty, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(zvvmArrayCount(vm, none), 0u);
    EXPECT_EQ(zvvmArrayItem(vm, none, 1), nullptr);

    // Refused shapes.
    ZVVMArrayBounds backwards{3, 1}, enormous[2] = {{1, 1 << 20}, {1, 1 << 20}};
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 1, &backwards, 0), nullptr);
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 2, enormous, 0), nullptr);
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 0, &one, 0), nullptr);
    ZVVMArrayBounds nine[9] = {};
    EXPECT_EQ(zvvmCreateArray(vm, ZVVM_ANY, 9, nine, 0), nullptr);

    for (ZVVMArray* a : {list, table, none}) zvvmArrayRelease(vm, a);
    EXPECT_EQ(zvvmArrayDescribe(vm, list, &d), -1);
    expectNothingLeft();
}

TEST_F(Arrays, StructuresHaveFieldsFromBaseToLimit) {
    ZVVMHostValue s = zvvmCreateStruct(vm, 1, 3);
    EXPECT_EQ(zvvmIsStructValue(vm, &s), 1);
    EXPECT_EQ(zvvmStructFieldBase(vm, &s), 1);
    EXPECT_EQ(zvvmStructFieldLimit(vm, &s), 4);
    EXPECT_EQ(zvvmStructField(vm, &s, 0), nullptr);
    EXPECT_EQ(zvvmStructField(vm, &s, 4), nullptr);
    *zvvmStructField(vm, &s, 1) = zvvmLongValue(10);
    *zvvmStructField(vm, &s, 2) = zvvmTextValue(vm, u"name");
    // A structure within a field is refused by the item conversion as an array
    // value, but is still recognised as a structure.
    *zvvmStructField(vm, &s, 3) = zvvmCreateStruct(vm, 0, 1);
    EXPECT_TRUE(zvvmStructField(vm, &s, 3)->flags & ZVVM_FLAG_ARRAY);
    EXPECT_EQ(zvvmIsStructValue(vm, zvvmStructField(vm, &s, 3)), 1);
    EXPECT_EQ(zvvmArgToArray(vm, &s), nullptr);
    ZVVMHostValue plain = zvvmLongValue(1);
    EXPECT_EQ(zvvmIsStructValue(vm, &plain), 0);
    EXPECT_EQ(zvvmStructFieldLimit(vm, &plain), 0);

    // Passed to a call the structure is shared, not copied; the last holder frees it.
    ZVVMCallRecord* call = zvvmCallBegin(vm, nullptr, &s, 1);
    zvvmReleaseValue(vm, &s);
    const ZVVMHostValue* arg = zvvmNextArg(vm);
    EXPECT_EQ(zvvmValueToLong(vm, zvvmStructField(vm, arg, 1)), 10);
    EXPECT_EQ(textOf(zvvmStructField(vm, arg, 2)), u"name");
    zvvmCallEnd(call);
    expectNothingLeft();
}

} // namespace
