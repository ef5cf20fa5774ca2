/*
 * The exported life of graphs: start-up, create, copy, re-create, destroy, the last
 * graph, the owning window and the storage dump.
 */
#include "bgr_graph.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/engine_state.h"
#include "graph/engine/export_guard.h"
#include "graph/engine/graph.h"
#include "graph/engine/painter_context.h"

namespace {

// Builds a graph in a new group of the heap; a failed allocation releases the
// group and answers null. The result is the last graph either way.
template <class Build>
BGRGraph* makeGraph(ZVHeap* heap, Build build) {
    // Stays null when there is no heap, so a create that fails for that reason also clears the
    // last graph rather than leaving the earlier one.
    BGRGraph* graph = nullptr;
    if (heap) {
        // The group is opened before build runs and passed in as the place, so a bad_alloc halfway
        // through is undone by freeing the group as a whole, with no teardown of the partly built
        // graph.
        const ZVGroup group = zvshrPoolNewGroup(heap);
        try {
            graph = build(BGRPlace{heap, group});
        } catch (const std::bad_alloc&) {
            zvshrPoolFreeGroup(heap, group);
            graph = nullptr;
        }
    }
    bgrEngine().lastGraph = graph;
    return graph;
}

// The text's current data type goes in with the record, so applying a record does not itself pick
// another type.
void applyAttributes(BGRText* text, const BGRDisplayAttributes& record) {
    text->SetDisplayAttributes(&record, text->DataType());
}

}  // namespace

TF_EXPORT int32_t BGR_Init(HINSTANCE__* module) {
    bgrEngine().module = module;
    bgrEngine().lastGraph = nullptr;
    bgrEngine().defaultTextHeight = 0;
    return 1;
}

TF_EXPORT BGRGraph* BGR_CreateGraph(void* hostContext, ZVHeap* heap, HWND__* window, int32_t width, int32_t height) {
    return makeGraph(heap, [&](BGRPlace place) {
        // The last three arguments are colour, background and shade, in the order
        // BGR_ReCreateGraph passes them: black on white with a mid-grey shade.
        return BGRObject::MakeIn<BGRGraph>(place, hostContext, window, width, height, 0, 0xFFFFFF, 0x7F7F7F);
    });
}

TF_EXPORT BGRGraph* BGR_CopyGraph(BGRGraph* graph) {
    if (!graph) return bgrEngine().lastGraph = nullptr;
    // The copy gets its own group in the source's heap, so either graph can be destroyed without
    // freeing the other's group.
    return makeGraph(graph->heap, [&](BGRPlace place) { return graph->CopyInto(place, nullptr); });
}

TF_EXPORT BGRGraph* BGR_CopyGraphAcrossStorage(BGRGraph* graph, void* hostContext, ZVHeap* heap) {
    if (!graph) return bgrEngine().lastGraph = nullptr;
    return makeGraph(heap, [&](BGRPlace place) { return graph->CopyInto(place, hostContext); });
}

TF_EXPORT BGRGraph* BGR_ReCreateGraph(void* hostContext, ZVHeap* heap, const BGRGraphDefinition* d) {
    if (!d) return bgrEngine().lastGraph = nullptr;
    return makeGraph(heap, [&](BGRPlace place) {
        // The record is packed: its fields are read into values before they are passed
        // on by reference.
        HWND__* const window = d->window;
        const int32_t width = d->width, height = d->height, colour = d->colour, background = d->backgroundColour;
        // With defaults set, the record's own shade is ignored and one is worked out from the
        // background.
        const int32_t shade = d->defaults ? BGRShadeOf(background) : d->shadeColour;
        BGRGraph* g = BGRObject::MakeIn<BGRGraph>(place, hostContext, window, width, height, colour, background,
                                                   shade);
        // On this path only the window, size, two colours and type are taken from the record; its
        // titles, axes, sorts and percentages are not read.
        if (d->defaults) {
            // A type outside the table keeps the initial type.
            g->SetType(d->graphType, false);
            g->DefaultExpressions(false);
            return g;
        }
        g->SetType(d->graphType, false);
        g->border = d->border;
        g->legend->position = d->legendPosition;
        // Overlap, gap and depth arrive as whole percentages and are kept as fractions, so 50
        // becomes 0.5. Elevation, rotation and perspective are taken over unscaled.
        g->overlap = d->overlapPercent * 0.01;
        g->gap = d->gapPercent * 0.01;
        g->elevation = d->elevation;
        g->rotation = d->rotation;
        g->perspective = d->perspective;
        g->depth = d->depthPercent * 0.01;
        g->nullDataPlotOption = d->nullDataPlotOption;
        g->SetTitle(d->title ? d->title : u"");
        applyAttributes(g->defaultText, d->text);
        // The legend shares the record of the default text; the title and the pie labels each have
        // their own.
        applyAttributes(g->legend->text, d->text);
        applyAttributes(g->title->Text(), d->title_);
        applyAttributes(g->pieLabelText, d->pieLabels);
        g->seriesAxis->SetValues(&d->seriesAxis);
        g->categoryAxis->SetValues(&d->categoryAxis);
        g->valueAxis->SetValues(&d->valueAxis);
        g->categories->SetSort(d->categorySort);
        g->SetSeriesSort(d->seriesSort);
        g->DefaultExpressions(false);
        return g;
    });
}

TF_EXPORT int32_t BGR_DestroyGraph(BGRGraph* graph) {
    if (!graph) return -1;
    // Heap and group are read out first because the graph itself lives in the group: after the
    // free, its fields can no longer be read. System objects are released before that for the same
    // reason, while the graph still exists.
    ZVHeap* heap = graph->heap;
    const ZVGroup group = graph->group;
    graph->ReleaseSystemObjects();
    zvshrPoolFreeGroup(heap, group);
    return 0;
}

TF_EXPORT BGRGraph* BGR_GetLastGraph() { return bgrEngine().lastGraph; }

TF_EXPORT int32_t BGR_GetHWND(BGRGraph* graph, HWND__** window) {
    // Only the out pointer may be null; the graph must be a live one.
    if (window) *window = graph->window;
    return 0;
}

TF_EXPORT int32_t BGR_SetHWND(BGRGraph* graph, HWND__* window) {
    graph->window = window;
    return 0;
}

TF_EXPORT int32_t BGR_DumpStorage(BGRGraph* graph, int32_t flag) {
    if (!graph) return -1;
    // The dump's answer is cut to its low 16 bits and sign-extended, so 0xFFFF comes out as -1.
    return int16_t(zvshrPoolDumpGroup(graph->heap, graph->group, flag));
}

TF_EXPORT int32_t BGR_ForceNoCoprocessor(int32_t) { return 0; }
