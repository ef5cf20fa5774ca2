/*
 * The unit scale the layout measures with: the report's units, the screen's
 * resolution from the record, the device's when laying out for a printer, and the
 * report's zoom on the screen.
 */
#pragma once
#include <cstdint>

#include "base/units.h"

struct TFReportRecord;

// The scale of the record for the screen (printing false) or for a device of the
// given dots per inch.
TFUnitScale tfLayoutScale(const TFReportRecord* record, bool printing, int32_t deviceDpiX, int32_t deviceDpiY);

// The scale of the output device the record draws on now: the printer's (its dots per
// inch kept in resolutionX[1] and resolutionY[1]) while the record prints, else the
// screen's with the report's zoom, and in print preview the preview's zoom too.
TFUnitScale tfPaintScale(const TFReportRecord* record);
