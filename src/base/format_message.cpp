/*
 * Message formatting over the string table (see format_message.h): the text is
 * loaded, then walked character by character into a growable buffer on the
 * caller's heap.
 */
#include "base/format_message.h"

#include <charconv>
#include <string>

#include "base/message_lookup.h"
#include "base/string_buffer.h"

namespace {

// The length of a loaded message: 255 characters and the terminator.
constexpr int kMessageBufferSize = 256;

struct Builder {
    ZVHeap* heap;
    ZVGroup group;
    char16_t* text = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;

    void add(char16_t c) { tfStrBufAppendChar(heap, group, &text, &capacity, &length, c); }
    void add(const char16_t* s) { tfStrBufAppend(heap, group, &text, &capacity, &length, s); }
    void addNumber(int32_t n) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        for (const char* p = digits; p != end; ++p) add(char16_t(*p));
    }
};

// "Message <id> not in resource file.", with the id already in place.
void missingMessageText(int16_t id, char16_t* buffer) {
    std::u16string text = u"Message ";
    char digits[8];
    auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    for (const char* p = digits; p != end; ++p) text += char16_t(*p);
    text += u" not in resource file.";
    text.copy(buffer, text.size());
    buffer[text.size()] = 0;
}

void fill(Builder& out, const char16_t* text, std::initializer_list<TFMessageArg> values) {
    const TFMessageArg* next = values.begin();
    auto take = [&]() -> const TFMessageArg* { return next == values.end() ? nullptr : next++; };
    for (const char16_t* p = text; *p; ++p) {
        if (*p != u'%') {
            out.add(*p);
            continue;
        }
        const char16_t kind = p[1];
        if (kind == u'd' || kind == u's') {
            const TFMessageArg* value = take();
            if (value && kind == u'd' && !value->isText()) out.addNumber(int16_t(value->number()));
            if (value && kind == u's' && value->isText() && value->text()) out.add(value->text());
            ++p;
        } else if (kind == u'l' && p[2] == u'd') {
            const TFMessageArg* value = take();
            if (value && !value->isText()) out.addNumber(value->number());
            p += 2;
        } else if (kind == u'l') {
            // "%l" and what follows are kept; a text ending there stops at its end.
            out.add(u'%');
            out.add(u'l');
            if (p[2]) out.add(p[2]);
            p += p[2] ? 2 : 1;
        } else {
            out.add(u'%');
            if (kind) {
                out.add(kind);
                ++p;
            }
        }
    }
}

}  // namespace

char16_t* tfFormatMessageText(ZVHeap* heap, ZVGroup group, const char16_t* text,
                              std::initializer_list<TFMessageArg> values) {
    Builder out{heap, group};
    try {
        out.add(u"");  // an empty text still answers an empty block
        if (text) fill(out, text, values);
        return static_cast<char16_t*>(
            zvshrPoolRealloc(heap, out.text, (size_t(out.length) + 1) * sizeof(char16_t), group));
    } catch (...) {
        zvshrPoolFree(heap, out.text);
        throw;
    }
}

char16_t* tfFormatMessage(ZVHeap* heap, ZVGroup group, int16_t id, std::initializer_list<TFMessageArg> values) {
    if (id == 1) return nullptr;
    char16_t text[kMessageBufferSize];
    if (tfLoadString(id, text, kMessageBufferSize) == 0) missingMessageText(id, text);
    return tfFormatMessageText(heap, group, text, values);
}
