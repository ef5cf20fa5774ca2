/*
 * Report values made into web-service arguments, for the retrieve and the update
 * alike: numbers, decimals and date-times set in the method's form whatever the
 * report's display formats and regional settings. Decimals go as their exact digits
 * with "." (an integer type takes the integer part), date-times as
 * yyyy-mm-ddThh:mm:ss with .ffffff when not 0; a value outside the type's range is
 * refused, never wrapped.
 */
#pragma once
#include <cstdint>
#include <string>

class TFWSMethodCall;
struct TFDateTime;
struct TFDecimal;

// The answer when a value cannot be an argument of the type.
constexpr int32_t kWSArgumentRefused = -2;

// Sets a number for a parameter of the type code: integers take the value truncated
// toward zero when it lies within their range; 8 single, 9 double; 12 boolean (1.0
// true). 0 when set, kWSArgumentRefused out of range or NaN, 1 when the type takes no
// number (nothing set), else the engine's answer.
int32_t tfWSSetNumberArg(TFWSMethodCall* call, int32_t position, int32_t code, double value);
// Sets a decimal: code 13 its digits; 6 and 7 its integer part, refused beyond 64 bits.
int32_t tfWSSetDecimalArg(TFWSMethodCall* call, int32_t position, int32_t code, const TFDecimal& value);
// Sets a date-time in the service's form.
int32_t tfWSSetDateTimeArg(TFWSMethodCall* call, int32_t position, const TFDateTime& value);

// The service's form of a date-time and of a decimal.
std::u16string tfWSDateTimeText(const TFDateTime& value);
std::u16string tfWSDecimalText(const TFDecimal& value);
