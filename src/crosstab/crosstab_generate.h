/*
 * The crosstab definition generators: a new crosstab report made from the crosstab
 * object of a report and the rows that feed it. The result-set description and the
 * crosstab settings text go to the definition generator, the text it answers is
 * compiled, the new report gets its hidden control window, its sort, sparse and
 * crosstab data, and the heading texts of its column keys and totals.
 */
#pragma once
#include <cstdint>
#include <string>

struct HWND__;
struct TFCrosstabChange;
struct TFCrosstabLists;
struct TFTableBlock;
struct TFReportRecord;

// What the generator makes: a static crosstab, whose value columns are the column
// keys of the source rows now and whose key texts the definition keeps, or a dynamic
// one, with one placeholder column per value, built anew from the data after each
// retrieve.
enum class TFCrosstabGenerateKind { Static, Dynamic };

// The window of the new report's hidden control window, its record stored through
// `out`; null, with `out` untouched and nothing left behind, when the report holds no
// crosstab object, a list is missing, empty or does not compile, a static crosstab has
// no source rows, or the generated definition does not compile. The rows that feed the
// crosstab are those of the report itself or, for a crosstab report that has
// retrieved, those of its hidden source report.
// With a change, the crosstab object first takes the changed lists, and a dynamic
// crosstab keeps the names of the table columns whose row expression or value is
// still there; with a feeding table, its rows feed the crosstab.
HWND__* tfCrosstabGenerate(TFReportRecord* record, TFCrosstabGenerateKind kind, TFReportRecord** out,
                           const TFCrosstabChange* change = nullptr, TFTableBlock* feedingTable = nullptr);

// The crosstab settings text the definition generator takes for the lists: the
// headers (a band per column level, one more for the labels, one more again for
// several values), the dynamic word, the report units, the item counts, the three
// list texts and the valid source names escaped for the definition language, and the
// function names of the values.
std::u16string tfCrosstabSettingsText(const TFCrosstabLists& lists, const char16_t* sourceNames, uint16_t units,
                                      bool dynamic);
