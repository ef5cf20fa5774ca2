/*
 * The web-service binding, its method calls over the runtime engine, and the
 * readying of a call for a source.
 */
#include "db/ws_binding.h"

#include <exception>

#include "host/shr/wstr.h"
#include "host/ws/ws_engine.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"
#include "tf_ws_connection.h"

namespace {

// Takes a web-service call from a loaded runtime module to its results. The binding loads the
// module and lends the handle to its calls; a call asks that module for an engine when
// EnsureEngine first runs. The code needs this order: tfLoadWSEngine, Connect, Prepare, the
// arguments, Invoke, then the results. Connection settings may arrive before there is an engine,
// because they wait in settings_ until Prepare sends them. When an engine operation fails, its
// text is fetched into lastException_, where the retrieve reads it for the error report.
constexpr int32_t kNoModule = -17;
constexpr int32_t kNoEngine = -1;

// A null text leaves the earlier setting alone, while an empty one replaces it.
void take(std::optional<std::u16string>& setting, const char16_t* text) {
    if (text != nullptr) setting = std::u16string(text);
}

// An unset text goes to the engine as null, which differs from an empty one. The pointer belongs
// to the setting and lasts only until that setting changes.
const char16_t* textOf(const std::optional<std::u16string>& setting) {
    return setting ? setting->c_str() : nullptr;
}

}  // namespace

// The library handle is borrowed and may be null; the binding frees it, and EnsureEngine answers
// for a null one.
TFWSMethodCall::TFWSMethodCall(TFReportRecord* record, HMODULE library) : record_(record), library_(library) {}

TFWSMethodCall::~TFWSMethodCall() {
    // Releasing runs code reached through the engine's own table, so the module must still be
    // loaded here.
    if (engine_ != nullptr) engine_->ops->Release(engine_);
}

void TFWSMethodCall::ApplyConnection(const TFWSConnection& host) {
    take(settings_.endpoint, host.url);
    // Only the value 1 turns this on. The flag, the proxy port and the timeout have no "not given"
    // state, so each application overwrites them, zeros included.
    settings_.preemptive = host.preemptive == 1;
    take(settings_.user, host.user);
    take(settings_.password, host.password);
    take(settings_.headerName, host.headerName);
    take(settings_.headerValue, host.headerValue);
    take(settings_.certificates, host.certificates);
    take(settings_.proxyHost, host.proxyHost);
    settings_.proxyPort = host.proxyPort;
    take(settings_.proxyUser, host.proxyUser);
    take(settings_.proxyPassword, host.proxyPassword);
    settings_.timeoutMs = host.timeoutMs;
}

// Only the settings are copied: the engine and the remembered proxy, class and method stay each
// call's own.
void TFWSMethodCall::CopySettings(const TFWSMethodCall& other) { settings_ = other.settings_; }

int32_t TFWSMethodCall::EnsureEngine() {
    if (!enginePending_) return 0;
    if (library_ == nullptr) return kNoModule;
    // A module that lacks the entry point ends like one whose entry returns null, with -1.
    auto entry = reinterpret_cast<ZVGetWSEngine>(reinterpret_cast<void (*)()>(GetProcAddress(library_, "GetWSEngine")));
    engine_ = entry ? entry() : nullptr;
    if (engine_ == nullptr) return kNoEngine;
    engine_->ops->Initialize(engine_);
    // Cleared only after success, so a failed attempt is made again at the next call.
    enginePending_ = false;
    return 0;
}

// The host names no target of its own on this platform, so the engine keeps its
// default folder for relative proxy names.
int32_t TFWSMethodCall::SetTargetFolder() { return 0; }

// Sends a text only when it differs from the last one accepted. With "a.dll" accepted, a second
// "a.dll" answers 0 without reaching the engine; if "b.dll" is then refused, the memory is emptied
// and the next "a.dll" is sent again. A null text never counts as equal, so it is always sent.
int32_t TFWSMethodCall::remembering(std::optional<std::u16string>& remembered, const char16_t* text,
                                    int32_t (*const* op)(ZVWSEngine*, const char16_t*)) {
    if (engine_ == nullptr) return kNoEngine;
    if (remembered && text != nullptr && *remembered == text) return 0;
    const int32_t answer = (*op)(engine_, text);
    if (answer == 0) {
        remembered = std::u16string(text ? text : u"");
        return 0;
    }
    FetchException();
    remembered.reset();
    return answer;
}

int32_t TFWSMethodCall::LoadAssembly(const char16_t* proxyFile) {
    // The engine is tested here as well as in remembering, because taking the address of the
    // table's slot already reads through engine_.
    return engine_ ? remembering(lastAssembly_, proxyFile, &engine_->ops->LoadAssembly) : kNoEngine;
}
int32_t TFWSMethodCall::CreateObject(const char16_t* qualifiedClass) {
    return engine_ ? remembering(lastClass_, qualifiedClass, &engine_->ops->CreateObject) : kNoEngine;
}
int32_t TFWSMethodCall::Connect(const char16_t* definition) {
    return engine_ ? remembering(lastDefinition_, definition, &engine_->ops->SelectMethod) : kNoEngine;
}

// The first answer other than 0 stops the chain, so the settings after it are not sent, and that
// answer is returned once the engine's text has been fetched.
int32_t TFWSMethodCall::Prepare() {
    if (engine_ == nullptr) {
        FetchException();
        return kNoEngine;
    }
    const ZVWSEngineOps& ops = *engine_->ops;
    const TFWSSettings& s = settings_;
    int32_t zero = 0;
    // The proxy port goes as decimal text, 0 as "0"; the string must outlive the SetProxy call
    // that borrows it.
    const std::u16string port = zvshrUtf8ToUtf16(std::to_string(s.proxyPort));
    int32_t answer = ops.SetEndpoint(engine_, textOf(s.endpoint));
    if (answer == 0) answer = ops.SetHeader(engine_, textOf(s.headerName), textOf(s.headerValue));
    if (answer == 0) answer = ops.SetCredentials(engine_, textOf(s.user), textOf(s.password), s.preemptive ? 1 : 0);
    if (answer == 0) answer = ops.SetCertificates(engine_, textOf(s.certificates));
    if (answer == 0)
        answer = ops.SetProxy(engine_, &zero, textOf(s.proxyHost), port.c_str(), &zero, textOf(s.proxyUser),
                              textOf(s.proxyPassword));
    if (answer == 0) answer = ops.SetTimeout(engine_, s.timeoutMs);
    if (answer != 0) FetchException();
    return answer;
}

// A std::exception thrown out of the engine becomes -1 and no engine text is fetched for it. A
// positive answer is passed on without fetching a text either, yet the retrieve treats it as a
// failure.
int32_t TFWSMethodCall::Invoke() {
    if (engine_ == nullptr) return kNoEngine;
    int32_t answer;
    try {
        answer = engine_->ops->Invoke(engine_);
    } catch (const std::exception&) {
        // The box follows the report's prompt rule, so a window-less report is never
        // held up by it.
        if ((record_->state2 & TF_STATE2_NO_USER_PROMPTS) == 0) {
            PFPrompt prompt;
            prompt.title = u"WS Execption";
            prompt.text = u"Caught excption";
            prompt.style = MB_OKCANCEL;
            pfPrompt(prompt);
        }
        return kNoEngine;
    }
    if (answer < 0) FetchException();
    return answer;
}

// Asks twice: with null for the length, then with a buffer to fill. A length of 5 makes a buffer
// of 6 units, and the text is then cut at its first null. With a length of 0 or less,
// lastException_ keeps what it held.
int32_t TFWSMethodCall::FetchException() {
    if (engine_ == nullptr) return kNoEngine;
    const int32_t length = engine_->ops->LastException(engine_, nullptr);
    if (length <= 0) return length;
    std::u16string text(size_t(length) + 1, u'\0');
    const int32_t answer = engine_->ops->LastException(engine_, text.data());
    text.resize(wcslen(text.c_str()));
    lastException_ = std::move(text);
    return answer;
}

// The operation is named by a pointer to a member of the engine's table, so one body serves the
// argument setters and the other wrappers, and the engine is passed first. Only negative answers
// fetch the exception text.
template <class Op, class... Args>
int32_t TFWSMethodCall::call(Op op, Args... args) {
    if (engine_ == nullptr) return kNoEngine;
    // A refusal's reason is kept for the error report, as an invocation's is.
    const int32_t answer = (engine_->ops->*op)(engine_, args...);
    if (answer < 0) FetchException();
    return answer;
}

int32_t TFWSMethodCall::SetArgByte(int32_t p, uint8_t v) { return call(&ZVWSEngineOps::SetByte, p, v); }
int32_t TFWSMethodCall::SetArgSByte(int32_t p, int8_t v) { return call(&ZVWSEngineOps::SetSByte, p, v); }
int32_t TFWSMethodCall::SetArgInt16(int32_t p, int16_t v) { return call(&ZVWSEngineOps::SetInt16, p, v); }
int32_t TFWSMethodCall::SetArgUInt16(int32_t p, uint16_t v) { return call(&ZVWSEngineOps::SetUInt16, p, v); }
int32_t TFWSMethodCall::SetArgInt32(int32_t p, int32_t v) { return call(&ZVWSEngineOps::SetInt32, p, v); }
int32_t TFWSMethodCall::SetArgUInt32(int32_t p, uint32_t v) { return call(&ZVWSEngineOps::SetUInt32, p, v); }
int32_t TFWSMethodCall::SetArgInt64(int32_t p, int64_t v) { return call(&ZVWSEngineOps::SetInt64, p, v); }
int32_t TFWSMethodCall::SetArgUInt64(int32_t p, uint64_t v) { return call(&ZVWSEngineOps::SetUInt64, p, v); }
int32_t TFWSMethodCall::SetArgSingle(int32_t p, float v) { return call(&ZVWSEngineOps::SetSingle, p, v); }
int32_t TFWSMethodCall::SetArgDouble(int32_t p, double v) { return call(&ZVWSEngineOps::SetDouble, p, v); }
int32_t TFWSMethodCall::SetArgString(int32_t p, const char16_t* v) { return call(&ZVWSEngineOps::SetString, p, v); }
int32_t TFWSMethodCall::SetArgBoolean(int32_t p, bool v) {
    return call(&ZVWSEngineOps::SetBoolean, p, int32_t(v ? 1 : 0));
}
int32_t TFWSMethodCall::SetArgDecimal(int32_t p, const char16_t* v) { return call(&ZVWSEngineOps::SetDecimal, p, v); }
int32_t TFWSMethodCall::SetArgDateTime(int32_t p, const char16_t* v) {
    return call(&ZVWSEngineOps::SetDateTime, p, v);
}
int32_t TFWSMethodCall::SetArgArray(int32_t p, const void* elements, int32_t code, int32_t count) {
    return call(&ZVWSEngineOps::SetArray, p, elements, code, count);
}
int32_t TFWSMethodCall::GetParamTypeName(int32_t p, char16_t* buffer) {
    return call(&ZVWSEngineOps::GetParamTypeName, p, buffer);
}
int32_t TFWSMethodCall::GetStructArray(int32_t p, ZVWSStructElement* table) {
    return call(&ZVWSEngineOps::GetStructArray, p, int32_t(16), table);
}
void TFWSMethodCall::GetResult(VARIANT* out, int32_t p) {
    if (engine_ == nullptr) {
        out->vt = VT_NULL;
        return;
    }
    // No answer comes back from here, so a caller can judge the result only by the variant.
    engine_->ops->GetResult(engine_, out, p);
}
int32_t TFWSMethodCall::GetResultArray(int32_t p, VARIANT* elements) {
    return call(&ZVWSEngineOps::GetResultArray, p, elements);
}

// A module that cannot be loaded leaves a null handle; the binding still exists, and its calls
// answer -17 from EnsureEngine.
TFWSBinding::TFWSBinding(TFReportRecord* record) : library_(LoadLibraryW(kZvWSRuntimeModule)), record_(record) {}

TFWSBinding::~TFWSBinding() {
    // The calls go before the library, since their destructors release engines through the
    // module's code.
    for (TFWSMethodCall*& call : calls_) {
        delete call;
        call = nullptr;
    }
    if (library_ != nullptr) FreeLibrary(library_);
}

TFWSMethodCall* TFWSBinding::NewMethodCall(int32_t index) {
    if (index < 0 || index >= kSlotCount) return nullptr;
    // Pointers to the earlier call at this index are dead from here on, and its settings, engine
    // and remembered texts go with it.
    delete calls_[index];
    calls_[index] = new TFWSMethodCall(record_, library_);
    return calls_[index];
}

TFWSMethodCall* TFWSBinding::operation(int32_t index) const {
    return index >= 0 && index < kSlotCount ? calls_[index] : nullptr;
}

TFWSMethodCall* tfWSOperation(const TFWSBinding* binding, int32_t index) {
    return binding ? binding->operation(index) : nullptr;
}

// The record must have a table. The binding keeps the record of this first use for the calls it
// makes later.
TFWSBinding* tfWSBindingOf(TFReportRecord* record) {
    TFTableBlock* table = record->table;
    if (table->wsBinding == nullptr) table->wsBinding = new TFWSBinding(record);
    return table->wsBinding;
}

void tfWSBindingFree(TFTableBlock* table) {
    delete table->wsBinding;
    // Cleared so that a second free does nothing and a later use makes a new binding.
    table->wsBinding = nullptr;
}

int32_t tfWSConnectFromHost(TFReportRecord* record, const TFWSConnection* settings) {
    if (settings == nullptr || record->table == nullptr || record->table->sourceKind != TF_SOURCE_WEBSERVICE) return 0;
    TFWSBinding* binding = tfWSBindingOf(record);
    TFWSMethodCall* call = tfWSOperation(binding, 0);
    // A call already present is kept, with its engine and remembered texts; the new settings reach
    // the engine at the next Prepare.
    if (call == nullptr) call = binding->NewMethodCall(0);
    call->ApplyConnection(*settings);
    return 0;
}

// The proxy must be loaded before its class is created. The answer -17 stands both for a missing
// runtime module and for a source without a proxy file, so a caller that must tell them apart
// checks the source first.
int32_t tfLoadWSEngine(TFWSMethodCall* call, const TFWebServiceSource* source) {
    if (int32_t answer = call->EnsureEngine(); answer != 0) return answer;
    call->SetTargetFolder();
    if (source == nullptr || source->assembly == nullptr || source->assembly[0] == 0) return kNoModule;
    if (int32_t answer = call->LoadAssembly(source->assembly); answer != 0) return answer;
    std::u16string qualified = source->nameSpace ? source->nameSpace : u"";
    // The dot is added even when a part is missing: "Shop" and "Orders" give "Shop.Orders", and no
    // namespace gives ".Orders".
    qualified += u'.';
    qualified += source->className ? source->className : u"";
    return call->CreateObject(qualified.c_str());
}
