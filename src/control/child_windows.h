/*
 * The control's two child window classes: "zvtfst110", a static that shows the value
 * of a drop-down list column, opens and closes its list on a click and selects
 * entries by typing, and "zvtflb110", a light owner-drawn list of texts that scrolls
 * itself, tracks the mouse while the button is held and reports the choice to the
 * control. Their window procedures are the exported tfWinProcStatic and
 * tfWinProcListbox (tf_window.h); each window's first extra word holds its object.
 */
#pragma once
#include <cstdint>

// The list's messages (first parameter W, second L; indexes from 0).
enum : uint32_t {
    TF_LB_ADD = 0x401,            // adds text L at the end: its index
    TF_LB_FIND_EXACT = 0x402,     // the first entry from W equal to L, or -1
    TF_LB_COUNT = 0x403,
    TF_LB_SELECTED = 0x404,       // the selected index, or -1
    TF_LB_SELECTED_TEXT = 0x405,  // the selected text into buffer L of W characters: its length, or -1
    TF_LB_CLEAR = 0x406,
    TF_LB_SELECT = 0x407,         // selects W (-1: none, scrolled to the top): 0, or -1 beyond the count
    TF_LB_SORT = 0x408,
    TF_LB_NEXT_INITIAL = 0x409,   // the next entry after the selected one beginning with character W
    TF_LB_FIND_PREFIX = 0x40A,    // the first entry from W beginning with L; selected when equal to it
    TF_LB_SHOW = 0x40B,           // scrolls W into view (-1: the top, no selection)
    TF_LB_NEXT_PREFIX = 0x40C,    // the next entry after the selected one beginning with L
};

// The static's messages.
enum : uint32_t {
    TF_ST_SET_LIST = 0x401,       // the list window W; L nonzero: a drop-down child report
    TF_ST_SHOW = 0x402,           // shows (W nonzero) or hides the record's current static
    TF_ST_RIGHT_TO_LEFT = 0x403,  // the right-to-left flag L
};
