// Fuzz target of the web-service readers. The first byte picks the reader: even, the
// rest is a WSDL read into a proxy, whose method and structure definitions are then
// written; odd, the rest is an answer of the staff service to the method the second
// byte picks, read by the runtime engine and every result taken out as variants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "host/ws/ws_proxy.h"
#include "host/ws/ws_runtime.h"
#include "host/ws/wsdl_reader.h"

namespace {

// The staff service's proxy, made once from its WSDL and loaded into one engine.
struct StaffEngine {
    ZVWSEngine* engine = nullptr;
    std::vector<std::u16string> methods;

    StaffEngine() {
        std::ifstream in(TF_SOURCE_DIR "/examples/staff_service.wsdl", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ZVWSProxy proxy;
        if (!zvwsReadWsdl(zvshrUtf8ToUtf16(text.str()), &proxy).empty()) std::abort();
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("fuzz-ws-" + std::to_string(getpid()) + ".tfws");
        if (!zvwsWriteProxy(proxy, zvshrUtf8ToUtf16(file.string())).empty()) std::abort();
        engine = GetWSEngine();
        const std::u16string path = zvshrUtf8ToUtf16(file.string());
        const std::u16string qualified = proxy.nameSpace + u"." + proxy.className;
        if (engine->ops->LoadAssembly(engine, path.c_str()) != 0 ||
            engine->ops->CreateObject(engine, qualified.c_str()) != 0)
            std::abort();
        std::filesystem::remove(file);
        for (const ZVWSMethod& m : proxy.methods) methods.push_back(zvwsMethodDefinition(m));
    }
};

void readAnswer(uint8_t pick, const std::string& body) {
    static StaffEngine staff;
    ZVWSEngine* engine = staff.engine;
    const ZVWSEngineOps& ops = *engine->ops;
    if (ops.SelectMethod(engine, staff.methods[pick % staff.methods.size()].c_str()) != 0) std::abort();
    if (zvwsReadAnswer(engine, body) != 0) return;
    for (int32_t position = -1; position < 4; ++position) {
        VARIANT single;
        ops.GetResult(engine, &single, position);
        VariantClear(&single);
        const int32_t count = ops.GetResultArray(engine, position, nullptr);
        std::vector<VARIANT> elements(static_cast<size_t>(count));
        if (ops.GetResultArray(engine, position, elements.data()) != count) std::abort();
        for (VARIANT& v : elements) VariantClear(&v);
        const int32_t structures = ops.GetStructArray(engine, position, 16, nullptr);
        std::vector<ZVWSStructElement> table(static_cast<size_t>(structures), ZVWSStructElement{0, nullptr});
        if (ops.GetStructArray(engine, position, 16, table.data()) != structures) std::abort();
        for (ZVWSStructElement& e : table) SafeArrayDestroy(e.fields);
    }
}

void readWsdl(const std::string& text) {
    ZVWSProxy proxy;
    if (!zvwsReadWsdl(zvshrUtf8ToUtf16(text), &proxy).empty()) return;
    for (const ZVWSMethod& m : proxy.methods) zvwsMethodDefinition(m);
    for (const ZVWSStructure& s : proxy.structures) zvwsStructureDefinition(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (data[0] & 1) readAnswer(data[1], rest);
    else readWsdl(rest);
    return 0;
}
