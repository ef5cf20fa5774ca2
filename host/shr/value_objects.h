/*
 * The host's value objects: reference-counted date-time, date, time and decimal
 * values that a result set hands to its reader, each made from the engine's record
 * by its ...Create call and read back by its ...Get call. Texts travel as the XML
 * document service's host strings (xml_document.h), not as value objects.
 */
#pragma once
#include <cstdint>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

// A value object; made with one reference, freed by its last release.
struct ZVShrValue;

// Answers of the value calls.
enum : int {
    ZV_VALUE_OK = 0,
    ZV_VALUE_FAILED = -1,   // a missing argument, or an object of another kind
};

// A new object of the value; *out gets it (null on a failure). A date value keeps the
// date part only (its time part null), a time value the time part only.
int zvshrDateTimeValueCreate(const TFDateTime* value, ZVShrValue** out);
int zvshrDateValueCreate(const TFDateTime* value, ZVShrValue** out);
int zvshrTimeValueCreate(const TFDateTime* value, ZVShrValue** out);
int zvshrDecimalValueCreate(const TFDecimal* value, ZVShrValue** out);

// The value of an object of the kind into *out; ZV_VALUE_FAILED (nothing written)
// for an object of another kind.
int zvshrDateTimeValueGet(const ZVShrValue* object, TFDateTime* out);
int zvshrDateValueGet(const ZVShrValue* object, TFDateTime* out);
int zvshrTimeValueGet(const ZVShrValue* object, TFDateTime* out);
int zvshrDecimalValueGet(const ZVShrValue* object, TFDecimal* out);

// One reference more or less (null is ignored); both answer the references left.
uint32_t zvshrValueAddRef(ZVShrValue* object);
uint32_t zvshrValueRelease(ZVShrValue* object);
