/*
 * The page's context as a page posts it back (see html_renderer.h), where a button's
 * link carries it without client script: the page's object name and first row,
 * then the data group of the generation id and the report's row state. The row
 * state of a report with changes or selected rows is written with the interactive
 * page's row scripts; until this engine writes those, only a report without either
 * has its context written, and a page that needs another's is not written (the
 * renderer names what it lacks).
 */
#include <algorithm>

#include "base/decimal_text.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/row.h"
#include "rows/table_rows.h"
#include "web/html/html_renderer.h"
#include "web/html_gen_args.h"

namespace {

// Whether the report's buffers hold a deleted, new or modified row (`changes`) or a
// selected one (`selections`).
bool holdsRowState(TFReportRecord* record, bool changes, bool selections) {
    if (!record->table) return false;
    for (const int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_DELETE, TF_BUFFER_FILTER}) {
        const TFDataBuffer* buffer = tfBufferByKind(record->table, kind);
        if (!buffer) continue;
        if (changes && (kind == TF_BUFFER_DELETE ? buffer->rowCount() > 0 : buffer->CountChangedRows() > 0))
            return true;
        for (uint32_t i = 0; selections && kind == TF_BUFFER_PRIMARY && i < buffer->rowCount(); ++i)
            if (buffer->row(i)->trailer.status & TF_ROW_SELECTED) return true;
    }
    return false;
}

}  // namespace

bool TFHTMLRenderer::WritePageChangeCall(std::u16string* out) {
    if (holdsRowState(record_, !args_.disableDataContext, !args_.disableRowSelectedState)) return false;
    *out += u"(" + args_.objectName + u" " + tfDecimalText(std::max(args_.firstRowShown, 0)) + u")";
    *out += u"(" + tfDecimalText(args_.generationId) + u" )";
    return true;
}
