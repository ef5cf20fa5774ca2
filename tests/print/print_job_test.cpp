// The print job on the record driver and into PDF files: pages, ranges, copies,
// pages across, continuation pages, the print events and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/shr/heap.h"
#include "paint/print/print_job.h"
#include "platform/printer.h"
#include "platform/profile.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::Report;

class PrintJob : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pfSetProfileReader([](const char16_t* section) {
            std::vector<std::pair<std::u16string, std::u16string>> entries;
            if (std::u16string(section) == u"devices") entries = {{u"Recorder", u"record,none"}};
            return entries;
        });
        pfClearPrintedDocuments();
        pfInjectPrinterFailures({});
    }
    void TearDown() override {
        pfSetProfileReader(previous_);
        pfInjectPrinterFailures({});
        pfClearPrintedDocuments();
    }
    PFProfileReader previous_;
};

TEST_F(PrintJob, ARecordedJobPrintsEveryPage) {
    // Rows of 600 printer pixels: the A4 page's room for rows takes 6 a page.
    Report r(u"", u"height=100", layouttest::keys(20));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(tfPrintReport(r.get(), false, nullptr), 0);
    ASSERT_EQ(pfPrintedDocuments().size(), 1u);
    EXPECT_FALSE(pfPrintedDocuments()[0].aborted);
    EXPECT_EQ(pfPrintedDocuments()[0].pages.size(), 4u);
    EXPECT_FALSE(r->state1 & TF_STATE1_PRINTING);
}

} // namespace
