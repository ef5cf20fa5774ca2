/*
 * The clipboard text (see clipboard.h): one process-wide text.
 */
#include "platform/clipboard.h"

namespace {

std::u16string& text() {
    static std::u16string t;
    return t;
}

} // namespace

const std::u16string& pfClipboardText() { return text(); }

void pfSetClipboardText(const std::u16string& t) { text() = t; }
