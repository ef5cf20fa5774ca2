/*
 * Reports whose rows come from the loopback staff service: values, arrays and
 * structures by the return value, arguments by position, rows kept by a retrieve,
 * and the failures that reach the owner as the web-service error event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/ws_binding.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "tf_update.h"
#include "tf_ws_connection.h"
#include "host/shr/decimal.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_runtime.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "tabulaform.h"
#include "tests/tools/scratch_dir.h"
#include "tests/ws/staff_server.h"
#include "tf_datastore.h"
#include "tf_events.h"
#include "tf_retrieve.h"

namespace {

// Reads a text through a getter that is called twice: with null it answers the length, then it
// fills the buffer. The extra character leaves room for the terminator, which is dropped again
// before returning.
std::u16string text(int32_t (*get)(int32_t, char16_t*), int32_t index) {
    std::u16string out(size_t(get(index, nullptr)) + 1, u'\0');
    get(index, out.data());
    out.pop_back();
    return out;
}

// What the notify callback collects for one test: the report it has to ask for event arguments,
// and the error events received so far.
struct Heard {
    TFReportRecord* record = nullptr;
    std::vector<std::vector<std::u16string>> errors;   // operation, row, buffer, info, method, message
};
// The callback is a plain function and cannot carry the fixture, so it finds the running test's
// collector here. SetUp sets it and TearDown clears it; while it is null, events are ignored.
Heard* heard = nullptr;

// The event code sits in the upper 16 bits of the first parameter, and events other than the
// web-service error return 0 untouched. Word 1 of the arguments is the row as a number, while the
// other five words are pointers to UTF-16 texts. They are copied into strings, so the tests can
// read them after the event has ended.
intptr_t notify(HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) {
    if (uint16_t(first >> 16) != 0x601 || heard == nullptr) return 0;
    TFEventArgs* args = tfGetNotifyArgs(nullptr, heard->record);
    if (args == nullptr) return 0;
    std::vector<std::u16string> fields;
    for (int i = 0; i < 6; ++i)
        fields.push_back(i == 1 ? zvshrUtf8ToUtf16(std::to_string(intptr_t(args->words[1])))
                                : std::u16string(reinterpret_cast<const char16_t*>(args->words[i])));
    heard->errors.push_back(fields);
    return 0;
}

// Each test starts with the five rows, a proxy freshly generated from the running service's WSDL,
// and the method definitions read out of it. Error events land in own.errors and message boxes in
// boxes, so a failure can be checked on both paths.
class WSRetrieve : public testtools::ScratchDirTest {
protected:
    WSRetrieve() : ScratchDirTest("ws-retrieve-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        server = &wstest::staffServer();
        ASSERT_GT(server->port, 0);
        server->reset();
        zvwsRegisterModules();
        // The calls depend on their order: the folder first, then the WSDL location, then the
        // generation, and only after it the method texts. They are read before wsnet_uninit ends
        // the session. The relative name staff.tfws lands in the scratch folder, where
        // path("staff.tfws") finds it.
        wsnet_init(zvshrUtf8ToUtf16(dir.string()).c_str());
        wsnet_setWSDLLocation((server->url16() + u"?wsdl").c_str());
        ASSERT_EQ(wsnet_GenerateCSCode(u"staff.tfws", 1), 0);
        for (int32_t m = 0; m < wsnet_GetMethodCount(); ++m) {
            definitions[text(wsnet_GetMethodName, m)] = text(wsnet_GetMethodDefinition, m);
            // Only a method's first structure is read, and a later method replaces what an earlier
            // one gave. The fixture therefore holds a single structure text, used as the default
            // by webService().
            if (wsnet_GetMethodStructureDefinitionCount(m) > 0) {
                std::u16string s(size_t(wsnet_GetMethodStructureDefinition(m, 0, nullptr)) + 1, u'\0');
                wsnet_GetMethodStructureDefinition(m, 0, s.data());
                s.pop_back();
                structure = s;
            }
        }
        wsnet_uninit();
        // Boxes are recorded and answered with 1 instead of waiting for a user. The handler
        // captures this, so TearDown has to put the previous one back before the fixture is
        // destroyed.
        previous = pfSetPromptHandler([this](const PFPrompt& p) {
            boxes.push_back(p.text);
            return 1;
        });
        heard = &own;
    }
    void TearDown() override {
        if (record) tfFree(record);
        pfSetPromptHandler(previous);
        heard = nullptr;
        ScratchDirTest::TearDown();
    }

    // The table's web-service source: the method, its input parameters and structure.
    std::u16string webService(const std::u16string& method, const std::u16string& inputs, int resultParm = -1,
                              const std::u16string& structureName = u"") {
        // The inputs are a comma-separated list of type:name pairs, for example System.Int64:id.
        // An empty structure name takes the one read in SetUp. The definition is looked up by the
        // method's exact name; a misspelt one would go in as an empty text.
        return u" webservice=( wsdl=\"" + server->url16() + u"?wsdl\" assembly=\"" + path("staff.tfws") +
               u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"" + method +
               u"\" methoddefinition=\"" + definitions[method] + u"\" structurename=\"" +
               (structureName.empty() ? structure : structureName) + u"\" inputparms=\"" + inputs +
               u"\" resultsetparm=" + zvshrUtf8ToUtf16(std::to_string(resultParm)) + u")";
    }
    // A report over the method with the columns given, arguments declared as given.
    void compile(const std::u16string& columns, const std::u16string& method, const std::u16string& inputs,
                 const std::u16string& arguments = u"", int resultParm = -1, const std::u16string& more = u"") {
        // The arguments and the extra text go inside the table block, after its web-service
        // source, and the closing parenthesis comes last. Extra text that closes the table itself
        // must therefore leave a block of its own open for that parenthesis.
        compileText(u"release 11;\r\ndetail(height=20)\r\ntable(" + columns + webService(method, inputs, resultParm) +
                    arguments + more + u")\r\n");
    }
    void compileText(const std::u16string& definition) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        // A test may compile more than once: the earlier report is freed here, and TearDown frees
        // the last one. Callers that free a report themselves have to set record to null, or it
        // would be freed twice.
        if (record) tfFree(record);
        record = tfCompile(definition.c_str(), error, nullptr, 0);
        ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error) << "\n" << zvshrUtf16ToUtf8(definition);
        DS_SetNotifyFunc(record, notify);
        tfSetEventFlags(nullptr, 0, 0x4000, record);
        // The callback asks this record for its event arguments, so it has to follow each new
        // compile.
        own.record = record;
    }
    // Each argument is a type code with a pointer to its value: the tests pass 2 with a double and
    // 10 with a TFDecimal. The block points into args, which lives until the call returns. Without
    // arguments a null block is passed. The answer is the row count, or -1 on failure.
    int32_t retrieve(std::vector<TFRetrieveArgument> args = {}) {
        TFRetrieveArgBlock block{uint16_t(args.size()), args.data()};
        return tfDoRetrieve(record, 0, args.empty() ? nullptr : &block);
    }
    // Gives the rows as sqlite3 prints them, columns joined by a bar, so that they compare
    // directly with query(). Rows and columns count from 1.
    std::vector<std::string> rows(int columns) {
        std::vector<std::string> out;
        char16_t buffer[256];
        for (int32_t r = 1; r <= DS_RowCount(record); ++r) {
            std::string line;
            for (int32_t c = 1; c <= columns; ++c) {
                // Cleared for each cell, so that text from the cell before cannot show through. A
                // negative answer becomes "?", which keeps a failed read apart from an empty
                // value.
                buffer[0] = 0;
                const int32_t answer = DS_GetItemFormatted(record, r, c, buffer, 256);
                line += (c > 1 ? "|" : "") + (answer < 0 ? std::string("?") : zvshrUtf16ToUtf8(buffer));
            }
            out.push_back(line);
        }
        return out;
    }

    const wstest::StaffServer* server = nullptr;
    std::map<std::u16string, std::u16string> definitions;
    std::u16string structure;
    TFReportRecord* record = nullptr;
    Heard own;
    std::vector<std::u16string> boxes;
    PFPromptHandler previous;
};

// The columns stand in the order of the service's table, which lets rows(4) be compared with a
// SELECT of the same four fields. The id is the key, and the four columns are all updatable.
constexpr char16_t kStaffColumns[] =
    u"column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    u" column=(type=char(40) name=name dbname=\"name\" update=yes)"
    u" column=(type=decimal(2) name=salary dbname=\"salary\" update=yes)"
    u" column=(type=datetime name=hired dbname=\"hired\" update=yes)";

TEST_F(WSRetrieve, ASingleTextIsOneRowEscapedBothWays) {
    compile(u"column=(type=char(40) name=n dbname=\"n\")", u"GetName", u"System.Nullable`1[System.Int32]:id",
            u" arguments=((\"id\", number))");
    double id = 7;
    EXPECT_EQ(retrieve({{2, &id}}), 1);
    // The stored name holds <, > and &, which have to be escaped in the XML reply and arrive here
    // as plain characters again.
    EXPECT_EQ(rows(1), std::vector<std::string>{"na<me>&7"});
    // No such row: the null result is one row holding a null.
    id = 70;
    EXPECT_EQ(retrieve({{2, &id}}), 1);
    EXPECT_EQ(rows(1), std::vector<std::string>{""});
    EXPECT_TRUE(own.errors.empty());
}

TEST_F(WSRetrieve, AnArrayIsOneRowPerElement) {
    compile(u"column=(type=long name=id dbname=\"id\")", u"GetIds", u"");
    EXPECT_EQ(retrieve(), 5);
    EXPECT_EQ(rows(1), (std::vector<std::string>{"7", "8", "9", "10", "11"}));
}

TEST_F(WSRetrieve, StructuresAreRowsEqualToTheServicesTable) {
    compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
            u" arguments=((\"minsalary\", decimal))");
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"1000");
    // Of the five salaries, 1234.50, 1500.25 and 1000.00 reach the minimum; the last one shows
    // that the limit itself is included.
    EXPECT_EQ(retrieve({{10, &minimum}}), 3);
    // Salaries are stored as text, so the comparison needs the cast; without it SQLite would not
    // compare them as numbers.
    const std::string expected =
        server->query("SELECT id, name, salary, hired FROM staff WHERE CAST(salary AS REAL) >= 1000 "
                      "ORDER BY id");
    std::string got;
    for (const std::string& row : rows(4)) got += row + "\n";
    EXPECT_EQ(got, expected);
}

TEST_F(WSRetrieve, ArgumentsIgnoreTheRegionalNumberForm) {
    // With "," as point and "." grouping a decimal still goes as its digits with ".",
    // and an integer parameter takes the integer part of a decimal.
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    zvshrSetProfileString(u"intl", u"sThousand", u".");
    zvshrReloadRegionalSettings();
    compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
            u" arguments=((\"minsalary\", decimal))");
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"1234.5");
    // If the point were taken as grouping, 1234.5 would become 12345 and match nobody. Sent
    // correctly it matches 1234.50 and 1500.25, hence two rows.
    EXPECT_EQ(retrieve({{10, &minimum}}), 2);
    tfFree(record);
    record = nullptr;
    compile(u"column=(type=char(40) name=n dbname=\"n\")", u"GetName", u"System.Int64:id",
            u" arguments=((\"id\", decimal))");
    // The integer part of 7.9 is 7, whose name is checked at the end. Rounding would ask for 8 and
    // bring back another name.
    zvshrDecimalFromText(&minimum, u"7.9");
    EXPECT_EQ(retrieve({{10, &minimum}}), 1);
    // The regional settings are process-wide and would reach later tests, so they are removed and
    // reloaded. The EXPECT checks above do not leave the function on failure, so this still runs.
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
    zvshrSetProfileString(u"intl", u"sThousand", nullptr);
    zvshrReloadRegionalSettings();
    EXPECT_EQ(rows(1), std::vector<std::string>{"na<me>&7"});
}

TEST_F(WSRetrieve, RowsKeptByTheRetrieveStayAndEveryElementIsStored) {
    compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
            u" arguments=((\"minsalary\", decimal))", -1, u" retrieve.asneeded=yes");
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"0");
    EXPECT_EQ(retrieve({{10, &minimum}}), 5);
    // With rows kept (the start event answers 2) the next ones are appended.
    DS_SetNotifyFunc(record, [](HWND__*, uint32_t, uintptr_t first, uintptr_t, uintptr_t) -> intptr_t {
        if (uint16_t(first >> 16) == TFN_RETRIEVESTART) tfSetRC(nullptr, 2, heard->record);
        return 0;
    });
    // Turns the start event on; the callback set above replaces notify for the rest of this test
    // and finds the record through heard.
    tfSetEventFlags(nullptr, TF_EVMASK1_RETRIEVESTART, 0x4000, record);
    zvshrDecimalFromText(&minimum, u"1500");
    // The five rows stay and one more joins them, since only the salary 1500.25 of id 9 reaches
    // 1500. That is why the last row repeats an id already present higher up.
    EXPECT_EQ(retrieve({{10, &minimum}}), 6);
    const std::vector<std::string> all = rows(1);
    EXPECT_EQ(all.front(), "7");
    EXPECT_EQ(all.back(), "9");
}

TEST_F(WSRetrieve, ArgumentsTheParameterCannotTakeAreRefused) {
    compile(u"column=(type=char(40) name=n dbname=\"n\")", u"GetName", u"System.Nullable`1[System.Int32]:id",
            u" arguments=((\"id\", number))");
    // 1e20 is far beyond what a 32-bit integer holds, so the call fails while its arguments are
    // being prepared.
    double huge = 1e20;
    EXPECT_EQ(retrieve({{2, &huge}}), -1);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Retrieve");
    EXPECT_EQ(own.errors[0][4], u"GetName");
    EXPECT_NE(own.errors[0][5].find(u"outside the range"), std::u16string::npos);
    // The same failure reaches the user as one box. The text is compared only up to the host
    // because the port after it differs from run to run.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(u"Operation: Retrieve\r\nBuffer: Primary\r\nWS Info: http://127.0.0.1:", 0), 0u);

    // A number for a text parameter sets nothing: the parameter goes as nil.
    compile(u"column=(type=char(40) name=n dbname=\"n\")", u"GetName", u"System.String:id",
            u" arguments=((\"id\", number))");
    double id = 7;
    // The call itself succeeds: with no id the service finds nobody, and the null result again
    // counts as one row with an empty value.
    EXPECT_EQ(retrieve({{2, &id}}), 1);
    EXPECT_EQ(rows(1), std::vector<std::string>{""});
}

TEST_F(WSRetrieve, NumbersForADurationGoAsItsSeconds) {
    compile(u"column=(type=char(40) name=n dbname=\"n\")", u"Elapsed", u"System.Nullable`1[System.TimeSpan]:span",
            u" arguments=((\"span\", number))");
    // What the service read, in seconds; large values go with every digit, never
    // with an exponent the duration form has no room for.
    const struct {
        double seconds;
        const char* received;
    } cases[] = {{90.5, "90.5"}, {-3600.25, "-3600.25"}, {0, "0.0"}, {12345678901.5, "12345678901.5"}};
    // The cases cover a fraction, a negative value, zero and twelve significant digits. With a
    // general format of six digits the last one would turn into 1.23457e+10.
    for (const auto& c : cases) {
        double span = c.seconds;
        EXPECT_EQ(retrieve({{2, &span}}), 1) << c.received;
        EXPECT_EQ(rows(1), std::vector<std::string>{c.received});
    }
    // Checked before the NaN case, so that the single error counted below can only come from it.
    EXPECT_TRUE(own.errors.empty());
    // No duration holds NaN: the argument is refused before anything is sent.
    double nan = std::nan("");
    EXPECT_EQ(retrieve({{2, &nan}}), -1);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Retrieve");
    EXPECT_EQ(own.errors[0][5], u"A duration cannot be NaN or infinite.");
}

TEST_F(WSRetrieve, FaultsAndMissingProxiesReachTheOwner) {
    compile(kStaffColumns, u"GetOne", u"System.Nullable`1[System.Int32]:id", u" arguments=((\"id\", number))");
    double id = 99;
    // A SOAP fault makes the retrieve answer -1, and the event's message joins the fault's code
    // and its text: "Client: no staff 99".
    EXPECT_EQ(retrieve({{2, &id}}), -1);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][5], u"Client: no staff 99");
    id = 8;
    // The same report works again with a valid id; the fault before has not left it unusable.
    EXPECT_EQ(retrieve({{2, &id}}), 1);
    EXPECT_EQ(rows(2), std::vector<std::string>{"8|é"});

    tfFree(record);
    record = nullptr;
    // Emptied so that the count below covers only the report compiled next.
    own.errors.clear();
    compile(kStaffColumns, u"GetOne", u"System.Nullable`1[System.Int32]:id", u" arguments=((\"id\", number))");
    // The compile has just made the proxy, so it is removed afterwards. The failure then comes
    // before any call: the operation is "Connect", and the row is 0 because no row is concerned.
    std::filesystem::remove(dir / "staff.tfws");
    EXPECT_EQ(retrieve({{2, &id}}), -1);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Connect");
    EXPECT_EQ(own.errors[0][1], u"0");
}

// A crosstab of the staff structures: per name, per year hired, the sum of salaries.
std::u16string staffCrosstab(const std::u16string& table) {
    // The table declares only name and salary. The year of hired, which makes the crosstab's
    // columns, therefore has to come from the field in the method's structure.
    return u"release 11;\r\ntabulaform(units=1 processing=4 crosstab.dynamic=yes)\r\ntable("
           u"column=(type=char(40) name=name dbname=\"name\") column=(type=decimal(2) name=salary dbname=\"salary\")" +
           table + u" arguments=((\"minsalary\", decimal)))\r\ndetail(height=20)\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=name)\r\n"
           u"column(band=detail id=2 x=\"50\" y=\"0\" height=\"16\" width=\"40\" name=salary)\r\n"
           u"crosstab(band=foreground columns=\"year(hired)\" rows=\"name\" values=\"sum(salary for crosstab)\""
           u" sourcenames=\"name\")\r\n";
}

TEST_F(WSRetrieve, ACrosstabIsBuiltFromTheStructuresTheMethodGives) {
    // Names and years that repeat, so that cells add up more than one structure.
    server->query("INSERT INTO staff VALUES (12, 'Bo', '700.25', '2022-01-01 00:00:00'), "
                  "(13, 'Cy', '300.10', '2021-02-02 00:00:00'), (14, 'Bo', '110.00', '2023-05-05 00:00:00'), "
                  "(15, 'Bo', '0.50', '2022-02-02 00:00:00');");
    compileText(staffCrosstab(webService(u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary")));
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"100");
    // The expected sums are computed by SQLite from the same rows. Bo's 1500.25 and 700.25 of 2022
    // add up to 2200.50, Cy's 2021 gives 1300.10, and Bo's 0.50 falls below the minimum of 100.
    // Four names and the years 2021 to 2024 remain.
    const std::string sums = server->query(
        "SELECT name, strftime('%Y', hired), SUM(CAST(salary AS REAL)) FROM staff WHERE CAST(salary AS REAL) >= 100 "
        "GROUP BY 1, 2 ORDER BY 1, 2");
    std::map<std::string, std::map<std::string, double>> grid;
    std::vector<std::string> years;
    std::istringstream lines(sums);
    for (std::string line; std::getline(lines, line);) {
        // A line reads name|year|sum. Cutting at the first two bars works as long as no name in
        // the test rows contains one.
        const size_t a = line.find('|'), b = line.find('|', a + 1);
        const std::string year = line.substr(a + 1, b - a - 1);
        grid[line.substr(0, a)][year] = std::atof(line.substr(b + 1).c_str());
        if (std::find(years.begin(), years.end(), year) == years.end()) years.push_back(year);
    }
    // The query sorts by name first, so the years are met out of order. Sorted, they match the
    // crosstab's columns from left to right.
    std::sort(years.begin(), years.end());
    ASSERT_EQ(retrieve({{10, &minimum}}), int32_t(grid.size()));
    EXPECT_TRUE(own.errors.empty());
    // One row per name (in no particular order); per year one cell, empty where the
    // name has none.
    std::map<std::string, std::vector<std::string>> shown;
    for (const std::string& row : rows(int(1 + years.size()))) {
        std::vector<std::string> cells;
        std::istringstream split(row);
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
        // Splitting with getline yields no cell after a final bar, so a row that ends in empty
        // cells comes out short. With four years, "Cy|1300.10|||" gives four cells, and the fifth
        // is added here as empty.
        cells.resize(1 + years.size());
        shown[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
    // Rows are keyed by name, so two rows for the same name would collapse into one entry. Equal
    // sizes, together with the row count checked above, rule that out.
    ASSERT_EQ(shown.size(), grid.size());
    for (const auto& [name, byYear] : grid) {
        SCOPED_TRACE(name);
        ASSERT_EQ(shown.count(name), 1u);
        for (size_t y = 0; y < years.size(); ++y) {
            const auto cell = byYear.find(years[y]);
            // A missing combination must be shown as an empty cell and not as 0. Sums are compared
            // with a small tolerance because SQLite added them as floating-point numbers.
            if (cell == byYear.end()) EXPECT_EQ(shown[name][y], "") << years[y];
            else EXPECT_NEAR(std::atof(shown[name][y].c_str()), cell->second, 0.001) << years[y];
        }
    }

    // A field of a type no column takes gives no source: the retrieve fails and says why.
    compileText(staffCrosstab(webService(u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary", -1,
                                         u"Staff(System.Int32 id,System.Object name,System.Decimal salary,"
                                         u"System.DateTime hired)")));
    // The structure text given above declares name as System.Object. The earlier retrieve raised
    // no error, so the one counted here belongs to this report, which is left without rows.
    EXPECT_EQ(retrieve({{10, &minimum}}), -1);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Retrieve");
    EXPECT_NE(own.errors[0][5].find(u"a field of a type no column takes"), std::u16string::npos);
    EXPECT_EQ(DS_RowCount(record), 0);
}

// The staff report with the service's insert, update and delete methods.
class WSUpdate : public WSRetrieve {
protected:
    // Builds the text for one change method: the slot (insert, update or delete), its web-service
    // source and the arguments. Arguments match the input parameters by position, so both lists
    // keep the order id, name, salary, hired.
    std::u16string method(const char* slot, const std::u16string& name) {
        const std::u16string s = zvshrUtf8ToUtf16(slot);
        std::u16string args = u"(";
        for (const char16_t* column : {u"id", u"name", u"salary", u"hired"}) {
            // DeleteStaff takes the id alone. It is sent as ORIG, the value retrieved, so a row
            // whose id was edited is still found; a new row has no such values, so InsertStaff
            // sends NEW.
            if (name == u"DeleteStaff" && std::u16string(column) != u"id") continue;
            args += u"(\"" + std::u16string(column) + u"\", COLUMN=(\"" + column + u"\", " +
                    (name == u"InsertStaff" ? u"NEW" : u"ORIG") + u", IN))";
        }
        args += u")";
        const std::u16string inputs =
            name == u"DeleteStaff" ? u"System.Nullable`1[System.Int32]:id"
                                   : u"System.Nullable`1[System.Int32]:id,System.Nullable`1[System.String]:name,"
                                     u"System.Nullable`1[System.Decimal]:salary,System.Nullable`1[System.DateTime]:hired";
        // The update's key is the original id; its other values the new ones.
        if (name == u"UpdateStaff")
            args = u"((\"id\", COLUMN=(\"id\", ORIG, IN)) (\"name\", COLUMN=(\"name\", NEW, IN))"
                   u" (\"salary\", COLUMN=(\"salary\", NEW, IN)) (\"hired\", COLUMN=(\"hired\", NEW, IN)))";
        return u" " + s + u".type=WS " + s + u".webservice=( wsdl=\"" + server->url16() + u"?wsdl\" assembly=\"" +
               path("staff.tfws") + u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"" +
               name + u"\" methoddefinition=\"" + definitions[name] + u"\" inputparms=\"" + inputs +
               u"\" resultsetparm=-1) " + s + u".arguments=" + args;
    }
    // Compiles the report with its three change methods and retrieves the five rows, which the
    // tests address by position: row 1 is id 7, row 2 is id 8 and row 3 is id 9.
    void open() {
        compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
                u" arguments=((\"minsalary\", decimal))", -1,
                method("insert", u"InsertStaff") + method("update", u"UpdateStaff") + method("delete", u"DeleteStaff"));
        TFDecimal minimum;
        zvshrDecimalFromText(&minimum, u"0");
        ASSERT_EQ(retrieve({{10, &minimum}}), 5);
    }
};

TEST_F(WSUpdate, EachChangeIsOneCallAndTheServiceHoldsExactlyThem) {
    open();
    // Row 1 renamed, row 2 (id 8) deleted, then row 2 (id 9) gets a null name after the
    // non-null one above it, and a new row that is never changed goes as an insert.
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Ann"), 0);
    ASSERT_GT(tfDeleteRow(record, 2, 0), 0);
    ASSERT_EQ(DS_SetItemNull(record, 2, 2), 0);
    const int32_t added = tfInsertRow(record, 0, 0, 0);
    ASSERT_GT(added, 0);
    ASSERT_EQ(tfReportSetItemFromText(record, added, 1, u"20"), 0);
    ASSERT_EQ(tfReportSetItemFromText(record, added, 3, u"10.5"), 0);
    ASSERT_EQ(tfReportSetItemFromText(record, added, 4, u"2020-01-02 03:04:05"), 0);
    // One update sends four changes: two updates, a delete and an insert. The new row's name was
    // never set and is stored as NULL, and its 10.5 arrives as 10.50, the form of a decimal(2)
    // column.
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    EXPECT_TRUE(own.errors.empty());
    EXPECT_EQ(server->query("SELECT id, name, salary, hired FROM staff ORDER BY id"),
              "7|Ann|1234.50|2024-03-04 10:11:12\n"
              "9||1500.25|2022-05-06 07:08:09\n"
              "10|Cy|1000.00|2021-12-31 23:59:59\n"
              "11||50.00|\n"
              "20||10.50|2020-01-02 03:04:05\n");
    // Nothing is left to send.
    const std::string before = server->requests();
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    EXPECT_EQ(server->requests(), before);
}

TEST_F(WSUpdate, AFaultStopsAtItsRowAndTheRowsDoneAreNotSentAgain) {
    open();
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Ann"), 0);
    // The service refuses this row: no staff has the id it was retrieved with.
    ASSERT_EQ(server->query("DELETE FROM staff WHERE id = 8"), "");
    ASSERT_EQ(tfReportSetItemFromText(record, 2, 2, u"Eve"), 0);
    ASSERT_EQ(tfReportSetItemFromText(record, 3, 2, u"Zed"), 0);
    // The update stops at row 2. Row 1 is already stored as Ann, while row 3 was not sent, so id 9
    // still reads Bo below.
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -17);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Update");
    EXPECT_EQ(own.errors[0][1], u"2");
    EXPECT_EQ(own.errors[0][2], u"Primary");
    EXPECT_EQ(own.errors[0][3], server->url16() + u"?wsdl");
    EXPECT_EQ(own.errors[0][4], u"UpdateStaff");
    EXPECT_EQ(own.errors[0][5], u"Client: no staff 8");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(server->query("SELECT name FROM staff WHERE id IN (7, 9) ORDER BY id"), "Ann\nBo\n");

    // The second update starts at the failed row: row 1 is done.
    std::ofstream(server->database + ".requests", std::ios::trunc);
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -17);
    EXPECT_EQ(server->requests().find("UpdateStaff\"\n"), server->requests().rfind("UpdateStaff\"\n"));
    // Row 2 dropped from the update: row 3 goes.
    ASSERT_GT(tfDeleteRow(record, 2, 0), 0);
    // Deleting row 2 in the report turns its pending update into a delete of id 8. That staff was
    // removed behind the report's back, so it is put back for the call to find. Its absence from
    // the final list shows that the delete was sent.
    ASSERT_EQ(server->query("INSERT INTO staff VALUES (8, 'x', '1', NULL)"), "");
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    EXPECT_EQ(server->query("SELECT id, name FROM staff ORDER BY id"), "7|Ann\n9|Zed\n10|Cy\n11|\n");
}

TEST_F(WSUpdate, OutArgumentsComeBackIntoTheRowWithoutMarkingIt) {
    // The update goes to Touch, whose in-out parameter takes the name and gives it back changed.
    compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
            u" arguments=((\"minsalary\", decimal))", -1,
            u" update.type=WS update.webservice=( assembly=\"" + path("staff.tfws") +
                u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"Touch\" methoddefinition=\"" +
                definitions[u"Touch"] + u"\" inputparms=\"System.Nullable`1[System.String]:stamp\" resultsetparm=-1)"
                u" update.arguments=((\"stamp\", COLUMN=(\"name\", NEW, INOUT)))");
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"0");
    ASSERT_EQ(retrieve({{10, &minimum}}), 5);
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Ann"), 0);
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    // The service returned the name with a plus sign added, and the INOUT argument wrote it into
    // the column it came from.
    EXPECT_EQ(rows(2).front(), "7|Ann+");
    // Written back as the service's value: nothing is left to send.
    const std::string before = server->requests();
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    EXPECT_EQ(server->requests(), before);
}

TEST_F(WSUpdate, ExpressionAndComputedArgumentsAreEvaluatedForTheRowSent) {
    // The name and salary go as expressions of the row, the date through a computed
    // field (its block follows the table's, whose closing it carries).
    compile(kStaffColumns, u"GetStaff", u"System.Nullable`1[System.Decimal]:minsalary",
            u" arguments=((\"minsalary\", decimal))", -1,
            u" update.type=WS update.webservice=( assembly=\"" + path("staff.tfws") +
                u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"UpdateStaff\""
                u" methoddefinition=\"" + definitions[u"UpdateStaff"] +
                u"\" inputparms=\"System.Nullable`1[System.Int32]:id,System.Nullable`1[System.String]:name,"
                u"System.Nullable`1[System.Decimal]:salary,System.Nullable`1[System.DateTime]:hired\" resultsetparm=-1)"
                u" update.arguments=((\"id\", COLUMN=(\"id\", ORIG, IN)) (\"name\", EXPRESSION=(\"name + '!'\"))"
                u" (\"salary\", EXPRESSION=(\"salary * 2\")) (\"hired\", COMPUTE=(\"Later\"))))\r\n"
                u"compute(name=later band=detail x=0 y=0 height=10 width=10 format=\"[general]\""
                u" expression=\"datetime(relativedate(date(hired), 1), time(hired))\"");
    TFDecimal minimum;
    zvshrDecimalFromText(&minimum, u"0");
    ASSERT_EQ(retrieve({{10, &minimum}}), 5);
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Ann"), 0);
    // A null expression leaves its argument unset, so the service stores NULL.
    ASSERT_EQ(DS_SetItemNull(record, 2, 3), 0);
    ASSERT_EQ(DS_SetItemNull(record, 2, 4), 0);
    // Row 1 sends Ann!, twice 1234.50, which is 2469, and the day after its date. Row 2 sends its
    // name with the mark as well, although only its salary and date were changed. The arguments
    // name the field "Later" and the block "later", so the lookup has to ignore case.
    EXPECT_EQ(tfDoUpdate(record, 1, 0), 0);
    EXPECT_TRUE(own.errors.empty());
    // The doubled salary is stored as 2469 without decimals: an expression's result does not take
    // the two-decimal form of the salary column.
    EXPECT_EQ(server->query("SELECT id, name, salary, hired FROM staff WHERE id IN (7, 8) ORDER BY id"),
              "7|Ann!|2469|2024-03-05 10:11:12\n"
              "8|\xc3\xa9!||\n");
}

TEST_F(WSUpdate, AServiceThatCannotBeReachedFailsTheFirstRow) {
    open();
    ASSERT_EQ(tfReportSetItemFromText(record, 1, 2, u"Ann"), 0);
    // The proxy names a port where nothing listens.
    TFWSConnection settings{};
    settings.url = u"http://127.0.0.1:9/";
    // The redirection comes after open(), whose retrieve still needs the real service. The URL
    // given here takes the place of the proxy's own address for the update that follows.
    ASSERT_EQ(tfWSConnectFromHost(record, &settings), 0);
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -17);
    ASSERT_EQ(own.errors.size(), 1u);
    EXPECT_EQ(own.errors[0][0], u"Update");
    // A failed connection is reported like a fault: the same result, -17, and one error event
    // under the operation "Update", with the reason in its message.
    EXPECT_NE(own.errors[0][5].find(u"cannot be reached"), std::u16string::npos);
}

}  // namespace
