/*
 * The proxy generator (the wsnet_* entries): a WSDL read from an http or https URL
 * or a local file, made into a proxy, written as a proxy file in the output folder,
 * and its methods, parameters and structures told to the caller. It also registers
 * the library's two modules.
 */
#include <algorithm>
#include <filesystem>
#include <optional>

#include "host/shr/file.h"
#include "host/shr/heap.h"
#include "host/shr/module_registry.h"
#include "host/shr/wstr.h"
#include "host/ws/app_server.h"
#include "host/ws/ws_engine.h"
#include "host/ws/ws_http.h"
#include "host/ws/ws_proxy.h"
#include "host/ws/ws_runtime.h"
#include "host/ws/wsdl_reader.h"

namespace {

// Keeps one generator state for the whole process, which the wsnet_* calls fill and then query. A
// location is set first; wsnet_GenerateCSCode then fetches and parses the WSDL, keeps the proxy
// made from it and, if asked, writes the proxy file. The counting, naming and definition calls
// answer from that kept proxy, and answer 0 while there is none. Texts go out through caller
// buffers with their length as the return value. A failed generation returns 1 and leaves its
// reason for wsnet_getLastError.
constexpr int32_t kFailed = 1;
constexpr int64_t kMaxWsdlBytes = 64 << 20;

struct Generator {
    std::u16string folder;
    std::u16string location;
    std::u16string dllName;
    std::u16string lastError;
    // Set once a WSDL has parsed and its names have passed; pointers that methodAt gives out lead
    // into it and die when it is replaced or reset.
    std::optional<ZVWSProxy> proxy;
};
Generator& generator() {
    static Generator g;
    return g;
}

int32_t fail(std::u16string text) {
    generator().lastError = std::move(text);
    return kFailed;
}

// Returns the length without the terminator but copies the terminator too: "abc" returns 3 and
// fills 4 units. With a null buffer it just measures, so a caller can size the buffer to length +
// 1 and call again.
int32_t writeText(const std::u16string& text, char16_t* buffer) {
    if (buffer) std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
    return int32_t(text.size());
}

// The prefix must be given in lower case, as just the text is folded. A character outside ASCII
// becomes 0, which keeps tolower within its range and matches no prefix letter.
bool startsWith(const std::u16string& text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(text[i] < 128 ? int(text[i]) : 0) != int(prefix[i])) return false;
    return true;
}

// The WSDL's text, fetched or read; an empty text with the failure kept when none.
bool readWsdl(std::u16string* out) {
    const std::u16string& location = generator().location;
    if (location.empty()) return fail(u"No WSDL location is given."), false;
    std::string bytes;
    if (startsWith(location, u"http://") || startsWith(location, u"https://")) {
        ZVWSHttpRequest request;
        request.url = zvshrUtf16ToUtf8(location);
        request.post = false;
        ZVWSHttpResponse response;
        const std::u16string shown = zvshrUtf8ToUtf16(zvwsShownUrl(request.url));
        if (!zvwsHttpExchange(request, &response))
            return fail(u"The WSDL at " + shown + u" cannot be fetched: " + zvshrUtf8ToUtf16(response.error)), false;
        if (response.status != 200)
            return fail(u"The WSDL at " + shown + u" answered HTTP status " +
                        zvshrUtf8ToUtf16(std::to_string(response.status)) + u"."),
                   false;
        bytes = std::move(response.body);
    } else {
        std::u16string path = location;
        if (startsWith(path, u"file://")) path = path.substr(7);
        else if (startsWith(path, u"file:")) path = path.substr(5);
        ZVHeap* heap = zvshrHeapCreate(0);
        ZVFile* file = zvshrFileOpen(heap, 0, path.c_str());
        // The -1 for a file that did not open lets the one test below catch a failed open, an
        // oversized file and a short read alike; the file and heap are released before it, on
        // success and failure.
        const int64_t size = file ? zvshrFileSize(file) : -1;
        size_t read = 0;
        if (size >= 0 && size <= kMaxWsdlBytes) {
            bytes.resize(size_t(size));
            read = zvshrFileRead(file, bytes.data(), bytes.size());
        }
        zvshrFileRelease(file);
        zvshrHeapDestroy(heap);
        if (size < 0 || size > kMaxWsdlBytes || read != bytes.size())
            return fail(u"The WSDL file " + path + u" cannot be read."), false;
    }
    *out = zvshrUtf8ToUtf16(bytes);
    return true;
}

const ZVWSMethod* methodAt(int32_t index) {
    const auto& proxy = generator().proxy;
    if (!proxy || index < 0 || size_t(index) >= proxy->methods.size()) return nullptr;
    return &proxy->methods[size_t(index)];
}

// The structures a method's values name, each once, in the order they are met.
std::vector<const ZVWSStructure*> structuresOf(const ZVWSMethod& method) {
    std::vector<const ZVWSStructure*> found;
    auto add = [&](const ZVWSValue& v) {
        if (v.structure.empty()) return;
        // Only reached with a method from methodAt, so the proxy is known to be set. A name the
        // proxy does not hold is skipped, and structures named by the fields of a found one are
        // not followed.
        const ZVWSStructure* s = generator().proxy->structure(v.structure);
        if (s && std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    };
    for (const ZVWSValue& p : method.params) add(p);
    if (method.hasReturn) add(method.result);
    return found;
}

}  // namespace

extern "C" {

// Drops whatever an earlier run left, the last error and file name included. With a null folder a
// relative proxy name resolves against the current directory.
int32_t wsnet_init(const char16_t* outputFolder) {
    generator() = Generator{};
    generator().folder = outputFolder ? outputFolder : u"";
    return 0;
}

int32_t wsnet_uninit() {
    generator() = Generator{};
    return 0;
}

// Nothing is fetched here. The kept proxy came from the old location, so it goes, and the query
// calls answer 0 until the next generation.
int32_t wsnet_setWSDLLocation(const char16_t* location) {
    generator().location = location ? location : u"";
    generator().proxy.reset();
    return 0;
}

int32_t wsnet_getWSDLLocation(char16_t* buffer) { return writeText(generator().location, buffer); }

int32_t wsnet_setDllName(const char16_t* name) {
    generator().dllName = name ? name : u"";
    return 0;
}

int32_t wsnet_getDllManagedName(char16_t* buffer) { return writeText(generator().dllName, buffer); }

int32_t wsnet_GenerateCSCode(const char16_t* proxyName, int32_t write) {
    std::u16string text;
    if (!readWsdl(&text)) return kFailed;
    // Parsed into a local, so a WSDL that fails here or at the name check leaves the previously
    // kept proxy untouched.
    ZVWSProxy proxy;
    if (std::u16string why = zvwsReadWsdl(text, &proxy); !why.empty()) return fail(why);
    // Method definitions put names between quotes without escaping, so a name that would break
    // them stops the generation.
    if (std::u16string name = zvwsUnwritableName(proxy); !name.empty())
        return fail(u"The name " + name + u" of the WSDL cannot stand in a method definition.");
    // Kept before the file is written: with write 0, or when writing fails, the methods can still
    // be listed.
    generator().proxy = proxy;
    if (write == 0) return 0;
    const std::u16string name = proxyName && proxyName[0] ? proxyName : generator().dllName;
    if (name.empty()) return fail(u"No proxy file name is given.");
    std::filesystem::path path(zvshrUtf16ToUtf8(name));
    if (path.is_relative() && !generator().folder.empty())
        path = std::filesystem::path(zvshrUtf16ToUtf8(generator().folder)) / path;
    if (std::u16string why = zvwsWriteProxy(proxy, zvshrUtf8ToUtf16(path.string())); !why.empty()) return fail(why);
    return 0;
}

int32_t wsnet_GetProxyCount() { return generator().proxy ? 1 : 0; }

// Namespace urn:x and class Staff give "urn:x.Staff", the form wsnet_IsProxyOrStruct and the
// engine's createObject compare with.
int32_t wsnet_GetProxyName(int32_t index, char16_t* buffer) {
    const auto& proxy = generator().proxy;
    if (!proxy || index != 0) return 0;
    return writeText(proxy->nameSpace + u"." + proxy->className, buffer);
}

int32_t wsnet_GetMethodCount() { return generator().proxy ? int32_t(generator().proxy->methods.size()) : 0; }

int32_t wsnet_GetMethodName(int32_t index, char16_t* buffer) {
    const ZVWSMethod* m = methodAt(index);
    return m ? writeText(m->name, buffer) : 0;
}

int32_t wsnet_GetMethodDefinitionCount() { return wsnet_GetMethodCount(); }

int32_t wsnet_GetMethodDefinition(int32_t index, char16_t* buffer) {
    const ZVWSMethod* m = methodAt(index);
    return m ? writeText(zvwsMethodDefinition(*m), buffer) : 0;
}

int32_t wsnet_GetMethodStructureDefinitionCount(int32_t method) {
    const ZVWSMethod* m = methodAt(method);
    return m ? int32_t(structuresOf(*m).size()) : 0;
}

int32_t wsnet_GetMethodStructureDefinition(int32_t method, int32_t index, char16_t* buffer) {
    const ZVWSMethod* m = methodAt(method);
    if (m == nullptr) return 0;
    const auto found = structuresOf(*m);
    if (index < 0 || size_t(index) >= found.size()) return 0;
    return writeText(zvwsStructureDefinition(*found[size_t(index)]), buffer);
}

int32_t wsnet_GetParameterCount(int32_t method) {
    const ZVWSMethod* m = methodAt(method);
    return m ? int32_t(m->params.size()) : 0;
}

int32_t wsnet_GetParameterName(int32_t method, int32_t index, char16_t* buffer) {
    const ZVWSMethod* m = methodAt(method);
    if (m == nullptr || index < 0 || size_t(index) >= m->params.size()) return 0;
    return writeText(m->params[size_t(index)].name, buffer);
}

int32_t wsnet_getLastError(char16_t* buffer) { return writeText(generator().lastError, buffer); }

// Gives 1 for the proxy class, 2 for one of its structures and 0 for anything else, a null name
// included; both are matched by qualified name and exact case.
int32_t wsnet_IsProxyOrStruct(const char16_t* name) {
    const auto& proxy = generator().proxy;
    if (!proxy || name == nullptr) return 0;
    if (proxy->nameSpace + u"." + proxy->className == name) return 1;
    return proxy->structure(name) ? 2 : 0;
}

}  // extern "C"

void zvwsRegisterModules() {
    zvwsRegisterAppServerModules();
// Makes the registered name the function's own identifier; the step through void (*)() erases the
// signature, so whoever looks an entry up must cast back to the exact type.
#define ENTRY(name) {#name, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&name))}
    const ZVShrModuleEntry generatorEntries[] = {
        ENTRY(wsnet_init), ENTRY(wsnet_uninit), ENTRY(wsnet_setWSDLLocation), ENTRY(wsnet_getWSDLLocation),
        ENTRY(wsnet_setDllName), ENTRY(wsnet_getDllManagedName), ENTRY(wsnet_GenerateCSCode),
        ENTRY(wsnet_GetProxyCount), ENTRY(wsnet_GetProxyName), ENTRY(wsnet_GetMethodCount),
        ENTRY(wsnet_GetMethodName), ENTRY(wsnet_GetMethodDefinitionCount), ENTRY(wsnet_GetMethodDefinition),
        ENTRY(wsnet_GetMethodStructureDefinitionCount), ENTRY(wsnet_GetMethodStructureDefinition),
        ENTRY(wsnet_GetParameterCount), ENTRY(wsnet_GetParameterName), ENTRY(wsnet_getLastError),
        ENTRY(wsnet_IsProxyOrStruct),
    };
    const ZVShrModuleEntry runtimeEntries[] = {ENTRY(GetWSEngine)};
#undef ENTRY
    // Both module names get the same functions and so share one generator state.
    for (const char16_t* name : {kZvWSGeneratorModule, kTfWSGeneratorModule})
        zvshrRegisterModule(name, nullptr, 0, generatorEntries, std::size(generatorEntries));
    for (const char16_t* name : {kZvWSRuntimeModule, kTfWSRuntimeModule})
        zvshrRegisterModule(name, nullptr, 0, runtimeEntries, std::size(runtimeEntries));
}
