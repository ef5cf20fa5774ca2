/*
 * The writer context of definition text: the growable buffer on a heap that the
 * definition writers append to, with the small formatting steps they share.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "shr/heap.h"

struct TFAttrValue;

struct TFSyntaxWriter {
    ZVHeap* heap = nullptr;
    ZVGroup group = 0;
    char16_t* text = nullptr;     // zero-terminated once anything was appended
    uint32_t capacity = 0;
    uint32_t length = 0;

    void append(const char16_t* s);
    void append(std::u16string_view s);
    void appendNumber(long value);
    // `"`, the text with each `"`, `\` and `~` preceded by `~`, and `"`.
    void appendQuoted(const char16_t* s);
    // name="value" and a blank, for a value that exists; nothing otherwise.
    void appendAttr(const char16_t* name, const TFAttrValue* value);
    // name="text" and a blank, for a text that exists; nothing otherwise.
    void appendText(const char16_t* name, const char16_t* text);
    std::u16string_view view() const { return {text ? text : u"", length}; }
};
