/*
 * What a report does after rows were imported into it: groups and aggregates
 * recalculated, the rows sorted when the report sorts, and the display brought up to
 * date. The display steps forward to the painting and object subsystems, and do
 * nothing until those exist: per-row graphs, OLE objects, the layout pass, the
 * visible rows and scroll ranges.
 */
#pragma once

struct TFReportRecord;

// After the import loop; wasEmpty says the report had no rows before it, so the
// first row becomes current.
void tfImportRefresh(TFReportRecord* record, bool wasEmpty);
// Tells a rich-text report that its rows changed (message 0xBEB on its window).
void tfImportNotifyRichText(TFReportRecord* record);
