/*
 * The display records of a description's columns and computed fields in the
 * generated objects.
 */
#pragma once
#include <string>

#include "definition/generate/gen_context.h"

// The rest of a column object with a display record, after its head: id, geometry
// (the record's y and height texts, else y and height), the width, format, edit style,
// font and look, and " name=NAME )". Answers the width written: the record's, at
// least the heading's in the description's heading font, and for the first column
// (index 0) at least the grand-total label's.
int32_t tfGenDescColumnObject(TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c, int32_t index, int32_t number,
                              int32_t x, int32_t y, int32_t height, const std::u16string& name);
// The same for a computed field after its expression; `width` is the layout's, and
// the last column makes room for the grand-total label.
int32_t tfGenDescComputeObject(TFSyntaxGenContext* ctx, const TFSyntaxDescColumn& c, bool last, int32_t x, int32_t y,
                               int32_t height, int32_t width, bool bold, const std::u16string& name);
// The record's font (bold on request) with its border, alignment (when asked),
// colour and background; and its format.
void tfGenWriteDisplayLook(TFSyntaxGenContext* ctx, const TFSyntaxDescDisplay& d, bool bold, bool alignment);
void tfGenWriteDisplayFormat(TFSyntaxGenContext* ctx, const TFSyntaxDescDisplay& d);
