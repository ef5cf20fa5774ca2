/*
 * A band's place among the report's bands, as the web pages name and classify it:
 * its index in the list of header bands, or its group's level and whether it is
 * that group's header or trailer.
 */
#pragma once
#include <cstdint>

struct TFBandRecord;
struct TFReportRecord;

// The group level (0 the outermost) of a group's header or trailer band, or -1 with
// `trailer` untouched.
int32_t tfGroupLevelOfBand(const TFReportRecord* record, const TFBandRecord* band, bool* trailer);

// The index of a band in the report's list of header bands, or -1.
int32_t tfHeaderIndexOfBand(const TFReportRecord* record, const TFBandRecord* band);
