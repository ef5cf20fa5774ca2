/*
 * Reading action words and the files actions take whole; see action_args.h.
 */
#include "host/program/action_args.h"

#include <charconv>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tf_columns.h"
#include "tf_requests.h"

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

bool readWholeFile(const std::u16string& path, std::vector<unsigned char>& bytes) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVFile* file = zvshrFileOpen(heap, 0, path.c_str());
    bool read = file != nullptr;
    if (file) {
        const int64_t size = zvshrFileSize(file);
        read = size >= 0 && uint64_t(size) <= 0xFFFFFFFFu;
        if (read) {
            bytes.resize(size_t(size));
            read = zvshrFileRead(file, bytes.data(), bytes.size()) == bytes.size();
        }
        zvshrFileClose(file, true);
        zvshrFileRelease(file);
    }
    zvshrHeapDestroy(heap);
    return read;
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

long describedNumber(HWND__* window, const char16_t* request, long fallback) {
    char16_t* answer = tfDescribe(window, request);
    if (!answer) return fallback;
    const std::string text(answer, answer + std::char_traits<char16_t>::length(answer));
    tfStgFree(window, answer);
    long value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size() ? value : fallback;
}

int32_t primaryRowCount(HWND__* window) {
    const long rows = describedNumber(window, u"evaluate('rowcount()',1)", -1);
    return rows >= 0 ? int32_t(rows) : -1;
}

} // namespace tabulaform
