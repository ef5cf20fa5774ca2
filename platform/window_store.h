/*
 * The records behind window handles, shared by the window, message, paint,
 * input and drawing code of the platform layer. Internal: the engine sees only
 * handles. A handle is a number that is never reused, so a destroyed window's
 * handle stays invalid.
 */
#pragma once
#include <cairo.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pixel_region.h"
#include "platform/window.h"

namespace pf {

struct WindowClass {
    std::u16string name;
    WNDCLASSW info{};
    ATOM atom = 0;
    int windowCount = 0;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    DWORD style = 0, exStyle = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0, userData = 0;
    std::vector<LONG_PTR> extra;
    HWND parent = nullptr;                 // null for a top-level window
    HWND owner = nullptr;
    std::vector<HWND> children;            // top of the z order first
    RECT rect{};                           // in the parent's client coordinates (screen when top-level)
    RECT client{};                         // the client area in window coordinates
    std::u16string text;
    std::vector<std::pair<std::u16string, HANDLE>> props;
    PixelRegion update;                    // client coordinates; changed only through changeUpdate
    bool erasePending = false;
    bool redraw = true;
    bool destroying = false;
    bool created = false;                  // WM_CREATE answered
    bool trackingLeave = false;
    cairo_surface_t* raster = nullptr;     // top-level windows only
};

// The record of a live window, or null with ERROR_INVALID_WINDOW_HANDLE.
Window* findWindow(HWND hwnd);

// How many live windows have a pending update region, shown or not: while there are
// none the paint search has nothing to walk for.
size_t windowsWithUpdates();
// Counts a window's update region that became pending (`has`) or no longer is.
void noteUpdateChange(bool had, bool has);
// Runs `change` (on the region) over a window's update region, keeping the count.
template <class Change>
void changeUpdate(Window* w, Change&& change) {
    const bool had = !w->update.empty();
    change(w->update);
    noteUpdateChange(had, !w->update.empty());
}
// The live windows, top-level ones in creation order (for the paint search).
const std::vector<HWND>& topLevelWindows();
Window* rootOf(Window* w);
// Where the window's top-left corner lies on the screen.
POINT windowScreenOrigin(const Window* w);
// Where the window's client 0,0 lies in its top-level window's raster.
POINT clientRasterOrigin(const Window* w);
// The client pixels of the window that show, in its client coordinates: clipped
// by every ancestor, less the children when it clips them and less the siblings
// above it when it clips siblings. Empty while it or an ancestor is hidden.
PixelRegion visibleClientRegion(const Window* w, bool clipChildren);
// The class brush painted by the erase step (a system colour brush for an index
// plus one), or null.
HBRUSH classBackground(const Window* w);

// Makes or resizes a top-level window's raster to its window rectangle, keeping
// the pixels that still fit.
void resizeRaster(Window* w);
// Adds to the update region (client coordinates; null: the whole client area) of
// a window that shows, and of its children unless it clips them or `children` is
// false. Nothing while the window or an ancestor is hidden or has redraw off.
void invalidateWindow(Window* w, const PixelRegion* rgn, bool erase, bool children);
// Draws the frame, caption and scroll-bar areas of the window into its raster.
void paintNonClient(Window* w);
// Focus (with WM_KILLFOCUS), capture (with WM_CAPTURECHANGED), mouse tracking
// and the caret leave a window tree that is being destroyed, hidden or
// disabled; a window that is gone is forgotten silently.
void inputTreeGoing(HWND root);
void inputWindowGone(HWND hwnd);

} // namespace pf
