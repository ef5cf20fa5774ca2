/*
 * Symbol bitmaps drawn at data points: the thirteen numbered symbols name bitmap
 * resources of the engine's module through the string table, and any resource may be
 * chosen by name. A graph keeps one loaded bitmap per name, shared with a reference
 * count.
 */
#pragma once
#include <cstdint>

#include "graph/engine/object.h"
#include "platform/gdi.h"

struct BGRSymbolBitmap {
    BGRSymbolBitmap* next;
    int32_t count;
    char16_t* name;
    HBITMAP bitmap;
    BITMAP description;
};

class BGRSymbolCache : public BGRObject {
public:
    explicit BGRSymbolCache(BGRPlace place) : BGRObject(place) {}
    void Destroy(int flag) override;
    // The loaded bitmap of the resource name with its count raised; null when the
    // module has no such bitmap.
    BGRSymbolBitmap* Load(const char16_t* name);
    void Release(BGRSymbolBitmap* symbol);

private:
    BGRSymbolBitmap* symbols = nullptr;
};

// The resource name of symbol n (string 2500 + n) into `out` (64 characters); false
// outside 0 to 13.
bool BGRSymbolName(int32_t n, char16_t* out);

// Draws the symbol stretched to width x height around (x, y); colour -1 means the
// reference context's text colour. Answers 0.
int32_t BGRDrawSymbol(const BGRSymbolBitmap* symbol, HDC reference, HDC target, int32_t x, int32_t y,
                      int32_t width, int32_t height, int32_t colour);
