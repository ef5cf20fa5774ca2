/*
 * Appenders that build Describe answers. The answers of one request are joined by
 * line feeds: each appender first appends a line feed when the buffer already holds
 * an answer. The Describe context owns the buffer (text_buffer.h).
 */
#pragma once
#include <cstdint>

#include "base/text_buffer.h"
#include "model/keyword_table.h"

struct TFAttrValue;

// Puts a line feed before the answer that begins at `start` (the buffer's length
// before it) when the buffer held an earlier answer and this one does not begin with
// its separator, so that every answer of a request stands on its own line whichever
// appender wrote it.
void tfDescribeSeparateFrom(TFTextBuffer* answer, uint32_t start);

// The text; for a null text only the separator.
void tfDescribeAppendString(TFTextBuffer* answer, const char16_t* text);
// The same for a text that is never null.
void tfDescribeAppendText(TFTextBuffer* answer, const char16_t* text);
// A string property's text in the escaped form of definition text
// (tfEscapeSyntaxString), so that the answer put in double quotes and given to
// Modify sets the same text.
void tfDescribeAppendEscaped(TFTextBuffer* answer, const char16_t* text);
// The number in decimal ("%ld").
void tfDescribeAppendLong(TFTextBuffer* answer, int32_t n);
// "yes" or "no".
void tfDescribeAppendYesNo(TFTextBuffer* answer, int flag);
// "?" for no value or a value of a kind that is not describable; else its text as it
// stands, or, when the text is empty or holds "?", "!", a tab or a character a
// quoted value escapes (`"`, `\`, `~`, a line break), in double quotes and escaped
// as definition text escapes it (tfAppendEscaped), so that it reads back whole.
void tfDescribeAppendAttr(TFTextBuffer* answer, const TFAttrValue* value);
// The "attributes" listing: the lower-cased names of the table's listed entries, each
// behind the prefix when one is given, separated by tabs. With `first` nonzero the
// listing begins a new answer (a line feed first when the buffer holds one); with 0 it
// goes on with the listing of an earlier call (a tab first). The entry
// "TREENODEICONNAME" under a prefix is listed as "tree.leaf.treenodeiconname".
void tfDescribeAppendTreeIcon(TFTextBuffer* answer, const TFKeyword* entries, uint16_t count, int first,
                              const char16_t* prefix);
