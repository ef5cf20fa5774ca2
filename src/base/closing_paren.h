/*
 * The end of a parenthesised part of definition or SQL text, with single-quoted
 * strings skipped.
 */
#pragma once

// Scans `text` from its start and answers the position just behind the ")" that
// brings the count of open parentheses back to zero; null when the text ends
// first, is empty or null. Parentheses inside single quotes do not count; two
// single quotes in a row (inside or outside quotes) are one escaped quote.
const char16_t* tfFindClosingParen(const char16_t* text);
