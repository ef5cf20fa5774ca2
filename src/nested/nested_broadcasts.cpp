/*
 * Settings handed down to nested children (model/nested_broadcast.h). A child is
 * shared by the rows of its nested object: it takes a setting once, and every row's
 * instance is marked to be measured again.
 */
#include "model/nested_broadcast.h"

#include <unordered_set>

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
    default:
        break;
    }
}

}  // namespace

void tfNestedBroadcast(TFReportRecord* record, int kind, int32_t value) {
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
        tfNestedBroadcast(child, kind, value);
    }
}
