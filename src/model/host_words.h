/*
 * What the host keeps in a report object through its function tables: a 16-bit
 * word, a text, a flag (1 from the start), the control word, the word the OLE
 * objects set, the name lists, the criteria-dialog handler, and the marked fields
 * and words of the web page context. Texts and lists are the global allocator's
 * (zvshrMemAlloc) and go with the report object.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFHostWords {
    TFHostWords() = default;
    ~TFHostWords();
    TFHostWords(const TFHostWords&) = delete;
    TFHostWords& operator=(const TFHostWords&) = delete;

    // Replaces the text with a copy (null or empty: none); false when no copy could
    // be made (the slot then holds none).
    bool SetText(char16_t** slot, const char16_t* text);
    // Frees the name lists.
    void FreeNameLists();

    int16_t reportWord = 0;
    char16_t* reportText = nullptr;
    int32_t hostFlag = 1;
    uintptr_t controlWord = 0;
    int32_t oleFlag = 0;
    void* criteriaDialogHandler = nullptr;
    // Four lists of texts (12, 12, 7 and 7 entries), or null.
    char16_t** nameLists[4] = {};

    // The web page context: two words and the marked field numbers in ascending order.
    int32_t pageWord = 0;
    int32_t pageCurrent = 0;
    std::vector<int32_t> markedFields;
    char16_t* markedText = nullptr;
};
