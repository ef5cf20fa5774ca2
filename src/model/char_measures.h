/*
 * The report's character measures: the height and average width of the screen's
 * font, which a report with a window takes from the screen. Reading them resolves a
 * font, whose first resolution in a process loads the machine's whole font
 * configuration, so a window's creation only marks them to be read, and they are
 * read when first needed (the compiled image stores them).
 */
#pragma once

struct TFReportRecord;

// Marks the record's character measures to be taken from the screen at their first use.
void tfDeferCharMeasures(TFReportRecord* record);
// Takes the screen's character measures into the record when they are still to be
// read; a record whose measures were set otherwise keeps them.
void tfSettleCharMeasures(const TFReportRecord* record);
