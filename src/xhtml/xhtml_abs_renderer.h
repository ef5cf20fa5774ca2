/*
 * The absolutely positioned XHTML page: every band instance is a division placed
 * below the one before it, each of its objects placed inside it where the report's
 * layout puts it, so that the page looks like the report. A band grows by the
 * extra lines of its wrapped single-line column texts and to hold its nested
 * reports' pages, which push down what stands below them; the page's outer style
 * (position, height, width, background, a grid's frame) goes on the page's root
 * once the bands are written.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xhtml/xhtml_renderer.h"

// A nested report of the band whose page is higher than the object: its box before
// it grew and by how much it grew.
struct TFXhtmlGrownReport {
    int32_t left, top, width, growth;
};

class TFXHTMLAbsPositionRenderer : public TFXHTMLRenderer {
public:
    explicit TFXHTMLAbsPositionRenderer(std::unique_ptr<TFXHTMLGenArgs> args);

    void BeginDocument() override;
    bool RendersBackground() override;
    bool RendersForeground() override;
    bool RendersObjectsInZeroHeightBands() override;
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override;
    TFTextRegion* CreateRegion(TFBandRecord* band) override;
    void EndDocument(TFRenderOutput* output) override;

    // Writes the band's division and its objects for the row; `flag` marks the
    // bands around the rows. Objects of rows at or past `endRow` are left out.
    void RenderRegion(TFBandRecord* band, int32_t row, int32_t flag, int32_t endRow);
    // Where the next band starts: at the end, the height of the page's content.
    int32_t runningHeight() const { return runningHeight_; }
    int32_t contentWidth() const { return contentWidth_; }

private:
    // The page's outer style: position, height, width, background and a grid's frame.
    std::u16string OuterStyle();
    // A nested report's box and its child page for the row; a page higher than the
    // band makes the band and the page higher. Answers how much the box grew.
    int32_t MeasureNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row, TFCellStyle* bandCell);
    // The box of a nested report measured for the band.
    void PlaceNestedReport(TFObjectRecord* object, TFCellStyle* cell, int32_t row);
    // An object below a grown nested report that it overlaps across moves down by
    // the growth; a nested report moved past the band's bottom makes the band higher.
    void PushDown(TFObjectRecord* object, TFCellStyle* cell, const std::u16string& text,
                  const std::vector<TFXhtmlGrownReport>& grown, TFCellStyle* bandCell);
    // A tree view's icons for the band: a group header's node icons, and the
    // rows' state pictures when the tree shows node icons.
    void RenderTreeIcons(const TFBandRecord* band, int32_t height);

    int32_t runningHeight_ = 0;
    int32_t contentWidth_ = 0;
    int32_t bandCounter_ = 0;
    int32_t detailCounter_ = 0;
    int32_t nestedCounter_ = 0;
};
