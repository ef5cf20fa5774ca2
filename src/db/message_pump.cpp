/*
 * The retrieve's message pump (message_pump.h) over the platform's thread queue.
 */
#include "db/message_pump.h"

#include "platform/message_loop.h"

TFPumpOutcome tfPumpMessages() {
    TFPumpOutcome outcome;
    if (pfQueueIdle()) return outcome;   // as a retrieve finds it between most rows
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Taken out of the queue only to be seen: the host's loop must end as asked.
            PostQuitMessage(int(msg.wParam));
            outcome.quit = true;
            return outcome;
        }
        outcome.dispatched = true;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return outcome;
}
