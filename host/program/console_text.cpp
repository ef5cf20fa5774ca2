/*
 * UTF-16 engine text to UTF-8 console text, CR LF folded to LF.
 */
#include "host/program/console_text.h"

#include <ostream>
#include <string>

#include "host/shr/wstr.h"

namespace tabulaform {

void writeText(std::ostream& stream, std::u16string_view text) {
    std::u16string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        folded.push_back(text[i]);
    }
    stream << zvshrUtf16ToUtf8(folded);
}

void writeLine(std::ostream& stream, std::u16string_view text) {
    writeText(stream, text);
    if (text.empty() || (text.back() != u'\n' && text.back() != u'\r')) stream << '\n';
}

} // namespace tabulaform
