/*
 * The engine-wide values (engine_state.h).
 */
#include "graph/engine/engine_state.h"

BGREngineState& bgrEngine() {
    static BGREngineState state;
    return state;
}
