/*
 * Reading action words; see action_args.h.
 */
#include "host/program/action_args.h"

#include <charconv>

#include "host/shr/wstr.h"
#include "tf_columns.h"

namespace tabulaform {

ActionOutcome failedAction(const std::u16string& message, bool usage) {
    ActionOutcome o;
    o.ok = false;
    o.message = message;
    o.usageError = usage;
    return o;
}

ActionOutcome failedAction(const std::string& message, bool usage) {
    return failedAction(zvshrUtf8ToUtf16(message), usage);
}

bool readRowNumber(const std::string& word, int32_t& out) {
    auto result = std::from_chars(word.data(), word.data() + word.size(), out);
    return !word.empty() && result.ec == std::errc() && result.ptr == word.data() + word.size() && out >= 0;
}

int32_t columnOfWord(HWND__* window, const std::string& word) {
    int32_t column = 0;
    if (readRowNumber(word, column)) return column;
    return tfGetColumnNumber(window, zvshrUtf8ToUtf16(word).c_str());
}

} // namespace tabulaform
