/*
 * The engine-wide values: the module whose string table and bitmaps the engine uses,
 * the default text height, and the graph made last. They are process-wide and, as
 * every call comes on the host's GUI thread, unguarded.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

struct BGRGraph;

struct BGREngineState {
    HINSTANCE module = nullptr;
    int32_t defaultTextHeight = 0;
    BGRGraph* lastGraph = nullptr;
};

BGREngineState& bgrEngine();
