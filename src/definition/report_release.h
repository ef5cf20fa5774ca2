/*
 * Releasing a report that no control holds: the one order in which a report gives
 * back what it holds (tfFree of tabulaform.h runs it for the host; the engine runs it
 * for the reports it makes for itself).
 */
#pragma once

struct TFReportRecord;

// Takes the live record out of the registry (with the texts it handed out), closes
// an open retrieve statement, frees the rich-text library it loaded, frees the table's rows (closing the large-value file)
// and the aggregate stores, destroys the report object and then the report heap with
// the record and everything on it.
void tfReleaseReport(TFReportRecord* record);
