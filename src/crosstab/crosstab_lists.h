/*
 * The three lists of a crosstab compiled again in the context of the report whose
 * rows feed it: the lists a definition keeps were compiled against the crosstab's own
 * columns, its expressions name the source's.
 */
#pragma once
#include "crosstab/crosstab_model.h"

struct TFAttrValue;
struct TFCrosstabRecord;
struct TFReportRecord;

// The text compiled as an expression list in the report's context: null when it is
// empty, does not compile or holds no item.
TFAttrValue* tfCrosstabCompileList(TFReportRecord* report, const char16_t* text);

class TFCrosstabCompiledLists {
public:
    TFCrosstabCompiledLists(TFReportRecord* source, const TFCrosstabRecord* crosstab);
    ~TFCrosstabCompiledLists();
    TFCrosstabCompiledLists(const TFCrosstabCompiledLists&) = delete;
    TFCrosstabCompiledLists& operator=(const TFCrosstabCompiledLists&) = delete;
    // Whether each list compiled and holds at least one item.
    bool complete() const { return lists_.columns && lists_.rows && lists_.values; }
    const TFCrosstabLists& lists() const { return lists_; }

private:
    TFReportRecord* source_;
    TFCrosstabLists lists_;
};
