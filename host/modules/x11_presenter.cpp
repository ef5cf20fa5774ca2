/*
 * The module of the X11 presenter (libzvx11.so): the calls of
 * platform/x11_presenter.h open it at the first connection and forward to its
 * entries, named as they are with "zvX11". One X window per visible top-level
 * window, at the window's screen rectangle, without decorations of its own
 * (the layer draws the frame). The raster is put with XPutImage: cairo's RGB24
 * pixels are the X server's 24-bit TrueColor pixels. The current cursor is
 * defined on every window shown.
 */

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include <poll.h>

#include "platform/cursor.h"
#include "platform/cursor_bitmaps.h"
#include "platform/gdi.h"
#include "platform/icon_store.h"
#include "platform/input.h"
#include "platform/message_loop.h"
#include "platform/paint.h"
#include "platform/prompt.h"
#include "platform/window_prompts.h"
#include "platform/window_store.h"

// Last: the X headers define short macro names (None, Bool, Status ...).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

extern "C" {
bool zvX11Open(const char* display);
void zvX11Close();
void zvX11Present();
int zvX11Pump();
int zvX11Run(HWND hwnd);
unsigned long zvX11CursorOf(HWND hwnd);
unsigned long zvX11WindowOf(HWND hwnd);
}

namespace {

struct Shown {
    Window xwin = 0;
    RECT rect{};
    Cursor cursor = 0;   // the X cursor defined on the window
};

struct X {
    Display* display = nullptr;
    Atom deleteWindow = 0;
    std::map<HWND, Shown> shown;
    std::map<int, Cursor> cursors;          // font cursors by system cursor id
    std::map<HCURSOR, Cursor> imageCursors; // cursors made from images, by handle
};

X& x() {
    static X s;
    return s;
}

HWND windowOf(Window w) {
    for (auto& [h, s] : x().shown)
        if (s.xwin == w) return h;
    return nullptr;
}

int virtualKey(KeySym k) {
    if (k >= XK_a && k <= XK_z) return int('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z) return int(k);
    if (k >= XK_0 && k <= XK_9) return int(k);
    if (k >= XK_F1 && k <= XK_F12) return VK_F1 + int(k - XK_F1);
    switch (k) {
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Escape: return VK_ESCAPE;
    case XK_BackSpace: return VK_BACK;
    case XK_Delete: return VK_DELETE;
    case XK_Insert: return VK_INSERT;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: return VK_MENU;
    default: return 0;
    }
}

unsigned xCursorShape(int id) {
    switch (id) {
    case 32513: return XC_xterm;
    case 32514: return XC_watch;
    case 32515: return XC_crosshair;
    case 32642: case 32643: case 32646: return XC_fleur;
    case 32644: return XC_sb_h_double_arrow;
    case 32645: return XC_sb_v_double_arrow;
    case 32649: return XC_hand2;
    default: return XC_left_ptr;
    }
}

// An X cursor of the image cursor's two-colour rendition, or 0 when it has none.
Cursor imageCursor(HCURSOR cursor) {
    PFCursorBitmaps b;
    if (!pfCursorBitmaps(cursor, &b)) return 0;
    Display* d = x().display;
    Window root = DefaultRootWindow(d);
    Pixmap source = XCreateBitmapFromData(d, root, reinterpret_cast<const char*>(b.source.data()), unsigned(b.width),
                                          unsigned(b.height));
    Pixmap mask = XCreateBitmapFromData(d, root, reinterpret_cast<const char*>(b.mask.data()), unsigned(b.width),
                                        unsigned(b.height));
    Cursor made = 0;
    if (source && mask) {
        XColor black{}, white{};
        white.red = white.green = white.blue = 0xFFFF;
        black.flags = white.flags = DoRed | DoGreen | DoBlue;
        made = XCreatePixmapCursor(d, source, mask, &black, &white, unsigned(b.hotX), unsigned(b.hotY));
    }
    if (source) XFreePixmap(d, source);
    if (mask) XFreePixmap(d, mask);
    return made;
}

// The X cursor that shows `cursor`: a system cursor's X cursor by its id, a
// cursor made from an image as that image, anything else (none, or a handle
// already destroyed) as the arrow. X cursors of destroyed image cursors are
// freed on the way.
Cursor xCursorFor(HCURSOR cursor) {
    X& s = x();
    for (auto it = s.imageCursors.begin(); it != s.imageCursors.end();) {
        if (pf::iconRecord(it->first)) {
            ++it;
            continue;
        }
        XFreeCursor(s.display, it->second);
        it = s.imageCursors.erase(it);
    }
    int id = pfCursorId(cursor);
    if (!id) {
        auto it = s.imageCursors.find(cursor);
        if (it != s.imageCursors.end()) return it->second;
        if (Cursor made = imageCursor(cursor)) return s.imageCursors[cursor] = made;
        id = 32512;   // the arrow's own X cursor
    }
    if (!s.cursors.count(id)) s.cursors[id] = XCreateFontCursor(s.display, xCursorShape(id));
    return s.cursors[id];
}

// The point of an X event in client coordinates of the layer's window.
POINT clientPoint(HWND hwnd, int wx, int wy) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    POINT p{wr.left + wx, wr.top + wy};
    ScreenToClient(hwnd, &p);
    return p;
}

void put(HWND h, Shown& s) {
    pf::Window* w = pf::findWindow(h);
    if (!w || !w->raster) return;
    cairo_surface_flush(w->raster);
    int width = cairo_image_surface_get_width(w->raster), height = cairo_image_surface_get_height(w->raster);
    Display* d = x().display;
    int screen = DefaultScreen(d);
    XImage* image = XCreateImage(d, DefaultVisual(d, screen), 24, ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(w->raster)), unsigned(width),
                                 unsigned(height), 32, cairo_image_surface_get_stride(w->raster));
    if (!image) return;
    XPutImage(d, s.xwin, DefaultGC(d, screen), image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    image->data = nullptr;   // the raster's memory stays the layer's
    XDestroyImage(image);
}

void event(XEvent& e) {
    HWND h = windowOf(e.xany.window);
    if (!h || !IsWindow(h)) return;
    switch (e.type) {
    case Expose:
        if (e.xexpose.count == 0) put(h, x().shown[h]);
        break;
    case ButtonPress:
    case ButtonRelease: {
        POINT p = clientPoint(h, e.xbutton.x, e.xbutton.y);
        unsigned b = e.xbutton.button;
        if (b == Button4 || b == Button5) {
            if (e.type == ButtonPress) pfWheel(h, p.x, p.y, b == Button4 ? 1 : -1);
            break;
        }
        int button = b == Button1 ? 0 : b == Button3 ? 1 : b == Button2 ? 2 : -1;
        if (button < 0) break;
        if (e.type == ButtonPress) pfMouseDown(h, p.x, p.y, button);
        else pfMouseUp(h, p.x, p.y, button);
        break;
    }
    case MotionNotify: {
        POINT p = clientPoint(h, e.xmotion.x, e.xmotion.y);
        pfMouseMove(h, p.x, p.y);
        break;
    }
    case KeyPress:
    case KeyRelease: {
        KeySym k = XLookupKeysym(&e.xkey, 0);
        int vk = virtualKey(k);
        if (vk) {
            if (e.type == KeyPress) pfKeyDown(vk);
            else pfKeyUp(vk);
        } else if (e.type == KeyPress) {
            char buffer[8];
            KeySym typed;
            int n = XLookupString(&e.xkey, buffer, sizeof buffer, &typed, nullptr);
            if (n == 1 && static_cast<unsigned char>(buffer[0]) >= 0x20) {
                char16_t text[2] = {char16_t(static_cast<unsigned char>(buffer[0])), 0};
                pfType(text);
            }
        }
        break;
    }
    case ClientMessage:
        if (Atom(e.xclient.data.l[0]) == x().deleteWindow) PostMessageW(h, WM_CLOSE, 0, 0);
        break;
    default: break;
    }
}

// One turn of the presenter while a modal dialog waits for the person: false
// once the X server is gone.
bool waitForThePerson() {
    if (!x().display) return false;
    zvX11Present();
    zvX11Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return x().display != nullptr;
}

// GetMessageW's wait while the presenter is open: shows what changed, then
// waits on the X connection up to `timeoutMs` (-1: without end) and turns what
// came into the layer's input. Nothing to wait for without a window shown.
bool waitForXEvents(int timeoutMs) {
    X& s = x();
    if (!s.display) return false;
    zvX11Present();
    if (s.shown.empty()) return false;
    if (!XPending(s.display)) {
        pollfd p{ConnectionNumber(s.display), POLLIN, 0};
        poll(&p, 1, timeoutMs);
    }
    zvX11Pump();
    return true;
}

// Installs the window prompt handler for a run of the loop and puts the one
// it replaced back afterwards, also when the run throws.
class PromptsAtTheWindow {
public:
    PromptsAtTheWindow() : previous_(pfSetPromptHandler(pfWindowPromptHandler(waitForThePerson))) {}
    ~PromptsAtTheWindow() { pfSetPromptHandler(std::move(previous_)); }
    PromptsAtTheWindow(const PromptsAtTheWindow&) = delete;
    PromptsAtTheWindow& operator=(const PromptsAtTheWindow&) = delete;

private:
    PFPromptHandler previous_;
};

} // namespace

extern "C" bool zvX11Open(const char* display) {
    if (x().display) return true;
    x().display = XOpenDisplay(display);
    if (!x().display) return false;
    x().deleteWindow = XInternAtom(x().display, "WM_DELETE_WINDOW", False);
    pfSetOutsideWaiter(waitForXEvents);
    return true;
}

extern "C" void zvX11Close() {
    X& s = x();
    if (!s.display) return;
    pfSetOutsideWaiter(nullptr);
    for (auto& [h, shown] : s.shown) XDestroyWindow(s.display, shown.xwin);
    for (auto& [id, c] : s.cursors) XFreeCursor(s.display, c);
    for (auto& [handle, c] : s.imageCursors) XFreeCursor(s.display, c);
    s.shown.clear();
    s.cursors.clear();
    s.imageCursors.clear();
    XCloseDisplay(s.display);
    s.display = nullptr;
}

extern "C" void zvX11Present() {
    X& s = x();
    if (!s.display) return;
    for (auto it = s.shown.begin(); it != s.shown.end();) {
        if (IsWindow(it->first) && IsWindowVisible(it->first)) {
            ++it;
            continue;
        }
        XDestroyWindow(s.display, it->second.xwin);
        it = s.shown.erase(it);
    }
    for (HWND h : pf::topLevelWindows()) {
        if (!IsWindowVisible(h)) continue;
        UpdateWindow(h);
        RECT rc;
        GetWindowRect(h, &rc);
        Shown& shown = s.shown[h];
        int w = std::max(1, int(rc.right - rc.left)), ht = std::max(1, int(rc.bottom - rc.top));
        if (!shown.xwin) {
            XSetWindowAttributes a{};
            a.override_redirect = False;
            a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                           KeyReleaseMask | StructureNotifyMask;
            shown.xwin = XCreateWindow(s.display, DefaultRootWindow(s.display), rc.left, rc.top, unsigned(w),
                                       unsigned(ht), 0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask, &a);
            XSetWMProtocols(s.display, shown.xwin, &s.deleteWindow, 1);
            XMapWindow(s.display, shown.xwin);
            shown.rect = rc;
        } else if (!EqualRect(&shown.rect, &rc)) {
            XMoveResizeWindow(s.display, shown.xwin, rc.left, rc.top, unsigned(w), unsigned(ht));
            shown.rect = rc;
        }
        shown.cursor = xCursorFor(GetCursor());
        XDefineCursor(s.display, shown.xwin, shown.cursor);
        put(h, shown);
    }
    XFlush(s.display);
}

extern "C" int zvX11Pump() {
    X& s = x();
    if (!s.display) return 0;
    int n = 0;
    while (XPending(s.display)) {
        XEvent e;
        XNextEvent(s.display, &e);
        event(e);
        ++n;
    }
    return n;
}

extern "C" int zvX11Run(HWND hwnd) {
    if (!zvX11Open(nullptr)) return 1;
    // While a person is there, prompts are windows that wait for them.
    PromptsAtTheWindow prompts;
    while (IsWindow(hwnd)) {
        zvX11Present();
        zvX11Pump();
        pfRunUntilIdle();
        if (!IsWindow(hwnd)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    zvX11Present();
    return 0;
}

extern "C" unsigned long zvX11CursorOf(HWND hwnd) {
    auto it = x().shown.find(hwnd);
    return it == x().shown.end() ? 0 : it->second.cursor;
}

extern "C" unsigned long zvX11WindowOf(HWND hwnd) {
    auto it = x().shown.find(hwnd);
    return it == x().shown.end() ? 0 : it->second.xwin;
}
