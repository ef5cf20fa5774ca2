// A report's expression context and compile: the context rebuilt from the table, the
// compile that builds it when it is missing and tells compile errors as the report
// allows, and the width bound of a compiled value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "expr/expr_context.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "platform/prompt.h"
#include "tabulaform.h"

namespace {

// Compiles one report definition and checks how names in it become an expression context, how
// expressions compile against that context, and when a failed compile prompts the user. The
// fixture puts its own prompt handler in place, so a prompt ends up in a list that the tests
// count. The definition has two stored columns, a computed one, a retrieval argument and a group,
// so that each kind of name is present.
const char16_t* const kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(12) name=Emp_Name dbname=\"e.name\")\r\n"
    u" column=(type=number name=salary dbname=\"e.salary\")\r\n"
    u" column=(type=number name=bonus compute=\"salary / 10\")\r\n"
    u" retrieve=\"select name, salary from e where salary > :least\" arguments=((\"least\", number)))\r\n"
    u"group(level=1 by=(\"emp_name\"))\r\n";

// Holds a compiled record for which no control is created, so it is released with tfFree.
class ReportExpr : public ::testing::Test {
protected:
    void SetUp() override {
        record = tfCompile(kDefinition, error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
        // The handler is set only after the compile has succeeded, so shown holds nothing from the
        // compile of the definition.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            shown.push_back(p);
            return 1;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to be taken out before the fixture goes
        // away.
        pfSetPromptHandler(previous);
        tfFree(record);
    }

    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = nullptr;
    PFPromptHandler previous;
    std::vector<PFPrompt> shown;
};

TEST_F(ReportExpr, TheContextIsBuiltFromTheTable) {
    tfBuildExprContext(record);
    const TFExprContext* ctx = record->exprContext;
    ASSERT_NE(ctx, nullptr);
    // The count includes the computed bonus, although a lookup by that name finds nothing.
    EXPECT_EQ(ctx->columnCount, 3);
    // The column is declared as Emp_Name; both spellings find it, so the lookup ignores case.
    ASSERT_NE(tfExprContextFindColumn(ctx, u"EMP_NAME"), nullptr);
    EXPECT_EQ(tfExprContextFindColumn(ctx, u"emp_name")->number, 1u);
    EXPECT_EQ(tfExprContextFindColumn(ctx, u"salary")->storedKind, TF_KIND_NUMBER);
    EXPECT_EQ(tfExprContextFindColumn(ctx, u"bonus"), nullptr) << "a computed column is reached by its field";
    EXPECT_EQ(ctx->argumentCount, 1);
    EXPECT_EQ(ctx->groupCount, 1);
    // Building again replaces the context and keeps nothing of the old one.
    size_t blocks = zvshrHeapBlockCount(record->heap);
    for (int i = 0; i < 3; ++i) tfBuildExprContext(record);
    EXPECT_EQ(zvshrHeapBlockCount(record->heap), blocks);
}

TEST_F(ReportExpr, ACompileBuildsTheMissingContextAndTellsItsError) {
    tfFreeExprContext(record->exprContext);
    // The pointer must be cleared after the free, because a missing context is told by null;
    // otherwise the compile would use freed memory.
    record->exprContext = nullptr;
    // least is the retrieval argument, so the new context must hold arguments as well as columns.
    TFAttrValue* value = tfCompileReportExpr(record, u"salary * 2 > least", TF_ATTR_BOOLEAN, false);
    ASSERT_NE(value, nullptr);
    EXPECT_NE(record->exprContext, nullptr);
    tfFreeExpr(record->heap, value);
    value = tfCompileReportExpr(record, u"emp_name", TF_ATTR_ANY, false);
    ASSERT_NE(value, nullptr);
    // char(12) gives a bound of 13, one more than the declared width.
    EXPECT_EQ(tfExprMaxLength(record->exprContext, value->expr), 13) << "the declared width of the text column";
    tfFreeExpr(record->heap, value);
    EXPECT_TRUE(shown.empty());

    // The plus has no right operand, so the compile returns null and prompts once.
    EXPECT_EQ(tfCompileReportExpr(record, u"salary +", TF_ATTR_ANY, false), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, u"Tabulaform");
    EXPECT_EQ(shown[0].text, u"Expression is not valid.");
    EXPECT_EQ(shown[0].style, 0x2030u);

    // A nested child tells only when forced; a report without prompts never.
    record->state2 |= TF_STATE2_NESTED_CHILD;
    // shown is not cleared between the steps, so the counts add up: 1 stays 1 unforced and becomes
    // 2 when forced.
    EXPECT_EQ(tfCompileReportExpr(record, u"salary +", TF_ATTR_ANY, false), nullptr);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(tfCompileReportExpr(record, u"salary +", TF_ATTR_ANY, true), nullptr);
    EXPECT_EQ(shown.size(), 2u);
    // Both state bits are set now, and the bit against prompts wins even over a forced call.
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(tfCompileReportExpr(record, u"salary +", TF_ATTR_ANY, true), nullptr);
    EXPECT_EQ(shown.size(), 2u);
}

} // namespace
