/*
 * The text a layout object shows in a row (see object_text.h).
 */
#include "web/object_text.h"

#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "host/shr/heap.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "paint/column_display.h"

// Finds an object's display text by its kind, casting the common record to the record of that
// kind, so `kind` must match the real type. Texts, buttons and computed fields are evaluated
// through `attrs`, while a column is read by `row`; the two must therefore stand on the same row.
// A missing attribute or a null result gives an empty string.
std::u16string tfObjectRowText(TFReportRecord* record, TFAttrReport* attrs, TFObjectRecord* object, int32_t row) {
    switch (object->kind) {
    case TF_OBJ_TEXT: {
        auto* text = reinterpret_cast<TFTextRecord*>(object);
        const char16_t* shown = text->text ? tfEvalAttrString(attrs, text->text) : nullptr;
        return shown ? shown : u"";
    }
    case TF_OBJ_BUTTON: {
        auto* button = reinterpret_cast<TFButtonRecord*>(object);
        const char16_t* shown = button->text ? tfEvalAttrString(attrs, button->text) : nullptr;
        return shown ? shown : u"";
    }
    case TF_OBJ_COMPUTE: {
        auto* compute = reinterpret_cast<TFComputeRecord*>(object);
        if (!compute->expression) return {};
        int status = 0;
        char16_t* text = tfEvalComputeText(attrs, compute->expression, compute->format, &status);
        if (!text) return {};
        // The evaluated text is copied before it goes back to the report's heap, so the caller
        // owns an independent string.
        std::u16string shown = text;
        zvshrPoolFree(record->heap, text);
        return shown;
    }
    case TF_OBJ_COLUMN:
        return tfColumnDisplay(record, reinterpret_cast<TFColumnRecord*>(object), row).text;
    default:
        return {};
    }
}

bool tfIsPictureCompute(const TFObjectRecord* object) {
    if (object->kind != TF_OBJ_COMPUTE) return false;
    const TFAttrValue* expression = reinterpret_cast<const TFComputeRecord*>(object)->expression;
    if (!expression) return false;
    // The opcode is tested first; otherwise the result type decides, and only when an expression
    // tree exists.
    return expression->opcode == TF_OP_ATTR_PICTURE ||
           (expression->expr && tfExprResultType(expression->expr) == TF_TYPE_PICTURE);
}
