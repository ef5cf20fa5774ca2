/*
 * The updates that run at this moment (running_update.h).
 */
#include "db/running_update.h"

#include <vector>

namespace {

struct Running {
    const TFReportRecord* record;
    const TFUpdateContext* ctx;
};

std::vector<Running>& running() {
    static std::vector<Running> updates;
    return updates;
}

}  // namespace

TFRunningUpdate::TFRunningUpdate(const TFReportRecord* record, const TFUpdateContext* ctx) {
    running().push_back({record, ctx});
}

// Drops the last entry without checking which one it is, so these objects must be destroyed in the
// reverse order of their creation, as nested scopes do.
TFRunningUpdate::~TFRunningUpdate() { running().pop_back(); }

const TFUpdateContext* tfRunningUpdateOf(const TFReportRecord* record) {
    const auto& updates = running();
    // Searched from the back: with entries for A, B, A, asking for A gives the later context.
    for (auto it = updates.rbegin(); it != updates.rend(); ++it)
        if (it->record == record) return it->ctx;
    return nullptr;
}
