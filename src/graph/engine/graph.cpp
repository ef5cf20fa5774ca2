/*
 * The graph record: construction with its sub-objects, copy, destruction, texts by
 * index, title and reset (graph.h).
 */
#include "graph/engine/graph.h"

#include "graph/draw/drawing.h"
#include "graph/draw/paint_pass.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/engine_state.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/painter_context.h"
#include "platform/gdi.h"

namespace {

// Adds a half and truncates, which rounds to nearest for values from zero up: a width of 640 gives
// 640 * 0.08 = 51.2, so a margin of 51.
int32_t roundHalf(double v) { return int32_t(v + 0.5); }

}  // namespace

// The base starts with null pointers because the painter context and the fill style do not exist
// yet. The order of the body matters: the context comes first, then the style that draws with its
// tools, then the texts, legend and title that are handed both.
BGRGraph::BGRGraph(BGRPlace place, void* context, HWND owner, int32_t w, int32_t h, int32_t colour,
                   int32_t background, int32_t shade)
    : BGRStyledObject(place, nullptr, nullptr), window(owner), hostContext(context), width(w), height(h) {
    ownsAnchor = 1;
    // This height is engine-wide, not per graph: each graph constructed or resized overwrites it.
    // It is set before the first text is made. The division drops the remainder, so 480 gives 24
    // and 479 gives 23.
    bgrEngine().defaultTextHeight = h / 20;
    horizontalMargin = roundHalf(w * 0.08);
    verticalMargin = roundHalf(h * 0.08);
    painterContext = Make<BGRPainterContext>();
    painter = painterContext;
    AdoptStyle(Make<BGRFillStyle>(painterContext->tools, colour, background, shade, 0));
    defaultText = Make<BGRText>(painterContext, fillStyle);
    defaultText->horizontalAlignment = 0;
    defaultText->verticalAlignment = 1;
    // The transparent background goes on the text's own style, not on the fill style that the
    // graph hands to its other texts.
    defaultText->OwnStyle()->background.Set(kBGRTransparent);
    pieLabelText = defaultText->CopyInto(place, painterContext, fillStyle);
    pieLabelText->OwnStyle()->background.Set(kBGRTransparent);
    BGRText* legendText = defaultText->CopyInto(place, painterContext, fillStyle);
    legend = Make<BGRLegend>(painterContext, fillStyle, legendText);
    categoryAxis = Make<BGRAxis>(this, 1);
    valueAxis = Make<BGRAxis>(this, 2);
    seriesAxis = Make<BGRAxis>(this, 0);
    categories = Make<BGRCategoryStore>(this);
    series = Make<BGRList<BGRSeries>>();
    BGRText* titleText = defaultText->CopyInto(place, painterContext, fillStyle);
    // The product is truncated toward zero: a height of -15 becomes -22. The weight of 700 is the
    // Windows value for bold.
    titleText->Font().lfHeight = int32_t(titleText->Font().lfHeight * 1.5);
    titleText->Font().lfWeight = 700;
    titleText->verticalAlignment = 0;
    titleText->horizontalAlignment = 1;
    titleText->OwnStyle()->background.Set(kBGRTransparent);
    title = Make<BGRStringValue>(titleText, u"");
    // Runs once every sub-object exists. The assignments after it come last on purpose of order:
    // whatever the settings leave in those fields, these values stand.
    InitialSettings();
    expressionAnchor = nullptr;
    sampleMode = 0;
    picture = nullptr;
    nullDataPlotOption = 0;
    allowDataTypeChange = 1;
    changed = 1;
}

void BGRGraph::ReleaseSystemObjects() {
    if (picture) DeleteObject(picture);
    // Cleared so that a second call, such as the one Destroy makes after an earlier release, does
    // not delete the same bitmap again.
    picture = nullptr;
    if (painterContext) painterContext->Release();
    BGRDestroyExpressionAnchor(this);
}

void BGRGraph::Destroy(int flag) {
    ReleaseSystemObjects();
    // Counts down because DestroySeries takes the entry out of the list, which would shift the
    // positions still to visit. The list, axes and categories must still be alive here, as each
    // removal recolours the series that remain.
    for (int32_t i = SeriesCount(); i >= 1; --i) DestroySeries(i);
    bgrDestroy(series);
    bgrDestroy(defaultText);
    bgrDestroy(pieLabelText);
    bgrDestroy(categoryAxis);
    bgrDestroy(valueAxis);
    bgrDestroy(seriesAxis);
    if (title) {
        // The text is destroyed separately from the title value, so its pointer has to be fetched
        // while the value still exists.
        BGRText* titleText = title->Text();
        bgrDestroy(title);
        bgrDestroy(titleText);
    }
    bgrDestroy(categories);
    bgrDestroy(legend);
    // The style draws with the context's tools, so it goes before the painter context. The
    // caller's flag is used only in the very last call, after the last use of a member.
    BGRStyledObject::Destroy(0);
    bgrDestroy(painterContext);
    BGRObject::Destroy(flag);
}

void BGRGraph::DropPicture() {
    if (picture) DeleteObject(picture);
    picture = nullptr;
    MarkChanged();
}

// Indexes 0 and 8 both name the legend's text; 2 to 4 are the axis labels and 5 to 7 the axis
// texts, in the order series, category, value. The graph keeps ownership of the text returned.
BGRText* BGRGraph::TextObject(int32_t index) const {
    switch (index) {
    case 0:
    case 8: return legend->text;
    case 1: return title->Text();
    case 2: return seriesAxis->label->Text();
    case 3: return categoryAxis->label->Text();
    case 4: return valueAxis->label->Text();
    case 5: return seriesAxis->axisText;
    case 6: return categoryAxis->axisText;
    case 7: return valueAxis->axisText;
    case 9: return pieLabelText;
    default: return nullptr;
    }
}

// The numbers match those the constructor gives each axis, and AcceptDataType looks its axis up by
// them.
BGRAxis* BGRGraph::Axis(int32_t number) const {
    switch (number) {
    case 0: return seriesAxis;
    case 1: return categoryAxis;
    case 2: return valueAxis;
    default: return nullptr;
    }
}

// The cached picture has the old size, so it is dropped and the graph marked changed. The margins
// are not derived again from the new size.
void BGRGraph::SetSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    bgrEngine().defaultTextHeight = h / 20;
    DropPicture();
}

const char16_t* BGRGraph::TitleText() {
    const char16_t* text = nullptr;
    title->GetText(&text);
    return text;
}

int32_t BGRGraph::SetTitle(const char16_t* text) {
    const char16_t* next = text ? text : u"";
    const char16_t* current = TitleText();
    // Must be worked out before SetText, while the old text can still be read. Replacing "Sales"
    // by "Costs" keeps the shape; going from an empty title to "Sales" does not, so the graph is
    // marked changed.
    const bool sameShape = (*next == 0) == (*current == 0) && BGRText::LineCount(next) == BGRText::LineCount(current);
    // The same shape keeps the layout: the title is placed again on the cached
    // picture by the paint pass, without a new layout.
    const int32_t answer = title->SetText(next);
    if (sameShape) BGRRedrawTitle(this);
    else MarkChanged();
    return answer;
}

int32_t BGRGraph::Reset(int32_t mode) {
    // Modes 0 and 1 destroy the series, 2 and 3 only their items; the even modes also clear the
    // categories. A mode outside 0 to 3 is refused before anything is touched.
    if (mode < 0 || mode > 3) return -1;
    BGRForgetDrawing(this);
    for (int32_t s = SeriesCount(); s >= 1; --s) {
        if (mode <= 1)
            DestroySeries(s);
        else
            SeriesAt(s)->DestroyItems();
    }
    if (mode == 0 || mode == 2) categories->Clear();
    MarkChanged();
    return 0;
}

BGRGraph* BGRGraph::CopyInto(BGRPlace place, void* context) const {
    // The constructor builds a complete default graph, whose parts are then replaced one by one.
    // It stands outside the try block because there is no copy to release if it throws.
    BGRGraph* copy = MakeIn<BGRGraph>(place, context ? context : hostContext, window, width, height,
                                      fillStyle->colour.Requested(), fillStyle->background.Requested(),
                                      fillStyle->shade.Requested());
    // A failed allocation drops the copy's group; the system objects it made so far
    // (the symbol bitmaps of its series) are let go first.
    try {
        // The constructor always makes its style with pattern 0, so the pattern is carried over
        // separately.
        copy->fillStyle->SetPattern(fillStyle->Pattern());
        auto replaceText = [&](BGRText*& slot, BGRText* from) {
            bgrDestroy(slot);
            // The new text is bound to the copy's context and fill style, never to the source's. A
            // style the source text owns is duplicated as well, since otherwise the text would
            // just use the copy's fill style.
            slot = from->CopyInto(place, copy->painterContext, copy->fillStyle);
            if (from->OwnsStyle()) slot->AdoptStyle(from->Style()->CopyInto(place, copy->painterContext->tools));
        };
        replaceText(copy->defaultText, defaultText);
        replaceText(copy->pieLabelText, pieLabelText);
        replaceText(copy->legend->text, legend->text);
        copy->legend->position = legend->position;
        bgrDestroy(copy->categoryAxis);
        bgrDestroy(copy->valueAxis);
        bgrDestroy(copy->seriesAxis);
        copy->categoryAxis = categoryAxis->CopyInto(copy);
        copy->valueAxis = valueAxis->CopyInto(copy);
        copy->seriesAxis = seriesAxis->CopyInto(copy);
        bgrDestroy(copy->categories);
        copy->categories = categories->CopyInto(copy);
        copy->horizontalMargin = horizontalMargin;
        copy->verticalMargin = verticalMargin;
        copy->graphType = graphType;
        copy->baseType = baseType;
        copy->border = border;
        copy->overlap = overlap;
        copy->gap = gap;
        copy->threeD = threeD;
        copy->threeDObjects = threeDObjects;
        copy->stacked = stacked;
        copy->elevation = elevation;
        copy->rotation = rotation;
        copy->perspective = perspective;
        copy->depth = depth;
        copy->allowDataTypeChange = allowDataTypeChange;
        // Series are set at their source positions without going through CreateSeries, so no name
        // lookup or sorted placement changes their order.
        for (int32_t s = 1; s <= SeriesCount(); ++s) copy->series->SetAt(s, SeriesAt(s)->CopyInto(copy, s));
        BGRText* titleText = title->Text()->CopyInto(place, copy->painterContext, copy->fillStyle);
        if (title->Text()->OwnsStyle())
            titleText->AdoptStyle(title->Text()->Style()->CopyInto(place, copy->painterContext->tools));
        BGRText* oldTitleText = copy->title->Text();
        bgrDestroy(copy->title);
        bgrDestroy(oldTitleText);
        copy->title = copy->Make<BGRStringValue>(titleText, const_cast<BGRGraph*>(this)->TitleText());
        copy->sampleMode = sampleMode;
        // Comes after the series and the sample mode because SetSeriesSort acts on both: when the
        // order differs from the copy's current one, it sorts the series, or refills the data in
        // sample mode.
        copy->SetSeriesSort(seriesSort);
        copy->categories->SetSort(categories->SortCode());
        // The copy starts without an expression report and does not own one, so releasing it
        // cannot take down the source's.
        copy->expressionAnchor = nullptr;
        copy->ownsAnchor = 0;
        copy->changed = 1;
        copy->picture = nullptr;
        copy->nullDataPlotOption = 0;
        copy->xIsString = 0;
    } catch (...) {
        copy->ReleaseSystemObjects();
        throw;
    }
    return copy;
}
