/*
 * Value objects: every piece of graph data that can be shown (a category, an item's
 * value or x value, a series label, the title, an axis end, a tick) is a value of
 * one of three classes, string, number or date-time, with the text object that
 * formats it. The operations keep one slot order in the three classes, so that a
 * caller works with any value through the base.
 */
#pragma once
#include <cstdint>
#include <string>

#include "bgr_graph.h"
#include "graph/engine/object.h"
#include "host/shr/datetime.h"

class BGRText;
class BGRString;
struct HWND__;

enum BGRDataType : int32_t {
    kBGRString = 1,
    kBGRNumber = 2,
    kBGRDateTime = 3,
    kBGRDate = 4,
    kBGRTime = 5,
};

class BGRValue : public BGRObject {
public:
    BGRValue(BGRPlace place, BGRText* text) : BGRObject(place), text(text) {}
    void Destroy(int flag) override;

    virtual int16_t WriteItem(HWND__* report, int32_t row, int32_t column) = 0;
    virtual int16_t ReadItem(HWND__* report, int32_t row, int32_t column) = 0;
    // 1, 0 or -1; -1 also for values of different types.
    virtual int32_t Compare(BGRValue* other) = 0;
    // Writes the text into buffer (capacity with the terminator); *length the host
    // formatter's length, 0 without a compiled format.
    virtual int32_t Format(char16_t* buffer, int32_t capacity, int32_t* length) = 0;
    virtual int32_t SetDateTime(const TFDateTime* record) = 0;
    virtual int32_t SetDouble(const double* value) = 0;
    virtual int32_t SetText(const char16_t* text) = 0;
    virtual int32_t SetValue(BGRValue* other) = 0;
    virtual int32_t DateTimeRecord(TFDateTime** out) = 0;
    virtual int32_t GetDateTime(TFDateTime* out) = 0;
    virtual int32_t GetDouble(double* out) = 0;
    virtual int32_t GetText(const char16_t** out) = 0;
    virtual BGRValue* CloneOnto(const BGRObject& owner) = 0;
    virtual BGRValue* Clone() = 0;
    virtual int32_t Type() = 0;

    BGRText* Text() const { return text; }
    // The whole formatted text, however long.
    std::u16string FormattedText();
    // Makes the text its own and sets the display format for the value's type.
    int32_t SetFormat(const char16_t* format, bool keep);

    // Factories; each answers 0 with the new value in *out, or a negative code.
    static int32_t FromText(const BGRObject& owner, BGRText* text, const char16_t* source, BGRValue** out,
                            int32_t hint);
    static int32_t FromHostValue(const BGRObject* owner, BGRText* text, const BGRHostValue* value, BGRValue** out);
    static int32_t FromReportItem(const BGRObject* owner, BGRText* text, HWND__* report, int32_t row,
                                  int32_t column, BGRValue** out);

protected:
    // Makes sure the text formats values of `type`: a borrowed text of another type is
    // replaced by the value's own copy set for the type.
    void FitTextTo(int32_t type);
    void CopyCommonInto(BGRValue* clone) const;
    void RefreshFromItem();

    int32_t ownsText = 0;
    BGRText* text;
    HWND__* report = nullptr;
    int32_t row = 0;
    int16_t column = 0;
    int32_t bound = 0;
};

class BGRStringValue : public BGRValue {
public:
    BGRStringValue(BGRPlace place, BGRText* text, const char16_t* source);
    void Destroy(int flag) override;
    int16_t WriteItem(HWND__* report, int32_t row, int32_t column) override;
    int16_t ReadItem(HWND__* report, int32_t row, int32_t column) override;
    int32_t Compare(BGRValue* other) override;
    int32_t Format(char16_t* buffer, int32_t capacity, int32_t* length) override;
    int32_t SetDateTime(const TFDateTime*) override { return -1; }
    int32_t SetDouble(const double*) override { return -1; }
    int32_t SetText(const char16_t* source) override;
    int32_t SetValue(BGRValue* other) override;
    int32_t DateTimeRecord(TFDateTime** out) override;
    int32_t GetDateTime(TFDateTime* out) override;
    int32_t GetDouble(double* out) override;
    int32_t GetText(const char16_t** out) override;
    BGRValue* CloneOnto(const BGRObject& owner) override;
    BGRValue* Clone() override { return CloneOnto(*this); }
    int32_t Type() override { return kBGRString; }
    // The text as held: null when the value has none (GetText would make it empty).
    const char16_t* RawText() const;

private:
    BGRString* holder;
};

class BGRNumberValue : public BGRValue {
public:
    BGRNumberValue(BGRPlace place, BGRText* text, double number);
    int16_t WriteItem(HWND__* report, int32_t row, int32_t column) override;
    int16_t ReadItem(HWND__* report, int32_t row, int32_t column) override;
    int32_t Compare(BGRValue* other) override;
    int32_t Format(char16_t* buffer, int32_t capacity, int32_t* length) override;
    int32_t SetDateTime(const TFDateTime*) override { return -1; }
    int32_t SetDouble(const double* value) override;
    int32_t SetText(const char16_t* source) override;
    int32_t SetValue(BGRValue* other) override;
    int32_t DateTimeRecord(TFDateTime** out) override;
    int32_t GetDateTime(TFDateTime* out) override;
    int32_t GetDouble(double* out) override;
    int32_t GetText(const char16_t** out) override;
    BGRValue* CloneOnto(const BGRObject& owner) override;
    BGRValue* Clone() override { return CloneOnto(*this); }
    int32_t Type() override { return kBGRNumber; }

private:
    double number;
};

class BGRDateTimeValue : public BGRValue {
public:
    // A null record gives no date and no time.
    BGRDateTimeValue(BGRPlace place, BGRText* text, const TFDateTime* record);
    int16_t WriteItem(HWND__* report, int32_t row, int32_t column) override;
    int16_t ReadItem(HWND__* report, int32_t row, int32_t column) override;
    int32_t Compare(BGRValue* other) override;
    int32_t Format(char16_t* buffer, int32_t capacity, int32_t* length) override;
    int32_t SetDateTime(const TFDateTime* record) override;
    int32_t SetDouble(const double*) override { return 0; }
    int32_t SetText(const char16_t* source) override;
    int32_t SetValue(BGRValue* other) override;
    int32_t DateTimeRecord(TFDateTime** out) override;
    int32_t GetDateTime(TFDateTime* out) override;
    int32_t GetDouble(double* out) override;
    int32_t GetText(const char16_t** out) override;
    BGRValue* CloneOnto(const BGRObject& owner) override;
    BGRValue* Clone() override { return CloneOnto(*this); }
    int32_t Type() override { return typeCode; }

    // Calendar steps by n units; 0, or -1 for hours past 128 without a date.
    int32_t AddYears(int32_t n);
    int32_t AddMonths(int32_t n);
    int32_t AddDays(int32_t n);
    int32_t AddHours(int32_t n);
    int32_t AddMinutes(int32_t n);
    int32_t AddSeconds(int32_t n);
    int32_t AddMicroseconds(int64_t n);
    // Steps by n of unit 1 years .. 7 microseconds.
    int32_t AddUnits(int32_t unit, int64_t n);
    TFDateTime& Record() { return record; }
    // Reads a time, a date or a datetime text, false for none of them. A time is
    // tried first, but the host's time reader drops a date before the time, so a text
    // with both keeps its date and is a datetime.
    static bool ParseText(const char16_t* source, TFDateTime* out);
    // Sets the type code from the record's content and adjusts the format.
    void Retype();

private:
    TFDateTime record;
    int32_t typeCode = kBGRDateTime;
};
