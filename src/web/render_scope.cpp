/*
 * The scope of a web rendering (see render_scope.h).
 */
#include "web/render_scope.h"

#include <set>

#include "model/report_record.h"
#include "rows/row_sharing.h"

namespace {

// The reports being rendered now; everything runs on the caller's one thread.
std::set<const TFReportRecord*>& beingRendered() {
    static std::set<const TFReportRecord*> records;
    return records;
}

}  // namespace

TFRenderScope::TFRenderScope(TFReportRecord* record)
    : record_(record), entered_(beingRendered().insert(record).second) {
    if (!entered_ || !tfIsDataShared(record)) return;
    ownerRows_.emplace(tfRowsOwner(record));
}

TFRenderScope::~TFRenderScope() {
    if (!entered_) return;
    ownerRows_.reset();
    beingRendered().erase(record_);
}

bool tfIsBeingRendered(const TFReportRecord* record) { return beingRendered().count(record) != 0; }
