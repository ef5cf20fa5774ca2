/*
 * The theme helper over the built-in test theme. The test theme knows the
 * parts the report's controls use: Button 1 push button, 2 radio button,
 * 3 check box, 4 group box; Combobox 1 drop-down button; Edit 1 edit frame.
 * Each part draws a flat frame in the theme's own colours, with a mark for
 * checked states, so that a journal or pixel test sees which part and state
 * were drawn.
 */
#include "host/shr/theme_help.h"

#include <string_view>

#include "platform/region.h"

// Draws flat coloured shapes for a few control parts, behind a process-wide switch. The switch is
// read when a theme is opened and when support is asked for; a theme already held keeps drawing
// after it is turned off. The helper object owns its theme: opening or attaching puts one in,
// closing or destroying the object deletes it, and Detach passes ownership to the caller. The
// drawing and measuring calls check the held theme and the part first and answer 1, with the
// output untouched, when these do not fit.
enum class ZVThemeClass { Button, Combobox, Edit };

struct ZVTheme {
    ZVThemeClass kind;
};

namespace {

bool testThemeOn = false;

constexpr COLORREF kFrame = 0x00A05000, kFace = 0x00F8F0E8, kHot = 0x00FFE0C0, kPressed = 0x00E0B080,
                   kDisabled = 0x00D0D0D0, kMark = 0x00206020, kGroupText = 0x00C04000;

// Parts are numbered from 1 without gaps, so the count is also the highest valid part.
int partCount(ZVThemeClass kind) { return kind == ZVThemeClass::Button ? 4 : 1; }

COLORREF faceFor(int state) {
    switch (state) {
    case 2: case 6: case 10: return kHot;
    case 3: return kPressed;
    case 4: return kDisabled;
    // States without a case, such as 5 and 9, share the plain face; for radio buttons and check
    // boxes mark() tells them apart.
    default: return kFace;
    }
}

void frame(HDC hdc, const RECT& rc, COLORREF pen, COLORREF fill, bool round) {
    HPEN p = CreatePen(PS_SOLID, 1, pen);
    HBRUSH b = CreateSolidBrush(fill);
    HGDIOBJ oldPen = SelectObject(hdc, p), oldBrush = SelectObject(hdc, b);
    if (round) Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
    else Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    // The old pen and brush are selected back first, because a GDI object must not be deleted
    // while a device context has it selected.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(p);
    DeleteObject(b);
}

void mark(HDC hdc, const RECT& rc, int state) {
    // States 1 to 4 get no mark, 5 to 8 the normal colour, 9 and up the disabled one. With 3 taken
    // off each side, a 13 by 13 box gets a 7 by 7 mark.
    if (state < 5) return;
    RECT inner = rc;
    InflateRect(&inner, -3, -3);
    HBRUSH b = CreateSolidBrush(state >= 9 ? kDisabled : kMark);
    FillRect(hdc, &inner, b);
    DeleteObject(b);
}

}  // namespace

void zvshrUseTestTheme(bool on) { testThemeOn = on; }

ZVXPThemeHelp::~ZVXPThemeHelp() { delete theme_; }

bool ZVXPThemeHelp::IsXpThemeSupported() { return testThemeOn; }

int ZVXPThemeHelp::OpenThemeData(HWND, const char16_t* className) {
    // Failing here or on an unknown name leaves a theme already held in place. Names are compared
    // exactly, including case.
    if (!testThemeOn || className == nullptr) return 1;
    const std::u16string_view name(className);
    ZVThemeClass kind;
    if (name == u"Button") kind = ZVThemeClass::Button;
    else if (name == u"Combobox") kind = ZVThemeClass::Combobox;
    else if (name == u"Edit") kind = ZVThemeClass::Edit;
    else return 1;
    Attach(new ZVTheme{kind});
    return 0;
}

int ZVXPThemeHelp::CloseThemeData() {
    if (theme_ == nullptr) return 1;
    delete theme_;
    theme_ = nullptr;
    return 0;
}

HTHEME ZVXPThemeHelp::Detach() {
    HTHEME out = theme_;
    theme_ = nullptr;
    return out;
}

void ZVXPThemeHelp::Attach(HTHEME theme) {
    // Attaching the theme already held must not delete it, or theme_ would point at freed memory.
    if (theme_ != theme) delete theme_;
    theme_ = theme;
}

bool ZVXPThemeHelp::IsThemeBackgroundPartiallyTransparent(int part, int) const {
    // Only the push button's rounded corners let the parent show.
    return theme_ != nullptr && theme_->kind == ZVThemeClass::Button && part == 1;
}

int ZVXPThemeHelp::DrawThemeParentBackground(HDC hdc, const RECT* rc) const {
    if (theme_ == nullptr || hdc == nullptr || rc == nullptr) return 1;
    HBRUSH b = CreateSolidBrush(0x00C0C0C0);
    FillRect(hdc, rc, b);
    DeleteObject(b);
    return 0;
}

int ZVXPThemeHelp::DrawThemeBackground(HDC hdc, int part, int state, const RECT* rc, const RECT* clip, int,
                                       int) const {
    if (theme_ == nullptr || hdc == nullptr || rc == nullptr || part < 1 || part > partCount(theme_->kind)) return 1;
    // Saved so that the clip set below ends with this call.
    const int saved = SaveDC(hdc);
    if (clip) IntersectClipRect(hdc, clip->left, clip->top, clip->right, clip->bottom);
    const bool button = theme_->kind == ZVThemeClass::Button;
    // The group box looks the same in every state.
    if (button && part == 4) {
        frame(hdc, *rc, kFrame, 0x00FFFFFF, false);
    } else {
        frame(hdc, *rc, kFrame, faceFor(state), button && part == 2);
        if (button && (part == 2 || part == 3)) mark(hdc, *rc, state);
    }
    RestoreDC(hdc, saved);
    return 0;
}

int ZVXPThemeHelp::GetThemeBackgroundContentRect(HDC, int part, int, const RECT* rc, RECT* out) const {
    if (theme_ == nullptr || rc == nullptr || out == nullptr || part < 1 || part > partCount(theme_->kind)) return 1;
    *out = *rc;
    // The push button has the wider border: a 100 by 20 button leaves 94 by 14 for its content.
    const int inset = theme_->kind == ZVThemeClass::Button && part == 1 ? 3 : 2;
    InflateRect(out, -inset, -inset);
    return 0;
}

int ZVXPThemeHelp::GetThemePartSize(HDC, int part, int, const RECT*, int, SIZE* out) const {
    // Only the radio button and check box have a size of their own; the given rectangle and size
    // type do not affect it.
    if (theme_ == nullptr || out == nullptr || theme_->kind != ZVThemeClass::Button || (part != 2 && part != 3))
        return 1;
    *out = SIZE{13, 13};
    return 0;
}

int ZVXPThemeHelp::GetThemeColor(int part, int, int property, COLORREF* out) const {
    if (theme_ == nullptr || out == nullptr || theme_->kind != ZVThemeClass::Button || part != 4 ||
        property != ZV_TMT_TEXTCOLOR)
        return 1;
    *out = kGroupText;
    return 0;
}
