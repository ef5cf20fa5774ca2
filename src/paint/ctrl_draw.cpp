/*
 * The themed control drawer's lifetime (ctrl_draw.h): made only while visual
 * styles are on and every theme class it needs opened.
 */
#include "paint/ctrl_draw.h"

#include "model/report_record.h"
#include "paint/ctrl_draw_service.h"
#include "paint/rendering_engine.h"
#include "platform/paint.h"

TFCtrlDrawService* tfOpenCtrlDrawService(HWND window) {
    if (!ZVXPThemeHelp::IsXpThemeSupported()) return nullptr;
    auto* service = new TFCtrlDrawService(window);
    if (service->complete()) return service;
    delete service;
    return nullptr;
}

void tfCloseCtrlDrawService(TFCtrlDrawService* service) { delete service; }

void tfCtrlDrawThemeChanged(TFReportRecord* record, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!record || !record->window) return;
    TFRenderingEngine* renderer = tfScreenRenderer(record);
    TFCtrlDrawService* service = renderer->drawService();
    if (service) service->OnThemeChanged(message, wParam, lParam);
    if (service && service->complete()) return;
    renderer->Reset();
    InvalidateRect(record->window, nullptr, TRUE);
}
