/*
 * The painters of the edit styles that are drawn as they look, not as text: check
 * boxes, radio buttons and drop-downs (list boxes and child reports). Each holds only
 * its report object; the column visit paints items through PaintColumn, and the
 * control reaches the in-place operations through the paint service's face.
 */
#pragma once
#include <cstdint>

#include "platform/win32_types.h"

class TFTabulaform;
struct TFColumnRecord;
struct TFObjectRecord;
struct TFPaintContext;

class TFCheckBoxPainter {
public:
    explicit TFCheckBoxPainter(TFTabulaform* report) : report_(report) {}
    int ToggleCheckBox(int32_t x, int32_t y);
    int GetCheckBoxTextRect(int32_t row, int32_t columnIndex, RECT* rect);
    // rect: the item rectangle in, the glyph rectangle out.
    void InvalidateCheckBoxFocus(RECT* rect, TFObjectRecord* item, bool invalidate);
    void PaintColumn(TFPaintContext* context, int32_t row, TFColumnRecord* item, const RECT& rect);
    // state: 0 on, 1 off, 2 other.
    void DrawGlyph(HDC dc, uint32_t styleFlags, int32_t state, int32_t size, const RECT& rect, COLORREF frame,
                   COLORREF fill, bool hot);

private:
    TFTabulaform* report_;
};

class TFRadioButtonPainter {
public:
    explicit TFRadioButtonPainter(TFTabulaform* report) : report_(report) {}
    int SelectRadioButton(int32_t xOrCode, int32_t yOrIndex);
    int GetRadioButtonRect(int32_t row, int32_t columnIndex, RECT* rect);
    void InvalidateRadioFocus(const RECT& rect, TFObjectRecord* item, bool invalidate);
    void PaintColumn(TFPaintContext* context, int32_t row, TFColumnRecord* item, const RECT& rect);
    void DrawGlyph(HDC dc, uint32_t styleFlags, bool checked, int32_t size, const RECT& rect, COLORREF frame,
                   COLORREF fill, bool hot);

private:
    TFTabulaform* report_;
};

// What GetButtonMetrics answers for an item.
struct TFDropDownButtonMetrics {
    int32_t width;        // SM_CXVSCROLL scaled, at least 1
    int32_t height;       // the item's height less 2, at least 1
    int32_t bevel;        // 2 scaled, less when it would leave no face
    SIZE arrowArea;       // the button less twice the bevel
};

class TFDropDownPainter {
public:
    explicit TFDropDownPainter(TFTabulaform* report) : report_(report) {}
    int OpenDropDown(int32_t x, int32_t y);
    int GetDropDownTextRect(int32_t row, int32_t columnIndex, RECT* rect, int32_t minimumHeight);
    void InvalidateClientRect(const RECT* rect);
    void PositionDropDownList(int32_t columnIndex, const RECT& itemRect, int32_t listHeight, int32_t minimumWidth);
    // code 64 shows, anything else hides.
    void ShowDropDownList(HWND list, HWND owner, int32_t code);
    void PlaceDropDownList(int32_t minimumWidth);
    void PaintColumn(TFPaintContext* context, int32_t row, TFColumnRecord* item, const RECT& rect);
    // The button at the item's right (left for a right-aligned object).
    void DrawButton(TFPaintContext* context, TFColumnRecord* item, const RECT& itemRect, uint32_t styleFlags,
                    COLORREF fill, bool highlighted, bool hot);
    TFDropDownButtonMetrics GetButtonMetrics(const RECT& itemRect);

private:
    TFTabulaform* report_;
};
