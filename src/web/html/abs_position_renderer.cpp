/*
 * The absolutely positioned HTML layout (see abs_position_renderer.h).
 */
#include "web/html/abs_position_renderer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/units.h"
#include "expr/attr_eval.h"
#include "host/shr/unique_id.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "web/cell_style.h"
#include "web/html_gen_args.h"
#include "web/object_place.h"
#include "web/text_grid.h"

namespace {

constexpr int32_t kNoColour = 0x20000000;
constexpr int32_t kNoColourBits = 0x20000000 | 0x40000000;
constexpr uint16_t kGraphStyle = 3;
constexpr uint16_t kLabelStyle = 2;
// The width of the lines between a grid's cells, in page lengths.
constexpr int32_t kGridLineWidth = 1;
const char16_t* const kIndent = u"     ";

class AbsPositionRegion final : public TFTextRegion {
public:
    AbsPositionRegion(TFHTMLAbsPositionRenderer& renderer, TFBandRecord* band) : renderer_(renderer), band_(band) {}
    void Render(int32_t row, int32_t flag, int32_t endRow) override { renderer_.RenderRegion(band_, row, flag, endRow); }

private:
    TFHTMLAbsPositionRenderer& renderer_;
    TFBandRecord* band_;
};

}  // namespace

TFHTMLAbsPositionRenderer::TFHTMLAbsPositionRenderer(TFHTMLGenArgs& args) : TFHTMLRenderer(args) {}

bool TFHTMLAbsPositionRenderer::layers() const { return args().browser.netscape && args().browser.level < 6; }

int32_t TFHTMLAbsPositionRenderer::PageDpi() const { return record()->units == TF_UNITS_PIXELS ? 96 : 1000; }

bool TFHTMLAbsPositionRenderer::RendersBackground() { return args().renderBackground; }
bool TFHTMLAbsPositionRenderer::RendersForeground() { return args().renderForeground; }
bool TFHTMLAbsPositionRenderer::RendersObjectsInZeroHeightBands() { return !args().skipObjectsInZeroHeightBands; }

void TFHTMLAbsPositionRenderer::BeginDocument() {
    if (layers()) {
        const int32_t colour = record()->color;
        std::u16string background;
        if (!(colour & kNoColourBits)) args().writer->FormatColor(colour, &background);
        args().writer->WriteLayerStart(background.empty() ? nullptr : background.c_str());
    } else {
        TFHTMLRenderer::BeginDocument();
    }
    runningHeight_ = contentWidth_ = 0;
    overlays_.clear();
}

void TFHTMLAbsPositionRenderer::RenderBand(TFBandRecord* band, int32_t row, int32_t flag) {
    std::unique_ptr<TFTextRegion> region(CreateRegion(band));
    region->Render(row, flag, TF_RENDER_NO_END_ROW);
}

TFTextRegion* TFHTMLAbsPositionRenderer::CreateRegion(TFBandRecord* band) {
    return new AbsPositionRegion(*this, band);
}

void TFHTMLAbsPositionRenderer::RenderRegion(TFBandRecord* band, int32_t row, int32_t flag, int32_t endRow) {
    if (!band || row == TF_RENDER_PAGE_BREAK) return;
    TFReportRecord* report = record();
    TFHTML32& out = *args().writer;
    TFUnitScale scale;
    scale.units = int16_t(report->units);
    scale.screenDpiX = scale.deviceDpiX = scale.screenDpiY = scale.deviceDpiY = PageDpi();
    const int32_t height = tfUnitsToPixelsY(scale, band->height);
    if (!band->firstObject && height < kGridLineWidth) return;

    TFAttrReport* attrs = Attributes(row);
    const int32_t colour = ShowsSelected(band, row) ? kSelectedBackground
                           : band->color ? tfEvalAttrLong(attrs, band->color) : kNoColour;
    const bool backdrop = band == report->backgroundBand || band == report->foregroundBand;
    // A backdrop of no height lies over the whole page from its top.
    const bool overlay = backdrop && band->height == 0;

    TFCellStyle bandCell;
    tfInitCellRecord(&bandCell);
    bandCell.left = 0;
    bandCell.top = overlay ? 0 : runningHeight_;
    bandCell.width = 100;
    bandCell.widthIsPercent = 1;
    bandCell.backgroundColor = colour;
    bandCell.transparent = band->height == 0 || (colour & kNoColour) != 0;
    bandCell.overflow = 2;
    bandCell.hidden = report->processing != kGraphStyle && !backdrop && height < kGridLineWidth;
    if (!overlay) runningHeight_ += height;
    // A band among the rows is as high as its objects reach: its height is written
    // as a length no other length of the page can be, and put right once its
    // objects are written. Layers keep their rules in the style block: there the
    // band keeps its own height.
    const bool grows = (flag == 0 || overlay) && !layers();
    const int32_t placeholder = -2 - zvshrUniqueId();
    bandCell.height = grows ? placeholder : height;

    std::u16string attributes, id;
    WriteRegionAttributes(&attributes, band);
    if (args().pageMode || args().nestedMode) id = GetBandElementId(band, row);
    const size_t tagAt = out.PageLength();
    out.WriteSpanStart(attributes.empty() ? nullptr : attributes.c_str(), &bandCell, nullptr,
                       id.empty() ? nullptr : id.c_str());

    int32_t extent = 0;
    if (report->processing == kLabelStyle && band == report->detailBand) {
        int32_t right = 0;
        WriteLabelCells(&right, &extent);
        contentWidth_ = std::max(contentWidth_, right);
    }
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        const int32_t objectRow = RowOfPlace(band, object, row);
        if (objectRow != row) {
            if (objectRow >= endRow) continue;
            BeginRow(objectRow, 0);
        }
        TFCellStyle cell;
        tfInitCellRecord(&cell);
        PrepareCellAttributes(object, &cell, objectRow);
        tfPlaceObjectCell(report, Attributes(objectRow), object, PageDpi(), &cell);
        MeasureAutosizedHeight(object, &cell, objectRow);
        // A nested report stands in a box of its own where the layout puts it.
        const bool nested = object->kind == TF_OBJ_REPORT;
        const bool shown = nested ? !object->visible || (tfEvalAttrLong(Attributes(objectRow), object->visible) & 0xFFFF)
                                  : IsObjectVisible(object, &cell);
        if (shown) {
            if (flag && object->kind == TF_OBJ_TEXT) cell.heading = 1;
            contentWidth_ = std::max(contentWidth_, cell.left + cell.width);
            extent = std::max(extent, cell.top + cell.height);
            out.WriteEscapedText(kIndent, false, false);
            WriteObject(object, &cell, objectRow);
            out.WriteNewLine();
        }
        if (objectRow != row) BeginRow(row, 0);
    }

    if (flag == 0) {
        if (overlay) runningHeight_ += extent;
        else if (extent > height) runningHeight_ += extent - height;
    }
    if (overlay && grows) {
        // A backdrop of no height covers the whole page: its height is known at the end.
        overlays_.push_back({tagAt, placeholder, extent});
    } else if (grows) {
        const int32_t final = extent > height && extent > 0 ? extent : height;
        ReplacePlaceholder(tagAt, placeholder, final);
    }
    out.WriteSpanEnd();
}

void TFHTMLAbsPositionRenderer::ReplacePlaceholder(size_t tagAt, int32_t placeholder, int32_t length) {
    const int32_t lengthUnits = record()->units == TF_UNITS_PIXELS ? 1 : 0;
    args().writer->ReplaceOnceInPage(tagAt, TFHTML32::FormatLength(placeholder, lengthUnits),
                                     TFHTML32::FormatLength(length, lengthUnits));
}

void TFHTMLAbsPositionRenderer::EndDocument(TFRenderOutput* output) {
    TFHTML32& out = *args().writer;
    if (layers()) {
        TFHTMLRenderer::EndDocument(output);
        if (auto* page = dynamic_cast<TFHTMLOutput*>(output)) tfTextAppend(&page->text, u"</ILAYER>");
        return;
    }
    for (const Overlay& overlay : overlays_)
        ReplacePlaceholder(overlay.tagAt, overlay.placeholder, std::max(overlay.extent, runningHeight_));
    overlays_.clear();
    TFReportRecord* report = record();
    const int32_t lengthUnits = report->units == TF_UNITS_PIXELS ? 1 : 0;
    const TFBrowser& browser = args().browser;
    const bool netscape6 = browser.netscape && browser.level >= 6;
    std::u16string width;
    if (contentWidth_ > 0) {
        width = TFHTML32::FormatLength(contentWidth_, lengthUnits);
    } else if (netscape6) {
        width = u"100%";
    } else {
        TFUnitScale scale;
        scale.units = int16_t(report->units);
        scale.screenDpiX = scale.deviceDpiX = PageDpi();
        width = TFHTML32::FormatLength(tfUnitsToPixelsX(scale, report->reportWidth) + (args().gridLike ? 1 : 0),
                                       lengthUnits);
    }
    std::u16string wrapper = u"<DIV STYLE=\"position:relative; height:" +
                             TFHTML32::FormatLength(runningHeight_, lengthUnits) + u"; width:" + width;
    const int32_t colour = report->color;
    std::u16string colourText;
    if (!(colour & kNoColourBits)) {
        out.FormatColor(colour, &colourText);
        if (!colourText.empty()) wrapper += u";background-color:" + colourText;
    } else if (browser.internetExplorer) {
        wrapper += u";background-color:transparent";
    }
    wrapper += u"\"";
    if (args().pageMode) wrapper += u" ID=\"" + GetReportElementId() + u"\"";
    wrapper += u" >\r\n";
    out.AppendHead(wrapper.c_str(), false);
    out.AppendTail(u"</DIV>\r\n", true);
    TFHTMLRenderer::EndDocument(output);
}
