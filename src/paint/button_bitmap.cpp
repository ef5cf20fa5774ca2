/*
 * Loading of the buttons' built-in bitmaps (see button_bitmap.h).
 */
#include "paint/button_bitmap.h"

#include "definition/message_dialog.h"
#include "paint/bitmap_resources.h"
#include "platform/cursor.h"
#include "platform/resources.h"

// Maps a button action to a resource number and loads that bitmap as a new handle, an action
// without a number ending the load early.
int tfButtonBitmapId(int action) {
    if (action == 1 || action == 2) return 200;
    if (action >= 3 && action <= 20) return 198 + action;
    return 0;
}

HBITMAP tfLoadButtonBitmap(int action) {
    int id = tfButtonBitmapId(action);
    if (id == 0) return nullptr;
    // Comes before the load, which looks the number up in the module's resources.
    tfRegisterBitmapResources();
    return static_cast<HBITMAP>(LoadImageW(tfModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                           LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION));
}
