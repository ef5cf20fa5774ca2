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

// Works out where a sliding object lands on a row from the neighbour lists kept in its side block.
// The three position methods first look for a memoized answer, then prepare the band, rebuild a
// stale list and walk it, and the walk recurses into neighbours that slide themselves. Memoized
// answers do not record their row, so a caller that keeps a band prepared must switch it off and
// on again before the next row. The record's currentRow is borrowed during a computation and put
// back afterwards.
constexpr uint32_t kBandPrepared = 0x80000000u;
// Worked out afresh at each preparation; switching off clears only the prepared bit and leaves
// this one as it was.
constexpr uint32_t kBandSlides = 0x40000000u;

TFGobSideBlock* sideOf(const TFObjectRecord* object) { return static_cast<TFGobSideBlock*>(object->sideBlock); }

// An object without a side block has no instance to compare, so it matches any other.
bool sameInstance(const TFObjectRecord* a, const TFObjectRecord* b) {
    const TFGobSideBlock* sa = sideOf(a);
    const TFGobSideBlock* sb = sideOf(b);
    return !sa || !sb || sa->instance == sb->instance;
}

void append(TFReportRecord* record, TFSlideNeighbours& list, TFObjectRecord* object) {
    // Capacity goes 4, 8, 16: the fifth append reallocates for 8. The array may move then, so no
    // pointer into it may be held across an append.
    if (list.count == list.capacity) {
        const uint32_t capacity = list.capacity ? list.capacity * 2 : 4;
        list.objects = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, list.objects, size_t(capacity) * sizeof(TFObjectRecord*), 0));
        list.capacity = capacity;
    }
    list.objects[list.count++] = object;
}

// Closes the gap in place and keeps the order of the rest, which matters because the walks settle
// ties in favour of the earlier entry. The capacity stays.
void removeFrom(TFSlideNeighbours& list, const TFObjectRecord* object) {
    if (!list.objects) return;
    TFObjectRecord** end = std::remove(list.objects, list.objects + list.count, object);
    list.count = uint32_t(end - list.objects);
}

// The array is kept for reuse. The list counts as built before anything is appended, so a builder
// that gives up early leaves a valid empty list that is not tried again until the generation
// changes.
void startList(TFReportRecord* record, TFSlideNeighbours& list) {
    list.count = 0;
    list.built = true;
    list.generation = record->objectGeneration;
}

bool stale(const TFReportRecord* record, const TFSlideNeighbours& list) {
    return !list.built || list.generation != record->objectGeneration;
}

// A column showing a row past the last ends a walk over the neighbours.
bool beyondLastRow(TFReportRecord* record, const TFObjectRecord* neighbour, int32_t row) {
    if (neighbour->kind != TF_OBJ_COLUMN) return false;
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    const int32_t rowCount = rows ? int32_t(rows->rowCount()) : 0;
    return reinterpret_cast<const TFColumnRecord*>(neighbour)->rowInDetail + row >= rowCount;
}

} // namespace

bool tfSlidesUp(const TFObjectRecord* object) {
    return (object->flags & (TF_OBJF_SLIDEUP_ALL | TF_OBJF_SLIDEUP_DIRECTLY)) != 0;
}

bool tfSlidesLeft(const TFObjectRecord* object) { return (object->flags & TF_OBJF_SLIDELEFT) != 0; }

void tfFreeGobSideBlock(TFReportRecord* record, TFObjectRecord* object) {
    TFGobSideBlock* side = sideOf(object);
    if (!side) return;
    // The arrays go first, as their pointers live in the block. Clearing sideBlock at the end lets
    // tfEnsureGobSideBlock make a fresh block whose lists count as stale.
    zvshrPoolFree(record->heap, side->above.objects);
    zvshrPoolFree(record->heap, side->left.objects);
    zvshrPoolFree(record->heap, side);
    object->sideBlock = nullptr;
}

TFGobSideBlock* tfEnsureGobSideBlock(TFReportRecord* record, TFObjectRecord* object) {
    if (!object->sideBlock) object->sideBlock = zvshrPoolAlloc(record->heap, sizeof(TFGobSideBlock), 0);
    return sideOf(object);
}

int TFSlidingObject::PrepareBand(TFBandRecord* band, bool on) {
    if (!band) return 0;
    if (on) {
        // Nested calls rely on this 0: it tells them that an outer caller owns the preparation, so
        // they keep their answers and leave the switching off to it.
        if (band->slideState & kBandPrepared) return 0;
        band->slideState &= ~kBandSlides;
        for (TFObjectRecord* object = band->firstObject; object; object = object->next)
            if (tfSlidesUp(object) || tfSlidesLeft(object)) {
                band->slideState |= kBandSlides;
                // The block has to exist before the loop at the end, which hands the memo flag
                // only to objects that have one.
                tfEnsureGobSideBlock(record_, object);
            }
        band->slideState |= kBandPrepared;
        // Even with nothing sliding the band is now marked prepared, so the caller still has to
        // switch it off.
        if (!(band->slideState & kBandSlides)) return 1;
    } else {
        band->slideState &= ~kBandPrepared;
    }
    // The whole flag word is overwritten, not just the memo bit, so answers cached for an earlier
    // row are dropped both on switching on and on switching off.
    for (TFObjectRecord* object = band->firstObject; object; object = object->next)
        if (TFGobSideBlock* side = sideOf(object)) side->cacheFlags = on ? TF_SLIDE_MEMO : 0;
    return on ? 1 : 0;
}

// limit is the object's own declared y. The list is built with the places of the row first asked
// for and then serves later rows until the object generation changes.
void TFSlidingObject::BuildAboveList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row) {
    startList(record_, side->above);
    TFObjectBounds own;
    if (!tfObjectBounds(object, &own)) return;
    const bool all = (object->flags & TF_OBJF_SLIDEUP_ALL) != 0;
    const int32_t bottom = limit + measure_.DeclaredHeight(object, row);
    bool anyAutosizes = false;
    for (TFObjectRecord* other = object->band->firstObject; other; other = other->next) {
        if (other == object || !sameInstance(object, other)) continue;
        const int32_t top = measure_.DeclaredY(other, row);
        const int32_t otherBottom = top + measure_.DeclaredHeight(other, row);
        // A neighbour may end exactly where the object starts: with limit 100, a bottom of 100
        // counts and 101 does not.
        if (otherBottom > limit) continue;
        // Only "directly above" asks for horizontal overlap. It compares the constants of x and
        // width, taking a missing one as 0, and edges that just touch overlap: 10 + 50 meets a
        // neighbour at x 60.
        if (!all) {
            TFObjectBounds a, b;
            if (!tfObjectBounds(object, &a) || !tfObjectBounds(other, &b)) continue;
            const int32_t ax = a.x ? a.x->constant.whole : 0, aw = a.width ? a.width->constant.whole : 0;
            const int32_t bx = b.x ? b.x->constant.whole : 0, bw = b.width ? b.width->constant.whole : 0;
            const bool overlaps = bx + bw >= ax && ax + aw >= bx;
            if (!overlaps || otherBottom < 0 || bottom < top) continue;
        }
        append(record_, side->above, other);
        // A block made here missed PrepareBand's pass over the band, so it gets the memo flag by
        // hand.
        TFGobSideBlock* otherSide = tfEnsureGobSideBlock(record_, other);
        otherSide->cacheFlags |= TF_SLIDE_MEMO;
        // An object is never both above and below another.
        removeFrom(otherSide->above, object);
        anyAutosizes |= (other->flags & TF_OBJF_HEIGHT_AUTOSIZE) != 0;
    }
    // When no object above can change its height the list is emptied, so SlideUpY answers the
    // declared y and NestedTopOffset answers 0.
    if (!anyAutosizes) side->above.count = 0;
}

// The objects of the band whose declared box ends left of the object's declared x
// and that overlap it vertically. The list serves every row, so it is built from the
// declared places; whether a neighbour shows and how wide it is on a row are
// questions of the row, which the walk asks.
void TFSlidingObject::BuildLeftList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row) {
    startList(record_, side->left);
    const int32_t top = measure_.DeclaredY(object, row);
    const int32_t bottom = top + measure_.DeclaredHeight(object, row);
    const int32_t right = limit + measure_.DesignWidth(object);
    for (TFObjectRecord* other = object->band->firstObject; other; other = other->next) {
        if (other == object || !sameInstance(object, other)) continue;
        const int32_t otherLeft = measure_.DesignX(other);
        const int32_t otherRight = otherLeft + measure_.DesignWidth(other);
        const int32_t otherTop = measure_.DeclaredY(other, row);
        const int32_t otherBottom = otherTop + measure_.DeclaredHeight(other, row);
        // Unlike the test for objects above, this one is strict: with limit 100, a right edge of
        // 99 counts and 100 does not. Two objects of non-negative width therefore cannot be left
        // of each other, and no reverse link needs removing.
        if (otherRight >= limit || otherRight < 0 || right < otherLeft) continue;
        if (otherBottom < top || bottom < otherTop) continue;
        append(record_, side->left, other);
        tfEnsureGobSideBlock(record_, other)->cacheFlags |= TF_SLIDE_MEMO;
    }
}

// Writes bottom and height only when it returns a neighbour, so callers may use them only after
// checking for null.
TFObjectRecord* TFSlidingObject::LowestAbove(TFGobSideBlock* side, int32_t row, int32_t* bottom, int32_t* height) {
    TFObjectRecord* kept = nullptr;
    for (uint32_t i = 0; i < side->above.count; ++i) {
        TFObjectRecord* neighbour = side->above.objects[i];
        if (!measure_.Visible(neighbour, row)) continue;
        if (beyondLastRow(record_, neighbour, row)) break;
        const int32_t measured = measure_.MeasuredHeight(neighbour, row);
        // A neighbour that slides is taken at its slid place, which is how a shift passes down a
        // chain of objects.
        const int32_t y = tfSlidesUp(neighbour) ? SlideUpY(neighbour, row) : measure_.DeclaredY(neighbour, row);
        if (!kept || y + measured > *bottom) {
            kept = neighbour;
            *bottom = y + measured;
            *height = measured;
        }
    }
    return kept;
}

int32_t TFSlidingObject::NestedTopOffset(TFObjectRecord* object, int32_t row) {
    TFGobSideBlock* side = tfEnsureGobSideBlock(record_, object);
    if ((side->cacheFlags & TF_SLIDE_MEMO) && (side->cacheFlags & TF_SLIDE_NESTED_TOP_CACHED))
        return side->cachedNestedTop;
    const int32_t savedRow = record_->currentRow;
    record_->currentRow = row;
    const int32_t y0 = measure_.DeclaredY(object, row);
    const int switchedOn = PrepareBand(object->band, true);
    int32_t answer = 0;
    if (tfSlidesUp(object)) {
        if (stale(record_, side->above)) BuildAboveList(object, side, y0, row);
        if (side->above.count) {
            int32_t keptBottom = 0, keptHeight = 0;
            TFObjectRecord* kept = LowestAbove(side, row, &keptBottom, &keptHeight);
            // Take a neighbour declared at y 10 with height 20 that measures 50, so its bottom is
            // 60: a nested report gives 60, any other kind 60 + 20 - 10 = 70.
            if (!kept) answer = y0;
            else if (kept->kind == TF_OBJ_REPORT) answer = keptBottom;
            else answer = keptBottom + measure_.DeclaredHeight(kept, row) - measure_.DeclaredY(kept, row);
        }
    }
    record_->currentRow = savedRow;
    // If this call prepared the band, switching off wipes the flags and the answer is not kept; it
    // is cached only under an outer preparation.
    if (switchedOn) {
        PrepareBand(object->band, false);
    } else if (side->cacheFlags & TF_SLIDE_MEMO) {
        side->cachedNestedTop = answer;
        side->cacheFlags |= TF_SLIDE_NESTED_TOP_CACHED;
    }
    return answer;
}

int32_t TFSlidingObject::SlideUpY(TFObjectRecord* object, int32_t row) {
    TFGobSideBlock* side = tfEnsureGobSideBlock(record_, object);
    if ((side->cacheFlags & TF_SLIDE_MEMO) && (side->cacheFlags & TF_SLIDE_Y_CACHED)) return side->cachedY;
    const int32_t savedRow = record_->currentRow;
    record_->currentRow = row;
    const int32_t y0 = measure_.DeclaredY(object, row);
    const int switchedOn = PrepareBand(object->band, true);
    if (stale(record_, side->above)) BuildAboveList(object, side, y0, row);

    int32_t answer = y0;
    int32_t keptBottom = 0, keptHeight = 0;
    TFObjectRecord* kept = LowestAbove(side, row, &keptBottom, &keptHeight);
    if (kept) {
        // The object moves by the change in the neighbour's bottom. With y0 100 and a neighbour
        // declared at y 10, height 20, measuring 50 gives 100 + (60 - 10 - 20) = 130. A neighbour
        // that measures 0 also gives up the gap below it: the object moves to its bottom, here 10,
        // not 80.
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

int32_t TFSlidingObject::SlideLeftX(TFObjectRecord* object, int32_t row) {
    TFGobSideBlock* side = tfEnsureGobSideBlock(record_, object);
    if ((side->cacheFlags & TF_SLIDE_MEMO) && (side->cacheFlags & TF_SLIDE_X_CACHED)) return side->cachedX;
    const int32_t savedRow = record_->currentRow;
    record_->currentRow = row;
    const int32_t x0 = measure_.DesignX(object);
    const int switchedOn = PrepareBand(object->band, true);
    if (stale(record_, side->left)) BuildLeftList(object, side, x0, row);
    // With no neighbours the x evaluated for the row applies, and it is not memoized. With
    // neighbours the answer starts from the design x instead, even when none of them shows.
    if (side->left.count == 0) {
        record_->currentRow = savedRow;
        if (switchedOn) PrepareBand(object->band, false);
        return measure_.DeclaredX(object, row);
    }

    // The neighbour reaching farthest right decides: the object moves by as much as
    // that neighbour's right edge moved.
    TFObjectRecord* kept = nullptr;
    int32_t keptRight = 0;
    for (uint32_t i = 0; i < side->left.count; ++i) {
        TFObjectRecord* neighbour = side->left.objects[i];
        if (!measure_.Visible(neighbour, row)) continue;
        if (beyondLastRow(record_, neighbour, row)) break;
        const int32_t x = tfSlidesLeft(neighbour) ? SlideLeftX(neighbour, row) : measure_.DeclaredX(neighbour, row);
        const int32_t right = x + measure_.DeclaredWidth(neighbour, row);
        // The first visible neighbour is taken whatever its edge, so negative edges work too;
        // after that only a strictly greater edge replaces it.
        if (!kept || right > keptRight) {
            kept = neighbour;
            keptRight = right;
        }
    }
    // With x0 200 and a neighbour designed at x 10, width 80, that is 50 wide on this row, the
    // right edge is 60 and the answer 200 + (60 - 10 - 80) = 170.
    const int32_t answer = kept ? x0 + (keptRight - measure_.DesignX(kept) - measure_.DesignWidth(kept)) : x0;
    record_->currentRow = savedRow;
    if (switchedOn) {
        PrepareBand(object->band, false);
    } else if (side->cacheFlags & TF_SLIDE_MEMO) {
        side->cachedX = answer;
        side->cacheFlags |= TF_SLIDE_X_CACHED;
    }
    return answer;
}
