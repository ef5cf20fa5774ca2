/*
 * Proxy generation when a definition is compiled, over the generator module's
 * wsnet_* entries.
 */
#include "definition/ws_assembly.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "host/shr/module_registry.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "model/parse_context.h"
#include "model/report_record.h"
#include "model/table_block.h"

namespace {

constexpr char16_t kGeneratorModule[] = u"zvNetWSDL110.dll";
constexpr char16_t kDesignModule[] = u"zvTFP110.dll";

using Init = int32_t (*)(const char16_t*);
using Uninit = int32_t (*)();
using SetLocation = int32_t (*)(const char16_t*);
using Generate = int32_t (*)(const char16_t*, int32_t);
using LastError = int32_t (*)(char16_t*);

// The step through void (*)() turns the untyped entry into the wanted function type. A missing
// entry stays null, which the caller tests.
template <class T>
T entry(HMODULE module, const char* name) {
    return reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// At design time generation waits for the host's setting.
bool wanted() {
    // Without the design module the setting is not consulted and generation goes ahead.
    if (!zvshrModuleLoaded(kDesignModule)) return true;
    char16_t setting[8] = {};
    zvshrGetProfileString(u"tabula form", u"GenerateWSAssembliesOnCompile", u"", setting, 8);
    const std::u16string value = setting;
    // Only these two spellings count; "Yes", or no setting at all, means no generation.
    return value == u"yes" || value == u"YES";
}

// The array must hold TF_ERROR_TEXT_LIMIT code units and the terminator. If the cut falls within a
// surrogate pair, the leading half left at the end is dropped too.
void keepError(TFParseContext* ctx, std::u16string text) {
    if (text.empty()) text = u"The web-service proxy could not be made.";
    if (text.size() > TF_ERROR_TEXT_LIMIT) {
        text.resize(TF_ERROR_TEXT_LIMIT);
        if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
    }
    std::copy(text.begin(), text.end(), ctx->errorText);
    ctx->errorText[text.size()] = 0;
}

}  // namespace

// Returns no status: a failed generation shows only in ctx->errorText, while a generator that is
// absent or incomplete leaves no message.
void tfGenerateWSAssemblyOnCompile(TFParseContext* ctx) {
    if (!wanted()) return;
    HMODULE module = LoadLibraryW(kGeneratorModule);
    // Without the generator nothing is made, and the compile goes on.
    if (module == nullptr) return;
    auto init = entry<Init>(module, "wsnet_init");
    auto uninit = entry<Uninit>(module, "wsnet_uninit");
    auto setLocation = entry<SetLocation>(module, "wsnet_setWSDLLocation");
    auto generate = entry<Generate>(module, "wsnet_GenerateCSCode");
    auto lastError = entry<LastError>(module, "wsnet_getLastError");
    if (!init || !uninit || !setLocation || !generate || !lastError) {
        FreeLibrary(module);
        return;
    }
    char folder[520 * 4] = {};
    // An unreadable working directory is passed as an empty text. The converted string lives until
    // init returns.
    init(getcwd(folder, sizeof folder) ? zvshrUtf8ToUtf16(folder).c_str() : u"");

    const TFTableBlock* table = ctx->record->table;
    std::vector<const TFWebServiceSource*> sources;
    if (table->sourceKind == TF_SOURCE_WEBSERVICE) sources.push_back(table->webService);
    // Then the methods: delete, insert, update.
    for (int slot : {0, 1, 2}) {
        const TFUpdateMethod* method = table->methods[slot];
        if (method && method->type == TF_METHOD_WS) sources.push_back(method->webService);
    }
    for (const TFWebServiceSource* source : sources) {
        // A method or table may carry no source or no address; it is skipped and the others still
        // go on.
        if (source == nullptr || source->wsdl == nullptr || source->wsdl[0] == 0) continue;
        setLocation(source->wsdl);
        // Zero is success. The first failure ends the loop, so later sources are not generated and
        // its message is the one kept.
        if (generate(source->assembly ? source->assembly : u"", 1) == 0) continue;
        // The call with null gives the length: for 40 the buffer gets 41 units, one for the
        // terminator. A negative length counts as 0. The text is then cut at its first null.
        std::u16string text(size_t(std::max(lastError(nullptr), 0)) + 1, u'\0');
        lastError(text.data());
        text.resize(wcslen(text.c_str()));
        keepError(ctx, text);
        break;
    }
    // Reached after a failure too, since the loop breaks rather than returns. The generator is
    // shut down before its module is freed.
    uninit();
    FreeLibrary(module);
}
