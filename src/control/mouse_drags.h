/*
 * The drags a press starts where the cursor choice armed one (cursor_choice.h): a
 * grid column's border or header (resize or move), the split box (where the view
 * splits), a detail row's bottom border (its height), a movable or resizable object
 * and a print preview margin's marker. The press captures the mouse; the pointer's
 * moves draw the inverted feedback; the release applies the result, and a move
 * without the left button down abandons it.
 */
#pragma once
#include <cstdint>

class TFTabulaformCtrl;

// Starts the drag armed at the client point: false when none is armed.
bool tfStartMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y);
// The pointer moved with the button down.
void tfTrackMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y);
// The button went up at the client point: false when no such drag ran.
bool tfEndMouseDrag(TFTabulaformCtrl* control, int32_t x, int32_t y);
// The button went up elsewhere: the drag ends without a change.
void tfAbandonMouseDrag(TFTabulaformCtrl* control);
