/*
 * The business-graph engine as the engine's callers see it: an engine graph with the
 * operations the graph scripts use (categories, series, items and their styles,
 * clicked parts, reset, clipboard and saving), reached through the BGR_* calls. The
 * graph engine implements TFBusinessGraph and keeps a graph object's engine graph
 * in the object's side block; tfFindGraphByName finds it by the object's name.
 *
 * Item and series operations answer below 0 when the engine refuses.
 */
#pragma once
#include <cstdint>

struct TFDateTime;
struct TFObjectRecord;
struct TFReportRecord;

// A value handed to the engine to find a category: {value or pointer, flags, type}.
struct TFGraphValue {
    const void* value;
    uint16_t flags;
    uint16_t type;
};

class TFBusinessGraph {
public:
    virtual ~TFBusinessGraph() = default;
    virtual int32_t CategoryCount() = 0;
    virtual const char16_t* CategoryLabel(int32_t category) = 0;
    virtual int32_t Clipboard() = 0;
    virtual int32_t ItemCount(int32_t series) = 0;
    virtual int16_t FindCategory(const TFGraphValue& value) = 0;
    virtual int16_t SeriesByName(const char16_t* name) = 0;
    virtual double ItemNumber(int32_t series, int32_t item, int16_t kind) = 0;
    virtual int32_t ItemPieExplode(int32_t series, int32_t item, int32_t* percentage) = 0;
    virtual int32_t SetItemPieExplode(int32_t series, int32_t item, int32_t percentage) = 0;
    // Colour kinds: 0 colour, 1 background, 2 shade, 3 line.
    virtual int32_t ItemColor(int32_t series, int32_t item, int32_t kind, int32_t* colour) = 0;
    virtual int32_t SetItemColor(int32_t series, int32_t item, int32_t kind, int32_t colour) = 0;
    virtual int32_t ItemLine(int32_t series, int32_t item, int16_t* style, int16_t* width) = 0;
    virtual int32_t SetItemLine(int32_t series, int32_t item, int16_t style, int32_t width) = 0;
    virtual int32_t ItemFill(int32_t series, int32_t item, int16_t* pattern) = 0;
    virtual int32_t SetItemFill(int32_t series, int32_t item, int32_t pattern) = 0;
    virtual int32_t ItemSymbol(int32_t series, int32_t item, int32_t* symbol) = 0;
    virtual int32_t SetItemSymbol(int32_t series, int32_t item, int32_t symbol) = 0;
    virtual int32_t ItemDateTime(int32_t series, int32_t item, int32_t kind, TFDateTime* value) = 0;
    virtual const char16_t* ItemString(int32_t series, int32_t item, int32_t kind) = 0;
    virtual int32_t ResetItemColors(int32_t series, int32_t item) = 0;
    virtual int32_t SeriesColor(int32_t series, int32_t kind, int32_t* colour) = 0;
    virtual int32_t SetSeriesColor(int32_t series, int32_t kind, int32_t colour) = 0;
    virtual int32_t SeriesLine(int32_t series, int16_t* style, int16_t* width) = 0;
    virtual int32_t SetSeriesLine(int32_t series, int16_t style, int32_t width) = 0;
    virtual int32_t SeriesFill(int32_t series, int16_t* pattern) = 0;
    virtual int32_t SetSeriesFill(int32_t series, int32_t pattern) = 0;
    virtual int32_t SeriesSymbol(int32_t series, int32_t* symbol) = 0;
    virtual int32_t SetSeriesSymbol(int32_t series, int32_t symbol) = 0;
    virtual int32_t SeriesOverlay(int32_t series) = 0;
    virtual int32_t SetSeriesOverlay(int32_t series, int32_t flag) = 0;
    virtual int32_t SeriesCount() = 0;
    virtual const char16_t* SeriesName(int32_t series) = 0;
    // The kind of graph part at the point (client coordinates of the report's window),
    // with its series and item.
    virtual int32_t ClickedObject(int32_t x, int32_t y, int32_t* series, int32_t* item) = 0;
    virtual int32_t Reset(int32_t what) = 0;
    // Saves as the engine's type below 14; `typeWord` carries bit 0x8000 for the flag.
    virtual int32_t SaveAs(const char16_t* file, int32_t type, int32_t typeWord, int32_t option) = 0;
    // Brings the graph up to date after a series change: 1 or more when done.
    virtual int32_t Refresh() = 0;
};

// The engine graph of the report's graph object of that name (cut at 390 characters,
// ignoring case), or null: an unknown name, another kind of object, a graph object
// without an engine graph, or a nested child report's record.
TFBusinessGraph* tfFindGraphByName(TFReportRecord* record, const char16_t* name);
