/*
 * The absolutely positioned XHTML page (see xhtml_abs_renderer.h).
 */
#include "xhtml/xhtml_abs_renderer.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/units.h"
#include "expr/attr_eval.h"
#include "model/band_record.h"
#include "model/group_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/tree_definition.h"
#include "rows/row_display.h"
#include "rows/row_operations.h"
#include "web/cell_style.h"
#include "xhtml/xhtml_gen_args.h"
#include "xhtml/xhtml_page.h"

namespace {

// Serves both as the value of a band without a colour and as the bit that marks a colour as none,
// so such a band comes out transparent.
constexpr int32_t kNoColour = 0x20000000;
constexpr int32_t kNoColourBits = 0x20000000 | 0x40000000;
constexpr uint16_t kLabelStyle = 2;
constexpr uint16_t kGraphStyle = 3;
constexpr uint32_t kRightToLeft = 0x800;

// Style 9 belongs to both this set and the grid set below, so it takes the tree's band placement
// as well as the grid's rules and border.
bool treeStyle(uint16_t style) { return style == 8 || style == 9; }
bool gridStyle(uint16_t style) { return style == 1 || style == 4 || style == 9; }

// Ties one band to the renderer, so that whoever walks the rows can render it without knowing the
// renderer's class. It holds only a reference and a pointer, so it must not outlive either.
class AbsPositionRegion final : public TFTextRegion {
public:
    AbsPositionRegion(TFXHTMLAbsPositionRenderer& renderer, TFBandRecord* band) : renderer_(renderer), band_(band) {}
    void Render(int32_t row, int32_t flag, int32_t endRow) override { renderer_.RenderRegion(band_, row, flag, endRow); }

private:
    TFXHTMLAbsPositionRenderer& renderer_;
    TFBandRecord* band_;
};

}  // namespace

TFXHTMLAbsPositionRenderer::TFXHTMLAbsPositionRenderer(std::unique_ptr<TFXHTMLGenArgs> args)
    : TFXHTMLRenderer(std::move(args)) {}

bool TFXHTMLAbsPositionRenderer::RendersBackground() { return args().renderBackground; }
bool TFXHTMLAbsPositionRenderer::RendersForeground() { return args().renderForeground; }
bool TFXHTMLAbsPositionRenderer::RendersObjectsInZeroHeightBands() { return !args().skipObjectsInZeroHeightBands; }

// Band tops, band numbers and the numbers of nested reports are counted from these members, so
// each document has to start them at 0.
void TFXHTMLAbsPositionRenderer::BeginDocument() {
    TFXHTMLRenderer::BeginDocument();
    runningHeight_ = contentWidth_ = bandCounter_ = detailCounter_ = nestedCounter_ = 0;
}

// CreateRegion hands over a new object, which is deleted here after one rendering.
void TFXHTMLAbsPositionRenderer::RenderBand(TFBandRecord* band, int32_t row, int32_t flag) {
    std::unique_ptr<TFTextRegion> region(CreateRegion(band));
    region->Render(row, flag, TF_RENDER_NO_END_ROW);
}

TFTextRegion* TFXHTMLAbsPositionRenderer::CreateRegion(TFBandRecord* band) { return new AbsPositionRegion(*this, band); }

// Works in two passes over the band's objects. The first measures them, because the band's start
// element carries the height and is written before its contents; the second builds each cell
// again, moves it below reports that have grown, and writes it. Each growth of the band is added
// to the running height too, so that the next band starts below it.
void TFXHTMLAbsPositionRenderer::RenderRegion(TFBandRecord* band, int32_t row, int32_t flag, int32_t endRow) {
    if (!band || row == TF_RENDER_PAGE_BREAK) return;
    TFReportRecord* report = record();
    TFXHTMLGenArgs& a = args();
    TFXHTML10& writer = *a.writer;
    const uint16_t style = report->processing;
    const int32_t pixel = OutputLength(1);
    const int32_t declared = LayoutLengthY(band->height);
    // Leaves before any counter changes, so an empty band lower than one pixel takes no number and
    // no height.
    if (!band->firstObject && declared < pixel) return;
    // A nested page without rows shows neither its closing bands nor its footer.
    if (a.nested && tfRowCount(report) == 0 && (flag || band == report->footerBand)) return;

    const bool backdrop = band == report->backgroundBand || band == report->foregroundBand;
    TFCellStyle bandCell;
    tfInitCellRecord(&bandCell);
    // A band lower than a pixel that still has objects is written but hidden, except in graph
    // style or as a backdrop.
    bandCell.hidden = style != kGraphStyle && !backdrop && declared < pixel;
    const int32_t colour = band->color ? tfEvalAttrLong(Attributes(row), band->color) : kNoColour;
    bandCell.backgroundColor = colour;
    bandCell.transparent = band->height == 0 || (colour & kNoColour) != 0;
    if (backdrop && band->height == 0) {
        // A backdrop of no height lies over the whole page from its top.
        bandCell.height = OutputLength(report->pageHeight);
        bandCell.top = 0;
    } else {
        bandCell.height = declared;
        if (treeStyle(style)) {
            bandCell.top = -1;
            // Tree bands get no absolute place, whereas other bands start at the height used so
            // far: after bands of 300 and 200 the third has top 500.
            bandCell.absolute = 0;
        } else {
            bandCell.top = runningHeight_;
        }
        runningHeight_ += declared;
    }
    std::u16string attributes;
    WriteRegionAttributes(&attributes, band);

    // The measuring pass: nested reports and the band's wrapped column texts make it
    // higher; a nested report that grows pushes down what stands below it.
    std::u16string text;
    int32_t smallestLeft = INT32_MAX;
    std::vector<TFXhtmlGrownReport> grown;
    // The pages measured for this band are kept by object until the band ends, so that the second
    // pass can use them without rendering the reports again.
    nestedPages.clear();
    if (!a.noCss) {
        columnExtent = 0;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
            TFCellStyle measured;
            tfInitCellRecord(&measured);
            if (object->kind == TF_OBJ_REPORT) {
                const int32_t growth = MeasureNestedReport(object, &measured, row, &bandCell);
                // Records where the report stood before anything was moved, and by how much it
                // grew; PushDown compares the other objects with these places.
                if (growth > 0) grown.push_back({measured.left, measured.top, measured.width, growth});
            } else {
                BuildObjectCell(object, &measured, row, &text);
            }
            smallestLeft = std::min(smallestLeft, measured.left);
        }
        // The extra height of wrapped columns is added only for a zero flag and outside tree
        // styles, and to both heights alike so that they stay in step.
        if (flag == 0 && !treeStyle(style)) {
            bandCell.height += columnExtent;
            runningHeight_ += columnExtent;
        }
    }
    bandCell.width = 100;
    bandCell.widthIsPercent = 1;
    if (report->flags & kRightToLeft) bandCell.rightToLeft = 1;
    const std::u16string id = a.templateBuild ? std::u16string() : GetBandElementId(band, row);
    const int32_t across = std::max(tfRowsAcross(report), 1);
    const bool detailName = band == report->detailBand && (a.templateBuild || a.xmlData);
    // With several rows across, a detail division is numbered by its first row: at three across
    // the divisions get 0, 3 and 6. The counter is raised only after the number is taken.
    const int32_t number = detailName ? detailCounter_ * across : bandCounter_;
    (detailName ? detailCounter_ : bandCounter_) += 1;
    writer.WriteBandStart(uint32_t(number), attributes.empty() ? nullptr : attributes.c_str(), &bandCell,
                          detailName ? u"detail" : nullptr, id.empty() ? nullptr : id.c_str(), uint32_t(a.nesting));
    // The first pass has already added its extent to the band, so the second one starts from zero.
    columnExtent = 0;
    // A sheet of labels outlines its labels behind the rows' copies.
    if (style == kLabelStyle && band == report->detailBand) RenderLabelFrames(&contentWidth_);
    if (treeStyle(style) && a.xmlData) RenderTreeIcons(band, bandCell.height);

    // Both counters start at 0 and one of them has just been raised, so a sum of 1 means the first
    // division of the document.
    const bool firstBandDivision = bandCounter_ + detailCounter_ == 1;
    int32_t rules = 0;
    for (TFObjectRecord* object = band->firstObject; object; object = object->next) {
        TFCellStyle cell;
        tfInitCellRecord(&cell);
        cell.rightToLeft = bandCell.rightToLeft;
        const int32_t kept = currentRow();
        bool switched = false;
        if (across > 1 && band == report->detailBand && object->kind == TF_OBJ_COLUMN) {
            const int32_t index = reinterpret_cast<TFColumnRecord*>(object)->rowInDetail;
            // Leaves out the columns of rows past the end: with three across, row 9 and end row
            // 11, the column of index 2 would belong to row 11 and is skipped.
            if (row + index >= endRow) continue;
            if (index > 0) {
                // The walker started the region's own row.
                BeginRow(row + index, 0);
                switched = true;
            }
        }
        if (object->kind == TF_OBJ_REPORT) PlaceNestedReport(object, &cell, row);
        else BuildObjectCell(object, &cell, row, &text);
        bool accepted = true;
        if (!a.noCss) {
            accepted = AcceptsObject(object, &cell, &bandCell);
            if (accepted) contentWidth_ = std::max(contentWidth_, cell.left + cell.width);
            if (band->height == 0 && !backdrop) cell.height = 0;
            PushDown(object, &cell, text, grown, &bandCell);
        }
        // Writing the object may change its width, so the width is kept and the content width is
        // extended again below when it differs.
        const int32_t width = cell.width;
        RenderObject(object, &cell, &bandCell, text, flag != 0);
        if (accepted && cell.width != width) contentWidth_ = std::max(contentWidth_, cell.left + cell.width);
        // The leftmost objects get no rule at their left edge. Rules are counted in every division
        // but written only in the first, and the last row's division gives them their height, when
        // the running height includes all rows.
        if (gridStyle(style) && accepted && (a.noCss || cell.left != smallestLeft)) {
            ++rules;
            if (firstBandDivision) {
                TFCellStyle rule = cell;
                writer.WriteVerticalRule(uint32_t(rules), &rule, uint32_t(a.nesting));
            }
        }
        // Returns to the row that was current before, since the next object may belong to the
        // region's own row.
        if (switched) BeginRow(kept, 0);
    }
    if (!a.noCss && rules > 0 && row == endRow - 1)
        writer.WriteVerticalRuleHeight(runningHeight_, uint32_t(rules), uint32_t(a.nesting));
    writer.WriteBandEnd();
    nestedPages.clear();
}

void TFXHTMLAbsPositionRenderer::RenderTreeIcons(const TFBandRecord* band, int32_t height) {
    const TFReportRecord* report = record();
    const auto* tree = static_cast<const TFTreeDef*>(report->treeRecord);
    const bool nodeIcons = tree && tree->showTreeNodeIcon;
    int32_t levels = 0;
    // A group's header shows the icons of its group's level and ends the search. If no header
    // matches, the loop has counted the groups: with two groups, levels ends at 2, which is the
    // level used for the rows.
    for (const TFGroupRecord* group = report->groups; group; group = group->next, ++levels) {
        if (group->header != band) continue;
        RenderTreeToggleIcons(group->level, height);
        if (nodeIcons) RenderTreeStateIcons(group->level, height);
        return;
    }
    // The rows are the level below the last group's.
    if (band == report->detailBand && nodeIcons) RenderTreeStateIcons(levels, height);
}

void TFXHTMLAbsPositionRenderer::PlaceNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row) {
    std::u16string none;
    BuildObjectCell(object, cell, row, &none);
    const auto found = nestedPages.find(object);
    // The measured height replaces the declared one only when a page was made; otherwise the cell
    // keeps the height it was built with.
    if (found != nestedPages.end() && found->second.args) cell->height = found->second.height;
}

// With a top of 100, a declared height of 200, a page of 500 and a band of 400, the growth is 300
// and the cell ends 200 below the band, so the band becomes 600 high and 300 is answered. A page
// lower than declared gives a negative growth, which the caller does not record.
int32_t TFXHTMLAbsPositionRenderer::MeasureNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row,
                                                        TFCellStyle* bandCell) {
    std::u16string none;
    BuildObjectCell(object, cell, row, &none);
    TFXhtmlNestedPage& page = nestedPages[object];
    // The counter is raised for each nested report tried, even if no page results, so no number is
    // used twice in a document.
    tfRenderNestedXHTML(record(), object, row, args(), nestedCounter_++, &page);
    if (!page.args) return 0;
    const int32_t growth = page.height - cell->height;
    cell->height = page.height;
    const int32_t excess = cell->top + cell->height - bandCell->height;
    if (excess > 0) {
        bandCell->height += excess;
        runningHeight_ += excess;
    }
    return growth;
}

void TFXHTMLAbsPositionRenderer::PushDown(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text,
                                          const std::vector<TFXhtmlGrownReport>& grown, TFCellStyle* bandCell) {
    if (grown.empty()) return;
    const int32_t left = cell->left, top = cell->top;
    int32_t right = left + cell->width;
    // A text's extent is as far as its characters reach.
    if (object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE || object->kind == TF_OBJ_TEXT) {
        const size_t shown = text.find_last_not_of(u' ');
        // Trailing blanks do not count: "Total  " at an average width of 80 reaches 400 from its
        // left edge, and a text of blanks reaches nowhere. The cell's own width stays the limit.
        const int32_t reach = left + int32_t(shown == std::u16string::npos ? 0 : shown + 1) * cell->averageCharWidth;
        if (reach < right) right = reach;
    }
    for (const TFXhtmlGrownReport& report : grown) {
        // Compares with the top the object had on entry, so several grown reports above it each
        // add their growth, and an earlier push does not bring further reports into account.
        if (report.top >= top) continue;
        const int32_t reportRight = report.left + report.width;
        // Overlap means that the left edge lies within the report, the right edge does, or the
        // object spans it. For a report from 100 to 300, an object from 300 to 400 stays and one
        // from 50 to 101 moves.
        const bool overlaps = (left >= report.left && left < reportRight) || (right > report.left && right <= reportRight) ||
                              (left <= report.left && right >= reportRight);
        if (overlaps) cell->top += report.growth;
    }
    if (object->kind == TF_OBJ_REPORT && cell->top + cell->height > bandCell->height) {
        const int32_t excess = cell->top + cell->height - bandCell->height;
        bandCell->height += excess;
        runningHeight_ += excess;
    }
}

// Uses the totals gathered by the bands, so it is called once they are all rendered. Graph style
// takes the page height instead.
std::u16string TFXHTMLAbsPositionRenderer::OuterStyle() {
    TFReportRecord* report = record();
    TFXHTMLGenArgs& a = args();
    const uint16_t style = report->processing;
    std::u16string text = a.nested ? u"position:absolute; height:" : u"position:relative; height:";
    const int32_t height = style == kGraphStyle ? OutputLength(report->pageHeight) : runningHeight_;
    text += tfXhtmlFormatLength(height, report->units) + u"; width:";
    if (contentWidth_ != 0) {
        // The extra width goes into the member itself, so this method is meant to run once per
        // document.
        if (style == 9) contentWidth_ += report->units == TF_UNITS_PIXELS ? 2 : 40;
        text += tfXhtmlFormatLength(contentWidth_, report->units) + u";";
    } else {
        text += u"100%;";
    }
    const int32_t colour = report->color;
    // A colour with either no-colour bit set is not written; Internet Explorer is then told
    // "transparent" explicitly.
    if (!(colour & kNoColourBits)) text += u"background-color:" + a.writer->FormatColor(colour) + u";";
    else if (a.browser.internetExplorer) text += u"background-color:transparent;";
    if (gridStyle(style)) text += u"border-style:ridge;border-width:1px;overflow:hidden;";
    return text;
}

void TFXHTMLAbsPositionRenderer::EndDocument(TFRenderOutput* output) {
    TFXHTMLGenArgs& a = args();
    if (!a.templateBuild) {
        ZVXmlDom* page = a.writer->pageDocument();
        ZVXmlNode* root = page ? page->root() : nullptr;
        // The style can be set only now, when height and width are final, and before the base
        // class ends the document. The id is set only if the style succeeded, and a failure of
        // either is reported once.
        const int32_t r = root ? page->SetAttribute(root, u"style", OuterStyle()) : kTfXhtmlFail;
        if (r < 0 || page->SetAttribute(root, u"id", MakeReportElementId()) < 0) a.writer->ReportError(TF_XHTML_MSG_STYLE);
    }
    TFXHTMLRenderer::EndDocument(output);
}
