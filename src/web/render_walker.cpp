/*
 * The walk over a report's bands and rows (see render_walker.h).
 */
#include "web/render_walker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/band_record.h"
#include "model/group_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/row_display.h"
#include "rows/table_rows.h"

namespace {

bool hasObjects(const TFBandRecord* band) { return band && band->firstObject; }

// A group band is written only when it is higher than one unit and holds objects.
bool groupBandShown(const TFBandRecord* band) { return band && band->height > 1 && band->firstObject; }

// The regions of one group's header and trailer bands.
struct GroupRegions {
    TFGroupRecord* group;
    std::unique_ptr<TFTextRegion> header;
    std::unique_ptr<TFTextRegion> trailer;
};

// The record's current row, put back when the walk ends on any path.
class CurrentRowKept {
public:
    explicit CurrentRowKept(TFReportRecord* record) : record_(record), kept_(record->currentRow) {}
    ~CurrentRowKept() { record_->currentRow = kept_; }
    CurrentRowKept(const CurrentRowKept&) = delete;
    CurrentRowKept& operator=(const CurrentRowKept&) = delete;

private:
    TFReportRecord* record_;
    int32_t kept_;
};

}  // namespace

// With 10 rows and 3 across, the walk visits 0, 3, 6 and 9. Without a table or primary buffer the
// range is empty.
void tfWholeRowRange(TFReportRecord* record, int32_t* first, int32_t* end, int32_t* step) {
    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    *first = 0;
    *end = primary ? int32_t(primary->rowCount()) : 0;
    *step = std::max(tfRowsAcross(record), 1);
}

void TFRenderWalker::Walk(TFRenderOutput* output, int32_t closingFlag) {
    TFReportRecord* record = record_;
    TFTextRenderer* renderer = renderer_;
    // Declared before the regions, so it is destroyed after them and the row goes back last.
    CurrentRowKept keptRow(record);
    renderer->BeginReport(record);
    int32_t first = 0, end = 0, step = 1;
    renderer->GetRowRange(&first, &end, &step);
    // A renderer's step of 0 would keep the row loop from ending.
    if (step < 1) step = 1;
    renderer->BeginDocument();

    // Set before the opening bands are rendered; they are written even when the range holds no
    // rows.
    record->currentRow = first;
    renderer->BeginRow(first, 1);
    if (renderer->RendersBackground() && hasObjects(record->backgroundBand))
        renderer->RenderBand(record->backgroundBand, first, 1);
    for (TFBandRecord* header = record->headerBands; header; header = header->next)
        renderer->RenderBand(header, first, 1);
    renderer->EndRow(first, 1);

    // Released in reverse order of making: the group regions, then the detail's.
    std::unique_ptr<TFTextRegion> detail(renderer->CreateRegion(record->detailBand));
    std::vector<GroupRegions> groups;
    for (TFGroupRecord* group = record->groups; group; group = group->next) {
        // The entry joins the vector before its regions are made, so if making the trailer throws,
        // the header is still released.
        GroupRegions& regions = groups.emplace_back();
        regions.group = group;
        regions.header.reset(renderer->CreateRegion(group->header));
        regions.trailer.reset(renderer->CreateRegion(group->trailer));
    }

    const TFDataBuffer* primary = record->table ? tfBufferByKind(record->table, TF_BUFFER_PRIMARY) : nullptr;
    // The count of the whole buffer, not of the range walked; the summary test below needs both.
    const int32_t rowCount = primary ? int32_t(primary->rowCount()) : 0;
    TFGroupBreaks breaks(record, primary, int32_t(groups.size()));
    int32_t row = first;
    for (; row < end; row += step) {
        record->currentRow = row;
        renderer->BeginRow(row, 0);
        renderer->PrepareRow();
        // The first row walked opens every group, even when the range starts in the middle of one.
        // A negative level means no group starts or ends here.
        const int32_t startLevel = row == first && !groups.empty() ? 0 : breaks.StartLevel(row);
        const int32_t endLevel = breaks.EndLevel(row);
        if (startLevel >= 0)
            for (size_t level = size_t(startLevel); level < groups.size(); ++level)
                if (groups[level].header && groupBandShown(groups[level].group->header))
                    groups[level].header->Render(row, 0, TF_RENDER_NO_END_ROW);
        if (detail) detail->Render(row, 0, end);
        // Trailers run from the last group back to the level that ended: with 3 groups and level
        // 1, group 2 and then group 1. The test compares before it decrements, so level 0 is still
        // handled with the unsigned index.
        if (endLevel >= 0)
            for (size_t level = groups.size(); level-- > size_t(endLevel);) {
                GroupRegions& regions = groups[level];
                if (regions.trailer && groupBandShown(regions.group->trailer))
                    regions.trailer->Render(row, 0, TF_RENDER_NO_END_ROW);
                // Only the group at the ended level decides on a new page, so a row asks for at
                // most one break, after the trailers; its row number is the page break mark.
                if (level == size_t(endLevel) && regions.group->newpage && row < end - 1)
                    renderer->RenderBand(record->detailBand, TF_RENDER_PAGE_BREAK, 0);
            }
        renderer->EndRow(row, 0);
    }

    // The loop leaves `row` one step past the last row walked: rows 0, 3, 6, 9 end with 12, giving
    // 9. An empty range gives first - step.
    const int32_t last = row - step;
    renderer->BeginRow(last, 1);
    // The summary waits for the end of the buffer: a range ending at 20 of 50 rows gets the footer
    // but no summary.
    if (row >= rowCount && rowCount > 0 && hasObjects(record->summaryBand))
        renderer->RenderBand(record->summaryBand, last, closingFlag);
    if (hasObjects(record->footerBand)) renderer->RenderBand(record->footerBand, last, closingFlag);
    // Like the background, the foreground is rendered for the first row, though it is written
    // inside the closing bracket.
    if (renderer->RendersForeground() && hasObjects(record->foregroundBand))
        renderer->RenderBand(record->foregroundBand, first, 1);
    renderer->EndRow(last, 1);
    renderer->EndDocument(output);
}
