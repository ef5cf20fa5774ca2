/*
 * The loader of a nested child's saved rows (saved_child_rows.h).
 */
#include "model/saved_child_rows.h"

namespace {

TFSavedChildRowsLoader installedLoader = nullptr;

} // namespace

void tfSetSavedChildRowsLoader(TFSavedChildRowsLoader loader) { installedLoader = loader; }

bool tfLoadSavedChildRows(TFReportRecord* child) { return installedLoader && installedLoader(child); }
