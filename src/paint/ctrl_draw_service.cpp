/*
 * The themed drawing service: the three theme classes kept as detached handles,
 * each call attaching its class's handle to the helper for the length of the
 * call, so that the helper never owns a handle between calls.
 */
#include "paint/ctrl_draw_service.h"

#include <initializer_list>

#include "platform/messages.h"
#include "platform/paint.h"

namespace {

// Lends one stored theme handle at a time to the inherited helper, which does the actual drawing
// and measuring. The constructor fills the three handles and the destructor closes them; between
// the two, the drawing and measuring methods go through withTheme, which skips the call when its
// class did not open. A theme change closes and reopens the handles on the same window, so later
// calls use the new theme.
constexpr int kWholeClip = -1, kFullAlpha = 100;   // the helper's fixed extra arguments

} // namespace

TFCtrlDrawService::TFCtrlDrawService(HWND window) : window_(window) { openClasses(); }

TFCtrlDrawService::~TFCtrlDrawService() { closeClasses(); }

void TFCtrlDrawService::openClasses() {
    // Detach empties the helper after a successful open, leaving it ready for the next class. A
    // nonzero result from OpenThemeData becomes a null handle.
    const auto open = [this](const char16_t* name) -> HTHEME {
        return OpenThemeData(window_, name) == 0 ? Detach() : nullptr;
    };
    button_ = open(u"Button");
    combobox_ = open(u"Combobox");
    edit_ = open(u"Edit");
}

void TFCtrlDrawService::closeClasses() {
    // The loop walks the members' addresses so that each can be set to null, which makes a second
    // close skip it.
    for (HTHEME* theme : {&button_, &combobox_, &edit_}) {
        if (!*theme) continue;
        // CloseThemeData works on the handle the helper holds, so the stored one has to be
        // attached first.
        Attach(*theme);
        CloseThemeData();
        *theme = nullptr;
    }
}

// With a null handle the call is not run at all, so output arguments keep what the caller put in
// them.
template <typename Call> void TFCtrlDrawService::withTheme(HTHEME theme, Call call) {
    if (!theme) return;
    Attach(theme);
    call();
    Detach();
}

void TFCtrlDrawService::DrawPushButton(HDC hdc, int state, const RECT* rc) {
    withTheme(button_, [&] {
        // The parent's background goes down first because it shows through the transparent parts
        // of the button drawn over it.
        if (IsThemeBackgroundPartiallyTransparent(TF_THEME_PUSHBUTTON, state)) DrawThemeParentBackground(hdc, rc);
        DrawThemeBackground(hdc, TF_THEME_PUSHBUTTON, state, rc, rc, kWholeClip, kFullAlpha);
    });
}

void TFCtrlDrawService::GetPushButtonContentRect(HDC hdc, int state, const RECT* rc, RECT* out) {
    withTheme(button_, [&] {
        // Shrinks the content by a pixel on each side, only when the query succeeded: 3,3,72,20
        // becomes 4,4,71,19.
        if (GetThemeBackgroundContentRect(hdc, TF_THEME_PUSHBUTTON, state, rc, out) == 0) InflateRect(out, -1, -1);
    });
}

void TFCtrlDrawService::GetRadioButtonSize(HDC hdc, int state, SIZE* out) {
    withTheme(button_, [&] { GetThemePartSize(hdc, TF_THEME_RADIOBUTTON, state, nullptr, ZV_TS_TRUE, out); });
}

void TFCtrlDrawService::DrawRadioButton(HDC hdc, int state, const RECT* rc) {
    withTheme(button_, [&] { DrawThemeBackground(hdc, TF_THEME_RADIOBUTTON, state, rc, rc, kWholeClip, kFullAlpha); });
}

void TFCtrlDrawService::GetCheckBoxSize(HDC hdc, int state, SIZE* out) {
    withTheme(button_, [&] { GetThemePartSize(hdc, TF_THEME_CHECKBOX, state, nullptr, ZV_TS_TRUE, out); });
}

void TFCtrlDrawService::DrawCheckBox(HDC hdc, int state, const RECT* rc) {
    withTheme(button_, [&] { DrawThemeBackground(hdc, TF_THEME_CHECKBOX, state, rc, rc, kWholeClip, kFullAlpha); });
}

void TFCtrlDrawService::DrawDropDownButton(HDC hdc, int state, const RECT* rc) {
    withTheme(combobox_,
              [&] { DrawThemeBackground(hdc, TF_THEME_DROPDOWN, state, rc, rc, kWholeClip, kFullAlpha); });
}

void TFCtrlDrawService::DrawGroupBox(HDC hdc, int state, const RECT* rc) {
    withTheme(button_, [&] { DrawThemeBackground(hdc, TF_THEME_GROUPBOX, state, rc, rc, kWholeClip, kFullAlpha); });
}

void TFCtrlDrawService::GetGroupBoxContentRect(HDC hdc, int state, const RECT* rc, RECT* out) {
    withTheme(button_, [&] {
        // Grows the content by a pixel on each side: 10,10,90,50 becomes 9,9,91,51.
        if (GetThemeBackgroundContentRect(hdc, TF_THEME_GROUPBOX, state, rc, out) == 0) InflateRect(out, 1, 1);
    });
}

void TFCtrlDrawService::GetGroupBoxTextColor(int state, COLORREF* out) {
    withTheme(button_, [&] { GetThemeColor(TF_THEME_GROUPBOX, state, ZV_TMT_TEXTCOLOR, out); });
}

void TFCtrlDrawService::GetEditContentRect(HDC hdc, int state, const RECT* rc, RECT* out) {
    withTheme(edit_, [&] { GetThemeBackgroundContentRect(hdc, TF_THEME_EDIT, state, rc, out); });
}

void TFCtrlDrawService::DrawEdit(HDC hdc, int state, const RECT* rc) {
    withTheme(edit_, [&] { DrawThemeBackground(hdc, TF_THEME_EDIT, state, rc, rc, kWholeClip, kFullAlpha); });
}

void TFCtrlDrawService::OnThemeChanged(UINT message, WPARAM, LPARAM) {
    if (message != WM_THEMECHANGED) return;
    // Closing comes first because openClasses overwrites the members, and the old handles would be
    // lost.
    closeClasses();
    openClasses();
    InvalidateRect(window_, nullptr, TRUE);
}
