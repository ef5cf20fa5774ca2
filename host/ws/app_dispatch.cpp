/*
 * The application server's dispatch library (libvdispatch.dll) as this host has it:
 * each Vor* call is written as a line into the file ZV_APPSERVER_RESULTS names, the
 * bound values of a row decoded from the buffers the engine bound (see app_server.h
 * and host/README.md). A test can have any entry answer another code.
 */
#include "host/ws/app_server.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

#include "host/shr/module_registry.h"
#include "host/shr/shortest_double.h"
#include "host/shr/text_file.h"
#include "host/shr/wstr.h"

namespace {

struct Binding {
    int32_t type = 0;
    const uint8_t* buffer = nullptr;
    int32_t length = 0;
    const int32_t* lengthWord = nullptr;
    const int16_t* indicator = nullptr;
};

struct Dispatch {
    std::mutex guard;
    std::map<std::string, int32_t> answers;
    std::map<int32_t, Binding> bindings;
    std::ofstream file;
};

Dispatch& dispatch() {
    static Dispatch d;
    return d;
}

const char* resultsPath() {
    const char* path = std::getenv("ZV_APPSERVER_RESULTS");
    return path && *path ? path : nullptr;
}

// The answer a test set for the entry, or 0 when it does its work.
int32_t setAnswer(Dispatch& d, const char* entry) {
    const auto found = d.answers.find(entry);
    return found == d.answers.end() ? 0 : found->second;
}

// A text as one field of a line: backslash, tab, line feed and carriage return
// written as "\\", "\t", "\n" and "\r".
std::string field(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

template <class T>
T readAs(const uint8_t* bytes) {
    T value{};
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The bound value of one column as its field.
std::string decoded(const Binding& b) {
    if (!b.buffer || (b.indicator && *b.indicator == -1)) return "\\N";
    switch (b.type) {
    case ZV_SERVER_CHAR:
    case ZV_SERVER_LONGCHAR: {
        const int32_t count = std::clamp(b.lengthWord ? *b.lengthWord : 0, 0, b.length);
        const std::u16string text = zvshrAnsiToUtf16(reinterpret_cast<const char*>(b.buffer), size_t(count));
        return field(zvshrUtf16ToUtf8(text));
    }
    case ZV_SERVER_INT: return std::to_string(readAs<int32_t>(b.buffer));
    case ZV_SERVER_REAL:
    case ZV_SERVER_FLOAT: {
        const double value = b.type == ZV_SERVER_REAL ? double(readAs<float>(b.buffer)) : readAs<double>(b.buffer);
        char text[64];
        const auto end = zvshrShortestDouble(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    }
    case ZV_SERVER_DATETIME:
        return std::to_string(readAs<int32_t>(b.buffer)) + "/" + std::to_string(readAs<uint32_t>(b.buffer + 4));
    case ZV_SERVER_DECIMAL: return zvcsServerDecimalText(b.buffer);
    default: return "";
    }
}

void writeLine(Dispatch& d, const std::string& line) {
    if (!d.file.is_open()) return;
    d.file << line << '\n';
    d.file.flush();
}

}  // namespace

extern "C" {

int32_t VorInVorlund() {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorInVorlund")) return answer;
    return resultsPath() ? 1 : 0;
}

int32_t VorBeginResults(int32_t columns) {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorBeginResults")) return answer;
    d.bindings.clear();
    if (d.file.is_open()) d.file.close();
    if (const char* path = resultsPath()) d.file.open(path, std::ios::binary | std::ios::trunc);
    writeLine(d, "begin\t" + std::to_string(columns));
    return kVorSucceeded;
}

int32_t VorDescribeCol(int32_t column, int32_t, const char16_t* name, int32_t type, int32_t maxLength,
                       int32_t precision, int32_t scale, int32_t) {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorDescribeCol")) return answer;
    writeLine(d, "describe\t" + std::to_string(column) + "\t" + field(name ? zvshrUtf16ToUtf8(name) : "") + "\t" +
                     std::to_string(type) + "\t" + std::to_string(maxLength) + "\t" + std::to_string(precision) +
                     "\t" + std::to_string(scale));
    return kVorSucceeded;
}

int32_t VorBindCol(int32_t column, int32_t, int32_t type, void* buffer, int32_t length, int32_t* lengthWord,
                   int16_t* indicator) {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorBindCol")) return answer;
    d.bindings[column] = {type, static_cast<const uint8_t*>(buffer), length, lengthWord, indicator};
    return kVorSucceeded;
}

int32_t VorSendData() {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorSendData")) return answer;
    std::string line = "row";
    for (const auto& [column, binding] : d.bindings) line += "\t" + decoded(binding);
    writeLine(d, line);
    return kVorSucceeded;
}

int32_t VorEndResults(int32_t rows) {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (const int32_t answer = setAnswer(d, "VorEndResults")) return answer;
    writeLine(d, "end\t" + std::to_string(rows));
    d.file.close();
    d.bindings.clear();
    return kVorSucceeded;
}

}  // extern "C"

void zvwsDispatchSetAnswer(const char* entry, int32_t answer) {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    if (answer == kVorSucceeded) d.answers.erase(entry);
    else d.answers[entry] = answer;
}

void zvwsDispatchReset() {
    Dispatch& d = dispatch();
    std::lock_guard lock(d.guard);
    d.answers.clear();
    d.bindings.clear();
    if (d.file.is_open()) d.file.close();
}

void zvwsRegisterAppServerModules() {
#define ENTRY(name) {#name, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&name))}
    const ZVShrModuleEntry dispatchEntries[] = {
        ENTRY(VorInVorlund), ENTRY(VorBeginResults), ENTRY(VorDescribeCol),
        ENTRY(VorBindCol),   ENTRY(VorSendData),     ENTRY(VorEndResults),
    };
    const ZVShrModuleEntry charsetEntries[] = {ENTRY(cs_ctx_global), ENTRY(cs_convert)};
#undef ENTRY
    zvshrRegisterModule(kZvDispatchModule, nullptr, 0, dispatchEntries, std::size(dispatchEntries));
    zvshrRegisterModule(kZvCharsetModule, nullptr, 0, charsetEntries, std::size(charsetEntries));
}
