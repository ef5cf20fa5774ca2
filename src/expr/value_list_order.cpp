/*
 * The order of an aggregate's value list (value_list_order.h), over the typed
 * comparisons with their null rules.
 */
#include "expr/value_list_order.h"

#include "base/typed_compare.h"
#include "expr/expr_node.h"

int16_t tfCompareListValues(uint16_t type, const void* a, const void* b, int32_t* isNull) {
    int32_t flag = 0;
    int16_t order = 0;
    const auto* dateA = static_cast<const TFDateTime*>(a);
    const auto* dateB = static_cast<const TFDateTime*>(b);
    switch (type) {
    case TF_TYPE_TEXT:
        order = tfCompareCountedString(*static_cast<ZVRefString* const*>(a), *static_cast<ZVRefString* const*>(b), &flag);
        break;
    case TF_TYPE_NUMBER:
        order = tfCompareDoubleValue(*static_cast<const double*>(a), *static_cast<const double*>(b), &flag);
        break;
    case TF_VALUE_LIST_DATE: order = tfCompareDate(dateA, dateB, &flag); break;
    case TF_TYPE_TIME: order = tfCompareTime(dateA, dateB, &flag); break;
    case TF_TYPE_DATE:
        // A datetime is null with its date part; its time of day orders equal dates.
        order = tfCompareDate(dateA, dateB, &flag);
        if (order == 0 && flag == 0) order = tfCompareTime(dateA, dateB, nullptr);
        break;
    case TF_TYPE_DECIMAL:
        order = tfCompareDecimalValue(*static_cast<const TFDecimal*>(a), *static_cast<const TFDecimal*>(b), &flag);
        break;
    default: break;
    }
    if (isNull != nullptr) *isNull = flag;
    return order;
}
