/*
 * The set-up steps every usable report goes through (report_setup.h), whether it gets
 * a control window or the window-less set-up.
 */
#include "control/report_setup.h"

#include <initializer_list>

#include "base/attach_settings.h"
#include "base/format_message.h"
#include "expr/attr_value.h"
#include "expr/expr_walk.h"
#include "expr/format_compile.h"
#include "host/shr/display_format.h"
#include "model/jump_frame.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "paint/column_sheet.h"
#include "model/table_block.h"
#include "objects/common_attrs.h"
#include "objects/sparse_columns.h"
#include "platform/kernel.h"
#include "platform/message_loop.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/definition_order.h"
#include "rows/edit_list.h"
#include "rows/row_filter.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/row_sort.h"
#include "rows/table_rows.h"
#include "rows/value_file.h"

namespace {

// Brings a compiled report into a usable state through separate steps that all work on the same
// record. They make row buffers and the jump frame, set flags and the event mask, compile default
// formats, load and order the definition's rows, and start a timer for reports that show the
// clock. The jump frame and the formats are made only where the record has none. Compiling the
// formats is the one step that reports failure to its caller.
constexpr int16_t kMsgDefaultFormatRefused = 3251;
constexpr UINT kTaskModalExclamationOk = 0x2030;
constexpr uint16_t kLabelStyle = 2;
constexpr int16_t kOpToday = 130;
constexpr int16_t kOpNow = 134;
constexpr int32_t kRefreshPeriod = 60000;

// An attribute without a value is null and counts as not using the clock.
bool callsTheClock(const TFAttrValue* value) {
    return value && (tfExprHasOpcode(value, kOpToday) || tfExprHasOpcode(value, kOpNow));
}

// The attribute values of an object that can hold an expression of the clock.
bool objectCallsTheClock(const TFObjectRecord* object) {
    // These three attributes are read from the common object record, so they are checked before
    // the kind is looked at.
    for (const TFAttrValue* v : {object->visible, object->tag, object->pointer})
        if (callsTheClock(v)) return true;
    // The kind decides which record the object is cast to. An attribute missing from its list is
    // not searched, so a clock call in it alone would not start the timer.
    switch (object->kind) {
    case TF_OBJ_COMPUTE: {
        auto* r = reinterpret_cast<const TFComputeRecord*>(object);
        for (const TFAttrValue* v : {r->expression, r->color, r->format, r->x, r->y, r->height, r->width})
            if (callsTheClock(v)) return true;
        return false;
    }
    case TF_OBJ_TEXT: {
        auto* r = reinterpret_cast<const TFTextRecord*>(object);
        for (const TFAttrValue* v : {r->text, r->color, r->x, r->y, r->height, r->width})
            if (callsTheClock(v)) return true;
        return false;
    }
    case TF_OBJ_COLUMN: {
        auto* r = reinterpret_cast<const TFColumnRecord*>(object);
        for (const TFAttrValue* v : {r->color, r->format, r->x, r->y, r->height, r->width, r->protect})
            if (callsTheClock(v)) return true;
        return false;
    }
    // For the remaining kinds the three common attributes alone decide.
    default: return false;
    }
}

}  // namespace

void tfCreateMissingRowBuffers(TFReportRecord* record) {
    if (!record->table) return;
    // Set before the buffer calls, since tfDeleteBufferOf is given only the table and not the
    // record.
    record->table->record = record;
    // Called for the buffers it makes; the returned rows are not needed here.
    tfTableRowsOf(record);
    tfDeleteBufferOf(record->table);
    tfBuildEditList(record);
    tfSortTabSequence(record);
}

void tfEnsureJumpFrame(TFReportRecord* record) {
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
}

void tfSetUpReportState(TFReportRecord* record) {
    // The low byte of GetVersion is the major version, so 6.1 gives 6 and sets the flag. The other
    // branch clears it, so a bit left in the record does not survive.
    if ((GetVersion() & 0xFF) >= 4)
        record->flags |= TF_RECORD_NEW_SHELL;
    else
        record->flags &= ~TF_RECORD_NEW_SHELL;
    // Every event is on until the owner says otherwise.
    record->eventMask[0] = record->eventMask[1] = 0xFFFFFFFFu;
    // A point stands in when no regional decimal character is known.
    record->decimalChar = tfDecimalChar ? tfDecimalChar : u'.';
    if (record->processing == kLabelStyle && record->reportObject) record->reportObject->BuildLabelCopies();
    // A report that holds nested reports shows them in print preview.
    if (record->state2 & TF_STATE2_NESTED) record->state1 |= TF_STATE1_PRINT_PREVIEW;
}

bool tfCompileDefaultFormats(TFReportRecord* record) {
    // Format and copy are addresses of the record's own fields, so the loop below writes straight
    // into the record. A null copy means the format has no second slot.
    struct Default {
        char16_t** format;
        char16_t** copy;
        const char16_t* pattern;
        int kind;
    };
    const Default defaults[] = {
        {&record->numberFormat, nullptr, u"[GENERAL]", ZV_FORMAT_KIND_NUMBER},
        {&record->datetimeFormat, &record->datetimeFormatCopy, u"[SHORTDATE] [TIME]", ZV_FORMAT_KIND_DATETIME},
        {&record->dateFormat, &record->dateFormatCopy, u"[SHORTDATE]", ZV_FORMAT_KIND_DATE},
        {&record->timeFormat, &record->timeFormatCopy, u"[TIME]", ZV_FORMAT_KIND_TIME},
    };
    // Stops at the first pattern that is refused. Formats compiled before it stay in the record,
    // and a later call keeps them and tries the rest.
    for (const Default& d : defaults) {
        const int mode = ZV_FORMAT_MODE_DISPLAY;
        if (!*d.format) *d.format = tfCompileFormatOnHeap(record->heap, 0, d.pattern, d.kind, mode);
        // The pattern is compiled a second time rather than the pointer shared, which gives the
        // copy a block of its own.
        if (d.copy && !*d.copy) *d.copy = tfCompileFormatOnHeap(record->heap, 0, d.pattern, d.kind, mode);
        // The number format passes with its one slot filled; the other three need both slots.
        if (*d.format && (!d.copy || *d.copy)) continue;
        // The switch silences only the message; the answer is false either way.
        if (!(record->state2 & TF_STATE2_NO_USER_PROMPTS)) {
            char16_t* text = tfFormatMessage(record->heap, 0, kMsgDefaultFormatRefused, {d.pattern});
            const char16_t* title = record->messageTitle && record->messageTitle[0] ? record->messageTitle : u"Tabulaform";
            MessageBoxW(nullptr, text, title, kTaskModalExclamationOk);
            zvshrPoolFree(record->heap, text);
        }
        return false;
    }
    return true;
}

void tfLoadReportRows(TFReportRecord* record) {
    // Binding the columns, resolving the sparse ones and building the sheet also happen for a
    // report without a table; only the row work below needs one.
    if (record->reportObject) record->reportObject->BindColumns();
    tfResolveSparseColumns(record);
    tfBuildSpreadSheet(record);
    if (!record->table) return;
    // The order matters from here: the value file exists before rows are loaded, rows are loaded
    // before they are sorted and filtered, and the aggregates come last so that they reflect the
    // rows the filter leaves.
    tfCreateValueFile(record);
    tfLoadDefinitionRows(record);
    tfSetUpDefinitionOrder(record);
    tfSortPrimary(record);
    TFTableRows* rows = tfTableRows(record->table);
    // A filter record may exist without an expression, and then there is nothing to apply.
    if (rows && rows->filter && rows->filter->filterExpression) tfApplyFilter(record);
    tfRecalcAggregatesDeferred(record);
}

bool tfHasTimeDependentObjects(const TFReportRecord* record) {
    bool found = false;
    tfForEachObject(
        record,
        [](TFObjectRecord* object, void* arg) {
            // The walk hands over a plain pointer, through which the result is collected. It still
            // visits the objects after a hit, but the || below spares them the expression search.
            bool* seen = static_cast<bool*>(arg);
            *seen = *seen || objectCallsTheClock(object);
        },
        &found);
    return found;
}

void tfStartRefreshTimer(TFReportRecord* record) {
    if (!tfHasTimeDependentObjects(record)) return;
    // Stored before the window test, so a report without a window also ends up with the default
    // interval.
    if (record->timerInterval == 0) record->timerInterval = kRefreshPeriod;
    if (!record->window) return;
    // A longer interval stays in the record: the timer handler waits for it in steps.
    UINT period = UINT(record->timerInterval > 0 && record->timerInterval < kRefreshPeriod ? record->timerInterval
                                                                                     : kRefreshPeriod);
    // The flag is raised only when the system granted the timer. An interval of 5000 is used as it
    // is, while 90000 or a negative one gives a period of 60000.
    if (SetTimer(record->window, kRefreshTimer, period, nullptr)) record->flags |= TF_RECORD_REFRESH_TIMER;
}
