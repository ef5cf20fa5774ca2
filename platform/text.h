/*
 * Fonts and text of the platform layer: logical fonts resolved through
 * fontconfig with a substitution table for the faces reports name, metrics
 * from FreeType with whole-pixel advances, and text drawn by cairo into the
 * DC's pixels with fixed grey antialiasing, so the same text gives the same
 * pixels on every run.
 */
#pragma once
#include <string>
#include <vector>
#include "platform/win32_types.h"

enum : int { LF_FACESIZE = 32 };

struct LOGFONTW {
    LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
        lfPitchAndFamily;
    char16_t lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
    LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth,
        tmMaxCharWidth, tmWeight, tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
    char16_t tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
    BYTE tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};

struct DRAWTEXTPARAMS {
    UINT cbSize;
    int iTabLength, iLeftMargin, iRightMargin;
    UINT uiLengthDrawn;
};

enum : int { FW_DONTCARE = 0, FW_EXTRALIGHT = 200, FW_NORMAL = 400, FW_MEDIUM = 500, FW_SEMIBOLD = 600, FW_BOLD = 700 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2 };
enum : BYTE {
    DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2,
    FF_DONTCARE = 0, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50,
};
enum : BYTE { TMPF_FIXED_PITCH = 1, TMPF_VECTOR = 2, TMPF_TRUETYPE = 4 };
enum : UINT {
    TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
    TA_UPDATECP = 1, TA_NOUPDATECP = 0,
};
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum : UINT {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
    DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
    DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
    DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
    DT_WORD_ELLIPSIS = 0x40000, DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000,
};

// Fonts. lfHeight < 0 is the em height in pixels, > 0 the cell height, 0 a
// default of 16 pixels cell height. Faces without an installed family go
// through the substitution table (Tahoma, MS Sans Serif, Arial, Microsoft Sans
// Serif to DejaVu Sans; Times New Roman to DejaVu Serif; Courier New to DejaVu
// Sans Mono; Wingdings and Marlett to DejaVu Sans with their check-mark and
// arrow characters mapped to Unicode).
HFONT CreateFontIndirectW(const LOGFONTW* lf);
// The families of the fonts the machine has (its fontconfig set-up), each once,
// sorted without regard to case.
std::vector<std::u16string> pfFontFamilies();
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char16_t* face);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* out);
int GetTextFaceW(HDC hdc, int size, char16_t* out);
BOOL GetTextExtentPoint32W(HDC hdc, const char16_t* text, int count, SIZE* out);
// Fits as many characters as `maxExtent` allows (when `fit` is given) and
// fills the cumulative extents `dx` (may be null).
BOOL GetTextExtentExPointW(HDC hdc, const char16_t* text, int count, int maxExtent, int* fit, int* dx, SIZE* out);
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
BOOL TextOutW(HDC hdc, int x, int y, const char16_t* text, int count);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rc, const char16_t* text, UINT count,
                 const int* dx);
// Answers the height of the text drawn (measured with DT_CALCRECT), 0 on failure.
// A count of -1 means a terminated text. DT_END_ELLIPSIS shortens a line
// that does not fit at its end, DT_PATH_ELLIPSIS in its middle, keeping the
// part from the last "\\" or "/" on. DT_MODIFYSTRING is honoured by
// DrawTextExW only (DrawTextW's text is constant): a one-line text that was
// shortened is written back, terminated, into `text`, which must have room for
// count + 4 characters. DT_RTLREADING right-aligns the lines (unless
// DT_CENTER); characters keep their stored order.
int DrawTextW(HDC hdc, const char16_t* text, int count, RECT* rc, UINT format);
int DrawTextExW(HDC hdc, char16_t* text, int count, RECT* rc, UINT format, DRAWTEXTPARAMS* params);

// The font file a logical font resolves to (for tests and diagnostics); empty
// when none.
const char* pfFontFile(HFONT font);
