/*
 * A report whose rows come from a web service that names no proxy file: it compiles,
 * describes and writes its definition back; retrieving it fails at once with a last
 * error that says why, and, as its owner asked for no web-service errors, no box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "platform/prompt.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tf_retrieve.h"
#include "tf_update.h"

namespace {

TEST(WebServiceSource, CompilesButFailsToRetrieveWithoutAProxy) {
    const char16_t* text =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(10) name=a dbname=\"a\" key=yes update=yes)"
        u" webservice=(wsdl=\"http://h/s?wsdl\" namespace=\"ns\" classname=\"Svc\" method=\"Get\" resultsetparm=2)"
        u" update=\"t\")\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text, error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);

    std::vector<char16_t> syntax(8192);
    ASSERT_GT(tfReportSyntaxText(record, syntax.data(), uint32_t(syntax.size())), 0u);
    EXPECT_NE(std::u16string(syntax.data()).find(u"webservice=( WSDL=\"http://h/s?wsdl\""), std::u16string::npos)
        << zvshrUtf16ToUtf8(syntax.data());
    char16_t* described = tfDescribeReport(record, u"tabulaform.table.webservice");
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(std::u16string(described), u"ns.Svc\tGet");
    tfReportTextFree(record, described);

    std::vector<std::u16string> shown;
    pfSetPromptHandler([&](const PFPrompt& p) {
        shown.push_back(p.text);
        return 1;
    });
    const std::u16string why = u"The web-service source names no proxy file.";
    EXPECT_EQ(tfDoRetrieve(record, 0, nullptr), -1);
    EXPECT_TRUE(shown.empty());
    char16_t last[256] = {};
    EXPECT_EQ(DS_GetDBError(record, last, 256), -1);
    EXPECT_EQ(std::u16string(last), why);

    const int32_t row = tfInsertRow(record, 0, 0, 0);
    ASSERT_EQ(tfReportSetItemFromText(record, row, 1, u"x"), 0);
    EXPECT_EQ(tfDoUpdate(record, 1, 0), -1);
    pfSetPromptHandler({});
    tfFree(record);
}

}  // namespace
