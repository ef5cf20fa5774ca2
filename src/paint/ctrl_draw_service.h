/*
 * Themed drawing of the controls a report shows (push buttons, check boxes,
 * radio buttons, drop-down buttons, group boxes and edit frames). One service
 * per control window, owned by the screen renderer and made only while the
 * host has visual styles on and the three theme classes the report needs
 * ("Button", "Combobox", "Edit") open; the painters draw classically when
 * there is none. The hot members tell the painters which item the mouse is
 * over, so that they draw it in the theme's hot state.
 */
#pragma once
#include <cstdint>

#include "host/shr/theme_help.h"

struct TFObjectRecord;

// Part codes of the theme classes the report uses.
enum : int {
    TF_THEME_PUSHBUTTON = 1, TF_THEME_RADIOBUTTON = 2, TF_THEME_CHECKBOX = 3, TF_THEME_GROUPBOX = 4,
    TF_THEME_DROPDOWN = 1, TF_THEME_EDIT = 1,
};

class TFCtrlDrawService : public ZVXPThemeHelp {
public:
    // Opens the three classes for the window; a class that does not open keeps
    // an empty handle (tfOpenCtrlDrawService, paint/ctrl_draw.h, keeps only a
    // complete service).
    explicit TFCtrlDrawService(HWND window);
    ~TFCtrlDrawService() override;

    bool complete() const { return button_ && combobox_ && edit_; }

    void DrawPushButton(HDC hdc, int state, const RECT* rc);
    void GetPushButtonContentRect(HDC hdc, int state, const RECT* rc, RECT* out);
    void GetRadioButtonSize(HDC hdc, int state, SIZE* out);
    void DrawRadioButton(HDC hdc, int state, const RECT* rc);
    void GetCheckBoxSize(HDC hdc, int state, SIZE* out);
    void DrawCheckBox(HDC hdc, int state, const RECT* rc);
    void DrawDropDownButton(HDC hdc, int state, const RECT* rc);
    void DrawGroupBox(HDC hdc, int state, const RECT* rc);
    void GetGroupBoxContentRect(HDC hdc, int state, const RECT* rc, RECT* out);
    // The theme's group-box text colour; *out is left alone when the theme has none.
    void GetGroupBoxTextColor(int state, COLORREF* out);
    void GetEditContentRect(HDC hdc, int state, const RECT* rc, RECT* out);
    void DrawEdit(HDC hdc, int state, const RECT* rc);

    // A theme change (WM_THEMECHANGED; other messages are ignored): the classes
    // are closed and opened again and the whole window is invalidated, erased.
    void OnThemeChanged(UINT message, WPARAM wParam, LPARAM lParam);

    // The item under the mouse, written by the control's mouse handling.
    int32_t hotRow = -1;
    TFObjectRecord* hotObject = nullptr;
    int16_t hotEntry = -1;
    RECT hotRect{};
    int16_t hotPane = 0;

private:
    void openClasses();
    void closeClasses();
    // Attaches the class's handle for one call and takes it back after.
    template <typename Call> void withTheme(HTHEME theme, Call call);

    HWND window_;
    HTHEME button_ = nullptr;
    HTHEME combobox_ = nullptr;
    HTHEME edit_ = nullptr;
};
