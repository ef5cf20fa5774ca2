/*
 * The geometry of the report's header bands in pixels of the screen (each band
 * counts its height plus 1; a band that sizes itself counts its current height), and
 * the bracket number of a band name.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFReportRecord;

// All the header bands together (16-bit).
int16_t tfGetBandsTotalHeight(const TFReportRecord* record);
