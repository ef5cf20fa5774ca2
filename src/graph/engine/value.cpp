/*
 * The three value classes: string, number and date-time values with their compare,
 * format, parse, report-item and clone operations (value.h).
 */
#include "graph/engine/value.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "graph/engine/report_item_calls.h"
#include "graph/engine/string_holder.h"
#include "graph/engine/text_object.h"
#include "host/shr/display_format.h"
#include "host/shr/number_text.h"

namespace {

// Copies a narrow text into the buffer, cut to the capacity.
int32_t copyOut(char16_t* buffer, int32_t capacity, const char* text) {
    // With no room even for the terminator the buffer is left untouched.
    if (capacity < 1) return 0;
    int32_t n = 0;
    // One place is kept for the terminator: "12345" into a capacity of 4 gives "123" and returns
    // 3.
    for (; text[n] && n < capacity - 1; ++n) buffer[n] = char16_t(text[n]);
    buffer[n] = 0;
    return n;
}

int32_t length(const char16_t* text) { return bgrLength(text); }

// A number without a display format: the value + 0.5 truncated toward zero, written
// whole; beyond the 64-bit range its shortest text.
void writeRounded(double value, char16_t* buffer, int32_t capacity) {
    const double rounded = std::trunc(value + 0.5);
    // The bound lies just under 2 to the 63rd, about 9.22e18, so the cast to long long cannot
    // overflow. A NaN fails this test as well and takes the text path below.
    if (std::fabs(rounded) < 9.2e18) {
        char narrow[32];
        std::snprintf(narrow, sizeof narrow, "%lld", static_cast<long long>(rounded));
        copyOut(buffer, capacity, narrow);
        return;
    }
    char16_t text[64] = {};
    // The limit of 63 leaves the last element of the zeroed array as terminator. A failed
    // conversion gives an empty text.
    if (zvshrDoubleToRoundTripText(rounded, text, 63) < 0) text[0] = 0;
    const int32_t n = std::min(length(text), capacity - 1);
    std::memcpy(buffer, text, size_t(n) * sizeof(char16_t));
    buffer[n] = 0;
}

}  // namespace

void BGRValue::Destroy(int flag) {
    // A borrowed text belongs to someone else and is only forgotten here.
    if (ownsText) bgrDestroy(text);
    text = nullptr;
    BGRObject::Destroy(flag);
}

// Makes the text's data type match the value's. A borrowed text may serve other values, so it is
// never changed in place: the value first takes its own copy and retypes that. Without a text, or
// with one already of the type, nothing happens and no copy is made.
void BGRValue::FitTextTo(int32_t type) {
    if (!text || text->DataType() == type) return;
    if (!ownsText) {
        text = text->CopyInto(Place(), text->Painter(), text->Style());
        ownsText = 1;
    }
    // A number drops the format it was given for another type and takes the general one. Other
    // types keep their format text and have it applied again for the new type.
    if (type == kBGRNumber)
        text->AdoptFormat(u"[General]", kBGRNumber);
    else
        text->SetDataType(type);
}

// An owned text is copied so that each value can change or destroy its own; a borrowed one stays
// shared. The clone's text pointer is overwritten without being destroyed, so the clone must not
// own a text yet.
void BGRValue::CopyCommonInto(BGRValue* clone) const {
    clone->report = report;
    clone->row = row;
    clone->column = column;
    clone->bound = bound;
    if (ownsText && text) {
        clone->text = text->CopyInto(clone->Place(), text->Painter(), text->Style());
        clone->ownsText = 1;
    } else {
        clone->text = text;
        clone->ownsText = 0;
    }
}

void BGRValue::RefreshFromItem() {
    // A bound value reads its report item again before each formatting, so the output follows the
    // item and not the last stored value.
    if (bound) ReadItem(report, row, column);
}

std::u16string BGRValue::FormattedText() {
    std::u16string text(2048, u'\0');
    for (;;) {
        int32_t produced = 0;
        Format(text.data(), int32_t(text.size()), &produced);
        // The length is taken from the terminator, because formatting without a compiled format
        // leaves produced at 0.
        const size_t n = size_t(bgrLength(text.data()));
        // A text that filled the buffer may have been cut: format again with more room.
        if (n + 1 < text.size() || text.size() >= (1u << 24)) {
            text.resize(n);
            return text;
        }
        // The room grows fourfold, 2048 to 8192 to 32768 and on, until the text fits or a buffer
        // of at least 2 to the 24th characters has been tried.
        text.assign(text.size() * 4, u'\0');
    }
}

int32_t BGRValue::SetFormat(const char16_t* format, bool keep) {
    if (!text) return -1;
    // The copy is made before the format is tried, so a value whose format is refused, or only
    // checked with keep unset, still ends up owning its text.
    if (!ownsText) {
        text = text->CopyInto(Place(), text->Painter(), text->Style());
        ownsText = 1;
    }
    return text->SetFormat(format, Type(), keep);
}

// ---- strings

BGRStringValue::BGRStringValue(BGRPlace place, BGRText* text, const char16_t* source)
    : BGRValue(place, text), holder(Make<BGRString>(source)) {}

void BGRStringValue::Destroy(int flag) {
    bgrDestroy(holder);
    holder = nullptr;
    BGRValue::Destroy(flag);
}

int16_t BGRStringValue::WriteItem(HWND__* window, int32_t r, int32_t c) {
    return tfGraphSetItemString(window, r, c, holder->Text());
}

int16_t BGRStringValue::ReadItem(HWND__* window, int32_t r, int32_t c) { return holder->AssignItem(window, r, c); }

int32_t BGRStringValue::Compare(BGRValue* other) {
    // The result -1 has two meanings: this string sorts first, or the other value is null or no
    // string.
    if (!other || other->Type() != kBGRString) return -1;
    const int c = BGRString::Compare(holder->Raw(), static_cast<BGRStringValue*>(other)->holder->Raw());
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

int32_t BGRStringValue::Format(char16_t* buffer, int32_t capacity, int32_t* produced) {
    RefreshFromItem();
    *produced = 0;
    if (capacity < 1) return 0;
    buffer[0] = 0;
    // A holder without a string gives an empty text, and the display format is not applied to it.
    if (!holder->Raw()) return 0;
    const char16_t* compiled = text ? text->CompiledFormat() : nullptr;
    if (compiled) {
        zvshrFormatString(buffer, uint32_t(capacity - 1), compiled, holder->Raw(), 0, nullptr);
        *produced = length(buffer);
        return 0;
    }
    // Without a usable format the string is copied as it is and cut to fit: "abcdef" into a
    // capacity of 4 gives "abc".
    const int32_t n = std::min(holder->Length(), capacity - 1);
    std::memcpy(buffer, holder->Raw(), size_t(n) * sizeof(char16_t));
    buffer[n] = 0;
    return 0;
}

const char16_t* BGRStringValue::RawText() const { return holder->Raw(); }

int32_t BGRStringValue::SetText(const char16_t* source) {
    holder->Assign(source);
    return 0;
}

int32_t BGRStringValue::SetValue(BGRValue* other) {
    if (!other || other->Type() != kBGRString) return -1;
    holder->Assign(static_cast<BGRStringValue*>(other)->holder->Raw());
    return 0;
}

// A string cannot serve the date-time and number getters. They still set the output to a null or
// zero value before returning -1, so the caller's variable is defined either way.
int32_t BGRStringValue::DateTimeRecord(TFDateTime** out) {
    *out = nullptr;
    return -1;
}

int32_t BGRStringValue::GetDateTime(TFDateTime* out) {
    *out = tfNullDateTime();
    return -1;
}

int32_t BGRStringValue::GetDouble(double* out) {
    *out = 0;
    return -1;
}

int32_t BGRStringValue::GetText(const char16_t** out) {
    *out = holder->Text();
    return 0;
}

BGRValue* BGRStringValue::CloneOnto(const BGRObject& owner) {
    // Passing the text here is harmless, since the string constructor never copies it; the common
    // copy then decides between sharing and copying.
    auto* clone = owner.Make<BGRStringValue>(text, holder->Raw());
    CopyCommonInto(clone);
    return clone;
}

// ---- numbers

BGRNumberValue::BGRNumberValue(BGRPlace place, BGRText* text, double number) : BGRValue(place, text), number(number) {
    // If the given text is set for another data type, the value makes its own copy here and the
    // caller's text stays as it was.
    FitTextTo(kBGRNumber);
}

int16_t BGRNumberValue::WriteItem(HWND__* window, int32_t r, int32_t c) {
    return tfGraphSetItemDouble(window, r, c, number);
}

int16_t BGRNumberValue::ReadItem(HWND__* window, int32_t r, int32_t c) {
    tfGraphGetItemDouble(window, r, c, &number, 0, 0);
    return 0;
}

int32_t BGRNumberValue::Compare(BGRValue* other) {
    if (!other || other->Type() != kBGRNumber) return -1;
    double theirs = 0;
    other->GetDouble(&theirs);
    return number > theirs ? 1 : number < theirs ? -1 : 0;
}

int32_t BGRNumberValue::Format(char16_t* buffer, int32_t capacity, int32_t* produced) {
    RefreshFromItem();
    *produced = 0;
    if (capacity < 1) return 0;
    buffer[0] = 0;
    // This must follow the refresh, which can change the number. A missing text or a format that
    // does not compile leads to the rounded output below.
    const char16_t* compiled = text ? text->CompiledFormat() : nullptr;
    if (compiled) {
        zvshrFormatNumber(buffer, uint32_t(capacity - 1), compiled, number, 0, nullptr);
        *produced = length(buffer);
        return 0;
    }
    writeRounded(number, buffer, capacity);
    return 0;
}

int32_t BGRNumberValue::SetDouble(const double* value) {
    // A null pointer keeps the old number and still returns 0.
    if (value) number = *value;
    return 0;
}

int32_t BGRNumberValue::SetText(const char16_t* source) {
    const char16_t* end = nullptr;
    bool overflow = false;
    const double parsed = zvshrStrToDouble(source, &end, &overflow);
    // Returns -1 when nothing could be read, -2 when something other than blanks and tabs follows
    // the number, and -3 on overflow. The member is assigned last, so a failed call keeps the old
    // number.
    if (!end || end == source) return -1;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return -2;
    if (overflow) return -3;
    number = parsed;
    return 0;
}

int32_t BGRNumberValue::SetValue(BGRValue* other) {
    if (!other || other->Type() != kBGRNumber) return -1;
    // The type check above matters: a string or date-time value would write 0 into this number
    // while failing.
    other->GetDouble(&number);
    return 0;
}

int32_t BGRNumberValue::DateTimeRecord(TFDateTime** out) {
    *out = nullptr;
    return -1;
}

int32_t BGRNumberValue::GetDateTime(TFDateTime* out) {
    *out = tfNullDateTime();
    return -1;
}

int32_t BGRNumberValue::GetDouble(double* out) {
    *out = number;
    return 0;
}

int32_t BGRNumberValue::GetText(const char16_t** out) {
    *out = nullptr;
    return -1;
}

BGRValue* BGRNumberValue::CloneOnto(const BGRObject& owner) {
    // The null text keeps the constructor from making a fitted copy, which the common copy would
    // then overwrite and leak.
    auto* clone = owner.Make<BGRNumberValue>(nullptr, number);
    CopyCommonInto(clone);
    clone->FitTextTo(kBGRNumber);
    return clone;
}

// ---- date-times

BGRDateTimeValue::BGRDateTimeValue(BGRPlace place, BGRText* text, const TFDateTime* source)
    : BGRValue(place, text), record(source ? *source : tfNullDateTime()) {
    Retype();
}

// Derives the type code from the parts that are set: only a date, only a time, or a date-time when
// both or neither are. It must run after each change of the record, as the text is fitted to the
// same code.
void BGRDateTimeValue::Retype() {
    const bool date = !tfDateIsNull(record), time = !tfTimeIsNull(record);
    typeCode = !date && time ? kBGRTime : date && !time ? kBGRDate : kBGRDateTime;
    FitTextTo(typeCode);
}

int16_t BGRDateTimeValue::WriteItem(HWND__* window, int32_t r, int32_t c) {
    return tfGraphSetItemDateTime(window, r, c, &record);
}

int16_t BGRDateTimeValue::ReadItem(HWND__* window, int32_t r, int32_t c) {
    tfGraphGetItemDateTime(window, r, c, &record, 0, 0);
    Retype();
    return 0;
}

int32_t BGRDateTimeValue::Compare(BGRValue* other) {
    // A null value counts as type 0. The range check relies on the date-time codes lying together
    // from kBGRDateTime to kBGRTime.
    const int32_t theirType = other ? other->Type() : 0;
    if (theirType < kBGRDateTime || theirType > kBGRTime) return -1;
    TFDateTime b{};
    other->GetDateTime(&b);
    const TFDateTime& a = record;
    auto order = [](long x, long y) { return x > y ? 1 : x < y ? -1 : 0; };
    // Dates decide first. If they are equal and either side lacks a time, the values count as
    // equal: 5 March alone matches 5 March 14:00.
    if (!tfDateIsNull(a) && !tfDateIsNull(b)) {
        if (int c = order(a.year, b.year)) return c;
        if (int c = order(a.month, b.month)) return c;
        if (int c = order(a.day, b.day)) return c;
        if (tfTimeIsNull(a) || tfTimeIsNull(b)) return 0;
    }
    // Reached when a date is missing or the dates are equal and both times are set. A value
    // without a time sorts before one with a time; two without are equal.
    if (tfTimeIsNull(a) || tfTimeIsNull(b)) return order(tfTimeIsNull(a) ? 0 : 1, tfTimeIsNull(b) ? 0 : 1);
    if (int c = order(a.hour, b.hour)) return c;
    if (int c = order(a.minute, b.minute)) return c;
    if (int c = order(a.second, b.second)) return c;
    return order(long(int32_t(a.microseconds)), long(int32_t(b.microseconds)));
}

int32_t BGRDateTimeValue::Format(char16_t* buffer, int32_t capacity, int32_t* produced) {
    // Refreshing comes first because reading the item retypes the value, which can replace the
    // text and its format used below.
    RefreshFromItem();
    *produced = 0;
    if (capacity < 1) return 0;
    buffer[0] = 0;
    const char16_t* compiled = text ? text->CompiledFormat() : nullptr;
    if (compiled) {
        zvshrFormatDateTime(buffer, uint32_t(capacity - 1), compiled, &record, 0, nullptr);
        *produced = length(buffer);
        return 0;
    }
    char narrow[96];
    // The record counts years from 1900 and months from 0, and nothing is padded: year 124, month
    // 2, day 5 at 9:07 gives "2024/3/5 9:7 0.0".
    std::snprintf(narrow, sizeof narrow, "%ld/%d/%d %d:%d %d.%d", long(record.year) + 1900, record.month + 1,
                  record.day, record.hour, record.minute, record.second, int(record.microseconds));
    copyOut(buffer, capacity, narrow);
    return 0;
}

int32_t BGRDateTimeValue::SetDateTime(const TFDateTime* source) {
    if (source) record = *source;
    Retype();
    return 0;
}

// Reads the source once as a time and once as a date, then merges what was found. The output is
// written only on success.
bool BGRDateTimeValue::ParseText(const char16_t* source, TFDateTime* out) {
    TFDateTime time = tfNullDateTime(), date = tfNullDateTime();
    const bool isTime = zvshrParseDateTime(&time, source, ZV_DATETIME_KIND_TIME) == ZV_DATETIME_OK;
    const bool isDate = zvshrParseDateTime(&date, source, ZV_DATETIME_KIND_DATE) == ZV_DATETIME_OK;
    if (isTime || isDate) {
        *out = isDate ? date : time;
        // The date's record is the base, so only the time fields have to be added. A time alone
        // keeps its null date.
        if (isDate && isTime) {
            out->hour = time.hour;
            out->minute = time.minute;
            out->second = time.second;
            out->microseconds = time.microseconds;
        }
        return true;
    }
    // The combined form is tried only after both single readings have failed.
    TFDateTime both = tfNullDateTime();
    if (zvshrParseDateTime(&both, source, ZV_DATETIME_KIND_DATETIME) != ZV_DATETIME_OK) return false;
    *out = both;
    return true;
}

int32_t BGRDateTimeValue::SetText(const char16_t* source) {
    // Unlike a number, a date-time does not keep its old value on failure: it becomes null, and
    // its type returns to kBGRDateTime.
    record = tfNullDateTime();
    TFDateTime parsed = tfNullDateTime();
    const bool read = ParseText(source, &parsed);
    if (read) record = parsed;
    Retype();
    return read ? 0 : -1;
}

int32_t BGRDateTimeValue::SetValue(BGRValue* other) {
    const int32_t theirType = other ? other->Type() : 0;
    if (theirType < kBGRDateTime || theirType > kBGRTime) return -1;
    other->GetDateTime(&record);
    Retype();
    return 0;
}

// Hands out the live record, not a copy. A change made through the pointer does not update the
// type code or the text until Retype runs.
int32_t BGRDateTimeValue::DateTimeRecord(TFDateTime** out) {
    *out = &record;
    return 0;
}

int32_t BGRDateTimeValue::GetDateTime(TFDateTime* out) {
    *out = record;
    return 0;
}

int32_t BGRDateTimeValue::GetDouble(double* out) {
    *out = 0;
    return -1;
}

int32_t BGRDateTimeValue::GetText(const char16_t** out) {
    *out = nullptr;
    return -1;
}

BGRValue* BGRDateTimeValue::CloneOnto(const BGRObject& owner) {
    auto* clone = owner.Make<BGRDateTimeValue>(nullptr, &record);
    CopyCommonInto(clone);
    // The constructor set the type without a text to fit; this fits the text that the common copy
    // has just brought in.
    clone->Retype();
    return clone;
}
