/*
 * The retrieve of a report whose rows come from a web-service method: the table's
 * call 0 readied for the source, the retrieval arguments set by position, the method
 * invoked, and its result (a value, an array, one structure or an array of them, by
 * the return value or an in-out parameter) made into rows appended to the primary
 * buffer. Every failure is reported through the web-service error report.
 */
#pragma once
#include <cstdint>
#include <vector>

struct TFReportRecord;
struct TFRetrieveArgValue;

// Calls the method of the record's source and stores its rows after those the primary
// buffer of `rows` holds (the record itself when null; a crosstab's source report,
// whose columns are the structure's fields); answers 0, or -17 after a failure was
// reported to the record's owner.
int32_t tfRetrieveWS(TFReportRecord* record, const std::vector<TFRetrieveArgValue>& arguments,
                     TFReportRecord* rows = nullptr);
