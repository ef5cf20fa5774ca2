/*
 * Recording the error of a definition read: only the first error of a compile is
 * kept, cut to the length that reaches the caller.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

#include "base/format_message.h"

struct TFParseContext;

// Records message `id` of the string table with its values as the context's error
// text, unless an error text is already there.
void tfSetParseError(TFParseContext* ctx, int16_t id, std::initializer_list<TFMessageArg> values = {});
