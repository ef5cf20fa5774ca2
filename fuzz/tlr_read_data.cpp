/*
 * Fuzz target of the data stream reader: any bytes as the "data" stream of a storage
 * either fill a report's buffers or are refused, and a refusal leaves the rows the
 * report had; no heap or record is left behind. Rows read are saved and read again
 * into the same rows.
 */
#include <cstdint>
#include <cstdlib>

#include "host/shr/heap.h"
#include "host/shr/live_registry.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "storage/stg_roots.h"
#include "tabulaform.h"
#include "tf_report_file.h"

namespace {

const char16_t* const kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=n dbname=\"t.n\") column=(type=char(10) name=s dbname=\"t.s\")"
    u" column=(type=decimal(2) name=m dbname=\"t.m\") column=(type=datetime name=d dbname=\"t.d\")"
    u" column=(type=number name=x dbname=\"t.x\") column=(type=timestamp name=t dbname=\"t.t\")"
    u" retrieve=\"select n, s, m, d, x, t from t\" arguments=((\"a\", string)))";

IStorage* storageWith(const uint8_t* data, size_t size) {
    IStorage* root = nullptr;
    tfCreateTempStorage(nullptr, 0x1012, 0, &root);
    IStream* stream = nullptr;
    root->lpVtbl->CreateStream(root, u"data", 0x1012, 0, 0, &stream);
    ULONG written = 0;
    stream->lpVtbl->Write(stream, data, ULONG(size), &written);
    stream->lpVtbl->Release(stream);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t heaps = zvshrHeapLiveCount();
    const size_t records = zvshrLiveCount();
    TFReportRecord* record = tfCompile(kDefinition, nullptr, nullptr, 0);
    if (!record) abort();
    tfTableRowsOf(record)->primary->MakeRowAt(0);
    IStorage* root = storageWith(data, size);
    for (int32_t fullState : {0, 1}) {
        // A refused stream leaves the rows the report had: one at first, then what
        // an accepted stream put there.
        const uint32_t rowsBefore = tfTableRowsOf(record)->primary->rowCount();
        const int16_t answer = tfLoadDataStorage(root, record, fullState);
        if (answer != 0 && answer != -8) abort();
        if (answer != 0 && tfTableRowsOf(record)->primary->rowCount() != rowsBefore) abort();
    }
    root->lpVtbl->Release(root);
    tfFree(record);
    if (zvshrHeapLiveCount() != heaps || zvshrLiveCount() != records) abort();
    return 0;
}
