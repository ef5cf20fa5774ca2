/*
 * The evaluators' references and arithmetic: column items of every kind, row
 * offsets, originals, the number operators with their null rules, text
 * concatenation and exact decimals.
 */
#include <cmath>
#include <limits>

#include "eval_fixture.h"
#include "expr/values.h"

namespace {

constexpr double kNull = TF_NUMBER_NULL;
constexpr double kInf = std::numeric_limits<double>::infinity();

class EvalArithTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        set(0, "x", 10);
        set(0, "salary", 2.5);
        set(1, "x", 20);
        set(2, "a", 1);   // row 2 has no x: a null item
    }
};

struct NumberCase {
    const char* text;
    double expected;
    int32_t row;
};

const NumberCase kNumberCases[] = {
    {"1 / 0", kNull, 0},
    {"0 ^ -1", kInf, 0},
    {"-8 ^ (1/3)", -2, 0},
    {"-8 ^ 0.5", kNull, 0},
    {"-8 ^ 0.4", kNull, 0},
    {"2 ^ 10", 1024, 0},
    {"2 * 3 + 1", 7, 0},
    {"-x + 1", -9, 0},
    {"x * salary", 25, 0},           // a real item widened
    {"x + 1", kNull, 2},             // a null item makes the sum null
    {"x / 0 + 1", kNull, 0},
    {"x[1]", 20, 0},
    {"x[-1]", 10, 1},
    {"x[1]", kNull, 1},              // past the last row
    {"x[-1]", kNull, 0},             // before the first row
    {"x[5] * 0", kNull, 0},
    {"x", kNull, 7},                 // the row itself outside the buffer
};

TEST_F(EvalArithTest, Numbers) {
    for (const NumberCase& c : kNumberCases) {
        double v = number(c.text, c.row);
        if (std::isinf(c.expected) || c.expected == kNull)
            EXPECT_EQ(v, c.expected) << c.text;
        else
            EXPECT_NEAR(v, c.expected, 1e-12) << c.text;
    }
}

TEST_F(EvalArithTest, OriginalValueWhenKept) {
    items->keepOriginals(0);
    set(0, "x", 11);
    EXPECT_EQ(number("#1.original"), 10);
    EXPECT_EQ(number("#1"), 11);
    // A row without originals answers its current value.
    EXPECT_EQ(number("#1.original", 1), 20);
}

TEST_F(EvalArithTest, WholeNumberKinds) {
    MemoryItems fresh({0, 2, 1, 11, 4, 5, 10, 3, 1, 2, TF_KIND_ULONG, 12, 7});
    fresh.addRow();
    fresh.at(0, 10).present = true;
    fresh.at(0, 10).whole = int32_t(0xFFFFFFFFu);
    fresh.at(0, 11).present = true;
    fresh.at(0, 11).whole = -5;
    TFEvalContext c{&report, &fresh, 0};
    EXPECT_EQ(tfEvalDouble(expr("b"), &c), 4294967295.0);
    EXPECT_EQ(tfEvalDouble(expr("c"), &c), -5.0);
}

struct TextCase {
    const char* text;
    std::optional<std::string> expected;
    int32_t row;
};

TEST_F(EvalArithTest, Concatenation) {
    setText(0, "name", u"Ann");
    const TextCase cases[] = {
        {"name + 1", "Ann1", 0},
        {"name + 2.5", "Ann2.5", 0},
        {"'n=' + x", "n=10", 0},
        {"name + x", std::nullopt, 2},            // a null number
        {"name + 'x'", std::nullopt, 1},          // a null text
        {"'a' + (1 = 1)", "atrue", 0},
        {"name[1] + 'x'", std::nullopt, 0},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(string(c.text, c.row), c.expected) << c.text;
}

TEST_F(EvalArithTest, ConcatenationBoundOf32000Characters) {
    std::optional<std::string> fits = string("fill('a', 16000) + fill('b', 16000)");
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits->size(), 32000u);
    EXPECT_EQ(string("fill('a', 16000) + fill('b', 16001)"), std::nullopt);
}

TEST_F(EvalArithTest, DecimalsStayExact) {
    setDecimal(0, "amount", "0.1");
    setDecimal(1, "amount", "0.2");
    EXPECT_EQ(decimal("amount + amount[1]"), "0.3");
    EXPECT_EQ(boolean("amount + amount[1] = dec('0.3')"), 1);
    EXPECT_EQ(decimal("dec('0.1') + dec('0.2') - dec('0.3')"), "0.0");
    EXPECT_EQ(decimal("amount * amount[1]"), "0.02");
    EXPECT_EQ(decimal("-amount"), "-0.1");
    EXPECT_EQ(decimal("amount[2] + amount"), "null");   // past the last row
    EXPECT_EQ(decimal("dec('abc')"), "null");          // not a number: null, not 0
    // A decimal in number arithmetic converts to its double.
    EXPECT_NEAR(number("amount + 1"), 1.1, 1e-12);
}

TEST_F(EvalArithTest, EvaluationLeavesNoTextBehind) {
    setText(0, "name", u"Ann");
    const TFExprNode* condition = expr("upper(name) + string(x) = 'ANN10' and name like 'A%'");
    const TFExprNode* text = expr("if(x > 5, trim(' ' + name + ' ') + mid(name, 2), 'no')");
    TFEvalContext c = at(0);
    size_t before = zvshrHeapBlockCount(heap);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tfEvalBoolean(condition, &c), 1);
        ZVRefString* s = tfEvalString(text, &c);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(std::u16string(s->text), u"Annnn");
        zvshrRefStringRelease(heap, s);
    }
    EXPECT_EQ(zvshrHeapBlockCount(heap), before);
}

}  // namespace
