/*
 * Page-number calls in the text of a rich-text report's computed field: the rich-text
 * control numbers the pages of its document itself, so a call of page() or pageabs()
 * becomes the text constant '$$PAGENO$$', which the control replaces by the number.
 * Only a whole word outside quoted text is a call; pagecount() and names that merely
 * contain the word are left alone.
 */
#pragma once
#include <string>

// The text with its first page-number call replaced; false (and `out` untouched)
// when the text holds none.
bool tfExpandPageCall(const char16_t* text, std::u16string& out);
// The text with every call replaced; false when it held none.
bool tfExpandPageCalls(const char16_t* text, std::u16string& out);
