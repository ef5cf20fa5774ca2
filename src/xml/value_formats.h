/*
 * The texts the XML export writes for a report's values, the same whatever the
 * regional settings: dates "yyyy-mm-dd", date-times with "T" between date and time
 * under an XML Schema and a blank without one, times "hh:mm:ss", each with
 * ".ffffff" when the microseconds are not 0; numbers with "." and no grouping,
 * decimals with all their places; blobs as upper-case hexadecimal digits, every
 * byte; booleans "true" and "false". A null value is an empty text.
 */
#pragma once
#include <cstdint>
#include <string>

#include "host/shr/datetime.h"

struct TFAttrValue;
struct TFObjectRecord;
struct TFReportRecord;

std::u16string tfXmlFormatDate(const TFDateTime& value);
std::u16string tfXmlFormatTime(const TFDateTime& value);
// A date alone when the value has no time.
std::u16string tfXmlFormatDateTime(const TFDateTime& value, bool schema);
// Two digits a byte, high nibble first.
std::u16string tfXmlHexOfBytes(const uint8_t* bytes, size_t count);

// The value of a table column in the 0-based row of the primary buffer (for a
// table-blob column the name of the file that holds the item's data).
std::u16string tfXmlColumnValue(TFReportRecord* record, uint16_t column, int32_t row, bool schema);
// The value of a compiled expression (kind 175) for the 0-based row (the last row
// for one past the end); *isNull tells a null value from an empty text.
std::u16string tfXmlExpressionValue(TFReportRecord* record, const TFAttrValue* value, int32_t row, bool schema,
                                    bool* isNull = nullptr);
// The value a layout object shows in the 0-based row, by its kind.
std::u16string tfXmlObjectValue(TFReportRecord* record, const TFObjectRecord* object, int32_t row, bool schema);
