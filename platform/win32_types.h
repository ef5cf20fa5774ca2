/*
 * The Win32 scalar and handle types, and the constants the engine passes as raw
 * numbers, for the platform layer that stands in for USER, GDI and KERNEL.
 */
#pragma once
#include <cstdint>

using BOOL = int;
using UINT = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONG = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;

// The incomplete struct tags give each handle kind a pointer type of its own, so passing an HDC
// where an HWND is wanted fails to compile.
struct HWND__;
using HWND = HWND__*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Message-box styles and answers.
enum : UINT {
    // Each group of styles has its own hex digit, so a mask picks out one choice: 0x124 is
    // MB_YESNO with MB_ICONQUESTION and MB_DEFBUTTON2, and 0x124 & MB_TYPEMASK gives 4.
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONASTERISK = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200, MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0000, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

using HANDLE = void*;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using ATOM = uint16_t;
using SHORT = int16_t;
using UCHAR = uint8_t;

struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HMENU__;
using HMENU = HMENU__*;
struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
// GDI object handles share one space; the kinds are told apart by the object.
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);

struct POINT { LONG x, y; };
struct SIZE { LONG cx, cy; };
// Half-open: right and bottom lie just outside, so the width is right - left.
struct RECT { LONG left, top, right, bottom; };

constexpr WORD LOWORD(uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
// The cast through SHORT restores the sign: a low word of 0xFFFF reads as -1, not 65535.
constexpr int GET_X_LPARAM(LPARAM l) { return int(SHORT(LOWORD(uintptr_t(l)))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return int(SHORT(HIWORD(uintptr_t(l)))); }
// Each half is cut to 16 bits first, so a negative low value cannot spill into the high word:
// MAKELPARAM(-1, 2) is 0x0002FFFF.
constexpr LPARAM MAKELPARAM(int lo, int hi) { return LPARAM(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16)); }
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return WPARAM(DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16)); }
// Red sits in the lowest byte: RGB(1, 2, 3) is 0x030201.
constexpr COLORREF RGB(int r, int g, int b) { return COLORREF(BYTE(r) | (BYTE(g) << 8) | (BYTE(b) << 16)); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE(c >> 16); }
