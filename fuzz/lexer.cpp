/*
 * Fuzz target of the lexer: arbitrary bytes, read as UTF-8 and again as UTF-16, are cut
 * into tokens to the end, with some tokens given back and taken again on the way. The
 * lexer must neither crash, nor loop, nor leave a block on its heap.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"

static void lexAll(const std::u16string& text) {
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVLexer* lx = zvshrLexCreate(heap, 0, text.c_str());
    size_t steps = 0;
    while (zvshrLexPeekClass(lx) != ZV_TOKEN_END) {
        if (++steps > 4 * text.size() + 8) abort();   // every token takes at least one character
        uint16_t line = zvshrLexLine(lx), column = zvshrLexColumn(lx);
        int cls = zvshrLexPeekClass(lx);
        ZVRefString* token = zvshrLexNextToken(lx, cls);
        if (!token) abort();
        if (steps % 3 == 0) {
            zvshrLexPushBack(lx, token, cls);
            if (zvshrLexLine(lx) != line || zvshrLexColumn(lx) != column) abort();
            token = zvshrLexNextToken(lx, cls);
            if (!token) abort();
        }
        zvshrRefStringRelease(heap, token);
        (void)zvshrLexCurrentChar(lx);
    }
    zvshrLexDestroy(lx);
    if (zvshrHeapBlockCount(heap) != 0) abort();
    zvshrHeapDestroy(heap);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lexAll(zvshrUtf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
    std::u16string wide(size / 2, u'\0');
    std::memcpy(wide.data(), data, wide.size() * sizeof(char16_t));
    lexAll(wide);
    return 0;
}
