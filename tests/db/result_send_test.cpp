// Rows sent to the application server: the server's date-time of a date-time record,
// the decimal conversion of the character-set library, and a report's rows sent
// through the dispatch library, which writes what it gets into the file
// ZV_APPSERVER_RESULTS names: the column descriptions by type and width, texts in
// code page 1252 cut to their column, the answers when a library, an entry or the
// server fails, and a sharer's rows sent once from the owner.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "db/result_send.h"
#include "host/shr/datetime.h"
#include "host/shr/live_registry.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "platform/com.h"
#include "host/vm/result_send.h"
#include "host/ws/app_server.h"
#include "host/ws/ws_runtime.h"
#include "model/report_record.h"
#include "rows/row_sharing.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/scratch_dir.h"
#include "tests/tools/windowless_control.h"
#include "tf_datastore.h"
#include "tf_semantic_functions.h"

namespace {

TFDateTime dateTime(int year, int month, int day, int hour, int minute, int second, uint32_t micro) {
    TFDateTime d{};
    d.year = int16_t(year - 1900);
    d.month = uint8_t(month - 1);
    d.day = uint8_t(day);
    d.hour = uint8_t(hour);
    d.minute = uint8_t(minute);
    d.second = uint8_t(second);
    d.microseconds = micro;
    return d;
}

TEST(ServerDateTime, DaysSince1900AndTicksOf300thSeconds) {
    const struct {
        TFDateTime value;
        int32_t days;
        uint32_t ticks;
    } cases[] = {
        {dateTime(1900, 1, 2, 12, 0, 0, 0), 1, 12960000},
        {dateTime(1899, 12, 31, 0, 0, 0, 4000), -1, 1},
        {dateTime(1900, 1, 1, 0, 0, 0, 0), 0, 0},
        {dateTime(2000, 2, 29, 23, 59, 59, 999000), 36583, 25920000},
        {dateTime(1900, 3, 1, 0, 0, 0, 1666), 59, 0},      // 1900 has no 29 February
        {dateTime(1896, 3, 1, 0, 0, 1, 0), -1401, 300},    // 1896 has one
        {dateTime(2024, 12, 31, 0, 0, 0, 2000), 45655, 1},
    };
    for (const auto& c : cases) {
        const TFServerDateTime server = tfServerDateTime(c.value);
        EXPECT_EQ(server.days, c.days) << c.value.year + 1900 << "-" << c.value.month + 1 << "-" << int(c.value.day);
        EXPECT_EQ(server.ticks, c.ticks) << c.value.year + 1900 << "-" << c.value.month + 1;
    }
    TFDateTime nulls = tfNullDateTime();
    EXPECT_EQ(tfServerDateTime(nulls).days, 0);
    EXPECT_EQ(tfServerDateTime(nulls).ticks, 0u);
    nulls.hour = 6;
    EXPECT_EQ(tfServerDateTime(nulls).ticks, 6u * 3600 * 300);
}

// The decimal of the character-set library, read back by the text its layout gives.
TEST(ServerDecimal, EveryDigitGoesThroughTheServersLayout) {
    zvwsRegisterAppServerModules();
    const struct {
        const char16_t* text;
        int32_t scale;
        const char* read;
    } cases[] = {
        {u"1234.56", 2, "1234.56"},
        {u"-0.5", 2, "-0.50"},
        {u"79228162514264337593543950335", 0, "79228162514264337593543950335"},
        {u"-1234567890123456789012.345678", 6, "-1234567890123456789012.345678"},
        {u"0.125", 2, "0.13"},   // half away from zero
        {u"-9.995", 2, "-10.00"},
        {u"-0.001", 2, "0.00"},  // no negative zero
        {u"7", 0, "7"},
    };
    for (const auto& c : cases) {
        uint8_t decimal[kServerDecimalBytes] = {};
        ASSERT_EQ(tfServerDecimal(c.text, 16, c.scale, decimal), 0) << c.read;
        EXPECT_EQ(decimal[0], 16);
        EXPECT_EQ(decimal[1], c.scale);
        EXPECT_EQ(zvcsServerDecimalText(decimal), c.read);
    }
    const std::u16string tooLong(33, u'9');
    for (const char16_t* refused : {u"", u"abc", u"1.2.3", u"1e5", u"- 1", tooLong.c_str()}) {
        uint8_t decimal[kServerDecimalBytes] = {1, 2, 3};
        EXPECT_EQ(tfServerDecimal(refused, 16, 0, decimal), -10) << zvshrUtf16ToUtf8(refused);
        EXPECT_EQ(decimal[0], 1);   // nothing written
    }
    void* context = nullptr;
    EXPECT_EQ(cs_ctx_global(1000, &context), 0);
    EXPECT_EQ(context, nullptr);
}

// A report of a long, two texts of 20 and 300 characters, a decimal, a datetime, a
// date and a number, its rows given with the definition.
const char16_t* const kReport =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=short dbname=\"t.short\")\r\n"
    u" column=(type=char(300) name=long dbname=\"t.long\")\r\n"
    u" column=(type=decimal(2) name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=datetime name=stamp dbname=\"t.stamp\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\")\r\n"
    u" column=(type=number name=rate dbname=\"t.rate\"))\r\n"
    u"data(1, \"caf\u00e9 \u20ac \u4e00\", \"abcdefghijklmnopqrstuvwxyz0123\", 12345678901234.56, "
    u"1900-01-02 12:00:00, 2000-02-29, 0.25, "
    u"2, \"abcdefghijklmnopqrstuvwxyz0123\", \"\", null, null, null, null)\r\n";

const char* const kDescribed =
    "begin\t7\n"
    "describe\t1\tid\t8\t4\t0\t0\n"
    "describe\t2\tshort\t0\t20\t0\t0\n"
    "describe\t3\tlong\t2\t300\t0\t0\n"
    "describe\t4\tamount\t17\t35\t16\t2\n"
    "describe\t5\tstamp\t12\t8\t0\t0\n"
    "describe\t6\tday\t12\t8\t0\t0\n"
    "describe\t7\trate\t10\t8\t0\t0\n";

class ResultSend : public testtools::ScratchDirTest {
protected:
    ResultSend() : ScratchDirTest("tf-result-send-") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        zvwsRegisterAppServerModules();
        zvwsDispatchReset();
        results = (dir / "results.txt").string();
        setenv("ZV_APPSERVER_RESULTS", results.c_str(), 1);
        record = testtools::compileWindowless(kReport);
        ASSERT_TRUE(record);
    }
    void TearDown() override {
        unsetenv("ZV_APPSERVER_RESULTS");
        zvwsDispatchReset();
        zvwsRegisterAppServerModules();
        for (TFReportRecord* r : {record, other})
            if (zvshrLiveContains(r)) DS_Destroy(r);
        ScratchDirTest::TearDown();
    }
    std::string written() { return testtools::slurpFile(results); }

    std::string results;
    TFReportRecord* record = nullptr;
    TFReportRecord* other = nullptr;
};

TEST_F(ResultSend, ColumnsAreDescribedAndRowsSentByType) {
    zvvmResultSendPreparationsReset();
    record->hostContext = 0x5150;
    EXPECT_EQ(tfSendResultSet(record, 0), 0);
    // Texts in code page 1252 ("?" for what it lacks), the 30 characters of a char(20)
    // column cut to 20, an empty text and a null item sent as null.
    EXPECT_EQ(written(), std::string(kDescribed) +
                             "row\t1\tcaf\xC3\xA9 \xE2\x82\xAC ?\tabcdefghijklmnopqrstuvwxyz0123\t12345678901234.56"
                             "\t1/12960000\t36583/0\t0.25\n"
                             "row\t2\tabcdefghijklmnopqrst\t\\N\t\\N\t\\N\t\\N\t\\N\n"
                             "end\t2\n");
    EXPECT_EQ(zvvmResultSendPreparations(), std::vector<uintptr_t>{0x5150});
}

TEST_F(ResultSend, AnotherBufferKindDescribesTheColumnsAndSendsNoRow) {
    EXPECT_EQ(tfSendResultSet(record, 3), -5);
    EXPECT_EQ(written(), std::string(kDescribed) + "end\t0\n");
    EXPECT_EQ(tfSendResultSet(record, 1), 0);   // an empty delete buffer
    EXPECT_EQ(written(), std::string(kDescribed) + "end\t0\n");
}

TEST_F(ResultSend, OutsideTheServerNothingIsDescribed) {
    unsetenv("ZV_APPSERVER_RESULTS");
    EXPECT_EQ(tfSendResultSet(record, 0), -10);
    EXPECT_FALSE(std::filesystem::exists(results));
}

// Without the character-set library, or without one of its entries, a decimal cannot
// be converted: no row is sent.
TEST_F(ResultSend, AMissingCharacterSetLibraryEndsTheRows) {
    ASSERT_TRUE(zvshrUnregisterModule(kZvCharsetModule));
    EXPECT_EQ(tfSendResultSet(record, 0), -10);
    EXPECT_EQ(written(), std::string(kDescribed) + "end\t0\n");

    const ZVShrModuleEntry onlyContext[] = {
        {"cs_ctx_global", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&cs_ctx_global))}};
    zvshrRegisterModule(kZvCharsetModule, nullptr, 0, onlyContext, 1);
    EXPECT_EQ(tfSendResultSet(record, 0), -10);
    EXPECT_EQ(written(), std::string(kDescribed) + "end\t0\n");
}

// Each call the server refuses: -12; what the file holds begins with what the server
// took before, and only the calls after the columns were described end the result set.
TEST_F(ResultSend, ARefusedServerCallEndsTheSend) {
    const std::string describedFirst = "begin\t7\ndescribe\t1\tid\t8\t4\t0\t0\n";
    const struct {
        const char* entry;
        std::string before;
        size_t rows;
        bool ended;
    } cases[] = {
        {"VorBeginResults", "", 0, false},
        {"VorDescribeCol", "begin\t7\n", 0, false},
        {"VorBindCol", describedFirst, 0, false},
        {"VorSendData", kDescribed, 0, true},
        {"VorEndResults", kDescribed, 2, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(results);
        zvwsDispatchReset();
        zvwsDispatchSetAnswer(c.entry, 999);
        EXPECT_EQ(tfSendResultSet(record, 0), -12) << c.entry;
        const std::string text = written();
        EXPECT_EQ(text.substr(0, c.before.size()), c.before) << c.entry;
        size_t rows = 0;
        for (size_t at = text.find("row\t"); at != std::string::npos; at = text.find("row\t", at + 1)) ++rows;
        EXPECT_EQ(rows, c.rows) << c.entry;
        EXPECT_EQ(text.find("end\t") != std::string::npos, c.ended) << c.entry;
        if (c.rows == 0 && !c.ended) {
            EXPECT_EQ(text, c.before) << c.entry;
        }
    }
}

TEST_F(ResultSend, AMissingDispatchLibraryOrEntryIsTold) {
    ASSERT_TRUE(zvshrUnregisterModule(kZvDispatchModule));
    EXPECT_EQ(tfSendResultSet(record, 0), -10);
    const ZVShrModuleEntry onlyInServer[] = {
        {"VorInVorlund", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&cs_ctx_global))}};
    zvshrRegisterModule(kZvDispatchModule, nullptr, 0, onlyInServer, 1);
    EXPECT_EQ(tfSendResultSet(record, 0), -11);
    EXPECT_FALSE(std::filesystem::exists(results));
}

TEST_F(ResultSend, ASharerSendsTheOwnersRowsOnce) {
    other = testtools::compileWindowless(kReport);
    ASSERT_TRUE(other);
    ASSERT_EQ(DS_DeleteRow(record, 2), 1);
    ASSERT_EQ(tfShareRows(record, other), 0);
    EXPECT_EQ(tfSendResultSet(other, 0), 0);
    const std::string text = written();
    EXPECT_EQ(text.find("row\t1\t"), text.rfind("row\t"));
    EXPECT_NE(text.find("end\t1\n"), std::string::npos);
    tfEndDataSharing(record);
}

// The semantic slots reach both directions, and answer -13 without a report, leaving
// their other out arguments alone.
TEST_F(ResultSend, TheSemanticSlotsCallTheResultSetOperations) {
    IZV_TF_SemanticFunctions* semantic = CreateSemanticFunctions();
    int32_t result = 0;
    EXPECT_EQ(semantic->table->SendResultSet(semantic, record, 0, &result), 1);
    EXPECT_EQ(result, 0);
    EXPECT_NE(written().find("end\t2\n"), std::string::npos);

    void* set = nullptr;
    EXPECT_EQ(semantic->table->CreateResultSet(semantic, record, 0, &set, &result), 1);
    EXPECT_EQ(result, 0);
    ASSERT_TRUE(set);
    other = testtools::compileWindowless(u"release 11;\r\ntable(column=(type=long name=k dbname=\"k\"))\r\n");
    TFReportRecord* made = nullptr;
    EXPECT_EQ(semantic->table->SetResultSet(semantic, nullptr, other, set, &made, &result), 1);
    EXPECT_EQ(result, 0);
    static_cast<IUnknown*>(set)->lpVtbl->Release(static_cast<IUnknown*>(set));
    ASSERT_TRUE(zvshrLiveContains(made));
    EXPECT_FALSE(zvshrLiveContains(other));
    other = made;
    EXPECT_EQ(DS_RowCount(made), 2);

    TFReportRecord* dead = record;
    DS_Destroy(record);
    result = 0;
    EXPECT_EQ(semantic->table->SendResultSet(semantic, dead, 0, &result), 0);
    EXPECT_EQ(result, -13);
    result = 0;
    set = reinterpret_cast<void*>(1);
    EXPECT_EQ(semantic->table->CreateResultSet(semantic, dead, 0, &set, &result), 0);
    EXPECT_EQ(result, -13);
    EXPECT_EQ(set, reinterpret_cast<void*>(1));
    result = 0;
    made = reinterpret_cast<TFReportRecord*>(1);
    EXPECT_EQ(semantic->table->SetResultSet(semantic, nullptr, dead, nullptr, &made, &result), 0);
    EXPECT_EQ(result, -13);
    EXPECT_EQ(made, reinterpret_cast<TFReportRecord*>(1));
    semantic->table->Release(semantic);
}

}  // namespace
