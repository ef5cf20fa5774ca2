/*
 * The layout of a rebuilt dynamic crosstab: the definition lays out the row keys, one
 * column key group and what stands right of it (totals); after each rebuild of the
 * table every further key group gets copies of the group's value columns and of the
 * objects over them (its headings, the computed fields that total its values, which
 * read the group's own columns, its drawings and pictures: rectangles, round
 * rectangles, ellipses, lines, pictures and buttons, and its nested reports, each copy
 * with a child report of its own), one group's stride further right, the objects
 * right of the group move past the last group, and the "@" placeholders of the
 * group's texts show the keys of their group. Every copy takes its template's visible
 * and pointer attributes, and the references of a group's copies to the first
 * group's columns and objects are rewritten to the group's own copies
 * (crosstab_ref_tracker.h).
 */
#pragma once

struct TFCrosstabModel;
struct TFReportRecord;

// Lays out the key groups of the rebuilt table: the copies of the previous rebuild are
// removed first and the definition's objects go back to their places and texts.
void tfCrosstabRebuildLayout(TFReportRecord* record, const TFCrosstabModel& model);

// A dynamic crosstab whose layout was rebuilt: a new report compiled from its
// definition as its rebuilds take it, without the copies the rebuilds made, the
// objects right of the first group back at their places and the texts over it with
// their "@" placeholders, its table with the definition's columns. The caller
// releases it. Null for a crosstab whose layout was never rebuilt, or when the
// definition does not compile.
TFReportRecord* tfCrosstabDefinitionReport(TFReportRecord* record);

// The report a designer enumerates for a dynamic crosstab: the crosstab itself until
// its layout is first rebuilt, then such a report of its definition, kept with the
// crosstab (in place of the one an earlier enumeration made) and freed with it.
TFReportRecord* tfCrosstabDesignedReport(TFReportRecord* record);
