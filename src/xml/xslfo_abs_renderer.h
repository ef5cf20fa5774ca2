/*
 * The XSL-FO renderer that places every object absolutely at its position on the
 * current page: the page header goes into the header static content, the page
 * footer into the footer static content and every other band into the body flow.
 * Finishing assembles the document and resolves its two markers: a page-sequence
 * restart after 30 page breaks and the page count.
 */
#pragma once
#include "xml/xslfo_renderer.h"

class TFXSLFOAbsPositionRenderer : public TFXSLFORenderer {
public:
    TFXSLFOAbsPositionRenderer() { paginate = 1; }

    // A region made for the band, rendered for the row and deleted.
    void RenderBand(TFBandRecord* band, int32_t row, int32_t flag) override;
    // A body region of the band.
    TFTextRegion* CreateRegion(TFBandRecord* band) override;
    // The whole document into the output (a TFXSLFOOutput).
    void EndDocument(TFRenderOutput* output) override;
};
