/*
 * The host program's reading of a value typed on its command line, by the column's
 * type, locale-free and with range checks: numbers with "." as point; dates, times
 * and datetimes in the host's canonical forms (zvshrParseDateTime: "yyyy-mm-dd",
 * "hh:mm:ss" with a fraction up to microseconds, both apart by a blank or "T"), as
 * the database gives them back; the word null! (any case) is the null value of every
 * type.
 */
#pragma once
#include <cstdint>
#include <string>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"

namespace tabulaform {

struct TypedValue {
    bool isNull = false;
    int32_t kind = 0;             // the value kind handed to the engine
    std::u16string text;          // kind 1
    double number = 0;            // kind 2 (number and real columns)
    TFDateTime dateTime{};        // kinds 3 to 5
    TFDecimal decimal{};          // kind 10
    int32_t longValue = 0;        // kind 12
    uint32_t ulongValue = 0;      // kind 13

    const void* data() const;
};

// Reads the text as a value of the column type; false when it is not one (or the
// type takes no typed value).
bool readTypedValue(const std::string& text, int32_t columnType, TypedValue& out);

} // namespace tabulaform
