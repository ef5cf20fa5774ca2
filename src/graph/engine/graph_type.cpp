/*
 * Graph types with the defaults each brings, the initial settings, the default
 * display expressions, and sample and test data (graph.h).
 */
#include "graph/engine/graph.h"

#include "base/message_lookup.h"
#include "graph/draw/drawing.h"
#include "graph/engine/colour_value.h"
#include "graph/engine/expression_report.h"
#include "graph/engine/painter_context.h"

namespace {

// Applies a graph's type and fills graphs with made-up data. SetType records the type and its base
// type, sets the graph's defaults, then those of the series, which read the new base type. It ends
// by making sample data afresh if the graph shows any. sampleMode links the two halves:
// CreateSampleData records which kind it made, and RegenerateSampleData asks for that kind again.
// InitialSettings goes through SetType too, then resets titles, sorting and display expressions.
constexpr double kValues[3][5] = {
    {250, 150, 200, 130, 100}, {500, 450, 300, 200, 175}, {689, 721, 823, 893, 949}};
// One row of x values per series; graphs other than scatter use row 0 for every series, so that
// their series share the same five categories.
constexpr double kScatterX[3][5] = {{10, 20, 30, 40, 50}, {10, 45, 30, 62, 17}, {82, 52, 12, 61, 32}};

std::u16string message(int id) {
    // Zero-filled, so a load that writes nothing yields an empty string.
    char16_t buffer[1024] = {};
    tfLoadString(int16_t(id), buffer, 1024);
    return buffer;
}

TFDateTime sampleDate(int year, int month, int hour, int32_t type) {
    TFDateTime d{};
    zvshrDateTimeMake(&d, year, month, 1, hour, 0, 0, 0);
    // A date alone has its hour nulled and a time alone its year; a date-time keeps both.
    if (type == kBGRDate) d.hour = TF_TIME_NULL_HOUR;
    if (type == kBGRTime) d.year = TF_DATE_NULL_YEAR;
    return d;
}

}  // namespace

// Several types share a base, such as 14 with 12 and 16 with 11; a type outside the table gives
// -1.
int32_t BGRBaseTypeOf(int32_t type) {
    static constexpr int32_t bases[17] = {0, 1, 1, 1, 1, 1, 6, 6, 6, 6, 6, 11, 12, 13, 12, 0, 11};
    return type >= 0 && type <= kBGRLastType ? bases[type] : -1;
}

// Reads graphType and baseType, so both must be set first.
void BGRGraph::ApplyTypeDefaults() {
    const int32_t t = graphType;
    threeD = t == 2 || t == 7 || t == 14 || t == 15 || t == 16;
    stacked = t == 4 || t == 5 || t == 9 || t == 10;
    threeDObjects = t == 3 || t == 5 || t == 8 || t == 10;
    elevation = t == 14 ? -60 : 20;
    rotation = -20;
    perspective = t == 14 ? 1 : 2;
    depth = t == 14 ? 0.5 : 1.0;
    if (t == 11) nullDataPlotOption = 0;
    legend->text->SetExpression(message(baseType == kBGRPie ? 3510 : 3508).c_str());
    seriesAxis->DefaultTextLayout();
    categoryAxis->DefaultTextLayout();
    valueAxis->DefaultTextLayout();
}

int32_t BGRGraph::SetType(int32_t type, bool testData) {
    // A type outside the table is refused: it would index the base-type and
    // defaults tables past their end.
    if (type < 0 || type > kBGRLastType) return -1;
    if (type == graphType) return 1;
    MarkChanged();
    BGRDestroyExpressionAnchor(this);
    // Only a change to or from scatter resets the category format; other changes of type keep it.
    const bool scatterChange = (type == 13) != (graphType == 13);
    if (scatterChange) categoryAxis->axisText->SetFormat(message(1006).c_str(), 0, true);
    graphType = type;
    baseType = BGRBaseTypeOf(type);
    ApplyTypeDefaults();
    for (int32_t s = 1; s <= SeriesCount(); ++s) SeriesAt(s)->ApplyTypeDefaults(s);
    // Test data replaces whatever the graph holds; otherwise only sample data is remade, and a
    // graph whose sampleMode is not 1 to 3 keeps its series.
    if (testData)
        CreateSampleData(false, true);
    else
        RegenerateSampleData();
    return 0;
}

std::u16string BGRGraph::DefaultExpression(int32_t index) const {
    static constexpr int kDefaults[10] = {0, 3501, 3502, 3503, 3504, 3505, 3506, 3507, 0, 3509};
    if (index < 1 || index > 9) return {};
    // The text at index 8 depends on the base type, so its table entry is not read.
    return message(index == 8 ? (baseType == kBGRPie ? 3510 : 3508) : kDefaults[index]);
}

void BGRGraph::DefaultExpressions(bool reset) {
    for (int32_t index = 1; index <= 9; ++index) {
        BGRText* text = TextObject(index);
        // Without reset, a text that already has an expression keeps it.
        if (!text || (!reset && *text->Expression())) continue;
        text->SetExpression(DefaultExpression(index).c_str());
    }
}

void BGRGraph::InitialSettings() {
    const bool wasShown = legend->position != 0;
    // -1 matches no type, so SetType cannot stop early at its equality test when the graph already
    // has type 6.
    graphType = -1;
    SetType(6, false);
    // A hidden legend, position 0, stays hidden.
    if (wasShown) legend->position = baseType == kBGRPie ? 1 : 4;
    overlap = 0;
    gap = 1.0;
    border = 1;
    const std::u16string none = message(1008);
    title->SetText(none.c_str());
    seriesAxis->label->SetText(none.c_str());
    categoryAxis->label->SetText(none.c_str());
    valueAxis->label->SetText(none.c_str());
    seriesSort = 1;
    categories->SetSort(1);
    DefaultExpressions(true);
    pieLabelText->OwnStyle()->background.Set(kBGRTransparent);
    pieLabelText->horizontalAlignment = 0;
    pieLabelText->verticalAlignment = 1;
}

void BGRGraph::RegenerateSampleData() {
    if (sampleMode == 1) CreateSampleData(false, true);
    else if (sampleMode == 2) CreateSampleData(false, false);
    else if (sampleMode == 3) CreateSampleData(true, false);
}

int32_t BGRGraph::CreateSampleData(bool several, bool test) {
    BGRForgetDrawing(this);
    if (SeriesCount()) MarkChanged();
    // Counting down means that a removal cannot shift a position still to be visited.
    for (int32_t s = SeriesCount(); s >= 1; --s) DestroySeries(s);
    categories->Clear();
    const int32_t seriesCount = test ? (baseType == kBGRPie ? 1 : 3) : (several ? 3 : 1);
    static const char16_t* const testNames[3] = {u"Unix", u"Mac", u"Windows"};
    const int32_t keptMode = sampleMode;
    // Held at 0 while the series are made; a failure below puts the old mode back, and success
    // records the new one.
    sampleMode = 0;
    for (int32_t s = 0; s < seriesCount; ++s) {
        const std::u16string name = test ? std::u16string(testNames[s]) : message(3608 + s);
        const int32_t position = CreateSeries(name.c_str(), 0);
        if (position < 0) {
            sampleMode = keptMode;
            return position;
        }
        BGRSeries* target = SeriesAt(position);
        const int32_t categoryType = categoryAxis->dataType, valueTypeCode = valueAxis->dataType;
        BGRText* categoryText = categoryAxis->axisText;
        BGRText* valueText = valueAxis->axisText;
        for (int32_t k = 0; k < 5; ++k) {
            BGRValue* category = nullptr;
            if (categoryType == kBGRNumber) {
                category = Make<BGRNumberValue>(categoryText, baseType == kBGRScatter ? kScatterX[s][k] : kScatterX[0][k]);
            } else if (categoryType >= kBGRDateTime) {
                const bool scatter = baseType == kBGRScatter;
                // For k = 4 this gives May 1995 at hour 12; in a scatter graph the third series
                // gets May 1997 at hour 14.
                const TFDateTime d = sampleDate(1995 + (scatter ? s : 0), k + 1, 8 + (scatter ? s : 0) + k, categoryType);
                category = Make<BGRDateTimeValue>(categoryText, &d);
            } else {
                const char16_t letter[2] = {char16_t(u'A' + k), 0};
                category = Make<BGRStringValue>(categoryText, letter);
            }
            // The series takes the value, made in its place.
            BGRValue* value = nullptr;
            if (valueTypeCode >= kBGRDateTime) {
                const TFDateTime d = sampleDate(1995 + s, k + 1, 8 + s + k, valueTypeCode);
                value = target->Make<BGRDateTimeValue>(valueText, &d);
            } else {
                value = target->Make<BGRNumberValue>(valueText, kValues[s][k]);
            }
            // Position 0 with insertion rules finds or adds the category, so later series reuse
            // the first one's five; in a scatter graph it appends.
            target->PlaceItem(0, category, value, true);
            // PlaceItem takes over the value but not the category, which is still this loop's to
            // destroy.
            bgrDestroy(category);
        }
    }
    // 1 is test data, 2 one series and 3 several, the codes RegenerateSampleData reads.
    sampleMode = test ? 1 : several ? 3 : 2;
    return 0;
}
