/*
 * The graph function table: the graph script methods on a graph object of a report,
 * called by slot. Each slot takes the object, the report record, the graph object's
 * name, its own arguments and last the result (32-bit, a double for slots 9 and 10).
 * A slot answers 1 when it ran (the outcome is in the result); without a live record
 * or its report object it writes -13 (-13.0) and answers 0, except slots 1, 2 and 29
 * (nothing written) and 5 (-14). A name that is no graph object gives -14 and the
 * answer 1, except slot 2 (an empty text), 28 (-1) and 29 (an empty text on the
 * report's heap).
 */
#pragma once
#include <cstdint>

#include "tf_export.h"
#include "tf_function_table.h"

struct TFDateTime;
struct TFReportRecord;
struct IZV_TF_GraphFunctions;

typedef IZV_TF_GraphFunctions TFGr;
typedef const char16_t* TFGraphName;

// The slots: number, name, result type and parameters.
#define TF_GRAPH_SLOTS(X) \
    X(0, Release, int32_t, (TFGr*)) \
    X(1, CategoryCount, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t*)) \
    X(2, CategoryName, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t category, intptr_t*)) \
    X(3, Clipboard, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t*)) \
    X(4, DataCount, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, int32_t*)) \
    X(5, FindCategoryDate, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const void* date, int32_t*)) \
    X(6, FindCategoryText, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* text, int32_t*)) \
    X(7, FindCategoryDouble, int32_t, (TFGr*, TFReportRecord*, TFGraphName, double value, int32_t*)) \
    X(8, FindSeries, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, int32_t*)) \
    X(9, GetData, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, double*)) \
    X(10, GetDataOfKind, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                   int16_t kind, double*)) \
    X(11, GetDataPieExplode, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                       int32_t* percentage, int32_t*)) \
    X(12, DataStyleColor, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                    int32_t colourKind, int32_t* colour, int32_t*)) \
    X(13, DataStyleLine, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                   int16_t* style, int16_t* width, int32_t*)) \
    X(14, DataStyleFillPat, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                      int16_t* pattern, int32_t*)) \
    X(15, DataStyleSymType, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                      int32_t* symbol, int32_t*)) \
    X(16, GetDataDateTime, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                     int32_t kind, TFDateTime* value, int32_t*)) \
    X(17, GetDataString, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                   int32_t kind, char16_t** text, int32_t*)) \
    X(18, GetDataValue, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                  int32_t kind, double* value, int32_t*)) \
    X(19, SeriesStyleColor, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                      int32_t colourKind, int32_t* colour, int32_t*)) \
    X(20, SeriesStyleLine, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                     int16_t* style, int16_t* width, int32_t*)) \
    X(21, SeriesStyleFillPat, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                        int16_t* pattern, int32_t*)) \
    X(22, SeriesStyleSymType, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                        int32_t* symbol, int32_t*)) \
    X(23, SeriesStyleBool, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                     int32_t* flag, int32_t*)) \
    X(24, ObjectAtPointer, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t* series, int32_t* item, \
                                     int32_t*)) \
    X(25, Reset, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t what, int32_t*)) \
    X(26, ResetDataColors, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                     int32_t*)) \
    X(27, SaveAs, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* file, int32_t type, \
                            int32_t flag, int32_t option, int32_t*)) \
    X(28, SeriesCount, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t*)) \
    X(29, SeriesName, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, intptr_t*)) \
    X(30, SetDataPieExplode, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                       int32_t percentage, int32_t*)) \
    X(31, SetDataStyleColor, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                       int32_t colourKind, int32_t colour, int32_t*)) \
    X(32, SetDataStyleLine, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                      int16_t style, int32_t width, int32_t*)) \
    X(33, SetDataStyleFillPat, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                         int32_t pattern, int32_t*)) \
    X(34, SetDataStyleSymType, int32_t, (TFGr*, TFReportRecord*, TFGraphName, int32_t series, int32_t item, \
                                         int32_t symbol, int32_t*)) \
    X(35, SetSeriesStyleColor, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                         int32_t colourKind, int32_t colour, int32_t*)) \
    X(36, SetSeriesStyleLine, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                        int16_t style, int32_t width, int32_t*)) \
    X(37, SetSeriesStyleFillPat, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                           int32_t pattern, int32_t*)) \
    X(38, SetSeriesStyleSymType, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                           int32_t symbol, int32_t*)) \
    X(39, SetSeriesStyleBool, int32_t, (TFGr*, TFReportRecord*, TFGraphName, const char16_t* series, \
                                        int32_t flag, int32_t*))

constexpr int TF_GRAPH_SLOT_COUNT = 40;

struct IZV_TF_GraphFunctionTable {
    TF_GRAPH_SLOTS(TF_TABLE_MEMBER)
};

struct IZV_TF_GraphFunctions {
    const IZV_TF_GraphFunctionTable* table;
};

// Makes the object from the host's global allocator into `out`: 1, or 0 with null
// when that fails.
TF_EXPORT int32_t CreateGraphFunctions(IZV_TF_GraphFunctions** out);
