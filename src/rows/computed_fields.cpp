/*
 * The computed fields of a report (computed_fields.h): the array of entered compute
 * objects on the report heap, and the evaluation of a field's expression for one row
 * with the record's current-row word set to that row for the call.
 */
#include "rows/computed_fields.h"

#include <cstring>

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/eval.h"
#include "expr/eval_support.h"
#include "expr/values.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "rows/report_eval.h"
#include "rows/row_operations.h"

namespace {

constexpr uint32_t kGrowBy = 8;

const TFComputeRecord* computeOf(const TFReportRecord* record, int32_t id) {
    // The cast relies on tfComputedFieldIdOf having been given compute objects only; the kind
    // isn't checked here.
    return reinterpret_cast<const TFComputeRecord*>(tfComputedFieldOf(record, id));
}

// The field's expression, or null for an unknown id or a field without one.
TFAttrValue* expressionOf(const TFReportRecord* record, int32_t id) {
    const TFComputeRecord* field = computeOf(record, id);
    return field ? field->expression : nullptr;
}

// Rows are 0-based here: a report of 3 rows accepts 0 to 2.
bool rowInRange(TFReportRecord* record, int32_t row) { return row >= 0 && row < tfRowCount(record); }

// The record's current-row word holds the row while the field is evaluated there.
class RowBorrow {
public:
    // The old row is saved in the initializer list, before the body overwrites it.
    RowBorrow(TFReportRecord* record, int32_t row) : record_(record), saved_(record->currentRow) {
        record->currentRow = row;
    }
    // Runs on every way out of the caller's scope. Because each borrow restores the row it found,
    // a nested evaluation leaves the outer one on its own row.
    ~RowBorrow() { record_->currentRow = saved_; }
    RowBorrow(const RowBorrow&) = delete;
    RowBorrow& operator=(const RowBorrow&) = delete;

private:
    TFReportRecord* record_;
    int32_t saved_;
};

// Hands a text made on the report heap out as the caller asked (see the header) and
// frees it.
int32_t handOut(TFReportRecord* record, char16_t* made, char16_t** text, uint32_t length, ZVHeap* heap,
                ZVGroup group) {
    // No text means a null value; *text is left as the caller set it.
    if (made == nullptr) return -6;
    // With length 0 the caller gets a fresh copy on its own heap, to be freed there; otherwise
    // *text must already point to a buffer of length units.
    if (length == 0) {
        *text = zvshrPoolStrDup(heap, made, group);
    } else {
        // wcsncpy adds no terminator when it cuts, hence the explicit zero: with length 5,
        // "abcdef" becomes "abcd" and its terminator.
        wcsncpy(*text, made, length - 1);
        (*text)[length - 1] = 0;
    }
    zvshrPoolFree(record->heap, made);
    return 0;
}

// The checks every text read makes before it evaluates anything.
int32_t checkTextRead(TFReportRecord* record, int32_t id, char16_t** text, int32_t row, uint32_t length,
                      ZVHeap* heap) {
    // A length of 0 asks for an allocated copy, which needs a heap. The answers are -5 for the
    // arguments, -2 for the field and -1 for the row, in that order; after 0 the callers use the
    // field and its expression without testing them again.
    if (text == nullptr || (length == 0 && heap == nullptr)) return -5;
    if (expressionOf(record, id) == nullptr) return -2;
    if (!rowInRange(record, row)) return -1;
    return 0;
}

// Evaluates the field's expression for the row with a typed evaluator (the expression
// itself: a null value stays null, where an attribute would fall back to its constant).
template <class Evaluate>
int32_t evaluate(TFReportRecord* record, int32_t id, int32_t row, Evaluate&& evaluateAt) {
    TFAttrValue* expression = expressionOf(record, id);
    if (expression == nullptr) return -2;
    if (!rowInRange(record, row)) return -1;
    // Declared before the report, so it is undone after the report is destroyed and the row holds
    // for the whole evaluation.
    RowBorrow borrow(record, row);
    TFRecordAttrReport report(record, row);
    TFEvalContext ctx{&report.get()->eval, report.get()->items, row};
    // The evaluator writes the value itself and answers whether it is null; null becomes -6, which
    // callers must tell from the real refusals -1 and -2.
    return evaluateAt(tfEvalComputedExpr(expression), tfAttrKind(expression), &ctx) ? -6 : 0;
}

}  // namespace

int32_t tfComputedFieldIdOf(TFReportRecord* record, TFObjectRecord* compute) {
    // An object already entered gets its old id back, so asking twice adds nothing.
    for (uint32_t i = 0; i < record->computedFieldCount; ++i)
        if (record->computedFields[i] == compute) return TF_COMPUTED_FIELD_FIRST + int32_t(i);
    // Capacity goes 0, 8, 16 and so on. Growing may move the array, so ids are positions in it and
    // not addresses.
    if (record->computedFieldCount == record->computedFieldCapacity) {
        const uint32_t capacity = record->computedFieldCapacity + kGrowBy;
        record->computedFields = static_cast<TFObjectRecord**>(
            zvshrPoolRealloc(record->heap, record->computedFields, capacity * sizeof(TFObjectRecord*), 0));
        record->computedFieldCapacity = capacity;
    }
    record->computedFields[record->computedFieldCount] = compute;
    // The count is raised after its old value is used: the first object gets
    // TF_COMPUTED_FIELD_FIRST, the second one more.
    return TF_COMPUTED_FIELD_FIRST + int32_t(record->computedFieldCount++);
}

TFObjectRecord* tfComputedFieldOf(const TFReportRecord* record, int32_t id) {
    int32_t index = id - TF_COMPUTED_FIELD_FIRST;
    // The sign is tested before the unsigned comparison. A null record is answered here too, so
    // expressionOf gives null for it.
    if (record == nullptr || index < 0 || uint32_t(index) >= record->computedFieldCount) return nullptr;
    return record->computedFields[index];
}

int32_t tfGetComputedFieldType(TFReportRecord* record, int32_t id) {
    const TFAttrValue* expression = expressionOf(record, id);
    if (expression == nullptr) return -2;
    // Several expression kinds share one answer; tfIsComputedFieldNull switches on these same
    // numbers to pick its reader, so a new one needs a case there as well.
    switch (tfAttrKind(expression)) {
    case TF_ATTR_BOOLEAN:
    case TF_ATTR_TEXT:
    case TF_ATTR_FORMAT:
    case TF_ATTR_PICTURE:
    case TF_ATTR_POINTER: return 1;
    case TF_ATTR_NUMBER:
    case TF_ATTR_WHOLE: return 2;
    case TF_ATTR_DATE: return 4;
    case TF_ATTR_TIME: return 5;
    case TF_ATTR_DATETIME: return 3;
    case TF_ATTR_DECIMAL: return 10;
    default: return -2;
    }
}

int32_t tfGetComputedFieldString(TFReportRecord* record, int32_t id, char16_t** text, int32_t row,
                                 uint32_t length, ZVHeap* heap, ZVGroup group) {
    if (int32_t refused = checkTextRead(record, id, text, row, length, heap)) return refused;
    const TFComputeRecord* field = computeOf(record, id);
    RowBorrow borrow(record, row);
    TFRecordAttrReport report(record, row);
    int status = 0;
    // Evaluated with the field's own format, unlike tfGetComputedFieldValueText. The status isn't
    // passed on; only a null text is reported, as -6.
    char16_t* made = tfEvalComputeText(report.get(), field->expression, field->format, &status);
    return handOut(record, made, text, length, heap, group);
}

int32_t tfGetComputedFieldValueText(TFReportRecord* record, int32_t id, char16_t** text, int32_t row,
                                    uint32_t length, ZVHeap* heap, ZVGroup group) {
    if (int32_t refused = checkTextRead(record, id, text, row, length, heap)) return refused;
    RowBorrow borrow(record, row);
    TFRecordAttrReport report(record, row);
    TFEvalContext ctx{&report.get()->eval, report.get()->items, row};
    ZVRefString* value = tfValueToText(tfEvalComputedExpr(expressionOf(record, id)), &ctx);
    // Copied to the record heap because handOut frees what it is given with zvshrPoolFree, while
    // the evaluated string is given back through its own release.
    char16_t* made = value ? zvshrPoolStrDup(record->heap, value->text, 0) : nullptr;
    if (value) zvshrRefStringRelease(record->heap, value);
    return handOut(record, made, text, length, heap, group);
}

int32_t tfGetComputedFieldDateTime(TFReportRecord* record, int32_t id, TFDateTime* value, int32_t row) {
    return evaluate(record, id, row, [&](const TFExprNode* expression, int kind, const TFEvalContext* ctx) {
        tfEvalDateTime(value, expression, ctx);
        // A time expression is null by its time half, any other by its date half. *value is
        // written in either case, so after -6 it holds the null date-time.
        return kind == TF_ATTR_TIME ? tfTimeIsNull(*value) : tfDateIsNull(*value);
    });
}

int32_t tfGetComputedFieldDouble(TFReportRecord* record, int32_t id, double* value, int32_t row) {
    return evaluate(record, id, row, [&](const TFExprNode* expression, int, const TFEvalContext* ctx) {
        *value = tfEvalDouble(expression, ctx);
        // On -6 *value has been overwritten with the null number, so callers must look at the
        // answer first.
        return tfNumberIsNull(*value);
    });
}

int32_t tfGetComputedFieldDecimal(TFReportRecord* record, int32_t id, TFDecimal* value, int32_t row) {
    return evaluate(record, id, row, [&](const TFExprNode* expression, int, const TFEvalContext* ctx) {
        tfEvalDecimal(expression, ctx, value);
        return tfDecimalIsNull(*value);
    });
}

// The row is 1-based here while the readers called below take 0-based ones: row 1 reads row 0, and
// row 0 becomes -1 and is refused with -1. The field is evaluated in full and its value dropped.
int32_t tfIsComputedFieldNull(TFReportRecord* record, int32_t id, int32_t row, int* isNull) {
    int32_t answer = 0;
    switch (tfGetComputedFieldType(record, id)) {
    case 1: {
        char16_t* text = nullptr;
        // Length 0 makes the reader allocate the text on the record heap; only its presence
        // matters, so it is freed at once.
        answer = tfGetComputedFieldValueText(record, id, &text, row - 1, 0, record->heap, 0);
        zvshrPoolFree(record->heap, text);
        break;
    }
    case 2: {
        double number = 0;
        answer = tfGetComputedFieldDouble(record, id, &number, row - 1);
        break;
    }
    case 3:
    case 4:
    case 5: {
        TFDateTime datetime{};
        answer = tfGetComputedFieldDateTime(record, id, &datetime, row - 1);
        break;
    }
    case 10: {
        TFDecimal decimal{};
        answer = tfGetComputedFieldDecimal(record, id, &decimal, row - 1);
        break;
    }
    default: return -2;
    }
    // For this question a null value is a valid result, so -6 becomes 0 with the flag set.
    if (answer == -6) {
        *isNull = 1;
        return 0;
    }
    // On a real refusal *isNull stays as the caller left it.
    if (answer < 0) return answer;
    *isNull = 0;
    return 0;
}
