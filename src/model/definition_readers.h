/*
 * Readers of values in definition text. Each takes the next token of the parse
 * context's lexer, releases what it consumes and gives back with zvshrLexPushBack a
 * token it cannot use, so that the lexer's position is that of the offending token
 * when the caller records "Line %d  Column %d: incorrect syntax.". Readers report
 * failure only by their result; the error text is the caller's. Copies are made on
 * the report heap in the context's record group.
 */
#pragma once
#include <cstdint>

struct TFParseContext;

// An optional "(" (then the ")" that closes it), an optional sign ("-" negates, "+"
// changes nothing) and an integer token: 0 and the value in out. 1 when another
// operator stands before the digits, no integer token follows, the number does not
// fit 32 bits (it is given back then) or the ")" is missing.
int tfParseLong(TFParseContext* ctx, int32_t* out);
// An integer token alone: 0 and the value, else 1 (an overflowing number given back).
int tfParseNumberToken(TFParseContext* ctx, int32_t* out);
// A quoted string: a copy of its text, or null.
char16_t* tfParseString(TFParseContext* ctx);
// A word of the boolean table: 0 or 1; otherwise *err = 1 and 0.
int tfParseBoolean(TFParseContext* ctx, int* err);
// A word: a lower-cased copy and *err = 0; otherwise *err = 1 and null.
char16_t* tfParseLowerWord(TFParseContext* ctx, int* err);
// The operator "=" (or ","): 1 when it was there (consumed), else 0.
int tfParseEquals(TFParseContext* ctx);
int tfParseComma(TFParseContext* ctx);
