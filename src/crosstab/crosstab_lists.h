/*
 * The three lists of a crosstab (columns, rows, values) compiled again in the
 * context of the report whose rows feed it: the lists a definition keeps were
 * compiled against the crosstab's own columns, its expressions name the source's.
 * And the names a host painter asks for: the source columns and the items of each
 * list.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "crosstab/crosstab_model.h"

struct TFAttrValue;
struct TFCrosstabRecord;
struct TFReportRecord;

// The text compiled as an expression list in the report's (the source's) context:
// null when it is empty, does not compile or holds no item.
TFAttrValue* tfCrosstabCompileList(TFReportRecord* report, const char16_t* text);

// The three lists of one use, freed with it. Rows and values are compiled only when
// the columns are.
class TFCrosstabCompiledLists {
public:
    TFCrosstabCompiledLists(TFReportRecord* source, const char16_t* columns, const char16_t* rows,
                            const char16_t* values);
    // The crosstab object's lists.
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

// A source column's name as the crosstab's lists offer it: a name that starts with
// a digit becomes "#" and the name up to its first "=" (at most 389 characters).
std::u16string tfCrosstabSourceItemName(const char16_t* name);

struct TFCrosstabNameLists {
    std::vector<std::u16string> sources, rows, columns, values;
};

// The names of a crosstab report: 1 with the lists filled; -1 when the report is no
// crosstab or its source cannot be had (the report object builds a missing one);
// -2 when a list does not compile against the source or names nothing.
int32_t tfGetCrosstabLists(TFReportRecord* record, TFCrosstabNameLists* out);
