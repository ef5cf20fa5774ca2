/*
 * The one road of a database failure of a report, whichever operation met it (the
 * transaction, the retrieve, the update): the report keeps the message as its last
 * error, the owner hears the database-error event, a message box shows the message
 * unless the owner handled it, and the report's liveness is checked afterwards.
 */
#pragma once
#include <cstdint>

class TFDbSite;

// A database failure as it is told: the code, the message shown (already formatted),
// and what the event also carries.
struct TFDbError {
    int32_t code = -1;
    const char16_t* message = nullptr;
    const char16_t* statement = nullptr;   // the statement text, null when none
    int buffer = 0;                        // update buffer (0 primary, 1 delete, 2 filter)
    uint32_t row = 0;                      // update row from 1, 0 when none
    int16_t titleId = 158;                 // the box's title when the report has none
};

// Tells the failure: the site's last error gets code and message; the database-error
// event (1536) goes to the owner when it asked for it; when the event was not raised
// or answered 0 and the report allows prompts, a task-modal message box with the
// exclamation icon shows the message under the report's title or the text of titleId.
// Then the report's liveness is checked: a report that died meanwhile is left
// through its jump frame.
void tfReportDbError(TFDbSite* site, const TFDbError& error);
