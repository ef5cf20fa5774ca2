// The band walk that every text output shares: the order of its calls over a
// grouped report, the range without rows, and a region that throws part way.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/group_record.h"
#include "model/report_record.h"
#include "tests/rows/rows_fixture.h"
#include "web/render_walker.h"

namespace {

// One grouping level on the single column, so two neighbouring rows with different dept values are
// enough to force a break. The header and detail bands hold no text, yet the walker still calls
// for them.
const char16_t* const kGrouped =
    u"release 11;\r\n"
    u"header(height=20)\r\nsummary(height=20)\r\nfooter(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=dept dbname=\"dept\"))\r\n"
    u"group(level=1 header.height=20 trailer.height=20 by=(1))\r\n"
    u"text(band=header.1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"g\")\r\n"
    u"text(band=trailer.1 x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"t\")\r\n"
    u"text(band=summary x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"s\")\r\n"
    u"text(band=footer x=\"0\" y=\"0\" height=\"16\" width=\"96\" text=\"f\")\r\n";

// Stands in for a real text output and turns the walker's calls into strings, so a test can
// compare order and arguments with one vector comparison. It draws nothing and leaves the
// TFRenderOutput alone.
class Recorder final : public TFTextRenderer {
public:
    Recorder(TFReportRecord* record, std::vector<std::string>& calls) : record_(record), calls_(calls) {}

    void BeginReport(TFReportRecord*) override { calls_.push_back("BeginReport"); }
    // The range is half open: with end_ at 2 the walker visits rows 0 and 1. It comes from end_
    // and not from the row count, so a test that adds rows must set end_ to match.
    void GetRowRange(int32_t* first, int32_t* end, int32_t* step) override {
        *first = 0;
        *end = end_;
        *step = 1;
    }
    void BeginDocument() override { calls_.push_back("BeginDocument"); }
    void BeginRow(int32_t row, int32_t boundary) override {
        calls_.push_back("BeginRow " + std::to_string(row) + " " + std::to_string(boundary));
    }
    void EndRow(int32_t row, int32_t boundary) override {
        calls_.push_back("EndRow " + std::to_string(row) + " " + std::to_string(boundary));
    }
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override {
        calls_.push_back("RenderBand " + name(band) + " " + std::to_string(row) + " " + std::to_string(flag));
    }
    // The caller takes ownership of the new region; regionsAlive shows whether it was deleted.
    TFTextRegion* CreateRegion(TFBandRecord* band) override { return new Region(*this, name(band)); }
    void EndDocument(TFRenderOutput*) override { calls_.push_back("EndDocument"); }
    void PrepareRow() override { calls_.push_back("PrepareRow"); }

    // Bands are told apart by address within this record. A band outside the list becomes "?",
    // which fails the comparison instead of passing unnoticed.
    std::string name(const TFBandRecord* band) const {
        if (band == record_->headerBands) return "header";
        if (band == record_->detailBand) return "detail";
        if (band == record_->summaryBand) return "summary";
        if (band == record_->footerBand) return "footer";
        if (band == record_->groups->header) return "group-header";
        if (band == record_->groups->trailer) return "group-trailer";
        return "?";
    }

    int32_t end_ = 0;
    std::string throwIn;   // the region that throws when rendered
    int32_t regionsAlive = 0;

private:
    class Region final : public TFTextRegion {
    public:
        // The region keeps a reference to the recorder, so it must be destroyed first; its
        // destructor still writes to the counter.
        Region(Recorder& owner, std::string band) : owner_(owner), band_(std::move(band)) { ++owner_.regionsAlive; }
        ~Region() override { --owner_.regionsAlive; }
        // The call is logged before the throw, so the failing region is the last entry in the log.
        // The "no end row" constant is written as "max" to keep the expected lists readable.
        void Render(int32_t row, int32_t flag, int32_t endRow) override {
            owner_.calls_.push_back(band_ + " Render " + std::to_string(row) + " " + std::to_string(flag) + " " +
                                    (endRow == TF_RENDER_NO_END_ROW ? "max" : std::to_string(endRow)));
            if (band_ == owner_.throwIn) throw std::runtime_error("region failed");
        }

    private:
        Recorder& owner_;
        std::string band_;
    };

    TFReportRecord* record_;
    std::vector<std::string>& calls_;
};

class RenderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        record_ = tfCompile(kGrouped, error_, nullptr, 0);
        ASSERT_NE(record_, nullptr);
        tfTableRowsOf(record_);
    }
    void TearDown() override { tfFree(record_); }
    // rowCount() is read again for each value, so rows are appended in list order: {A, B} on an
    // empty buffer gives row 0 = A and row 1 = B, both in column 1.
    void AddRows(std::initializer_list<const char16_t*> depts) {
        TFDataBuffer* p = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
        for (const char16_t* dept : depts) p->InsertRowAt(p->rowCount(), 1, heapText(record_, dept));
    }

    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
    std::vector<std::string> calls;
};

TEST_F(RenderWalk, GroupedRowsGiveTheFixedOrderOfCalls) {
    AddRows({u"A", u"A"});
    Recorder renderer(record_, calls);
    renderer.end_ = 2;
    // The second argument of Walk comes back as the last number of the header, summary and footer
    // calls, while the data rows get 0.
    TFRenderWalker(&renderer, record_).Walk(nullptr, 1);
    const std::vector<std::string> expected = {
        "BeginReport", "BeginDocument", "BeginRow 0 1", "RenderBand header 0 1", "EndRow 0 1",
        "BeginRow 0 0", "PrepareRow", "group-header Render 0 0 max", "detail Render 0 0 2", "EndRow 0 0",
        "BeginRow 1 0", "PrepareRow", "detail Render 1 0 2", "group-trailer Render 1 0 max", "EndRow 1 0",
        "BeginRow 1 1", "RenderBand summary 1 1", "RenderBand footer 1 1", "EndRow 1 1", "EndDocument",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(renderer.regionsAlive, 0);
}

TEST_F(RenderWalk, ABreakBetweenRowsClosesAndOpensTheGroup) {
    AddRows({u"A", u"B"});
    Recorder renderer(record_, calls);
    renderer.end_ = 2;
    TFRenderWalker(&renderer, record_).Walk(nullptr, 0);
    // Drops the five opening calls (BeginReport to the header's EndRow) and the five closing ones
    // (BeginRow to EndDocument), leaving the twelve calls of the two data rows.
    const std::vector<std::string> rows(calls.begin() + 5, calls.end() - 5);
    const std::vector<std::string> expected = {
        "BeginRow 0 0", "PrepareRow", "group-header Render 0 0 max", "detail Render 0 0 2",
        "group-trailer Render 0 0 max", "EndRow 0 0",
        "BeginRow 1 0", "PrepareRow", "group-header Render 1 0 max", "detail Render 1 0 2",
        "group-trailer Render 1 0 max", "EndRow 1 0",
    };
    EXPECT_EQ(rows, expected);
    // Counted from the end: EndDocument, EndRow, footer, then summary.
    EXPECT_EQ(calls[calls.size() - 4], "RenderBand summary 1 0");
}

// end_ keeps its default of 0, so the closing calls carry row 0 - 1 = -1.
TEST_F(RenderWalk, WithoutRowsTheClosingCallsUseTheRowBeforeTheFirstAndSkipTheSummary) {
    Recorder renderer(record_, calls);
    TFRenderWalker(&renderer, record_).Walk(nullptr, 1);
    const std::vector<std::string> expected = {
        "BeginReport", "BeginDocument", "BeginRow 0 1", "RenderBand header 0 1", "EndRow 0 1",
        "BeginRow -1 1", "RenderBand footer -1 1", "EndRow -1 1", "EndDocument",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(RenderWalk, AThrowingRegionReleasesEveryRegionAndRestoresTheCurrentRow) {
    AddRows({u"A", u"A", u"A"});
    // The walk fails on row 0, so a starting value of 2 distinguishes a restored row from one left
    // where the walk stopped.
    record_->currentRow = 2;
    Recorder renderer(record_, calls);
    renderer.end_ = 3;
    renderer.throwIn = "detail";
    EXPECT_THROW(TFRenderWalker(&renderer, record_).Walk(nullptr, 1), std::runtime_error);
    // The walker was a temporary and is already gone here, while the recorder that holds the
    // counter still lives.
    EXPECT_EQ(renderer.regionsAlive, 0);
    EXPECT_EQ(record_->currentRow, 2);
    EXPECT_EQ(calls.back(), "detail Render 0 0 3");
}

}  // namespace
