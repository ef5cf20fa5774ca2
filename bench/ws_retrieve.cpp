/*
 * A report's retrieve of 10,000 structures from the loopback staff service (the call,
 * HTTP and the rows made), beside the runtime's own reading of the same answer,
 * captured once, in the same run.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "host/ws/ws_http.h"
#include "host/ws/ws_runtime.h"
#include "tabulaform.h"
#include "tf_retrieve.h"
#include "tests/ws/staff_process.h"

namespace {

// Rows put in the staff table; both benchmarks compare their final count with it.
constexpr int kRows = 10000;

// Owns the temporary folder, the database in it and the staff service process that serves it, from
// construction to destruction.
struct Service {
    pid_t pid = -1;
    int port = 0;
    std::filesystem::path folder;

    Service() {
        // The process id in the name gives two runs at the same time separate folders and
        // databases.
        folder = std::filesystem::temp_directory_path() / ("ws-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string db = (folder / "staff.db").string();
        // One transaction holds all the inserts; without BEGIN and COMMIT SQLite would commit each
        // row on its own, making the set-up much slower.
        std::string sql = "CREATE TABLE staff (id INTEGER PRIMARY KEY, name TEXT, salary TEXT, hired TEXT); BEGIN;";
        // The salary repeats every 500 rows: row 501 gets 'name 501' and 1000 + 501 % 500 = 1001,
        // so '1001.25'.
        for (int i = 1; i <= kRows; ++i)
            sql += "INSERT INTO staff VALUES (" + std::to_string(i) + ", 'name " + std::to_string(i) + "', '" +
                   std::to_string(1000 + i % 500) + ".25', '2024-03-04 10:11:12');";
        sql += "COMMIT;";
        FILE* pipe = popen(("sqlite3 '" + db + "'").c_str(), "w");
        fwrite(sql.data(), 1, sql.size(), pipe);
        // pclose waits for the sqlite3 shell to end, so the table is complete before the service
        // opens the database.
        pclose(pipe);
        pid = wstest::startStaffService(db, &port);
    }
    ~Service() {
        // The service is stopped first, since its database lies in the folder removed next.
        wstest::stopStaffService(pid);
        std::filesystem::remove_all(folder);
    }
    std::u16string url() const { return zvshrUtf8ToUtf16("http://127.0.0.1:" + std::to_string(port) + "/"); }
};

Service& service() {
    // Built on the first call and shared by both benchmarks, so the set-up happens once, outside
    // the timed loops, and is undone at process exit.
    static Service s;
    return s;
}

// Reads a string in two calls: get with a null buffer returns the length without the terminator,
// then the second call fills the buffer. For "GetStaff" that is 8, so 9 characters are allocated
// and the last is dropped again.
std::u16string text(int32_t (*get)(int32_t, char16_t*), int32_t index) {
    std::u16string out(size_t(get(index, nullptr)) + 1, u'\0');
    get(index, out.data());
    out.pop_back();
    return out;
}

// The report over GetStaff, its proxy made from the live WSDL.
TFReportRecord* staffReport() {
    zvwsRegisterModules();
    const std::u16string proxy = zvshrUtf8ToUtf16((service().folder / "staff.tfws").string());
    wsnet_init(u"");
    wsnet_setWSDLLocation((service().url() + u"?wsdl").c_str());
    if (wsnet_GenerateCSCode(proxy.c_str(), 1) != 0) return nullptr;
    std::u16string definition, structure;
    for (int32_t m = 0; m < wsnet_GetMethodCount(); ++m)
        if (text(wsnet_GetMethodName, m) == u"GetStaff") {
            definition = text(wsnet_GetMethodDefinition, m);
            // The same two-call reading as in text(), written out because this getter takes an
            // additional argument.
            structure.assign(size_t(wsnet_GetMethodStructureDefinition(m, 0, nullptr)) + 1, u'\0');
            wsnet_GetMethodStructureDefinition(m, 0, structure.data());
            structure.pop_back();
        }
    wsnet_uninit();
    // The definition and structure strings read from the WSDL are pasted into the report source,
    // which also names the proxy file generated above.
    const std::u16string source =
        u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\")"
        u" column=(type=char(40) name=name dbname=\"name\") column=(type=decimal(2) name=salary dbname=\"salary\")"
        u" column=(type=datetime name=hired dbname=\"hired\") webservice=( assembly=\"" + proxy +
        u"\" namespace=\"urn:tabulaform:staff\" classname=\"StaffService\" method=\"GetStaff\" methoddefinition=\"" +
        definition + u"\" structurename=\"" + structure + u"\" resultsetparm=-1))\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    return tfCompile(source.c_str(), error, nullptr, 0);
}

void WSRetrieveStructures(benchmark::State& state) {
    TFReportRecord* record = staffReport();
    if (record == nullptr) {
        state.SkipWithError("the report could not be made");
        return;
    }
    int32_t rows = 0;
    // Only the last retrieve's count is kept, and it is checked after the loop, outside the
    // timing.
    for (auto _ : state) rows = tfDoRetrieve(record, 0, nullptr);
    if (rows != kRows) state.SkipWithError("the rows did not all come");
    tfFree(record);
}
// Wall time is needed because the service works in another process, whose share CPU time would
// miss.
BENCHMARK(WSRetrieveStructures)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the engine reads the same answer, captured once, into its results.
void WSReadCapturedAnswer(benchmark::State& state) {
    ZVWSHttpRequest request;
    request.url = zvshrUtf16ToUtf8(service().url());
    request.soapAction = "GetStaff";
    request.body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><GetStaff xmlns=\"urn:tabulaform:staff\"/></soap:Body></soap:Envelope>";
    ZVWSHttpResponse response;
    // The exchange happens before the loop, so the timed part holds no HTTP.
    if (!zvwsHttpExchange(request, &response) || response.status != 200) {
        state.SkipWithError("the answer could not be captured");
        return;
    }
    ZVWSEngine* engine = GetWSEngine();
    const ZVWSEngineOps& ops = *engine->ops;
    // This proxy file is written by staffReport(), so WSRetrieveStructures has to run earlier in
    // the same process; it is registered first.
    const std::u16string proxy = zvshrUtf8ToUtf16((service().folder / "staff.tfws").string());
    ops.LoadAssembly(engine, proxy.c_str());
    ops.CreateObject(engine, u"urn:tabulaform:staff.StaffService");
    ops.SelectMethod(engine, u"<method name='GetStaff'>");
    int32_t count = 0;
    for (auto _ : state) {
        // Every pass reads the same captured body again into the one engine.
        zvwsReadAnswer(engine, response.body);
        count = ops.GetStructArray(engine, -1, 16, nullptr);
    }
    if (count != kRows) state.SkipWithError("the answer did not hold every structure");
    ops.Release(engine);
}
BENCHMARK(WSReadCapturedAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
