/*
 * Sliding objects (see sliding.h).
 */
#include "paint/layout/sliding.h"

#include <algorithm>

#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/layout/object_bounds.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"

namespace {

constexpr uint32_t kBandPrepared = 0x80000000u;
constexpr uint32_t kBandSlides = 0x40000000u;

TFGobSideBlock* sideOf(const TFObjectRecord* object) { return static_cast<TFGobSideBlock*>(object->sideBlock); }

bool sameInstance(const TFObjectRecord* a, const TFObjectRecord* b) {
    const TFGobSideBlock* sa = sideOf(a);
    const TFGobSideBlock* sb = sideOf(b);
    return !sa || !sb || sa->instance == sb->instance;
}

void append(TFReportRecord* record, TFGobSideBlock* side, TFObjectRecord* object) {
    if (side->aboveCount == side->aboveCapacity) {
        const uint16_t capacity = uint16_t(side->aboveCapacity ? side->aboveCapacity * 2 : 4);
        side->above = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, side->above, capacity * sizeof(TFObjectRecord*), 0));
        side->aboveCapacity = capacity;
    }
    side->above[side->aboveCount++] = object;
}

void removeFrom(TFGobSideBlock* side, const TFObjectRecord* object) {
    if (!side || !side->above) return;
    TFObjectRecord** end = std::remove(side->above, side->above + side->aboveCount, object);
    side->aboveCount = uint16_t(end - side->above);
}

} // namespace

bool tfSlidesUp(const TFObjectRecord* object) {
    return (object->flags & (TF_OBJF_SLIDEUP_ALL | TF_OBJF_SLIDEUP_DIRECTLY)) != 0;
}

TFGobSideBlock* tfEnsureGobSideBlock(TFReportRecord* record, TFObjectRecord* object) {
    if (!object->sideBlock) object->sideBlock = zvshrPoolAlloc(record->heap, sizeof(TFGobSideBlock), 0);
    return sideOf(object);
}

int TFSlidingObject::PrepareBand(TFBandRecord* band, bool on) {
    if (!band) return 0;
    if (on) {
        if (band->slideState & kBandPrepared) return 0;
        band->slideState &= ~kBandSlides;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next)
            if (tfSlidesUp(object)) {
                band->slideState |= kBandSlides;
                tfEnsureGobSideBlock(record_, object);
            }
        band->slideState |= kBandPrepared;
        if (!(band->slideState & kBandSlides)) return 1;
    } else {
        band->slideState &= ~kBandPrepared;
    }
    for (TFObjectRecord* object = band->firstObject; object; object = object->next)
        if (TFGobSideBlock* side = sideOf(object)) side->cacheFlags = on ? TF_SLIDE_MEMO : 0;
    return on ? 1 : 0;
}

void TFSlidingObject::BuildAboveList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row) {
    side->aboveCount = 0;
    side->aboveBuilt = true;
    side->generation = record_->objectGeneration;
    TFObjectBounds own;
    if (!tfObjectBounds(object, &own)) return;
    const bool all = (object->flags & TF_OBJF_SLIDEUP_ALL) != 0;
    const int32_t bottom = limit + measure_.DeclaredHeight(object, row);
    bool anyAutosizes = false;
    for (TFObjectRecord* other = object->band->firstObject; other; other = other->next) {
        if (other == object || !sameInstance(object, other)) continue;
        const int32_t top = measure_.DeclaredY(other, row);
        const int32_t otherBottom = top + measure_.DeclaredHeight(other, row);
        if (otherBottom > limit) continue;
        if (!all) {
            TFObjectBounds a, b;
            if (!tfObjectBounds(object, &a) || !tfObjectBounds(other, &b)) continue;
            const int32_t ax = a.x ? a.x->constant.whole : 0, aw = a.width ? a.width->constant.whole : 0;
            const int32_t bx = b.x ? b.x->constant.whole : 0, bw = b.width ? b.width->constant.whole : 0;
            const bool overlaps = bx + bw >= ax && ax + aw >= bx;
            if (!overlaps || otherBottom < 0 || bottom < top) continue;
        }
        append(record_, side, other);
        TFGobSideBlock* otherSide = tfEnsureGobSideBlock(record_, other);
        otherSide->cacheFlags |= TF_SLIDE_MEMO;
        // An object is never both above and below another.
        removeFrom(otherSide, object);
        anyAutosizes |= (other->flags & TF_OBJF_HEIGHT_AUTOSIZE) != 0;
    }
    if (!anyAutosizes) side->aboveCount = 0;
}

int32_t TFSlidingObject::SlideUpY(TFObjectRecord* object, int32_t row) {
    TFGobSideBlock* side = tfEnsureGobSideBlock(record_, object);
    if ((side->cacheFlags & TF_SLIDE_MEMO) && (side->cacheFlags & TF_SLIDE_Y_CACHED)) return side->cachedY;
    const int32_t savedRow = record_->currentRow;
    record_->currentRow = row;
    const int32_t y0 = measure_.DeclaredY(object, row);
    const int switchedOn = PrepareBand(object->band, true);
    if (!side->aboveBuilt || side->generation != record_->objectGeneration) BuildAboveList(object, side, y0, row);

    int32_t answer = y0;
    TFObjectRecord* kept = nullptr;
    int32_t keptBottom = 0, keptHeight = 0;
    const TFDataBuffer* rows = tfBufferByKind(record_->table, TF_BUFFER_PRIMARY);
    const int32_t rowCount = rows ? int32_t(rows->rowCount()) : 0;
    for (uint16_t i = 0; i < side->aboveCount; ++i) {
        TFObjectRecord* neighbour = side->above[i];
        if (!measure_.Visible(neighbour, row)) continue;
        if (neighbour->kind == TF_OBJ_COLUMN &&
            reinterpret_cast<const TFColumnRecord*>(neighbour)->rowInDetail + row >= rowCount)
            break;
        const int32_t height = measure_.MeasuredHeight(neighbour, row);
        const int32_t y = tfSlidesUp(neighbour) ? SlideUpY(neighbour, row) : measure_.DeclaredY(neighbour, row);
        const int32_t neighbourBottom = y + height;
        if (!kept || neighbourBottom > keptBottom) {
            kept = neighbour;
            keptBottom = neighbourBottom;
            keptHeight = height;
        }
    }
    if (kept) {
        answer = keptHeight == 0 ? keptBottom
                                 : y0 + (keptBottom - measure_.DeclaredY(kept, row) - measure_.DeclaredHeight(kept, row));
    }
    record_->currentRow = savedRow;
    if (switchedOn) {
        PrepareBand(object->band, false);
    } else if (side->cacheFlags & TF_SLIDE_MEMO) {
        side->cachedY = answer;
        side->cacheFlags |= TF_SLIDE_Y_CACHED;
    }
    return answer;
}
