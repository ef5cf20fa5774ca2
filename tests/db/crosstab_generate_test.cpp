// The crosstab generators: the two bundled crosstab samples are what the generators
// make of the sample database (a static one made while December had no orders), and
// the generated sheet names, heads and totals its columns by the crosstab's rules.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "crosstab/crosstab_generate.h"
#include "crosstab/crosstab_lists.h"
#include "expr/attr_value.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "paint/layout/layout_scale.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/host_binary.h"
#include "tf_crosstab.h"
#include "tf_datastore.h"
#include "tf_requests.h"

namespace {

// A null text becomes an empty string, so an absent name or answer can be compared and printed
// like any other.
std::string utf8(const char16_t* text) { return text != nullptr ? zvshrUtf16ToUtf8(text) : std::string(); }

// A compiled report with its control, destroyed with the test.
class Report {
public:
    // Compiles the definition and gives the record a control, which the generators are then run
    // against. A constructor cannot use the ASSERT macros, so a definition that does not compile
    // is reported with its error text and leaves record_ null, which the destructor checks.
    explicit Report(const std::string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        const std::u16string definition = zvshrUtf8ToUtf16(text);
        record_ = tfCompile(definition.c_str(), error, nullptr, 0);
        EXPECT_TRUE(record_) << utf8(error) << "\n" << text;
        if (record_ == nullptr) return;
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record_, &object);
        EXPECT_EQ(tfCreateControl(object), 1);
    }
    ~Report() {
        if (record_ != nullptr) DS_Destroy(record_);
    }
    // The destructor destroys the record, so two copies would destroy it twice.
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* record() const { return record_; }

private:
    TFReportRecord* record_ = nullptr;
};

// A generated crosstab report, its window destroyed with it.
struct Generated {
    // Both members are filled from one generator call: the window is its return value and the
    // record comes through its out parameter. The destructor acts on the window alone, so the
    // record must not be used once this object is gone.
    HWND__* window = nullptr;
    TFReportRecord* record = nullptr;
    Generated() = default;
    // Copies would each destroy the same window. The tests therefore declare an empty object first
    // and let a generator fill it in place.
    Generated(const Generated&) = delete;
    Generated& operator=(const Generated&) = delete;
    ~Generated() {
        if (window != nullptr) DestroyWindow(window);
    }
    // The answer is owned by the caller and goes back through tfStgFree with the same window, so
    // its text is copied out before it is freed.
    std::string describe(const char16_t* request) const {
        char16_t* answer = tfDescribe(window, request);
        std::string out = utf8(answer);
        tfStgFree(window, answer);
        return out;
    }
    // The definition as the engine writes it, with plain line feeds.
    std::string syntax() const {
        // Dropping the carriage returns matters to the users of this text: the sample files are
        // compared byte for byte, and the line parsers below would otherwise see a trailing '\r'
        // on each line.
        std::string text = describe(u"tabulaform.syntax");
        std::string out;
        for (char c : text)
            if (c != '\r') out.push_back(c);
        return out;
    }
};

// The alias dept gives the joined name column the name that the table definition and the
// crosstab's row list use.
const char* kSelect =
    "select d.name dept, o.placed, o.amount from orders o join emp e on e.id = o.emp_id join dept d on d.id = e.dept_id";

// Builds a source report without rows of its own. The dynamic generator can work from it as it
// stands, while the static one needs a retrieve first. The values list is the one part that varies
// between the two samples.
std::string sampleSource(const std::string& values) {
    return std::string("release 11;\r\ndetail(height=20)\r\n"
                       "table(column=(type=char(20) name=dept dbname=\"dept\") "
                       "column=(type=date name=placed dbname=\"placed\") "
                       "column=(type=decimal(2) name=amount dbname=\"amount\") retrieve=\"") +
           kSelect + "\")\r\ncrosstab(band=foreground columns=\"month(placed)\" rows=\"dept\" values=\"" + values +
           "\" sourcenames=\"dept, placed, amount\")\r\n";
}

// The sample database in a fresh SQLite file.
class CrosstabSamples : public ::testing::Test {
protected:
    // A fatal failure in here skips the test body, but gtest still runs TearDown, which is why
    // transaction starts as null and is checked there.
    void SetUp() override {
        // The process id in the name keeps test processes running side by side from sharing one
        // database file.
        path = (std::filesystem::temp_directory_path() / ("tf_crosstab_gen_" + std::to_string(getpid()) + ".db")).string();
        // A file left by an earlier run with the same process id would make the script run against
        // tables that already exist.
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string script = testtools::slurpFile(TF_SOURCE_DIR "/examples/sample.sql");
        ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // December's orders: the static sample was made without them.
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM orders WHERE strftime('%m', placed) = '12'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The handle that loaded the script is closed before the report's own connection opens the
        // same file.
        sqlite3_close(db);
        // The fixture owns this connection. Reports borrow it through DS_SetTrans, and TearDown
        // frees it after the test's local reports are gone.
        transaction = zvtConnect("sqlite:" + path);
    }
    void TearDown() override {
        if (transaction != nullptr) zvshrDbiFreeStatement(transaction);
        std::filesystem::remove(path);
    }

    // Compares the sample file with the generated text; TF_WRITE_SAMPLES=1 writes it.
    void expectSample(const std::string& file, const std::string& comment, const std::string& syntax) {
        // The expected file is two export header lines, one with the file name and one with the
        // comment, followed by the generated definition. A change to any of the three parts makes
        // the comparison fail.
        const std::string text = "$ZVExport ZVTF " + file + "\n$ZVExport comment " + comment + "\n" + syntax;
        // This local path is the sample file and hides the fixture's member of the same name,
        // which is the database.
        const std::string path = std::string(TF_SOURCE_DIR "/examples/") + file + ".tfs";
        const char* write = std::getenv("TF_WRITE_SAMPLES");
        // The temporary stream is closed at the end of this statement, so the comparison below
        // reads back the complete new file. Binary mode keeps the line feeds as they are.
        if (write != nullptr && std::string(write) == "1") std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(testtools::slurpFile(path), text) << file << " is not what the generator makes";
    }

    std::string path;
    ZVDbiTransaction* transaction = nullptr;
};

// Covers both generators. The dynamic crosstab is made from the definition alone, with no
// connection set and no retrieve. The static one takes its month columns from rows, so its source
// is connected and filled before the generator is called.
TEST_F(CrosstabSamples, TheSamplesAreWhatTheGeneratorsMake) {
    {
        // The inner block ends the first source and its generated window before the second pair is
        // made. Within it the generated report is declared last, so it is destroyed before its
        // source.
        Report source(sampleSource("sum(amount for crosstab), count(amount for crosstab)"));
        Generated made;
        made.window = tfCrosstabDefDynamic(source.record(), &made.record);
        ASSERT_NE(made.window, nullptr);
        ASSERT_NE(made.record, nullptr);
        expectSample("orders_crosstab",
                     "orders by department and month: the sum and count of each month, rebuilt from the data at each "
                     "retrieve",
                     made.syntax());
    }
    Report source(sampleSource("sum(amount for crosstab)"));
    DS_SetTrans(source.record(), transaction);
    // The static generator returns null for a source without rows, so an empty retrieve has to
    // stop the test here, where the cause is still visible.
    ASSERT_GT(tfDoRetrieve(source.record(), 0, nullptr), 0);
    Generated made;
    made.window = tfCrosstabDef(source.record(), &made.record);
    ASSERT_NE(made.window, nullptr);
    expectSample("orders_crosstab_static",
                 "orders by department for the months that had orders when it was made: the sum of each month",
                 made.syntax());
}

// A report whose rows come with its definition: region, year, quarter and three
// numbers, and a crosstab object over them.
const char* const kSalesRows =
    "\"east\", 1998, \"Q1\", 1, 1, 2, \"east\", 1998, \"Q2\", 2, 1, 2, \"west\", 1999, \"Q1\", 4, 3, 4, "
    "\"west\", 1999, \"Q2\", 8, 3, 4";

// Builds a source whose rows can travel inside its own definition, so these tests need no
// database. The three lists go into the crosstab object unchanged, withRows set to false leaves
// the data block out, and data replaces the standard rows. The row texts must give six items per
// row in the order of the table's columns: region, year, q, x, a, b.
std::string dataSource(const std::string& columns, const std::string& rows, const std::string& values,
                       bool withRows = true, const std::string& data = kSalesRows) {
    std::string text =
        "release 11;\r\nheader(height=20)\r\ndetail(height=20)\r\n"
        "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=year dbname=\"year\")"
        " column=(type=char(4) name=q dbname=\"q\") column=(type=number name=x dbname=\"x\")"
        " column=(type=number name=a dbname=\"a\") column=(type=number name=b dbname=\"b\")"
        " retrieve=\"select region, year, q, x, a, b from sales\")\r\n";
    // Without this block the report has its columns and its select but no rows, which is the case
    // that separates the two generators.
    if (withRows) text += "data(" + data + ")\r\n";
    return text + "crosstab(band=foreground columns=\"" + columns + "\" rows=\"" + rows + "\" values=\"" + values +
           "\" sourcenames=\"\")\r\n";
}

// Column descriptors are numbered from 1, so slot 0 is passed over and descriptorCount counts it
// too. The first name returned belongs to columns[1].
std::vector<std::string> tableColumns(const TFReportRecord* record) {
    std::vector<std::string> names;
    for (uint16_t c = 1; c < record->table->descriptorCount; ++c) names.push_back(utf8(record->table->columns[c].name));
    return names;
}

// "band:text" of every heading text, in the order the definition writes them.
std::vector<std::string> headingsOf(const std::string& syntax) {
    // Works on the text one line at a time and relies on each object standing on its own line.
    // Text objects outside a numbered header band, or without a text attribute, are left out.
    std::vector<std::string> out;
    std::istringstream lines(syntax);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("text(", 0) != 0) continue;
        const size_t band = line.find("band=header[");
        const size_t text = line.find(" text=\"");
        if (band == std::string::npos || text == std::string::npos) continue;
        // The closing mark searched for is a quote followed by a space and a parenthesis, so a
        // quote inside the heading does not cut it short. Trailing blanks survive, which is why
        // one expected heading is "2:Grand Total " with a space at its end.
        const size_t end = line.find("\" )", text);
        // The offsets are the lengths of the two marks: 12 for band=header[ and 7 for the text
        // mark with its leading space. A line with band=header[2] and text="1998" gives "2:1998".
        out.push_back(line.substr(band + 12, line.find(']', band) - band - 12) + ":" +
                      line.substr(text + 7, end - text - 7));
    }
    return out;
}

// Counts the numbered header bands. The line feed in the mark ties it to the start of a line, so
// the band=header[1] attribute of an object does not count, and neither does the plain header(
// band.
size_t headerBands(const std::string& syntax) {
    size_t n = 0;
    for (size_t at = syntax.find("\nheader["); at != std::string::npos; at = syntax.find("\nheader[", at + 1)) ++n;
    return n;
}

bool has(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

TEST(CrosstabGenerator, TheSheetIsNamedHeadedAndTotalledByTheCrosstabsRules) {
    // One row of the table below. The table columns, computes and band count must match exactly,
    // while the headings need only be present among those generated.
    struct Case {
        const char* what;
        const char* columns;
        const char* rows;
        const char* values;
        bool dynamic;
        std::vector<std::string> tableColumns;
        std::vector<std::string> computes;      // name=expression
        size_t headerBands;
        std::vector<std::string> headings;      // band:text, each present
    };
    // The rows hold the years 1998 and 1999. A static crosstab gets one column per key and value:
    // two years with two values make x to x_3, and so do two years with two quarters each. A
    // dynamic one gets one column per value and a heading that names the key, such as @year. The
    // bands number the column levels plus one, plus another when there is more than one value. The
    // first argument of a total is the value's position, and a count is totalled by adding.
    const Case cases[] = {
        {"one value", "year", "region", "sum(x for crosstab)", false, {"region", "x", "x_1"},
         {"grand_sum_x=crosstabsum(1)"}, 2, {"1:Sum Of X", "1:Year", "2:Region", "2:1998", "2:1999", "2:Grand Total "}},
        {"two values of one argument", "year", "region", "sum(x for crosstab), max(x for crosstab)", false,
         {"region", "x", "x_1", "x_2", "x_3"}, {"grand_sum_x=crosstabsum(1)", "grand_max_x=crosstabmax(2)"}, 3,
         {"1:Year", "2:1998", "2:1999", "2:Total Sum Of X", "2:Total Max Of X", "3:Sum Of X", "3:Max Of X"}},
        {"a row expression", "year", "a+b", "count(x for crosstab)", true, {"row_column", "x"},
         {"grand_count_x=crosstabsum(1)"}, 2, {"2:a+b", "2:@year"}},
        {"a plain value has no totals", "year", "region", "x", true, {"region", "x"}, {}, 2, {"2:@year"}},
        {"two column levels", "year, q", "region", "sum(x for crosstab)", false, {"region", "x", "x_1", "x_2", "x_3"},
         {"sum_x=crosstabsum(1, 2, ~\"1998~\")", "sum_x_1=crosstabsum(1, 2, ~\"1999~\")",
          "grand_sum_x=crosstabsum(1)"},
         3, {"2:1998", "2:1999", "2:1998 Sum Of X", "2:1999 Sum Of X", "3:Q1", "3:Q2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the generated report, so the window made from this source is destroyed
        // before the source itself.
        Report source(dataSource(c.columns, c.rows, c.values));
        Generated made;
        // Both generators can run at once here, because the source's rows came with its definition
        // and no retrieve is needed.
        made.window = c.dynamic ? tfCrosstabDefDynamic(source.record(), &made.record)
                                : tfCrosstabDef(source.record(), &made.record);
        ASSERT_NE(made.window, nullptr);
        EXPECT_EQ(tableColumns(made.record), c.tableColumns);
        const std::string syntax = made.syntax();
        std::vector<std::string> computes;
        std::istringstream lines(syntax);
        for (std::string line; std::getline(lines, line);) {
            // Computes in other bands are passed over, so the list holds just the totals that
            // stand beside the rows.
            if (line.rfind("compute(name=", 0) != 0 || line.find("band=detail") == std::string::npos) continue;
            // Thirteen is the length of both marks, compute(name= and the expression mark with its
            // leading space. The name ends at the first blank and the expression at a quote
            // followed by a blank, so the escaped quotes in crosstabsum(1, 2, ~"1998~") stay
            // inside it.
            const size_t e = line.find(" expression=\"") + 13;
            computes.push_back(line.substr(13, line.find(' ') - 13) + "=" + line.substr(e, line.find("\" ", e) - e));
        }
        // Compares order and number as well as content, so an extra total fails too. The plain
        // value case expects an empty list.
        EXPECT_EQ(computes, c.computes);
        EXPECT_EQ(headerBands(syntax), c.headerBands);
        const std::vector<std::string> headings = headingsOf(syntax);
        for (const std::string& heading : c.headings) EXPECT_TRUE(has(headings, heading)) << heading << "\n" << syntax;
        // Looks in the lowest header band for a heading whose text is a single space. With two
        // bands the item would be "2: ".
        EXPECT_FALSE(has(headings, std::to_string(c.headerBands) + ": ")) << "blank headings are removed";
        // The generated sheet is sorted ascending by its first column, which is the row key:
        // "region A", or "row_column A" when the row is an expression.
        EXPECT_EQ(made.describe(u"tabulaform.table.sort"), c.tableColumns[0] + " A");
        EXPECT_EQ(syntax.find("sparse("), std::string::npos) << "one row expression repeats nothing";
    }
}

// A heading over the columns of one key reaches from the first column's left edge to
// the last one's right edge, and one pixel further, over one column as over three.
TEST(CrosstabGenerator, AHeadingSpansTheColumnsOfItsKeyAndOnePixel) {
    // The heading is found by its band and text, since its object name is not known beforehand.
    // first and last name the table columns whose edges it must reach.
    struct Case {
        const char* what;
        const char* columns;
        const char* values;
        const char* data;
        const char* heading;   // band:text
        const char* first;     // the columns it spans
        const char* last;
    };
    // 1998 has three quarters and 1999 has one, and a column exists for each pair found in the
    // rows. That makes x, x_1 and x_2 the columns of 1998 and x_3 the single column of 1999.
    const char* const quarters =
        "\"east\", 1998, \"Q1\", 1, 1, 2, \"east\", 1998, \"Q2\", 2, 1, 2, \"east\", 1998, \"Q3\", 4, 1, 2, "
        "\"west\", 1999, \"Q1\", 8, 3, 4";
    const Case cases[] = {
        {"three quarters of one year", "year, q", "sum(x for crosstab)", quarters, "2:1998", "x", "x_2"},
        {"one quarter of one year", "year, q", "sum(x for crosstab)", quarters, "2:1999", "x_3", "x_3"},
        {"two values of one year", "year", "sum(x for crosstab), max(x for crosstab)", kSalesRows, "2:1999", "x_2",
         "x_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Report source(dataSource(c.columns, "region", c.values, true, c.data));
        Generated made;
        made.window = tfCrosstabDef(source.record(), &made.record);
        ASSERT_NE(made.window, nullptr);
        const std::string syntax = made.syntax();
        std::string name;
        std::istringstream lines(syntax);
        for (std::string line; std::getline(lines, line);) {
            // Just the text objects that begin with a name can be asked for their position, so the
            // scan takes the name from the start of the line.
            if (line.rfind("text(name=", 0) != 0) continue;
            const std::string band = line.substr(line.find("band=header[") + 12);
            const size_t text = line.find(" text=\"");
            if (text == std::string::npos ||
                band.substr(0, band.find(']')) + ":" + line.substr(text + 7, line.find("\" )", text) - text - 7) !=
                    c.heading)
                continue;
            // The name runs from behind the ten characters of text(name= to the first blank.
            name = line.substr(10, line.find(' ') - 10);
        }
        ASSERT_FALSE(name.empty()) << c.heading << "\n" << syntax;
        // Asks the generated report for a numeric attribute. atoi turns an answer that is not a
        // number into 0, so the name is checked to be found before any request is made.
        auto number = [&](const std::string& request) {
            return std::atoi(made.describe(zvshrUtf8ToUtf16(request).c_str()).c_str());
        };
        const int left = number(std::string(c.first) + ".x");
        // The right edge is the last column's left edge plus its width. When first and last are
        // the same column, the span is just that column's width.
        const int right = number(std::string(c.last) + ".x") + number(std::string(c.last) + ".width");
        EXPECT_EQ(number(name + ".x"), left);
        // Positions are in the report's units, so the extra pixel is converted with the generated
        // report's own paint scale before it is added.
        EXPECT_EQ(number(name + ".width"), right - left + tfPixelsToUnitsX(tfPaintScale(made.record), 1)) << syntax;
    }
}

// Checks the settings text built from a source's compiled lists, once in full and then for the
// parts that depend on the arguments: source names, units and the dynamic flag.
TEST(CrosstabGenerator, TheSettingsTextIsWhatTheDefinitionGeneratorReads) {
    Report source(dataSource("year", "region", "sum(x for crosstab)"));
    // Compiles the three lists of the source's crosstab object against its columns. The text below
    // is built from the result, so complete() has to hold first.
    const TFCrosstabCompiledLists lists(source.record(), tfFindCrosstabObject(source.record()));
    ASSERT_TRUE(lists.complete());
    // Compared whole, blanks included. One column level with one value gives headers = 2, the same
    // band count that the generated sheet shows for such a crosstab.
    EXPECT_EQ(utf8(tfCrosstabSettingsText(lists.lists(), u"", 0, false).c_str()),
              " style(type=crosstab headers = 2) tabulaform(crosstab.dynamic = no units=0)  crosstab(crosstabonly = "
              "yes numrows = 1  numcolumns = 1 numvalues = 1 columns = \"year\" rows = \"region\" values = \"sum(x for "
              "crosstab)\" sourcenames = \"\" computations = \"sum\" ) ");
    // Valid source names are joined, invalid ones give none; quotes and tildes of the
    // lists are escaped; no aggregate value computes an empty text.
    Report quoted(dataSource("year", "region", "x"));
    const TFCrosstabCompiledLists plain(quoted.record(), tfFindCrosstabObject(quoted.record()));
    ASSERT_TRUE(plain.complete());
    // The names arrive with a separator after the last one, and the text holds them without it.
    // The unit and the dynamic flag change along with the arguments 1 and true.
    const std::string text = utf8(tfCrosstabSettingsText(plain.lists(), u"r, y, q, x, a, b, ", 1, true).c_str());
    EXPECT_NE(text.find("crosstab.dynamic = yes units=1"), std::string::npos) << text;
    EXPECT_NE(text.find("sourcenames = \"r, y, q, x, a, b\" computations = \"\") "), std::string::npos) << text;
    // One name that is not accepted empties the whole list: r alone would be valid, yet it is not
    // kept.
    EXPECT_NE(utf8(tfCrosstabSettingsText(plain.lists(), u"r, column", 0, true).c_str()).find("sourcenames = \"\""),
              std::string::npos);
}

TEST(CrosstabGenerator, WithoutSourceRowsOnlyADynamicCrosstabIsMade) {
    Report source(dataSource("year", "region", "sum(x for crosstab)", false));
    // A marker address that is never dereferenced. After a refused call it must still be there,
    // which shows that the generator left the out parameter alone. A null start value could not
    // tell that from a null being written.
    TFReportRecord* untouched = reinterpret_cast<TFReportRecord*>(uintptr_t(1));
    EXPECT_EQ(tfCrosstabDef(source.record(), &untouched), nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<TFReportRecord*>(uintptr_t(1)));
    Generated made;
    made.window = tfCrosstabDefDynamic(source.record(), &made.record);
    ASSERT_NE(made.window, nullptr);
    // The dynamic crosstab carries the source's select and its values list with it, since it
    // builds its columns at a later retrieve.
    EXPECT_EQ(made.describe(u"tabulaform.table.select"), "select region, year, q, x, a, b from sales");
    EXPECT_EQ(made.describe(u"tabulaform.crosstab.values"), "sum(x for crosstab)");
    // A list that does not compile against the source makes nothing.
    Report wrong(dataSource("year", "nosuchcolumn", "sum(x for crosstab)"));
    EXPECT_EQ(tfCrosstabDefDynamic(wrong.record(), &untouched), nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<TFReportRecord*>(uintptr_t(1)));
}

TEST(CrosstabGenerator, ARegeneratedCrosstabKeepsTheNamesOfTheColumnsStillThere) {
    // Two row expressions and two values of the same argument, so the generated names x and x_1
    // differ by suffix alone and a mix-up between sum and max would show.
    Report source(dataSource("year", "region, q", "sum(x for crosstab), max(x for crosstab)"));
    // A dynamic crosstab whose user renamed the sum's column.
    auto generate = [&](Generated& made) {
        // Each call makes a new crosstab from the same source, so no case sees the changes of the
        // one before it.
        made.window = tfCrosstabDefDynamic(source.record(), &made.record);
        ASSERT_NE(made.window, nullptr);
        ASSERT_EQ(tableColumns(made.record), (std::vector<std::string>{"region", "q", "x", "x_1"}));
        // Of two row expressions the outer one is shown once per run of equal keys.
        EXPECT_NE(made.syntax().find("sparse(names=\"region\")"), std::string::npos) << made.syntax();
        // Slot 3 is the third table column, x, which holds the sum. The new name is allocated from
        // the record's own heap, as it becomes part of that record's table.
        made.record->table->columns[3].name = zvshrPoolStrDup(made.record->heap, u"total", 0);
    };
    // The new row and value lists, and the column names expected after the crosstab is made again.
    // The column list stays "year" throughout.
    struct Case {
        const char* what;
        const char16_t* rows;
        const char16_t* values;
        std::vector<std::string> columns;
    };
    // Names follow the expression and not the position. In the first case the max moves ahead of
    // the sum, and the columns read x_1 and then total. In the second, SUM does not match sum, so
    // total is lost and the value gets the generated name x. In the third, q is dropped and a is
    // added, while the sum keeps total.
    const Case cases[] = {
        {"reordered rows and values", u"q, region", u"max(x for crosstab), sum(x for crosstab)",
         {"q", "region", "x_1", "total"}},
        {"a value changed in case is another value", u"region, q", u"SUM(x for crosstab), max(x for crosstab)",
         {"region", "q", "x", "x_1"}},
        {"a new row expression", u"a, region", u"sum(x for crosstab)", {"a", "region", "total"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Generated made;
        generate(made);
        // Compiles the new lists against the source and matches them with the table of the
        // existing crosstab, where the renamed column is found. The result is what the next call
        // makes the new report from.
        TFCrosstabChange* change =
            tfCrosstabBuildModel(source.record(), u"year", c.rows, c.values, made.record->table, made.record);
        ASSERT_NE(change, nullptr);
        Generated again;
        // Produces a second report with its own window and leaves the first to its owner, so made
        // and again are both destroyed at the end of the round.
        again.window = tfCrosstabModifyDynamic(made.record, &again.record, change, source.record()->table);
        ASSERT_NE(again.window, nullptr);
        EXPECT_EQ(tableColumns(again.record), c.columns);
        EXPECT_EQ(again.describe(u"tabulaform.crosstab.rows"), utf8(c.rows));
    }
    // An empty or wrong list is no change at all.
    Generated made;
    generate(made);
    EXPECT_EQ(tfCrosstabBuildModel(source.record(), u"year", u"region", u"", made.record->table, made.record), nullptr);
    EXPECT_EQ(tfCrosstabBuildModel(source.record(), u"year", u"nosuch", u"sum(x for crosstab)", made.record->table,
                                   made.record),
              nullptr);
    // The refused lists have left the crosstab as it was, with both of its row expressions.
    EXPECT_EQ(made.describe(u"tabulaform.crosstab.rows"), "region, q");
}

} // namespace
