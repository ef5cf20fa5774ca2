/*
 * The arguments a child is retrieved with: the nested object's argument expressions
 * evaluated on the parent row and checked against the child's declared arguments.
 * Numbers, decimals and date-times keep their evaluated values exactly; texts stay
 * texts.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "tf_retrieve.h"

struct TFNestArguments;
struct TFReportRecord;

struct TFNestArgument {
    int32_t type = 1;          // the declared type: 1 string, 2 number, 3 datetime, 4 date, 5 time, 10 decimal
    bool isNull = true;
    std::u16string text;
    double number = 0;
    TFDateTime dateTime{};
    TFDecimal decimal{};
};

// The built arguments and the block a retrieve takes, pointing into them.
struct TFNestArgumentArray {
    std::vector<TFNestArgument> values;
    std::vector<TFRetrieveArgument> items;
    TFRetrieveArgBlock block() const { return {uint16_t(items.size()), items.data()}; }
};

// Evaluates the expressions on the parent's 0-based row for the child's declared
// arguments: true with the array filled; false when the count or a type does not fit
// (or a list argument is declared, which a retrieve does not take), the caller telling
// the failure.
bool tfBuildNestArguments(TFReportRecord* parent, int32_t row, const TFReportRecord* child,
                          TFNestArguments* expressions, TFNestArgumentArray* out);
