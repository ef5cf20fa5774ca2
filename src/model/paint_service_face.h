/*
 * The primary face of a report's paint service: what painting, the control and the
 * edit styles ask of it besides the walk over the bands (the service's visitor face).
 * The report object holds its service through this face and destroys it with
 * itself; the paint layer makes the service (paint/paint_service.h). Slots are in
 * their fixed order.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class ITFVisitor;
struct LOGFONTW;
struct TFBackgroundRun;
struct TFFontRecord;
struct TFObjectRecord;
struct TFPaintContext;

class ITFPaintService {
public:
    virtual ITFVisitor* GetVisitor() = 0;                                            //  0
    // Destroys and frees the service.
    virtual void Destroy() = 0;                                                      //  1
    // Installs a context (null: none) and answers the one installed before.
    virtual TFPaintContext* SetPaintContext(TFPaintContext* context) = 0;            //  2
    // The focus indicator of the current row.
    virtual void PaintRowFocusIndicator() = 0;                                       //  3
    // Deletes the cached GDI objects; with keep the screen and measuring fonts stay.
    virtual void ReleaseGdiCache(bool keep) = 0;                                     //  4
    // Background mode and colour from the attribute pair, evaluated for the current row.
    virtual void SetBackground(const TFBackgroundRun& background, TFPaintContext* context) = 0;   //  5
    // Resolves the font of the attribute object and selects it (measureOnly: the
    // measuring font, selected only for the call; unshared: an entry of its own).
    virtual void SelectFont(TFFontRecord* font, TFPaintContext* context, bool measureOnly,
                            int16_t unshared) = 0;                                   //  6
    // Fills the logical font for the current row; nonzero when an attribute is an expression.
    virtual int BuildLogFont(TFFontRecord* font, LOGFONTW* out, HDC dc) = 0;        //  7
    virtual void SetTextColor(int32_t color, TFPaintContext* context) = 0;           //  8
    // Every band deletes its clip regions.
    virtual void FreeBandGdiObjects() = 0;                                           //  9
    // Lays out the band rectangles for a client size.
    virtual void SetViewSize(int16_t width, int16_t height) = 0;                     // 10
    // The edit-style painters' operations on the current item (x, y: -1, -1 for the keyboard).
    virtual int ToggleCheckBox(int32_t x, int32_t y) = 0;                            // 11
    virtual int GetCheckBoxTextRect(int32_t row, int32_t columnIndex, RECT* rect) = 0;   // 12
    // rect: the item rectangle in, the glyph rectangle out.
    virtual void InvalidateCheckBoxFocus(RECT* rect, TFObjectRecord* item, bool invalidate) = 0;   // 13
    virtual int OpenDropDown(int32_t x, int32_t y) = 0;                              // 14
    virtual int GetDropDownTextRect(int32_t row, int32_t columnIndex, RECT* rect, int32_t minimumHeight) = 0;   // 15
    // Invalidates the client rectangle with erasing through the screen renderer.
    virtual void InvalidateClientRect(const RECT* rect) = 0;                         // 16
    virtual void PositionDropDownList(int32_t columnIndex, const RECT& itemRect, int32_t listHeight,
                                      int32_t minimumWidth) = 0;                     // 17
    // code 64 shows, anything else hides.
    virtual void ShowDropDownList(HWND list, HWND owner, int32_t code) = 0;          // 18
    virtual void PlaceDropDownList(int32_t minimumWidth) = 0;                        // 19
    // (x, y) a point, or (-1, -1) previous, (-2, -2) next, (-3, k) entry k.
    virtual int SelectRadioButton(int32_t xOrCode, int32_t yOrIndex) = 0;            // 20
    virtual int GetRadioButtonRect(int32_t row, int32_t columnIndex, RECT* rect) = 0;    // 21
    virtual void InvalidateRadioFocus(const RECT& rect, TFObjectRecord* item, bool invalidate) = 0;   // 22
    // The border of the style round the rectangle; with a clip rectangle only what
    // lies outside it.
    virtual void DrawBorder(TFPaintContext* context, TFObjectRecord* object, const RECT& rect, int32_t style,
                            const RECT* clip) = 0;                                   // 23
    // A graded frame between the outer and inner rectangles; colours: top-left outer,
    // top-left inner, bottom-right inner, bottom-right outer.
    virtual void DrawBevel(HDC dc, int32_t ringWidth, const RECT& outer, const RECT& inner, const RECT* clip,
                           const COLORREF colours[4]) = 0;                           // 24
    // The rectangle grown by the border widths of the style (each edge held to 16 bits).
    virtual void InflateByBorder(int32_t style, const RECT& in, RECT* out) = 0;     // 25
    // {left, top, right, bottom} widths of the style; a size given is scaled in place.
    virtual void GetBorderWidths(int32_t style, int32_t widths[4], SIZE* size) = 0;  // 26

protected:
    ~ITFPaintService() = default;
};
