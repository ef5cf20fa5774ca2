/*
 * Taking one operator token of a given text from a lexer: the step every reader of
 * definition, Modify and expression text uses for "=", ",", "[", "]", ";" and the
 * like. A token of another text stays in the lexer for the next reader, at its own
 * position, so that an error names the offending token.
 */
#pragma once

#include "host/shr/heap.h"

struct ZVLexer;

// True, and the token consumed and released on the heap, when the next token is the
// operator with exactly this text; false with nothing consumed otherwise.
bool tfAcceptOperatorToken(ZVLexer* lexer, ZVHeap* heap, const char16_t* text);

// The sign that may stand before a number: "-" sets *negative, "+" leaves it clear.
// False when another operator token stands there (it stays in the lexer); true, with
// nothing consumed, when the next token is no operator.
bool tfAcceptNumberSign(ZVLexer* lexer, ZVHeap* heap, bool* negative);
