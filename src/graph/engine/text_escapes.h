/*
 * The tilde escapes of graph texts: "~n" a line feed, "~t" a tab, "~065" or "~h41"
 * a character by its code, "~x" the x itself. Every measured or drawn text is decoded
 * first.
 */
#pragma once
#include <string>

// The decoded text; a code 0 ends it.
std::u16string BGRDecodeEscapes(const char16_t* text);
