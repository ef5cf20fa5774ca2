/*
 * An axis of a graph (series, category or value axis): range, divisions, scale,
 * line and tick styles, data type and texts, with the automatic choice of range and
 * step for numeric and date-time data, the sequence of ticks, and the mapping of a
 * value to a position along the axis.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "bgr_graph.h"
#include "graph/engine/ptr_list.h"
#include "graph/engine/styled_object.h"
#include "host/shr/datetime.h"

struct BGRGraph;
class BGRText;
class BGRValue;

// At most this many major ticks on an axis; a step that gives more is widened.
constexpr int64_t kBGRMaxMajorTicks = 1000;

class BGRAxis : public BGRStyledObject {
public:
    BGRAxis(BGRPlace place, BGRGraph* graph, int32_t kind);
    void Destroy(int flag) override;
    virtual int32_t ClickedKind() { return 9 + kind; }

    // The initial values of the kind.
    void Init();
    BGRAxis* CopyInto(BGRGraph* target) const;

    // 1 unchanged, -1 refused, else 0 after emptying the graph's data of the axis.
    int32_t SetDataType(int32_t type);
    // Whether the axis takes data of the type (0: the default of the axis).
    bool Takes(int32_t type) const;
    int32_t DefaultDataType() const;
    int32_t SetRoundToUnit(int32_t unit);
    int32_t SetMin(double value);
    int32_t SetMax(double value);
    int32_t SetRange(double low, double high);
    int32_t SetMinText(const char16_t* text);
    int32_t SetMaxText(const char16_t* text);
    int32_t SetRangeText(const char16_t* low, const char16_t* high);
    int32_t SetMinDateTime(const TFDateTime* value);
    int32_t SetMaxDateTime(const TFDateTime* value);
    int32_t SetRangeDateTime(const TFDateTime* low, const TFDateTime* high);
    // The end as text into buffer (capacity with terminator); false for other types.
    bool MinText(char16_t* buffer, int32_t capacity);
    bool MaxText(char16_t* buffer, int32_t capacity);
    int32_t SetLabelText(const char16_t* text);
    const char16_t* LabelText();

    int32_t GetValues(BGRAxisValues* record);
    int32_t SetValues(const BGRAxisValues* record);

    // Chooses range and step from the data minimum and maximum (either may be null).
    int32_t Scale(BGRValue* dataMinimum, BGRValue* dataMaximum);
    // The major ticks of a numeric or date-time axis after Scale, in order; -1 when
    // the axis has no ticks to step.
    int32_t TickValues(std::vector<double>* numbers, std::vector<TFDateTime>* dateTimes);

    int32_t ValueToPosition(int32_t p1, int32_t p2, double value) const;
    double ValueToPositionExact(int32_t p1, int32_t p2, double value) const;
    int32_t DateTimeToPosition(int32_t p1, int32_t p2, BGRValue* value) const;
    static int32_t LogMinorPosition(int32_t p1, int32_t p2, int32_t k);
    // The from and to of a tick of kind (0 none, 1 inside, 2 outside, 3 straddle).
    static void TicExtent(int32_t kind, int32_t length, int32_t position, int32_t direction, int32_t* from,
                          int32_t* to);
    void DefaultTextLayout();
    bool IsNumberAxis() const;

    BGRGraph* graph;
    int32_t kind;
    BGRValue* label = nullptr;
    int32_t autoscale = 1;
    double minimum = 0, maximum = 0;
    double majorStep = 0, minorStep = 0;
    double roundTo = 0;
    int16_t majorDivisions = 0, minorDivisions = 0, effectiveDivisions = 0;
    int32_t valueType = 0, scaleType = 0;
    int32_t frame = 0, primaryLine = 0, secondaryLine = 5, majorGridLine = 5, minorGridLine = 5, dropLines = 5,
            originLine = 5;
    int32_t majorTic = 2, minorTic = 0;
    int32_t majorTicLength = 0, minorTicLength = 0;
    int32_t shadeBackEdge = 0;
    int32_t dataType = 1;
    BGRText* axisText = nullptr;
    int32_t ownsAxisText = 1;
    BGRList<BGRValue>* labels = nullptr;
    BGRValue* tick = nullptr;
    int16_t labelKind = 0, labelColumn = 0;
    int32_t labelCounter = 0;
    BGRValue* minValue = nullptr;
    BGRValue* maxValue = nullptr;
    int16_t labelEveryN = 0;
    int32_t roundToUnit = 9;
    int32_t stepUnit = 0;

private:
    double Transform(double v) const;
    double Inverse(double v) const;
    int32_t ScaleNumbers(BGRValue* dataMinimum, BGRValue* dataMaximum);
    int32_t ScaleDateTimes(BGRValue* dataMinimum, BGRValue* dataMaximum);
    void DropRangeValues();
    int32_t StoreDateTime(BGRValue*& slot, const TFDateTime* value);
    int32_t StoreText(BGRValue*& slot, const char16_t* text);
    bool Increasing(BGRValue* low, BGRValue* high) const;
};
