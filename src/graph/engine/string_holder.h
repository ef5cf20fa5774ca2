/*
 * The engine's text holder: a UTF-16 text in the holder's group. Its text is never
 * absent once asked for (an empty text is made), and comparisons go by ordinal
 * character code, an absent text being smaller than any present one.
 */
#pragma once
#include <cstdint>

#include "graph/engine/object.h"

struct HWND__;

class BGRString : public BGRObject {
public:
    explicit BGRString(BGRPlace place, const char16_t* initial = nullptr) : BGRObject(place) {
        if (initial) Assign(initial);
    }
    void Destroy(int flag) override;

    void Assign(const char16_t* source);
    void Assign(const BGRString& source) { Assign(source.text); }
    void Append(const char16_t* source);
    // Loads message `id` of the string table (at most 1023 characters).
    void AssignMessage(int id);
    void AppendMessage(int id);
    // Reads a report item as text (16-bit answer of the item read).
    int16_t AssignItem(HWND__* report, int32_t row, int32_t column);

    const char16_t* Text();
    const char16_t* Raw() const { return text; }
    int32_t Length() const { return length; }
    bool Empty() const { return !text || length == 0; }

    // Ordinal comparisons: <0, 0, >0; an absent text is equal only to an absent one.
    static int Compare(const char16_t* a, const char16_t* b);
    bool Equals(const char16_t* other) const { return Compare(text, other) == 0; }

private:
    char16_t* text = nullptr;
    int32_t length = 0;
};

// Length of a zero-terminated text (0 for none).
int32_t bgrLength(const char16_t* text);
