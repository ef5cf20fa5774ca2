/*
 * The display format given to a column or computed field that names none: "[time]"
 * for time values, "[shortdate] [time]" for datetime values, "[general]" otherwise.
 */
#pragma once
#include <cstdint>

struct TFParseContext;
struct TFAttrValue;

// The default format of the column type, compiled as a format value that carries
// the type. Formats are never shared: the same text may serve two types.
TFAttrValue* tfDefaultDisplayFormat(TFParseContext* ctx, uint16_t columnType);
