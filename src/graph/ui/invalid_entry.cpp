/*
 * The invalid-entry report of the graph pages (invalid_entry.h).
 */
#include "graph/ui/invalid_entry.h"

#include <string>

#include "base/format_message.h"
#include "base/message_lookup.h"
#include "graph/engine/graph.h"
#include "platform/dialog.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "platform/window.h"

namespace {

// Reports an entry that failed its check. A failure is posted to the page as a command, so the
// notification that found it can return first; the handler then shows the message box, puts the
// focus back and reopens the way for the next report. The pending flag in the page context ties
// the two halves together.
constexpr int16_t kEntryNotValid = 3606, kTitle = 3607;

std::u16string loaded(int16_t id) {
    char16_t text[256];
    tfLoadString(id, text, 256);
    return text;
}

} // namespace

int16_t BGRInvalidEntryReason(int control) {
    switch (control) {
    case 1527: return 1202;   // overlap
    case 1528: return 1201;   // gap
    case 1619: return 1203;   // depth
    case 1715: return 1206;   // maximum
    case 1716: return 1205;   // minimum
    default: return 0;
    }
}

void BGRPostInvalidEntry(HWND page, BGRPageContext* context, int control) {
    if (!context || context->reportPending) return;
    context->reportPending = true;
    // Control 1715 travels in the high word and comes back through HIWORD as 1715, whose reason is
    // string 1206.
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(BGR_INVALID_ENTRY_COMMAND, control), 0);
}

void BGRShowInvalidEntry(HWND page, int control) {
    // The text is the message's argument, never part of its format, at any length.
    const std::u16string typed = pfWindowText(GetDlgItem(page, control));
    ZVHeap* heap = zvshrHeapCreate(0);
    char16_t* made = tfFormatMessage(heap, 0, kEntryNotValid, {typed});
    // Copied before the heap handed to the formatter is destroyed; a null result leaves the text
    // empty.
    std::u16string text = made ? made : u"";
    zvshrHeapDestroy(heap);
    if (const int16_t reason = BGRInvalidEntryReason(control)) text += u"\r\n\r\n" + loaded(reason);
    MessageBoxW(page, text.c_str(), loaded(kTitle).c_str(), MB_OK);
}

void BGRHandleInvalidEntry(HWND page, BGRPageContext* context, WPARAM wParam) {
    const int control = HIWORD(wParam);
    BGRShowInvalidEntry(page, control);
    SetFocus(GetDlgItem(page, control));
    // Cleared last: the message box runs its own message loop and SetFocus notifies at once, so a
    // check failing during either is still dropped.
    if (context) context->reportPending = false;
}
