/*
 * Measuring a parent row's child (see nested_measure.h) and the child's laid-out
 * height for a row, TFNestedReport::RetrieveAndBind.
 */
#include "nested/nested_measure.h"

#include "expr/attr_eval.h"
#include "model/object_record.h"
#include "model/preview_scope.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_entries.h"
#include "nested/nested_retrieve.h"
#include "rows/report_eval.h"

namespace {

// Works out where a parent row's child sits and how tall it is, in two stages. First the object's
// y and height expressions are evaluated for the row into the instance's placement, which is then
// copied to the child's link; then RetrieveAndBind lays out the bound child and records the
// resulting height in both places. The instance keeps the values for its row, while the link holds
// those of the row bound now. A per-object height cache can skip the whole path.
TFNestedReportRecord* nestedOf(TFObjectRecord* object) { return reinterpret_cast<TFNestedReportRecord*>(object); }

// The parent is measured as in print preview (printing off) when its link asks for
// it or it is in preview already.
bool measuresAsPreview(const TFReportRecord* parent) {
    const TFNestedLink* link = tfNestedLinkOf(parent);
    return (link && (link->flags & TF_NLINK_PREVIEW_MEASURE)) || (parent->state1 & TF_STATE1_PRINT_PREVIEW);
}

// The object's y and height for the row into the placement; the parent's own y
// offset is added when the parent is itself a bound child.
void measure(TFReportRecord* parent, TFReportRecord* child, TFObjectRecord* object, int32_t row,
             TFNestedPlacement* place) {
    // The link is used without a test, so the child must have one before it is measured.
    TFNestedLink* link = tfNestedLinkOf(child);
    const TFPreviewScope preview(parent, measuresAsPreview(parent));
    // The flag is down while the expressions run and comes back once y and height are both in
    // place, so code reached from them can tell that the placement is unfinished.
    link->flags &= ~TF_NLINK_MEASURED;
    TFNestedReportRecord* r = nestedOf(object);
    TFRecordAttrReport attrs(parent, row);
    place->yOffset = r->y ? tfEvalAttrLong(attrs.get(), r->y) : 0;
    // Offsets add up level by level: a parent at 500 with an object at y 200 gives 700, and the
    // parent's 500 already includes the offsets above it.
    if (const TFNestedLink* own = tfNestedLinkOf(parent); own && tfIsNestedChild(parent))
        place->yOffset += own->place.yOffset;
    place->height = r->height ? tfEvalAttrLong(attrs.get(), r->height) : 0;
    link->flags |= TF_NLINK_MEASURED;
    place->scaledHeight = preview.on() ? tfNestedPreviewHeight(place->height, parent->resolutionY[0],
                                                               parent->resolutionY[1], parent->previewZoom)
                                       : place->height;
}

} // namespace

// Converts from screen to device resolution, then applies the zoom in percent: height 100 at 96
// and 600 gives 625, and zoom 50 makes it 312, the fraction dropped. Zoom 0 means no zoom step.
// Working in double keeps the product from overflowing an int.
int32_t tfNestedPreviewHeight(int32_t height, int32_t screenResolution, int32_t deviceResolution, int32_t zoom) {
    if (screenResolution <= 0 || deviceResolution <= 0) return height;
    double scaled = double(deviceResolution) * height / screenResolution;
    if (zoom) scaled = scaled * zoom * 0.01;
    return int32_t(scaled);
}

void tfStoreNestedInstance(TFReportRecord* parent, TFReportRecord* child, TFObjectRecord* object,
                           TFNestedInstance* instance, bool copySettings, int32_t row) {
    TFNestedLink* link = tfNestedLinkOf(child);
    // The count is set rather than raised, so this starts a binding instead of nesting in one. The
    // link then points into the instance's extents, which must outlive the binding.
    link->bindCount = 1;
    link->bound = instance;
    link->boundRow = row;
    link->extents = &instance->extents;
    measure(parent, child, object, row, &instance->place);
    // The zoom values come from the outermost report, but the preview bit comes from the direct
    // parent.
    if (copySettings) {
        const TFReportRecord* root = tfNestedRoot(parent);
        child->previewZoom = root->previewZoom;
        child->zoom = root->zoom;
        child->state1 = (child->state1 & ~TF_STATE1_PRINT_PREVIEW) | (parent->state1 & TF_STATE1_PRINT_PREVIEW);
    }
    // Copied after measuring, because measure fills only the instance's placement.
    link->place = instance->place;
    instance->parentRow = row;
    instance->object = object;
    tfNestedStoreRows(child, instance);
}

void tfRefreshNestedExtents(TFReportRecord* parent, TFReportRecord* child, TFObjectRecord* object,
                            TFNestedInstance* instance, int32_t row) {
    TFNestedLink* link = tfNestedLinkOf(child);
    if (!link) return;
    // A child asked to measure as in preview is measured so itself too.
    const uint32_t saved = child->state1;
    if (link->flags & TF_NLINK_PREVIEW_MEASURE)
        child->state1 = (child->state1 | TF_STATE1_PRINT_PREVIEW) & ~TF_STATE1_PRINTING;
    measure(parent, child, object, row, &instance->place);
    // The whole word is put back, so changes made to state1 during the measuring do not last.
    child->state1 = saved;
    link->place = instance->place;
    if (TFNestedLink* rootLink = tfNestedLinkOf(tfNestedRoot(parent))) {
        auto entry = rootLink->objects.find(object);
        // The table has one entry per object while each row has its own instance, so the height is
        // updated only if the entry names this one.
        if (entry != rootLink->objects.end() && entry->second.first == instance)
            entry->second.cachedHeight = instance->place.height;
    }
}

// Switching either way drops the stored height, so the next RetrieveAndBind lays out again. The
// height is kept per object, not per row: while it is valid, every row gets the same answer.
void tfNestedUseHeightCache(TFReportRecord* parent, TFObjectRecord* object, bool on) {
    TFNestedObjectState* state = tfNestedObjectStateOf(parent, object);
    state->heightCacheOn = on;
    state->heightCacheValid = false;
}

// Answers the laid-out height, -1 when retrieving fails, or 0 when no child or instance can be
// bound. A cached height returns before anything is bound.
int32_t TFNestedReport::RetrieveAndBind(TFReportRecord* parent, bool instancePresent, TFObjectRecord* object,
                                        int32_t row, HDC__* dc) {
    TFNestedObjectState* state = tfNestedObjectStateOf(parent, object);
    if (state->heightCacheOn && state->heightCacheValid) return state->cachedHeight;
    // Object numbers start at 1, the index at 0.
    const int32_t index = int32_t(nestedOf(object)->number) - 1;
    bool retrieved = false;
    if (!instancePresent || !tfGetNestedChildAt(parent, index, row, object->band)) {
        if (!tfRetrieveNestedChildren(parent, object, row, true)) return -1;
        retrieved = true;
    }
    TFReportRecord* child = Bind(parent, index, row, object->band, object);
    if (!child) return 0;
    TFNestedInstance* instance = tfGetNestedChildAt(parent, index, row, object->band);
    if (!instance) {
        Unbind();
        return 0;
    }
    // An instance that was already there is measured again, as its y and height may evaluate
    // differently now.
    if (!retrieved) tfRefreshNestedExtents(parent, child, object, instance, row);
    // The child lays out for the parent's output.
    child->state2 = (child->state2 & ~TF_STATE2_OUTPUT_LAYOUT) | (parent->state2 & TF_STATE2_OUTPUT_LAYOUT);
    // The child lays out as the parent prints for this pass only.
    const uint32_t printBits = TF_STATE1_PRINT_PREVIEW | TF_STATE1_PRINTING;
    // Saved here and restored after the layout, because the child is shared by other rows. The
    // output layout bit set above is not restored.
    const uint32_t childPrint = child->state1 & printBits;
    child->state1 = (child->state1 & ~printBits) | (parent->state1 & printBits);
    const int32_t height = child->reportObject ? child->reportObject->RunLayout(dc, true) : 0;
    child->state1 = (child->state1 & ~printBits) | childPrint;
    // The link's placement is a copy, so the extent is written to both, before the binding is
    // released.
    instance->place.savedExtent = height;
    tfNestedLinkOf(child)->place.savedExtent = height;
    Unbind();
    // The early returns above do not reach this, so a failed retrieval or bind is tried again next
    // time.
    if (state->heightCacheOn) {
        state->heightCacheValid = true;
        state->cachedHeight = height;
    }
    return height;
}
