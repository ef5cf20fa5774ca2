/*
 * The ink item's ink and background read whole (see ink_item.h).
 */
#include "model/ink_item.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/kernel.h"

namespace {

bool fileBytes(const char16_t* path, std::vector<uint8_t>* bytes) {
    std::ifstream in(pfSystemPath(path), std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool tfInkItemBytes(const TFInkItem* item, std::vector<uint8_t>* bytes) {
    bytes->clear();
    if (!item) return true;
    if (item->dataInFile) return item->dataFile && fileBytes(item->dataFile, bytes);
    if (!item->inkData) return true;
    uint32_t count;
    std::memcpy(&count, item->inkData, sizeof count);
    const auto* at = static_cast<const uint8_t*>(item->inkData) + sizeof count;
    bytes->assign(at, at + count);
    return true;
}

bool tfInkBackgroundBytes(const TFInkItem* item, std::vector<uint8_t>* bytes) {
    bytes->clear();
    return !item || !item->backgroundFile || fileBytes(item->backgroundFile, bytes);
}
