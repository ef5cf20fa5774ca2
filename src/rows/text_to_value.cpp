/*
 * Text-to-value conversion (see text_to_value.h).
 */
#include "base/integer_from_number.h"
#include "host/shr/datetime_readers.h"
#include "rows/text_to_value.h"

#include <cmath>
#include <string_view>

#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/number_text.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/item_error.h"
#include "rows/item_value.h"
#include "rows/number_read.h"
#include "rows/table_rows.h"
#include "rows/validation_rule.h"

namespace {

// Counted in characters, the terminator included; passed to the normalizer as the size of its
// output.
constexpr size_t kNumberCapacity = 128;
// In reports with this processing value, the required and code table checks of the edit style are
// skipped; form and validation rule still apply.
constexpr uint16_t kRichTextProcessing = 7;

// Option bits of the edit style word.
constexpr uint32_t kEditRequired = 0x00080000;      // edit.required, inkedit.required
constexpr uint32_t kEditNilIsNull = 0x00100000;     // edit.nilisnull, inkedit.nilisnull
// The same bit as kListRequired below: a bit has a meaning only together with the style kind, so
// the kind must be tested first.
constexpr uint32_t kEditValidateCode = 0x00400000;  // edit.validatecode
constexpr uint32_t kListRequired = 0x00400000;      // ddlb.required, ddtf.required
constexpr uint32_t kListNilIsNull = 0x00800000;     // ddlb.nilisnull, ddtf.nilisnull
constexpr uint32_t kMaskRequired = 0x80000000;      // editmask.required

// The two characters count in the regional form; the plain form ignores them and reads a point and
// a comma.
struct Separators {
    int form;
    char16_t decimal;
    char16_t thousands;
};

// The number text in its C form; false when it is not a number of the form.
bool cForm(const char16_t* text, const Separators& s, char16_t* out) {
    // Checks the text first and then rewrites it without regional marks: with a decimal comma and
    // a thousands point, "1.234,5" becomes "1234.5".
    if (s.form == TF_NUMBER_FORM_PLAIN)
        return zvshrIsRegionalNumberText(text, u'.', u',') &&
               zvshrNormalizeRegionalNumber(out, kNumberCapacity, text, u'.', u',') == ZV_NUMBER_TEXT_OK;
    return zvshrIsRegionalNumberText(text, s.decimal, s.thousands) &&
           zvshrNormalizeRegionalNumber(out, kNumberCapacity, text, s.decimal, s.thousands) == ZV_NUMBER_TEXT_OK;
}

// Called for the types 3, 4 and 5 alone, so the last choice stands for type 5.
int dateKind(uint8_t type) {
    return type == 3 ? ZV_DATETIME_KIND_DATETIME : type == 4 ? ZV_DATETIME_KIND_DATE : ZV_DATETIME_KIND_TIME;
}

// The parsed value of a text that passed its form check.
union Parsed {
    // The column type says which member is valid: 2 number, 11 real, 12 longValue, 13 ulongValue,
    // 10 decimal, 3 to 5 date. checkForm and the value switch of tfTextToItemValue must agree on
    // this.
    double number;
    float real;
    int32_t longValue;
    uint32_t ulongValue;
    TFDecimal decimal;
    TFDateTime date;
};

// The form check by type; fills the value for the types whose check reads it. Dates
// are typed text (zvshrReadTypedDateTime), through an edit mask or not.
bool checkForm(const TFTableColumn& column, const char16_t* text, const Separators& s, Parsed* value) {
    char16_t c[kNumberCapacity];
    double v = 0;
    switch (column.type) {
    // The width includes the terminator: width 11 takes up to 10 characters. A width of 0 or 1
    // sets no limit.
    case 1: case 6: return column.width <= 1 || wcslen(text) <= column.width - 1;
    case 2:
        if (!cForm(text, s, c) || !tfReadCNumber(c, &v)) return false;
        value->number = v;
        return true;
    case 10: {
        if (!cForm(text, s, c)) return false;
        // The column's number of decimal places goes into the conversion, so the value is made for
        // this column and not just for its type.
        return zvshrDecimalFromTextPlaces(&value->decimal, c, column.places) == ZV_DECIMAL_OK;
    }
    case 11:
        if (!cForm(text, s, c) || !tfReadCNumber(c, &v)) return false;
        // A magnitude beyond the largest finite float, such as 1e39, is refused before the cast
        // below.
        if (std::fabs(v) - 1.1920928955078125e-07 > 3.4028234663852886e+38) return false;
        value->real = float(v);
        return true;
    case 12: case 13: {
        // Integers are typed in the regional form whatever form the caller reads.
        Separators regional{TF_NUMBER_FORM_REGIONAL, s.decimal, s.thousands};
        if (!cForm(text, regional, c) || !tfReadCNumber(c, &v)) return false;
        // The number is read as a double first; the signed or unsigned helper then decides whether
        // it fits the column.
        return column.type == 12 ? tfNumberToLong(v, &value->longValue) : tfNumberToULong(v, &value->ulongValue);
    }
    case 3: case 4: case 5: {
        TFDateTime d{};
        int kind = dateKind(column.type);
        if (zvshrReadTypedDateTime(&d, text, kind) != ZV_DATETIME_OK) return false;
        value->date = d;
        return true;
    }
    // Other types pass without a parsed value, and the caller then builds none.
    default: return true;
    }
}

}  // namespace

// The first matching style kind decides and later ones are not looked at. A column with none of
// these styles is not required.
bool tfEditStyleRequired(uint32_t style) {
    if (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) return (style & kEditRequired) != 0;
    if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) return (style & kListRequired) != 0;
    if (style & TF_STYLE_EDITMASK) return (style & kMaskRequired) != 0;
    return false;
}

// Edit masks have no such option here and answer false.
bool tfEditStyleNilIsNull(uint32_t style) {
    if (style & (TF_STYLE_EDIT | TF_STYLE_INKEDIT)) return (style & kEditNilIsNull) != 0;
    if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) return (style & kListNilIsNull) != 0;
    return false;
}

// Takes over the text: it is freed or, for text columns, returned as the value. A null result with
// *accepted at 1 means there is no new value to store (null text, unchanged item, or the error
// answer to leave it); with *accepted at 0 the entry is refused.
void* tfTextToItemValue(TFReportRecord* record, char16_t* text, uint32_t row, uint32_t column,
                        const TFColumnRecord* columnObject, int* accepted, int numberForm,
                        char16_t decimalSeparator, char16_t thousandsSeparator) {
    *accepted = 1;
    ZVHeap* heap = record->heap;
    const TFTableColumn& col = record->table->columns[column];
    Separators separators{numberForm, decimalSeparator, thousandsSeparator};
    Parsed parsed{};
    const uint32_t style = columnObject != nullptr ? columnObject->editStyle : 0;
    const bool styled = columnObject != nullptr && record->processing != kRichTextProcessing;

    bool formOk = true;
    bool refused = false;
    int required = 0;
    // A null text has no form to check, but a required edit style can refuse it.
    if (text != nullptr) {
        formOk = checkForm(col, text, separators, &parsed);
        refused = !formOk;
        if (!refused && styled && (style & TF_STYLE_EDIT) && (style & kEditValidateCode) && col.values != nullptr)
            refused = tfCodeTableDisplayOf(record, column, text) == nullptr;
    } else if (styled && tfEditStyleRequired(style)) {
        refused = true;
        required = 1;
    }
    // The validation rule runs for null texts too, but not after an earlier refusal, so one entry
    // raises one item error.
    if (!refused) refused = !tfValidationPasses(record, column, row, text);
    if (refused) {
        int answer = tfReportItemError(record, text, columnObject, row, column, required);
        // Only a text of a text column can be taken after all: other types have no
        // value to build from a text that failed its form.
        bool takeAnyway = answer == TF_ITEM_ERROR_TAKE && (formOk || tfIsTextType(col.type));
        // A text with a valid form that the code table or the rule refused can be taken for other
        // column types as well, since its value is already parsed.
        if (!takeAnyway) {
            *accepted = answer == TF_ITEM_ERROR_LEAVE ? 1 : 0;
            if (text != nullptr) zvshrPoolFree(heap, text);
            return nullptr;
        }
    }
    // An accepted null needs no value and no comparison with the current item.
    if (!text) return nullptr;
    void* value = nullptr;
    switch (col.type) {
    // The text itself becomes the value, without a copy; the frees below depend on this.
    case 1: case 6: value = text; break;
    case 2: value = tfItemValueNew(heap, &parsed.number, 8); break;
    case 10: value = tfItemValueNew(heap, &parsed.decimal, sizeof(TFDecimal)); break;
    case 11: value = tfItemValueNew(heap, &parsed.real, 4); break;
    case 12: value = tfItemValueNew(heap, &parsed.longValue, 4); break;
    case 13: value = tfItemValueNew(heap, &parsed.ulongValue, 4); break;
    case 3: case 4: case 5: value = tfItemValueNew(heap, &parsed.date, sizeof(TFDateTime)); break;
    default: break;
    }
    TFDataBuffer* primary = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // A row beyond the primary buffer has no current item, so its value counts as changed.
    const void* current = primary && row < primary->rowCount() ? primary->GetItem(row, column) : nullptr;
    bool same = value && current && tfItemValueEquals(col.type, current, value);
    // Gives back what GetItem returned, after the comparison has read it.
    if (primary && current) primary->ReleaseItem(column, current);
    // For text columns the value is the text and must survive this point.
    if (value != text) zvshrPoolFree(heap, text);
    // An equal value is dropped so that the item does not count as changed: typing "5" over a
    // stored 5 returns null. For text columns this is where the text is freed, once.
    if (same) {
        zvshrPoolFree(heap, value);
        return nullptr;
    }
    return value;
}
