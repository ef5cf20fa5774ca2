/*
 * The escapes of everything a web writer puts into a page: texts between tags,
 * attribute values, values inside client script string literals, URL parts and
 * comments. Every writer of markup or script goes through these, so that a value
 * from the rows can never end an attribute, an element or a script early.
 */
#pragma once
#include <string>
#include <string_view>

// A text the definition writes, for a page: line breaks become <BR> unless kept
// (a CR beside an LF belongs to it), quotes, ampersands and angle brackets become
// entities except the "&amp;" and "&nbsp;" the text already holds, and with
// `blanksAsEntities` the inner blanks of a run become &nbsp;.
std::u16string tfEscapeHtmlText(std::u16string_view text, bool keepLineEnds, bool blanksAsEntities);
// The same for a data value (an item, a code-table value, a control's value): every
// "&" is written "&amp;", so the page shows the value exactly.
std::u16string tfEscapeHtmlValue(std::u16string_view text, bool keepLineEnds, bool blanksAsEntities);
// A value inside a quoted attribute: "&", the two quotes and the angle brackets as
// entities; everything else as it is.
std::u16string tfEscapeHtmlAttribute(std::u16string_view text);
// A value inside a client script string literal, single- or double-quoted, also
// inside an inline SCRIPT element: backslash, both quotes, CR and LF escaped, "<",
// ">" and "&" as \x3C \x3E \x26 (no "</script>" can end the element), U+2028 and
// U+2029 as \u2028 and \u2029, every other control character as \xNN.
void tfAppendScriptEscaped(std::u16string& out, std::u16string_view text);
// Percent-encoding for a URL part: blank, the reserved and unsafe characters
// (including "+" and "'"), every control character and every character above "~"
// (the bytes of its UTF-8 form) as "%" and two upper-case hexadecimal digits.
void tfAppendUrlEncoded(std::u16string& out, std::u16string_view text);
// The text of an HTML comment: every "--" written "- -", so the comment stays one.
std::u16string tfCommentText(std::u16string_view text);
