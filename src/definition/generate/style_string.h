/*
 * The style string of the definition generators: presentation style, units, fonts,
 * spacings, grouping and the label, rich-text, crosstab and htmltable settings.
 */
#pragma once
#include "definition/generate/gen_context.h"

// Sets the defaults, reads the style text (null or empty: the defaults alone) into the
// context and answers 1; 0 with message 98 quoting the whole text when it is invalid
// (what the clauses before the error set stays).
int tfParseStyleString(TFSyntaxGenContext* ctx, const char16_t* style);
