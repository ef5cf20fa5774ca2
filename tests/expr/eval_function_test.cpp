/*
 * The evaluators' dispatch of built-in functions: each call reaches its function
 * with its arguments in order, optional arguments included, and a null argument
 * gives null. The functions' own rules are tested beside them; the table here holds
 * the edge cases that also show an argument mixed up or dropped.
 */
#include <cmath>

#include "eval_fixture.h"
#include "expr/values.h"

namespace {

// Runs built-in functions from tables of expression texts and compares each result with the value
// beside it, printing the text on failure. SetUp fills x, name, hired and start in row 0 and only
// a in row 1, so the same columns give values in one row and nulls in the other. Numbers and texts
// go through their own evaluators, and dates are checked field by field.
constexpr double kNull = TF_NUMBER_NULL;

class EvalFunctionTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        set(0, "x", 2.5);
        setText(0, "name", u"hello world");
        setDate(0, "hired", 2024, 1, 31);
        setTime(0, "start", 23, 59, 30);
        set(1, "a", 1);   // row 1: everything else null
    }
};

struct NumberCase {
    const char* text;
    double expected;
};

// Some results worked out: rgb(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121. In "hello world" the
// letter o stands at 5 and 8, so a search from 6 finds 8 and a backward search from 7 finds 5. 31
// January 2024 plus 29 days is 29 February, and 23:59:30 plus 31 seconds would pass midnight,
// which gives null instead of wrapping round.
const NumberCase kNumbers[] = {
    {"round(2.5, 0)", 3}, {"round(-2.5, 0)", -3}, {"round(1.005, 2)", 1.01}, {"round(1234.5, -2)", 1200},
    {"truncate(-2.7, 0)", -2}, {"int(-2.7)", -3}, {"fact(171)", kNull}, {"abs(-x)", 2.5},
    {"mod(7, 3)", 1}, {"mod(-7, 3)", -1}, {"sqrt(-1)", kNull}, {"sign(-x)", -1}, {"ceiling(x)", 3},
    {"len(name)", 11}, {"len('\xF0\x9F\x98\x80')", 2},   // UTF-16 code units
    {"pos(name, 'o')", 5}, {"pos(name, 'o', 6)", 8}, {"lastpos(name, 'o')", 8}, {"lastpos(name, 'o', 7)", 5},
    {"asc('A')", 65}, {"long('12.0')", kNull}, {"long('3000000000')", 0}, {"long('-12')", -12},
    {"number('1e3')", 1000}, {"integer('40000')", 0}, {"real('x')", 0}, {"rgb(1, 2, 3)", 197121},
    {"year(hired)", 2024}, {"month(hired)", 1}, {"day(hired)", 31}, {"daynumber(hired)", 4},
    {"daysafter(hired, relativedate(hired, 30))", 30}, {"hour(start)", 23}, {"minute(start)", 59},
    {"second(start)", 30}, {"secondsafter(start, relativetime(start, 29))", 29},
    {"year(date(2024, 2, 29))", 2024}, {"month(relativedate(date(2024, 2, 29), 1))", 3},
    {"day(relativedate(hired, 29))", 29}, {"month(relativedate(hired, 29))", 2},
    {"isnull(relativetime(start, 31))", 1},   // past midnight
};

TEST_F(EvalFunctionTest, Numbers) {
    for (const NumberCase& c : kNumbers) {
        // Texts that begin with "is" go to the boolean evaluator, so isnull(...) is expected as 1,
        // while int(...) and integer(...) stay with numbers. A new entry with that beginning takes
        // the same path.
        double v = c.text[0] == 'i' && c.text[1] == 's' ? double(boolean(c.text)) : number(c.text);
        // Null is a particular number value, so it is matched exactly and not within the
        // tolerance.
        if (c.expected == kNull)
            EXPECT_EQ(v, kNull) << c.text;
        else
            EXPECT_NEAR(v, c.expected, 1e-9) << c.text;
    }
    // The value is near the top of a double's range, where an absolute tolerance of 1e-9 means
    // nothing, so the ratio to the expected value is compared.
    EXPECT_NEAR(number("fact(170)") / 7.257415615307994e306, 1.0, 1e-12);
}

struct TextCase {
    const char* text;
    std::optional<std::string> expected;
};

// The '|' makes spaces at the end of a result visible. A start past the end, as in mid(name, 20)
// on eleven characters, gives an empty text and not null, and fill('ab', 5) repeats the pair and
// cuts it to "ababa".
const TextCase kTexts[] = {
    {"mid(name, 7)", "world"}, {"mid(name, 7, 3)", "wor"}, {"mid(name, 20)", ""}, {"mid(name, 1, 0)", ""},
    {"left(name, 5)", "hello"}, {"left(name, 0)", ""}, {"right(name, 5)", "world"}, {"right(name, -1)", "hello world"},
    {"space(3) + '|'", "   |"}, {"space(0) + '|'", " |"}, {"upper(name)", "HELLO WORLD"}, {"wordcap(name)", "Hello World"},
    {"replace(name, 1, 5, 'howdy')", "howdy world"}, {"fill('ab', 5)", "ababa"}, {"char(66)", "B"},
    {"trim('  a  ') + '|'", "a|"}, {"lefttrim('  a') + '|'", "a|"}, {"righttrim('a  ') + '|'", "a|"},
    {"string(x)", "2.5"}, {"string(x, '0.00')", "2.50"}, {"string(dec('1.50'))", "1.5"}, {"string(name)", "hello world"}, {"dayname(hired)", "Wednesday"},
    {"if(x > 1, 'big', 'small')", "big"}, {"bitmap('logo.bmp')", "logo.bmp"},
};

TEST_F(EvalFunctionTest, Texts) {
    for (const TextCase& c : kTexts)
        EXPECT_EQ(string(c.text), c.expected) << c.text;
    // Midnight of a datetime shows as the date alone ("[GENERAL]").
    EXPECT_EQ(string("string(datetime(date(2024, 1, 2)))"), string("string(date(2024, 1, 2))"));
    // Guards the check above: a time other than midnight has to change the text.
    EXPECT_NE(string("string(datetime(date(2024, 1, 2), time('10:00:00')))"), string("string(date(2024, 1, 2))"));
}

TEST_F(EvalFunctionTest, NullArgumentsGiveNull) {
    // Row 1 has neither x, name nor hired. The null stands in a different place from call to call,
    // optional arguments such as the third of pos() included.
    const char* numbers[] = {"abs(x)", "round(x, x)", "round(1, x)", "len(name)", "pos(name, 'a')",
                             "pos('abc', 'b', x)", "year(hired)", "daysafter(hired, hired)"};
    for (const char* t : numbers)
        EXPECT_EQ(number(t, 1), kNull) << t;
    const char* texts[] = {"mid(name, 1)", "mid('abc', x)", "mid('abc', 1, x)", "left('abc', x)",
                           "upper(name)", "replace('abc', x, 1, 'z')", "string(x)", "space(x)"};
    for (const char* t : texts)
        EXPECT_EQ(string(t, 1), std::nullopt) << t;
}

TEST_F(EvalFunctionTest, Dates) {
    TFDateTime d = datetime("date('2024-03-01')");
    // Years are stored from 1900 and months from 0, so March 2024 is held as year 124 and month 2.
    EXPECT_EQ(d.year + 1900, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_TRUE(tfTimeIsNull(d));
    TFDateTime t = datetime("time('10:20:30')");
    EXPECT_TRUE(tfDateIsNull(t));
    EXPECT_EQ(t.hour, 10);
    TFDateTime dt = datetime("datetime(hired, start)");
    EXPECT_EQ(dt.day, 31);
    EXPECT_EQ(dt.hour, 23);
    // 2023 has no 29 February; the result is a null date, not 1 March.
    EXPECT_TRUE(tfDateIsNull(datetime("date(2023, 2, 29)")));
    EXPECT_TRUE(tfDateIsNull(datetime("hired", 1)));
}

}  // namespace
