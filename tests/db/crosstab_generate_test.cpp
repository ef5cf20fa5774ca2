// The crosstab generators: the two bundled crosstab samples are what the generators
// make of the sample database (a static one made while December had no orders), and
// the generated sheet names, heads and totals its columns by the crosstab's rules.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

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
#include "host/shr/live_registry.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/crosstab_object.h"
#include "platform/prompt.h"
#include "platform/window.h"
#include "tabulaform.h"
#include "tests/db/db_backends.h"
#include "tests/tools/host_binary.h"
#include "tf_crosstab.h"
#include "tf_datastore.h"
#include "tf_requests.h"

namespace {

std::string utf8(const char16_t* text) { return text != nullptr ? zvshrUtf16ToUtf8(text) : std::string(); }

// A compiled report with its control, destroyed with the test.
class Report {
public:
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
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* record() const { return record_; }

private:
    TFReportRecord* record_ = nullptr;
};

// A generated crosstab report, its window destroyed with it.
struct Generated {
    HWND__* window = nullptr;
    TFReportRecord* record = nullptr;
    Generated() = default;
    Generated(const Generated&) = delete;
    Generated& operator=(const Generated&) = delete;
    ~Generated() {
        if (window != nullptr) DestroyWindow(window);
    }
    std::string describe(const char16_t* request) const {
        char16_t* answer = tfDescribe(window, request);
        std::string out = utf8(answer);
        tfStgFree(window, answer);
        return out;
    }
    // The definition as the engine writes it, with plain line feeds.
    std::string syntax() const {
        std::string text = describe(u"tabulaform.syntax");
        std::string out;
        for (char c : text)
            if (c != '\r') out.push_back(c);
        return out;
    }
};

const char* kSelect =
    "select d.name dept, o.placed, o.amount from orders o join emp e on e.id = o.emp_id join dept d on d.id = e.dept_id";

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
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() / ("tf_crosstab_gen_" + std::to_string(getpid()) + ".db")).string();
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string script = testtools::slurpFile(TF_SOURCE_DIR "/examples/sample.sql");
        ASSERT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        // December's orders: the static sample was made without them.
        ASSERT_EQ(sqlite3_exec(db, "DELETE FROM orders WHERE strftime('%m', placed) = '12'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        transaction = zvtConnect("sqlite:" + path);
    }
    void TearDown() override {
        if (transaction != nullptr) zvshrDbiFreeStatement(transaction);
        std::filesystem::remove(path);
    }

    // Compares the sample file with the generated text; TF_WRITE_SAMPLES=1 writes it.
    void expectSample(const std::string& file, const std::string& comment, const std::string& syntax) {
        const std::string text = "$ZVExport ZVTF " + file + "\n$ZVExport comment " + comment + "\n" + syntax;
        const std::string path = std::string(TF_SOURCE_DIR "/examples/") + file + ".tfs";
        const char* write = std::getenv("TF_WRITE_SAMPLES");
        if (write != nullptr && std::string(write) == "1") std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(testtools::slurpFile(path), text) << file << " is not what the generator makes";
    }

    std::string path;
    ZVDbiTransaction* transaction = nullptr;
};

TEST_F(CrosstabSamples, TheSamplesAreWhatTheGeneratorsMake) {
    {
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
    ASSERT_GT(tfDoRetrieve(source.record(), 0, nullptr), 0);
    Generated made;
    made.window = tfCrosstabDef(source.record(), &made.record);
    ASSERT_NE(made.window, nullptr);
    expectSample("orders_crosstab_static",
                 "orders by department for the months that had orders when it was made: the sum of each month",
                 made.syntax());
}

} // namespace
