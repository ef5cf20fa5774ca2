/*
 * The themed control drawer's lifetime (ctrl_draw.h): made only while visual
 * styles are on and every theme class it needs opened.
 */
#include "paint/ctrl_draw.h"

#include "paint/ctrl_draw_service.h"

TFCtrlDrawService* tfOpenCtrlDrawService(HWND window) {
    if (!ZVXPThemeHelp::IsXpThemeSupported()) return nullptr;
    auto* service = new TFCtrlDrawService(window);
    if (service->complete()) return service;
    delete service;
    return nullptr;
}

void tfCloseCtrlDrawService(TFCtrlDrawService* service) { delete service; }
