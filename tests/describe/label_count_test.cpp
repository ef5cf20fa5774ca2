// The number of labels on a sheet: labels across times labels down in full, which a
// Modify may not raise past the 32767 copies the cells can number (a product that a
// 16-bit count would wrap to a small one is refused: the clause changes nothing and
// the request stops there, as at any refused clause); a stored definition with such a
// pair still compiles.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tests/describe/report_requests.h"

namespace {

std::u16string labels(int down, int across) {
    return u"release 11;\r\ntabulaform(units=1 processing=2 label.width=100 label.height=50 label.rows=" +
           zvshrUtf8ToUtf16(std::to_string(down)) + u" label.columns=" + zvshrUtf8ToUtf16(std::to_string(across)) +
           u")\r\ndetail(height=50)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n";
}

class Labels {
public:
    explicit Labels(const std::u16string& text) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = zvshrUtf16ToUtf8(error);
    }
    ~Labels() { tfFree(record_); }
    Labels(const Labels&) = delete;
    Labels& operator=(const Labels&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::string& error() const { return error_; }
    std::string describe(const std::u16string& request) { return describetest::describe(record_, request); }
    bool modify(const std::u16string& request) { return describetest::modifyText(record_, request).empty(); }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

TEST(LabelCount, AModifyThatWouldExceedTheCopiesCountChangesNothing) {
    struct Case {
        const char16_t* request;
        bool accepted;
        const char* rows;
        const char* columns;
    };
    const Case cases[] = {
        {u"tabulaform.label.rows=200", true, "200", "3"},
        {u"tabulaform.label.rows=200 tabulaform.label.columns=200", false, "200", "3"},
        {u"tabulaform.label.columns=300 tabulaform.label.rows=300", false, "2", "300"},
        {u"tabulaform.label.rows=10922 tabulaform.label.columns=3", true, "10922", "3"},   // 32766
        {u"tabulaform.label.columns=1 tabulaform.label.rows=32000", true, "32000", "1"},
        {u"tabulaform.label.columns=2 tabulaform.label.rows=16384", false, "2", "2"},   // 32768
        {u"tabulaform.label.rows=0 tabulaform.label.columns=32000", true, "0", "32000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.request));
        Labels report(labels(2, 3));
        ASSERT_NE(report.get(), nullptr) << report.error();
        EXPECT_EQ(report.modify(c.request), c.accepted);
        EXPECT_EQ(report.describe(u"tabulaform.label.rows"), c.rows);
        EXPECT_EQ(report.describe(u"tabulaform.label.columns"), c.columns);
    }
}

TEST(LabelCount, AStoredPairPastTheLimitStillCompiles) {
    Labels report(labels(200, 200));
    ASSERT_NE(report.get(), nullptr) << report.error();
    EXPECT_EQ(report.describe(u"tabulaform.label.rows"), "200");
    EXPECT_EQ(report.describe(u"tabulaform.label.columns"), "200");
}

}  // namespace
