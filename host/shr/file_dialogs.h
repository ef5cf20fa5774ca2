/*
 * The host's common file dialogs: the engine's import, save-as and graph
 * dialogs call these with the open-file description as the platform's
 * dialogs take it (hook, template and flags included). Each answers nonzero
 * when a file was chosen (its path is then in lpstrFile), 0 when the dialog
 * was cancelled or failed.
 */
#pragma once
#include "platform/file_dialog.h"

BOOL zvshrGetOpenFileName(OPENFILENAMEW* ofn);
BOOL zvshrGetSaveFileName(OPENFILENAMEW* ofn);
// The open dialog under the name the graph engine's import uses.
BOOL zvshrOpenFileDialog(OPENFILENAMEW* ofn);
