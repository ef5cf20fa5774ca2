/*
 * The preparation of a result send, kept as it was called (see result_send.h).
 */
#include "host/vm/result_send.h"

#include <mutex>

namespace {

std::mutex guard;
std::vector<uintptr_t>& calls() {
    static std::vector<uintptr_t> words;
    return words;
}

}  // namespace

int32_t zvvmPrepareResultSend(uintptr_t hostContext) {
    std::lock_guard lock(guard);
    calls().push_back(hostContext);
    return 0;
}

std::vector<uintptr_t> zvvmResultSendPreparations() {
    std::lock_guard lock(guard);
    return calls();
}

void zvvmResultSendPreparationsReset() {
    std::lock_guard lock(guard);
    calls().clear();
}
