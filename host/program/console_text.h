/*
 * Text at the host program's edges: the engine speaks UTF-16 with CR LF between
 * lines; the console gets UTF-8 with LF.
 */
#pragma once
#include <iosfwd>
#include <string_view>

namespace tabulaform {

// Writes the text as UTF-8, each CR LF as LF.
void writeText(std::ostream& stream, std::u16string_view text);

// The same, followed by one LF unless the text already ends with a line break.
void writeLine(std::ostream& stream, std::u16string_view text);

} // namespace tabulaform
