/*
 * The one walk over a report's bands and rows that every text output shares, and
 * the contract of the renderers and regions it drives: the opening bands for the
 * first row, then per row its group headers, the detail and its group trailers,
 * then the closing bands for the last row. What is written is the renderer's; the
 * walker only fixes the order of the calls.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFReportRecord;

// The row number that marks a page break to a region.
constexpr int32_t TF_RENDER_PAGE_BREAK = -99999;
// The end row of a region that renders a single row.
constexpr int32_t TF_RENDER_NO_END_ROW = 0x7FFFFFFF;

// What a text output collects (the holder of a page's text); the plain-text save
// writes its own file and passes none.
class TFRenderOutput {
public:
    virtual ~TFRenderOutput() = default;
};

// One band laid out for writing; Render writes it for a row (or a page break).
class TFTextRegion {
public:
    virtual ~TFTextRegion() = default;
    virtual void Render(int32_t row, int32_t flag, int32_t endRow) = 0;
};

class TFTextRenderer {
public:
    virtual ~TFTextRenderer() = default;
    virtual void BeginReport(TFReportRecord* record) = 0;
    // The rows walked: first, first + step, ... while below end.
    virtual void GetRowRange(int32_t* first, int32_t* end, int32_t* step) = 0;
    virtual void BeginDocument() = 0;
    // Bracket the opening and closing bands (boundary 1) and each row step (0).
    virtual void BeginRow(int32_t row, int32_t boundary) = 0;
    virtual void EndRow(int32_t row, int32_t boundary) = 0;
    virtual bool RendersBackground() { return false; }
    virtual bool RendersForeground() { return false; }
    // Asked by the regions, not by the walker.
    virtual bool RendersObjectsInZeroHeightBands() { return true; }
    virtual void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) = 0;
    // A new region of the band, deleted by whoever asked for it.
    virtual TFTextRegion* CreateRegion(TFBandRecord* band) = 0;
    virtual void EndDocument(TFRenderOutput* output) = 0;
    virtual void PrepareRow() {}
};

// The row range of an output of every row: 0 up to the primary row count, stepping
// by the rows across of the report (at least 1).
void tfWholeRowRange(TFReportRecord* record, int32_t* first, int32_t* end, int32_t* step);

class TFRenderWalker {
public:
    TFRenderWalker(TFTextRenderer* renderer, TFReportRecord* record) : renderer_(renderer), record_(record) {}
    // Runs the walk. The output goes to EndDocument, the closing flag to the summary
    // and footer bands. An exception of the renderer passes through, after the
    // regions are released and the report's current row put back.
    void Walk(TFRenderOutput* output, int32_t closingFlag);

private:
    TFTextRenderer* renderer_;
    TFReportRecord* record_;
};
