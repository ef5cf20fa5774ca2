/*
 * Windows of the platform layer: classes, creation and destruction with the
 * system's message order, window longs and extra slots, parent and owner,
 * geometry, text, properties and atoms, enumeration, enable and visibility.
 *
 * Everything runs in this process on one thread; there is no screen. Each
 * top-level window owns a raster that its children draw into (see paint.h), so
 * what a person would see can be written out as an image.
 */
#pragma once
#include "platform/messages.h"
#include "platform/win32_types.h"

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;      // bytes of extra words; each 4-byte word is one pointer-sized slot
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, or a system colour index plus one
    const char16_t* lpszMenuName;
    const char16_t* lpszClassName;
};

struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy, cx, y, x;
    LONG style;
    const char16_t* lpszName;
    const char16_t* lpszClass;
    DWORD dwExStyle;
};

struct MINMAXINFO {
    POINT ptReserved, ptMaxSize, ptMaxPosition, ptMinTrackSize, ptMaxTrackSize;
};

struct WINDOWPOS {
    HWND hwnd, hwndInsertAfter;
    int x, y, cx, cy;
    UINT flags;
};

enum : int { CW_USEDEFAULT = int(0x80000000) };
enum : int {
    GWLP_WNDPROC = -4, GWLP_HINSTANCE = -6, GWLP_HWNDPARENT = -8, GWLP_ID = -12,
    GWL_STYLE = -16, GWL_EXSTYLE = -20, GWLP_USERDATA = -21,
};
enum : int { GCLP_HCURSOR = -12, GCLP_HBRBACKGROUND = -10, GCL_STYLE = -26, GCLP_WNDPROC = -24 };
enum : int {
    SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4, SW_SHOW = 5, SW_SHOWNA = 8, SW_RESTORE = 9,
};
enum : UINT {
    SWP_NOSIZE = 0x0001, SWP_NOMOVE = 0x0002, SWP_NOZORDER = 0x0004, SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010, SWP_FRAMECHANGED = 0x0020, SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080, SWP_NOCOPYBITS = 0x0100, SWP_NOOWNERZORDER = 0x0200,
};
enum : UINT { GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4, GW_CHILD = 5 };
enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_BOTTOM (reinterpret_cast<HWND>(1))
#define HWND_TOPMOST (reinterpret_cast<HWND>(-1))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(-2))
#define MAKEINTATOM(a) (reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(static_cast<WORD>(a))))

// Classes: names compare ignoring case; a class is found whatever instance asks.
// Registering a name twice fails (ERROR_CLASS_ALREADY_EXISTS). Answers the atom.
ATOM RegisterClassW(const WNDCLASSW* cls);
BOOL UnregisterClassW(const char16_t* name, HINSTANCE instance);
BOOL GetClassInfoW(HINSTANCE instance, const char16_t* name, WNDCLASSW* out);
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);
int GetClassNameW(HWND hwnd, char16_t* buffer, int size);

// Creates a window and sends, in order: WM_GETMINMAXINFO (top-level windows),
// WM_NCCREATE (FALSE aborts), WM_NCCALCSIZE, WM_CREATE (-1 aborts; the window
// is then destroyed with WM_DESTROY and WM_NCDESTROY), WM_SIZE, WM_MOVE,
// WM_PARENTNOTIFY to the parent of a child, then WM_SHOWWINDOW when WS_VISIBLE is
// asked. Null on failure. `parent` null or the desktop window makes a top-level
// window; for a pop-up it is the owner.
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* text, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
HWND CreateWindowW(const char16_t* className, const char16_t* text, DWORD style, int x, int y,
                   int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Destroys the owned windows, then sends WM_DESTROY to the window and its
// descendants (parent first) and WM_NCDESTROY (children first). Every handle of
// the tree is invalid afterwards.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetDesktopWindow();

// Window longs: GWL_STYLE, GWL_EXSTYLE, GWLP_WNDPROC (answers the previous
// procedure; with CallWindowProcW this is subclassing), GWLP_ID, GWLP_USERDATA,
// GWLP_HINSTANCE, GWLP_HWNDPARENT (the owner), and the extra slots at indices
// 0, 8, 16 ... Bad index: 0 and ERROR_INVALID_INDEX.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND GetParent(HWND hwnd);       // the parent of a child, the owner of a pop-up
HWND SetParent(HWND hwnd, HWND parent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Every descendant, depth first in z order; stops when the callback answers FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param);

BOOL ShowWindow(HWND hwnd, int command);   // answers whether it was visible before
BOOL IsWindowVisible(HWND hwnd);           // the window and all its ancestors
BOOL EnableWindow(HWND hwnd, BOOL enable); // answers whether it was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);

// Rectangles: the window rectangle in screen coordinates, the client rectangle
// at 0,0; coordinate mapping between windows (null is the screen).
BOOL GetWindowRect(HWND hwnd, RECT* out);
BOOL GetClientRect(HWND hwnd, RECT* out);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);

BOOL SetWindowTextW(HWND hwnd, const char16_t* text);
int GetWindowTextW(HWND hwnd, char16_t* buffer, int size);
int GetWindowTextLengthW(HWND hwnd);

// Global atoms: names compare ignoring case; the count of adds is kept.
ATOM GlobalAddAtomW(const char16_t* name);
ATOM GlobalFindAtomW(const char16_t* name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomNameW(ATOM atom, char16_t* buffer, int size);
// Window properties by name or atom (MAKEINTATOM).
BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE value);
HANDLE GetPropW(HWND hwnd, const char16_t* name);
HANDLE RemovePropW(HWND hwnd, const char16_t* name);

// The count of live windows (tests check that everything made was destroyed).
int pfLiveWindowCount();
