/*
 * The reset of a report's update state (clear_originals.h).
 */
#include "db/clear_originals.h"

#include <initializer_list>

#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/data_buffer.h"
#include "rows/row_cells.h"
#include "rows/row_hooks.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"

// Makes the current values the new starting point for change tracking: deleted rows go, and rows
// in the primary and filter buffers lose their originals and sent mark, modified or not. Sharers
// are told once, after both buffers are done.
int tfClearOriginalValuesBody(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table == nullptr) return 0;
    tfFreeDeletedRows(record);
    for (int kind : {TF_BUFFER_PRIMARY, TF_BUFFER_FILTER}) {
        TFDataBuffer* buffer = tfBufferByKind(table, kind);
        if (buffer == nullptr) continue;
        const TFCellStore cells = buffer->cells();
        for (uint32_t i = 0; i < buffer->rowCount(); ++i) {
            TFRow* row = buffer->row(i);
            tfFreeOriginalsBlock(cells, row);
            TFRowTrailer& trailer = row->trailer;
            trailer.status &= uint16_t(~TF_ROW_SENT);
            // An unmodified row stops here: it keeps TF_ROW_NEW if set, and does not by itself
            // mark the table's rows as changed.
            if (!(trailer.status & TF_ROW_MODIFIED)) continue;
            trailer.status &= uint16_t(~(TF_ROW_NEW | TF_ROW_MODIFIED | TF_ROW_KEY_CHANGED));
            table->tableFlags |= TF_TABLE_ROWS_CHANGED;
        }
    }
    if (tfHasSharers(table)) tfNotifySharers(record, 0);
    return 0;
}
