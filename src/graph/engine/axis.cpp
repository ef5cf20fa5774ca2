/*
 * Axes: initial values, copies, data types, the range setters and the attribute
 * record (axis.h). Scaling and ticks are in axis_scaling.cpp, positions in
 * axis_position.cpp.
 */
#include "graph/engine/axis.h"

#include <cstring>

#include "graph/engine/graph.h"

BGRAxis::BGRAxis(BGRPlace place, BGRGraph* owner, int32_t axisKind)
    : BGRStyledObject(place, owner->painterContext, owner->Style()), graph(owner), kind(axisKind) {
    // The axis texts and the label get separate copies of the graph's default text, so changing
    // the font or alignment of one leaves the other alone.
    axisText = owner->defaultText->CopyInto(place, owner->painterContext, owner->Style());
    BGRText* labelText = owner->defaultText->CopyInto(place, owner->painterContext, owner->Style());
    label = Make<BGRStringValue>(labelText, u"");
    static_cast<BGRStringValue*>(label)->Text();
    // Init must run after axisText is made, because it ends by setting that text's data type.
    Init();
}

void BGRAxis::Destroy(int flag) {
    DropRangeValues();
    bgrDestroy(tick);
    if (labels) {
        // The list counts from 1, and its entries are destroyed before the list that holds them.
        for (int32_t i = labels->Count(); i >= 1; --i) bgrDestroy(labels->At(i));
        bgrDestroy(labels);
    }
    if (label) {
        // The text is fetched while the label still exists, because it is destroyed separately and
        // could not be reached through the label afterwards.
        BGRText* labelText = label->Text();
        bgrDestroy(label);
        bgrDestroy(labelText);
    }
    if (ownsAxisText) bgrDestroy(axisText);
    tick = nullptr;
    labels = nullptr;
    label = nullptr;
    axisText = nullptr;
    BGRStyledObject::Destroy(flag);
}

// The defaults depend on the kind: kind 2 starts as a number axis from 0 to 100 with an origin
// line, while the others start as string axes from 0 to 0 without one. Line style 5 means no line,
// so the secondary, grid and drop lines start switched off.
void BGRAxis::Init() {
    autoscale = 1;
    minimum = 0;
    maximum = kind == 2 ? 100 : 0;
    majorStep = minorStep = roundTo = 0;
    majorDivisions = minorDivisions = effectiveDivisions = 0;
    valueType = scaleType = 0;
    frame = primaryLine = 0;
    secondaryLine = majorGridLine = minorGridLine = dropLines = 5;
    originLine = kind == 2 ? 0 : 5;
    majorTic = 2;
    minorTic = 0;
    shadeBackEdge = kind == 1 ? 1 : 0;
    dataType = kind == 2 ? kBGRNumber : kBGRString;
    // Unit 8 goes with numbers and 9 with strings, the same pairs that SetRoundToUnit accepts.
    roundToUnit = dataType == kBGRNumber ? 8 : 9;
    labelKind = int16_t(5 + kind);
    axisText->SetDataType(dataType);
}

void BGRAxis::DropRangeValues() {
    bgrDestroy(minValue);
    bgrDestroy(maxValue);
    // With both pointers cleared, the range can be dropped again or refilled without destroying
    // the same value twice.
    minValue = maxValue = nullptr;
}

// The constructor has already given the new axis default texts and an empty label, so these are
// destroyed and replaced by copies of this axis's own, made with the target's context and style.
// The tick and label lists are not carried over.
BGRAxis* BGRAxis::CopyInto(BGRGraph* target) const {
    auto* copy = target->Make<BGRAxis>(target, kind);
    bgrDestroy(copy->axisText);
    copy->axisText = axisText->CopyInto(target->Place(), target->painterContext, target->Style());
    copy->ownsAxisText = 1;
    BGRText* oldLabelText = copy->label->Text();
    bgrDestroy(copy->label);
    bgrDestroy(oldLabelText);
    BGRText* labelText = label->Text()->CopyInto(target->Place(), target->painterContext, target->Style());
    const char16_t* labelString = nullptr;
    label->GetText(&labelString);
    copy->label = target->Make<BGRStringValue>(labelText, labelString);
    copy->autoscale = autoscale;
    copy->minimum = minimum;
    copy->maximum = maximum;
    copy->majorStep = majorStep;
    copy->minorStep = minorStep;
    copy->roundTo = roundTo;
    copy->majorDivisions = majorDivisions;
    copy->minorDivisions = minorDivisions;
    copy->effectiveDivisions = effectiveDivisions;
    copy->valueType = valueType;
    copy->scaleType = scaleType;
    copy->frame = frame;
    copy->primaryLine = primaryLine;
    copy->secondaryLine = secondaryLine;
    copy->majorGridLine = majorGridLine;
    copy->minorGridLine = minorGridLine;
    copy->dropLines = dropLines;
    copy->originLine = originLine;
    copy->majorTic = majorTic;
    copy->minorTic = minorTic;
    copy->majorTicLength = majorTicLength;
    copy->minorTicLength = minorTicLength;
    copy->shadeBackEdge = shadeBackEdge;
    // Assigned directly and not through SetDataType, which would reset the target graph and drop
    // the range.
    copy->dataType = dataType;
    copy->labelEveryN = labelEveryN;
    copy->roundToUnit = roundToUnit;
    copy->stepUnit = stepUnit;
    if (minValue) copy->minValue = minValue->CloneOnto(*copy);
    if (maxValue) copy->maxValue = maxValue->CloneOnto(*copy);
    return copy;
}

// The type that a request for type 0 stands for in Takes and SetDataType. Kind 1 depends on the
// graph, since only a scatter graph measures numbers along it.
int32_t BGRAxis::DefaultDataType() const {
    if (kind == 0) return kBGRString;
    if (kind == 1) return graph->baseType == kBGRScatter ? kBGRNumber : kBGRString;
    return kBGRNumber;
}

// Kind 0 takes strings only. Kind 1 takes every type, except strings on a scatter graph. Kind 2
// never takes strings, and on a pie or stacked graph it takes numbers only, so a date type is
// refused there. The range test relies on the type constants running from kBGRString to kBGRTime.
bool BGRAxis::Takes(int32_t type) const {
    if (type == 0) type = DefaultDataType();
    if (type < kBGRString || type > kBGRTime) return false;
    if (kind == 0) return type == kBGRString;
    if (kind == 1) return !(graph->baseType == kBGRScatter && type == kBGRString);
    if (type == kBGRString) return false;
    if (graph->baseType == kBGRPie || graph->stacked) return type == kBGRNumber;
    return true;
}

// Answers 0 when the type changed, 1 when the axis already had it and -1 when Takes refuses it; in
// the last two cases nothing is touched.
int32_t BGRAxis::SetDataType(int32_t type) {
    if (type == 0) type = DefaultDataType();
    if (type == dataType) return 1;
    if (!Takes(type)) return -1;
    dataType = type;
    graph->Reset(kind == 0 ? 1 : kind == 1 ? 2 : 3);
    // The old unit may not suit the new type: 5 is valid for date-times but not for dates. The
    // date and time types therefore restart at 0, which SetRoundToUnit accepts for every type.
    roundToUnit = type == kBGRString ? 9 : type == kBGRNumber ? 8 : 0;
    // A text the axis does not own is left as it is: the new type goes onto a copy, and the flag
    // makes Destroy free that copy.
    if (!ownsAxisText) {
        axisText = axisText->CopyInto(Place(), painter, axisText->Style());
        ownsAxisText = 1;
    }
    axisText->SetDataType(type);
    // The stored bounds are values of the former type and cannot limit data of the new one. The
    // numeric minimum and maximum are kept.
    DropRangeValues();
    return 0;
}

// Zero fits every type. Dates take units 1 to 3, times 4 to 7, and date-times both groups. Unit 5
// on a date axis thus answers -1 and leaves the current unit in place.
int32_t BGRAxis::SetRoundToUnit(int32_t unit) {
    bool fits = unit == 0;
    switch (dataType) {
    case kBGRString: fits = fits || unit == 9; break;
    case kBGRNumber: fits = fits || unit == 8; break;
    case kBGRDateTime: fits = fits || (unit >= 1 && unit <= 7); break;
    case kBGRDate: fits = fits || (unit >= 1 && unit <= 3); break;
    case kBGRTime: fits = fits || (unit >= 4 && unit <= 7); break;
    }
    if (!fits) return -1;
    roundToUnit = unit;
    return 0;
}

bool BGRAxis::IsNumberAxis() const {
    return dataType == kBGRNumber && (kind == 2 || (kind == 1 && graph->baseType == kBGRScatter));
}

// The negated test refuses NaN as well as a value equal to the maximum. The order of calls matters
// when moving a range: from 0 to 100, SetMin(200) answers -1, while SetMax(300) followed by
// SetMin(200) works, as does a single SetRange.
int32_t BGRAxis::SetMin(double value) {
    if (dataType != kBGRNumber) return 1;
    if (!(value < maximum)) return -1;
    minimum = value;
    return 0;
}

int32_t BGRAxis::SetMax(double value) {
    if (dataType != kBGRNumber) return 1;
    if (!(value > minimum)) return -1;
    maximum = value;
    return 0;
}

// The new bounds are compared only with each other, so the range can jump past the current one in
// a single call.
int32_t BGRAxis::SetRange(double low, double high) {
    if (dataType != kBGRNumber) return 1;
    if (!(low < high)) return -1;
    minimum = low;
    maximum = high;
    return 0;
}

// A missing bound counts as open and passes; two equal bounds do not.
bool BGRAxis::Increasing(BGRValue* low, BGRValue* high) const {
    return !low || !high || low->Compare(high) < 0;
}

int32_t BGRAxis::StoreDateTime(BGRValue*& slot, const TFDateTime* value) {
    if (!value) return -1;
    BGRValue* made = nullptr;
    try {
        made = Make<BGRDateTimeValue>(axisText, value);
    } catch (const std::bad_alloc&) {
        return -10;
    }
    // The old bound goes only after the new one exists, so a failed allocation answers -10 with
    // the slot unchanged.
    bgrDestroy(slot);
    slot = made;
    return 0;
}

// Text that cannot be read as the axis's data type leaves the slot as it was, since the old value
// is destroyed only after the conversion succeeds.
int32_t BGRAxis::StoreText(BGRValue*& slot, const char16_t* text) {
    BGRValue* made = nullptr;
    if (BGRValue::FromText(*this, axisText, text, &made, dataType) != 0) return -1;
    bgrDestroy(slot);
    slot = made;
    return 0;
}

int32_t BGRAxis::SetMinText(const char16_t* text) {
    if (dataType == kBGRNumber) {
        // The probe only converts the text to a number. Its own error code is passed on, and
        // SetMin then applies the check against the maximum.
        BGRNumberValue probe(Place(), nullptr, 0);
        if (!text) return -1;
        if (const int32_t r = probe.SetText(text)) return r;
        double v = 0;
        probe.GetDouble(&v);
        return SetMin(v);
    }
    if (dataType < kBGRDateTime) return 1;
    // StoreText overwrites the bound before it can be compared with the other one, so a clone is
    // kept to put back if the order turns out wrong.
    BGRValue* previous = minValue ? minValue->Clone() : nullptr;
    if (StoreText(minValue, text) != 0) {
        bgrDestroy(previous);
        return -1;
    }
    if (!Increasing(minValue, maxValue)) {
        bgrDestroy(minValue);
        minValue = previous;
        return -1;
    }
    bgrDestroy(previous);
    return 0;
}

int32_t BGRAxis::SetMaxText(const char16_t* text) {
    if (dataType == kBGRNumber) {
        BGRNumberValue probe(Place(), nullptr, 0);
        if (!text) return -1;
        if (const int32_t r = probe.SetText(text)) return r;
        double v = 0;
        probe.GetDouble(&v);
        return SetMax(v);
    }
    if (dataType < kBGRDateTime) return 1;
    BGRValue* previous = maxValue ? maxValue->Clone() : nullptr;
    if (StoreText(maxValue, text) != 0) {
        bgrDestroy(previous);
        return -1;
    }
    // The new maximum is already in its slot here, so the arguments stay low first, as in
    // SetMinText.
    if (!Increasing(minValue, maxValue)) {
        bgrDestroy(maxValue);
        maxValue = previous;
        return -1;
    }
    bgrDestroy(previous);
    return 0;
}

// The answer tells which part failed: -1 the low text, -2 the high text, -3 bounds that are equal
// or reversed. A string axis answers 1.
int32_t BGRAxis::SetRangeText(const char16_t* low, const char16_t* high) {
    if (dataType == kBGRNumber) {
        BGRNumberValue a(Place(), nullptr, 0), b(Place(), nullptr, 0);
        if (!low || a.SetText(low) != 0) return -1;
        if (!high || b.SetText(high) != 0) return -2;
        double lo = 0, hi = 0;
        a.GetDouble(&lo);
        b.GetDouble(&hi);
        return lo < hi ? SetRange(lo, hi) : -3;
    }
    if (dataType < kBGRDateTime) return 1;
    // Both bounds are built in locals, so the current range survives any failure. Each early
    // return has to destroy what was built so far; on success the axis takes both over.
    BGRValue *lo = nullptr, *hi = nullptr;
    if (BGRValue::FromText(*this, axisText, low, &lo, dataType) != 0) return -1;
    if (BGRValue::FromText(*this, axisText, high, &hi, dataType) != 0) {
        bgrDestroy(lo);
        return -2;
    }
    if (lo->Compare(hi) >= 0) {
        bgrDestroy(lo);
        bgrDestroy(hi);
        return -3;
    }
    DropRangeValues();
    minValue = lo;
    maxValue = hi;
    return 0;
}

int32_t BGRAxis::SetMinDateTime(const TFDateTime* value) {
    if (dataType < kBGRDateTime) return 1;
    // The probe exists only for the comparison. Since the order is checked before anything is
    // stored, no old bound has to be put back as in SetMinText.
    BGRDateTimeValue probe(Place(), nullptr, value);
    if (!value || (maxValue && probe.Compare(maxValue) >= 0)) return -1;
    return StoreDateTime(minValue, value);
}

int32_t BGRAxis::SetMaxDateTime(const TFDateTime* value) {
    if (dataType < kBGRDateTime) return 1;
    BGRDateTimeValue probe(Place(), nullptr, value);
    if (!value || (minValue && minValue->Compare(&probe) >= 0)) return -1;
    return StoreDateTime(maxValue, value);
}

int32_t BGRAxis::SetRangeDateTime(const TFDateTime* low, const TFDateTime* high) {
    if (dataType < kBGRDateTime) return 1;
    if (!low) return -1;
    if (!high) return -2;
    BGRDateTimeValue a(Place(), nullptr, low), b(Place(), nullptr, high);
    // The bounds are checked against each other and not against the stored ones, so a range wholly
    // outside the current one is accepted.
    if (a.Compare(&b) >= 0) return -3;
    if (const int32_t r = StoreDateTime(minValue, low)) return r;
    return StoreDateTime(maxValue, high);
}

bool BGRAxis::MinText(char16_t* buffer, int32_t capacity) {
    // The buffer is emptied first, so a date axis without a minimum answers true with empty text.
    // A string axis answers false.
    if (capacity > 0) buffer[0] = 0;
    if (dataType == kBGRNumber) {
        BGRFormatNumberGeneral(buffer, capacity, minimum);
        return true;
    }
    if (dataType < kBGRDateTime) return false;
    int32_t n = 0;
    if (minValue) minValue->Format(buffer, capacity, &n);
    return true;
}

bool BGRAxis::MaxText(char16_t* buffer, int32_t capacity) {
    if (capacity > 0) buffer[0] = 0;
    if (dataType == kBGRNumber) {
        BGRFormatNumberGeneral(buffer, capacity, maximum);
        return true;
    }
    if (dataType < kBGRDateTime) return false;
    int32_t n = 0;
    if (maxValue) maxValue->Format(buffer, capacity, &n);
    return true;
}

int32_t BGRAxis::SetLabelText(const char16_t* text) {
    // Null clears the label. The graph is marked changed whatever SetText answers.
    const int32_t answer = label->SetText(text ? text : u"");
    graph->MarkChanged();
    return answer;
}

const char16_t* BGRAxis::LabelText() {
    const char16_t* text = nullptr;
    label->GetText(&text);
    return text;
}

int32_t BGRAxis::GetValues(BGRAxisValues* r) {
    // Fields not filled below stay zero. An autoscaled axis therefore reports a range of 0 to 0,
    // even if it still holds bounds of its own.
    std::memset(r, 0, sizeof *r);
    r->label = LabelText();
    r->autoscale = autoscale;
    if (!autoscale && dataType == kBGRNumber) {
        r->minimum = minimum;
        r->maximum = maximum;
    }
    r->roundTo = roundTo;
    r->majorDivisions = majorDivisions;
    r->minorDivisions = minorDivisions;
    r->valueType = valueType;
    r->scaleType = scaleType;
    r->frame = frame;
    r->primaryLine = primaryLine;
    r->secondaryLine = secondaryLine;
    r->majorGridLine = majorGridLine;
    r->minorGridLine = minorGridLine;
    r->dropLines = dropLines;
    r->originLine = originLine;
    r->majorTic = majorTic;
    r->minorTic = minorTic;
    r->shadeBackEdge = shadeBackEdge;
    axisText->GetDisplayAttributes(&r->text);
    label->Text()->GetDisplayAttributes(&r->labelText);
    r->dataType = dataType;
    r->roundToUnit = roundToUnit;
    r->labelEveryN = labelEveryN;
    if (!autoscale && dataType >= kBGRDateTime) {
        TFDateTime d{};
        // The bytes are copied as they are, so the record's field must have the layout of a
        // TFDateTime. A missing bound leaves its field zero.
        if (minValue && minValue->GetDateTime(&d) == 0) std::memcpy(&r->minimumDateTime, &d, sizeof d);
        if (maxValue && maxValue->GetDateTime(&d) == 0) std::memcpy(&r->maximumDateTime, &d, sizeof d);
    }
    return 0;
}

int32_t BGRAxis::SetValues(const BGRAxisValues* r) {
    autoscale = r->autoscale;
    minimum = 0;
    maximum = 0;
    DropRangeValues();
    const int32_t type = r->dataType;
    if (!autoscale) {
        // The type comes from the record because dataType still holds the old one until
        // SetDataType runs below. Type 0 is resolved here by the same rule as in DefaultDataType.
        const bool numeric = type == kBGRNumber ||
                             (type == 0 && (kind == 2 || (kind == 1 && graph->baseType == kBGRScatter)));
        if (numeric) {
            minimum = r->minimum;
            maximum = r->maximum;
        } else if (type >= kBGRDateTime && type <= kBGRTime) {
            TFDateTime lo{}, hi{};
            std::memcpy(&lo, &r->minimumDateTime, sizeof lo);
            std::memcpy(&hi, &r->maximumDateTime, sizeof hi);
            minValue = Make<BGRDateTimeValue>(axisText, &lo);
            maxValue = Make<BGRDateTimeValue>(axisText, &hi);
        }
    }
    roundTo = r->roundTo;
    labelEveryN = r->labelEveryN;
    majorDivisions = r->majorDivisions;
    minorDivisions = r->minorDivisions;
    valueType = r->valueType;
    scaleType = r->scaleType;
    frame = r->frame;
    primaryLine = r->primaryLine;
    secondaryLine = r->secondaryLine;
    majorGridLine = r->majorGridLine;
    minorGridLine = r->minorGridLine;
    dropLines = r->dropLines;
    originLine = r->originLine;
    majorTic = r->majorTic;
    minorTic = r->minorTic;
    shadeBackEdge = r->shadeBackEdge;
    // The range just taken stays: the data type's change empties only the data.
    const double keptMin = minimum, keptMax = maximum;
    BGRValue *keptLow = minValue, *keptHigh = maxValue;
    // SetDataType drops whatever bounds the axis holds when the type changes. Emptying the
    // pointers first keeps it from destroying the new bounds, which are put back afterwards.
    minValue = maxValue = nullptr;
    SetDataType(type);
    minimum = keptMin;
    maximum = keptMax;
    minValue = keptLow;
    maxValue = keptHigh;
    // This has to follow SetDataType, which resets the unit and decides which units fit. A unit
    // that does not fit is ignored, so a string axis turned into a number axis with unit 3 keeps
    // 8.
    SetRoundToUnit(r->roundToUnit);
    label->SetText(r->label ? r->label : u"");
    if (!ownsAxisText) {
        axisText = axisText->CopyInto(Place(), painter, axisText->Style());
        ownsAxisText = 1;
    }
    // The member is passed, not the record's type, because by now a type 0 has been replaced by
    // the actual one.
    axisText->SetDisplayAttributes(&r->text, dataType);
    label->Text()->SetDisplayAttributes(&r->labelText, kBGRString);
    return 0;
}

// Bar graphs swap the directions of kinds 1 and 2, so the two branches below mirror each other.
// The upright axis gets a label turned by 900, which is 90 degrees in the tenths that lfEscapement
// counts.
void BGRAxis::DefaultTextLayout() {
    BGRText* labelText = label->Text();
    const bool bar = graph->baseType == kBGRBar;
    labelText->horizontalAlignment = 1;
    if (kind == 0) {
        labelText->verticalAlignment = 0;
        labelText->Font().lfEscapement = 0;
        axisText->SetDataType(kBGRString);
        return;
    }
    if (kind == 1) {
        if (bar) {
            labelText->verticalAlignment = 2;
            labelText->Font().lfEscapement = 900;
            axisText->horizontalAlignment = 2;
            axisText->verticalAlignment = 2;
        } else {
            labelText->verticalAlignment = 0;
            labelText->Font().lfEscapement = 0;
            axisText->horizontalAlignment = 1;
            axisText->verticalAlignment = 0;
        }
        if (graph->baseType == kBGRScatter) {
            // The type is set directly, so the graph's data is not reset as it would be by
            // SetDataType.
            dataType = kBGRNumber;
            maximum = 100;
            majorDivisions = 0;
            originLine = 0;
        } else {
            dataType = kBGRString;
        }
        roundToUnit = dataType == kBGRNumber ? 8 : 9;
        axisText->SetDataType(dataType);
        return;
    }
    // Kind 2 returns to numbers whatever type it held before, dates included.
    dataType = kBGRNumber;
    axisText->SetDataType(kBGRNumber);
    if (bar) {
        labelText->verticalAlignment = 0;
        labelText->Font().lfEscapement = 0;
        axisText->horizontalAlignment = 1;
        axisText->verticalAlignment = 0;
    } else {
        labelText->verticalAlignment = 2;
        labelText->Font().lfEscapement = 900;
        axisText->horizontalAlignment = 2;
        axisText->verticalAlignment = 2;
    }
}
