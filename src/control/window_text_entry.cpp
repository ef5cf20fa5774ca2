/*
 * The library entry a control window's text names (window_text_entry.h). The name
 * of the built-in library finds the engine's own definitions.
 */
#include "control/window_text_entry.h"

#include "base/builtin_definitions.h"
#include "definition/compile.h"
#include "definition/library_reports.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"

namespace {

constexpr uint32_t kPathCapacity = 1024;

// The buffer starts zeroed and is read up to its first zero character. The key is looked up in the
// "Tabula Form" section, and the fallback goes along as the default.
std::u16string settingPath(const char16_t* key, const char16_t* fallback) {
    char16_t path[kPathCapacity] = {};
    zvshrGetProfileString(u"Tabula Form", key, fallback, path, kPathCapacity);
    return path;
}

}  // namespace

// The search for ")" starts behind the "(", so a ")" earlier in the text stays part of the library
// name. Text behind the closing ")" is dropped.
TFWindowTextEntry tfParseWindowTextEntry(const char16_t* text) {
    std::u16string whole = text ? text : u"";
    size_t open = whole.find(u'(');
    if (open == std::u16string::npos) return {whole, u""};
    size_t close = whole.find(u')', open + 1);
    size_t end = close == std::u16string::npos ? whole.size() : close;
    // For "tfo(main)" open is 3 and end is 8, so the entry is the 4 characters from position 4,
    // "main". "tfo()" gives an empty entry.
    return {whole.substr(0, open), whole.substr(open + 1, end - open - 1)};
}

std::u16string tfWindowTextLibraryPath(const std::u16string& library) {
    if (library == u"tfo") return settingPath(u"TfoLibrary", u"zvtfo110.dll");
    if (library == u"typ") return settingPath(u"TypLibrary", TF_BUILTIN_DEFINITION_LIBRARY);
    return library;
}

TFReportRecord* tfLoadWindowTextEntry(const char16_t* text) {
    TFWindowTextEntry named = tfParseWindowTextEntry(text);
    std::u16string path = tfWindowTextLibraryPath(named.library);
    // The resolved path is compared, not the name: "typ" with a setting that points elsewhere goes
    // to the library loader below, and a text that spells out the built-in path lands here.
    if (_wcsicmp(path.c_str(), TF_BUILTIN_DEFINITION_LIBRARY) == 0) {
        const char* builtin = tfBuiltinDefinitionText(named.entry.c_str());
        if (builtin == nullptr) return nullptr;
        const std::string ascii = builtin;
        char16_t error[256] = {};
        // Each char is widened to one char16_t by itself, which is right only while the built-in
        // definitions are plain ASCII.
        return tfCompileReport(std::u16string(ascii.begin(), ascii.end()).c_str(), error, nullptr);
    }
    const char16_t* libraries[] = {path.c_str()};
    return tfLoadReportFromLibrary(libraries, 1, named.entry.c_str(), nullptr);
}
