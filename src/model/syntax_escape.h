/*
 * Escaping of values written into definition text, and the writer of one attribute
 * value, over the one writer of quoted text (host/shr/lexer.h, zvshrLexEscaped):
 * "~" before each double quote, backslash and tilde, a line feed as "~n" and a
 * carriage return as "~r", nothing else changed, so that the lexer gives the
 * original text back.
 */
#pragma once

#include "base/text_buffer.h"

struct TFAttrValue;

// A new copy of the text on the heap, in the group, escaped as above; an empty
// string for a null text.
char16_t* tfEscapeSyntaxString(ZVHeap* heap, ZVGroup group, const char16_t* text);
// Appends the text escaped in the same way.
void tfAppendEscaped(TFTextBuffer* out, const char16_t* text);
// Appends name="escaped text" and a blank for a value; nothing for a null value.
void tfWriteAttr(TFTextBuffer* out, const TFAttrValue* value, const char16_t* name);
