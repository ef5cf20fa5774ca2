/*
 * The graph functions of host scripts: the host's virtual machine calls fngrNAME for
 * the script function NAME on a graph control, or on a report control (or DataStore)
 * with the name of one of its graph objects as the first argument. Each takes the
 * machine's call record and the argument count (the name counted) and answers 1
 * when it handled the call (its result set through the machine), 0 when the
 * machine's restricted mode refused fngrSaveAs or fngrImportFile (the host error
 * 0x5059 raised).
 *
 * A null target or argument gives the function's default result with the null bit:
 * -1 for integers, longs and counts, the empty text for texts, -1.0 for
 * fngrGetData, 0 for fngrObjectAtPointer; so does a graph that cannot be had or a
 * series name no series has, without the null bit. The functions marked "control"
 * serve graph controls only.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

struct ZVVMCallRecord;

TF_EXPORT int32_t fngrAddCategory(ZVVMCallRecord* call, int32_t argumentCount);         // control: (value); the category's number
TF_EXPORT int32_t fngrAddData(ZVVMCallRecord* call, int32_t argumentCount);             // control: (series, value [, category]); the item's position
TF_EXPORT int32_t fngrAddSeries(ZVVMCallRecord* call, int32_t argumentCount);           // control: (name); the series' number
TF_EXPORT int32_t fngrCategoryCount(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t fngrCategoryName(ZVVMCallRecord* call, int32_t argumentCount);        // (category); text
TF_EXPORT int32_t fngrClipboard(ZVVMCallRecord* call, int32_t argumentCount);           // the graph's picture to the clipboard: 1 or -1
TF_EXPORT int32_t fngrDataCount(ZVVMCallRecord* call, int32_t argumentCount);           // (series name); long
TF_EXPORT int32_t fngrDataStyleColor(ZVVMCallRecord* call, int32_t argumentCount);      // (series, item, colour type, ref colour)
TF_EXPORT int32_t fngrDataStyleFillPat(ZVVMCallRecord* call, int32_t argumentCount);    // (series, item, ref fill pattern)
TF_EXPORT int32_t fngrDataStyleLine(ZVVMCallRecord* call, int32_t argumentCount);       // (series, item, ref line style [, ref width])
TF_EXPORT int32_t fngrDataStyleSymType(ZVVMCallRecord* call, int32_t argumentCount);    // (series, item, ref symbol)
TF_EXPORT int32_t fngrDeleteCategory(ZVVMCallRecord* call, int32_t argumentCount);      // control: (value)
TF_EXPORT int32_t fngrDeleteData(ZVVMCallRecord* call, int32_t argumentCount);          // control: (series, item)
TF_EXPORT int32_t fngrDeleteSeries(ZVVMCallRecord* call, int32_t argumentCount);        // control: (series name)
TF_EXPORT int32_t fngrFindCategory(ZVVMCallRecord* call, int32_t argumentCount);        // (value); the category's number
TF_EXPORT int32_t fngrFindSeries(ZVVMCallRecord* call, int32_t argumentCount);          // (series name); the series' number
TF_EXPORT int32_t fngrGetData(ZVVMCallRecord* call, int32_t argumentCount);             // (series, item [, data type]); double
TF_EXPORT int32_t fngrGetDataPieExplode(ZVVMCallRecord* call, int32_t argumentCount);   // (series, item, ref percent)
TF_EXPORT int32_t fngrGetDataValue(ZVVMCallRecord* call, int32_t argumentCount);        // (series, item, ref value [, data type]): by the variable's type
TF_EXPORT int32_t fngrImportClipboard(ZVVMCallRecord* call, int32_t argumentCount);     // control: ([file type] [, first row [, last row [, first column [, fourth]]]])
TF_EXPORT int32_t fngrImportFile(ZVVMCallRecord* call, int32_t argumentCount);          // control: ([file type,] file name [, ...]); "" asks; -3 when none is chosen
TF_EXPORT int32_t fngrImportString(ZVVMCallRecord* call, int32_t argumentCount);        // control: ([file type,] text [, ...])
TF_EXPORT int32_t fngrInsertCategory(ZVVMCallRecord* call, int32_t argumentCount);      // control: (value, before)
TF_EXPORT int32_t fngrInsertData(ZVVMCallRecord* call, int32_t argumentCount);          // control: (series, before, value [, category])
TF_EXPORT int32_t fngrInsertSeries(ZVVMCallRecord* call, int32_t argumentCount);        // control: (name, before)
TF_EXPORT int32_t fngrModifyData(ZVVMCallRecord* call, int32_t argumentCount);          // control: (series, item, value [, category])
TF_EXPORT int32_t fngrObjectAtPointer(ZVVMCallRecord* call, int32_t argumentCount);     // (ref series, ref item); the part under the pointer, enumerated
TF_EXPORT int32_t fngrReset(ZVVMCallRecord* call, int32_t argumentCount);               // control: (what)
TF_EXPORT int32_t fngrResetDataColors(ZVVMCallRecord* call, int32_t argumentCount);     // (series, item)
TF_EXPORT int32_t fngrSaveAs(ZVVMCallRecord* call, int32_t argumentCount);              // ([file name, save type, headings [, encoding]]); 1 or -1
TF_EXPORT int32_t fngrSeriesCount(ZVVMCallRecord* call, int32_t argumentCount);
TF_EXPORT int32_t fngrSeriesName(ZVVMCallRecord* call, int32_t argumentCount);          // (series); text
TF_EXPORT int32_t fngrSeriesStyleBool(ZVVMCallRecord* call, int32_t argumentCount);     // (series name, ref overlay)
TF_EXPORT int32_t fngrSeriesStyleColor(ZVVMCallRecord* call, int32_t argumentCount);    // (series name, colour type, ref colour)
TF_EXPORT int32_t fngrSeriesStyleFillPat(ZVVMCallRecord* call, int32_t argumentCount);  // (series name, ref fill pattern)
TF_EXPORT int32_t fngrSeriesStyleLine(ZVVMCallRecord* call, int32_t argumentCount);     // (series name, ref line style [, ref width])
TF_EXPORT int32_t fngrSeriesStyleSymType(ZVVMCallRecord* call, int32_t argumentCount);  // (series name, ref symbol)
TF_EXPORT int32_t fngrSetDataPieExplode(ZVVMCallRecord* call, int32_t argumentCount);   // (series, item, percent)
TF_EXPORT int32_t fngrSetDataStyle(ZVVMCallRecord* call, int32_t argumentCount);        // (series, item, style [, second value])
TF_EXPORT int32_t fngrSetSeriesStyle(ZVVMCallRecord* call, int32_t argumentCount);      // (series name, style [, second value])
