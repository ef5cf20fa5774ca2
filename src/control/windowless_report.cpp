/*
 * The window-less report: the set-up that makes a compiled report usable without a
 * control window, its teardown, and the exported row and item operations on it.
 * Steps that need a window, a renderer or the layout are left to their parts.
 */
#include <cstring>

#include "base/attach_settings.h"
#include "base/format_message.h"
#include "control/export_guard.h"
#include "expr/format_compile.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"
#include "model/handed_out.h"
#include "model/jump_frame.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "rows/data_buffer.h"
#include "rows/definition_order.h"
#include "rows/edit_list.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "tf_datastore.h"

namespace {

// The control style bit of a report without a window (a DataStore).
constexpr uint32_t kStyleWindowless = 0x0400;
constexpr int16_t kMsgDefaultFormatRefused = 3251;
constexpr UINT kTaskModalExclamationOk = 0x2030;

// The control's default display formats, compiled once per report (a set-up run
// again keeps the ones it has). False, after telling the user which one (unless the
// report forbids prompts), when the host refuses one of them: items would then have
// no text.
bool compileDefaultFormats(TFReportRecord* record) {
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
    for (const Default& d : defaults) {
        const int mode = ZV_FORMAT_MODE_DISPLAY;
        if (!*d.format) *d.format = tfCompileFormatOnHeap(record->heap, 0, d.pattern, d.kind, mode);
        if (d.copy && !*d.copy) *d.copy = tfCompileFormatOnHeap(record->heap, 0, d.pattern, d.kind, mode);
        if (*d.format && (!d.copy || *d.copy)) continue;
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

// The set-up of tfCreateControl on a live record.
int setUpWindowless(TFReportRecord* record) {
    record->styleWord |= kStyleWindowless;
    if (record->table) {
        record->table->record = record;
        tfTableRowsOf(record);
        tfDeleteBufferOf(record->table);
        tfBuildEditList(record);
    }
    if (!record->jumpFrame)
        record->jumpFrame = static_cast<TFJumpFrame*>(zvshrPoolAlloc(record->heap, sizeof(TFJumpFrame), 0));
    // The measures that stand for a missing screen.
    record->charWidth = 16;
    record->charHeight = 10;
    record->resolutionX[0] = record->resolutionX[1] = 96;
    record->resolutionY[0] = record->resolutionY[1] = 96;
    // Every event is on until the owner says otherwise.
    record->eventMask[0] = record->eventMask[1] = 0xFFFFFFFFu;
    record->decimalChar = tfDecimalChar ? tfDecimalChar : u'.';
    if (!compileDefaultFormats(record)) return 0;
    if (record->table) {
        tfLoadDefinitionRows(record);
        tfSetUpDefinitionOrder(record);
    }
    return 1;
}

}  // namespace

TF_EXPORT int tfCreateControl(TFTabulaform* reportObject) {
    return tfReportExport(tfRecordOfReportObject(reportObject), 0, setUpWindowless);
}

TF_EXPORT int DS_Destroy(TFReportRecord* record) { return tfFree(record); }

TF_EXPORT int32_t DS_RowCount(TFReportRecord* record) { return tfReportExport(record, 0, tfRowCount); }

TF_EXPORT int32_t DS_InsertRow(TFReportRecord* record, int32_t before) {
    if (before < 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfInsertRow(report, before, TF_BUFFER_PRIMARY, 0);
    });
}

TF_EXPORT int32_t DS_DeleteRow(TFReportRecord* record, int32_t row) {
    if (row < 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) { return tfDeleteRow(report, row, 0); });
}

TF_EXPORT int32_t DS_ColumnCount(TFReportRecord* record) {
    return tfReportExport(record, 0, [](TFReportRecord* report) {
        return report->table ? int32_t(report->table->descriptorCount) - 1 : 0;
    });
}

TF_EXPORT int32_t DS_FindColumn(TFReportRecord* record, const char16_t* name) {
    return tfReportExport(record, -2, [&](TFReportRecord* report) {
        const TFTableBlock* table = report->table;
        if (!table || !name) return -2;
        for (uint32_t c = 1; c < table->descriptorCount; ++c)
            if (table->columns[c].name && _wcsicmp(table->columns[c].name, name) == 0) return int32_t(c);
        return -2;
    });
}

TF_EXPORT int32_t DS_GetColumnType(TFReportRecord* record, int32_t column) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) { return tfReportGetItemType(report, column); });
}

TF_EXPORT int32_t DS_SetItem(TFReportRecord* record, int32_t row, int32_t column, const void* value,
                             int32_t valueKind) {
    if (!value) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportSetItem(report, row, column, TF_BUFFER_PRIMARY, value, valueKind);
    });
}

TF_EXPORT int32_t DS_SetItemNull(TFReportRecord* record, int32_t row, int32_t column) {
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportSetItemNull(report, row, column, TF_BUFFER_PRIMARY);
    });
}

TF_EXPORT int32_t DS_GetItemFormatted(TFReportRecord* record, int32_t row, int32_t column, char16_t* out,
                                      uint32_t capacity) {
    if (!out || capacity == 0) return -5;
    return tfReportExport(record, -5, [&](TFReportRecord* report) {
        return tfReportGetItemFormatted(report, row, column, out, capacity, TF_BUFFER_PRIMARY, false);
    });
}
