// Crosstabs over a table of sales, cell for cell against the GROUP BY that the
// database's own command-line client (sqlite3, psql) answers for the same rows: two
// row keys, a column key with an empty text, a text holding a double quote and null
// values, sums, counts and averages; after a first retrieve, after a second one whose
// argument leaves other column keys, and after each Modify of the lists and source
// names, which builds the crosstab again at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "objects/common_attrs.h"
#include "rows/report_eval.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/command_output.h"
#include "tf_crosstab.h"
#include "tf_datastore.h"
#include "tf_requests.h"
#include "tf_retrieve.h"

namespace {

// A null text gives an empty string, which lets modify() below report success as "".
std::string utf8(const char16_t* text) { return text != nullptr ? zvshrUtf16ToUtf8(text) : std::string(); }

// getline gives no part after a final separator, so one is added by hand: "a\t" yields "a" and an
// empty text. Without it a row whose last cell is empty would come out one item short. An empty
// text yields no parts at all.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, at)) parts.push_back(part);
    if (!text.empty() && text.back() == at) parts.emplace_back();
    return parts;
}

// The answer comes from the record's heap and is returned to that heap once its text is copied.
std::string describe(TFReportRecord* record, const char16_t* request) {
    char16_t* answer = tfGetDescribe(record, request);
    std::string out = utf8(answer);
    zvshrPoolFree(record->heap, answer);
    return out;
}

// A report compiled from the text, set up without a window.
TFReportRecord* compiled(const std::string& text) {
    // The caller owns the returned record and must destroy it with DS_Destroy. The expectations do
    // not stop the test, so a failed compile comes back as null and callers check for it.
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(zvshrUtf8ToUtf16(text).c_str(), error, nullptr, 0);
    EXPECT_NE(record, nullptr) << utf8(error);
    if (record != nullptr) {
        EXPECT_EQ(tfSetUpWindowless(record), 1);
    }
    return record;
}

// One cell of a pivot: the value texts of one row key and one column key.
struct Key {
    // The null key and the empty text both have an empty column text, so nullColumn is what keeps
    // them apart in the map. Without it one of the two groups would overwrite the other.
    std::vector<std::string> row;
    bool nullColumn;
    std::string column;
    // Orders the map and decides when two keys are equal. It says nothing about the order in which
    // the crosstab shows its columns.
    bool operator<(const Key& o) const {
        return std::tie(row, nullColumn, column) < std::tie(o.row, o.nullColumn, o.column);
    }
};
using Pivot = std::map<Key, std::vector<double>>;

template <class B>
class CrosstabPivot : public ::testing::Test {
protected:
    // Creates the sales table anew for each test and commits it, so that the report's connection
    // and the separate command-line client read the same rows.
    void SetUp() override {
        ZV_REQUIRE_BACKEND(B);
        spec = B::spec();
        transaction = zvtConnect(spec);
        // A table left in the database by an earlier test would make the CREATE below fail.
        zvtExec(transaction, "DROP TABLE IF EXISTS sales");
        ASSERT_EQ(zvtExec(transaction, "CREATE TABLE sales (id INTEGER PRIMARY KEY, region VARCHAR(10) NOT NULL, "
                                       "shop VARCHAR(10) NOT NULL, channel VARCHAR(12), qty INTEGER NOT NULL, "
                                       "price NUMERIC(10,2) NOT NULL, yr INTEGER NOT NULL)"),
                  0)
            << zvtError(transaction);
        // Channels: an empty text, a text with a double quote, nulls, and one that
        // only the years before 2024 have.
        const char* channels[] = {"'web'", "''", "'say \"hi\"'", "NULL", "'mail'", "'web'", "'fax'"};
        const char* regions[] = {"'east'", "'west'", "'north'"};
        const char* shops[] = {"'a'", "'b'"};
        std::string rows = "INSERT INTO sales VALUES ";
        // Region, shop, channel and year go round with different periods, so the keys meet in many
        // combinations without any random input. The values are the same in each run.
        for (int i = 1; i <= 90; ++i) {
            const int year = 2021 + i % 4;
            const char* channel = channels[i % 7];
            // Row 27 shows the case: 27 % 4 is 3, which gives 2024, and 27 % 7 is 6, which gives
            // fax, so the row is stored as mail. A retrieve from 2024 on therefore has one column
            // key fewer.
            if (year == 2024 && std::string(channel) == "'fax'") channel = "'mail'";
            char row[160];
            // Row 1 becomes (1, 'west', 'a', '', 2, 40.13, 2022). The cents are padded to two
            // digits, so each price fits NUMERIC(10,2) exactly and no rounding takes place on
            // insert.
            std::snprintf(row, sizeof row, "%s(%d, %s, %s, %s, %d, %d.%02d, %d)", i > 1 ? ", " : "", i,
                          regions[i % 3], shops[(i / 3) % 2], channel, 1 + i % 5, 3 + (i * 37) % 90, (i * 13) % 100,
                          year);
            rows += row;
        }
        ASSERT_EQ(zvtExec(transaction, rows), 0) << zvtError(transaction);
        // The client runs as a process with a connection of its own and sees just what has been
        // committed.
        zvshrDbiCommit(transaction);
        // Messages are collected and answered with OK, so none waits for a user. The handler
        // captures this fixture and has to be replaced by the previous one before the fixture
        // ends.
        previous_ = pfSetPromptHandler([this](const PFPrompt& p) {
            prompts.push_back(zvshrUtf16ToUtf8(p.text));
            return IDOK;
        });
    }
    // Runs after a SetUp that stopped early as well, hence the null checks. The window and the
    // source go before the connection they were given, and the backend is cleaned up when nothing
    // uses it any longer.
    void TearDown() override {
        if (window != nullptr) DestroyWindow(window);
        if (source != nullptr) DS_Destroy(source);
        if (transaction != nullptr) zvshrDbiFreeStatement(transaction);
        pfSetPromptHandler(previous_);
        B::cleanUp();
    }

    // The report the crosstabs are made from: the sales of the years from :since.
    void makeSource() {
        // The report gets its definition and connection but no rows. A test that needs rows in the
        // source, as the static crosstab does, calls retrieve on it afterwards. The third value is
        // an average, which cannot be derived by adding up cells and so checks the grouping
        // itself.
        source = compiled(
            "release 11;\r\ndetail(height=20)\r\n"
            "table(column=(type=char(10) name=region dbname=\"region\") column=(type=char(10) name=shop dbname=\"shop\")"
            " column=(type=char(12) name=channel dbname=\"channel\") column=(type=number name=qty dbname=\"qty\")"
            " column=(type=decimal(2) name=price dbname=\"price\")"
            " retrieve=\"select region, shop, channel, qty, price from sales where yr >= :since\""
            " arguments=((\"since\", number)))\r\n"
            "crosstab(band=foreground columns=\"channel\" rows=\"region, shop\" values=\"sum(price for crosstab), "
            "count(qty for crosstab), avg(price for crosstab)\" sourcenames=\"region, shop, channel, qty, price\")\r\n");
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(DS_SetTrans(source, transaction), 1);
    }

    // Retrieves with one argument, the :since of the select. The argument points at the parameter,
    // which lives until the call returns.
    int32_t retrieve(TFReportRecord* record, double since) {
        TFRetrieveArgument argument{2, &since};
        const TFRetrieveArgBlock arguments{1, &argument};
        return tfDoRetrieve(record, 0, &arguments);
    }

    // What the database's own client answers for the GROUP BY of the row columns and
    // the column key with the aggregates, for the years from `since`.
    Pivot groupBy(const std::vector<std::string>& rows, const std::string& column,
                  const std::vector<std::string>& values, int since) {
        // For the rows region and shop the statement begins SELECT region, shop, (channel) IS
        // NULL, COALESCE(channel, ''), followed by the aggregates. The IS NULL item is needed
        // because the client prints a null and an empty text alike.
        std::string keys;
        for (const std::string& r : rows) keys += r + ", ";
        std::string sql = "SELECT " + keys + "(" + column + ") IS NULL, COALESCE(" + column + ", '')";
        for (const std::string& v : values) sql += ", " + v;
        sql += " FROM sales WHERE yr >= " + std::to_string(since) + " GROUP BY " + keys + column;
        // The statement and the connection reach the client through the environment,
        // so that no quote in them meets the shell.
        setenv("TF_PIVOT_SQL", sql.c_str(), 1);
        // The SQLite client takes a bare file name, so the seven characters of the sqlite: prefix
        // are cut from the connection text.
        setenv("TF_PIVOT_DB", B::postgres ? pgClusterConninfo().c_str() : spec.substr(7).c_str(), 1);
        // The psql options skip the user's start-up file and turn off alignment, headings and row
        // counts. Both clients then print one line per group with the items separated by '|', and
        // a single parser serves both.
        const std::string command = B::postgres ? "psql -X -At -F '|' -c \"$TF_PIVOT_SQL\" \"$TF_PIVOT_DB\""
                                                : "sqlite3 -separator '|' \"$TF_PIVOT_DB\" \"$TF_PIVOT_SQL\"";
        Pivot pivot;
        for (const std::string& line : split(testtools::run(command), '\n')) {
            if (line.empty()) continue;
            const std::vector<std::string> items = split(line, '|');
            EXPECT_EQ(items.size(), rows.size() + 2 + values.size()) << line;
            // A line with another number of items would put its values under the wrong keys, so it
            // is reported by the line above and then left out.
            if (items.size() != rows.size() + 2 + values.size()) continue;
            // SQLite prints a true condition as 1 and PostgreSQL prints it as t.
            Key key{{items.begin(), items.begin() + long(rows.size())}, items[rows.size()] == "1" ||
                                                                            items[rows.size()] == "t",
                    items[rows.size() + 1]};
            std::vector<double> cell;
            // The aggregates begin behind the row keys and the two items of the column key: with
            // two row keys, at index 4.
            for (size_t v = 0; v < values.size(); ++v) cell.push_back(std::atof(items[rows.size() + 2 + v].c_str()));
            pivot[key] = cell;
        }
        // An empty result on both sides would compare as equal and hide a client that did not run.
        EXPECT_FALSE(pivot.empty()) << command;
        return pivot;
    }

    // The crosstab's rows as a pivot: the row key columns, then per value column its
    // key as the crosstab data names it. Two groups under the same key text are the
    // null key and the empty text, in that order, as both sorts place them.
    Pivot shown(TFReportRecord* record, size_t rowKeys, size_t values) {
        // The list has one key per value column, so a group with three values repeats its key
        // three times. Its length is also the number of value columns expected in each data row.
        const std::vector<std::string> keys = split(describe(record, u"tabulaform.table.crosstabdata"), '\t');
        Pivot pivot;
        for (const std::string& line : split(describe(record, u"tabulaform.data"), '\n')) {
            std::string row = line;
            // Data rows may end in a carriage return, which would otherwise stay attached to the
            // last cell.
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (row.empty()) continue;
            const std::vector<std::string> items = split(row, '\t');
            EXPECT_EQ(items.size(), rowKeys + keys.size()) << row;
            // Cells are found by position, so a row of the wrong length makes the whole pivot
            // unusable. The empty result then fails the caller's comparison.
            if (items.size() != rowKeys + keys.size()) return {};
            std::map<std::string, int> seen;
            // Each step goes to the first value column of the next group, and seen starts again
            // for each row.
            for (size_t c = 0; c + values <= keys.size(); c += values) {
                const std::string& k = keys[c];
                // An empty key is taken as null when it is the first of several groups with an
                // empty key. With three values per group and empty keys at columns 0 to 5, the
                // group at 0 is the null one and the group at 3 is the empty text. A single group
                // with an empty key is read as the empty text.
                const bool isNull = k.empty() && seen[k]++ == 0 && groupsNamed(keys, values, k) > 1;
                std::vector<double> cell;
                bool any = false;
                for (size_t v = 0; v < values; ++v) {
                    const std::string& text = items[rowKeys + c + v];
                    any = any || !text.empty();
                    cell.push_back(std::atof(text.c_str()));
                }
                // A group whose cells are all empty had no sales for this row. GROUP BY returns no
                // line for it, so it is left out here as well.
                if (any) pivot[Key{{items.begin(), items.begin() + long(rowKeys)}, isNull, k}] = cell;
            }
        }
        return pivot;
    }

    // Looks at the first column of each group, so a key repeated for several values counts once.
    static size_t groupsNamed(const std::vector<std::string>& keys, size_t values, const std::string& key) {
        size_t n = 0;
        for (size_t c = 0; c < keys.size(); c += values) n += keys[c] == key;
        return n;
    }

    // The size check catches cells that are shown but not expected, and the loop catches those
    // that are missing or different. The name is built from two row keys, so each key must have at
    // least two.
    static void expectSame(const Pivot& shown, const Pivot& expected, const std::string& what) {
        EXPECT_EQ(shown.size(), expected.size()) << what;
        for (const auto& [key, cell] : expected) {
            const auto found = shown.find(key);
            const std::string name = what + ": " + key.row[0] + "/" + key.row[1] + "/" +
                                     (key.nullColumn ? "null" : "'" + key.column + "'");
            if (found == shown.end()) {
                ADD_FAILURE() << name << " is not shown";
                continue;
            }
            ASSERT_EQ(found->second.size(), cell.size()) << name;
            // The tolerance is a little over half of 0.01, so a value rounded to two decimals
            // still matches the client's unrounded one. An average of 40.126 shown as 40.13
            // passes, while a cent too much does not.
            for (size_t v = 0; v < cell.size(); ++v) EXPECT_NEAR(found->second[v], cell[v], 0.006) << name << " #" << v;
        }
    }

    // Applies the Modify request to the report: its error text, empty when it applied.
    std::string modify(TFReportRecord* record, const char16_t* request) {
        // Modify works on the report object and not on the record, so the object is looked up
        // first. The error text belongs to the record's heap and is returned there.
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        char16_t* error = tfModifyInternal(object, request);
        std::string out = utf8(error);
        zvshrPoolFree(record->heap, error);
        return out;
    }

    std::string spec;
    ZVDbiTransaction* transaction = nullptr;
    TFReportRecord* source = nullptr;
    HWND__* window = nullptr;
    std::vector<std::string> prompts;

private:
    // The handler that was in place before the test, put back by TearDown.
    PFPromptHandler previous_;
};

// Column names and aggregates as the database knows them, in the same order as the source's rows
// and values lists. The cells are compared by position, so the orders have to agree.
const std::vector<std::string> kRows{"region", "shop"};
const std::vector<std::string> kValues{"SUM(price)", "COUNT(qty)", "AVG(price)"};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(CrosstabPivot, Backends);

// Takes one crosstab through a chain of retrieves and Modify requests, each starting from the
// state the last one left. Every expected pivot is asked for again from the database. The retrieve
// from 2022 sets the argument that holds for all the Modify steps after it, since no other
// retrieve follows.
TYPED_TEST(CrosstabPivot, ADynamicCrosstabIsTheGroupByAfterEveryRetrieveAndModify) {
    this->makeSource();
    TFReportRecord* crosstab = nullptr;
    // The dynamic crosstab is made while its source has no rows. Its column keys first appear with
    // the retrieve below.
    this->window = tfCrosstabDefDynamic(this->source, &crosstab);
    ASSERT_NE(this->window, nullptr);
    // The crosstab runs its own retrieves, so it is given the connection just as the source was.
    ASSERT_EQ(DS_SetTrans(crosstab, this->transaction), 1);

    ASSERT_GT(this->retrieve(crosstab, 2021), 0);
    this->expectSame(this->shown(crosstab, 2, 3), this->groupBy(kRows, "channel", kValues, 2021), "all years");
    // 2024 has no fax orders: that column key goes.
    ASSERT_GT(this->retrieve(crosstab, 2024), 0);
    this->expectSame(this->shown(crosstab, 2, 3), this->groupBy(kRows, "channel", kValues, 2024), "from 2024");
    // The comparison above would pass over a fax column whose cells are all empty, so the key list
    // is searched as well.
    EXPECT_EQ(describe(crosstab, u"tabulaform.table.crosstabdata").find("fax"), std::string::npos);

    ASSERT_GT(this->retrieve(crosstab, 2022), 0);
    EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.values='max(price for crosstab), sum(qty for crosstab)'"),
              "");
    // The new list has two values, so the groups are now two columns wide and shown() is told so.
    // No retrieve stands between: the Modify itself has rebuilt the cells.
    this->expectSame(this->shown(crosstab, 2, 2), this->groupBy(kRows, "channel", {"MAX(price)", "SUM(qty)"}, 2022),
                     "new values");
    // region is now a row key and the column key at once. Each row has sales under its own region
    // alone, and its other groups are empty and drop out on both sides.
    EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.columns='region'"), "");
    this->expectSame(this->shown(crosstab, 2, 2),
                     this->groupBy({"region", "shop"}, "region", {"MAX(price)", "SUM(qty)"}, 2022), "new columns");
    EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.rows='shop, region' tabulaform.crosstab.columns='channel'"),
              "");
    this->expectSame(this->shown(crosstab, 2, 2), this->groupBy({"shop", "region"}, "channel", {"MAX(price)", "SUM(qty)"}, 2022),
                     "new rows");
    // The source names replace those of the select's columns by position, so r stands for region
    // and p for price. The three lists change in the same request because their old names would no
    // longer be found. The database side keeps the real column names.
    EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.sourcenames='r, s, c, q, p' "
                                     u"tabulaform.crosstab.columns='c' tabulaform.crosstab.rows='r, s' "
                                     u"tabulaform.crosstab.values='sum(p for crosstab), count(q for crosstab), "
                                     u"avg(p for crosstab)'"),
              "");
    this->expectSame(this->shown(crosstab, 2, 3), this->groupBy(kRows, "channel", kValues, 2022), "new source names");

    // A list that does not compile is refused with the compiler's message, and the
    // crosstab stays as it was.
    const std::string before = describe(crosstab, u"tabulaform.data");
    EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.values='sum(nosuch for crosstab)'"),
              "Invalid argument to function.");
    EXPECT_EQ(describe(crosstab, u"tabulaform.crosstab.values"),
              "sum(p for crosstab), count(q for crosstab), avg(p for crosstab)");
    EXPECT_EQ(describe(crosstab, u"tabulaform.data"), before);
}

// Contrasts with the dynamic crosstab: the column keys are settled when it is made, and later
// retrieves fill those columns or leave them empty.
TYPED_TEST(CrosstabPivot, AStaticCrosstabFillsTheKeysItWasMadeWith) {
    this->makeSource();
    // Has to come before the generator, which takes the column keys from these rows. Sales from
    // 2022 on still include fax, so that column exists when the later retrieve has none.
    ASSERT_GT(this->retrieve(this->source, 2022), 0);
    TFReportRecord* crosstab = nullptr;
    this->window = tfCrosstabDef(this->source, &crosstab);
    ASSERT_NE(this->window, nullptr);
    ASSERT_EQ(DS_SetTrans(crosstab, this->transaction), 1);
    ASSERT_GT(this->retrieve(crosstab, 2022), 0);
    const std::string keys = describe(crosstab, u"tabulaform.table.crosstabdata");
    this->expectSame(this->shown(crosstab, 2, 3), this->groupBy(kRows, "channel", kValues, 2022), "as made");
    // From 2024 the fax column stays empty; every other cell is that year's.
    ASSERT_GT(this->retrieve(crosstab, 2024), 0);
    // The list of keys is unchanged although the rows no longer contain fax. The pivot below still
    // matches the database, because shown() leaves out groups without any value.
    EXPECT_EQ(describe(crosstab, u"tabulaform.table.crosstabdata"), keys);
    this->expectSame(this->shown(crosstab, 2, 3), this->groupBy(kRows, "channel", kValues, 2024), "from 2024");
}

// The crosstab's definition with a second group, by shop, under the generated one by
// region, and the rows sorted down: after every build the crosstab has both groups,
// its header bands and that sort, and its rows come in that order.
TYPED_TEST(CrosstabPivot, TheGroupsHeaderBandsAndSortOfTheDefinitionHoldAfterEveryBuild) {
    // Edits the syntax of a generated crosstab and compiles it as a report of its own, then has it
    // built three times: by a first retrieve, by one with fewer column keys and by a Modify.
    this->makeSource();
    TFReportRecord* generated = nullptr;
    this->window = tfCrosstabDefDynamic(this->source, &generated);
    ASSERT_NE(this->window, nullptr);
    std::string text = describe(generated, u"tabulaform.syntax");
    const size_t group = text.find("group(level=1");
    ASSERT_NE(group, std::string::npos) << text;
    // The new group goes in at the start of the line after the generated level 1 group, which
    // keeps the levels in ascending order.
    text.insert(text.find('\n', group) + 1, "group(level=2 header.height=0 trailer.height=20 by=(\"shop\" ) )\r\n");
    const std::string sort = "sort=\"region A, shop A\"";
    ASSERT_NE(text.find(sort), std::string::npos) << text;
    // Both keys are turned to descending. The generator writes them ascending, so a build that
    // fell back to the generated sort would be noticed.
    text.replace(text.find(sort), sort.size(), "sort=\"region D, shop D\"");
    // This record has no window, so the fixture does not clean it up and the test destroys it at
    // the end.
    TFReportRecord* crosstab = compiled(text);
    ASSERT_NE(crosstab, nullptr);
    ASSERT_EQ(DS_SetTrans(crosstab, this->transaction), 1);
    // Read before the first build, so each later build is compared with the bands the definition
    // itself describes.
    const std::string bands = describe(crosstab, u"tabulaform.bands");
    for (int build = 0; build < 3; ++build) {
        if (build == 0) {
            ASSERT_GT(this->retrieve(crosstab, 2021), 0);
        } else if (build == 1) {
            ASSERT_GT(this->retrieve(crosstab, 2024), 0);
        } else {
            EXPECT_EQ(this->modify(crosstab, u"tabulaform.crosstab.values='sum(qty for crosstab)'"), "");
        }
        EXPECT_EQ(describe(crosstab, u"tabulaform.bands"), bands) << build;
        EXPECT_NE(bands.find("header.1\ttrailer.1\theader.2\ttrailer.2"), std::string::npos) << bands;
        EXPECT_EQ(describe(crosstab, u"tabulaform.table.sort"), "region D, shop D") << build;
        std::vector<std::pair<std::string, std::string>> keys;
        for (const std::string& line : split(describe(crosstab, u"tabulaform.data"), '\n')) {
            const std::vector<std::string> items = split(line, '\t');
            // The first two items are the row keys, region and shop. Lines with fewer than three
            // items, such as a blank one at the end, are not data rows.
            if (items.size() > 2) keys.emplace_back(items[0], items[1]);
        }
        EXPECT_GE(keys.size(), 3u) << build;
        // Reading the pairs backwards and finding them ascending means they descend from the top,
        // with equal neighbours allowed: west/b, west/a, north/b.
        EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend())) << build << ": the rows go down by region and shop";
    }
    DS_Destroy(crosstab);
}

// The layout objects of the report of a kind.
std::vector<TFObjectRecord*> objectsOf(const TFReportRecord* record, uint16_t kind) {
    // The visitor is a plain function with one untyped argument, so its lambda captures nothing
    // and gets both the wanted kind and the result list through this struct. The returned pointers
    // refer to the report's own objects, so they should be collected anew after a build.
    struct Found {
        uint16_t kind;
        std::vector<TFObjectRecord*> objects;
    } found{kind, {}};
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            auto* f = static_cast<Found*>(arg);
            if (object->kind == f->kind) f->objects.push_back(object);
        },
        &found);
    return found.objects;
}

// Gives an attribute's value for a row counted from 0. One without an expression has the same
// constant in every row. A missing attribute gives -1, which matches none of the values the test
// expects and so fails its comparison.
int32_t evaluated(TFReportRecord* record, TFAttrValue* attr, int32_t row) {
    if (attr == nullptr) return -1;
    if (attr->expr == nullptr) return attr->constant.whole;
    TFRecordAttrReport attrs(record, row);
    return tfEvalAttrLong(attrs.get(), attr);
}

// When the crosstab is built, the objects of the first group are copied for each further group,
// and the names in their expressions must then mean the columns of the copy's group. The colours,
// visibility and computed values are checked against the data cells, so a copy that still read the
// first group would differ.
TYPED_TEST(CrosstabPivot, EachGroupsCopiesReadTheirOwnGroupsColumns) {
    this->makeSource();
    TFReportRecord* crosstab = nullptr;
    this->window = tfCrosstabDefDynamic(this->source, &crosstab);
    ASSERT_NE(this->window, nullptr);
    ASSERT_EQ(DS_SetTrans(crosstab, this->transaction), 1);
    // The first group's sum column is red over 100 and hidden where the group counts
    // fewer than three sales; a computed field over the group doubles its sum and is
    // red where the sum is over 100.
    EXPECT_EQ(this->modify(crosstab, u"price.color='0~tif(price > 100, 255, 0)' "
                                     u"price.visible='1~tif(qty >= 3, 1, 0)' "
                                     u"create compute(band=detail x=\"1200\" y=\"4\" height=\"64\" width=\"100\" "
                                     u"name=twice expression=\"price * 2\" color=\"0~tif(price > 100, 255, 0)\")"),
              "");
    ASSERT_GT(this->retrieve(crosstab, 2021), 0);
    // R is the number of row key columns and V the number of values in a group. The column ids are
    // then 1 and 2 for the keys, 3 to 5 for the first group and 6 to 8 for the second.
    const uint16_t R = 2, V = 3;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : split(describe(crosstab, u"tabulaform.data"), '\n')) {
        std::string row = line;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (!row.empty()) rows.push_back(split(row, '\t'));
    }
    ASSERT_FALSE(rows.empty());
    // The group count comes from the width of the data: six channel keys make 20 columns, and (20
    // - 2) / 3 is 6.
    const size_t groups = (rows[0].size() - R) / V;
    ASSERT_GT(groups, 4u);
    size_t columns = 0, computes = 0, red = 0, hidden = 0;
    for (TFObjectRecord* object : objectsOf(crosstab, TF_OBJ_COLUMN)) {
        auto* column = reinterpret_cast<TFColumnRecord*>(object);
        // Keeps the sum column of each group, ids 3, 6, 9 and so on, and skips the row keys,
        // counts and averages.
        if (column->columnId <= R || (column->columnId - R - 1) % V != 0) continue;
        ++columns;
        // Column ids start at 1 and the split cells at 0. The count stands directly behind the
        // sum, at the next index.
        const size_t at = column->columnId - 1u;
        for (int32_t r = 0; r < int32_t(rows.size()); ++r) {
            const std::string& sum = rows[size_t(r)][at];
            const std::string& count = rows[size_t(r)][at + 1];
            const std::string what = utf8(object->name) + " row " + std::to_string(r);
            // An empty sum must give 0, the same as a sum of 100 or less, as a null does not
            // satisfy the condition of the expression.
            EXPECT_EQ(evaluated(crosstab, column->color, r), !sum.empty() && std::atof(sum.c_str()) > 100 ? 255 : 0)
                << what;
            EXPECT_EQ(evaluated(crosstab, object->visible, r), !count.empty() && std::atoi(count.c_str()) >= 3 ? 1 : 0)
                << what;
            // Both counters are checked after the loop, so that data in which no cell is red or
            // hidden cannot pass without testing those branches.
            red += evaluated(crosstab, column->color, r) == 255;
            hidden += evaluated(crosstab, object->visible, r) == 0;
        }
    }
    EXPECT_EQ(columns, groups) << "one sum column per group";
    EXPECT_GT(red, 0u);
    EXPECT_GT(hidden, 0u);
    // Each copy of the computed field doubles the sum of its own group.
    for (TFObjectRecord* object : objectsOf(crosstab, TF_OBJ_COMPUTE)) {
        const std::string name = utf8(object->name);
        if (name.rfind("twice", 0) != 0) continue;
        ++computes;
        auto* compute = reinterpret_cast<TFComputeRecord*>(object);
        // The first group keeps the plain name and the copies carry a suffix: twice is group 0,
        // and twice_1 is group 1, its number starting at the seventh character.
        const size_t g = name == "twice" ? 0 : std::stoul(name.substr(6));
        ASSERT_LT(g, groups) << name;
        for (int32_t r = 0; r < int32_t(rows.size()); ++r) {
            // The group's sum lies behind the row keys and the groups before it: for group 1 the
            // index is 2 + 1 * 3 = 5.
            const std::string& sum = rows[size_t(r)][R + g * V];
            // The evaluate request counts rows from 1, unlike evaluated() and the cell list, which
            // count from 0.
            const std::string value =
                describe(crosstab, zvshrUtf8ToUtf16("evaluate('" + name + "', " + std::to_string(r + 1) + ")").c_str());
            EXPECT_NEAR(std::atof(value.c_str()), 2 * std::atof(sum.c_str()), 0.006) << name << " row " << r;
            EXPECT_EQ(evaluated(crosstab, compute->color, r), !sum.empty() && std::atof(sum.c_str()) > 100 ? 255 : 0)
                << name << " row " << r;
        }
    }
    // Together with the range check on each group number, this shows that the field was copied as
    // many times as there are groups.
    EXPECT_EQ(computes, groups) << "one computed field per group";
}

} // namespace
