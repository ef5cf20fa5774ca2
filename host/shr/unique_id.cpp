/*
 * Process-unique numbers (see unique_id.h).
 */
#include "host/shr/unique_id.h"

#include <atomic>

int32_t zvshrUniqueId() {
    static std::atomic<int32_t> last{0};
    return ++last;
}
