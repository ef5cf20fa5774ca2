// Data as host values: 100,000 rows of (long, char(20), number, date) read by the
// script's path "data" as one host array and assigned back from it through "data",
// beside the same 400,000 items read and written one at a time through the item
// accessors (the road of the single-item exports) in the same run. The counters give
// nanoseconds per item, and for the array road the machine's blocks per item (the
// array is built whole, its values' data copied into one store apart from the rows);
// what building and freeing it costs the machine is measured alone beside them.
#include <benchmark/benchmark.h>

#include <string>

#include "api/object_storage.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/datetime.h"
#include "host/vm/array.h"
#include "host/vm/array_fill.h"
#include "host/vm/call.h"
#include "host/vm/host_value.h"
#include "host/vm/machine.h"
#include "host/vm/object.h"
#include "host/vm/path_walker.h"
#include "model/report_record.h"
#include "rows/item_access.h"
#include "rows/report_items.h"
#include "rows/row_insert.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_properties.h"

namespace {

constexpr int kRows = 100000;
constexpr int kItems = 4;

const char16_t* kDefinition =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
    u" column=(type=char(20) name=name dbname=\"t.name\")\r\n"
    u" column=(type=number name=amount dbname=\"t.amount\")\r\n"
    u" column=(type=date name=day dbname=\"t.day\"))";

const ZVVMPropertyFunctions kFunctions = {tfGetProperty, tfGetPropertyItem, tfSetProperty, tfSetPropertyItem,
                                          tfInvokeMethod};

TFDateTime day() {
    TFDateTime d{};
    zvshrDateTimeMake(&d, 2024, 2, 29, 0, 0, 0, 0);
    d.hour = TF_TIME_NULL_HOUR;
    return d;
}

// A report of kRows rows, with a script machine holding its root property record.
struct Scripted {
    TFReportRecord* record = nullptr;
    ZVVM* vm = nullptr;
    ZVVMObject* host = nullptr;
    TFObjectStorage* root = nullptr;

    Scripted() {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record = tfCompile(kDefinition, error, nullptr, 0);
        TFTabulaform* object = nullptr;
        tfReportObjectFromRecord(record, &object);
        tfCreateControl(object);
        TFTableBlock* table = record->table;
        const TFDateTime d = day();
        for (int32_t r = 1; r <= kRows; ++r) {
            tfTableAppendNewRow(table, 0);
            const int32_t id = r;
            const double amount = r * 0.5;
            tfSetItemRaw(table, record, 0, 12, r, 1, &id);
            tfSetItemRaw(table, record, 0, 1, r, 2, u"abcdefghijklmnopqrst");
            tfSetItemRaw(table, record, 0, 2, r, 3, &amount);
            tfSetItemRaw(table, record, 0, 4, r, 4, &d);
        }
        vm = zvvmCreate();
        zvvmSetClassDestroyFunction(vm, ZVVM_CLASS_PROPERTY, tfDestroyObjectStorage);
        host = zvvmCreateDataStore(vm, record, nullptr);
        root = static_cast<TFObjectStorage*>(tfCreateObjectStorage(nullptr, host, vm));
        zvvmSetObjectField(vm, host, 1, root);
    }
    ~Scripted() {
        tfFreeObjectStorage(vm, root);
        zvvmDestroy(vm);
        DS_Destroy(record);
    }
};

void perItem(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRows * kItems);
    state.counters["ns_per_item"] = benchmark::Counter(double(state.iterations()) * kRows * kItems,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void HostArrayReadAndAssign(benchmark::State& state) {
    Scripted s;
    double blocksPerItem = 0;
    for (auto _ : state) {
        const size_t before = zvvmCounts(s.vm).heapBlocks;
        ZVVMWalkOutcome read = zvvmWalkGet(s.vm, s.host, u"data", kFunctions);
        blocksPerItem = double(zvvmCounts(s.vm).heapBlocks - before) / (kRows * kItems);
        ZVVMWalkOutcome assigned = zvvmWalkSet(s.vm, s.host, u"data", read.result, kFunctions);
        benchmark::DoNotOptimize(assigned.answer);
        zvvmReleaseValue(s.vm, &read.result);
    }
    perItem(state);
    state.counters["vm_blocks_per_item"] = blocksPerItem;
}

// The read alone: the share of the machine's copies in the array road.
void HostArrayRead(benchmark::State& state) {
    Scripted s;
    for (auto _ : state) {
        ZVVMWalkOutcome read = zvvmWalkGet(s.vm, s.host, u"data", kFunctions);
        zvvmReleaseValue(s.vm, &read.result);
    }
    perItem(state);
}

// The machine's share alone: the same array of rows built whole and filled with
// values at hand (no row read) and given back, as the read road makes it and the
// script frees it.
void MachineCopiesAlone(benchmark::State& state) {
    ZVVM* vm = zvvmCreate();
    const TFDateTime d = day();
    const std::u16string text = u"abcdefghijklmnopqrst";
    for (auto _ : state) {
        ZVVMArrayFill fill{};
        ZVVMArray* outer = zvvmCreateArrayOfRows(vm, kRows, kItems, 0x2100, 0, 64 + 8 + 16, &fill);
        ZVVMHostValue* at = fill.elements;
        for (int32_t r = 1; r <= kRows; ++r, at += kItems) {
            at[0] = zvvmLongValue(r);
            at[1] = zvvmFillText(vm, &fill, text.c_str(), text.size());
            at[2] = zvvmFillDouble(vm, &fill, r * 0.5);
            at[3] = zvvmFillDateTime(vm, &fill, d, ZVVM_DATE);
        }
        ZVVMHostValue all = zvvmArrayValue(outer);
        zvvmReleaseValue(vm, &all);
    }
    perItem(state);
    zvvmDestroy(vm);
}

void SingleItemReadAndWrite(benchmark::State& state) {
    Scripted s;
    char16_t text[32];
    for (auto _ : state) {
        for (int32_t r = 1; r <= kRows; ++r) {
            double id = 0, amount = 0;
            TFDateTime d{};
            tfReportGetItemValue(s.record, r, 1, &id, 2, 0, false);
            tfReportGetItemString(s.record, r, 2, text, 32, 0, false);
            tfReportGetItemValue(s.record, r, 3, &amount, 2, 0, false);
            tfReportGetItemValue(s.record, r, 4, &d, 3, 0, false);
            const int32_t l = int32_t(id);
            tfReportSetItem(s.record, r, 1, 0, &l, 12);
            tfReportSetItem(s.record, r, 2, 0, text, 1);
            tfReportSetItem(s.record, r, 3, 0, &amount, 2);
            tfReportSetItem(s.record, r, 4, 0, &d, 4);
        }
    }
    perItem(state);
}

}  // namespace

BENCHMARK(HostArrayReadAndAssign)->Unit(benchmark::kMillisecond);
BENCHMARK(HostArrayRead)->Unit(benchmark::kMillisecond);
BENCHMARK(MachineCopiesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleItemReadAndWrite)->Unit(benchmark::kMillisecond);
