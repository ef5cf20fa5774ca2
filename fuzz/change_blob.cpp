/*
 * Fuzz target of the change-blob apply: any bytes are applied to a report of every
 * column type (a blob column shown by a table blob included) that holds retrieved, changed, deleted and
 * filtered rows. A refused block leaves every row, status and original as it was; an
 * applied one leaves a report whose changes build again.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "rows/blob_values.h"
#include "rows/data_buffer.h"
#include "rows/item_access.h"
#include "rows/row_filter.h"
#include "rows/row_operations.h"
#include "rows/table_rows.h"
#include "sharing/change_blob.h"
#include "tabulaform.h"

namespace {

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\" key=yes update=yes)"
    u" column=(type=char(20) name=name dbname=\"t.name\" update=yes)"
    u" column=(type=number name=n dbname=\"t.n\" update=yes)"
    u" column=(type=datetime name=dt dbname=\"t.dt\" update=yes)"
    u" column=(type=date name=d dbname=\"t.d\" update=yes)"
    u" column=(type=time name=tm dbname=\"t.tm\" update=yes)"
    u" column=(type=timestamp name=ts dbname=\"t.ts\")"
    u" column=(type=blob name=b dbname=\"t.b\")"
    u" column=(type=decimal(2) name=dec dbname=\"t.dec\" update=yes)"
    u" column=(type=real name=r dbname=\"t.r\" update=yes)"
    u" column=(type=ulong name=u dbname=\"t.u\" update=yes)"
    u" update=\"t\")\r\n"
    u"tableblob(band=detail id=8 x=\"1\" y=\"2\" height=\"10\" width=\"20\" table=\"t\" keyclause=\"k\""
    u" template=\"a.doc\" clientname=\"'c'\")\r\n";

template <typename T>
void* heapValue(TFReportRecord* record, T value) {
    void* block = zvshrPoolAlloc(record->heap, sizeof(T), 0);
    *static_cast<T*>(block) = value;
    return block;
}

void fill(TFReportRecord* record) {
    TFDataBuffer* p = tfBufferByKind(record->table, TF_BUFFER_PRIMARY);
    for (uint32_t i = 0; i < 4; ++i) {
        p->InsertRowAt(i, 1, heapValue<int32_t>(record, int32_t(i + 1)));
        p->InsertRowAt(i, 2, zvshrPoolStrDup(record->heap, u"text", 0));
        p->InsertRowAt(i, 3, heapValue<double>(record, 2.5 * i));
        if (i % 2) continue;
        // The table blob's column holds blob items, each with its data in a file.
        const uint8_t bytes[] = {uint8_t(i), 0xB1};
        p->InsertRowAt(i, 8, tfBlobValueFromBytes(record, 8, int32_t(i), TF_BUFFER_PRIMARY, bytes, 2));
    }
    const char16_t* changed = u"changed";
    tfSetItemRaw(record->table, record, 0, 1, 1, 2, changed);
    tfDeleteRow(record, 2, 0);
    tfCompileFilter(record, u"id <> 4");
    tfApplyFilter(record);
}

// Every row of the three buffers with its status, items and kept originals.
std::u16string dump(TFReportRecord* record) {
    std::u16string all;
    TFTableBlock* table = record->table;
    for (int kind = 0; kind < 3; ++kind) {
        const TFDataBuffer* b = tfBufferByKind(table, kind);
        for (uint32_t i = 0; b && i < b->rowCount(); ++i) {
            all += char16_t(b->row(i)->trailer.status);
            if (const void* blob = b->GetItem(i, 8)) {
                std::vector<uint8_t> bytes;
                if (!tfBlobValueBytes(record, 8, blob, &bytes)) abort();
                for (uint8_t byte : bytes) all += char16_t(byte);
                b->ReleaseItem(8, blob);
            }
            all += u'|';
            for (uint32_t c = 1; c < table->descriptorCount; ++c)
                for (bool original : {false, true}) {
                    char16_t text[80] = {};
                    char16_t* out = text;
                    tfItemGetTextEx(table, record, kind, int32_t(i + 1), int32_t(c), &out, original, 80, nullptr,
                                    nullptr, 0);
                    all += text;
                    all += u'|';
                }
            all += u'\n';
        }
        all += u'#';
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(kDefinition, error, nullptr, 0);
    if (!record) abort();
    tfTableRowsOf(record);
    fill(record);
    const std::u16string before = dump(record);
    const int32_t answer = tfApplyChangeBlob(record, data, uint32_t(size));
    if (answer != 0 && dump(record) != before) abort();
    if (answer == 0) {
        void* block = nullptr;
        int32_t rows = 0;
        if (tfBuildChangeBlob(record, &block, &rows) < 0 && rows != 0) abort();
        tfFreeChangeBlock(record, block);
    }
    tfFree(record);
    return 0;
}
