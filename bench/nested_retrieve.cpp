/*
 * Speed of a nested retrieve: TF_BENCH_PARENTS departments (1,000 by default), each
 * with ten staff, retrieved into a report whose nested object retrieves each
 * department's staff with a nest argument of the department's id, beside the same
 * 1 + TF_BENCH_PARENTS statements run through the database interface alone, in the
 * same run. "x_interface" is how many times the nested retrieve takes the time of
 * the statements. The second nested run lays the report out for printing, each
 * department's row as tall as its staff, which retrieves the children on the way.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench_fixture.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/db/dbi.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "nested/nested_retrieve.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tf_library.h"

namespace {

using bench::keepBest;
using bench::secondsOf;

int parents() {
    static const int n = bench::sizeFromEnvironment("TF_BENCH_PARENTS", 1000);
    return n;
}

const bench::TempDatabase& database() {
    static const bench::TempDatabase db(
        "tf_bench_nested",
        "CREATE TABLE dept (id INTEGER PRIMARY KEY, name VARCHAR(20));"
        "CREATE TABLE emp (id INTEGER PRIMARY KEY, dept_id INTEGER, name VARCHAR(20));"
        "CREATE INDEX emp_dept ON emp(dept_id);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(parents()) +
            ") INSERT INTO dept SELECT i, 'dept-' || i FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(parents() * 10) +
            ") INSERT INTO emp SELECT i, 1 + (i - 1) / 10, 'emp-' || i FROM n;");
    return db;
}

const char16_t* kChild =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=long name=dept_id dbname=\"dept_id\")"
    u" column=(type=char(20) name=name dbname=\"name\")"
    u" retrieve=\"select id, dept_id, name from emp where dept_id = :d order by id\" arguments=((\"d\", number)))\r\n";
const char16_t* kParent =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    u" retrieve=\"select id, name from dept order by id\")\r\n"
    u"report(band=detail x=\"0\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"staff\" nest_arguments=((\"id\")))\r\n";
const char16_t* kLaidOutParent =
    u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=24 height.autosize=yes)\r\n"
    u"table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\")"
    u" retrieve=\"select id, name from dept order by id\")\r\n"
    u"column(band=detail id=2 x=\"0\" y=\"2\" height=\"18\" width=\"100\")\r\n"
    u"report(band=detail x=\"20\" y=\"24\" height=\"0\" width=\"400\" height.autosize=yes dataobject=\"staff\""
    u" nest_arguments=((\"id\")))\r\n";

ZVDbiTransaction* connect() {
    const std::u16string spec = zvshrUtf8ToUtf16("sqlite:" + database().path());
    ZVDbiTransaction* t = zvshrDbiCreateTransactionFromSpec(nullptr, spec.c_str());
    zvshrDbiConnect(t);
    return t;
}

int runStatement(ZVDbiTransaction* t, const std::u16string& sql) {
    int rows = 0;
    zvshrDbiPrepare(t, sql.c_str(), 1);
    zvshrDbiBindInput(t, 1, nullptr);
    zvshrDbiExecute(t, 1, nullptr);
    ZVList* columns = zvshrDbiOwnColumns(t);
    while (zvshrDbiFetch(t, columns) == 0) ++rows;
    return rows;
}

double interfaceBest = 0;

void BM_InterfaceStatements(benchmark::State& state) {
    ZVDbiTransaction* t = connect();
    for (auto _ : state) {
        int rows = 0;
        const double s = secondsOf([&] {
            rows += runStatement(t, u"select id, name from dept order by id");
            for (int d = 1; d <= parents(); ++d)
                rows += runStatement(t, zvshrUtf8ToUtf16("select id, dept_id, name from emp where dept_id = " +
                                                         std::to_string(d) + " order by id"));
        });
        if (rows != parents() * 11) {
            state.SkipWithError("the statements gave other rows");
            break;
        }
        keepBest(interfaceBest, s);
        state.SetIterationTime(s);
    }
    zvshrDbiFreeStatement(t);
}

// With layOut the parent is laid out for printing on 1,000-pixel pages after its own
// retrieve, which retrieves and lays out every row's child; else the children are
// retrieved one by one.
void nestedRun(benchmark::State& state, bool layOut) {
    const bench::TempPath library("tf_bench_nested", "tfl");
    const std::u16string libraryName = zvshrUtf8ToUtf16(library.path());
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* child = tfCompile(kChild, error, nullptr, 0);
    if (!child || tfSaveLibrary(child, libraryName.c_str(), u"staff.tfo") != 1) {
        state.SkipWithError("the child cannot be saved");
        return;
    }
    tfFree(child);
    ZVDbiTransaction* t = connect();
    double best = 0;
    for (auto _ : state) {
        TFReportRecord* parent = tfCompile(layOut ? kLaidOutParent : kParent, error, nullptr, 0);
        tfSetUpWindowless(parent);
        const char16_t* names[] = {libraryName.c_str()};
        tfSetLibrary(parent, names, 1);
        DS_SetTrans(parent, t);
        TFObjectRecord* object = parent->detailBand->firstObject;
        while (object && object->kind != TF_OBJ_REPORT) object = object->next;
        bool ok = true;
        const double s = secondsOf([&] {
            ok = tfDoRetrieve(parent, 0, nullptr) == parents();
            if (layOut) {
                parent->state1 |= TF_STATE1_PRINTING;
                parent->pageHeight = 1000;
                // Each department's row as tall as its line and its ten staff rows.
                ok = ok && parent->reportObject->RunLayout(nullptr, true) >= (24 + 10 * 20) * parents();
                return;
            }
            for (int32_t row = 0; ok && row < parents(); ++row) ok = tfRetrieveNestedChildren(parent, object, row, true);
        });
        DS_Destroy(parent);
        if (!ok) {
            state.SkipWithError("the nested retrieve failed");
            break;
        }
        keepBest(best, s);
        state.SetIterationTime(s);
    }
    zvshrDbiFreeStatement(t);
    state.counters["x_interface"] = best / interfaceBest;
}

void BM_NestedRetrieve(benchmark::State& state) { nestedRun(state, false); }
void BM_NestedRetrieveAndLayOut(benchmark::State& state) { nestedRun(state, true); }

}  // namespace

// The reference runs first.
BENCHMARK(BM_InterfaceStatements)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NestedRetrieve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NestedRetrieveAndLayOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
