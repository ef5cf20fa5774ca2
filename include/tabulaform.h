/*
 * The engine's exported C interface: what the host program and the host's
 * bindings call in libzvtfe110.so. Every function here is thin: it finds what it
 * works on and calls one operation of the engine.
 */
#pragma once
#include "tf_export.h"

struct ZVHeap;

// Frees definition text that a definition generator answered on `heap`; answers
// 1, or 0 for a null text or heap.
TF_EXPORT int tfSyntaxFree(ZVHeap* heap, char16_t* text);
