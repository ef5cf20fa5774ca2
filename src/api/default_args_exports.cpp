/*
 * The exported default-argument statements (tf_default_args.h): the defaulted text
 * copied onto the caller's heap.
 */
#include "tf_default_args.h"

#include "control/export_guard.h"
#include "db/default_args.h"
#include "host/shr/heap.h"

#include <cstring>

TF_EXPORT char16_t* tfDefaultArgs(ZVHeap* heap, const char16_t* statement, ZVDbiTransaction* transaction,
                                  const TFArgumentBlock* arguments, int16_t* unusedIndex) {
    if (unusedIndex) *unusedIndex = -2;
    return tfExportBoundary(nullptr, static_cast<char16_t*>(nullptr), [&]() -> char16_t* {
        if (!heap || !statement) return nullptr;
        const std::optional<TFDefaultedStatement> result = tfDefaultStatement(statement, transaction, arguments);
        if (!result) return nullptr;
        const size_t bytes = (result->text.size() + 1) * sizeof(char16_t);
        auto* text = static_cast<char16_t*>(zvshrPoolAlloc(heap, bytes, 0));
        if (!text) return nullptr;
        std::memcpy(text, result->text.c_str(), bytes);
        if (unusedIndex) *unusedIndex = result->unusedIndex;
        return text;
    });
}

TF_EXPORT void tfDefaultArgsFree(ZVHeap* heap, char16_t* text) {
    if (heap && text) zvshrPoolFree(heap, text);
}
