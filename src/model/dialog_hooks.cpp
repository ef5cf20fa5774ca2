/*
 * The dialog hooks the built-in dialogs install (dialog_hooks.h).
 */
#include "model/dialog_hooks.h"

namespace {

const TFDialogHooks* installedHooks = nullptr;

} // namespace

void tfSetDialogHooks(const TFDialogHooks* hooks) { installedHooks = hooks; }

const TFDialogHooks* tfDialogHooks() { return installedHooks; }
