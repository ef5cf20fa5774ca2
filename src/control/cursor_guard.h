/*
 * The wait-cursor guard: made on the stack around a long operation (sorting,
 * filtering, retrieving, saving, printing, generating, loading, the message
 * dialog), it shows the given system cursor and puts the previous one back when
 * the operation ends, however it ends. Nested guards restore in reverse order.
 */
#pragma once
#include "platform/cursor.h"

class TFCursor {
public:
    // Loads the system cursor `cursorId` (as a rule 32514, the wait cursor),
    // makes it current, keeps the cursor it replaced and raises the display count.
    explicit TFCursor(int cursorId);
    // Lowers the display count and makes the kept cursor current again.
    ~TFCursor();

    TFCursor(const TFCursor&) = delete;
    TFCursor& operator=(const TFCursor&) = delete;

private:
    HCURSOR previous_;
};
