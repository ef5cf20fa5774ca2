/*
 * The registry of live records and of the blocks they handed out; see
 * live_registry.h. Everything runs on the host's GUI thread, but the sets are guarded
 * anyway so that a stray call from another thread cannot corrupt them.
 */
#include "host/shr/live_registry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {
std::mutex g_lock;
// The record last found live, answered without the lock: a retrieve asks about the
// same record between every two rows. Set and cleared under the lock.
std::atomic<const void*> g_lastFound{nullptr};
std::unordered_set<const void*>& records() {
    static std::unordered_set<const void*> set;
    return set;
}
struct HandedOut {
    const void* owner;
    int kind;
};
std::unordered_map<const void*, HandedOut>& blocks() {
    static std::unordered_map<const void*, HandedOut> map;
    return map;
}
} // namespace

void zvshrLiveAdd(const void* record) {
    std::lock_guard<std::mutex> hold(g_lock);
    records().insert(record);
}

void zvshrLiveRemove(const void* record) {
    std::lock_guard<std::mutex> hold(g_lock);
    records().erase(record);
    if (g_lastFound.load() == record) g_lastFound.store(nullptr);
    std::erase_if(blocks(), [record](const auto& entry) { return entry.second.owner == record; });
}

bool zvshrLiveContains(const void* record) {
    if (!record) return false;
    if (g_lastFound.load(std::memory_order_acquire) == record) return true;
    std::lock_guard<std::mutex> hold(g_lock);
    const bool live = records().count(record) != 0;
    if (live) g_lastFound.store(record, std::memory_order_release);
    return live;
}

size_t zvshrLiveCount() {
    std::lock_guard<std::mutex> hold(g_lock);
    return records().size();
}

void zvshrLiveBlockAdd(const void* owner, const void* block, int kind) {
    if (!block) return;
    std::lock_guard<std::mutex> hold(g_lock);
    blocks()[block] = HandedOut{owner, kind};
}

const void* zvshrLiveBlockOwner(const void* block, int kind) {
    if (!block) return nullptr;
    std::lock_guard<std::mutex> hold(g_lock);
    auto found = blocks().find(block);
    return found == blocks().end() || found->second.kind != kind ? nullptr : found->second.owner;
}

void zvshrLiveBlockRemove(const void* block) {
    std::lock_guard<std::mutex> hold(g_lock);
    blocks().erase(block);
}
