// The export.pdf( block: read, written back, described and modified, and an option's
// constant and expression parts.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/data_templates.h"
#include "tabulaform.h"
#include "tests/describe/report_requests.h"

namespace {

const std::u16string kTable = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";

struct Report {
    explicit Report(const std::u16string& block) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile((kTable + block).c_str(), error, nullptr, 0);
        this->error = zvshrUtf16ToUtf8(error);
    }
    ~Report() { tfFree(record); }
    std::string describe(const char16_t* path) {
        return describetest::describe(record, u"tabulaform.export.pdf." + std::u16string(path));
    }
    bool modify(const std::u16string& request) {
        return describetest::modifyText(record, u"tabulaform.export.pdf." + request).empty();
    }
    std::u16string syntax() { return describetest::syntaxText(record); }
    TFReportRecord* record = nullptr;
    std::string error;
};

TEST(PdfExport, MethodDescribeAndModify) {
    Report r(u"export.pdf(method=1)\r\n");
    ASSERT_NE(r.record, nullptr) << r.error;
    EXPECT_EQ(r.describe(u"method"), "XSLFOP!");
    EXPECT_FALSE(r.modify(u"method=2"));
    EXPECT_FALSE(r.modify(u"method=other!"));
    EXPECT_EQ(r.describe(u"method"), "XSLFOP!");
    EXPECT_TRUE(r.modify(u"method=distill!"));
    EXPECT_EQ(r.describe(u"method"), "Distill!");
    EXPECT_TRUE(r.modify(u"method=1"));
    EXPECT_EQ(r.describe(u"method"), "XSLFOP!");
    EXPECT_EQ(r.modify(u"nothing=1"), false);
}

TEST(PdfExport, WithoutTheBlockNothingIsAnsweredOrChanged) {
    Report r(u"");
    ASSERT_NE(r.record, nullptr) << r.error;
    for (const char16_t* path : {u"method", u"distill.customPostScript", u"xslfop.print"}) {
        EXPECT_EQ(r.describe(path), "?");
        EXPECT_FALSE(r.modify(std::u16string(path) + u"=1"));
    }
    EXPECT_EQ(r.syntax().find(u"export.pdf("), std::u16string::npos);
}

TEST(PdfExport, AnOptionKeepsItsConstantAndItsExpression) {
    Report r(u"export.pdf(distill.customPostScript=\"5\tif(id > 1, 0, 1)\")\r\n");
    ASSERT_NE(r.record, nullptr) << r.error;
    CTF_ExportDataPDF* list = tfFindPDFExport(r.record);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetMethod(), 0);
    EXPECT_EQ(list->GetCustomPostScript(), 5);
    EXPECT_EQ(std::u16string(tfHostText(list->GetCustomPostScriptExpr())), u"if(id > 1, 0, 1)");
    EXPECT_EQ(list->optionSetting(CTF_ExportDataPDF::kPrint), nullptr);
    const std::u16string text = r.syntax();
    EXPECT_NE(text.find(u"export.pdf(method=0 distill.customPostScript=\"5\tif(id > 1, 0, 1)\" )\r\n"),
              std::u16string::npos)
        << zvshrUtf16ToUtf8(text);
    EXPECT_TRUE(r.modify(u"xslfop.print=\"7\""));
    EXPECT_EQ(list->GetPrint(), 7);
    EXPECT_EQ(list->GetPrintExpr(), nullptr);
    EXPECT_EQ(r.describe(u"xslfop.print"), "7");
}

}  // namespace
