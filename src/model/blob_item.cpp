/*
 * The blob item's file read whole (see blob_item.h).
 */
#include "model/blob_item.h"

#include <fstream>
#include <iterator>

#include "platform/kernel.h"

// Empties the caller's vector first, so a missing item, name or file leaves no old bytes behind; a
// read error midway also answers false.
bool tfBlobItemBytes(const TFBlobItem* item, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (!item || !item->file) return false;
    std::ifstream in(pfSystemPath(item->file), std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
