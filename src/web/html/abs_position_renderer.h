/*
 * The absolutely positioned HTML layout of an HTML 4.0 page: every band instance is
 * a SPAN placed below the one before it, each of the band's objects placed inside
 * it where the report's layout puts it, so that the page looks like the report. A
 * band whose objects reach below it grows to hold them, and the bands after it move
 * down. The page body stands in a DIV as high as the bands and as wide as the
 * objects; Netscape before 6 gets an ILAYER instead.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "web/html/html_renderer.h"

struct TFCellStyle;
struct TFObjectRecord;

class TFHTMLAbsPositionRenderer : public TFHTMLRenderer {
public:
    explicit TFHTMLAbsPositionRenderer(TFHTMLGenArgs& args);

    void BeginDocument() override;
    bool RendersBackground() override;
    bool RendersForeground() override;
    bool RendersObjectsInZeroHeightBands() override;
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override;
    TFTextRegion* CreateRegion(TFBandRecord* band) override;
    void EndDocument(TFRenderOutput* output) override;

    // Writes the band's SPAN and its objects for the row; `flag` 1 marks the bands
    // around the rows, which keep their height. Objects of rows at or past
    // `endRow` are left out.
    void RenderRegion(TFBandRecord* band, int32_t row, int32_t flag, int32_t endRow);
    // Where the next band starts: at the end, the height of the page's content.
    int32_t GetContentHeight() const { return runningHeight_; }

private:
    // Netscape before 6 places by layers.
    bool layers() const;
    // The dots per inch lengths of the page are counted in: 96 for a pixel report,
    // else 1000 (thousandths of an inch).
    int32_t PageDpi() const;

    // Puts the band's final height in place of its placeholder, in the band's tag.
    void ReplacePlaceholder(size_t tagAt, int32_t placeholder, int32_t length);

    // A background or foreground band of no height, as high as the page once its
    // content height is known.
    struct Overlay {
        size_t tagAt;
        int32_t placeholder;
        int32_t extent;
    };
    std::vector<Overlay> overlays_;
    int32_t runningHeight_ = 0;
    int32_t contentWidth_ = 0;
};
