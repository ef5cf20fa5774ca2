/*
 * Conditions and choices: comparisons with their null rule and the tolerance of
 * "=", "<=" and ">=" (the other three derived from them), the logic operators,
 * between, in, like, case and if.
 */
#include "eval_fixture.h"
#include "expr/values.h"

namespace {

class EvalConditionTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        set(0, "x", 7);
        set(0, "a", 1.0);
        set(0, "b", 1.0 + 1e-16 * 4);   // closer than the tolerance
        setText(0, "name", u"abc  ");
        setDecimal(0, "amount", "1.5");
        set(1, "a", 3);                 // row 1: x, b, name and amount are null
    }
};

struct BoolCase {
    const char* text;
    int16_t expected;
    int32_t row;
};

const BoolCase kCases[] = {
    // Two numbers closer than the tolerance: equal, and neither unequal nor ordered.
    {"a = b", 1, 0}, {"a <> b", 0, 0}, {"a < b", 0, 0}, {"a > b", 0, 0},
    {"a <= b", 1, 0}, {"a >= b", 1, 0}, {"not (a <> b)", 1, 0},
    {"1 < 2", 1, 0}, {"2 <= 1", 0, 0}, {"1 <> 2", 1, 0},
    // A null operand makes every comparison false, NOT of it true.
    {"x = 1", 0, 1}, {"x <> 1", 0, 1}, {"x < 1", 0, 1}, {"x >= 1", 0, 1},
    {"not (x = 1)", 1, 1}, {"not (x <> 1)", 1, 1}, {"name = 'abc'", 0, 1},
    // Trailing blanks: equal under "=", but not in a list or between.
    {"name = 'abc'", 1, 0}, {"'abc' = name", 1, 0}, {"name + '' = 'abc'", 1, 0},
    {"name in ('abc')", 0, 0}, {"name between 'abc' and 'abc'", 0, 0},
    {"name in ('x', 'abc  ')", 1, 0}, {"name < 'abd'", 1, 0},
    // Logic, short-cut and normalised.
    {"1 = 1 and 2 = 2", 1, 0}, {"1 = 1 and 1 = 2", 0, 0}, {"1 = 2 or 2 = 2", 1, 0},
    {"not (1 = 2) and not (x = 1)", 1, 1}, {"1 = 2 or x = 1", 0, 1},
    // between and in.
    {"x between 1 and 7", 1, 0}, {"x between 8 and 9", 0, 0}, {"x between 1 and a[5]", 0, 0},
    {"x not between 8 and 9", 1, 0}, {"x between 1 and 7", 0, 1},
    {"x in (1, 7)", 1, 0}, {"x in (1, 2)", 0, 0}, {"x in (1, 2)", 0, 1}, {"x in (a[5], 7)", 1, 0},
    {"x not in (1, 2)", 1, 0}, {"dec('2.5') in (dec('1'), dec('2.50'))", 1, 0},
    {"date('2024-02-29') in (date('2024-02-28'), date('2024-02-29'))", 1, 0},
    {"time('10:00:00') between time('09:00:00') and time('11:00:00')", 1, 0},
    // between orders exactly: no tolerance, no trimming, a null bound fails.
    {"a between b and 2", 0, 0}, {"b between a and 2", 1, 0}, {"'abc' between 'abc' and 'abc'", 1, 0},
    {"dec('0.3') between dec('0.3') and dec('0.30')", 1, 0},
    {"date('2024-02-29') between date('2024-02-28') and date('2024-03-01')", 1, 0},
    {"date('2024-02-29') between hired and date('2024-03-01')", 0, 0},
    // Numbers and decimals meet in lists, ranges and comparisons.
    {"x in (dec('7'), dec('8'))", 1, 0}, {"amount in (1.5, 2)", 1, 0}, {"amount between 1 and 2", 1, 0},
    {"x between dec('6.5') and dec('7')", 1, 0}, {"amount = 1.5", 1, 0}, {"amount > x", 0, 0},
    {"amount in (1.5, 2)", 0, 1}, {"amount <> dec('1')", 0, 1},
    // like, with backtracking.
    {"'abc' like '%_c'", 1, 0}, {"'ac' like '%_c'", 1, 0}, {"'abcbc' like '%bc'", 1, 0},
    {"'abcd' like 'a%%d'", 0, 0}, {"'abc' like 'a_c'", 1, 0}, {"'ABC' like 'a%'", 0, 0},
    {"'100%' like '100!%' escape '!'", 1, 0}, {"'1000' like '100!%' escape '!'", 0, 0},
    {"'abc' like 'abc!' escape '!'", 0, 0}, {"name like 'a%'", 0, 1}, {"name like 'a%'", 1, 0},
    {"'abc' not like 'x%'", 1, 0},
    // isnull and the is-functions.
    {"isnull(x)", 1, 1}, {"isnull(x)", 0, 0}, {"isnull(name)", 1, 1}, {"isnull(hired)", 1, 0},
    {"isnumber('12.5')", 1, 0}, {"isnumber('1x')", 0, 0}, {"isdate('2024-02-30')", 0, 0},
};

TEST_F(EvalConditionTest, Conditions) {
    for (const BoolCase& c : kCases)
        EXPECT_EQ(boolean(c.text, c.row), c.expected) << c.text << " row " << c.row;
}

struct ChoiceCase {
    const char* text;
    double expected;
    int32_t row;
};

TEST_F(EvalConditionTest, CaseAndIf) {
    const ChoiceCase cases[] = {
        {"case(x when 1 to 5 then 1 when is > 10 then 2)", TF_NUMBER_NULL, 0},   // 7: no branch
        {"case(x when 1 to 5 then 1 when is > 10 then 2)", TF_NUMBER_NULL, 1},   // null tested
        {"case(x when 1 to 5 then 1 when is > 10 then 2 else 3)", 3, 0},
        {"case(x when 1 to 5 then 1 when is > 10 then 2 else 3)", 3, 1},
        {"case(x when 9, 7 then 1 when 7 then 2 else 3)", 1, 0},   // items in written order
        {"case(x when is >= 7 then 1 else 2)", 1, 0},
        {"case(x when is <> 7 then 1 else 2)", 2, 0},
        {"case(x when a[5] then 1 else 2)", 2, 0},               // a null item never matches
        {"if(x > 5, 1, 2)", 1, 0},
        {"if(x > 5, 1, 2)", 2, 1},                                // a null condition is false
        {"if(1 = 1, 1, 1 / 0)", 1, 0},
        {"case(amount when 1 to 2 then 1 else 2)", 1, 0},
        {"case(x when dec('7') then 1 else 2)", 1, 0},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(number(c.text, c.row), c.expected) << c.text << " row " << c.row;
    EXPECT_EQ(string("case(name when 'abc  ' then 'yes' else 'no')"), "yes");
    EXPECT_EQ(string("case(name when 'abc' then 'yes')"), std::nullopt);
    EXPECT_EQ(string("if(isnull(x), 'none', 'some')", 1), "none");
    EXPECT_EQ(decimal("case(x when 7 then dec('1.5') else dec('2'))"), "1.5");
    EXPECT_EQ(decimal("case(x when 8 then dec('1.5'))"), "null");
}

}  // namespace
