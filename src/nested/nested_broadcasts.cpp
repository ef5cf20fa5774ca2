/*
 * Settings handed down to nested children (model/nested_broadcast.h). A child is
 * shared by the rows of its nested object: it takes a setting once, and every row's
 * instance is marked to be measured again.
 */
#include "model/nested_broadcast.h"

#include <unordered_set>

#include "model/nested_hooks.h"
#include "model/paint_service_face.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"

namespace {

// What printing and paging read, from the outermost report; the child draws on no
// output device of its own.
void copyPrintSettings(const TFReportRecord* root, TFReportRecord* child) {
    child->resolutionX[0] = root->resolutionX[0];
    child->resolutionY[0] = root->resolutionY[0];
    child->printOrientation = root->printOrientation;
    child->paperSize = root->paperSize;
    child->paperSource = root->paperSource;
    child->state2 &= ~TF_STATE2_OUTPUT_LAYOUT;
}

// What the view reads, from the outermost report.
void copyViewSettings(const TFReportRecord* root, TFReportRecord* child) {
    constexpr uint32_t viewBits = TF_STATE1_PRINT_PREVIEW;
    child->state1 = (child->state1 & ~viewBits) | (root->state1 & viewBits);
    child->state2 = (child->state2 & ~TF_STATE2_OUTPUT_LAYOUT) | (root->state2 & TF_STATE2_OUTPUT_LAYOUT);
    for (int i = 0; i < 2; ++i) {
        child->resolutionX[i] = root->resolutionX[i];
        child->resolutionY[i] = root->resolutionY[i];
    }
    child->printOrientation = root->printOrientation;
    child->paperSize = root->paperSize;
    child->paperSource = root->paperSource;
    child->previewZoom = root->previewZoom;
    child->previewZoomToFit = root->previewZoomToFit;
    child->zoom = root->zoom;
}

// The child's cached fonts and pens, made for the device it drew on last.
void releaseDeviceObjects(TFReportRecord* child) {
    if (ITFPaintService* paint = child->reportObject ? child->reportObject->paintService() : nullptr)
        paint->ReleaseGdiCache(true);
}

void apply(TFReportRecord* child, const TFReportRecord* root, int kind, int32_t value) {
    switch (kind) {
    case TF_NESTED_BROADCAST_PREVIEW:
        child->state1 = value ? child->state1 | TF_STATE1_PRINT_PREVIEW : child->state1 & ~TF_STATE1_PRINT_PREVIEW;
        copyPrintSettings(root, child);
        break;
    case TF_NESTED_BROADCAST_PREVIEW_ZOOM:
        if (child->state1 & TF_STATE1_PRINT_PREVIEW) copyPrintSettings(root, child);
        if (value >= 0) child->previewZoom = uint16_t(value);
        child->previewZoomToFit = value < 0;
        break;
    case TF_NESTED_BROADCAST_ZOOM:
        child->zoom = int16_t(value);
        break;
    case TF_NESTED_BROADCAST_PRINT_PREPARE:
        copyPrintSettings(root, child);
        child->resolutionX[1] = root->resolutionX[1];
        child->resolutionY[1] = root->resolutionY[1];
        releaseDeviceObjects(child);
        break;
    case TF_NESTED_BROADCAST_PRINTING:
        child->state1 = value ? child->state1 | TF_STATE1_PRINTING : child->state1 & ~TF_STATE1_PRINTING;
        break;
    case TF_NESTED_BROADCAST_PRINT_ENDED:
        child->state1 &= ~TF_STATE1_PRINTING;
        copyViewSettings(root, child);
        releaseDeviceObjects(child);
        break;
    default:
        break;
    }
}

}  // namespace

static void broadcast(TFReportRecord* record, int kind, int32_t value) {
    TFNestedLink* link = tfNestedLinkOf(record);
    if (!link) return;
    const TFReportRecord* root = tfNestedRoot(record);
    std::unordered_set<TFReportRecord*> reached;
    for (TFNestedInstance* instance : link->instances) {
        instance->flags |= TF_NINST_REMEASURE;
        TFReportRecord* child = instance->child;
        if (!child || !reached.insert(child).second) continue;
        apply(child, root, kind, value);
        tfNestedLinkOf(child)->place.yOffset = instance->place.yOffset;
        broadcast(child, kind, value);
    }
}

namespace {

// Placed for the layers below when the engine is loaded (model/nested_hooks.h).
const bool broadcastPlaced = [] {
    tfPlacedNestedHooks().broadcast = broadcast;
    return true;
}();

} // namespace
