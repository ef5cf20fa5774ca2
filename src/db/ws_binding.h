/*
 * A report's web-service binding and its method calls. The binding loads the host's
 * web-service runtime module once and holds one method call per operation (0 the
 * retrieve, 1 insert, 2 update, 3 delete). A method call wraps one engine of the
 * runtime (host/ws/ws_engine.h): it keeps the connection settings the host gives,
 * remembers the proxy, class and method the engine last accepted so that repeated
 * calls are not sent again, and keeps the engine's last exception text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/shr/module_registry.h"

struct TFReportRecord;
struct TFTableBlock;
struct TFWebServiceSource;
struct ZVWSEngine;
struct ZVWSStructElement;
struct VARIANT;

// The host's connection settings in the form the method call keeps them. Texts not
// given stay as they were when applied.
struct TFWSSettings {
    std::optional<std::u16string> endpoint;        // 0
    bool preemptive = false;                       // 1 Basic sent with the first request
    std::optional<std::u16string> user, password;  // 2, 3
    std::optional<std::u16string> headerName, headerValue;  // 4, 5
    std::optional<std::u16string> certificates;    // 6
    std::optional<std::u16string> proxyHost;       // 7
    uint16_t proxyPort = 0;                        // 8
    std::optional<std::u16string> proxyUser, proxyPassword;  // 9, 10
    int32_t timeoutMs = 0;                         // 11
};

class TFWSMethodCall {
public:
    TFWSMethodCall(TFReportRecord* record, HMODULE library);
    ~TFWSMethodCall();
    TFWSMethodCall(const TFWSMethodCall&) = delete;
    TFWSMethodCall& operator=(const TFWSMethodCall&) = delete;

    // Takes the texts given in the host's record (include/tf_ws_connection.h).
    void ApplyConnection(const struct TFWSConnection& host);
    void CopySettings(const TFWSMethodCall& other);
    const TFWSSettings& settings() const { return settings_; }

    // Obtains and initialises the engine once: 0, -17 without the runtime module, -1
    // when the module gives no engine.
    int32_t EnsureEngine();
    int32_t SetTargetFolder();
    // The remembering operations: an equal text already accepted is not sent again; a
    // refused one is forgotten so that the next call tries again.
    int32_t LoadAssembly(const char16_t* proxyFile);
    int32_t CreateObject(const char16_t* qualifiedClass);
    int32_t Connect(const char16_t* definition);
    // Hands the settings to the engine in their fixed order.
    int32_t Prepare();
    int32_t Invoke();
    int32_t FetchException();

    int32_t SetArgByte(int32_t position, uint8_t value);
    int32_t SetArgSByte(int32_t position, int8_t value);
    int32_t SetArgInt16(int32_t position, int16_t value);
    int32_t SetArgUInt16(int32_t position, uint16_t value);
    int32_t SetArgInt32(int32_t position, int32_t value);
    int32_t SetArgUInt32(int32_t position, uint32_t value);
    int32_t SetArgInt64(int32_t position, int64_t value);
    int32_t SetArgUInt64(int32_t position, uint64_t value);
    int32_t SetArgSingle(int32_t position, float value);
    int32_t SetArgDouble(int32_t position, double value);
    int32_t SetArgString(int32_t position, const char16_t* value);
    int32_t SetArgBoolean(int32_t position, bool value);
    int32_t SetArgDecimal(int32_t position, const char16_t* value);
    int32_t SetArgDateTime(int32_t position, const char16_t* value);
    int32_t SetArgArray(int32_t position, const void* elements, int32_t code, int32_t count);
    int32_t GetParamTypeName(int32_t position, char16_t* buffer);
    int32_t GetStructArray(int32_t position, ZVWSStructElement* table);
    // Fills the variant; VT_NULL without an engine.
    void GetResult(VARIANT* out, int32_t position);
    int32_t GetResultArray(int32_t position, VARIANT* elements);

    // The engine's last exception text, or none.
    const std::optional<std::u16string>& lastException() const { return lastException_; }
    TFReportRecord* record() const { return record_; }

private:
    int32_t remembering(std::optional<std::u16string>& remembered, const char16_t* text,
                        int32_t (*const* op)(ZVWSEngine*, const char16_t*));
    template <class Op, class... Args>
    int32_t call(Op op, Args... args);

    ZVWSEngine* engine_ = nullptr;
    TFWSSettings settings_;
    bool enginePending_ = true;
    std::optional<std::u16string> lastAssembly_, lastClass_, lastDefinition_;
    std::optional<std::u16string> lastException_;
    TFReportRecord* record_;
    HMODULE library_;
};

class TFWSBinding {
public:
    static constexpr int kSlotCount = 4;
    explicit TFWSBinding(TFReportRecord* record);
    ~TFWSBinding();
    TFWSBinding(const TFWSBinding&) = delete;
    TFWSBinding& operator=(const TFWSBinding&) = delete;

    // Replaces the call at index 0 to 3 with a new one; null for another index.
    TFWSMethodCall* NewMethodCall(int32_t index);
    TFWSMethodCall* operation(int32_t index) const;
    HMODULE library() const { return library_; }

private:
    HMODULE library_;
    TFReportRecord* record_;
    TFWSMethodCall* calls_[kSlotCount] = {};
};

// The call at index 0 to 3 of a binding, else null.
TFWSMethodCall* tfWSOperation(const TFWSBinding* binding, int32_t index);
// The table's binding, made at its first use.
TFWSBinding* tfWSBindingOf(TFReportRecord* record);
// Frees the table's binding with its calls (when the report goes).
void tfWSBindingFree(TFTableBlock* table);

// Applies the host's connection settings (include/tf_ws_connection.h) to the
// retrieve's call of a web-service report, making the binding and the call when
// missing; a report of another source is left as it is. Answers 0.
int32_t tfWSConnectFromHost(TFReportRecord* record, const struct TFWSConnection* settings);

// Readies a call for a source: engine, target folder, proxy and "namespace.class".
// The first failure's answer; a source without a proxy file fails (-17).
int32_t tfLoadWSEngine(TFWSMethodCall* call, const TFWebServiceSource* source);
