/*
 * The accessibility interface of the platform layer: IAccessible as a table of its
 * 28 operations in slot order (IUnknown, IDispatch, then the 21 accessibility
 * operations), its role, state, navigation, event and object-id constants, a C++
 * base class that fills the table from virtual members, and the window's standard
 * accessible object (client role, the window's screen rectangle).
 *
 * No accessibility runtime runs on this machine: clients are callers of the
 * interface, and the events objects raise are recorded (NotifyWinEvent,
 * recorded_stubs.h).
 */
#pragma once
#include <cstdint>

#include "platform/automation.h"
#include "platform/win32_types.h"

extern const IID IID_IAccessible;


constexpr LONG CHILDID_SELF = 0;
constexpr LONG OBJID_WINDOW = 0;
constexpr LONG OBJID_CLIENT = -4;

enum : DWORD {
    EVENT_OBJECT_CREATE = 0x8000,
    EVENT_OBJECT_DESTROY = 0x8001,
    EVENT_OBJECT_FOCUS = 0x8005,
    EVENT_OBJECT_STATECHANGE = 0x800A,
};

enum : LONG {
    ROLE_SYSTEM_WINDOW = 9,
    ROLE_SYSTEM_CLIENT = 10,
    ROLE_SYSTEM_GROUPING = 20,
    ROLE_SYSTEM_LISTITEM = 34,
    ROLE_SYSTEM_GRAPHIC = 40,
    ROLE_SYSTEM_STATICTEXT = 41,
    ROLE_SYSTEM_TEXT = 42,
    ROLE_SYSTEM_PUSHBUTTON = 43,
    ROLE_SYSTEM_CHECKBUTTON = 44,
    ROLE_SYSTEM_RADIOBUTTON = 45,
    ROLE_SYSTEM_COMBOBOX = 46,
    ROLE_SYSTEM_DROPLIST = 47,
};

enum : LONG {
    STATE_SYSTEM_SELECTED = 0x2,
    STATE_SYSTEM_FOCUSED = 0x4,
    STATE_SYSTEM_CHECKED = 0x10,
    STATE_SYSTEM_READONLY = 0x40,
    STATE_SYSTEM_INVISIBLE = 0x8000,
    STATE_SYSTEM_OFFSCREEN = 0x10000,
    STATE_SYSTEM_SIZEABLE = 0x20000,
    STATE_SYSTEM_PROTECTED = 0x20000000,
};

enum : LONG {
    NAVDIR_UP = 1, NAVDIR_DOWN = 2, NAVDIR_LEFT = 3, NAVDIR_RIGHT = 4,
    NAVDIR_NEXT = 5, NAVDIR_PREVIOUS = 6, NAVDIR_FIRSTCHILD = 7, NAVDIR_LASTCHILD = 8,
};

struct IAccessible;
struct IAccessibleVtbl {
    HRESULT (*QueryInterface)(IAccessible* self, REFIID iid, void** out);
    ULONG (*AddRef)(IAccessible* self);
    ULONG (*Release)(IAccessible* self);
    HRESULT (*GetTypeInfoCount)(IAccessible* self, uint32_t* count);
    HRESULT (*GetTypeInfo)(IAccessible* self, uint32_t index, LCID lcid, void** info);
    HRESULT (*GetIDsOfNames)(IAccessible* self, REFIID iid, OLECHAR** names, uint32_t count, LCID lcid, DISPID* ids);
    HRESULT (*Invoke)(IAccessible* self, DISPID id, REFIID iid, LCID lcid, uint16_t flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, uint32_t* argumentError);
    HRESULT (*get_accParent)(IAccessible* self, IDispatch** parent);
    HRESULT (*get_accChildCount)(IAccessible* self, LONG* count);
    HRESULT (*get_accChild)(IAccessible* self, VARIANT child, IDispatch** out);
    HRESULT (*get_accName)(IAccessible* self, VARIANT child, BSTR* name);
    HRESULT (*get_accValue)(IAccessible* self, VARIANT child, BSTR* value);
    HRESULT (*get_accDescription)(IAccessible* self, VARIANT child, BSTR* description);
    HRESULT (*get_accRole)(IAccessible* self, VARIANT child, VARIANT* role);
    HRESULT (*get_accState)(IAccessible* self, VARIANT child, VARIANT* state);
    HRESULT (*get_accHelp)(IAccessible* self, VARIANT child, BSTR* help);
    HRESULT (*get_accHelpTopic)(IAccessible* self, BSTR* helpFile, VARIANT child, LONG* topic);
    HRESULT (*get_accKeyboardShortcut)(IAccessible* self, VARIANT child, BSTR* shortcut);
    HRESULT (*get_accFocus)(IAccessible* self, VARIANT* focus);
    HRESULT (*get_accSelection)(IAccessible* self, VARIANT* selection);
    HRESULT (*get_accDefaultAction)(IAccessible* self, VARIANT child, BSTR* action);
    HRESULT (*accSelect)(IAccessible* self, LONG flags, VARIANT child);
    HRESULT (*accLocation)(IAccessible* self, LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child);
    HRESULT (*accNavigate)(IAccessible* self, LONG direction, VARIANT start, VARIANT* end);
    HRESULT (*accHitTest)(IAccessible* self, LONG x, LONG y, VARIANT* child);
    HRESULT (*accDoDefaultAction)(IAccessible* self, VARIANT child);
    HRESULT (*put_accName)(IAccessible* self, VARIANT child, BSTR name);
    HRESULT (*put_accValue)(IAccessible* self, VARIANT child, BSTR value);
};
class PFAccessibleObject;
// The interface pointer: the table and the object answering it. An IAccessible is
// also an IDispatch (its first seven slots are IDispatch's).
struct IAccessible {
    const IAccessibleVtbl* lpVtbl;
    PFAccessibleObject* object;
};

// A VARIANT of type VT_I4.
inline VARIANT pfVariantI4(LONG value) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
inline IDispatch* pfAsDispatch(IAccessible* accessible) { return reinterpret_cast<IDispatch*>(accessible); }

// An accessible object: its interface (face()) forwards each slot to the virtual
// member of the same name. The defaults answer as an object that knows nothing:
// IDispatch's type calls E_NOTIMPL, texts and navigation S_FALSE, actions and puts
// DISP_E_MEMBERNOTFOUND. Release deletes the object at 0.
class PFAccessibleObject {
public:
    PFAccessibleObject();
    virtual ~PFAccessibleObject() = default;
    PFAccessibleObject(const PFAccessibleObject&) = delete;
    PFAccessibleObject& operator=(const PFAccessibleObject&) = delete;
    IAccessible* face() { return &face_; }
    // The object behind an interface pointer made by this class; null for another.
    static PFAccessibleObject* Of(IAccessible* accessible);

    virtual HRESULT QueryInterface(REFIID iid, void** out);
    ULONG AddRef();
    ULONG Release();
    virtual HRESULT get_accParent(IDispatch** parent);
    virtual HRESULT get_accChildCount(LONG* count);
    virtual HRESULT get_accChild(VARIANT child, IDispatch** out);
    virtual HRESULT get_accName(VARIANT child, BSTR* name);
    virtual HRESULT get_accValue(VARIANT child, BSTR* value);
    virtual HRESULT get_accDescription(VARIANT child, BSTR* description);
    virtual HRESULT get_accRole(VARIANT child, VARIANT* role);
    virtual HRESULT get_accState(VARIANT child, VARIANT* state);
    virtual HRESULT get_accHelp(VARIANT child, BSTR* help);
    virtual HRESULT get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic);
    virtual HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut);
    virtual HRESULT get_accFocus(VARIANT* focus);
    virtual HRESULT get_accSelection(VARIANT* selection);
    virtual HRESULT get_accDefaultAction(VARIANT child, BSTR* action);
    virtual HRESULT accSelect(LONG flags, VARIANT child);
    virtual HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child);
    virtual HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end);
    virtual HRESULT accHitTest(LONG x, LONG y, VARIANT* child);
    virtual HRESULT accDoDefaultAction(VARIANT child);
    virtual HRESULT put_accName(VARIANT child, BSTR name);
    virtual HRESULT put_accValue(VARIANT child, BSTR value);

protected:
    // Called when the count reaches 0, before the object is deleted.
    virtual void LastRelease() {}

private:
    IAccessible face_;
    int32_t references_ = 1;
};

// The standard accessible object of a window (object id OBJID_WINDOW or
// OBJID_CLIENT; the interface IAccessible): client role, the window's text as name,
// its screen rectangle as location, invisible when the window is hidden. S_OK and a
// reference the caller owns; E_INVALIDARG for a window that is not one,
// E_NOINTERFACE for another interface.
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG objectId, REFIID iid, void** out);
