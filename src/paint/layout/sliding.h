/*
 * Sliding objects: an object declared "slideup=allabove" or "slideup=directlyabove"
 * moves, row by row, by as much as the objects above it grew or shrank against
 * their declared height; one declared "slideleft=yes" by as much as the objects to
 * its left grew or shrank against their declared width. Each sliding object keeps
 * the lists of its neighbours above and to its left in its side block, built on its
 * first computation and built again after any Modify or column layout (the record's
 * object generation), so no list outlives the objects it names. While a band is
 * prepared, computed positions are memoized so that chains of sliding objects are
 * evaluated once per row.
 */
#pragma once
#include <cstdint>

#include "objects/slide_service.h"

struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;

// What sliding asks of the caller: an object's place for the row as the attributes
// give it, and its height with autosizing.
class TFObjectMeasure {
public:
    virtual ~TFObjectMeasure() = default;
    virtual int32_t DeclaredX(TFObjectRecord* object, int32_t row) = 0;
    virtual int32_t DeclaredWidth(TFObjectRecord* object, int32_t row) = 0;
    // The constants of x and width in pixels, nothing evaluated.
    virtual int32_t DesignX(TFObjectRecord* object) = 0;
    virtual int32_t DesignWidth(TFObjectRecord* object) = 0;
    virtual int32_t DeclaredY(TFObjectRecord* object, int32_t row) = 0;
    virtual int32_t DeclaredHeight(TFObjectRecord* object, int32_t row) = 0;
    virtual int32_t MeasuredHeight(TFObjectRecord* object, int32_t row) = 0;
    virtual bool Visible(TFObjectRecord* object, int32_t row) = 0;
};

// The neighbours of one direction, on the report heap.
struct TFSlideNeighbours {
    TFObjectRecord** objects;
    uint32_t count;
    uint32_t capacity;
    bool built;
    uint32_t generation;          // the record's object generation the list was built in
};

struct TFGobSideBlock {
    TFSlideNeighbours above;      // empty when the object does not slide up
    TFSlideNeighbours left;       // empty when the object does not slide left
    uint16_t instance;            // objects of different instances never slide against each other
    uint16_t cacheFlags;          // TF_SLIDE_MEMO and the TF_SLIDE_*_CACHED flags
    int32_t cachedX;
    int32_t cachedY;
    int32_t cachedNestedTop;
};

enum : uint16_t {
    TF_SLIDE_MEMO = 0x8000,
    TF_SLIDE_X_CACHED = 0x4000,
    TF_SLIDE_Y_CACHED = 0x2000,
    TF_SLIDE_NESTED_TOP_CACHED = 0x1000,
};

// The object's side block, made zeroed on the report heap when missing.
TFGobSideBlock* tfEnsureGobSideBlock(TFReportRecord* record, TFObjectRecord* object);
// Lets go of the object's side block and its neighbour lists.
void tfFreeGobSideBlock(TFReportRecord* record, TFObjectRecord* object);
// Whether the object slides up; left.
bool tfSlidesUp(const TFObjectRecord* object);
bool tfSlidesLeft(const TFObjectRecord* object);

class TFSlidingObject final : public TFSlideService {
public:
    TFSlidingObject(TFReportRecord* record, TFObjectMeasure& measure) : record_(record), measure_(measure) {}
    // Switches memoizing on or off for the band: 1 when this call switched it on,
    // 0 when it was on already (or for off).
    int PrepareBand(TFBandRecord* band, bool on);
    // The y of the object for the row, slid under its neighbours above.
    int32_t SlideUpY(TFObjectRecord* object, int32_t row) override;
    // The x of the object for the row, slid behind its neighbours to the left.
    int32_t SlideLeftX(TFObjectRecord* object, int32_t row) override;
    // Where a nested report object's child starts in the row when it begins a page of
    // its own: 0 when nothing that autosizes lies above the object (or it does not
    // slide up); its y when no neighbour above shows on the row; below a nested
    // report neighbour, that neighbour's bottom; below any other, the neighbour's
    // bottom plus its declared height less its y.
    int32_t NestedTopOffset(TFObjectRecord* object, int32_t row);

private:
    // Of the object's neighbours above that show on the row, the one reaching lowest
    // (the first of equals), with its bottom and measured height; null for none.
    TFObjectRecord* LowestAbove(TFGobSideBlock* side, int32_t row, int32_t* bottom, int32_t* height);
    void BuildAboveList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row);
    void BuildLeftList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row);
    TFReportRecord* record_;
    TFObjectMeasure& measure_;
};
