// The host program's row actions: inserting, setting typed values from the command
// line, deleting, and printing the rows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"
#include "host/program/typed_value.h"
#include "tests/program/in_process_run.h"

namespace {

using RunResult = testtools::HostRun;

// Only id has an initial value, so a freshly inserted row prints 7 followed by three empty items.
// The tests also address these columns by position (2 is name, 3 is salary), so reordering them or
// changing the initial value alters the expected output throughout.
const std::string kDefinition =
    "release 11;\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"e.id\" initial=\"7\")\n"
    " column=(type=char(10) name=name dbname=\"e.name\")\n"
    " column=(type=number name=salary dbname=\"e.salary\")\n"
    " column=(type=date name=hired dbname=\"e.hired\") update=\"e\")\n";

// The actions are taken by value because "-" is put in front of them, which has the definition
// read from the input text. A run starts with no rows, so row numbers count only the inserts of
// the same call.
RunResult run(std::vector<std::string> actions) {
    actions.insert(actions.begin(), "-");
    return programtest::runInProcess(actions, kDefinition);
}

TEST(HostRowActions, InsertSetAndPrintTheRows) {
    RunResult r = run({"--insert", "0", "--set", "1", "name", "Ann", "--set", "1", "salary", "1200.5", "--data"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tAnn\t1200.5\t\n");

    // A column can be named or numbered, here 2 for name. Setting null! clears even the initial 7
    // of id, and the second row still prints its three tabs, so empty items keep their places.
    r = run({"--insert", "0", "--insert", "1", "--set", "1", "2", "Bo", "--set", "2", "id", "null!", "--set", "1",
             "hired", "2024-02-29", "--data"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tBo\t\t2024-02-29\n\t\t\t\n");

    // Both inserted rows are alike, so this checks that one row is left, not which one was
    // deleted.
    r = run({"--insert", "0", "--insert", "0", "--delete", "1", "--data"});
    EXPECT_EQ(r.out, "7\t\t\t\n");
}

// A line break inside an item must not push the rows after it out of the output; a
// carriage return of its own is no line break and prints as it is.
TEST(HostRowActions, AnItemHoldingALineBreakLosesNoRow) {
    // Insert 0 appends, so the rows set as 1, 2 and 3 keep that order. The pair \r\n in the first
    // name prints as a single \n, giving four output lines for three rows, while the lone \r
    // before D or after C stays.
    RunResult r = run({"--insert", "0", "--set", "1", "name", "A\r\nB", "--insert", "0", "--set", "2", "name", "C\r",
                       "--insert", "0", "--set", "3", "name", "\rD", "--data"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tA\nB\t\t\n7\tC\r\t\t\n7\t\rD\t\t\n");
}

// The rows print as their column objects display them: through each object's display
// format (a constant, or one chosen per row by an expression, with a section for
// null), and a column without an object as its plain text.
TEST(HostRowActions, DataShowsTheColumnsDisplayFormats) {
    // The sections of the salary format serve positive, negative, zero and null values in turn.
    // The objects stand in the order 3, 4, 2, yet the items print in column order, and id has no
    // object at all.
    const std::string definition =
        kDefinition +
        "column(band=detail id=3 x=\"1\" y=\"1\" height=\"1\" width=\"1\""
        " format=\"#,##0.00 EUR;-#,##0.00 EUR;0.00 EUR;'none'\")\n"
        "column(band=detail id=4 x=\"1\" y=\"1\" height=\"1\" width=\"1\" format=\"dd mmm yyyy\")\n"
        "column(band=detail id=2 x=\"1\" y=\"1\" height=\"1\" width=\"1\""
        " format=\"@~tif(salary > 1000, '\\*@', '@')\")\n";
    // Salary 1234.5 exceeds 1000, so the name's expression picks the starred format and prints
    // *Annabel; Bob with -2 gets the plain one. The third row sets nothing, so its null salary
    // prints as none.
    std::vector<std::string> actions = {"-", "--insert", "0", "--set", "1", "name", "Annabel", "--set", "1", "salary",
                                        "1234.5", "--set", "1", "hired", "2024-03-01", "--insert", "0", "--set", "2",
                                        "name", "Bob", "--set", "2", "salary", "-2", "--insert", "0", "--data"};
    // The shared run() supplies kDefinition, so this longer definition is handed to the program
    // directly.
    std::istringstream in(definition);
    std::ostringstream out, err;
    EXPECT_EQ(tabulaform::runHostProgram(actions, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "7\t*Annabel\t1,234.50 EUR\t01 Mar 2024\n7\tBob\t-2.00 EUR\t\n7\t\tnone\t\n");
}

// Unreadable text, an unknown column and a malformed row number are each reported by name, whereas
// acting on a row that does not exist reports -1. The whole error text is compared, so further
// output would fail the case too.
TEST(HostRowActions, AValueThatDoesNotReadFailsTheAction) {
    struct Case { std::vector<std::string> actions; std::string message; };
    const Case cases[] = {
        {{"--insert", "0", "--set", "1", "hired", "2024-02-30"}, "--set: '2024-02-30' is not a value of column hired\n"},
        {{"--insert", "0", "--set", "1", "id", "3000000000"}, "--set: '3000000000' is not a value of column id\n"},
        {{"--insert", "0", "--set", "1", "salary", "1,5"}, "--set: '1,5' is not a value of column salary\n"},
        {{"--insert", "0", "--set", "1", "wage", "1"}, "--set: no column wage\n"},
        {{"--insert", "x"}, "--insert: 'x' is not a row number\n"},
        {{"--set", "1", "name", "Ann"}, "--set: -1\n"},
        {{"--delete", "1"}, "--delete: -1\n"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.actions);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.message);
    }
}

TEST(HostTypedValue, ReadsByTheColumnType) {
    struct Case { std::string text; int type; bool ok; };
    // Several pairs sit at a limit: type 12 takes -2147483648 but not 2147483648, and 13 takes
    // 4294967295 but not -1. An exponent reads as type 2 and not as 10. Type 3 accepts a date
    // alone but no time alone, and six fraction digits but not seven. The null word is matched in
    // capitals as well.
    const Case cases[] = {
        {"12.5", 2, true},       {"1e3", 2, true},         {"12,5", 2, false},     {"nan", 2, false},
        {"-2147483648", 12, true}, {"2147483648", 12, false}, {"1.5", 12, false},
        {"4294967295", 13, true}, {"-1", 13, false},
        {"12.345", 10, true},     {"1e3", 10, false},
        {"2024-02-29", 4, true},  {"2023-02-29", 4, false}, {"24-02-29", 4, false},
        {"23:59:59", 5, true},    {"24:00:00", 5, false},   {"23:59:59.5", 5, true},
        {"2024-01-02 03:04:05", 3, true}, {"2024-01-02", 3, true}, {"03:04:05", 3, false},
        {"2024-01-02T03:04:05.000001", 3, true}, {"2024-01-02 03:04:05.1234567", 3, false},
        {"2024-01-02 03:04:05 x", 3, false},
        {"NULL!", 4, true},       {"anything", 1, true},    {"x", 7, false},
    };
    for (const Case& c : cases) {
        tabulaform::TypedValue v;
        EXPECT_EQ(tabulaform::readTypedValue(c.text, c.type, v), c.ok) << c.text << " as " << c.type;
    }
}

// A datetime as the database gives it back keeps its fraction of a second; a date
// has no time part, a time no date part.
TEST(HostTypedValue, DatesAndTimesKeepWhatTheTextHolds) {
    struct Case { std::string text; int type; std::vector<int> parts; };
    // Years count from 1900 and months from 0, so March 2024 is 124, 2. A datetime given only a
    // date gets hour 0, while types 4 and 5 mark the absent half with the null hour or null year.
    // The fraction .5 becomes 500000 microseconds.
    const Case cases[] = {
        {"2024-03-01 10:20:30.123456", 3, {124, 2, 1, 10, 20, 30, 123456}},
        {"2024-03-01", 3, {124, 2, 1, 0, 0, 0, 0}},
        {"2024-03-01 10:20:30", 4, {124, 2, 1, TF_TIME_NULL_HOUR, 0, 0, 0}},
        {"10:20:30.5", 5, {TF_DATE_NULL_YEAR, 0, 0, 10, 20, 30, 500000}},
    };
    for (const Case& c : cases) {
        tabulaform::TypedValue v;
        // The assertion ends the test on a failed read, so the parts below are compared only after
        // a successful one.
        ASSERT_TRUE(tabulaform::readTypedValue(c.text, c.type, v)) << c.text;
        const TFDateTime& d = v.dateTime;
        EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second, int(d.microseconds)}),
                  c.parts)
            << c.text << " as " << c.type;
    }
}

}  // namespace

namespace {

TEST(HostOrderActions, SortAndFilterTheRows) {
    std::vector<std::string> rows = {"--insert", "0", "--set", "1", "name", "bo",  "--set", "1", "salary", "3",
                                     "--insert", "0", "--set", "2", "name", "Al",  "--set", "2", "salary", "1",
                                     "--insert", "0", "--set", "3", "name", "al",  "--set", "3", "salary", "2"};
    std::vector<std::string> actions = rows;
    // The order al, Al, bo is neither insertion order, where Al came before al, nor plain
    // character order, where the capital would lead.
    actions.insert(actions.end(), {"--sort", "name a", "--data"});
    RunResult r = run(actions);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tal\t2\t\n7\tAl\t1\t\n7\tbo\t3\t\n");

    actions = rows;
    // The filter drops Al, whose salary of 1 is not above 1. Then 3D, a column number joined to
    // its direction, sorts salary descending: 3 before 2.
    actions.insert(actions.end(), {"--filter", "salary > 1", "--sort", "3D", "--data"});
    r = run(actions);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tbo\t3\t\n7\tal\t2\t\n");

    // describe() answers what the report's Describe answers.
    actions = rows;
    // Neither condition depends on the row, so the filter keeps all three in insertion order or
    // none. The definition sets no units, and describe still answers 0.
    actions.insert(actions.end(), {"--filter", "describe('tabulaform.units') = '0' and describe('salary.coltype') = 'number'",
                                   "--data"});
    r = run(actions);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tbo\t3\t\n7\tAl\t1\t\n7\tal\t2\t\n");

    r = run({"--sort", "nosuch A"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "--sort: 'nosuch A' is not a sort specification\n");
}

}  // namespace
