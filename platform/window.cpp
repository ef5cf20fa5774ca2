/*
 * Window classes and windows: creation and destruction in the system's message
 * order, window longs, the tree of parents, owners and children, geometry and
 * coordinate mapping, text, properties and global atoms; see window.h.
 */
#include "platform/window.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/last_error.h"
#include "platform/message_loop.h"
#include "platform/metrics.h"
#include "platform/gdi.h"
#include "platform/syscolor_brush.h"
#include "platform/window_store.h"

namespace pf {
namespace {

// The desktop's handle value. It has no entry in the window map, so findWindow fails for it and
// functions that accept the desktop test for it first.
constexpr uintptr_t desktopId = 0x10000;

// One global atom: the lower-cased name and the number of adds not yet matched by a delete.
struct Atom {
    std::u16string name;
    int count = 0;
};

// All state shared by the window functions. The map owns the windows; being held through
// unique_ptr, a Window stays at its address when the map grows. Every other list refers to windows
// by handle, which has to be looked up again after any message, since a handler may have destroyed
// the window.
struct Desk {
    std::unordered_map<uintptr_t, std::unique_ptr<Window>> windows;
    std::vector<HWND> tops;
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::map<ATOM, Atom> atoms;
    // Handles only count up, in steps of 0x10, and are not given out again, so an old handle
    // cannot come to mean a newer window.
    uintptr_t nextId = desktopId + 0x10;
    ATOM nextClassAtom = 0xC000;
    ATOM nextAtom = 0xC800;
};

// Built on first use, so it does not depend on the order in which static objects of other sources
// are initialised.
Desk& desk() {
    static Desk d;
    return d;
}

// The window IsWindow last found: asked after every event a report sends its owner,
// it is answered without the look-up until it is freed.
HWND lastFound = nullptr;

// Folds case one UTF-16 unit at a time, so surrogate pairs pass through unchanged. A null pointer
// gives an empty string.
std::u16string lower(const char16_t* s) {
    std::u16string out;
    for (; s && *s; ++s) out.push_back(char16_t(u_tolower(*s)));
    return out;
}

// A name parameter may carry an atom number in place of a pointer; values below 0x10000 are
// numbers and must not be dereferenced. Null counts as number 0.
bool isIntAtom(const char16_t* name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

// Class names are stored in lower case, so the search ignores case. A null name becomes atom 0,
// which matches no class because class atoms start at 0xC000.
std::shared_ptr<WindowClass> findClass(const char16_t* name) {
    for (auto& c : desk().classes) {
        if (isIntAtom(name) ? c->atom == ATOM(reinterpret_cast<uintptr_t>(name)) : c->name == lower(name)) return c;
    }
    return nullptr;
}

// Turns a byte offset into an index of `extra`, or -1 when it is negative, not a multiple of the
// LONG_PTR size or past the end. With 8-byte LONG_PTRs, offset 8 is slot 1 and offset 4 is
// refused.
int extraSlot(const Window* w, int index) {
    if (index < 0 || index % int(sizeof(LONG_PTR)) != 0) return -1;
    size_t slot = size_t(index) / sizeof(LONG_PTR);
    return slot < w->extra.size() ? int(slot) : -1;
}

void removeFrom(std::vector<HWND>& list, HWND h) { list.erase(std::remove(list.begin(), list.end(), h), list.end()); }

// The list that holds `w`, in z-order from the top. It is a reference to the live list, so adding
// or removing windows invalidates iterators into it.
std::vector<HWND>& siblingsOf(Window* w) {
    if (w->parent) return findWindow(w->parent)->children;
    return desk().tops;
}

// Asks the window for its client area of the rectangle `rect` (parent coordinates).
void recalcClient(Window* w) {
    // The rectangle goes out with its corner at 0,0, so `client` is relative to the window's own
    // top left. If the procedure takes 2 pixels off each side of a 100 x 60 window, client becomes
    // {2, 2, 98, 58}.
    RECT rc{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    SendMessageW(w->handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    // The procedure may have destroyed the window, in which case the answer is dropped. Otherwise
    // an inverted rectangle is clamped to zero size, so client widths and heights are not
    // negative.
    if (Window* again = findWindow(w->handle)) {
        if (rc.right < rc.left) rc.right = rc.left;
        if (rc.bottom < rc.top) rc.bottom = rc.top;
        again->client = rc;
    }
}

// WM_DESTROY goes to a parent before its children, while the whole tree still exists. The child
// list is copied because handlers may change it during the walk.
void sendDestroy(HWND h) {
    if (!findWindow(h)) return;
    SendMessageW(h, WM_DESTROY, 0, 0);
    Window* w = findWindow(h);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendDestroy(k);
}

// Takes the window out of every place that refers to it before erasing the map entry, which
// deletes the Window. `w` is dangling after the erase, so that step has to stay last.
void freeWindow(HWND h) {
    auto it = desk().windows.find(reinterpret_cast<uintptr_t>(h));
    if (it == desk().windows.end()) return;
    Window* w = it->second.get();
    if (w->parent) {
        if (Window* p = findWindow(w->parent)) removeFrom(p->children, h);
    } else {
        removeFrom(desk().tops, h);
    }
    pfForgetWindowMessages(h);
    inputWindowGone(h);
    w->cls->windowCount--;
    if (w->raster) cairo_surface_destroy(w->raster);
    // Pending updates vanish with the window, so the count of windows with updates has to drop
    // here.
    noteUpdateChange(!w->update.empty(), false);
    // IsWindow trusts this cached handle without a look-up, so it must be cleared when the window
    // goes.
    if (lastFound == h) lastFound = nullptr;
    desk().windows.erase(it);
}

// The reverse order of sendDestroy: children get WM_NCDESTROY and are freed before their parent.
// The copy of the list is essential, as freeing a child removes it from w->children.
void sendNcDestroy(HWND h) {
    Window* w = findWindow(h);
    if (!w) return;
    std::vector<HWND> kids = w->children;
    for (HWND k : kids) sendNcDestroy(k);
    SendMessageW(h, WM_NCDESTROY, 0, 0);
    freeWindow(h);
}

// Marks the whole tree before any destroy message is sent, so a handler that calls DestroyWindow
// on a window in it gets FALSE and does not start a second destruction.
void markDestroying(Window* w) {
    w->destroying = true;
    for (HWND k : w->children)
        if (Window* c = findWindow(k)) markDestroying(c);
}

// Collects in pre-order: each child is followed by its own descendants, then by its next sibling.
void enumDescendants(HWND parent, std::vector<HWND>& out) {
    Window* w = findWindow(parent);
    if (!w) return;
    for (HWND k : w->children) {
        out.push_back(k);
        enumDescendants(k, out);
    }
}

// Gives a property name and the atom for that name the same key, so a property set through one is
// found through the other. A number without a table entry becomes text such as "#123". The atom
// has to exist still at look-up time, or the key changes to the number form.
std::u16string propKey(const char16_t* name) {
    if (!isIntAtom(name)) return lower(name);
    ATOM a = ATOM(reinterpret_cast<uintptr_t>(name));
    auto it = desk().atoms.find(a);
    if (it != desk().atoms.end()) return it->second.name;
    std::u16string key = u"#";
    for (char c : std::to_string(a)) key.push_back(char16_t(c));
    return key;
}

// Cuts the text to size - 1 units so that the terminator fits, and answers the length without it.
// "abcdef" into a buffer of 4 gives "abc" and 3.
int copyText(const std::u16string& text, char16_t* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    int n = std::min(int(text.size()), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Moves and sizes with WM_WINDOWPOSCHANGING, WM_NCCALCSIZE and WM_WINDOWPOSCHANGED
// (whose default handling sends WM_MOVE and WM_SIZE), then repaints what changed.
BOOL placeWindow(Window* w, int x, int y, int cx, int cy, UINT flags) {
    HWND h = w->handle;
    WINDOWPOS pos{h, nullptr, x, y, cx, cy, flags};
    // Under SWP_NOMOVE or SWP_NOSIZE the caller's numbers are meaningless, so the current ones
    // replace them before the window procedure sees the structure.
    if (flags & SWP_NOMOVE) { pos.x = w->rect.left; pos.y = w->rect.top; }
    if (flags & SWP_NOSIZE) { pos.cx = w->rect.right - w->rect.left; pos.cy = w->rect.bottom - w->rect.top; }
    SendMessageW(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    // The handler may have changed `pos` or destroyed the window. From here the values in `pos`
    // count, not the parameters.
    if (!(w = findWindow(h))) return FALSE;
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    // The old rectangles and the visibility are kept because the repaint below compares them with
    // the new state.
    RECT old = w->rect;
    RECT oldClient = w->client;
    bool visible = IsWindowVisible(h);
    w->rect = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = old.left != w->rect.left || old.top != w->rect.top;
    bool sized = old.right - old.left != pos.cx || old.bottom - old.top != pos.cy;
    // A top-level window has a raster of its own that must fit its size; a child draws into its
    // root's.
    if (!w->parent && sized) resizeRaster(w);
    recalcClient(w);
    if (!(w = findWindow(h))) return FALSE;
    bool redraw = visible && !(flags & SWP_NOREDRAW) && (moved || sized || (flags & SWP_FRAMECHANGED));
    if (redraw && w->parent) {
        // The parent shows again where the window was.
        if (Window* p = findWindow(w->parent)) {
            // The old rectangle less the new one, in the parent's client coordinates. Moving a
            // 50-wide child 10 to the right exposes a strip 10 wide.
            PixelRegion gone(old);
            gone.subtract(w->rect);
            invalidateWindow(p, &gone, true, true);
        }
    }
    if (redraw) {
        int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
        int ow = oldClient.right - oldClient.left, oh = oldClient.bottom - oldClient.top;
        UINT cs = w->cls->info.style;
        // Children are always repainted whole. A top-level window that was only resized keeps its
        // pixels unless its class has CS_HREDRAW or CS_VREDRAW for the direction that changed.
        bool whole = moved || (flags & SWP_FRAMECHANGED) || (cw != ow && (cs & CS_HREDRAW)) ||
                     (ch != oh && (cs & CS_VREDRAW)) || w->parent;
        if (whole) {
            invalidateWindow(w, nullptr, true, true);
        } else {
            // Only the newly gained client area is invalid: growing from 100 x 50 to 120 x 50
            // leaves the strip from x = 100 to 120. Shrinking leaves an empty region.
            PixelRegion fresh(RECT{0, 0, cw, ch});
            fresh.subtract(RECT{0, 0, ow, oh});
            invalidateWindow(w, &fresh, true, true);
        }
        paintNonClient(w);
    }
    // Sent last, so the handler sees the final rectangle and client area. It may destroy the
    // window, and `w` is not used afterwards.
    SendMessageW(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

} // namespace

// The returned pointer is good until the window is freed, so fetch it again after sending a
// message. A failed look-up also sets the last error, even where the caller is just testing.
Window* findWindow(HWND hwnd) {
    auto it = desk().windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it != desk().windows.end()) return it->second.get();
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

const std::vector<HWND>& topLevelWindows() { return desk().tops; }

namespace {
size_t g_windowsWithUpdates = 0;
} // namespace

size_t windowsWithUpdates() { return g_windowsWithUpdates; }

// Counts changes between empty and non-empty update regions, so the total is known without a walk
// over all windows. Callers pass the state before and after; equal states leave the count alone.
void noteUpdateChange(bool had, bool has) {
    if (has && !had) ++g_windowsWithUpdates;
    if (had && !has && g_windowsWithUpdates > 0) --g_windowsWithUpdates;
}

// Follows parents, not owners, so an owned dialog is its own root.
Window* rootOf(Window* w) {
    while (w && w->parent) w = findWindow(w->parent);
    return w;
}

// A child's rectangle is relative to its parent's client area, so each level adds the parent's
// client offset. With a top-level window at 100,50, its client area at 3,20 and a child at 10,5,
// the child lies at 113,75.
POINT windowScreenOrigin(const Window* w) {
    if (!w->parent) return POINT{w->rect.left, w->rect.top};
    const Window* p = findWindow(w->parent);
    POINT o = windowScreenOrigin(p);
    return POINT{o.x + p->client.left + w->rect.left, o.y + p->client.top + w->rect.top};
}

// The same sum without the root's screen position, because the root's raster begins at the root
// window's own corner. For a top-level window it is just the client offset.
POINT clientRasterOrigin(const Window* w) {
    POINT o{w->client.left, w->client.top};
    while (w->parent) {
        const Window* p = findWindow(w->parent);
        o.x += w->rect.left + p->client.left;
        o.y += w->rect.top + p->client.top;
        w = p;
    }
    return o;
}

// Works in w's client coordinates throughout: starts with the full client area, then takes off
// what children, higher siblings and the edges of every ancestor hide.
PixelRegion visibleClientRegion(const Window* w, bool clipChildren) {
    PixelRegion rgn(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
    if (clipChildren && (w->style & WS_CLIPCHILDREN)) {
        // Child rectangles are already in w's client coordinates and can be subtracted as they
        // stand. Hidden children cover nothing.
        for (HWND k : w->children) {
            const Window* c = findWindow(k);
            if (c && (c->style & WS_VISIBLE)) rgn.subtract(c->rect);
        }
    }
    // Walk up: dx, dy is the offset of the current window's client area from w's.
    int dx = 0, dy = 0;
    const Window* cur = w;
    while (true) {
        // One hidden window on the way up hides everything below it, so the region is empty.
        if (!(cur->style & WS_VISIBLE)) return PixelRegion();
        if (!cur->parent) break;
        const Window* p = findWindow(cur->parent);
        // The parent's client origin as seen from w. Starting from 0, a window at left 30 with its
        // client area 2 further in gives -32.
        int pdx = dx - cur->client.left - cur->rect.left;
        int pdy = dy - cur->client.top - cur->rect.top;
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND s : p->children) {
                // Siblings are listed from the top down, so those before `cur` lie above it and
                // those after it cannot cover it.
                if (s == cur->handle) break;
                const Window* sw = findWindow(s);
                if (!sw || !(sw->style & WS_VISIBLE)) continue;
                rgn.subtract(RECT{sw->rect.left + pdx, sw->rect.top + pdy, sw->rect.right + pdx, sw->rect.bottom + pdy});
            }
        }
        RECT pc{pdx, pdy, pdx + p->client.right - p->client.left, pdy + p->client.bottom - p->client.top};
        rgn.intersect(pc);
        dx = pdx;
        dy = pdy;
        cur = p;
    }
    return rgn;
}

// A class may name a system colour instead of a brush, as the colour index plus one: 6 selects
// index 5. The added one keeps index 0 apart from a null brush.
HBRUSH classBackground(const Window* w) {
    HBRUSH b = w->cls->info.hbrBackground;
    uintptr_t v = reinterpret_cast<uintptr_t>(b);
    if (v > 0 && v <= 31) return GetSysColorBrush(int(v - 1));
    return b;
}

} // namespace pf

using pf::desk;
using pf::findWindow;
using pf::Window;

ATOM RegisterClassW(const WNDCLASSW* cls) {
    if (!cls || !cls->lpszClassName || !cls->lpfnWndProc || cls->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (pf::findClass(cls->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto c = std::make_shared<pf::WindowClass>();
    c->name = pf::lower(cls->lpszClassName);
    c->info = *cls;
    // The caller's string may not outlive the call, so the stored info points at the class's own
    // copy of the name. That copy must not be changed or moved later.
    c->info.lpszClassName = c->name.c_str();
    c->info.lpszMenuName = nullptr;
    c->atom = desk().nextClassAtom++;
    desk().classes.push_back(c);
    return c->atom;
}

// Refused while windows of the class exist; windowCount rises in CreateWindowExW and falls in
// freeWindow.
BOOL UnregisterClassW(const char16_t* name, HINSTANCE) {
    auto c = pf::findClass(name);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windowCount > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& list = desk().classes;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, const char16_t* name, WNDCLASSW* out) {
    auto c = pf::findClass(name);
    if (!c) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // The copy's lpszClassName points into the class record, so it is valid only while the class
    // lives. A null `out` merely tests that the class exists.
    if (out) *out = c->info;
    return TRUE;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    const WNDCLASSW& i = w->cls->info;
    switch (index) {
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(i.hCursor);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(i.hbrBackground);
    case GCL_STYLE: return i.style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(i.lpfnWndProc);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
    }
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    // An unknown index sets the last error here, and the switch below then changes nothing and
    // answers 0.
    ULONG_PTR old = GetClassLongPtrW(hwnd, index);
    WNDCLASSW& i = w->cls->info;
    switch (index) {
    case GCLP_HCURSOR: i.hCursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HBRBACKGROUND: i.hbrBackground = reinterpret_cast<HBRUSH>(value); break;
    case GCL_STYLE: i.style = UINT(value); break;
    // Reaches windows created later: each window copies the procedure when it is made, so existing
    // ones keep theirs. The style and background, by contrast, are read from the class when
    // needed.
    case GCLP_WNDPROC: i.lpfnWndProc = reinterpret_cast<WNDPROC>(value); break;
    default: return 0;
    }
    return old;
}

// Answers the stored name, which is in lower case whatever spelling was registered.
int GetClassNameW(HWND hwnd, char16_t* buffer, int size) {
    Window* w = findWindow(hwnd);
    return w ? pf::copyText(w->cls->name, buffer, size) : 0;
}

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(pf::desktopId); }

// The window is entered in the map and the sibling list before its first message, so its procedure
// can use the handle at once. Every message may destroy it, so each is followed by a fresh
// look-up, and null is answered when it has gone.
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* text, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
    auto cls = pf::findClass(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // The desktop as parent means no parent, and a WS_CHILD window is then refused.
    if (parent == GetDesktopWindow()) parent = nullptr;
    if (parent && !findWindow(parent)) return nullptr;
    if ((style & WS_CHILD) && !parent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    bool child = style & WS_CHILD;
    // A default x overrides y as well, whatever the caller passed for it. A default width does the
    // same to the height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 640;
        height = child ? 0 : 480;
    }
    auto rec = std::make_unique<Window>();
    Window* w = rec.get();
    HWND h = reinterpret_cast<HWND>(desk().nextId);
    desk().nextId += 0x10;
    w->handle = h;
    w->cls = cls;
    // WS_VISIBLE is held back until creation has succeeded. Were it set now, the ShowWindow call
    // at the end would find the window already shown and do nothing.
    w->style = style & ~DWORD(WS_VISIBLE);
    w->exStyle = exStyle;
    w->proc = cls->info.lpfnWndProc;
    w->instance = instance;
    w->extra.assign(size_t(cls->info.cbWndExtra + 3) / 4, 0);
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (child) {
        w->parent = parent;
        // For a child the menu parameter carries its control number.
        w->id = LONG_PTR(reinterpret_cast<uintptr_t>(menu));
    } else if (parent) {
        // An owner is always a top-level window: if a child is passed as parent, its root becomes
        // the owner.
        w->owner = pf::rootOf(findWindow(parent))->handle;
    }
    cls->windowCount++;
    desk().windows.emplace(reinterpret_cast<uintptr_t>(h), std::move(rec));
    // Sibling lists run from the top of the z-order down: a child comes in at the
    // bottom of its siblings (creation order is tab order), a top-level window on top.
    if (child) findWindow(parent)->children.push_back(h);
    else desk().tops.insert(desk().tops.begin(), h);
    if (!child) pf::resizeRaster(w);

    CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, LONG(style), text,
                     className, exStyle};
    if (!child) {
        MINMAXINFO mmi{};
        // The default handler fills in the structure first, so the window's own procedure finds
        // usable values to adjust.
        DefWindowProcW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!findWindow(h)) return nullptr;
    }
    // A zero answer cancels creation. The window goes with WM_NCDESTROY alone, as it has not seen
    // WM_CREATE and gets no WM_DESTROY.
    if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (findWindow(h)) pf::sendNcDestroy(h);
        return nullptr;
    }
    if (!findWindow(h)) return nullptr;
    // The client area has to be known before WM_CREATE, where handlers commonly lay out their
    // children.
    pf::recalcClient(findWindow(h));
    if (!findWindow(h)) return nullptr;
    // Here the full destruction runs, including WM_DESTROY. `created` is still false, which keeps
    // the parent from being notified.
    if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!(w = findWindow(h))) return nullptr;
    w->created = true;
    SendMessageW(h, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!(w = findWindow(h))) return nullptr;
    // The client area's corner: in screen coordinates for a top-level window, in the parent's
    // client coordinates for a child.
    POINT origin{w->rect.left + w->client.left, w->rect.top + w->client.top};
    SendMessageW(h, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (!(w = findWindow(h))) return nullptr;
    if (child && !(exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, int(w->id)), reinterpret_cast<LPARAM>(h));
    if (!findWindow(h)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return findWindow(h) ? h : nullptr;
}

HWND CreateWindowW(const char16_t* className, const char16_t* text, DWORD style, int x, int y,
                   int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowExW(0, className, text, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    // Owned windows go first. Their handles are collected beforehand because each destruction
    // changes the list of top-level windows.
    std::vector<HWND> owned;
    for (HWND t : desk().tops)
        if (Window* o = findWindow(t); o && o->owner == hwnd) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
    // Handlers of the owned windows may have destroyed this one or begun to, so its state is
    // checked again.
    if (!(w = findWindow(hwnd)) || w->destroying) return FALSE;
    if (w->parent && (w->style & WS_VISIBLE)) {
        // Hidden before the parent's area is invalidated, so the child no longer counts as
        // covering it.
        w->style &= ~DWORD(WS_VISIBLE);
        if (Window* p = findWindow(w->parent)) {
            pf::PixelRegion gone(w->rect);
            pf::invalidateWindow(p, &gone, true, true);
        }
    }
    // A child whose creation failed never told its parent it was there.
    if (w->parent && w->created && !(w->exStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, int(w->id)), reinterpret_cast<LPARAM>(hwnd));
    if (!(w = findWindow(hwnd)) || w->destroying) return FALSE;
    // The order matters: mark the tree, let the input side release it while its windows still
    // exist, send WM_DESTROY from the top down, then WM_NCDESTROY and freeing from the bottom up.
    pf::markDestroying(w);
    pf::inputTreeGoing(hwnd);
    pf::sendDestroy(hwnd);
    pf::sendNcDestroy(hwnd);
    return TRUE;
}

// Counts the desktop as a window. Unlike findWindow it leaves the last error alone.
BOOL IsWindow(HWND hwnd) {
    if (hwnd != nullptr && hwnd == pf::lastFound) return TRUE;
    if (hwnd == GetDesktopWindow()) return TRUE;
    if (!desk().windows.count(reinterpret_cast<uintptr_t>(hwnd))) return FALSE;
    pf::lastFound = hwnd;
    return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // One index serves both relations: the parent of a child, the owner of a top-level window.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    // Going through LONG extends the sign, so a style with the top bit set, such as 0x80000000,
    // comes back negative, as it does from the 32-bit call.
    case GWL_STYLE: return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: break;
    }
    // Indexes that name no known field are taken as byte offsets into the window's extra storage.
    int slot = pf::extraSlot(w, index);
    if (slot < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return w->extra[size_t(slot)];
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        // The way to subclass a window: the old procedure is answered so that the new one can pass
        // messages on through CallWindowProcW.
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        // Changes the owner of a top-level window; a child keeps its parent, which SetParent
        // changes.
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
    case GWLP_ID: old = w->id; w->id = value; return old;
    // Stores the bits and nothing more: no message is sent and nothing is repainted.
    case GWL_STYLE: old = LONG(w->style); w->style = DWORD(value); return old;
    case GWL_EXSTYLE: old = LONG(w->exStyle); w->exStyle = DWORD(value); return old;
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
    default: break;
    }
    int slot = pf::extraSlot(w, index);
    if (slot < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    old = w->extra[size_t(slot)];
    w->extra[size_t(slot)] = value;
    return old;
}

// Values pass through 32 bits, so pointers on a 64-bit system need the LongPtr forms.
LONG GetWindowLongW(HWND hwnd, int index) { return LONG(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return LONG(SetWindowLongPtrW(hwnd, index, value)); }

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(hwnd, message, wParam, lParam);
}

// For a top-level window this is its owner, which may be null; GetAncestor with GA_PARENT answers
// the desktop instead.
HWND GetParent(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    return w->parent ? w->parent : w->owner;
}

HWND SetParent(HWND hwnd, HWND parent) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    if (parent == GetDesktopWindow()) parent = nullptr;
    // A window may not be put under itself or one of its descendants, as the loops that walk up
    // the parents would then not end.
    if (parent && (!findWindow(parent) || parent == hwnd || IsChild(hwnd, parent))) return nullptr;
    HWND old = w->parent ? w->parent : GetDesktopWindow();
    if (w->parent != parent) {
        // Has to run while w->parent is still the old one, because siblingsOf picks the list by
        // it.
        pf::siblingsOf(w).erase(std::remove(pf::siblingsOf(w).begin(), pf::siblingsOf(w).end(), hwnd),
                                pf::siblingsOf(w).end());
        // Once a child, the window draws into its new root's raster, so its own is released. The
        // opposite move creates one below.
        if (!w->parent && w->raster) {
            cairo_surface_destroy(w->raster);
            w->raster = nullptr;
        }
        w->parent = parent;
        if (parent) {
            // The window enters its new siblings on top. Its rectangle keeps its numbers, which
            // now count from the new parent's client area.
            findWindow(parent)->children.insert(findWindow(parent)->children.begin(), hwnd);
        } else {
            desk().tops.insert(desk().tops.begin(), hwnd);
            pf::resizeRaster(w);
        }
        if (IsWindowVisible(hwnd)) pf::invalidateWindow(w, nullptr, true, true);
    }
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return pf::rootOf(w)->handle;
    case GA_ROOTOWNER: {
        Window* r = pf::rootOf(w);
        while (r->owner && findWindow(r->owner)) r = pf::rootOf(findWindow(r->owner));
        return r->handle;
    }
    default: return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    // The list contains the window itself, so it is not empty and front() and back() are valid.
    // Next means one lower in the z-order.
    const std::vector<HWND>& sib = pf::siblingsOf(w);
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return it + 1 == sib.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == sib.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

// Looks at direct children only. If several share a number, the one highest in the z-order is
// answered.
HWND GetDlgItem(HWND parent, int id) {
    Window* w = findWindow(parent);
    if (!w) return nullptr;
    for (HWND k : w->children)
        if (findWindow(k)->id == id) return k;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w ? int(w->id) : 0;
}

// True at any depth. The walk begins at the parent, so a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
    Window* w = findWindow(hwnd);
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
    std::vector<HWND> all;
    pf::enumDescendants(parent, all);
    // Runs over a list made beforehand, since callbacks may create or destroy windows. Those
    // destroyed meanwhile are skipped and new ones are not visited. FALSE means that a callback
    // stopped the walk.
    for (HWND h : all) {
        if (!IsWindow(h)) continue;
        if (!callback(h, param)) return FALSE;
    }
    return TRUE;
}

// Every command but SW_HIDE shows the window. The answer is whether it was visible before, not
// whether the call succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    bool was = w->style & WS_VISIBLE;
    bool show = command != SW_HIDE;
    // Without a change there is no message and no repaint. The test uses the window's own bit, so
    // a child can be switched while its parent is hidden.
    if (was == show) return was;
    SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
    if (!(w = findWindow(hwnd))) return was;
    if (show) {
        w->style |= WS_VISIBLE;
        pf::paintNonClient(w);
        pf::invalidateWindow(w, nullptr, true, true);
    } else {
        w->style &= ~DWORD(WS_VISIBLE);
        if (w->parent) {
            pf::PixelRegion gone(w->rect);
            pf::invalidateWindow(findWindow(w->parent), &gone, true, true);
        }
        // Called after the bit is cleared, so the input side finds the window already hidden.
        pf::inputTreeGoing(hwnd);
    }
    return was;
}

// Every window up to the root must be visible and have its redraw flag on, so switching redraw off
// for a parent also counts its children as not visible.
BOOL IsWindowVisible(HWND hwnd) {
    Window* w = findWindow(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE) || !w->redraw) return FALSE;
        if (!w->parent) return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = w->style & WS_DISABLED;
    // wasDisabled equals !enable exactly when the window is already in the wanted state; no
    // message is sent then.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) w->style &= ~DWORD(WS_DISABLED);
    else w->style |= WS_DISABLED;
    // Input is taken from the tree before WM_ENABLE is sent, with the disabled bit already set.
    if (!enable) pf::inputTreeGoing(hwnd);
    SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    return pf::placeWindow(w, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : UINT(SWP_NOREDRAW)));
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (!(flags & SWP_NOZORDER) && after != hwnd) {
        std::vector<HWND>& sib = pf::siblingsOf(w);
        // The window leaves the list first, so the search for `after` and the insertion work on
        // the list without it.
        pf::removeFrom(sib, hwnd);
        if (after == HWND_TOP || after == HWND_TOPMOST) sib.insert(sib.begin(), hwnd);
        else if (after == HWND_BOTTOM || after == HWND_NOTOPMOST) sib.push_back(hwnd);
        else {
            // Placed directly below `after`. If that is not a sibling, the window goes to the
            // bottom.
            auto it = std::find(sib.begin(), sib.end(), after);
            sib.insert(it == sib.end() ? sib.end() : it + 1, hwnd);
        }
    }
    // A pure change of z-order, with SWP_NOMOVE and SWP_NOSIZE and no SWP_FRAMECHANGED, sends no
    // position messages.
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        if (!pf::placeWindow(w, x, y, cx, cy, flags)) return FALSE;
    }
    // Shown after it is placed, so the window first appears at its new position.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* out) {
    if (hwnd == GetDesktopWindow()) {
        *out = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        return TRUE;
    }
    Window* w = findWindow(hwnd);
    if (!w || !out) return FALSE;
    POINT o = pf::windowScreenOrigin(w);
    *out = RECT{o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* out) {
    if (hwnd == GetDesktopWindow()) return GetWindowRect(hwnd, out);
    Window* w = findWindow(hwnd);
    if (!w || !out) return FALSE;
    *out = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

static POINT clientScreenOrigin(HWND hwnd) {
    Window* w = findWindow(hwnd);
    // The desktop is not in the map and so gets 0,0, which makes client and screen coordinates the
    // same for it.
    if (!w) return POINT{0, 0};
    POINT o = pf::windowScreenOrigin(w);
    return POINT{o.x + w->client.left, o.y + w->client.top};
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    if (!IsWindow(hwnd) || !pt) return FALSE;
    POINT o = clientScreenOrigin(hwnd);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    if (!IsWindow(hwnd) || !pt) return FALSE;
    POINT o = clientScreenOrigin(hwnd);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT a = from && from != GetDesktopWindow() ? clientScreenOrigin(from) : POINT{0, 0};
    POINT b = to && to != GetDesktopWindow() ? clientScreenOrigin(to) : POINT{0, 0};
    // A null or desktop handle stands for the screen. From a window whose client area is at 100,50
    // to one at 30,20, the offset is 70,30.
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The offset itself, packed as two 16-bit halves. A result of 0 therefore also stands for two
    // windows with the same origin.
    return int(MAKELPARAM(dx, dy));
}

// The deepest visible child of `w` under a point in w's client coordinates;
// disabled children are passed over, so their parent gets the point.
static HWND deepestChildAt(Window* w, POINT client) {
    for (HWND k : w->children) {
        Window* c = findWindow(k);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
        if (client.x < c->rect.left || client.x >= c->rect.right || client.y < c->rect.top || client.y >= c->rect.bottom)
            continue;
        // Moves the point into the child's client coordinates. Negative or too large values mean
        // it lies on the child's frame, which belongs to the child itself and not to its children.
        POINT inner{client.x - c->rect.left - c->client.left, client.y - c->rect.top - c->client.top};
        if (inner.x < 0 || inner.y < 0 || inner.x >= c->client.right - c->client.left ||
            inner.y >= c->client.bottom - c->client.top)
            return k;
        return deepestChildAt(c, inner);
    }
    return w->handle;
}

HWND WindowFromPoint(POINT screen) {
    // From the top of the z-order down, so the first visible window that holds the point wins.
    // Right and bottom edges lie outside, so adjoining windows do not both claim a pixel.
    for (auto it = desk().tops.begin(); it != desk().tops.end(); ++it) {
        Window* w = findWindow(*it);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (screen.x < w->rect.left || screen.x >= w->rect.right || screen.y < w->rect.top || screen.y >= w->rect.bottom)
            continue;
        POINT c{screen.x - w->rect.left - w->client.left, screen.y - w->rect.top - w->client.top};
        if (c.x < 0 || c.y < 0 || c.x >= w->client.right - w->client.left || c.y >= w->client.bottom - w->client.top)
            return *it;
        return deepestChildAt(w, c);
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
    Window* w = findWindow(parent);
    if (!w) return nullptr;
    RECT rc;
    GetClientRect(parent, &rc);
    if (client.x < 0 || client.y < 0 || client.x >= rc.right || client.y >= rc.bottom) return nullptr;
    // Unlike WindowFromPoint, this looks one level down and also finds hidden and disabled
    // children. A point on no child gives the parent, a point outside its client area null.
    for (HWND k : w->children) {
        Window* c = findWindow(k);
        if (c && client.x >= c->rect.left && client.x < c->rect.right && client.y >= c->rect.top && client.y < c->rect.bottom)
            return k;
    }
    return parent;
}

BOOL SetWindowTextW(HWND hwnd, const char16_t* text) {
    if (!IsWindow(hwnd)) return FALSE;
    // Text goes through messages, so a window procedure can keep or change it in its own way.
    return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, char16_t* buffer, int size) {
    if (!IsWindow(hwnd) || !buffer || size <= 0) return 0;
    return int(SendMessageW(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
    if (!IsWindow(hwnd)) return 0;
    return int(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Adding a name that exists, in any case, raises its count and answers the same atom. Numbers
// passed as names come back unchanged and are not entered in the table.
ATOM GlobalAddAtomW(const char16_t* name) {
    if (!name) return 0;
    if (pf::isIntAtom(name)) return ATOM(reinterpret_cast<uintptr_t>(name));
    std::u16string key = pf::lower(name);
    for (auto& [atom, a] : desk().atoms) {
        if (a.name == key) {
            a.count++;
            return atom;
        }
    }
    ATOM atom = desk().nextAtom++;
    desk().atoms[atom] = pf::Atom{key, 1};
    return atom;
}

ATOM GlobalFindAtomW(const char16_t* name) {
    if (!name) return 0;
    if (pf::isIntAtom(name)) return ATOM(reinterpret_cast<uintptr_t>(name));
    std::u16string key = pf::lower(name);
    for (auto& [atom, a] : desk().atoms)
        if (a.name == key) return atom;
    return 0;
}

// Answers 0 on success and the atom itself if it is not in the table. A name added twice survives
// the first delete and goes with the second.
ATOM GlobalDeleteAtom(ATOM atom) {
    auto it = desk().atoms.find(atom);
    if (it == desk().atoms.end()) return atom;
    if (--it->second.count <= 0) desk().atoms.erase(it);
    return 0;
}

UINT GlobalGetAtomNameW(ATOM atom, char16_t* buffer, int size) {
    auto it = desk().atoms.find(atom);
    if (it == desk().atoms.end()) return 0;
    // The name comes back in lower case, as GlobalAddAtomW stored it.
    return UINT(pf::copyText(it->second.name, buffer, size));
}

BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE value) {
    Window* w = findWindow(hwnd);
    if (!w || !name) return FALSE;
    std::u16string key = pf::propKey(name);
    // A name appears once per window: setting it again replaces the value.
    for (auto& p : w->props) {
        if (p.first == key) {
            p.second = value;
            return TRUE;
        }
    }
    w->props.emplace_back(key, value);
    return TRUE;
}

HANDLE GetPropW(HWND hwnd, const char16_t* name) {
    Window* w = findWindow(hwnd);
    if (!w || !name) return nullptr;
    std::u16string key = pf::propKey(name);
    for (auto& p : w->props)
        if (p.first == key) return p.second;
    return nullptr;
}

// Answers the value that was stored, for the caller to release if it owns it. The list goes away
// with the window and the values in it are plain handles.
HANDLE RemovePropW(HWND hwnd, const char16_t* name) {
    Window* w = findWindow(hwnd);
    if (!w || !name) return nullptr;
    std::u16string key = pf::propKey(name);
    for (auto it = w->props.begin(); it != w->props.end(); ++it) {
        if (it->first == key) {
            HANDLE v = it->second;
            w->props.erase(it);
            return v;
        }
    }
    return nullptr;
}

// The desktop is not counted, so 0 means that every created window has been freed.
int pfLiveWindowCount() { return int(desk().windows.size()); }
