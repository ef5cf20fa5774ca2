/*
 * The engine's built-in bitmap files by resource id, compiled in from
 * resources/bitmaps at build time (the generated table), and their
 * registration as the bitmap resources of the engine's module.
 */
#pragma once
#include <cstddef>
#include <cstdint>

struct TFBitmapResource {
    int id;
    const uint8_t* bytes;   // a BMP file
    size_t size;
};

extern const TFBitmapResource tfBitmapResources[];
extern const size_t tfBitmapResourceCount;

// Registers every built-in bitmap under the engine's module (tfModuleInstance)
// once, so that LoadImageW finds them by id. Answers false when a file does
// not decode, which is a build fault; the others are registered still.
bool tfRegisterBitmapResources();
