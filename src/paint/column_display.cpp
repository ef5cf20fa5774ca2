/*
 * The text a painted column shows (see column_display.h).
 */
#include "paint/column_display.h"

#include "expr/attr_eval.h"
#include "expr/whole_format_text.h"
#include "host/shr/datetime.h"
#include "host/shr/decimal.h"
#include "host/shr/display_format.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_format.h"
#include "model/editor_slots.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/item_text.h"
#include "rows/code_table.h"
#include "rows/data_buffer.h"
#include "rows/report_eval.h"
#include "rows/table_rows.h"

namespace {

constexpr uint32_t bit(int n) { return 1u << n; }
// The null indicators the formatters take: a present value, a missing one.
constexpr int kPresent = 4;
constexpr int kMissing = 5;

uint8_t typeOf(const TFReportRecord* record, const TFColumnRecord* column) {
    const TFTableBlock* table = record->table;
    // Usable column ids run from 1 to descriptorCount - 1. Anything else gets type 0, for which
    // tfFormatColumnValue shows an empty text.
    if (!table || column->columnId < 1 || column->columnId >= table->descriptorCount) return 0;
    return table->columns[column->columnId].type;
}

// A 32-bit whole number as the double it stands for; unsigned values above 2^31 - 1
// stay positive.
double wholeValue(const void* value, uint8_t type) {
    // Read as signed, 3000000000 would come out as -1294967296.
    if (type == TF_COL_ULONG) return double(*static_cast<const uint32_t*>(value));
    return double(*static_cast<const int32_t*>(value));
}

// The mask kind of the column's data type.
int maskKind(uint8_t type) {
    // The numeric types 2, 11, 12 and 13 share one kind because throughMask hands them all over as
    // a double; type 10 has its own kind, as it stays a decimal.
    switch (type) {
    case 2: case 11: case 12: case 13: return 2;
    case 10: return 6;
    case 4: return 3;
    case 3: return 5;
    case 5: return 4;
    default: return 1;
    }
}

const char16_t* maskText(TFAttrReport* attrs, const TFColumnRecord* column) {
    // Null means that there is no usable mask, either because the style or the record is missing
    // or because the mask expression gives none. The mask is evaluated for each call, so it can
    // differ from row to row.
    if (!(column->editStyle & TF_STYLE_EDITMASK) || !column->editRecord) return nullptr;
    TFAttrValue* mask = static_cast<const TFEditMaskRecord*>(column->editRecord)->mask;
    return mask ? tfEvalAttrString(attrs, mask) : nullptr;
}

// The value through the column's edit mask, as the edit-mask control shows it.
std::u16string throughMask(TFReportRecord* record, const char16_t* mask, const void* value, uint8_t type) {
    ZVMaskValue v{};
    v.isNull = value == nullptr;
    if (value) {
        // The field filled here has to fit the kind that maskKind gives for the same type. For a
        // missing value every field stays zero and only isNull speaks.
        switch (type) {
        case 2: v.number = *static_cast<const double*>(value); break;
        case 11: v.number = double(*static_cast<const float*>(value)); break;
        case 12: case 13: v.number = wholeValue(value, type); break;
        case 10: v.decimal = *static_cast<const TFDecimal*>(value); break;
        case 3: case 4: case 5: v.dateTime = *static_cast<const TFDateTime*>(value); break;
        default: v.text = static_cast<const char16_t*>(value); break;
        }
    }
    ZVMaskFormatter* formatter = zvshrMaskFormatterCreate(0);
    std::u16string text;
    // If the formatter refuses the mask, the text stays empty; the formatter is destroyed on both
    // paths.
    if (zvshrMaskFormatterSetMask(formatter, mask, maskKind(type))) {
        ZVMaskFormatDescriptor descriptor{};
        descriptor.heap = record->heap;
        descriptor.kind = uint32_t(maskKind(type));
        if (ZVMaskFormatResult* result = zvshrMaskFormatterApply(formatter, &v, &descriptor)) {
            // The result lives in the record's heap, passed in through the descriptor, so the
            // characters are copied first and then both blocks are freed, the text before the
            // struct that points to it.
            text.assign(result->text, result->length);
            zvshrPoolFree(record->heap, result->text);
            zvshrPoolFree(record->heap, result);
        }
    }
    zvshrMaskFormatterDestroy(formatter);
    return text;
}

// The display text of the value through the column's drop-down child report, else of
// a code-table entry for it, or the value's own text when neither has it.
std::u16string codeTableText(TFReportRecord* record, const TFColumnRecord* column, const void* value,
                             uint8_t type) {
    char16_t* data = value ? tfValueDataText(record, value, type) : nullptr;
    // A missing value is looked up under this marker, so a code table can hold a display text for
    // null.
    const std::u16string dataText = data ? data : u"null!";
    if (data) zvshrPoolFree(record->heap, data);
    std::u16string throughChild;
    const TFEditorHooks* hooks = record->editorHooks;
    // The child report is asked first and gets a null pointer for a missing value, not the marker.
    if (hooks && hooks->dropDownDisplay &&
        hooks->dropDownDisplay(record, column, value ? dataText.c_str() : nullptr, &throughChild))
        return throughChild;
    if (const std::u16string* shown = tfCodeTableDisplayOf(record, column->columnId, dataText.c_str())) return *shown;
    // A missing value without an entry shows as empty, so the marker itself never reaches the
    // screen from here.
    return value ? dataText : u"";
}

} // namespace

// Decides how the column's value becomes text, the edit mask first, then the code table, then the
// plain data type. The mask is evaluated for the record's current row, so the caller must have set
// that row. A mask style whose expression gives no mask falls through to the later tests.
int tfColumnTextKind(TFReportRecord* record, const TFColumnRecord* column) {
    const uint32_t style = column->editStyle;
    if (style & TF_STYLE_EDITMASK) {
        TFRecordAttrReport attrs(record, record->currentRow);
        if (maskText(attrs.get(), column)) return TF_TEXTKIND_EDITMASK;
    }
    if (style & (TF_STYLE_DDLB | TF_STYLE_DDTF)) return TF_TEXTKIND_CODETABLE;
    // An edit column goes through its code table only when this further style bit is set.
    if ((style & TF_STYLE_EDIT) && (style & bit(23))) return TF_TEXTKIND_CODETABLE;
    return typeOf(record, column);
}

// Turns one value into its display text, with a null pointer for a missing value. The kind
// normally comes from tfColumnTextKind: either one of the two special kinds or the data type's own
// number, which the switch uses. Only the formatted paths bring a colour; code tables, masks and
// texts without a format leave it at its default.
TFItemDisplay tfFormatColumnValue(TFReportRecord* record, const TFColumnRecord* column, const void* value,
                                  int textKind) {
    TFItemDisplay shown;
    TFRecordAttrReport attrs(record, record->currentRow);
    const uint8_t type = typeOf(record, column);
    if (textKind == TF_TEXTKIND_CODETABLE) {
        shown.text = codeTableText(record, column, value, type);
        return shown;
    }
    if (textKind == TF_TEXTKIND_EDITMASK) {
        if (const char16_t* mask = maskText(attrs.get(), column)) shown.text = throughMask(record, mask, value, type);
        return shown;
    }
    const int nullFlag = value ? kPresent : kMissing;
    TFFormattedText made;
    switch (textKind) {
    case 1: case 6: {
        const char16_t* format = tfEvalAttrFormat(attrs.get(), column->format);
        const auto* text = static_cast<const char16_t*>(value);
        // Without a format the text is shown unchanged, and a missing one as empty.
        if (!format) {
            shown.text = text ? text : u"";
            return shown;
        }
        made = tfFormatWhole([&](char16_t* out, uint32_t capacity, int* status) {
            return zvshrFormatString(out, capacity, format, text, nullFlag, status);
        });
        break;
    }
    case 3: case 4: case 5: {
        const char16_t* format = tfEvalAttrFormat(attrs.get(), column->format);
        if (!format) {
            char16_t* own = tfFormatEditText(record, value, uint8_t(textKind), nullptr, false);
            shown.text = own;
            // The text was allocated from the record's heap and has been copied into the result by
            // now.
            zvshrPoolFree(record->heap, own);
            return shown;
        }
        // Declared outside the lambda because the pointer taken on the next line must stay valid
        // while formatting runs.
        const TFDateTime none = tfNullDateTime();
        const auto* d = value ? static_cast<const TFDateTime*>(value) : &none;
        made = tfFormatWhole([&](char16_t* out, uint32_t capacity, int* status) {
            return zvshrFormatDateTime(out, capacity, format, d, nullFlag, status);
        });
        break;
    }
    case 2: case 10: case 11: case 12: case 13: {
        char16_t* mask = tfEvalAttrEditMask(attrs.get(), column->format);
        // A column without a format of its own uses the record's number format. Only the evaluated
        // mask belongs to this function, which is why just that one is freed below.
        const char16_t* format = mask ? mask : record->numberFormat;
        made = tfFormatWhole([&](char16_t* out, uint32_t capacity, int* status) {
            // Decimals go to their own formatter and are not turned into a double, which could
            // lose digits.
            if (textKind == 10) {
                const TFDecimal zero{};
                return zvshrFormatDecimal(out, capacity, format, value ? static_cast<const TFDecimal*>(value) : &zero,
                                          nullFlag, status);
            }
            // A float also stays in 32 bits here: widened to a double, 0.1 would bring along
            // digits such as 0.100000001.
            if (textKind == 11)
                return zvshrFormatValue32(out, capacity, format, value ? *static_cast<const float*>(value) : 0.0f,
                                          nullFlag, status);
            const double number = !value ? 0.0 : textKind == 2 ? *static_cast<const double*>(value)
                                                                : wholeValue(value, uint8_t(textKind));
            return zvshrFormatNumber(out, capacity, format, number, nullFlag, status);
        });
        // Freed only after formatting, since format points to the same characters.
        if (mask) zvshrPoolFree(record->heap, mask);
        break;
    }
    // An unknown type, such as the 0 for a column outside the table, shows nothing.
    default: return shown;
    }
    shown.text = std::move(made.text);
    shown.color = made.color;
    return shown;
}

// Shows one of three things: the column's name while the definition is shown, the typed criteria
// in query mode, or else the formatted value of the row. The record's current row is switched to
// the given row for the work and put back afterwards.
TFItemDisplay tfColumnDisplay(TFReportRecord* record, const TFColumnRecord* column, int32_t row) {
    TFItemDisplay shown;
    // The name needs no data, so this comes before the row test and works with an empty table. The
    // column object's own name is preferred over the table column's name.
    if (record->state1 & TF_STATE1_SHOW_DEFINITION) {
        const TFTableBlock* table = record->table;
        if (column->header.name)
            shown.text = column->header.name;
        else if (table && column->columnId >= 1 && column->columnId < table->descriptorCount &&
                 table->columns[column->columnId].name)
            shown.text = table->columns[column->columnId].name;
        return shown;
    }
    const TFDataBuffer* rows = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    // The negative test must come before the conversion to unsigned, which would turn -1 into a
    // huge row number.
    if (!rows || row < 0 || uint32_t(row) >= rows->rowCount()) return shown;
    const int32_t kept = record->currentRow;
    // The mask and format expressions evaluated below read the current row, so it must be set
    // before the kind is determined.
    record->currentRow = row;
    const void* value = rows->GetItem(uint32_t(row), column->columnId);
    const int kind = tfColumnTextKind(record, column);
    // In query mode the buffer's value is read as text whatever the column's type, so it must not
    // reach the typed formatter.
    if (record->state1 & TF_STATE1_QUERYMODE) {
        // The criteria as typed; a code table's display text of them unless query sort is on.
        const auto* criteria = static_cast<const char16_t*>(value);
        if (kind == TF_TEXTKIND_CODETABLE && criteria && !(record->state2 & TF_STATE2_QUERYSORT)) {
            if (const std::u16string* text = tfCodeTableDisplayOf(record, column->columnId, criteria)) shown.text = *text;
            else shown.text = criteria;
        } else {
            shown.text = criteria ? criteria : u"";
        }
    } else {
        shown = tfFormatColumnValue(record, column, value, kind);
    }
    // The value is borrowed from the buffer and released only now, when the result holds its own
    // copy of the text.
    if (value) rows->ReleaseItem(column->columnId, value);
    record->currentRow = kept;
    return shown;
}
