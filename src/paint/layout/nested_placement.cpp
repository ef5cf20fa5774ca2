/*
 * A nested child's start in its parent and its laid-out height (see
 * nested_placement.h).
 */
#include "paint/layout/nested_placement.h"

#include <algorithm>
#include <cstdint>

#include "base/environment_switches.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_entries.h"
#include "paint/layout/layout.h"
#include "platform/gdi.h"

namespace {

constexpr int32_t kWholeInObjectStyle = 3;

const TFNestedReportRecord* objectOf(const TFNestedLink* link) {
    return link->object && link->object->kind == TF_OBJ_REPORT
               ? reinterpret_cast<const TFNestedReportRecord*>(link->object)
               : nullptr;
}

// The child's rows get no taller than the room they have.
void limitRows(const TFReportRecord* child, const TFNestedPublished& at, TFNestedStart* start) {
    auto limit = [&](int64_t room) {
        const int32_t height = int32_t(std::clamp<int64_t>(room, 1, INT32_MAX));
        if (start->rowLimit == 0 || height < start->rowLimit) start->rowLimit = height;
    };
    start->objectHeight = std::max(at.objectHeight, 0);
    if (at.bandHeight > 0) limit(int64_t(at.bandHeight) - start->headersHeight - start->footerHeight);
    if (at.valid && at.pageHeight > 0) limit(at.pageHeight);
    if (!at.objectAutosizes && at.objectHeight > 0) limit(at.objectHeight);
    start->firstRowOnly = child->processing == kWholeInObjectStyle;
}

int64_t roundUpToPage(int64_t y, int32_t pageHeight) { return (y + pageHeight - 1) / pageHeight * pageHeight; }

// Where the child's object starts in the parent row it is bound to, measured with the
// parent's objects as they grew on that row (the context of the pass, or the
// parent's window's).
int32_t measuredTop(TFReportRecord* parent, const TFNestedLink* link, const TFUnitScale& scale, HDC__* dc) {
    if (!parent->reportObject || !link->object) return 0;
    HDC__* measuring = dc ? dc : GetDC(parent->window);
    TFLayout layout(parent->reportObject, measuring, false);
    layout.SetScale(scale);
    const int32_t top = layout.NestedTopOffset(link->object, link->boundRow, measuring);
    if (measuring && measuring != dc) ReleaseDC(parent->window, measuring);
    return top;
}

// Keeps the child as placed for its parent row; true when another child of that row,
// placed in the same band, starts above it. The parent's rows are laid out in order:
// what was placed for its other rows is forgotten.
bool placeBelowOthers(TFReportRecord* child, const TFNestedLink* link, int32_t startOffset) {
    TFNestedLink* rootLink = tfNestedLinkOf(tfNestedRoot(child));
    if (!rootLink || !link->object) return false;
    const TFBandRecord* band = link->object->band;
    std::erase_if(rootLink->placed, [&](const TFNestedPlaced& placed) {
        return placed.parent == link->parent && placed.row != link->boundRow;
    });
    bool above = false;
    TFNestedPlaced* own = nullptr;
    for (TFNestedPlaced& placed : rootLink->placed) {
        if (placed.parent != link->parent || placed.row != link->boundRow || placed.band != band) continue;
        if (placed.object == link->object) own = &placed;
        else above = above || placed.startOffset < startOffset;
    }
    if (own) own->startOffset = startOffset;
    else rootLink->placed.push_back({link->parent, link->boundRow, band, link->object, startOffset});
    return above;
}

}  // namespace

void tfForgetPlacedChildren(TFReportRecord* parent) {
    TFNestedLink* rootLink = tfNestedLinkOf(tfNestedRoot(parent));
    if (!rootLink) return;
    std::erase_if(rootLink->placed, [&](const TFNestedPlaced& placed) { return placed.parent == parent; });
}

TFNestedStart tfPlaceInParent(TFReportRecord* child, const TFUnitScale& scale, HDC__* dc) {
    TFNestedStart start;
    if (!tfIsNestedChild(child)) return start;
    start.nested = true;
    for (const TFBandRecord* header = child->headerBands; header; header = header->next)
        start.headersHeight += tfUnitsToPixelsY(scale, tfGetBandHeight(header));
    if (child->footerBand) start.footerHeight = tfUnitsToPixelsY(scale, tfGetBandHeight(child->footerBand));
    start.yInPage = start.pageTop = start.headersHeight;

    TFNestedLink* link = tfNestedLinkOf(child);
    TFReportRecord* parent = link->parent;
    TFNestedLink* parentLink = tfNestedLinkOf(parent);
    if (!parentLink) return start;
    const TFNestedPublished& at = parentLink->published;
    start.outputScale = at.outputScale;
    limitRows(child, at, &start);
    if (!at.valid) return start;
    const int64_t begin = at.yInPage + at.startOffset;
    start.pageHeight = at.pageHeight;
    if (start.pageHeight <= 0) return start;

    // The first row stands where the object does on the parent's page.
    start.pageOffset = int32_t(std::min<int64_t>((at.absoluteY + at.startOffset) / start.pageHeight, INT32_MAX));
    start.yInPage = begin % start.pageHeight + start.headersHeight;
    // A child below another of its row counts its first row as the first of its page
    // only where the page begins.
    const bool belowAnother = placeBelowOthers(child, link, at.startOffset);
    start.pageTop = ((belowAnother ? 0 : at.startOffset) + start.headersHeight) % start.pageHeight;
    if (!tfNoPageBreakForNestedReport() && start.pageHeight <= begin) parentLink->flags |= TF_NLINK_OVERFLOW;

    const TFNestedReportRecord* object = objectOf(link);
    const bool outermostComposite = tfIsCompositeStyle(tfNestedRoot(child)->processing) && !tfIsNestedChild(parent);
    if (outermostComposite && object && (object->reportFlags & TF_NESTED_NEWPAGE)) {
        // The child begins at the top of a page: the first at or after where it starts
        // in the parent's row as the objects above it slid it, never above its object.
        const int64_t measured = at.yInPage + measuredTop(parent, link, scale, dc);
        const int64_t target =
            std::max(roundUpToPage(measured, start.pageHeight), roundUpToPage(begin, start.pageHeight));
        start.absoluteY = target - begin;
        const int64_t pages = (at.absoluteY + at.startOffset + start.absoluteY) / start.pageHeight;
        start.pageOffset = int32_t(std::min<int64_t>(pages, INT32_MAX));
        start.yInPage = start.pageTop = start.headersHeight;
    }
    start.fillsPage = outermostComposite && object && !(object->reportFlags & TF_NESTED_TRAIL_FOOTER);
    return start;
}

int64_t tfFinishNested(TFReportRecord* child, const TFNestedStart& start, int64_t absoluteY, int64_t yInPage) {
    if (start.fillsPage) {
        absoluteY += std::max<int64_t>(start.pageHeight - yInPage, 0);
        if (TFNestedLink* rootLink = tfNestedLinkOf(tfNestedRoot(child))) rootLink->flags |= TF_NLINK_PAGE_FILLED;
    } else {
        absoluteY += start.footerHeight;
    }
    return start.headersHeight + absoluteY;
}
