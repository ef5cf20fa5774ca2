/*
 * The host's words of a report object (host_words.h).
 */
#include "model/host_words.h"

#include "host/shr/heap.h"
#include "host/shr/wstr.h"

TFHostWords::~TFHostWords() {
    SetText(&reportText, nullptr);
    SetText(&markedText, nullptr);
    FreeNameLists();
}

bool TFHostWords::SetText(char16_t** slot, const char16_t* text) {
    zvshrMemFree(*slot);
    *slot = nullptr;
    if (!text || !text[0]) return true;
    size_t units = wcslen(text) + 1;
    auto* copy = static_cast<char16_t*>(zvshrMemAlloc(units * sizeof(char16_t)));
    if (!copy) return false;
    for (size_t i = 0; i < units; ++i) copy[i] = text[i];
    *slot = copy;
    return true;
}

void TFHostWords::FreeNameLists() {
    for (char16_t**& list : nameLists) {
        if (!list) continue;
        for (size_t i = 0; list[i]; ++i) zvshrMemFree(list[i]);
        zvshrMemFree(list);
        list = nullptr;
    }
}
