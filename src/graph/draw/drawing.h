/*
 * What a paint pass leaves of a graph: the drawn objects (one per thing a user can
 * point at: a bar, a text, an axis line) with the painter parts that draw them, in
 * the drawing order of their depth keys. They stay after the pass, so that a click
 * is traced back to the series, item, category, axis or text under it.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/draw/layout.h"
#include "graph/draw/projection.h"
#include "platform/win32_types.h"

class BGRFillStyle;
struct BGRSymbolBitmap;
struct BGRSeries;
class BGRText;
struct BGRGraph;

// No depth key: drawn after every part that has one.
constexpr int32_t kBGRNoDepthKey = -99999;

// The clicked-object kinds a drawn object answers.
enum BGRClickedKind : int32_t {
    kBGRClickedGraph = 0,
    kBGRClickedSeries = 1,
    kBGRClickedItem = 2,
    kBGRClickedCategory = 3,
    kBGRClickedTitle = 4,
    kBGRClickedSeriesLabel = 5,
    kBGRClickedCategoryLabel = 6,
    kBGRClickedValueLabel = 7,
    kBGRClickedLegend = 8,
    kBGRClickedSeriesAxis = 9,
    kBGRClickedCategoryAxis = 10,
    kBGRClickedValueAxis = 11,
    kBGRClickedPieLabel = 12,
    kBGRClickedOwner = 51,
};

struct BGRDrawnObject;

// One primitive of a drawn object: a closed polygon, a polyline, a text or a symbol.
struct BGRPainterPart {
    enum Shape { kPolygon, kPolyline, kText, kSymbol };
    Shape shape = kPolygon;
    BGRDrawnObject* owner = nullptr;
    std::vector<POINT> points;   // polygon and polyline; the polygon closed by its first point
    int32_t fillPart = 0;        // 0 colour, 1 background, 2 shade of the fill style
    int32_t lineStyle = 0;       // polylines: the style word (low byte style, width above)
    BGRFillStyle* style = nullptr;
    // A polygon filled and outlined in colours of its own instead of a fill style.
    bool ownColours = false;
    COLORREF fill = 0, outline = 0;
    int32_t depthKey = kBGRNoDepthKey;
    bool hidden = false;
    // Texts: the text object, the words, the anchor and alignment, the box that is hit.
    BGRText* text = nullptr;
    std::u16string words;
    POINT anchor{0, 0};
    int32_t horizontal = 0, vertical = 0;
    RECT box{0, 0, 0, 0};
    // A rotated label draws, and is hit, only inside this closed polygon instead.
    std::vector<POINT> clip;
    // Symbols: the bitmap stretched over the box in `fill`.
    const BGRSymbolBitmap* symbol = nullptr;

    // Whether the point lies in the part: the box of a text or symbol, the polygon by the
    // winding rule, within 2 pixels of a polyline's segments.
    bool HitTest(POINT p) const;
    void Paint(HDC reference, HDC target) const;
};

struct BGRDrawnObject {
    int32_t kind = kBGRClickedGraph;
    int32_t subKind = kBGRClickedGraph;
    // The series of an item's or a series name's object, compared only (never read),
    // and the 1-based item (or a category label's category) number, -1 for none.
    const BGRSeries* series = nullptr;
    int32_t item = -1;
    std::vector<BGRPainterPart*> parts;
};

class BGRDrawing {
public:
    BGRDrawnObject* AddObject(int32_t kind, int32_t subKind);
    // A part of `owner`, entered in the drawing order by its depth key: before the
    // first part of a smaller key, after the parts of an equal one; parts without a
    // key go last. Larger keys paint first.
    BGRPainterPart* AddPart(BGRDrawnObject* owner, BGRPainterPart::Shape shape, int32_t depthKey);
    // Removes the drawn objects of a clicked kind with their parts.
    void RemoveObjects(int32_t kind);
    // Paints every part in drawing order.
    void Paint(HDC reference, HDC target) const;
    // The owner of the last painted part under the point, or null.
    const BGRDrawnObject* HitTest(POINT p) const;
    // The drawing order (for tests and the hit test).
    const std::vector<BGRPainterPart*>& Order() const { return order_; }
    void Clear();

    // The areas of the pass that drew it, and its 3D projection.
    BGRLayout layout;
    BGRProjection projection;

private:
    std::vector<std::unique_ptr<BGRDrawnObject>> objects_;
    std::vector<std::unique_ptr<BGRPainterPart>> parts_;
    std::vector<BGRPainterPart*> order_;
};

// The graph's drawing, made on first use and destroyed with its painter context.
BGRDrawing& BGRDrawingOf(BGRGraph* graph);
// Forgets what the last pass drew (its layout kept), as a reset of the data does.
void BGRForgetDrawing(BGRGraph* graph);
void BGRDestroyDrawing(BGRDrawing* drawing);
