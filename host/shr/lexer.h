/*
 * The lexer of definition, Modify and expression text. Readers pull a token of the
 * class they expect and give back what they do not want. A token is a reference-
 * counted string (host/shr/refstring.h) on the lexer's heap; the caller that receives one
 * owns one count and releases it with zvshrRefStringRelease on that heap.
 * The token rules are written down in host/README.md.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/shr/heap.h"
#include "host/shr/refstring.h"

struct ZVLexer;

enum ZVTokenClass : int {
    ZV_TOKEN_WORD = 0,            // name or keyword, dots included
    ZV_TOKEN_OPERATOR = 1,        // operator or punctuation
    ZV_TOKEN_INVALID = 2,         // unterminated string or control character; no reader takes it
    ZV_TOKEN_INTEGER = 3,
    ZV_TOKEN_REAL = 4,            // number with a fractional part or an exponent
    ZV_TOKEN_DECIMAL = 5,         // number with the decimal suffix "D" (text keeps the suffix)
    ZV_TOKEN_STRING = 6,          // quoted string, escapes resolved
    ZV_TOKEN_COLUMN_DOT = 7,      // "." after a column number
    ZV_TOKEN_OPEN = 9,            // "("
    ZV_TOKEN_CLOSE = 10,          // ")"
    ZV_TOKEN_END = 12,            // end of the text
    ZV_TOKEN_COLUMN_NUMBER = 15,  // "#" and digits; the text is the digits
    ZV_TOKEN_DATE = 16,
    ZV_TOKEN_TIME = 17,
    ZV_TOKEN_DATETIME = 18,
};

// A lexer over the text, allocated in the group; the text must outlive it.
ZVLexer* zvshrLexCreate(ZVHeap* heap, ZVGroup group, const char16_t* text);
void zvshrLexDestroy(ZVLexer* lexer);
// The next token when it is of the class (consumed), else null and nothing consumed;
// null at the end of the text (class 12 is only tested, with Accept).
ZVRefString* zvshrLexNextToken(ZVLexer* lexer, int tokenClass);
// Nonzero and the token consumed when the next token is of the class, else 0.
int zvshrLexAccept(ZVLexer* lexer, int tokenClass);
// Gives a token back (the lexer takes over the caller's count); the next call that
// asks for its class returns it again.
void zvshrLexPushBack(ZVLexer* lexer, ZVRefString* token, int tokenClass);
// The class of the next token without consuming it.
int zvshrLexPeekClass(ZVLexer* lexer);
// 1-based line and column of the first character of the next token.
uint16_t zvshrLexLine(ZVLexer* lexer);
uint16_t zvshrLexColumn(ZVLexer* lexer);
// The character at the current position and the text not yet read (for the Modify
// reader of a "*" clause).
char16_t zvshrLexCurrentChar(ZVLexer* lexer);
const char16_t* zvshrLexRemaining(ZVLexer* lexer);
// Whether the lexer skips the character between tokens (ASCII white space, the
// byte-order mark and Unicode spaces).
bool zvshrLexIsBlank(char16_t c);

// The one writer of quoted text for definition and expression text. Inside a quoted
// string "~" escapes the next character: a double quote, backslash or tilde is
// written after a "~", a line feed as "~n" and a carriage return as "~r", so that a
// written text stays on one line; nothing else is changed (a tab stands as it is).
// zvshrLexEscapeLetter answers the character written after the "~" for `c`, or 0
// when `c` stands as it is; zvshrLexEscaped is the text so escaped, zvshrLexQuoted
// the same in double quotes. The lexer reads either back as the text it was, in
// definition text and in an expression alike.
char16_t zvshrLexEscapeLetter(char16_t c);
std::u16string zvshrLexEscaped(std::u16string_view text);
std::u16string zvshrLexQuoted(std::u16string_view text);
