/*
 * The band record: one horizontal band of a report (a header, the detail, summary,
 * footer, background, foreground, or a group's header or trailer), on the report
 * heap. The definition readers fill it; the band objects wrap it. Its layout objects
 * form a doubly linked list in paint and definition order.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"
#include "host/shr/refstring.h"

struct TFAttrValue;
struct TFObjectRecord;

struct TFBandRecord {
    TFBandRecord* next;            // header bands of one report form a list
    TFBandRecord* previous;
    int32_t height;                // report units
    ZVRefString* colorToken;       // the quoted colour as read, until the deferred pass
    TFAttrValue* color;            // kind 36, after the deferred pass (at once for groups)
    TFObjectRecord* firstObject;   // layout objects, linked through their first word
    TFObjectRecord* lastObject;
    ZVRefString* pointerToken;     // as the colour, kind 43
    TFAttrValue* pointer;
    int32_t rect[4];               // left, top, right, bottom in pixels (layout)
    uint16_t headerNumber;         // header number minus one (0 for all but further headers)
    uint16_t flag1;                // 1 for the detail and summary bands
    uint16_t flag2;                // 1 for every band
    uint16_t heightAutosize;
    char16_t* text;                // rich-text style: the band's text
    uint32_t slideState;           // bit 31 sliding memoized, bit 30 holds sliding objects
    // The clip regions of the pass painting (left pane, right pane of a split view);
    // HRGN, made for each pass and deleted after it.
    void* clipRegions[2];
    // An autosizing header, footer or summary band's height in report units as the
    // last layout pass measured it (0 before any); see tfGetBandHeight.
    int32_t autosizedHeight;
};

// A zero-filled band record on the report heap with its two creation flags.
TFBandRecord* tfNewBandRecord(ZVHeap* heap, ZVGroup group, uint16_t flag1);

// The band's height in report units as the view, the hit tests, painting and
// printing place it: for a band that autosizes the height the last layout pass
// measured for it, never below the design height; else the design height. 0 without
// a band. Group bands and the detail band are measured per row and answer their
// design height here.
int32_t tfGetBandHeight(const TFBandRecord* band);

// Takes the object out of the band's list of objects (its band link stays); an object
// not in the list is only cut from its neighbours.
void tfUnlinkBandObject(TFBandRecord* band, TFObjectRecord* object);
// Puts the object into the band's list before `before`, one of the band's objects, or
// at the end when `before` is null; the object becomes the band's.
void tfInsertBandObject(TFBandRecord* band, TFObjectRecord* object, TFObjectRecord* before);
