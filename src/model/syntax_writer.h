/*
 * Small steps shared by the definition writers over the text buffer: numbers written
 * locale-free, quoted values escaped so that they read back unchanged.
 */
#pragma once
#include "base/text_buffer.h"

// The number in decimal digits ("%ld").
void tfTextAppendNumber(TFTextBuffer* out, long value);
// `"`, the text escaped (tfAppendEscaped) and `"`.
void tfTextAppendQuoted(TFTextBuffer* out, const char16_t* text);
// name="text" and a blank, for a text that exists; nothing for a null text.
void tfWriteNamedText(TFTextBuffer* out, const char16_t* name, const char16_t* text);
// name=yes or name=no, and a blank.
void tfWriteNamedYesNo(TFTextBuffer* out, const char16_t* name, bool on);
// name=N ("%ld") and a blank.
void tfWriteNamedNumber(TFTextBuffer* out, const char16_t* name, long value);
