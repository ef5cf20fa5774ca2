/*
 * The registry of live records; see live_registry.h. Everything runs on the host's
 * GUI thread, but the set is guarded anyway so that a stray call from another thread
 * cannot corrupt it.
 */
#include "shr/live_registry.h"

#include <mutex>
#include <unordered_set>

namespace {
std::mutex g_lock;
std::unordered_set<const void*>& records() {
    static std::unordered_set<const void*> set;
    return set;
}
} // namespace

void zvshrLiveAdd(const void* record) {
    std::lock_guard<std::mutex> hold(g_lock);
    records().insert(record);
}

void zvshrLiveRemove(const void* record) {
    std::lock_guard<std::mutex> hold(g_lock);
    records().erase(record);
}

bool zvshrLiveContains(const void* record) {
    if (!record) return false;
    std::lock_guard<std::mutex> hold(g_lock);
    return records().count(record) != 0;
}

size_t zvshrLiveCount() {
    std::lock_guard<std::mutex> hold(g_lock);
    return records().size();
}
