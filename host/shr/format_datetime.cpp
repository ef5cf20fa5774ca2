/*
 * The date-time formatter: walks the date and time elements of a compiled format over
 * a TFDateTime record (English day and month names, 12-hour clock when the section has
 * an AM/PM element). The "[GENERAL]" of a date-time picks one of its three compiled
 * sub-sections by the value: date and time, the date alone (no time, or exactly
 * midnight), or the time alone (no date).
 */
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/display_format.h"
#include "host/shr/format_output.h"
#include "host/shr/format_program.h"

namespace zvfmt {
namespace {

// Writes a date-time by running through the (operation, argument) pairs of a compiled format
// section and sending each piece to a FormatOutput. formatDateTime picks the section, pickGeneral
// swaps a general one for the sub-section that fits the value, and renderSection writes the
// elements. The date and the time can each be null on their own, and the elements of a null half
// write nothing while literals still appear. The two public functions differ only in whether the
// caller receives a status.
void putNumber(FormatOutput& out, long value, int minDigits) {
    if (value < 0) {
        out.put(u'-');
        value = -value;
    }
    char16_t digits[24];
    int n = 0;
    // Digits are gathered from the last to the first, and the loop runs at least once so that 0
    // gives "0". Padding counts digits alone: 7 with two places gives "07", -5 gives "-05".
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = n; pad < minDigits; ++pad) out.put(u'0');
    while (n > 0) out.put(digits[--n]);
}

void putText(FormatOutput& out, const char16_t* text) {
    if (!text) return;
    while (*text) out.put(*text++);
}

bool isMidnight(const TFDateTime& v) {
    return v.hour == 0 && v.minute == 0 && v.second == 0 && v.microseconds == 0;
}

// The sub-section offsets count from the start of the program, not from the section. The null date
// is tested first, so a value without date and time takes the time sub-section, whose time
// elements then write nothing.
const uint16_t* pickGeneral(const uint16_t* program, const uint16_t* section, const TFDateTime& v) {
    if (tfDateIsNull(v)) return program + section[S_SUB_TIME];
    if (tfTimeIsNull(v) || isMidnight(v)) return program + section[S_SUB_DATE];
    return program + section[S_SUB_DATETIME];
}

void renderSection(FormatOutput& out, const uint16_t* section, const TFDateTime& v) {
    const bool dateNull = tfDateIsNull(v);
    const bool timeNull = tfTimeIsNull(v);
    const bool twelveHour = (section[S_FLAGS] & SF_TWELVE_HOUR) != 0;
    // The record counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
    const long year = long(v.year) + 1900;
    const int month = int(v.month) + 1;
    const uint16_t* e = section + kSectionUnits;
    for (unsigned i = 0; i < section[S_COUNT]; ++i) {
        uint16_t op = e[2 * i], arg = e[2 * i + 1];
        switch (op) {
            case OP_LITERAL: out.put(char16_t(arg)); break;
            case OP_DAY:
                if (dateNull) break;
                // An argument of 1 or 2 is the least number of digits; 3 and above write the day's
                // name, with 3 setting the flag passed to zvshrDayNameText. Months follow the same
                // pattern.
                if (arg <= 2) putNumber(out, v.day, arg);
                else putText(out, zvshrDayNameText(zvshrDayOfWeek(&v), arg == 3));
                break;
            case OP_MONTH:
                if (dateNull) break;
                if (arg <= 2) putNumber(out, month, arg);
                else putText(out, zvshrMonthNameText(month, arg == 3));
                break;
            case OP_YEAR:
                if (dateNull) break;
                // The second remainder keeps the result between 0 and 99 for a negative year too:
                // -1 gives 99, 2005 gives "05".
                if (arg == 2) putNumber(out, ((year % 100) + 100) % 100, 2);
                else putNumber(out, year, 4);
                break;
            case OP_HOUR: {
                if (timeNull) break;
                int hour = v.hour;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                putNumber(out, hour, arg);
                break;
            }
            case OP_MINUTE:
                if (!timeNull) putNumber(out, v.minute, arg);
                break;
            case OP_SECOND:
                if (!timeNull) putNumber(out, v.second, arg);
                break;
            case OP_FRACTION: {
                if (timeNull) break;
                uint32_t micro = v.microseconds % 1000000;
                uint32_t divisor = 100000;
                // Writes the leading `arg` digits and cuts the rest without rounding: 123456
                // microseconds with three places give "123". `arg` may be at most 6, because the
                // divisor reaches 0 after the sixth place.
                for (unsigned k = 0; k < arg; ++k, divisor /= 10) {
                    out.put(char16_t(u'0' + (micro / divisor) % 10));
                }
                break;
            }
            case OP_AMPM: {
                if (timeNull) break;
                bool pm = v.hour >= 12;
                static const char16_t* const kMarks[4][2] = {
                    {u"AM", u"PM"}, {u"am", u"pm"}, {u"A", u"P"}, {u"a", u"p"}};
                // The argument's low two bits choose the spelling and the hour chooses the half of
                // the day, so 12:00 is already PM.
                putText(out, kMarks[arg & 3][pm ? 1 : 0]);
                break;
            }
            case OP_GENERAL: case OP_TEXT_CHAR: {
                char16_t text[40];
                // A negative answer means no text was made, and the element is left out.
                if (zvshrDateTimeToText(&v, text, 40) >= 0) putText(out, text);
                break;
            }
            default: break;
        }
    }
}

uint32_t formatDateTime(char16_t* out, uint32_t capacity, const char16_t* format,
                        const TFDateTime* value, int nullFlag, int* status) {
    return applyFormat(out, capacity, format, status, [&](FormatOutput& output, const uint16_t* program) {
        const bool isNull = (nullFlag & ZV_FORMAT_NULL) != 0 || !value;
        // Section 1 serves null values and section 0 all others. Without a section for nulls,
        // nothing is written and the colour is 0.
        const uint16_t* section = sectionAt(program, isNull ? 1 : 0);
        if (!section) return uint32_t(0);
        TFDateTime none{};
        none.year = TF_DATE_NULL_YEAR;
        none.hour = TF_TIME_NULL_HOUR;
        const TFDateTime& shown = isNull ? none : *value;
        if (section[S_TYPE] == ST_GENERAL_DATETIME) {
            // A general section writes nothing for a null. The colour below still comes from the
            // outer section, not from the chosen sub-section.
            if (!isNull) renderSection(output, pickGeneral(program, section, shown), shown);
        } else {
            renderSection(output, section, shown);
        }
        return section[S_COLOUR_SET] ? sectionColour(section) : uint32_t(0);
    });
}

}  // namespace
}  // namespace zvfmt

uint32_t zvshrFormatDateTime(char16_t* out, uint32_t capacity, const char16_t* format,
                             const TFDateTime* value, int nullFlag, int* status) {
    return zvfmt::formatDateTime(out, capacity, format, value, nullFlag, status);
}

uint32_t zvshrExportFormatDate(char16_t* out, uint32_t capacity, const char16_t* format,
                               const TFDateTime* value, int nullFlag) {
    return zvfmt::formatDateTime(out, capacity, format, value, nullFlag, nullptr);
}
