/*
 * The host program's accessibility actions (see accessible_actions.h), asked through
 * the exported ZV_CreateTabulaformAccessible and the object's IAccessible slots only.
 */
#include "host/program/accessible_actions.h"

#include <cstdio>
#include <ostream>

#include "host/program/action_args.h"
#include "host/shr/wstr.h"
#include "host/vm/host_types.h"
#include "host/vm/object_texts.h"
#include "platform/accessible.h"
#include "platform/window.h"
#include "tf_accessible.h"

namespace tabulaform {
namespace {

// The host's record of the control, kept for the run (the window holds its address):
// a script object of the control class whose text is the window's text, also the caption.
TFHostControlData& hostData(HWND window) {
    static TFHostControlData data{};
    static char16_t caption[256];
    static const uint32_t classBlock[2] = {0, ZVVM_CLASS_CONTROL};
    GetWindowTextW(window, caption, 256);
    data.scriptObject = 1;
    data.caption = caption;
    data.classBlock = classBlock;
    zvvmSetObjectText(ZVVM_CLASS_CONTROL, data.scriptObject, ZVVM_OBJECT_TEXT, caption);
    GlobalAddAtomW(u"CTLDATA");
    SetPropW(window, u"CTLDATA", &data);
    return data;
}

IAccessible* objectOf(HostSession& session) {
    hostData(session.window);
    IAccessible* object = nullptr;
    ZV_CreateTabulaformAccessible(session.window, &object);
    return object;
}

std::string textOf(HRESULT hr, BSTR text) {
    std::string out = hr == S_OK && text ? zvshrUtf16ToUtf8(std::u16string_view(text, SysStringLen(text))) : "";
    SysFreeString(text);
    return out;
}

std::string line(IAccessible* object, LONG id) {
    const IAccessibleVtbl* t = object->lpVtbl;
    const VARIANT child = pfVariantI4(id);
    std::string out = std::to_string(id) + "\t";
    VARIANT role{};
    if (t->get_accRole(object, child, &role) == S_OK && role.vt == VT_I4) out += std::to_string(role.lVal);
    BSTR text = nullptr;
    HRESULT hr = t->get_accName(object, child, &text);
    out += "\t" + textOf(hr, text);
    text = nullptr;
    hr = t->get_accValue(object, child, &text);
    out += "\t" + textOf(hr, text);
    VARIANT state{};
    out += "\t";
    if (t->get_accState(object, child, &state) == S_OK && state.vt == VT_I4) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", unsigned(state.lVal));
        out += hex;
    }
    LONG l = 0, tp = 0, w = 0, h = 0;
    if (t->accLocation(object, &l, &tp, &w, &h, child) == S_OK)
        out += "\t" + std::to_string(l) + "\t" + std::to_string(tp) + "\t" + std::to_string(w) + "\t" +
               std::to_string(h);
    else
        out += "\t\t\t\t";
    text = nullptr;
    hr = t->get_accDefaultAction(object, child, &text);
    out += "\t" + textOf(hr, text);
    return out;
}

}  // namespace

ActionOutcome accessibleAction(HostSession& session, const std::vector<std::string>&) {
    IAccessible* object = objectOf(session);
    if (!object) return failedAction("--accessible: the window shows no report");
    // The first lookup brings a list made before the rows changed up to date.
    VARIANT role{};
    object->lpVtbl->get_accRole(object, pfVariantI4(1), &role);
    LONG count = 0;
    object->lpVtbl->get_accChildCount(object, &count);
    for (LONG id = 0; id <= count; ++id) session.out << line(object, id) << "\n";
    object->lpVtbl->Release(object);
    return {};
}

ActionOutcome accessibleDoAction(HostSession& session, const std::vector<std::string>& args) {
    int32_t id = 0;
    if (!readRowNumber(args[0], id) || id < 1) return failedAction("--accessible-do: not a child id: " + args[0], true);
    IAccessible* object = objectOf(session);
    if (!object) return failedAction("--accessible-do: the window shows no report");
    const HRESULT hr = object->lpVtbl->accDoDefaultAction(object, pfVariantI4(id));
    object->lpVtbl->Release(object);
    if (FAILED(hr)) return failedAction("--accessible-do: child " + args[0] + " has no default action");
    return {};
}

} // namespace tabulaform
