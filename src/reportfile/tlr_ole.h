/*
 * The OLE objects' data in a report file: the "olestg" storage holds one stream per
 * object that has data, "ole_N" for an object of the report itself and "ole_N_C" for
 * one of child definition C, N the object's binary index; each stream is a u32 byte
 * count and that many bytes, the data as the object's container gives them.
 */
#pragma once
#include <cstdint>

#include "storage/storage_wrapper.h"

struct TFReportRecord;

// The child number of the report's own objects.
constexpr uint16_t TF_TLR_OLE_OWN = 0xFFFF;

// Gives every OLE object that has data and no binary index the next free one, so
// that the definition written after it names the stream its data go to.
void tfTLRNumberOleObjects(TFReportRecord* record);
// Writes the data of each OLE object of the report into the "olestg" storage of
// `storage` (made when missing): 0, or -8 when the storage or a stream cannot be
// made or written.
int16_t tfTLRSaveOleObjects(TFStorage* storage, TFReportRecord* record, uint16_t child);
// The same into the open "olestg" storage itself.
int16_t tfTLRSaveOleObjectsInto(TFStorage* ole, TFReportRecord* record, uint16_t child);
// Gives each OLE object with a binary index the data of its stream in "olestg"
// (objects without a stream keep theirs).
void tfTLRLoadOleObjects(TFStorage* storage, TFReportRecord* record, uint16_t child);
