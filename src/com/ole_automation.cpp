/*
 * An OLE object's server as scripts see it (see ole_automation.h).
 */
#include "com/ole_automation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "com/ole_refresh.h"
#include "com/ole_servers.h"
#include "com/ole_site.h"
#include "host/vm/host_types.h"
#include "host/vm/host_value.h"
#include "host/vm/ole.h"
#include "host/vm/ole_container.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "platform/automation.h"

namespace {

// One reference to the server's dispatch interface, shared by the calls of one
// automation server.
struct HeldDispatch {
    // Takes over the caller's reference without adding one; the destructor gives it back.
    explicit HeldDispatch(IDispatch* d) : dispatch(d) {}
    ~HeldDispatch() {
        if (dispatch) dispatch->lpVtbl->Release(dispatch);
    }
    // A copy would release the same reference a second time, so sharing goes through the
    // shared_ptr in serverOver.
    HeldDispatch(const HeldDispatch&) = delete;
    HeldDispatch& operator=(const HeldDispatch&) = delete;
    IDispatch* dispatch;
};

// Declared ahead because toHost and serverOver need each other: an object in an answer gets a
// server of its own, whose answers come through toHost again.
ZVVMOleServer* serverOver(ZVVM* vm, IDispatch* dispatch);

// Looks the name up on each call, then invokes it by id. The arguments are reversed in place, so
// (1, 2, 3) leaves here as 3, 2, 1 and the caller must not rely on their order afterwards.
// Clearing the arguments and the result stays with the caller.
HRESULT call(IDispatch* target, const char16_t* name, uint16_t flags, std::vector<VARIANT>& args, VARIANT* result) {
    OLECHAR* names[] = {const_cast<OLECHAR*>(name)};
    DISPID id = 0;
    HRESULT hr = target->lpVtbl->GetIDsOfNames(target, IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) return hr;
    std::reverse(args.begin(), args.end());   // the last argument first
    DISPPARAMS params{args.data(), nullptr, uint32_t(args.size()), 0};
    return target->lpVtbl->Invoke(target, id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, nullptr,
                                  nullptr);
}

// The machine's value of a server's answer: false for a kind it cannot carry.
bool toHost(ZVVM* vm, const VARIANT& v, ZVVMHostValue* out) {
    // The variant remains the caller's to clear. Empty, null and an object answer without an
    // object all become a null value, which counts as carried; a kind not listed, such as a date
    // or an array, gives false.
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: *out = zvvmNullValue(ZVVM_ANY); return true;
    case VT_I2: *out = zvvmLongValue(v.iVal); return true;
    case VT_I4: *out = zvvmLongValue(v.lVal); return true;
    case VT_UI1: *out = zvvmLongValue(v.bVal); return true;
    case VT_BOOL: *out = zvvmBooleanValue(v.boolVal != 0); return true;
    case VT_R4: *out = zvvmDoubleValue(vm, v.fltVal); return true;
    case VT_R8: *out = zvvmDoubleValue(vm, v.dblVal); return true;
    case VT_BSTR: *out = zvvmTextValue(vm, v.bstrVal ? v.bstrVal : u""); return true;
    case VT_DISPATCH: {
        if (!v.pdispVal) {
            *out = zvvmNullValue(ZVVM_ANY);
            return true;
        }
        // The new server's holder will release one reference, and the caller's VariantClear drops
        // the variant's own, so a second one is needed here.
        v.pdispVal->lpVtbl->AddRef(v.pdispVal);
        ZVVMOleServer* server = serverOver(vm, v.pdispVal);
        ZVVMObject* object = server ? zvvmOleGetAutomationObject(vm, server) : nullptr;
        // Gives back the reference that came with creating the server, whether or not an object
        // was made from it.
        if (server) zvvmOleServerRelease(vm, server);
        if (!object) return false;
        *out = zvvmObjectValue(vm, object);
        return true;
    }
    default: return false;
    }
}

// The server's value of a machine's argument.
VARIANT fromHost(ZVVM* vm, const ZVVMHostValue& value) {
    VARIANT v;
    VariantInit(&v);
    // Null is tested before the type, so a null text crosses as VT_NULL and not as a string. The
    // caller clears the variant, which frees the string allocated for a text.
    if (zvvmIsNull(value)) {
        v.vt = VT_NULL;
    } else if (value.type == ZVVM_TEXT) {
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(static_cast<const char16_t*>(zvvmValueData(vm, &value)));
    } else if (value.type == ZVVM_LONG || value.type == ZVVM_ULONG) {
        v.vt = VT_I4;
        v.lVal = int32_t(value.value);
    } else if (value.type == ZVVM_BOOLEAN) {
        v.vt = VT_BOOL;
        // VARIANT_TRUE is -1, not 1, so the machine's value cannot be passed on directly.
        v.boolVal = value.value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        v.vt = VT_R8;
        v.dblVal = zvvmValueToDouble(vm, &value);
    }
    return v;
}

ZVVMOleServer* serverOver(ZVVM* vm, IDispatch* dispatch) {
    // Both functions below hold a copy of this pointer, so the interface is released when the last
    // of them is destroyed.
    auto held = std::make_shared<HeldDispatch>(dispatch);
    ZVVMOleProperty property = [held](ZVVM* machine, const char16_t* name, ZVVMHostValue* result) {
        std::vector<VARIANT> none;
        VARIANT answer;
        VariantInit(&answer);
        if (FAILED(call(held->dispatch, name, DISPATCH_PROPERTYGET, none, &answer))) return false;
        // Converted before the clear, which frees the string or drops the object reference that
        // the answer holds.
        const bool carried = toHost(machine, answer, result);
        VariantClear(&answer);
        return carried;
    };
    ZVVMOleMethod method = [held](ZVVM* machine, const char16_t* name, const ZVVMHostValue* args, uint16_t count,
                                  ZVVMHostValue* result) {
        std::vector<VARIANT> values;
        for (uint16_t i = 0; i < count; ++i) values.push_back(fromHost(machine, args[i]));
        VARIANT answer;
        VariantInit(&answer);
        // Both flags are given because a script writes a property with arguments, such as Cells(1,
        // 2), in the form of a method call.
        const HRESULT hr = call(held->dispatch, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, values, &answer);
        // The arguments are cleared whether or not the call succeeded, since their strings were
        // allocated here.
        for (VARIANT& v : values) VariantClear(&v);
        const bool carried = SUCCEEDED(hr) && toHost(machine, answer, result);
        VariantClear(&answer);
        return carried;
    };
    return zvvmOleServerCreate(vm, std::move(property), std::move(method));
}

}  // namespace

// Uses the object's container when it has one, and otherwise refreshes the object once to get one.
// An object outside any band is not refreshed and so ends with null.
ZVVMOleServer* tfOleAutomationServer(TFReportRecord* record, TFOleRecord* ole, ZVVM* vm) {
    const TFOleServerEntry* entry = tfOleServerEntry(ole);
    if (!entry || !entry->container) {
        // Made for the current row, as a paint would; an object that takes rows of
        // its own gives its server back at once, as after a paint.
        tfOleEnsureControlInfo(record);
        ole->oleFlags |= TF_OLEF_PAINTING;
        const RECT none{};
        const uint32_t made = ole->header.band ? tfOleRefreshObject(record, ole, record->currentRow, none) : 0;
        if (made && ole->target && ole->range != 0) tfOleReleaseCachedObjects(record, ole, 1);
        ole->oleFlags &= uint16_t(~TF_OLEF_PAINTING);
        // Looked up again, because the refresh may have made the entry and the release may have
        // taken it away.
        entry = tfOleServerEntry(ole);
    }
    if (!entry || !entry->container) return nullptr;
    // The holder inside serverOver releases this pointer, so the reference obtained here passes to
    // it and must not be released again.
    IDispatch* dispatch = zvvmOleContainerDispatch(entry->container);
    return dispatch ? serverOver(vm, dispatch) : nullptr;
}
