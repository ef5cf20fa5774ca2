/*
 * A band's place among the report's bands, as the web pages name and classify it:
 * its index in the list of header bands, or its group's level and whether it is
 * that group's header or trailer, and the element id a page gives it.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFBandRecord;
struct TFReportRecord;

// The group level (0 the outermost) of a group's header or trailer band, or -1 with
// `trailer` untouched.
int32_t tfGroupLevelOfBand(const TFReportRecord* record, const TFBandRecord* band, bool* trailer);

// The index of a band in the report's list of header bands, or -1.
int32_t tfHeaderIndexOfBand(const TFReportRecord* record, const TFBandRecord* band);

// The id of a band's element on a page whose objects are named after `page`: "_detail_"
// and the row, "_header" (and its index after the first), "_footer", "_summary",
// "_background", "_foreground", or a group's "_groupheader"/"_grouptrailer", its level
// from 1, "_" and the row; empty for no band or one of another report.
std::u16string tfBandElementId(const TFReportRecord* record, const std::u16string& page, const TFBandRecord* band,
                               int32_t row);
