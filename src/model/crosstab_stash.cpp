/*
 * The hooks of a crosstab's stash of source rows (crosstab_stash.h).
 */
#include "model/crosstab_stash.h"

namespace {

const TFCrosstabStash* installedHooks = nullptr;

} // namespace

void tfSetCrosstabStash(const TFCrosstabStash* hooks) { installedHooks = hooks; }

const TFCrosstabStash* tfCrosstabStash() { return installedHooks; }
