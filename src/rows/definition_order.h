/*
 * The sort and filter texts a definition gives its table, made into the table's sort
 * keys and filter when the report is set up, so that a retrieve sorts and filters by
 * them. Setting them up does not count as a change of the definition.
 */
#pragma once

struct TFReportRecord;

// Reads the table's sort text into keys and compiles its filter text; a text that
// does not read leaves the report unsorted or unfiltered.
void tfSetUpDefinitionOrder(TFReportRecord* record);
