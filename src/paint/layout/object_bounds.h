/*
 * Where the layout finds an object's place in its record: the x, y, width and
 * height attributes and the border of the kinds whose records carry them. Each kind
 * keeps them at offsets of its own, so the layout asks here by kind.
 */
#pragma once

struct TFAttrValue;
struct TFObjectRecord;

struct TFObjectBounds {
    TFAttrValue* x = nullptr;
    TFAttrValue* y = nullptr;
    TFAttrValue* width = nullptr;
    TFAttrValue* height = nullptr;
    TFAttrValue* border = nullptr;   // null for kinds without a border
};

// Where the place attributes stand in the object's record, to replace them: for a line
// its two end points (x and y the first, width and height the second).
struct TFObjectBoundSlots {
    TFAttrValue** x = nullptr;
    TFAttrValue** y = nullptr;
    TFAttrValue** width = nullptr;
    TFAttrValue** height = nullptr;
    bool line = false;
};
// False for a kind whose record has none known here.
bool tfObjectBoundSlots(TFObjectRecord* object, TFObjectBoundSlots* slots);

// Fills the bounds of the object; false for a kind whose record has none known here.
bool tfObjectBounds(const TFObjectRecord* object, TFObjectBounds* bounds);
