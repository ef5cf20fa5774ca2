/*
 * The host's file dialogs (see file_dialogs.h): the stand-alone host shows the
 * platform's own dialogs unchanged; a null description is refused rather than
 * handed on.
 */
#include "host/shr/file_dialogs.h"

BOOL zvshrGetOpenFileName(OPENFILENAMEW* ofn) { return ofn ? GetOpenFileNameW(ofn) : FALSE; }

BOOL zvshrGetSaveFileName(OPENFILENAMEW* ofn) { return ofn ? GetSaveFileNameW(ofn) : FALSE; }

BOOL zvshrOpenFileDialog(OPENFILENAMEW* ofn) { return zvshrGetOpenFileName(ofn); }
