/*
 * The layout of a graph's areas (paint_pass.h): the title on top, the body below
 * it, and in the body the axis titles and tick-label strips around the plot.
 */
#include <algorithm>

#include "graph/draw/paint_pass.h"
#include "graph/engine/graph.h"

namespace {

// One and a half tic lengths, rounded down: a length of 5 gives 7.
int32_t ticRoom(BGRAxis* axis) { return (3 * axis->majorTicLength) / 2; }

bool barGraph(BGRGraph* g) { return g->baseType == kBGRBar; }

// The measured extent of an axis title, 0 and 0 when it has none.
void titleExtent(BGRPass& pass, BGRAxis* axis, int32_t* width, int32_t* height) {
    *width = *height = 0;
    // Label 1 is the graph's title, so the axis titles are numbered from 2 by the axis's kind.
    const std::u16string shown = BGRShownLabel(pass.graph, 2 + axis->kind);
    if (shown.empty()) return;
    BGRMeasureText(pass.reference, axis->label->Text(), shown, width, height);
}

} // namespace

// Works from the outside in: title, legend, body, then the strips, with the plot taking what is
// left. Returns 0, -1 for a legend position outside 0 to 4, or kBGRNoRoom; on success the plot's
// centre and size are stored in the graph too.
int32_t BGRLayoutGraph(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    BGRLayout& a = pass.layout;
    // Areas not set below stay empty, such as the strips of a pie or a legend that is not shown.
    a.Clear();
    const int32_t W = g->width, H = g->height, sx = pass.sx, sy = pass.sy;

    // Title.
    const int32_t aw = W - 2 * sx;
    const std::u16string title = BGRShownLabel(g, 1);
    BGRText* titleText = g->title->Text();
    int32_t tw = 0, th = 0;
    // Shrinking comes before measuring, so that th is the height of the text as it will be drawn.
    if (!title.empty() && titleText->autosize) BGRShrinkToWidth(pass.reference, titleText, title, aw);
    if (!title.empty()) BGRMeasureText(pass.reference, titleText, title, &tw, &th);
    if (title.empty()) th = (4 * sy) / 5;
    a.Set(kBGRTitleArea, sx, sy / 5, aw, th);
    // With sy 30 and no title, th is 24 and y is 10 + 6 + 24 = 40; the body or a top legend then
    // starts ty lower, at 50.
    const int32_t y = sy / 3 + sy / 5 + th;

    // Legend and body.
    if (g->legend->position < 0 || g->legend->position > 4) return -1;
    int32_t lw = 0, lh = 0;
    BGRMeasureLegend(pass, &lw, &lh);
    // Room for the key and the gaps beside the widest text: with W 700, sx 30 and a text of 80
    // this makes 80 + 20 + 40 = 140.
    lw += W / 35 + 4 * (sx / 3);
    lh += lh / 10;
    const int32_t tx = sx / 3, ty = sy / 3;
    const bool pie = g->baseType == kBGRPie;
    const int32_t n = pie ? g->categories->Count() : g->SeriesCount();
    // A legend that is not shown, as with a single series, is laid out as position 0 and leaves
    // its room to the body.
    const int32_t position = BGRLegendShown(g) ? g->legend->position : 0;
    const int32_t lw2 = std::min(lw, W / 2), lh2 = 5 * ty + n * lh;
    // The height of a legend in one row: with ty 10 and H 400, an lh of 22 gives 40, 50 stays 50,
    // and 250 falls back to 40.
    const int32_t lh3 = lh > 4 * ty && lh < H / 2 ? lh : 4 * ty;
    switch (position) {
    case 0: a.Set(kBGRBodyArea, tx, y + ty, W - 2 * tx, H - 2 * ty - (y + ty)); break;
    case 1:
        a.Set(kBGRLegendArea, tx, (H - lh2) / 2, lw2, lh2);
        a.Set(kBGRBodyArea, 2 * tx + lw2, y + ty, W - tx - (2 * tx + lw2), H - 2 * ty - (y + ty));
        break;
    case 2:
        a.Set(kBGRLegendArea, W - 2 * tx - lw2, (H - lh2) / 2, lw2, lh2);
        // The body stops tx short of the legend: with W 400, tx 10 and lw2 100 the legend starts
        // at 280 and the body runs from 10 to 270.
        a.Set(kBGRBodyArea, tx, y + ty, (W - 2 * tx - lw2) - 2 * tx, H - 2 * ty - (y + ty));
        break;
    case 3:
        a.Set(kBGRLegendArea, 2 * tx, y + ty, W - 4 * tx, lh3);
        a.Set(kBGRBodyArea, tx, y + ty + lh3 + 3 * ty, W - 2 * tx, H - ty - (y + ty + lh3 + 3 * ty));
        break;
    case 4:
        a.Set(kBGRLegendArea, 2 * tx, H - sy - lh3, W - 4 * tx, lh3);
        a.Set(kBGRBodyArea, tx, y + ty, W - 2 * tx, (H - sy - lh3) - 2 * ty - y);
        break;
    default: return -1;
    }
    if (a.width[kBGRBodyArea] < 1 || a.height[kBGRBodyArea] < 1) return kBGRNoRoom;
    if (pie) {
        // The pie in the body, with room around it for its labels; autosized labels
        // shrink until the widest takes at most a quarter of the body, or reach 4.
        int32_t plw = 0, plh = 0;
        BGRMeasurePieLabels(pass, &plw, &plh);
        BGRText* labels = g->pieLabelText;
        LONG& labelHeight = labels->Font().lfHeight;
        while (labels->autosize && plw > a.width[kBGRBodyArea] / 4 && (labelHeight > 4 || labelHeight < -4)) {
            // lfHeight may be negative, which in GDI asks for a character height instead of a cell
            // height, so the step goes towards zero and keeps the sign: -12 becomes -11.
            labelHeight += labelHeight > 0 ? -1 : 1;
            BGRMeasurePieLabels(pass, &plw, &plh);
        }
        const int32_t fw = a.width[kBGRBodyArea] - 2 * plw, fh = a.height[kBGRBodyArea] - 2 * plh;
        if (fw < 10 || fh < 10) return kBGRNoRoom;
        g->plotSize = std::min(fw, fh);
        g->plotCentreX = a.left[kBGRBodyArea] + fw / 2;
        g->plotCentreY = a.top[kBGRBodyArea] + fh / 2;
        return 0;
    }

    // Axis strips around the plot.
    BGRAxis* horizontal = barGraph(g) ? g->valueAxis : g->categoryAxis;
    BGRAxis* vertical = barGraph(g) ? g->categoryAxis : g->valueAxis;
    const BGRAxisLabels& hLabels = BGRMeasureAxisLabels(pass, horizontal);
    const BGRAxisLabels& vLabels = BGRMeasureAxisLabels(pass, vertical);
    // The cap keeps long labels from eating the plot: with H 300 and a tic room of 9, labels 20
    // tall take 29 and labels 150 tall take 109.
    const int32_t hTick = std::min(hLabels.tallest, H / 3) + ticRoom(horizontal);
    const int32_t vTick = std::min(vLabels.widest, W / 3) + ticRoom(vertical);
    int32_t w = 0, h = 0;
    titleExtent(pass, horizontal, &w, &h);
    const int32_t hTitle = h ? std::min(h, H / 3) : 0;
    titleExtent(pass, vertical, &w, &h);
    const int32_t vTitle = w ? std::min(w, W / 4) : 0;

    // The series axis of a 3D graph: its names and its title right of the plot.
    int32_t sTick = 0, sTitle = 0;
    if (g->threeD) {
        sTick = std::min(BGRMeasureAxisLabels(pass, g->seriesAxis).widest, W / 3) + ticRoom(g->seriesAxis);
        titleExtent(pass, g->seriesAxis, &w, &h);
        sTitle = w ? std::min(w, W / 5) : 0;
    }

    const int32_t bodyLeft = a.left[kBGRBodyArea], bodyTop = a.top[kBGRBodyArea];
    const int32_t bodyWidth = a.width[kBGRBodyArea], bodyHeight = a.height[kBGRBodyArea];
    // Names and title share the room right of the plot, so the larger need counts, not the sum. In
    // a 2D graph both are 0 and the series axis's tic room remains as a margin.
    const int32_t sRoom = std::max(sTick, ticRoom(g->seriesAxis) + sTitle);
    int32_t pw = bodyWidth - (sRoom + sx / 5 + vTitle + vTick);
    if (g->baseType != kBGRColumn || g->threeD) pw -= sx / 3;
    const int32_t plotLeft = bodyLeft + sx / 5 + vTitle + vTick;
    a.Set(kBGRHorizontalTitleArea, plotLeft, bodyTop + bodyHeight - hTitle, pw, hTitle);
    // Downwards the plot, the tick strip and the title fill the body exactly: ph + hTick + hTitle
    // is bodyHeight.
    const int32_t ph = bodyHeight - hTitle - hTick;
    a.Set(kBGRVerticalTitleArea, bodyLeft, bodyTop, vTitle, ph);
    a.Set(kBGRHorizontalTickArea, plotLeft, bodyTop + ph, pw, hTick);
    a.Set(kBGRVerticalTickArea, bodyLeft + sx / 5 + vTitle, bodyTop, vTick, ph);
    if (g->threeD) {
        // The series title stands at the body's right, beyond the names when they
        // reach further than the tics and the title together.
        const int32_t t = ticRoom(g->seriesAxis);
        // Either way the title starts t to the right of the plot. With t 9, sTitle 30 and sTick
        // 49, shift is 40; the plot ends 49 + sx / 3 before the body's right edge and the title
        // starts 40 + sx / 3 before it.
        const int32_t shift = t + sTitle > sTick ? sTitle : sTick - t;
        a.Set(kBGRSeriesTickArea, plotLeft + pw, bodyTop, sTick, ph);
        a.Set(kBGRSeriesTitleArea, bodyLeft + bodyWidth - sx / 3 - shift, bodyTop, sTitle, ph);
    }
    a.Set(kBGRPlotArea, plotLeft, bodyTop, pw, ph);
    // Tested after the strips are set, so with kBGRNoRoom they may hold negative sizes, and the
    // graph's plot centre and size keep their earlier values.
    if (pw < 1 || ph < 1) return kBGRNoRoom;
    g->plotCentreX = plotLeft + pw / 2;
    g->plotCentreY = bodyTop + ph / 2;
    g->plotSize = std::min(ph, pw);
    return 0;
}

// Rearranges the areas BGRLayoutGraph has just set, without resizing them. It starts from their
// current places, so it may run once per layout: a second run seen from below would push the plot
// down again.
void BGRMoveStrips3D(BGRPass& pass) {
    BGRGraph* g = pass.graph;
    BGRLayout& a = pass.layout;
    if (!g->threeD || g->baseType == kBGRPie) return;
    if (BGRSeenFromBelow(pass)) {
        // The horizontal strips go above the plot: with a plot top of 50, a title of 20 and ticks
        // of 29, the title is at 50, the ticks at 70 and the plot at 99.
        a.top[kBGRHorizontalTitleArea] = a.top[kBGRPlotArea];
        a.top[kBGRHorizontalTickArea] = a.top[kBGRHorizontalTitleArea] + a.height[kBGRHorizontalTitleArea];
        a.top[kBGRPlotArea] = a.top[kBGRHorizontalTickArea] + a.height[kBGRHorizontalTickArea];
        for (int32_t area : {kBGRVerticalTitleArea, kBGRSeriesTitleArea, kBGRVerticalTickArea, kBGRSeriesTickArea})
            a.top[area] = a.top[kBGRPlotArea];
    }
    if (BGRBackToTheLeft(pass)) {
        const int32_t t = ticRoom(g->seriesAxis);
        int32_t* left = a.left;
        const int32_t* width = a.width;
        // The same choice as for the series title in BGRLayoutGraph, mirrored: the title ends t
        // left of the plot in both branches. With a left edge of 10, t 9, title 30 and ticks 20,
        // the title spans 10 to 40, the ticks 29 to 49, and the plot starts at 49.
        if (width[kBGRSeriesTitleArea] + t > width[kBGRSeriesTickArea]) {
            left[kBGRSeriesTitleArea] = left[kBGRVerticalTitleArea];
            left[kBGRSeriesTickArea] =
                left[kBGRSeriesTitleArea] + t - width[kBGRSeriesTickArea] + width[kBGRSeriesTitleArea];
        } else {
            left[kBGRSeriesTickArea] = left[kBGRVerticalTitleArea] + t;
            left[kBGRSeriesTitleArea] =
                left[kBGRSeriesTickArea] + width[kBGRSeriesTickArea] - t - width[kBGRSeriesTitleArea];
        }
        left[kBGRPlotArea] = left[kBGRSeriesTickArea] + width[kBGRSeriesTickArea];
        left[kBGRHorizontalTitleArea] = left[kBGRHorizontalTickArea] = left[kBGRPlotArea];
        left[kBGRVerticalTickArea] = left[kBGRPlotArea] + width[kBGRPlotArea];
        // Overwritten last, because the branches above read it as the body's left edge.
        left[kBGRVerticalTitleArea] = left[kBGRVerticalTickArea] + width[kBGRVerticalTickArea];
    }
    // The plot has moved but kept its width and height, so the centre is worked out again and
    // plotSize still holds.
    g->plotCentreX = a.left[kBGRPlotArea] + a.width[kBGRPlotArea] / 2;
    g->plotCentreY = a.top[kBGRPlotArea] + a.height[kBGRPlotArea] / 2;
}
