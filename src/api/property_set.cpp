/*
 * Assignment and method calls by property path: tfSetProperty and tfSetPropertyItem
 * turn an attribute assignment into one Modify clause, so that a script assignment
 * and a Modify text mean the same; tfInvokeMethod calls a method of an OLE object's
 * server.
 */
#include "api/path_data.h"
#include "api/path_error.h"
#include "api/path_target.h"
#include "api/slot_call.h"
#include "definition/request_engine.h"
#include "host/shr/heap.h"
#include "host/shr/lexer.h"
#include "host/shr/wstr.h"
#include "host/vm/array.h"
#include "host/vm/call.h"
#include "host/vm/ole.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "model/syntax_escape.h"
#include "tf_properties.h"

#include <optional>
#include <string>
#include <vector>

namespace {

enum : uint16_t { TF_HOST_ENUM_LONG = 0x4000, TF_HOST_ENUM_A = 0x412F, TF_HOST_ENUM_B = 0x4130, TF_HOST_ENUM_C = 0x4132 };

std::u16string digitsOf(long long n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Whether the text is one double-quoted literal that the lexer reads whole.
bool isOneQuotedLiteral(TFReportRecord* record, const std::u16string& text) {
    if (text.empty() || text.front() != u'"') return false;
    const ZVGroup group = zvshrPoolNewGroup(record->heap);
    ZVLexer* lexer = zvshrLexCreate(record->heap, group, text.c_str());
    ZVRefString* token = lexer ? zvshrLexNextToken(lexer, ZV_TOKEN_STRING) : nullptr;
    const bool whole = token && zvshrLexPeekClass(lexer) == ZV_TOKEN_END;
    if (token) zvshrRefStringRelease(record->heap, token);
    if (lexer) zvshrLexDestroy(lexer);
    zvshrPoolFreeGroup(record->heap, group);
    return whole;
}

// A text as a Modify value: "yes" and "no" as they stand, a text that is exactly one
// quoted literal as it stands, any other between double quotes with its quotes and
// escape characters escaped, so that no text can add clauses of its own.
std::u16string modifyText(TFReportRecord* record, const char16_t* text) {
    const std::u16string value = text ? text : u"";
    if (tfIsWord(value.c_str(), u"yes") || tfIsWord(value.c_str(), u"no")) return value;
    if (isOneQuotedLiteral(record, value)) return value;
    char16_t* escaped = tfEscapeSyntaxString(record->heap, 0, value.c_str());
    std::u16string quoted = u"\"" + std::u16string(escaped ? escaped : u"") + u"\"";
    if (escaped) zvshrPoolFree(record->heap, escaped);
    return quoted;
}

// The value as the text of a Modify clause; nothing for a type that cannot be assigned.
std::optional<std::u16string> valueText(ZVVM* vm, TFReportRecord* record, const ZVVMHostValue* value, bool indexed) {
    if (!value) return std::nullopt;
    switch (value->type) {
    case ZVVM_INT16: return digitsOf(int16_t(value->value));
    case ZVVM_LONG: return digitsOf(int32_t(value->value));
    case ZVVM_TEXT:
        return modifyText(record, zvvmIsNull(*value) ? nullptr : static_cast<const char16_t*>(zvvmValueData(vm, value)));
    case ZVVM_BOOLEAN: return std::u16string(value->value ? u"TRUE" : u"FALSE");
    case TF_HOST_ENUM_LONG:
        if (indexed) return std::nullopt;
        return digitsOf(int32_t(value->value));
    case TF_HOST_ENUM_A:
    case TF_HOST_ENUM_B:
    case TF_HOST_ENUM_C:
        if (indexed) return std::nullopt;
        return digitsOf(int16_t(value->value));
    default: return std::nullopt;
    }
}


// Applies "path = value" by Modify: empty on success, else Modify's error text.
std::optional<std::u16string> applyModify(TFReportRecord* record, const std::u16string& request) {
    char16_t* error = tfModifyInternal(record->reportObject, request.c_str());
    if (!error) return std::nullopt;
    std::u16string text = error;
    zvshrPoolFree(record->heap, error);
    return text;
}

bool isDataAssignment(const TFPathTarget& target, const std::u16string& name) {
    return (target.storage->flags & (TF_OS_DATA | TF_OS_COLUMN)) || tfIsWord(name.c_str(), u"data");
}

// The host error of a code of an assignment with indexes.
int32_t itemErrorNumber(int code) {
    switch (code) {
    case -1: return TF_PATH_NO_SUCH_NAME;
    case -2: return TF_PATH_INDEX_COUNT;
    case -3: return TF_PATH_BAD_VALUE_TYPE;
    case -5: return TF_PATH_COLUMN_RANGE;
    case -6: return TF_PATH_NO_SUCH_ROW;
    case -7: return TF_PATH_NUMBER_RANGE;
    default: return TF_PATH_FAILED;
    }
}

// After an assignment inside a nested child that "object" bound: its rows go back into
// the parent row's instance, its bindings are released and the outermost report is
// laid out again.
int32_t settled(TFPathTarget& target, int32_t answer) {
    TFReportRecord* child = target.record;
    if (!child || !(target.oldFlags & TF_OS_NESTED_CHILD) || !target.storage) return answer;
    const int32_t row = int32_t(target.storage->nestedRow);
    tfExportBoundary(child, int32_t(0), [&] {
        tfEndNestedWalk(child, true, row);
        return int32_t(0);
    });
    return answer;
}

}  // namespace

TF_EXPORT int32_t tfSetProperty(ZVVMCallRecord* call, int32_t argumentCount) {
    TFPathTarget target;
    if (argumentCount != 2 || !tfTakeOverTarget(call, target))
        return tfReportPathError(target.record, call, TF_PATH_FAILED, u"", false);
    return settled(target, tfExportBoundary(target.record, int32_t(0), [&]() -> int32_t {
        const std::u16string name = tfNameArgument(call);
        const ZVVMHostValue* value = zvvmNextArg(target.vm);
        if (isDataAssignment(target, name)) {
            TFObjectStorage* storage = target.storage;
            const uint16_t flags = storage->flags;
            if (tfApplyBufferKeyword(*storage, name.c_str())) {
                const int code = tfAssignPathData(target, nullptr, 0, value);
                if (code == 0) return 1;
                return tfReportPathError(target.record, call, code == -3 ? TF_PATH_BAD_VALUE_TYPE : TF_PATH_FAILED,
                                         name.c_str(), false);
            }
            storage->flags = flags;
        }
        const std::optional<std::u16string> text = valueText(target.vm, target.record, value, false);
        if (!text) return tfReportPathError(target.record, call, TF_PATH_BAD_VALUE_TYPE, name.c_str(), false);
        if (!target.hadPath) return tfReportPathError(target.record, call, TF_PATH_FAILED, name.c_str(), false);
        const std::optional<std::u16string> error =
            applyModify(target.record, target.oldPath + u"." + name + u" = " + *text);
        if (!error) return 1;
        const std::u16string message = name + u"\n(" + *error + u")\n";
        return tfReportPathError(target.record, call, TF_PATH_FAILED, message.c_str(), false);
    }));
}

TF_EXPORT int32_t tfSetPropertyItem(ZVVMCallRecord* call, int32_t) {
    TFPathTarget target;
    if (!tfTakeOverTarget(call, target)) return tfReportPathError(target.record, call, TF_PATH_FAILED, u"", false);
    return settled(target, tfExportBoundary(target.record, int32_t(0), [&]() -> int32_t {
        ZVVM* vm = target.vm;
        const std::u16string name = tfNameArgument(call);
        auto fail = [&](int32_t number) { return tfReportPathError(target.record, call, number, name.c_str(), false); };
        int32_t isNull = 0;
        const int32_t count = zvvmGetNumberArg(vm, &isNull);
        const ZVVMHostValue* arrayArgument = zvvmNextArg(vm);
        ZVVMArray* array = arrayArgument ? zvvmArgToArray(vm, arrayArgument) : nullptr;
        ZVVMArrayDescriptor descriptor{};
        if (!array || count < 0 || zvvmArrayDescribe(vm, array, &descriptor) != 0) return fail(TF_PATH_FAILED);
        std::vector<uint32_t> indexes;
        for (int32_t i = 0; i < count; ++i) {
            ZVVMHostValue element{};
            if (zvvmGetArrayElement(vm, array, descriptor.bounds[0].lower + i, &element) != 0)
                return fail(TF_PATH_FAILED);
            indexes.push_back(zvvmValueToULong(vm, &element));
        }
        const ZVVMHostValue* value = zvvmNextArg(vm);
        const bool dataCount = count == 1 || count == 2 || count == 4;
        TFObjectStorage& storage = *target.storage;
        auto assign = [&]() {
            const int code = tfAssignPathData(target, indexes.data(), count, value);
            return code == 0 ? int32_t(1) : fail(itemErrorNumber(code));
        };
        const bool hadColumnFlag = (target.oldFlags & TF_OS_COLUMN) != 0;
        if (target.atRoot()) {
            if (tfIsWord(name.c_str(), u"data")) {
                if (!dataCount) return fail(TF_PATH_INDEX_COUNT);
                storage.flags |= TF_OS_DATA;
                return assign();
            }
            std::u16string probe;
            if (tfResolveAtRoot(target, name, probe) < 0) return fail(TF_PATH_NO_SUCH_NAME);
            target.hadPath = true;
            target.oldPath.clear();
        } else if (storage.flags & TF_OS_DATA) {
            if (!dataCount) return fail(TF_PATH_INDEX_COUNT);
            if (!tfApplyBufferKeyword(storage, name.c_str())) return fail(TF_PATH_FAILED);
            return assign();
        }
        if (storage.flags & TF_OS_COLUMN) {
            if (count != 1 && count != 2) return fail(TF_PATH_INDEX_COUNT);
            if (!hadColumnFlag || tfApplyBufferKeyword(storage, name.c_str())) return assign();
        }
        const std::optional<std::u16string> text = valueText(vm, target.record, value, true);
        if (!text) return fail(TF_PATH_BAD_VALUE_TYPE);
        if (!target.hadPath) return fail(TF_PATH_FAILED);
        std::u16string request = (target.oldPath.empty() ? u"" : target.oldPath + u".") + name + u"[";
        for (size_t i = 0; i < indexes.size(); ++i) request += (i ? u"," : u"") + digitsOf(indexes[i]);
        request += u"] = " + *text;
        return applyModify(target.record, request) ? fail(TF_PATH_FAILED) : int32_t(1);
    }));
}

TF_EXPORT int32_t tfInvokeMethod(ZVVMCallRecord* call, int32_t argumentCount) {
    TFPathTarget target;
    const bool taken = tfTakeOverTarget(call, target);
    // The engine has no methods of its own: a call reaches the server of an OLE
    // object, unless the object makes a server per row or group of its own.
    TFObjectRecord* object = taken && target.storage ? target.storage->object : nullptr;
    auto* ole = object && object->kind == TF_OBJ_OLE && (target.storage->flags & TF_OS_OLE)
                    ? reinterpret_cast<TFOleRecord*>(object)
                    : nullptr;
    const bool perRow = ole && ole->target && ole->range != 0;
    ZVVMOleServer* server = ole && !perRow ? tfOleAutomation(target.record, ole, target.vm) : nullptr;
    if (server) {
        const int32_t answer = zvvmOleInvoke(target.vm, server, argumentCount);
        zvvmOleServerRelease(target.vm, server);
        if (answer) return answer;
    }
    const std::u16string name = taken ? tfNameArgument(call) : u"";
    return tfReportPathError(target.record, call, TF_PATH_FAILED, name.c_str(), true);
}
