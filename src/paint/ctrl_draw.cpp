/*
 * The themed control drawer's lifetime (ctrl_draw.h).
 */
#include "paint/ctrl_draw.h"

TFCtrlDrawService* tfOpenCtrlDrawService(HWND) { return nullptr; }
void tfCloseCtrlDrawService(TFCtrlDrawService*) {}
