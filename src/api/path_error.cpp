/*
 * The error road of property paths: the host "error" event, then "TFRuntimeError".
 */
#include "api/path_error.h"

#include "base/message_lookup.h"
#include "host/vm/call.h"
#include "host/vm/error.h"
#include "host/vm/event.h"
#include "model/report_record.h"

#include <array>

namespace {

constexpr int16_t TF_MSG_ERROR_EVENT = 283;
constexpr int16_t TF_ACTION_IGNORE = 1;
constexpr int16_t TF_ACTION_SUBSTITUTE = 3;

// The order has to match how tfReportPathError fills its arguments: entries 6 and 7, marked true,
// are the two by-reference cells it reads back after the trigger.
const std::array<ZVVMEventParam, 8> errorSignature = {{
    {ZVVM_LONG, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false}, {ZVVM_TEXT, false},
    {ZVVM_LONG, false}, {ZVVM_ENUM_ACTION, true}, {ZVVM_ANY, true},
}};

// Gives -1, which sends the caller straight to raising, when there is no report, no script object,
// or the report's script machine is not the one making the call.
int32_t errorEvent(TFReportRecord* record, ZVVM* vm) {
    if (!record || !record->scriptObject || record->scriptMachine != vm) return -1;
    char16_t name[32];
    tfLoadString(TF_MSG_ERROR_EVENT, name, 32);
    return zvvmFindEvent(vm, record->scriptObject, name, errorSignature.data(), uint16_t(errorSignature.size()));
}

int32_t raise(ZVVM* vm, ZVVMError* error) {
    zvvmThrowError(vm, error);
    zvvmReleaseError(vm, error);
    return 0;
}

}  // namespace

int32_t tfReportPathError(TFReportRecord* record, ZVVMCallRecord* call, int32_t number, const char16_t* text,
                          bool returnsValue) {
    ZVVM* vm = call ? call->vm : nullptr;
    const int32_t event = errorEvent(record, vm);
    // Created before the event is tried because both roads use it: the handler's number and text
    // are read from it, and raise throws it.
    ZVVMError* error = zvvmCreateError(vm, number, text ? text : u"");
    if (event < 0) return raise(vm, error);

    std::array<ZVVMHostValue, 8> args{};
    args[0] = zvvmErrorNumberValue(vm, error);
    args[1] = zvvmTextValue(vm, zvvmErrorText(vm, error));
    for (int i = 2; i < 5; ++i) args[i] = zvvmTextValue(vm, u"");
    args[5] = zvvmLongValue(0);
    const ZVVMHostValue noAction = zvvmEnumValue(ZVVM_ENUM_ACTION, 0);
    const ZVVMHostValue noValue = zvvmNullValue(ZVVM_ANY);
    zvvmRefArgInit(vm, &args[6], &noAction);
    zvvmRefArgInit(vm, &args[7], &noValue);
    const int32_t triggered = zvvmTriggerEvent(vm, record->scriptObject, event, args.data(), uint16_t(args.size()));

    const auto* actionCell = static_cast<const ZVVMHostValue*>(zvvmValueData(vm, &args[6]));
    const int16_t action = actionCell ? int16_t(actionCell->value) : 0;
    // Stays -1 unless the handler's action is accepted. Action 3 on a call without a return value,
    // for instance, leaves it at -1, so the error is raised after the cleanup.
    int32_t answer = -1;
    if (triggered == 0 && action == TF_ACTION_IGNORE) {
        if (returnsValue) {
            const ZVVMHostValue null = zvvmNullValue(ZVVM_ANY);
            zvvmSetReturnValue(vm, &null);
        }
        answer = 1;
    } else if (triggered == 0 && action == TF_ACTION_SUBSTITUTE && returnsValue) {
        // The handler's value has to be read and set as the result before args[7] is released
        // below.
        ZVVMHostValue value = *static_cast<const ZVVMHostValue*>(zvvmValueData(vm, &args[7]));
        zvvmCopyValue(vm, &value);
        zvvmSetReturnValue(vm, &value);
        answer = 1;
    }
    // Runs on both roads, ahead of the raise. Only the two reference cells and the texts in 1 to 4
    // are released; 0 and 5 hold plain numbers.
    zvvmRefArgRelease(vm, &args[6]);
    zvvmRefArgRelease(vm, &args[7]);
    for (int i = 1; i < 5; ++i) zvvmReleaseValue(vm, &args[i]);
    if (answer < 0) return raise(vm, error);
    zvvmReleaseError(vm, error);
    return answer;
}
