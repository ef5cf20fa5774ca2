/*
 * Retrieval argument texts turned into typed values: the conversion the argument
 * dialog applies at OK, and the two callers that convert without a dialog
 * (argument texts handed over by the host's machine, and a list text for one
 * array argument). A text that does not read as its type is refused, so a retrieve
 * never runs with a value nobody typed; an empty text reads as 0 (number,
 * decimal), a null date-time (dates and times) or the empty string.
 */
#pragma once
#include <cstdint>

#include "model/retrieve_arg_values.h"

struct TFReportRecord;

// Converts `text` (null: a null value) into the entry: one value of `type`, or with
// `asList` the elements of the list text. False (the entry empty) when a non-empty
// text or element does not read as the type, or for an unknown type code.
bool tfConvertArgumentText(TFRetrieveArgValues* block, TFArgValueEntry* entry, uint8_t type, bool asList,
                           const char16_t* text);

// The values of `count` texts for the report's declared arguments (a null text is a
// null value), or null when the report declares none, the count differs or a text
// does not read as its argument's type.
TFRetrieveArgValues* tfTakeRetrievalArguments(TFReportRecord* record, const char16_t* const* texts, int32_t count);
