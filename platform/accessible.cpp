/*
 * The accessibility interface's slot table over PFAccessibleObject, the defaults of
 * an object that knows nothing, and the window's standard accessible object.
 */
#include "platform/accessible.h"

#include <atomic>
#include <string>

#include "platform/window.h"

// Carries each IAccessible call from a table of plain function pointers to a C++ object: the slot
// finds the object through the interface pointer, and the object answers by a member that a
// subclass may override or by an operation of its own, such as its reference count. The base class
// supplies answers for an object with nothing to report. A subclass overrides a few of them to
// describe a live window, and the creation function at the end hands it out with one reference.
// That reference belongs to the caller, and giving back the last one deletes the object.
const IID IID_IAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace {

// Reads the back pointer stored beside the table pointer. There is no null check, so every slot
// needs an interface pointer made by PFAccessibleObject.
PFAccessibleObject* self(IAccessible* face) { return face->object; }

// The entries are matched to IAccessibleVtbl by position alone, so their order must follow the
// struct's. Lambdas without captures convert to the plain function pointers it holds. Swapping two
// entries of the same signature, such as name and value, would still compile.
const IAccessibleVtbl kTable = {
    [](IAccessible* a, REFIID iid, void** out) { return self(a)->QueryInterface(iid, out); },
    [](IAccessible* a) { return self(a)->AddRef(); },
    [](IAccessible* a) { return self(a)->Release(); },
    [](IAccessible*, uint32_t* count) {
        // The type-information slots are answered here without reaching the object, so a subclass
        // cannot change them. The out value is still cleared.
        if (count) *count = 0;
        return E_NOTIMPL;
    },
    [](IAccessible*, uint32_t, LCID, void** info) {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    },
    [](IAccessible*, REFIID, OLECHAR**, uint32_t, LCID, DISPID*) { return E_NOTIMPL; },
    [](IAccessible*, DISPID, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, uint32_t*) {
        return E_NOTIMPL;
    },
    [](IAccessible* a, IDispatch** p) { return self(a)->get_accParent(p); },
    [](IAccessible* a, LONG* c) { return self(a)->get_accChildCount(c); },
    [](IAccessible* a, VARIANT v, IDispatch** p) { return self(a)->get_accChild(v, p); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accName(v, s); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accValue(v, s); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accDescription(v, s); },
    [](IAccessible* a, VARIANT v, VARIANT* r) { return self(a)->get_accRole(v, r); },
    [](IAccessible* a, VARIANT v, VARIANT* r) { return self(a)->get_accState(v, r); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accHelp(v, s); },
    [](IAccessible* a, BSTR* f, VARIANT v, LONG* t) { return self(a)->get_accHelpTopic(f, v, t); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accKeyboardShortcut(v, s); },
    [](IAccessible* a, VARIANT* r) { return self(a)->get_accFocus(r); },
    [](IAccessible* a, VARIANT* r) { return self(a)->get_accSelection(r); },
    [](IAccessible* a, VARIANT v, BSTR* s) { return self(a)->get_accDefaultAction(v, s); },
    [](IAccessible* a, LONG f, VARIANT v) { return self(a)->accSelect(f, v); },
    [](IAccessible* a, LONG* l, LONG* t, LONG* w, LONG* h, VARIANT v) { return self(a)->accLocation(l, t, w, h, v); },
    [](IAccessible* a, LONG d, VARIANT v, VARIANT* r) { return self(a)->accNavigate(d, v, r); },
    [](IAccessible* a, LONG x, LONG y, VARIANT* r) { return self(a)->accHitTest(x, y, r); },
    [](IAccessible* a, VARIANT v) { return self(a)->accDoDefaultAction(v); },
    [](IAccessible* a, VARIANT v, BSTR s) { return self(a)->put_accName(v, s); },
    [](IAccessible* a, VARIANT v, BSTR s) { return self(a)->put_accValue(v, s); },
};

// Overwrites without freeing: an out parameter's earlier content counts as uninitialised, so a
// caller must not pass a text it still owns.
void clearText(BSTR* out) {
    if (out) *out = nullptr;
}

}  // namespace

// The interface record points back at this very object, so its address must stay fixed for the
// object's lifetime.
PFAccessibleObject::PFAccessibleObject() : face_{&kTable, this} {}

PFAccessibleObject* PFAccessibleObject::Of(IAccessible* accessible) {
    // The table's address serves as the type mark. Reading lpVtbl first is what permits the look
    // at object, since another implementation's interface need not have that field.
    return accessible && accessible->lpVtbl == &kTable ? accessible->object : nullptr;
}

HRESULT PFAccessibleObject::QueryInterface(REFIID iid, void** out) {
    // Both interfaces share one pointer because the table begins with IDispatch's seven slots.
    return pfQueryInterface(face(), iid, out, {&IID_IDispatch, &IID_IAccessible});
}

ULONG PFAccessibleObject::AddRef() {
    // fetch_add answers the value before the addition, so 1 is added again to report the new
    // count: a fresh object at 1 answers 2.
    return ULONG(std::atomic_ref<int32_t>(references_).fetch_add(1) + 1);
}

ULONG PFAccessibleObject::Release() {
    // The decision rests on this thread's own result, not on a second read of the counter, so just
    // one of several concurrent releases sees 0 and deletes.
    const int32_t left = std::atomic_ref<int32_t>(references_).fetch_sub(1) - 1;
    if (left > 0) return ULONG(left);
    // Called while the object is still whole, so a subclass's override runs. From the base
    // destructor the call would reach only the base version.
    LastRelease();
    delete this;
    return 0;
}

HRESULT PFAccessibleObject::get_accParent(IDispatch** parent) {
    if (parent) *parent = nullptr;
    // S_FALSE is a success code, so SUCCEEDED holds and a caller may go on to read the out value.
    // That is why the defaults clear it first.
    return S_FALSE;
}
HRESULT PFAccessibleObject::get_accChildCount(LONG* count) {
    if (count) *count = 0;
    return S_OK;
}
HRESULT PFAccessibleObject::get_accChild(VARIANT, IDispatch** out) {
    if (out) *out = nullptr;
    return S_FALSE;
}
HRESULT PFAccessibleObject::get_accName(VARIANT, BSTR* name) { return clearText(name), S_FALSE; }
HRESULT PFAccessibleObject::get_accValue(VARIANT, BSTR* value) { return clearText(value), S_FALSE; }
HRESULT PFAccessibleObject::get_accDescription(VARIANT, BSTR* text) { return clearText(text), S_FALSE; }
HRESULT PFAccessibleObject::get_accRole(VARIANT, VARIANT* role) {
    if (role) VariantInit(role);
    return S_FALSE;
}
HRESULT PFAccessibleObject::get_accState(VARIANT, VARIANT* state) {
    // State 0 is a real answer, no flag set, hence S_OK and a VT_I4 rather than an empty variant.
    if (state) *state = pfVariantI4(0);
    return S_OK;
}
HRESULT PFAccessibleObject::get_accHelp(VARIANT, BSTR* help) { return clearText(help), S_FALSE; }
HRESULT PFAccessibleObject::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG* topic) {
    clearText(helpFile);
    if (topic) *topic = 0;
    return S_FALSE;
}
HRESULT PFAccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* text) { return clearText(text), S_FALSE; }
HRESULT PFAccessibleObject::get_accFocus(VARIANT* focus) {
    if (focus) VariantInit(focus);
    return S_FALSE;
}
HRESULT PFAccessibleObject::get_accSelection(VARIANT* selection) {
    if (selection) VariantInit(selection);
    // A failure code, unlike the focus default, though the variant is emptied all the same.
    return DISP_E_MEMBERNOTFOUND;
}
HRESULT PFAccessibleObject::get_accDefaultAction(VARIANT, BSTR* text) { return clearText(text), S_FALSE; }
HRESULT PFAccessibleObject::accSelect(LONG, VARIANT) { return S_FALSE; }
HRESULT PFAccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT) {
    // Each pointer is tested by itself, so a caller may ask for only some of the four values.
    for (LONG* out : {left, top, width, height})
        if (out) *out = 0;
    return S_FALSE;
}
HRESULT PFAccessibleObject::accNavigate(LONG, VARIANT, VARIANT* end) {
    if (end) VariantInit(end);
    return S_FALSE;
}
HRESULT PFAccessibleObject::accHitTest(LONG, LONG, VARIANT* child) {
    if (child) VariantInit(child);
    return S_FALSE;
}
HRESULT PFAccessibleObject::accDoDefaultAction(VARIANT) { return DISP_E_MEMBERNOTFOUND; }
HRESULT PFAccessibleObject::put_accName(VARIANT, BSTR) { return DISP_E_MEMBERNOTFOUND; }
HRESULT PFAccessibleObject::put_accValue(VARIANT, BSTR) { return DISP_E_MEMBERNOTFOUND; }

namespace {

// The standard object of a window: it answers for the window alone (no children).
class StandardAccessible final : public PFAccessibleObject {
public:
    // Keeps only the handle and does not own the window, which may be gone by the time a member is
    // called.
    explicit StandardAccessible(HWND window) : window_(window) {}

    HRESULT get_accName(VARIANT child, BSTR* name) override {
        if (!name) return E_INVALIDARG;
        *name = nullptr;
        // A child must be given as VT_I4 with CHILDID_SELF. The name is already null here, so a
        // refusal leaves no stale pointer.
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
        char16_t buffer[512];
        // The 512 characters include the terminator, so a longer window text is cut to 511.
        const int length = GetWindowTextW(window_, buffer, 512);
        // An untitled window gives S_FALSE and a null name, not an empty text. Otherwise the
        // caller owns the allocated name.
        if (length <= 0) return S_FALSE;
        *name = SysAllocStringLen(buffer, uint32_t(length));
        return S_OK;
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override {
        if (!role) return E_INVALIDARG;
        VariantInit(role);
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
        *role = pfVariantI4(ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    HRESULT get_accState(VARIANT child, VARIANT* state) override {
        if (!state) return E_INVALIDARG;
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
        *state = pfVariantI4(IsWindowVisible(window_) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        // The base version zeroes whichever outputs are present, so the failures below leave zeros
        // there.
        PFAccessibleObject::accLocation(left, top, width, height, child);
        if (!left || !top || !width || !height || child.vt != VT_I4) return E_INVALIDARG;
        // The rectangle holds edges while the interface wants a size: left 100, right 300, top 50
        // and bottom 200 give width 200 and height 150.
        RECT r;
        if (!GetWindowRect(window_, &r)) return E_FAIL;
        *left = r.left, *top = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
        return S_OK;
    }

private:
    HWND window_;
};

}  // namespace

// The object id is ignored: every id gets the same client-role object for the window.
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsWindow(hwnd)) return E_INVALIDARG;
    // Tested before anything is allocated, so a refusal has nothing to release. One pointer serves
    // all three interfaces, as the IUnknown and IDispatch slots come first in the table.
    if (!(iid == IID_IAccessible || iid == IID_IDispatch || iid == IID_IUnknown)) return E_NOINTERFACE;
    *out = (new StandardAccessible(hwnd))->face();
    return S_OK;
}
