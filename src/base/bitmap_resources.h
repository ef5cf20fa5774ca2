/*
 * The engine's built-in bitmap files by resource id or name, compiled in from
 * resources/bitmaps at build time (the generated table), and their
 * registration as the bitmap resources of the engine's module.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFBitmapResource {
    int id;                 // the resource id, 0 for a named one
    const char16_t* name;   // the resource name (a file of 8 bits or fewer), or null
    const uint8_t* bytes;   // a BMP file
    size_t size;
};

extern const TFBitmapResource tfBitmapResources[];
extern const size_t tfBitmapResourceCount;

// Registers every built-in bitmap under the engine's module (tfModuleInstance)
// once, so that LoadImageW finds them by id or name; a named one keeps its
// depth and colour table. Answers false when a file does not decode (or a
// named one is not indexed), which is a build fault; the others are
// registered still.
bool tfRegisterBitmapResources();
