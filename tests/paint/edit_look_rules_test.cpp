// The rules behind the edit-style looks: check-box states and toggles, the radio
// layout and its selection codes, the drop-down button and list geometry, and the
// text drawing flags of the text-showing objects, the glyph and text places of a
// check box or radio entry, and a button's built-in pictures.
#include <gtest/gtest.h>

#include <array>

#include "host/shr/draw_text.h"
#include "objects/edit_style.h"
#include "paint/check_box_values.h"
#include "paint/drop_down_geometry.h"
#include "paint/glyph_item_layout.h"
#include "paint/radio_layout.h"
#include "paint/text_flags.h"

namespace {

TFCheckboxRecord settings(const char16_t* on, const char16_t* off, const char16_t* other) {
    return TFCheckboxRecord{const_cast<char16_t*>(u"Text"), const_cast<char16_t*>(on), const_cast<char16_t*>(off),
                            const_cast<char16_t*>(other)};
}

TEST(CheckBoxValues, StatesCompareExactlyInOrder) {
    const TFCheckboxRecord full = settings(u"Y", u"N", u"?");
    const TFCheckboxRecord noOff = settings(u"Y", nullptr, nullptr);
    const struct {
        const TFCheckboxRecord* s;
        const char16_t* value;
        TFCheckBoxState state;
    } cases[] = {
        {&full, u"Y", TF_CHECK_ON},   {&full, u"N", TF_CHECK_OFF}, {&full, u"?", TF_CHECK_OTHER},
        {&full, u"y", TF_CHECK_OFF},  // no exact match: off, since an off value exists
        {&noOff, u"x", TF_CHECK_ON},  // without an off value a stray value paints on
    };
    for (const auto& c : cases)
        EXPECT_EQ(tfCheckBoxState(*c.s, c.value), c.state) << std::string(c.value, c.value + 1);
}

TEST(CheckBoxValues, ToggleCyclesIgnoringCase) {
    const TFCheckboxRecord withOther = settings(u"y", u"n", u"?");
    const TFCheckboxRecord twoWay = settings(u"y", u"n", nullptr);
    // on -> off -> other -> on.
    EXPECT_EQ(tfCheckBoxToggled(withOther, u"y"), u"n");
    EXPECT_EQ(tfCheckBoxToggled(withOther, u"n"), u"?");
    EXPECT_EQ(tfCheckBoxToggled(withOther, u"?"), u"y");
    // "Y" is on when toggling (case ignored) though it paints as off.
    EXPECT_EQ(tfCheckBoxToggled(withOther, u"Y"), u"n");
    EXPECT_EQ(tfCheckBoxState(withOther, u"Y"), TF_CHECK_OFF);
    // Off without an other value goes back to on; a stray value becomes on.
    EXPECT_EQ(tfCheckBoxToggled(twoWay, u"N"), u"y");
    EXPECT_EQ(tfCheckBoxToggled(twoWay, u"maybe"), u"y");
    // On without an off value has nothing to become.
    EXPECT_FALSE(tfCheckBoxToggled(settings(u"y", nullptr, nullptr), u"y").has_value());
}

TEST(RadioLayout, FillsColumnByColumn) {
    const TFRadioLayout five(5, 2, RECT{10, 20, 110, 80});
    EXPECT_EQ(five.rows(), 3);
    const struct {
        int index;
        RECT cell;
    } cells[] = {
        {0, {10, 20, 60, 40}}, {2, {10, 60, 60, 80}}, {3, {60, 20, 110, 40}}, {4, {60, 40, 110, 60}},
    };
    for (const auto& c : cells) {
        const RECT r = five.Cell(c.index);
        EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}),
                  (std::array<LONG, 4>{c.cell.left, c.cell.top, c.cell.right, c.cell.bottom}))
            << "entry " << c.index;
    }
    EXPECT_EQ(five.EntryAt(65, 45), 4);
    EXPECT_EQ(five.EntryAt(15, 65), 2);
}

TEST(RadioLayout, ColumnCountBelowOneIsOneColumn) {
    for (int columns : {0, -3}) {
        const TFRadioLayout layout(4, columns, RECT{0, 0, 40, 40});
        EXPECT_EQ(layout.columns(), 1);
        EXPECT_EQ(layout.rows(), 4);
        EXPECT_EQ(layout.Cell(3).top, 30);
        EXPECT_EQ(layout.Cell(3).right, 40);
    }
    // An item too small for its cells answers nothing.
    const TFRadioLayout flat(4, 1, RECT{0, 0, 40, 3});
    EXPECT_FALSE(flat.usable());
    EXPECT_EQ(tfRadioSelection(flat, 0, TF_RADIO_NEXT, TF_RADIO_NEXT), -1);
}

TEST(RadioLayout, SelectionCodes) {
    const TFRadioLayout layout(5, 2, RECT{0, 0, 100, 60});
    const struct {
        int selected, x, y, answer;
    } cases[] = {
        {4, TF_RADIO_NEXT, TF_RADIO_NEXT, -1},           // after the last: nothing
        {-1, TF_RADIO_NEXT, TF_RADIO_NEXT, 0},           // none selected: the first
        {2, TF_RADIO_NEXT, TF_RADIO_NEXT, 3},
        {0, TF_RADIO_PREVIOUS, TF_RADIO_PREVIOUS, -1},   // before the first: nothing
        {-1, TF_RADIO_PREVIOUS, TF_RADIO_PREVIOUS, 0},
        {1, TF_RADIO_INDEX, 4, 4},
        {1, TF_RADIO_INDEX, 5, -1},                      // outside the table
        {1, TF_RADIO_INDEX, 1, -1},                      // the selected one
        {0, 55, 25, 4},                                  // a point in the second column
        {0, 55, 45, -1},                                 // the empty cell under the last entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(tfRadioSelection(layout, c.selected, c.x, c.y), c.answer)
            << c.selected << " (" << c.x << ", " << c.y << ")";
}

TEST(DropDownGeometry, ButtonAndBevel) {
    const TFDropDownButtonMetrics m = tfDropDownButtonMetrics(16, 2, 22);
    EXPECT_EQ(m.width, 16);
    EXPECT_EQ(m.height, 20);
    EXPECT_EQ(m.bevel, 2);
    EXPECT_EQ(m.arrowArea.cx, 12);
    EXPECT_EQ(m.arrowArea.cy, 16);
    // A bevel that would leave no face shrinks.
    const TFDropDownButtonMetrics low = tfDropDownButtonMetrics(16, 2, 5);
    EXPECT_EQ(low.height, 3);
    EXPECT_EQ(low.bevel, 1);
    EXPECT_EQ(tfDropDownButtonMetrics(0, 0, 0).width, 1);
    EXPECT_EQ(tfDropDownButtonMetrics(0, 0, 0).height, 1);
    const RECT item{100, 10, 200, 32};
    EXPECT_EQ(tfDropDownButtonRect(item, m, false, false).left, 184);
    EXPECT_EQ(tfDropDownButtonRect(item, m, false, false).right, 200);
    EXPECT_EQ(tfDropDownButtonRect(item, m, true, false).left, 100);
}

// The list of an owner window opens 1 below it, or above it near the bottom.
TEST(DropDownGeometry, ListOpensAboveNearTheBottom) {
    const RECT work{0, 0, 1024, 768};
    const RECT high{100, 100, 200, 120};
    const RECT low{100, 700, 200, 720};
    EXPECT_EQ(tfDropDownListTop(high, 150, work), 121);
    EXPECT_EQ(tfDropDownListTop(low, 150, work), 549);
    EXPECT_EQ(tfDropDownListTop(RECT{0, 60, 10, 740}, 150, work), 0);
}

TEST(TextFlags, AlignmentAndSingleLine) {
    const struct {
        TFTextSource source;
        int alignment, height;
        bool printing, definition;
        UINT flags;
    } cases[] = {
        {TFTextSource::Text, 0, 30, false, false, DT_WORDBREAK},
        {TFTextSource::Text, 1, 30, false, false, DT_WORDBREAK | DT_RIGHT},
        {TFTextSource::Text, 2, 29, false, false, DT_SINGLELINE | DT_CENTER},          // 29 < 20 + 10
        {TFTextSource::Text, 0, 29, true, false, DT_SINGLELINE | DT_VCENTER},          // centred on paper
        {TFTextSource::Text, 3, 60, false, false, UINT(DT_WORDBREAK) | ZV_DT_JUSTIFY},
        {TFTextSource::Compute, 7, 60, false, false, DT_WORDBREAK | DT_NOPREFIX},      // unknown: left
        {TFTextSource::Compute, 1, 60, false, true, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT},
        {TFTextSource::Column, 1, 60, false, true, DT_SINGLELINE | DT_NOPREFIX},       // definition: left
    };
    for (const auto& c : cases) {
        TFTextFlagInput in;
        in.source = c.source;
        in.alignment = c.alignment;
        in.boxHeight = c.height;
        in.lineHeight = 20;
        in.printing = c.printing;
        in.definitionDisplay = c.definition;
        EXPECT_EQ(tfTextDrawFlags(in), c.flags) << int(c.source) << " " << c.alignment << " " << c.height;
    }
}

TEST(TextFlags, ColumnBaseFlagsFollowTheEditStyle) {
    const uint32_t autoHScroll[] = {TF_STYLE_EDIT | (1u << 27), TF_STYLE_INKEDIT | (1u << 27),
                                    TF_STYLE_DDLB | (1u << 29), TF_STYLE_DDTF | (1u << 30)};
    for (uint32_t style : autoHScroll) {
        EXPECT_EQ(tfColumnBaseFlags(style, false, false), UINT(DT_NOPREFIX)) << style;
        EXPECT_EQ(tfColumnBaseFlags(style, true, false), UINT(DT_NOPREFIX | DT_WORDBREAK)) << style;
    }
    // The bit of another style's option does not scroll an edit mask.
    EXPECT_EQ(tfColumnBaseFlags(TF_STYLE_EDITMASK | (1u << 27), false, true),
              UINT(DT_NOPREFIX | DT_WORDBREAK | DT_EXTERNALLEADING));
}

TEST(TextFlags, ButtonCaption) {
    EXPECT_EQ(tfButtonCaptionFlags(0, 0), UINT(DT_CENTER | DT_SINGLELINE | DT_VCENTER));
    EXPECT_EQ(tfButtonCaptionFlags(1, 1), UINT(DT_LEFT | DT_SINGLELINE | DT_TOP));
    EXPECT_EQ(tfButtonCaptionFlags(2, 2), UINT(DT_RIGHT | DT_SINGLELINE | DT_BOTTOM));
    EXPECT_EQ(tfButtonCaptionFlags(9, 3), UINT(DT_CENTER | DT_WORDBREAK));
    EXPECT_EQ(tfButtonCaptionFlags(0, 9), tfButtonCaptionFlags(0, 0));
}

std::array<LONG, 4> edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(GlyphItemLayout, GlyphAndTextPlaces) {
    TFGlyphItemInput in;
    in.item = RECT{100, 10, 300, 40};
    in.glyphSize = 13;
    in.textWidth = 50;
    in.lineHeight = 16;
    const struct {
        bool leftText, rightAligned, centre;
        std::array<LONG, 4> glyph, text;
    } cases[] = {
        {false, false, false, {100, 18, 113, 31}, {119, 17, 169, 33}},
        {true, false, false, {287, 18, 300, 31}, {231, 17, 281, 33}},
        {false, true, false, {100, 18, 113, 31}, {250, 17, 300, 33}},
        {true, true, false, {287, 18, 300, 31}, {224, 17, 274, 33}},
        {false, false, true, {193, 18, 206, 31}, {119, 17, 169, 33}},
    };
    for (const auto& c : cases) {
        in.leftText = c.leftText;
        in.rightAligned = c.rightAligned;
        in.centreGlyph = c.centre;
        const TFGlyphItemLayout out = tfLayOutGlyphItem(in);
        EXPECT_EQ(edges(out.glyph), c.glyph) << c.leftText << c.rightAligned << c.centre;
        EXPECT_EQ(edges(out.text), c.text) << c.leftText << c.rightAligned << c.centre;
    }
    // A text wider than the item is held inside it.
    in = TFGlyphItemInput{RECT{0, 0, 60, 20}, 13, 500, 16};
    EXPECT_EQ(tfLayOutGlyphItem(in).text.right, 60);
}

TEST(ButtonDefaultPicture, ByAction) {
    const struct {
        int action, resource;
    } cases[] = {{0, 0}, {1, 200}, {2, 200}, {3, 201}, {5, 203}, {20, 218}, {21, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(tfButtonDefaultPicture(c.action), c.resource) << c.action;
}

} // namespace
