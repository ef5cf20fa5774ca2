/*
 * The rich-text callbacks (tf_rich_text.h): what the host's rich-text control asks of
 * the report and hands back to it. They are the exported functions themselves and
 * semantic slots 149 to 176. Those that take the record answer 0 without a live
 * record or its report object, writing 0 into their result first; otherwise 1. Rows
 * (counted from 1) and columns come from the control unchecked: out of range they
 * answer 0 or an empty text and touch nothing.
 *
 * The control brackets its calls that may wait on the outside with
 * tfrte_terminate_check and tfrte_terminate_save. When the report goes away while
 * such a call waits (its owner destroyed it during an event), the engine's jump
 * lands at the callback's own boundary, which answers 0; every later callback on
 * the record answers 0 as well, which the control takes for the end of its work.
 */
#include <algorithm>
#include <cstring>

#include "api/semantic_slots.h"
#include "control/button_action.h"
#include "db/retrieval.h"
#include "expr/attr_eval.h"
#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "expr/page_call.h"
#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/event_sender.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/rich_text_settings.h"
#include "model/table_block.h"
#include "objects/rich_text_fields.h"
#include "model/paint_service_face.h"
#include "paint/print/print_service.h"
#include "platform/little_endian.h"
#include "rows/column_format.h"
#include "rows/report_eval.h"
#include "rows/row_hooks.h"
#include "rows/row_insert.h"
#include "rows/row_operations.h"
#include "rows/row_removal.h"
#include "rows/row_sharing.h"
#include "rows/text_to_value.h"
#include "tf_accept.h"

namespace tfsemantic {
namespace {

constexpr uint32_t kItemTextCapacity = 32766;   // characters of a formatted item
constexpr char16_t kEmptyText[] = u"";

// The convention of the callbacks on a record. The result is 0 until the work
// answers, so that a jump out of the work leaves 0 there too.
template <class Result, class Work>
int32_t callback(TFReportRecord* record, Result* result, Work&& work) {
    if (result) *result = Result(0);
    return tfRecordSlot(record, result, Result(0), std::forward<Work>(work));
}

// A callback without a result: the work answers the callback's answer.
template <class Work>
int32_t callbackQuiet(TFReportRecord* record, Work&& work) {
    return tfQuietSlot(record, std::forward<Work>(work));
}

bool hasTag(const TFReportRecord* record) {
    return zvshrLiveContains(record) && std::memcmp(record->tag, TF_REPORT_TAG, 3) == 0 && record->tag[3] == 0;
}

// The column object of the id in the chain that starts at `first` (objects linked
// through their first word), or null.
TFColumnRecord* columnInChain(void* first, int32_t column) {
    for (auto* o = static_cast<TFObjectRecord*>(first); o; o = o->next)
        if (o->kind == TF_OBJ_COLUMN && reinterpret_cast<TFColumnRecord*>(o)->columnId == column)
            return reinterpret_cast<TFColumnRecord*>(o);
    return nullptr;
}

bool inTabOrder(const TFColumnRecord* column) { return column && column->tabSequence != TF_RT_NO_INPUT; }

// Whether the object is a field of the report's rich-text settings, of that kind.
bool isField(const TFReportRecord* record, const void* object, uint16_t kind) {
    bool found = false;
    struct Search {
        const void* object;
        uint16_t kind;
        bool* found;
    } search{object, kind, &found};
    tfForEachRichTextField(
        record,
        [](TFObjectRecord* f, void* arg) {
            auto* s = static_cast<Search*>(arg);
            if (f == s->object && f->kind == s->kind) *s->found = true;
        },
        &search);
    return found;
}

int32_t rowCount(TFReportRecord* record) { return record->table ? tfRowCount(record) : 0; }
bool rowInRange(TFReportRecord* record, int32_t row) { return row >= 1 && row <= rowCount(record); }
bool columnInRange(const TFReportRecord* record, int32_t column) {
    return record->table && column >= 1 && column < int32_t(record->table->descriptorCount);
}

// The current row as attributes see it (0-based).
int32_t currentRow(const TFReportRecord* record) { return record->table ? record->table->currentRow : 0; }

char16_t* heapCopy(TFReportRecord* record, const char16_t* text) {
    return text ? zvshrPoolStrDup(record->heap, text, 0) : nullptr;
}

// Replaces the text a callback answered last in `slot` by `text` (both the report
// heap's).
const char16_t* keepAnswer(TFReportRecord* record, char16_t*& slot, char16_t* text) {
    if (slot) zvshrPoolFree(record->heap, slot);
    slot = text;
    return text ? text : kEmptyText;
}

// The display text of the computed field for the 0-based row; with `expandPages` an
// expression holding page-number calls is evaluated with the calls expanded.
char16_t* computeText(TFReportRecord* record, TFComputeRecord* field, int32_t row, bool expandPages) {
    TFRecordAttrReport report(record, row);
    int status = 0;
    std::u16string expanded;
    TFAttrValue* expression = field->expression;
    if (!expandPages || !expression || !expression->text || !tfExpandPageCalls(expression->text, expanded))
        return expression ? tfEvalComputeText(report.get(), expression, field->format, &status) : nullptr;
    TFAttrValue* once = tfCompileReportExprQuietly(record, expanded.c_str(), tfAttrKind(expression));
    if (!once) return nullptr;
    char16_t* text = tfEvalComputeText(report.get(), once, field->format, &status);
    tfFreeExpr(record->heap, once);
    return text;
}

// The event arguments of an input field's item-changed event.
void setItemChangedArgs(TFReportRecord* record, int32_t row, const TFColumnRecord* field, const char16_t* text) {
    tfSetEventArg(record, 0, uintptr_t(row));
    tfSetEventArg(record, 1, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(record, &field->header)));
    tfSetEventArg(record, 2, reinterpret_cast<uintptr_t>(text));
}

// The accepting of typed input (tfrte_update_inputfield).
int32_t updateInputField(TFReportRecord* r, int32_t row, int32_t column, const char16_t* text, void* first,
                         bool notify, bool clear) {
    if (!rowInRange(r, row) || !columnInRange(r, column)) return 0;
    TFColumnRecord* field = first ? columnInChain(first, column) : nullptr;
    int accepted = 1;
    void* value = tfTextToItemValue(r, heapCopy(r, text), uint32_t(row - 1), uint32_t(column), field, &accepted,
                                    TF_NUMBER_FORM_REGIONAL, 0, 0);
    if (!zvshrLiveContains(r)) return 0;
    auto drop = [&] {
        if (value) zvshrPoolFree(r->heap, value);
        return 0;
    };
    if (!accepted) return drop();
    if (notify && field && tfEventWanted(r, 0, TF_EVMASK1_ITEMCHANGED)) {
        char16_t* eventText = heapCopy(r, text);
        setItemChangedArgs(r, row, field, eventText);
        const int32_t answer = tfNotifyOwner(r, TFN_ITEMCHANGED);
        if (!zvshrLiveContains(r)) return 0;
        if (eventText) zvshrPoolFree(r->heap, eventText);
        if (answer == 1) return drop();
        if (answer != 0) {
            drop();
            return 1;
        }
    }
    // The item is cleared only for an accepted value: a text without one (the same
    // value, or none typed) leaves it as it was unless it asks for null.
    if (!value && !(clear && (!text || !text[0]))) return 1;
    return tfStoreAcceptedValue(r, uint32_t(row - 1), uint32_t(column), value) ? 1 : 0;
}

void putI16(uint8_t* at, int32_t value) { pfPutU16(at, uint16_t(int16_t(value))); }

}  // namespace

int32_t tfrte_check_tblcol_compute(TFSem*, TFRec* record, int32_t column, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!columnInRange(r, column)) return 0;
        return r->table->columns[column].computeText ? 1 : 0;
    });
}

int32_t tfrte_check_gobcol_update(TFSem*, void* columnObject, int32_t* result) {
    if (result) *result = inTabOrder(static_cast<const TFColumnRecord*>(columnObject)) ? 1 : 0;
    return 1;
}

int32_t tfrte_column(TFSem*, TFRec* record, void* columnObject, void* out) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!out || !isField(r, columnObject, TF_OBJ_COLUMN)) return 0;
        auto* field = static_cast<TFObjectRecord*>(columnObject);
        auto* block = static_cast<TFRichTextColumnField*>(out);
        TFRecordAttrReport report(r, currentRow(r));
        block->name = field->name;
        block->flags = tfRichTextFieldFlags(report.get(), field);
        block->width = tfRichTextFieldWidth(report.get(), field);
        block->field = field;
        std::u16string format;
        if (tfRichTextFieldFormat(report.get(), field, format)) block->format = heapCopy(r, format.c_str());
        return 1;
    });
}

int32_t tfrte_column_name(TFSem*, void* firstColumnObject, int32_t column, intptr_t* result) {
    const TFColumnRecord* found = columnInChain(firstColumnObject, column);
    if (result) *result = reinterpret_cast<intptr_t>(found ? found->header.name : nullptr);
    return 1;
}

int32_t tfrte_column_updateable(TFSem*, void* firstColumnObject, int32_t column, int32_t* result) {
    bool updateable = false;
    for (auto* o = static_cast<TFObjectRecord*>(firstColumnObject); o && !updateable; o = o->next)
        updateable = o->kind == TF_OBJ_COLUMN && reinterpret_cast<TFColumnRecord*>(o)->columnId == column &&
                     inTabOrder(reinterpret_cast<TFColumnRecord*>(o));
    if (result) *result = updateable ? 1 : 0;
    return 1;
}

int32_t tfrte_compute(TFSem*, TFRec* record, void* computeObject, void* out) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!out || !isField(r, computeObject, TF_OBJ_COMPUTE)) return 0;
        auto* field = static_cast<TFComputeRecord*>(computeObject);
        auto* block = static_cast<TFRichTextComputeField*>(out);
        TFRecordAttrReport report(r, currentRow(r));
        block->name = field->header.name;
        block->expression = field->expression ? field->expression->text : nullptr;
        block->flags = tfRichTextFieldFlags(report.get(), &field->header);
        block->width = tfRichTextFieldWidth(report.get(), &field->header);
        block->field = field;
        std::u16string format;
        if (tfRichTextFieldFormat(report.get(), &field->header, format)) block->format = heapCopy(r, format.c_str());
        return 1;
    });
}

int32_t tfrte_delete_row(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!rowInRange(r, row)) return 0;
        if (tfIsDataShared(r))
            tfDeleteRow(tfRowsOwner(r), row, 0);
        else
            tfMoveRowToDeleteBuffer(r->table, row, 0, 0);
        return 1;
    });
}

int32_t tfrte_expr_compute(TFSem*, TFRec* record, void* computeObject, int32_t row, int32_t page, intptr_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!rowInRange(r, row) || !isField(r, computeObject, TF_OBJ_COMPUTE))
            return reinterpret_cast<intptr_t>(kEmptyText);
        char16_t* text = computeText(r, static_cast<TFComputeRecord*>(computeObject), row - 1, page != 0);
        if (!zvshrLiveContains(r)) return intptr_t(0);
        return reinterpret_cast<intptr_t>(keepAnswer(r, r->richTextComputeText, text));
    });
}

int32_t tfrte_format_column(TFSem*, TFRec* record, void* format, int32_t column, int32_t row, int32_t* status,
                            intptr_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        // One buffer per report: the text stays good until the next call.
        if (!r->richTextItemText)
            r->richTextItemText =
                static_cast<char16_t*>(zvshrPoolAlloc(r->heap, (kItemTextCapacity + 1) * sizeof(char16_t), 0));
        int formatStatus = 0;
        tfFormatItemWithFormat(r, row, column, static_cast<const char16_t*>(format), r->richTextItemText,
                               kItemTextCapacity, &formatStatus);
        if (status) *status = formatStatus;
        return reinterpret_cast<intptr_t>(r->richTextItemText);
    });
}

int32_t tfrte_get_initial_value(TFSem*, TFRec* record, int32_t column, intptr_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!columnInRange(r, column)) return intptr_t(0);
        return reinterpret_cast<intptr_t>(r->table->columns[column].initial);
    });
}

int32_t tfrte_insert_row(TFSem*, TFRec* record, int32_t row, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!r->table || row < 0 || row > rowCount(r) + 1) return 0;
        if (!tfIsDataShared(r)) return tfInsertRowAt(r, row, 0, 0);
        tfInsertRow(tfRowsOwner(r), row, 0, 0);
        return row;
    });
}

int32_t tfrte_next_column(TFSem*, void* columnObject, intptr_t* result) {
    auto* object = static_cast<const TFObjectRecord*>(columnObject);
    if (result) *result = reinterpret_cast<intptr_t>(object ? object->next : nullptr);
    return 1;
}

int32_t tfrte_next_compute(TFSem*, void* computeObject, intptr_t* result) {
    auto* object = static_cast<const TFObjectRecord*>(computeObject);
    if (result) *result = reinterpret_cast<intptr_t>(object ? object->next : nullptr);
    return 1;
}

int32_t tfrte_notify(TFSem*, TFRec* record, int32_t code, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!hasTag(r)) return 0;
        return tfNotifyOwner(r, uint16_t(code));
    });
}

int32_t tfrte_print_info(TFSem*, TFRec* record, void* out) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!out) return 0;
        auto* info = static_cast<TFRichTextPrintInfo*>(out);
        uint8_t* b = info->block;
        std::fill(b, b + 16, uint8_t(0));
        for (int i = 0; i < 4; ++i) pfPutU32(b + 16 + 4 * i, uint32_t(r->printMargins[i]));
        putI16(b + 32, r->copies);
        putI16(b + 34, r->pageRangeInclude);
        putI16(b + 36, r->paperSize);
        putI16(b + 38, r->paperSource);
        putI16(b + 40, r->printOrientation);
        pfPutU32(b + 42, (r->state2 & TF_STATE2_PRINT_COLLATE) ? 1 : 0);
        pfPutU32(b + 46, (r->printJobFlags & TF_PRINTJOB_PRINTING_MORE) ? 1 : 0);
        pfPutU32(b + 54, (r->state2 & TF_STATE2_PRINT_PROMPT) ? 1 : 0);
        pfPutU32(b + 58, (r->state2 & TF_STATE2_NO_USER_PROMPTS) ? 1 : 0);
        info->pageRange = r->printPageRange;
        info->documentName = r->printDocumentName;
        const bool printer = tfFindReportPrinter(r);
        info->driver = printer ? r->printDriver : nullptr;
        info->port = printer ? r->printPort : nullptr;
        return 1;
    });
}

int32_t tfrte_printingmore_off(TFSem*, TFRec* record) {
    return callbackQuiet(record, [](TFReportRecord* r) {
        r->printJobFlags &= ~TF_PRINTJOB_PRINTING_MORE;
        return 1;
    });
}

int32_t tfrte_print_cleanup(TFSem*, TFRec* record) {
    return callbackQuiet(record, [](TFReportRecord* r) {
        if (ITFPaintService* paint = r->reportObject->paintService()) paint->ReleaseGdiCache(true);
        for (char16_t** text : {&r->printDriver, &r->printDevice, &r->printPort}) {
            if (*text) zvshrPoolFree(r->heap, *text);
            *text = nullptr;
        }
        return 1;
    });
}

int32_t tfrte_print_info_set(TFSem*, TFRec* record, const void* in) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!in) return 0;
        auto* info = static_cast<const TFRichTextPrintInfo*>(in);
        const uint8_t* b = info->block;
        r->printOrientation = pfGetU16(b + 40);
        r->paperSource = pfGetU16(b + 38);
        r->paperSize = pfGetU16(b + 36);
        r->state2 = pfGetU32(b + 54) ? (r->state2 | TF_STATE2_PRINT_PROMPT) : (r->state2 & ~TF_STATE2_PRINT_PROMPT);
        if (info->documentName != r->printDocumentName) {
            char16_t* name = heapCopy(r, info->documentName);
            if (r->printDocumentName) zvshrPoolFree(r->heap, r->printDocumentName);
            r->printDocumentName = name;
        }
        return 1;
    });
}

int32_t tfrte_print_info_set_margins(TFSem*, TFRec* record, const void* margins) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!margins) return 0;
        const auto* m = static_cast<const int32_t*>(margins);
        for (int i = 0; i < 4; ++i) r->printMargins[i] = m[i];
        return 1;
    });
}

int32_t tfrte_print_preview_set(TFSem*, TFRec* record, int32_t flag) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        r->state1 = flag ? (r->state1 | TF_STATE1_PRINT_PREVIEW) : (r->state1 & ~TF_STATE1_PRINT_PREVIEW);
        return 1;
    });
}

int32_t tfrte_retrieve_as_required(TFSem*, TFRec* record, int32_t* result) {
    return callback(record, result, [](TFReportRecord* r) {
        return r->table && (r->table->tableFlags & TF_TABLE_RETRIEVE_AS_NEEDED) ? 1 : 0;
    });
}

int32_t tfrte_retrieve_pending(TFSem*, TFRec* record, int32_t* result) {
    return callback(record, result, [](TFReportRecord* r) {
        if (!tfRetrievalOf(r)->pending) return 0;
        tfFinishPendingRetrieve(r, 1);
        return 1;
    });
}

int32_t tfrte_set_notifyarg(TFSem*, TFRec* record, int32_t index, uintptr_t value, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!hasTag(r) || index < 0 || index >= 8) return 0;
        tfSetEventArg(r, index, value);
        return 1;
    });
}

int32_t tfrte_set_notifyarg_tfo(TFSem*, TFRec* record, int32_t index, void* firstColumnObject, int32_t column,
                                int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        if (!hasTag(r) || index < 0 || index >= 8) return 0;
        if (TFColumnRecord* field = columnInChain(firstColumnObject, column))
            tfSetEventArg(r, index, reinterpret_cast<uintptr_t>(tfMakeUniqueObjectName(r, &field->header)));
        return 1;
    });
}

int32_t tfrte_set_units(TFSem*, TFRec* record, int32_t value) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        r->units = value == 1000 ? 2 : 3;
        return 1;
    });
}

int32_t tfrte_terminate_check(TFSem*, TFRec* record, void* copy, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        TFJumpFrame* frame = tfReportJumpFrame(r);
        if (copy) {
            auto* bytes = static_cast<uint8_t*>(copy);
            std::fill(bytes, bytes + TF_RT_JUMP_FRAME_SIZE, uint8_t(0));
            pfPutU32(bytes, frame->depth);
        }
        ++frame->depth;   // armed until the control's matching tfrte_terminate_save
        return 0;
    });
}

int32_t tfrte_terminate_save(TFSem*, TFRec* record, const void* copy) {
    return callbackQuiet(record, [&](TFReportRecord* r) {
        if (!copy) return 0;
        tfReportJumpFrame(r)->depth = pfGetU32(static_cast<const uint8_t*>(copy));
        return 1;
    });
}

int32_t tfrte_update_inputfield(TFSem*, TFRec* record, int32_t row, int32_t column, const char16_t* text,
                                void* firstColumnObject, int32_t notify, int32_t clear, int32_t* result) {
    return callback(record, result, [&](TFReportRecord* r) {
        return updateInputField(r, row, column, text, firstColumnObject, notify != 0, clear != 0);
    });
}

}  // namespace tfsemantic
