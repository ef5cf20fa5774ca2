/*
 * The message pump an interactive retrieve runs between fetched rows, so that the
 * host's windows, timers and scripts stay alive during a long fetch (they may cancel
 * it, or even destroy the report, which the retrieve road notices afterwards).
 */
#pragma once

// Translates and dispatches every message waiting in the thread's queue. A quit
// request met on the way is posted again with its exit code, so that it still reaches
// the host's own loop, and dispatching stops; answers true then, else false.
bool tfPumpMessages();
