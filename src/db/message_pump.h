/*
 * The message pump an interactive retrieve runs between fetched rows, so that the
 * host's windows, timers and scripts stay alive during a long fetch (they may cancel
 * it, or even destroy the report, which the retrieve road notices afterwards).
 */
#pragma once

// What one run of the pump met.
struct TFPumpOutcome {
    // Some message was dispatched: only then can the host's code have run (and, say,
    // destroyed the report).
    bool dispatched = false;
    // A quit request stopped the dispatching.
    bool quit = false;
};

// Translates and dispatches every message waiting in the thread's queue. A quit
// request met on the way is posted again with its exit code, so that it still reaches
// the host's own loop, and dispatching stops there.
TFPumpOutcome tfPumpMessages();
