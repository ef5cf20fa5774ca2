/*
 * The print preview's page: the white page on the preview's background, the
 * rectangle of the print margins (blue with the outline setting), and, with
 * rulers, their division marks, numbers and the grey markers of the margins.
 */
#pragma once
#include <cstdint>

struct TFPaintContext;
struct TFReportRecord;

// The length in pixels of mark `index` on a ruler `thickness` pixels thick.
int32_t tfRulerMarkLength(int32_t thickness, int32_t index, bool metric);

// Draws the preview page of the record into the context (before its bands).
void tfDrawPreviewPage(TFReportRecord* record, TFPaintContext* context);
