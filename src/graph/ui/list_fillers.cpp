/*
 * The enumeration boxes of the graph pages (list_fillers.h).
 */
#include "graph/ui/list_fillers.h"

#include <initializer_list>

#include "graph/ui/enum_names.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// Fills combo and list boxes with the names of enumeration values. The public fillers differ only
// in the enumeration and the order of values they hand to fill, which picks the message pair for
// the kind of box, empties it and adds the names one by one. The values themselves are not stored
// with the entries, so a choice has to be read back by its name or its position.
void fill(HWND box, BGRBoxKind kind, BGREnum names, std::initializer_list<int32_t> values) {
    const bool list = kind == BGRBoxKind::List;
    const UINT reset = list ? UINT(LB_RESETCONTENT) : UINT(CB_RESETCONTENT);
    const UINT add = list ? UINT(LB_ADDSTRING) : UINT(CB_ADDSTRING);
    SendMessageW(box, reset, 0, 0);
    for (int32_t v : values) {
        const char16_t* name = BGREnumName(names, v);
        SendMessageW(box, add, 0, reinterpret_cast<LPARAM>(name ? name : u""));
    }
}

} // namespace

void BGRFillDataTypes(HWND box, bool withStrings) {
    // Position and value differ: value 3 comes last, at position 4 with strings and at position 3
    // without.
    if (withStrings) fill(box, BGRBoxKind::Combo, BGREnum::DataType, {1, 2, 4, 5, 3});
    else fill(box, BGRBoxKind::Combo, BGREnum::DataType, {2, 4, 5, 3});
}

void BGRFillTextObjects(HWND box, BGRBoxKind kind, bool pie) {
    if (pie) fill(box, kind, BGREnum::TextObject, {1, 8, 9});
    else fill(box, kind, BGREnum::TextObject, {1, 8, 2, 3, 4, 5, 6, 7});
}

void BGRFillLegendPositions(HWND box) { fill(box, BGRBoxKind::Combo, BGREnum::LegendPosition, {0, 4, 3, 1, 2}); }

int32_t BGRFillScaleTypes(HWND box, bool pie) {
    if (pie) {
        fill(box, BGRBoxKind::Combo, BGREnum::ScaleType, {0});
        return 0;
    }
    fill(box, BGRBoxKind::Combo, BGREnum::ScaleType, {0, 1, 2});
    // The answer is a value of the list just filled, here also its position; nothing is selected
    // in the box itself.
    return 1;
}

void BGRFillTicStyles(HWND box) { fill(box, BGRBoxKind::Combo, BGREnum::TicStyle, {0, 2, 1, 3}); }

void BGRFillScaleValue(HWND box, int32_t graphType) {
    // Types not named below keep 0, so the box holds exactly one entry for whatever type comes in.
    int32_t value = 0;
    if (graphType == 4 || graphType == 5 || graphType == 9 || graphType == 10) value = 1;
    else if (graphType == 12 || graphType == 14) value = 2;
    fill(box, BGRBoxKind::Combo, BGREnum::ScaleValue, {value});
}

void BGRFillSorts(HWND box) { fill(box, BGRBoxKind::Combo, BGREnum::Sort, {0, 1, 2}); }

void BGRFillFontStyles(HWND box, BGRBoxKind kind) { fill(box, kind, BGREnum::FontStyle, {0, 1, 2, 3}); }

void BGRFillRoundToUnits(HWND box, int32_t dataType) {
    switch (dataType) {
    case 1: fill(box, BGRBoxKind::Combo, BGREnum::RoundToUnit, {9}); break;
    case 2: fill(box, BGRBoxKind::Combo, BGREnum::RoundToUnit, {8}); break;
    case 4: fill(box, BGRBoxKind::Combo, BGREnum::RoundToUnit, {1, 2, 3, 0}); break;
    case 5: fill(box, BGRBoxKind::Combo, BGREnum::RoundToUnit, {4, 5, 6, 7, 0}); break;
    default: fill(box, BGRBoxKind::Combo, BGREnum::RoundToUnit, {1, 2, 3, 4, 5, 6, 7, 0}); break;
    }
    const LRESULT count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    // The last entry is the one to select: data type 4 fills four entries, so position 3, unit 0,
    // is chosen. For types 1 and 2 the only entry is at position 0.
    SendMessageW(box, CB_SETCURSEL, WPARAM(count - 1), 0);
    EnableWindow(box, dataType == 1 || dataType == 2 ? FALSE : TRUE);
}
