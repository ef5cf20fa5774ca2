/*
 * The host's theme helper class: one object holding at most one open theme
 * (a class of themed parts such as "Button") and the drawing calls over it.
 * By default no visual styles are active, so IsXpThemeSupported answers false
 * and callers draw classically; tests switch on a small built-in test theme
 * (zvshrUseTestTheme) whose parts draw simple, checkable shapes, so the
 * themed branches of the painters can be exercised.
 */
#pragma once
#include "platform/gdi.h"

struct ZVTheme;
using HTHEME = ZVTheme*;

enum : int { ZV_TS_MIN = 0, ZV_TS_TRUE = 1, ZV_TS_DRAW = 2 };
enum : int { ZV_TMT_TEXTCOLOR = 3803 };

// Switches the test theme on or off for the whole process (off at start).
void zvshrUseTestTheme(bool on);

class ZVXPThemeHelp {
public:
    ZVXPThemeHelp() = default;
    virtual ~ZVXPThemeHelp();
    ZVXPThemeHelp(const ZVXPThemeHelp&) = delete;
    ZVXPThemeHelp& operator=(const ZVXPThemeHelp&) = delete;

    // True while visual styles (here: the test theme) are active.
    static bool IsXpThemeSupported();

    // Opens the theme of `className` ("Button", "Combobox", "Edit") for
    // `window` into this object, closing one it held; answers 0 on success,
    // nonzero when styles are off or the class is unknown.
    int OpenThemeData(HWND window, const char16_t* className);
    // Closes the held theme; answers 0, nonzero when none was held.
    int CloseThemeData();
    // Hands the held theme over (the object holds none after); null when none.
    HTHEME Detach();
    // Holds `theme` (closing one held before).
    void Attach(HTHEME theme);
    HTHEME Handle() const { return theme_; }

    // The drawing calls answer 0 on success, nonzero without a held theme or
    // for a part the class lacks.
    bool IsThemeBackgroundPartiallyTransparent(int part, int state) const;
    // Fills *rc with what the parent shows behind a control: the button face.
    int DrawThemeParentBackground(HDC hdc, const RECT* rc) const;
    // Draws `part` in `state` into *rc, clipped to *clip when given; the
    // two last values (the caller's -1 and 100) are accepted as the host's
    // fixed extra arguments.
    int DrawThemeBackground(HDC hdc, int part, int state, const RECT* rc, const RECT* clip, int, int) const;
    int GetThemeBackgroundContentRect(HDC hdc, int part, int state, const RECT* rc, RECT* out) const;
    // The part's size (ZV_TS_TRUE: its natural size).
    int GetThemePartSize(HDC hdc, int part, int state, const RECT* rc, int sizeType, SIZE* out) const;
    int GetThemeColor(int part, int state, int property, COLORREF* out) const;

private:
    HTHEME theme_ = nullptr;
};
