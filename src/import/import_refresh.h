/*
 * What a report does after rows were imported into it: groups and aggregates
 * recalculated, the rows sorted when the report sorts, and the display brought up to
 * date: the layout pass when rows were sorted or nested reports hang from them, and
 * the visible rows. The steps of the graph and OLE object subsystems (per-row graphs
 * destroyed, OLE objects reset) forward to them and do nothing until they exist.
 */
#pragma once

struct TFReportRecord;

// After the import loop; wasEmpty says the report had no rows before it, so the
// first row becomes current.
void tfImportRefresh(TFReportRecord* record, bool wasEmpty);
