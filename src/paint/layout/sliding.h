/*
 * Sliding objects: an object declared "slideup=allabove" or "slideup=directlyabove"
 * moves, row by row, by as much as the objects above it grew or shrank against
 * their declared height. Each sliding object keeps the list of its neighbours above
 * in its side block, built on its first computation and built again after any
 * Modify or column layout (the record's object generation), so no list outlives the
 * objects it names. While a band is prepared, computed y values are memoized so
 * that chains of sliding objects are evaluated once per row.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFObjectRecord;
struct TFReportRecord;

// What sliding asks of the caller: an object's y and height for the row as the
// attributes give them, and its height with autosizing.
class TFObjectMeasure {
public:
    virtual ~TFObjectMeasure() = default;
    virtual int32_t DeclaredY(TFObjectRecord* object, int32_t row) = 0;
    virtual int32_t DeclaredHeight(TFObjectRecord* object, int32_t row) = 0;
    virtual int32_t MeasuredHeight(TFObjectRecord* object, int32_t row) = 0;
    virtual bool Visible(TFObjectRecord* object, int32_t row) = 0;
};

struct TFGobSideBlock {
    TFObjectRecord** above;       // the neighbours above, null when the object does not slide
    uint16_t aboveCount;
    uint16_t aboveCapacity;
    bool aboveBuilt;
    uint32_t generation;          // the record's object generation the list was built in
    uint16_t instance;            // objects of different instances never slide against each other
    uint16_t cacheFlags;          // TF_SLIDE_MEMO, TF_SLIDE_Y_CACHED
    int32_t cachedY;
};

enum : uint16_t { TF_SLIDE_MEMO = 0x8000, TF_SLIDE_Y_CACHED = 0x2000 };

// The object's side block, made zeroed on the report heap when missing.
TFGobSideBlock* tfEnsureGobSideBlock(TFReportRecord* record, TFObjectRecord* object);
// Whether the object slides up.
bool tfSlidesUp(const TFObjectRecord* object);

class TFSlidingObject {
public:
    TFSlidingObject(TFReportRecord* record, TFObjectMeasure& measure) : record_(record), measure_(measure) {}
    // Switches memoizing on or off for the band: 1 when this call switched it on,
    // 0 when it was on already (or for off).
    int PrepareBand(TFBandRecord* band, bool on);
    // The y of the object for the row, slid under its neighbours above.
    int32_t SlideUpY(TFObjectRecord* object, int32_t row);

private:
    void BuildAboveList(TFObjectRecord* object, TFGobSideBlock* side, int32_t limit, int32_t row);
    TFReportRecord* record_;
    TFObjectMeasure& measure_;
};
