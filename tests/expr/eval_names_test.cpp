/*
 * Names the evaluators resolve for each row: computed fields (evaluated by their
 * own type, a field that names itself stops at a bound) and retrieval arguments,
 * single values of each kind and arrays rendered as one text.
 */
#include "eval_fixture.h"
#include "expr/values.h"
#include "host/shr/wstr.h"

namespace {

// Checks that expressions can name computed fields and retrieval arguments. field() compiles an
// expression and registers it in the compile context, so that later expressions can use its name;
// the compiled values stay in use until TearDown frees them, before the base class destroys the
// heap. Arguments are declared in the context by name but supplied through the report's table,
// where only their order links the two.
class EvalNamesTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        set(0, "x", 4);
        setText(0, "name", u"Ann");
        setDecimal(0, "amount", "1.25");
    }
    // A computed field compiled from the expression.
    void field(const char16_t* name, const std::string& text) {
        TFAttrValue* v = compile(text);
        // This assertion returns from the helper only, so the test itself carries on without the
        // field.
        ASSERT_NE(v, nullptr) << error();
        tfExprContextAddComputedField(ctx, name, v);
        fields_.push_back(v);
    }
    void TearDown() override {
        for (TFAttrValue* v : fields_)
            tfFreeExpr(heap, v);
        EvalTest::TearDown();
    }

private:
    std::vector<TFAttrValue*> fields_;
};

TEST_F(EvalNamesTest, ComputedFieldsByType) {
    field(u"twice", "x * 2");
    field(u"greeting", "'hi ' + name");
    field(u"total", "amount + amount");
    field(u"day0", "date(2024, 1, 1)");
    EXPECT_EQ(number("twice + 1"), 9);
    EXPECT_EQ(string("greeting + '!'"), "hi Ann!");
    // 1.25 + 1.25 keeps its two decimals and prints as "2.50", not "2.5".
    EXPECT_EQ(decimal("total"), "2.50");
    EXPECT_EQ(number("year(day0)"), 2024);
    EXPECT_EQ(number("twice", 1), TF_NUMBER_NULL);   // the row has no x
}

TEST_F(EvalNamesTest, AFieldNamingItselfIsNull) {
    // The name is declared with its kind alone, because "loop + 1" can only compile once "loop" is
    // known; the compiled value is attached to it afterwards, which closes the circle.
    tfExprContextAddComputedKind(ctx, u"loop", TF_KIND_NUMBER);
    TFAttrValue* v = compile("loop + 1");
    ASSERT_NE(v, nullptr) << error();
    tfExprContextFindObject(ctx, u"loop")->value = v;
    EXPECT_EQ(number("loop"), TF_NUMBER_NULL);
    // The value is taken off the object before it is freed, so the context is not left pointing at
    // a freed tree.
    tfExprContextFindObject(ctx, u"loop")->value = nullptr;
    tfFreeExpr(heap, v);
}

TEST_F(EvalNamesTest, RetrievalArguments) {
    tfExprContextAddArgument(ctx, u"limit", TF_KIND_NUMBER, false);
    tfExprContextAddArgument(ctx, u"who", TF_KIND_TEXT, false);
    tfExprContextAddArgument(ctx, u"price", TF_KIND_DECIMAL, false);
    tfExprContextAddArgument(ctx, u"since", TF_KIND_DATE, false);
    tfExprContextAddArgument(ctx, u"names", TF_KIND_TEXT, true);
    tfExprContextAddArgument(ctx, u"ids", TF_KIND_NUMBER, true);
    tfExprContextAddArgument(ctx, u"missing", TF_KIND_NUMBER, false);
    double limit = 10;
    const char16_t* who = u"Bob";
    TFDecimal price;
    zvshrDecimalFromText(&price, u"9.99");
    TFDateTime since;
    zvshrDateTimeMake(&since, 2020, 6, 1, 0, 0, 0, 0);
    since.hour = TF_TIME_NULL_HOUR;
    const void* names[] = {u"a", nullptr, u"c"};
    double one = 1, two = 2.5;
    const void* ids[] = {&one, &two, nullptr};
    // The entries follow the order of the declarations above. A count of -1 marks a single value,
    // given by the third field; an array gives its item count and, in the fourth field, a table of
    // pointers in which nullptr is a null item.
    const TFEvalArgument args[] = {
        {TF_KIND_NUMBER, -1, &limit, nullptr},  {TF_KIND_TEXT, -1, who, nullptr},
        {TF_KIND_DECIMAL, -1, &price, nullptr}, {TF_KIND_DATE, -1, &since, nullptr},
        {TF_KIND_TEXT, 3, nullptr, names},      {TF_KIND_NUMBER, 3, nullptr, ids},
    };
    report.arguments = args;
    report.argumentCount = 6;   // "missing" lies beyond the table
    EXPECT_EQ(number("limit * 2"), 20);
    EXPECT_EQ(string("who"), "Bob");
    EXPECT_EQ(decimal("price"), "9.99");
    EXPECT_EQ(number("year(since)"), 2020);
    // Text items are quoted and separated by a space, and the null in the middle still takes its
    // place as ''.
    EXPECT_EQ(string("names"), "'a' '' 'c'");
    // A null number adds nothing after its separator, hence the space at the end.
    EXPECT_EQ(string("ids"), "1 2.5 ");
    EXPECT_EQ(number("missing"), TF_NUMBER_NULL);
}

}  // namespace
