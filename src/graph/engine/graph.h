/*
 * The graph record: everything a graph owns (settings, three axes, texts, legend,
 * series, categories, the painter context) in one allocation group of a host heap,
 * with the graph's life (create, copy, re-create), its type and the queries of its
 * data. The exported BGR_* functions are thin layers over it.
 */
#pragma once
#include <cstdint>
#include <string>

#include "bgr_graph.h"
#include "graph/engine/axis.h"
#include "graph/engine/category_store.h"
#include "graph/engine/legend.h"
#include "graph/engine/series.h"
#include "graph/engine/text_object.h"
#include "graph/engine/value.h"

class BGRPainterContext;

enum BGRBaseType : int32_t { kBGRArea = 0, kBGRBar = 1, kBGRColumn = 6, kBGRLine = 11, kBGRPie = 12, kBGRScatter = 13 };
constexpr int32_t kBGRLastType = 16;

// The base type of a graph type 0 to 16.
int32_t BGRBaseTypeOf(int32_t type);

struct BGRGraph : public BGRStyledObject {
public:
    // A graph of the given size on a fresh group; the caller frees the group when this
    // throws std::bad_alloc.
    BGRGraph(BGRPlace place, void* hostContext, HWND window, int32_t width, int32_t height, int32_t colour,
             int32_t background, int32_t shade);
    void Destroy(int flag) override;

    virtual int32_t Zero() { return 0; }
    virtual int32_t LayoutWordA() { return 0; }
    virtual int32_t LayoutWordB() { return 0; }
    virtual int32_t DepthPixels() { return int32_t(plotSize * depth + 0.5); }
    virtual int32_t PlotCentreX() { return plotCentreX; }
    virtual int32_t PlotCentreY() { return plotCentreY; }
    virtual int32_t Elevation() { return elevation; }
    virtual int32_t Rotation() { return rotation; }
    virtual int32_t Perspective() { return perspective; }
    virtual int32_t NotPie() { return baseType != kBGRPie; }
    virtual int32_t NotPieToo() { return baseType != kBGRPie; }
    virtual int32_t PlotSize() { return plotSize; }

    // Copies everything but the null-data option and the x-is-string flag into a
    // graph made on `place`.
    BGRGraph* CopyInto(BGRPlace place, void* context) const;
    // Lets go of the system objects (brushes, pens, bitmaps, the cached picture, an
    // expression report the graph owns).
    void ReleaseSystemObjects();

    void MarkChanged() { changed = 1; }
    void DropPicture();
    BGRText* TextObject(int32_t index) const;
    BGRAxis* Axis(int32_t number) const;

    // Type and settings.
    int32_t SetType(int32_t type, bool testData);
    void ApplyTypeDefaults();
    void InitialSettings();
    void DefaultExpressions(bool reset);
    // The default display expression of a text index 1 to 9.
    std::u16string DefaultExpression(int32_t index) const;
    int32_t CreateSampleData(bool several, bool test);
    // Refills sample or test data after a change of type or colour.
    void RegenerateSampleData();
    int32_t Reset(int32_t mode);
    int32_t SetTitle(const char16_t* text);
    const char16_t* TitleText();
    void SetSize(int32_t width, int32_t height);

    // Series.
    int32_t SeriesCount() const { return series->Count(); }
    BGRSeries* SeriesAt(int32_t position) const { return series->At(position); }
    int32_t FindSeries(const char16_t* name) const;
    int32_t CreateSeries(const char16_t* name, int32_t position);
    int32_t DestroySeries(int32_t position);
    void SortSeries();
    void RecolourSeries();
    int32_t SetSeriesSort(int32_t sort);

    // Data types accepted for loading; 0 when refused, else 1 after taking the type.
    int32_t AcceptDataType(int32_t axis, int32_t type);
    int32_t AcceptDataTypes(int32_t categoryType, int32_t valueType);

    // Queries of the data.
    int32_t MaxItemCount() const;
    BGRValue* SmallestValue() const;
    BGRValue* LargestValue() const;
    BGRValue* SmallestNonNegativeValue() const;
    BGRValue* FirstCategory() const;
    BGRValue* LastCategory() const;
    double MostNegativeStack() const;
    double LargestPositiveStack() const;
    int32_t LeadingOverlayCount() const;

    HWND window;
    void* hostContext;
    int32_t graphType = 6;
    int32_t baseType = kBGRColumn;
    int32_t width, height;
    int32_t plotSize = 0, plotCentreX = 0, plotCentreY = 0;
    BGRLegend* legend = nullptr;
    int32_t border = 1;
    int32_t horizontalMargin = 0, verticalMargin = 0;
    int32_t xIsString = 0;
    int32_t sampleMode = 0;
    BGRStringValue* title = nullptr;
    BGRText* defaultText = nullptr;
    BGRPainterContext* painterContext = nullptr;
    int32_t threeD = 0, threeDObjects = 0, stacked = 0;
    double overlap = 0;
    double gap = 1.0;
    int16_t elevation = 20, rotation = -20, perspective = 2;
    double depth = 1.0;
    int32_t seriesSort = 1;
    BGRAxis* seriesAxis = nullptr;
    BGRAxis* categoryAxis = nullptr;
    BGRAxis* valueAxis = nullptr;
    BGRCategoryStore* categories = nullptr;
    BGRList<BGRSeries>* series = nullptr;
    int32_t nullDataPlotOption = 0;
    int32_t allowDataTypeChange = 1;
    HWND expressionAnchor = nullptr;
    int32_t ownsAnchor = 1;
    int16_t computedColumns[10] = {};
    BGRText* pieLabelText = nullptr;
    int32_t changed = 1;
    int32_t painted = 0;
    HBITMAP picture = nullptr;
};
