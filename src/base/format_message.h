/*
 * Messages of the library's string table with their placeholders filled: every
 * error text, title and prompt of the engine is made here.
 *
 * Placeholders: "%d" takes a value as a 16-bit signed number, "%ld" as a 32-bit
 * signed number, "%s" a UTF-16 text. "%l" before anything but "d", and "%" before
 * any other character, are copied with that character. Values are typed
 * (TFMessageArg), so a placeholder never reads a word of the wrong kind: a value
 * of the wrong kind, a null text or a missing value fills its placeholder with
 * nothing.
 */
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "host/shr/heap.h"

// One value for a placeholder: a number (kept as a 32-bit word) or a text that
// must outlive the call.
class TFMessageArg {
public:
    template <std::integral T>
    TFMessageArg(T number) : number_(int32_t(number)) {}
    TFMessageArg(const char16_t* text) : isText_(true), text_(text) {}
    TFMessageArg(const std::u16string& text) : isText_(true), text_(text.c_str()) {}

    bool isText() const { return isText_; }
    int32_t number() const { return number_; }
    const char16_t* text() const { return text_; }

private:
    bool isText_ = false;
    int32_t number_ = 0;
    const char16_t* text_ = nullptr;
};

// The text of message `id` (cut to 255 characters) with its placeholders filled
// from `values` in order, as a new zero-terminated block on `heap` in `group`,
// sized to fit; the caller frees it with zvshrPoolFree. Message 1 answers null.
// An id the table lacks gives "Message <id> not in resource file.".
char16_t* tfFormatMessage(ZVHeap* heap, ZVGroup group, int16_t id, std::initializer_list<TFMessageArg> values = {});

// The placeholder filling of tfFormatMessage applied to a given message text
// (not cut); the answer is owned as there.
char16_t* tfFormatMessageText(ZVHeap* heap, ZVGroup group, const char16_t* text,
                              std::initializer_list<TFMessageArg> values = {});
