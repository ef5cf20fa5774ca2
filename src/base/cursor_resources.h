/*
 * The engine's built-in cursors by resource id (the column-resize, split,
 * row-resize and drag cursors), compiled in from the drawings in resources/cursors
 * at build time (the generated table), their registration as the cursor resources
 * of the engine's module, and the load of one by id.
 */
#pragma once
#include <cstddef>

#include "platform/win32_types.h"

// Left-right arrows over a bar: a grid column's border, a preview's left or right margin.
constexpr int TF_CURSOR_COLUMN_RESIZE = 3;
// The split bar between the two panes of the view.
constexpr int TF_CURSOR_SPLIT = 4;
// Up-down arrows over a bar: a row's border, a preview's top or bottom margin.
constexpr int TF_CURSOR_ROW_RESIZE = 5;
// A row dragged from one of the dialogs' embedded lists to another.
constexpr int TF_CURSOR_DRAG = 17;

struct TFCursorResource {
    int id;
    // The drawing: a line "hotspot X Y", then one line per pixel row, all of
    // one length: '.' the screen shows through, '#' black, 'o' white.
    const char* drawing;
};

extern const TFCursorResource tfCursorResources[];
extern const size_t tfCursorResourceCount;

// Registers every built-in cursor under the engine's module (tfModuleInstance)
// once, so that LoadCursorW and LoadImageW find them by id. Answers false when
// a drawing does not read, which is a build fault; the others are registered
// still.
bool tfRegisterCursorResources();

// The built-in cursor `id` of the engine's module (a shared handle, not to be
// destroyed); null when no cursor of that id is registered.
HCURSOR tfModuleCursor(int id);
