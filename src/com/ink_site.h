/*
 * The control site of an ink picture's shared container, ZVROIControlSite_TFI:
 * through it the container asks for the control's window and the site's rectangle,
 * tells of views changed and of new ink, which becomes the row's ink (the data
 * change block of host/vm/ole_container.h), and passes the in-place and value questions as an OLE
 * object's site does.
 */
#pragma once
#include <cstdint>

struct TFInkItem;

// A new container for the item (kept in it), made with the ink description: the
// handle, or 0 when none could be made.
uint32_t tfInkCreateContainer(TFInkItem* item);
// The item's container takes a site made for the item, with the four settings of
// an embedded container.
void tfInkAttachSite(TFInkItem* item);
