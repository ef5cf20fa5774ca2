/*
 * A real window for a person: the X11 presenter shows each visible top-level
 * window of the layer as an X window holding its raster, and turns the X
 * server's expose, configure, button, motion, key and wheel events into the
 * layer's input. It is infrastructure for the host program's --window and for
 * the smoke test; nothing in the engine calls it. The presenter is the module
 * libzvx11.so (optional_module.h), opened by the first pfX11Open or pfX11Run; a
 * module that cannot be opened is told in a message box and connects nothing.
 */
#pragma once
#include "platform/win32_types.h"

// Connects to the X server of `display` (null: $DISPLAY); false when none answers.
// While it is open, a GetMessageW that finds nothing to do shows the windows and
// waits for X events as long as a window is shown.
bool pfX11Open(const char* display);
void pfX11Close();
// Makes, moves and destroys X windows to match the visible top-level windows
// and puts each one's raster, after painting what is pending.
void pfX11Present();
// Handles the X events that are waiting (none: returns at once); answers how many.
int pfX11Pump();
// Shows the windows and runs until `hwnd` is destroyed: X events, the layer's
// queue, painting and presenting. Answers 0, or 1 when no X server answers.
// For the run, prompts are windows (window_prompts.h): a message box is the
// built-in dialog and a modal dialog waits for the person; the prompt handler
// installed before is back when the run ends.
int pfX11Run(HWND hwnd);
// The X window that shows a top-level window (0 when none), for tests.
unsigned long pfX11WindowOf(HWND hwnd);
// The X cursor the presenter last defined on that window (0 when none), for
// tests: system cursors map to the server's cursor font (those without a
// shape of their own to the arrow), cursors made from images (resources,
// files) become X cursors of their two-colour rendition (cursor_bitmaps.h).
unsigned long pfX11CursorOf(HWND hwnd);
