/*
 * Compiling display formats for the engine: the one loop over the host's compiler
 * (host/shr/display_format.h) that grows the block while the host asks for more room. The
 * block may grow only up to a limit, so that a format text that would compile into
 * an enormous block is refused like a text that does not compile.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "host/shr/heap.h"

// The largest compiled block accepted, in code units.
constexpr uint32_t TF_FORMAT_BLOCK_LIMIT = 65536;

// The pattern compiled for the value kind in the mode (display or edit mask); empty
// when the host refuses the text or the block would pass the limit.
std::vector<char16_t> tfCompileFormatBlock(const char16_t* pattern, int kind, int mode);

// The same block on the heap in the group, owned by the caller (zvshrPoolFree); null
// when it is refused.
char16_t* tfCompileFormatOnHeap(ZVHeap* heap, ZVGroup group, const char16_t* pattern, int kind, int mode);
