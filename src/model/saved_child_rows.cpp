/*
 * The hooks of a nested child's saved rows (saved_child_rows.h).
 */
#include "model/saved_child_rows.h"

namespace {

const TFSavedChildRows* installedHooks = nullptr;

} // namespace

void tfSetSavedChildRows(const TFSavedChildRows* hooks) { installedHooks = hooks; }

bool tfLoadSavedChildRows(TFReportRecord* child) { return installedHooks && installedHooks->load(child); }

void tfForgetSavedChildRows(TFReportRecord* record) {
    if (installedHooks) installedHooks->forget(record);
}
