/*
 * The absolutely positioned XSL-FO renderer and its three regions (see
 * xslfo_abs_renderer.h): a body region for the detail, group and summary bands, a
 * header region that writes the header static content, and a footer region that
 * writes the footer static content and measures the footer's extent.
 */
#include "xml/xslfo_abs_renderer.h"

#include <algorithm>

#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "web/text_cell.h"

namespace {

// Places each band's objects at absolute positions and gathers the sizes the finished document
// needs. RenderBand picks a region kind, the region writes through the renderer's shared TFXSLFO,
// and the renderer's counters (such as pagePosition, headerHeight and contentWidth) carry the
// state from band to band. Header bands have to be rendered before body bands, because body
// positions are counted from headerHeight. EndDocument comes last and uses those figures to
// assemble the text.
enum class RegionKind { Body, Header, Footer };

class AbsPositionRegion final : public TFTextRegion {
public:
    AbsPositionRegion(TFXSLFORenderer& renderer, TFBandRecord* band, RegionKind kind)
        : renderer_(renderer), band_(band), kind_(kind) {}
    void Render(int32_t row, int32_t flag, int32_t endRow) override;

private:
    void writeObjects(int32_t row, int32_t endRow);

    TFXSLFORenderer& renderer_;
    TFBandRecord* band_;
    RegionKind kind_;
};

void AbsPositionRegion::writeObjects(int32_t row, int32_t endRow) {
    TFXSLFO* writer = renderer_.writer();
    const int32_t background = renderer_.BandColour(band_, row);
    TFTextCell cell;
    tfResetTextCell(&cell);
    // Cleared for each band, so that the height Render takes afterwards belongs to this band
    // alone.
    renderer_.bandBottom = 0;
    int32_t notedOffset = -1;
    int32_t objectRow = row;
    for (TFObjectRecord* object = band_->firstObject; object; object = object->next) {
        if (kind_ == RegionKind::Footer && object->kind == TF_OBJ_BUTTON) continue;
        if (object->kind == TF_OBJ_COLUMN) {
            // An n-up band: a column of a later row offset moves to that row.
            const int32_t offset = reinterpret_cast<TFColumnRecord*>(object)->rowInDetail;
            if (notedOffset < 0) {
                notedOffset = offset;
            } else if (offset > notedOffset) {
                // With row 12, a first column at offset 0 and a next one at offset 1, output moves
                // to row 13. If endRow is 13 the column is skipped, and as notedOffset stays at 0
                // the later columns of that offset are skipped too.
                if (row + offset >= endRow) continue;
                objectRow = row + offset;
                renderer_.BeginRow(objectRow, 0);
                notedOffset = offset;
            }
        }
        const std::u16string text = renderer_.PrepareObject(object, &cell, row, background);
        // The body region starts below the page header, so that the body's page
        // colour does not cover the header: body objects are placed from there.
        if (kind_ == RegionKind::Header && cell.top != -1) cell.top += renderer_.pagePosition;
        // With a header 500 high and pagePosition at 1200, a top of 40 becomes 740. A top of -1 is
        // no position and stays -1.
        if (kind_ == RegionKind::Body && cell.top != -1) cell.top += renderer_.pagePosition - renderer_.headerHeight;
        if (cell.left != -1 && cell.width != -1)
            renderer_.contentWidth = std::max(renderer_.contentWidth, cell.left + cell.width);
        writer->Text(u"     ", cell.codePage, TF_XSLFO_NO_LINE_END);
        renderer_.RenderObject(object, &cell, text);
        writer->NewLine();
    }
    if (objectRow != row) renderer_.BeginRow(row, 0);
}

void AbsPositionRegion::Render(int32_t row, int32_t flag, int32_t endRow) {
    TFXSLFO* writer = renderer_.writer();
    const int32_t height = renderer_.BandHeight(band_);
    switch (kind_) {
    case RegionKind::Body:
        if (row == TF_RENDER_PAGE_BREAK && flag == 0) {
            writer->PageBreak();
            ++renderer_.pageCount;
            // The new page starts below the header, so a body object with top 40 in the next band
            // lands at 40. documentHeight is not touched, since a break adds no content.
            renderer_.pagePosition = renderer_.headerHeight;
            renderer_.flowPosition = 0;
            return;
        }
        writeObjects(row, endRow);
        // A band grows with its content: height 300 and bandBottom 420 count as 420.
        renderer_.documentHeight += std::max(height, renderer_.bandBottom);
        renderer_.pagePosition += std::max(height, renderer_.bandBottom);
        return;
    case RegionKind::Header:
        writer->StartHeader();
        writeObjects(row, endRow);
        renderer_.documentHeight += std::max(height, renderer_.bandBottom);
        renderer_.pagePosition += std::max(height, renderer_.bandBottom);
        renderer_.headerHeight = renderer_.pagePosition;
        renderer_.flowPosition = 0;   // the body's pictures are placed from the body's top
        writer->EndHeader();
        return;
    case RegionKind::Footer:
        writer->StartFooter();
        writeObjects(row, endRow);
        // The extent is set, not added up, and neither pagePosition nor documentHeight moves, as
        // the footer lies outside the body flow.
        renderer_.footerExtent = std::max(height, renderer_.bandBottom);
        writer->EndFooter();
        return;
    }
}

}  // namespace

void TFXSLFOAbsPositionRenderer::RenderBand(TFBandRecord* band, int32_t row, int32_t flag) {
    const TFReportRecord* report = record();
    bool header = false;
    for (const TFBandRecord* h = report->headerBands; h && !header; h = h->next) header = h == band;
    const bool footer = band == report->footerBand;
    const RegionKind kind = header ? RegionKind::Header : footer ? RegionKind::Footer : RegionKind::Body;
    AbsPositionRegion region(*this, band, kind);
    region.Render(row, flag, TF_RENDER_NO_END_ROW);
}

// The region comes from new and belongs to the caller; a null band gives a null region.
TFTextRegion* TFXSLFOAbsPositionRenderer::CreateRegion(TFBandRecord* band) {
    return band ? new AbsPositionRegion(*this, band, RegionKind::Body) : nullptr;
}

void TFXSLFOAbsPositionRenderer::EndDocument(TFRenderOutput* output) {
    auto* document = dynamic_cast<TFXSLFOOutput*>(output);
    if (!document) return;
    TFTextBuffer& out = document->text;
    TFXSLFO* xslfo = writer();
    // contentWidth and footerExtent are final only after the last band, which is why the opening
    // part is written this late.
    xslfo->StartDocument(&out, contentWidth, 10000, footerExtent, headerHeight);
    xslfo->CopyStaticContents(&out);
    xslfo->EndDocument(&out);
    tfTextAppend(&out, u"\r\n");
    if (xslfo->wroteFreshPage()) {
        const std::u16string restart = xslfo->NewPageSequenceText();
        tfStrBufReplaceAll(out.heap, out.group, &out.text, &out.capacity, &out.length, kTfXslFoFreshPage,
                           restart.c_str());
    }
    if (xslfo->wrotePageCount()) {
        // The count grows with each page break, so its marker can be resolved only now that all
        // bands are written.
        const std::string digits = std::to_string(pageCount);
        const std::u16string pages(digits.begin(), digits.end());
        tfStrBufReplaceAll(out.heap, out.group, &out.text, &out.capacity, &out.length, kTfXslFoPageCount,
                           pages.c_str());
    }
}
