/*
 * The control site of a table-blob item's container, ZVROIControlSite_TFB, and the
 * notification callback beside it, tfBlobSiteNotify: through them the container
 * asks for the control's window and the item's rectangle and tells of views
 * changed and of changed data, which the control saves into the item (message
 * 0x548).
 */
#pragma once
#include <cstdint>
#include <string>

struct TFBlobItem;

// The control's message that saves a changed object's data into its item
// (lParam the item).
constexpr uint32_t TF_MSG_BLOB_DATA_CHANGED = 0x548;

// A container for the item with its site and settings, the client name handed
// over (cut to the description's 127 characters): the handle, also kept in the
// item, or 0 when none could be made.
uint32_t tfBlobCreateSite(TFBlobItem* item, const std::u16string& clientName);

// The notification callback of an item's container (context: the item); answers 0.
uint32_t tfBlobSiteNotify(void* context, void* block);
