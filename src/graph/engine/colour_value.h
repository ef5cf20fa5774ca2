/*
 * Graph colour values: a signed 32-bit value whose low 24 bits are an RGB colour
 * reference and whose high bits ask for a system colour; bit 29 marks a transparent
 * colour and is never resolved. The default cycle gives each series position its
 * colour.
 */
#pragma once
#include <cstdint>

constexpr int32_t kBGRTransparent = 0x20000000;
constexpr int32_t kBGRSystemIndex = 0x8000000;

// The system colour's RGB in the low 24 bits with the high byte of the value kept.
int32_t BGRResolveColor(int32_t value);
// Cycle entry n mod 14; black for a negative n.
int32_t BGRDefaultColor(int32_t n);
// Every channel halved, the flag byte kept.
int32_t BGRShadeOf(int32_t colour);
// The hatch (1 to 6) that stands for a colour on a monochrome device.
int32_t BGRMonoHatchFor(int32_t colour);
inline uint32_t bgrRgb(int32_t colour) { return uint32_t(colour) & 0xFFFFFF; }
