/*
 * Node sizes, result types and width bounds of expression trees.
 */
#include <gtest/gtest.h>

#include "expr_fixture.h"
#include "host/vm/vm.h"

namespace {

using ExprNodes = ExprTest;

// Checks the size, result type and width bound reported for expression nodes. Most cases compile a
// text through the shared fixture and look at its root or step into the branches of a case; others
// make a node straight from an opcode, to cover families one by one and opcodes that are not
// known.
TEST_F(ExprNodes, StoredSizesAndTypes) {
    TFAttrValue* v = compile("case(x when 1 then 'a' when 2 then 'b' when 3 then 'c')");
    ASSERT_NE(v, nullptr) << error();
    EXPECT_EQ(tfExprNodeSize(v->expr), 40u);
    EXPECT_EQ(tfExprResultType(v->expr), TF_TYPE_TEXT);

    auto* branches = static_cast<const TFExprCase*>(v->expr)->branches();
    EXPECT_EQ(tfExprNodeSize(branches[0].values), 12u);   // a one-item value list
    EXPECT_EQ(tfExprResultType(branches[0].values), TF_TYPE_NUMBER);

    ZVVMContext* vm = zvvmContextCreate();
    // The body is never run, since nothing is evaluated here; only the declared text result
    // matters.
    zvvmRegisterFunction(vm, u"now_text", ZVVM_TEXT, {}, [](const ZVVMValue*, size_t) { return ZVVMValue{}; });
    tfExprContextSetHostCalls(ctx, vm);
    v = compile("now_text()");
    ASSERT_NE(v, nullptr) << error();
    EXPECT_EQ(tfExprNodeSize(v->expr), 12u);
    EXPECT_EQ(tfExprResultType(v->expr), TF_TYPE_TEXT);
    // The context has to drop the VM before it is destroyed, because the context itself lives on
    // until TearDown.
    tfExprContextSetHostCalls(ctx, nullptr);
    zvvmContextDestroy(vm);

    // Opcodes out of range and a null pointer share one answer: size 52 and no type.
    TFExprNode unknown{339, 0, 0};
    TFExprNode negative{-1, 0, 0};
    EXPECT_EQ(tfExprNodeSize(&unknown), 52u);
    EXPECT_EQ(tfExprResultType(&unknown), TF_TYPE_NONE);
    EXPECT_EQ(tfExprNodeSize(&negative), 52u);
    EXPECT_EQ(tfExprResultType(&negative), TF_TYPE_NONE);
    EXPECT_EQ(tfExprNodeSize(nullptr), 52u);
    EXPECT_EQ(tfExprResultType(nullptr), TF_TYPE_NONE);
}

TEST_F(ExprNodes, FixedSizesPerFamily) {
    const std::pair<int, size_t> cases[] = {
        {49, 12}, {47, 8}, {254, 16}, {102, 20}, {53, 16}, {209, 24}, {24, 10}, {29, 12},
        {30, 8},  {31, 16}, {335, 20}, {239, 6}, {204, 12}, {130, 4}, {148, 6}, {191, 8},
        {228, 16}, {34, 20}, {35, 36}, {36, 28}, {37, 24}, {38, 28}, {39, 40}, {42, 16},
        {43, 28}, {299, 52}, {247, 16}, {91, 8}, {167, 10}, {64, 52}, {175, 52},
    };
    for (auto [opcode, size] : cases) {
        // The node has no operands attached, so the size has to follow from the opcode.
        TFExprNode* n = tfNewExprNode(ctx, opcode);
        EXPECT_EQ(tfExprNodeSize(n), size) << opcode;
    }
}

TEST_F(ExprNodes, ResultTypesFollowOperands) {
    // A "when" range and an "is" comparison report the type of their operand.
    TFAttrValue* v = compile("case(name when 'a' to 'f', is > 'x' then 1)");
    ASSERT_NE(v, nullptr) << error();
    // The branch's result is the number 1, so a text type can only come from the operands of the
    // range and of the "is" comparison.
    auto* list = static_cast<const TFExprCase*>(v->expr)->branches()[0].values;
    EXPECT_EQ(tfExprResultType(list->items()[0]), TF_TYPE_TEXT);
    EXPECT_EQ(tfExprResultType(list->items()[1]), TF_TYPE_TEXT);
    EXPECT_EQ(tfExprResultType(compile("if(x > 1, 'a', 'b')")), TF_TYPE_TEXT);
}

TEST_F(ExprNodes, WidthBounds) {
    // Joining adds the widths, 40 + 3 = 43, and if() takes the wider side, 40. fill('ab', 1000)
    // allows 2 * 1000 = 2000, fill('abc', 20000) would need 60000 and stops at 32000, and a count
    // known only at run time gives 255.
    const std::pair<const char*, int32_t> cases[] = {
        {"fill('ab', 1000)", 2000},
        {"fill('abc', 20000)", 32000},
        {"fill(name, x)", 255},
        {"fill('ab', 5.0D)", 5},
        {"name + 'abc'", 43},
        {"fill('ab', 20000) + fill('ab', 20000)", 32000},
        {"upper(emp_name)", 30},
        {"left(name, 3)", 3},
        {"space(7)", 7},
        {"dayname(hired)", 10},
        {"if(x > 1, name, 'abc')", 40},
        {"replace(name, 1, 2, 'abcd')", 44},
        {"x > 1", 6},
        {"x", 8},
        {"hired", 12},
        {"amount", 16},
        {"string(x)", 255},
    };
    for (auto [text, width] : cases) {
        TFAttrValue* v = compile(text);
        ASSERT_NE(v, nullptr) << text << ": " << error();
        EXPECT_EQ(tfExprMaxLength(ctx, v->expr), width) << text;
        // Compiling leaves the same bound in the context, which has to be read before the next
        // text is compiled.
        EXPECT_EQ(ctx->widthBound, uint32_t(width)) << text;
    }
}

}  // namespace
