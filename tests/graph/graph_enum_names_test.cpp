/*
 * The names of the graph settings: names of values and values of names, the
 * validators, the boxes filled in their fixed orders, and the quote escape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/ui/enum_names.h"
#include "graph/ui/list_fillers.h"
#include "graph/ui/quote_escape.h"
#include "platform/controls.h"
#include "platform/message_loop.h"
#include "platform/window.h"

namespace {

// A value without a name gives a null pointer, which this turns into "(none)" so that it can stand
// in a table of expected texts. The lower case keeps it apart from "(None)", which is a real name,
// for instance of legend position 0.
std::u16string name(BGREnum kind, int32_t value) {
    const char16_t* n = BGREnumName(kind, value);
    return n ? n : u"(none)";
}

TEST(GraphEnumNames, NamesOfValues) {
    // Round-to units 0 and 9 share the name "Default", so a name does not always lead back to the
    // value it came from. The numbering also differs by kind: 0 is a named value for the sort and
    // the legend position, but not for the data type or the text object.
    const struct {
        BGREnum kind;
        int32_t value;
        const char16_t* name;
    } cases[] = {
        {BGREnum::RoundToUnit, 3, u"Days"},        {BGREnum::RoundToUnit, 9, u"Default"},
        {BGREnum::RoundToUnit, 10, u"(none)"},     {BGREnum::DataType, 3, u"DateTime"},
        {BGREnum::DataType, 0, u"(none)"},         {BGREnum::TextObject, 9, u"Pie Graph Labels"},
        {BGREnum::TextObject, 0, u"(none)"},       {BGREnum::LegendPosition, 4, u"Bottom"},
        {BGREnum::LegendPosition, 0, u"(None)"},   {BGREnum::ScaleType, 2, u"Log e"},
        {BGREnum::ScaleType, 88, u"(none)"},       {BGREnum::TicStyle, 3, u"Straddle"},
        {BGREnum::ScaleValue, 3, u"Cum Percent"},  {BGREnum::Sort, 0, u"Unsorted"},
        {BGREnum::FontStyle, 3, u"Bold Italic"},   {BGREnum::FontStyle, -1, u"(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(name(c.kind, c.value), c.name) << int(c.kind) << " " << c.value;
}

TEST(GraphEnumNames, ValuesOfNames) {
    const struct {
        BGREnum kind;
        const char16_t* name;
        int32_t value;
    } cases[] = {
        {BGREnum::RoundToUnit, u"Default", 0},   // the first of the two
        {BGREnum::RoundToUnit, u"Microseconds", 7},
        {BGREnum::RoundToUnit, u"Weeks", kBGRUndefined},
        {BGREnum::DataType, u"Time", 5},
        {BGREnum::DataType, u"time", kBGRUndefined},   // exact case
        {BGREnum::TextObject, u"Legend", 8},
        {BGREnum::TextObject, u"Graph", kBGRUndefined},
        {BGREnum::LegendPosition, u"Right", 2},
        {BGREnum::ScaleType, u"Log 10", 1},
        {BGREnum::TicStyle, u"(None)", 0},
        {BGREnum::ScaleValue, u"Percentage", 2},
        {BGREnum::Sort, u"Descending", 2},
        {BGREnum::FontStyle, u"Bold", 2},
        {BGREnum::FontStyle, nullptr, kBGRUndefined},
    };
    // The kind and the value are written out on a failure, since the rows share this one line.
    for (const auto& c : cases) EXPECT_EQ(BGREnumValue(c.kind, c.name), c.value) << int(c.kind) << " " << c.value;
}

TEST(GraphEnumNames, ValidatorsTurnForeignValuesIntoUndefined) {
    EXPECT_EQ(BGREnumValid(BGREnum::DataType, 5), 5);
    EXPECT_EQ(BGREnumValid(BGREnum::DataType, 0), kBGRUndefined);
    EXPECT_EQ(BGREnumValid(BGREnum::RoundToUnit, 9), 9);
    EXPECT_EQ(BGREnumValid(BGREnum::TicStyle, 4), kBGRUndefined);
    EXPECT_EQ(BGREnumValid(BGREnum::ScaleType, 3), kBGRUndefined);
    // Index 0 is valid here although text object 0 has no name, so this check cannot be replaced
    // by a look at the names.
    EXPECT_EQ(BGRValidTextIndex(0), 0);
    EXPECT_EQ(BGRValidTextIndex(10), kBGRUndefined);
    // The start value -7 is no data type, so it shows that a refused value leaves the output
    // untouched.
    int32_t out = -7;
    EXPECT_EQ(BGRValidDataType(6, &out), -1);
    EXPECT_EQ(out, -7);
    EXPECT_EQ(BGRValidDataType(4, &out), 0);
    EXPECT_EQ(out, 4);
}

// The two boxes are children of the popup, so the parent must be created first, and destroying it
// destroys them as well.
struct GraphListFillers : ::testing::Test {
    HWND parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    HWND combo = CreateWindowExW(0, u"combobox", u"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, parent, nullptr,
                                 nullptr, nullptr);
    HWND list = CreateWindowExW(0, u"listbox", u"", WS_CHILD, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    ~GraphListFillers() override { DestroyWindow(parent); }

    std::vector<std::u16string> entries(HWND box) {
        // Combo boxes and list boxes have separate messages for the same questions, so the handle
        // decides which set is sent. Any handle other than the list is taken for a combo box.
        const bool isList = box == list;
        std::vector<std::u16string> out;
        const UINT getCount = isList ? UINT(LB_GETCOUNT) : UINT(CB_GETCOUNT);
        const UINT getText = isList ? UINT(LB_GETTEXT) : UINT(CB_GETLBTEXT);
        const int count = int(SendMessageW(box, getCount, 0, 0));
        for (int i = 0; i < count; ++i) {
            // The messages that fetch a text are given no buffer size, so the buffer must be
            // longer than any entry a filler adds.
            char16_t text[128] = {};
            SendMessageW(box, getText, WPARAM(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    using Names = std::vector<std::u16string>;
};

TEST_F(GraphListFillers, EachBoxInItsOrderAfterWhatItHeld) {
    // The stray entry shows that a filler empties the box first. The calls below reuse the same
    // combo box, so each of them has to clear what the one before it left.
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"left over"));
    BGRFillLegendPositions(combo);
    // The order in the box is not the order of the values: "Bottom" is value 4 but stands second,
    // and "Right" is value 2 but stands last. A selected index therefore cannot be used as the
    // position; the text has to be looked up.
    EXPECT_EQ(entries(combo), (Names{u"(None)", u"Bottom", u"Top", u"Left", u"Right"}));
    BGRFillTicStyles(combo);
    EXPECT_EQ(entries(combo), (Names{u"(None)", u"Outside", u"Inside", u"Straddle"}));
    // The flag decides whether "String" is offered; the other four types keep their order either
    // way.
    BGRFillDataTypes(combo, true);
    EXPECT_EQ(entries(combo), (Names{u"String", u"Number", u"Date", u"Time", u"DateTime"}));
    BGRFillDataTypes(combo, false);
    EXPECT_EQ(entries(combo), (Names{u"Number", u"Date", u"Time", u"DateTime"}));
    BGRFillSorts(combo);
    EXPECT_EQ(entries(combo), (Names{u"Unsorted", u"Ascending", u"Descending"}));
    BGRFillFontStyles(list, BGRBoxKind::List);
    EXPECT_EQ(entries(list), (Names{u"Normal", u"Italic", u"Bold", u"Bold Italic"}));
}

TEST_F(GraphListFillers, TextObjectsOfPieAndOtherGraphs) {
    // The pie flag swaps the six axis texts for the pie labels, while "Title" and "Legend" stay in
    // both lists.
    BGRFillTextObjects(list, BGRBoxKind::List, true);
    EXPECT_EQ(entries(list), (Names{u"Title", u"Legend", u"Pie Graph Labels"}));
    BGRFillTextObjects(combo, BGRBoxKind::Combo, false);
    EXPECT_EQ(entries(combo), (Names{u"Title", u"Legend", u"Series Axis Label", u"Category Axis Label",
                                    u"Value Axis Label", u"Series Axis Text", u"Category Axis Text", u"Value Axis Text"}));
}

TEST_F(GraphListFillers, ScalesOfTheGraphType) {
    // The answer goes with the choice on offer: 0 when "Linear" is the only scale, 1 when the
    // logarithmic ones are there too.
    EXPECT_EQ(BGRFillScaleTypes(combo, true), 0);
    EXPECT_EQ(entries(combo), (Names{u"Linear"}));
    EXPECT_EQ(BGRFillScaleTypes(combo, false), 1);
    EXPECT_EQ(entries(combo), (Names{u"Linear", u"Log 10", u"Log e"}));
    const struct {
        int32_t type;
        const char16_t* value;
    } cases[] = {{4, u"Cumulative"}, {10, u"Cumulative"}, {12, u"Percentage"}, {14, u"Percentage"},
                 {6, u"Actual"},     {13, u"Actual"}};
    for (const auto& c : cases) {
        // The box gets a single entry that follows from the graph type, so there is nothing to
        // choose between.
        BGRFillScaleValue(combo, c.type);
        EXPECT_EQ(entries(combo), (Names{c.value})) << c.type;
    }
}

TEST_F(GraphListFillers, RoundToUnitsFollowTheAxisDataType) {
    const struct {
        int32_t type;
        Names units;
        bool enabled;
    } cases[] = {
        {1, {u"Default"}, false},
        {2, {u"Units"}, false},
        {4, {u"Years", u"Months", u"Days", u"Default"}, true},
        {5, {u"Hours", u"Minutes", u"Seconds", u"Microseconds", u"Default"}, true},
        {3, {u"Years", u"Months", u"Days", u"Hours", u"Minutes", u"Seconds", u"Microseconds", u"Default"}, true},
    };
    for (const auto& c : cases) {
        // The rows run on one combo box, and the first two leave it disabled. The filler must
        // therefore enable it again for the date types, not only disable it for the others.
        BGRFillRoundToUnits(combo, c.type);
        EXPECT_EQ(entries(combo), c.units) << c.type;
        // The last entry is the selected one: "Default" at index 3 of 4 for type 4, at index 4 of
        // 5 for type 5, and the lone "Units" at index 0 for type 2.
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), LRESULT(c.units.size() - 1)) << c.type;
        EXPECT_EQ(bool(IsWindowEnabled(combo)), c.enabled) << c.type;
    }
    // The chosen "Default" of a date axis reads back as unit 0.
    BGRFillRoundToUnits(combo, 4);
    char16_t chosen[32] = {};
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(SendMessageW(combo, CB_GETCURSEL, 0, 0)), reinterpret_cast<LPARAM>(chosen));
    EXPECT_EQ(BGREnumValue(BGREnum::RoundToUnit, chosen), 0);
}

TEST(GraphQuoteEscape, QuotesGetATildeAndACutIsTold) {
    char16_t buffer[16];
    // The tilde goes in front of each quote, so 8 characters become 10, and with the terminator 11
    // of the 16 places are used.
    EXPECT_EQ(BGRQuoteEscape(u"say \"hi\"", buffer, 16), 0);
    EXPECT_EQ(std::u16string(buffer), u"say ~\"hi~\"");
    // One quote into the text's length plus one: the escape needs one more.
    EXPECT_EQ(BGRQuoteEscape(u"a\"b", buffer, 4), -3);
    EXPECT_EQ(std::u16string(buffer), u"a~\"");
    // Three characters and the terminator fill the four places exactly, which is not a cut. One
    // character more is: the answer becomes -3, and the buffer keeps the part that fits, still
    // terminated.
    EXPECT_EQ(BGRQuoteEscape(u"abc", buffer, 4), 0);
    EXPECT_EQ(BGRQuoteEscape(u"abcd", buffer, 4), -3);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    // A size of 0 leaves no room even for the terminator and has its own answer, apart from the -1
    // for a missing text or buffer.
    EXPECT_EQ(BGRQuoteEscape(u"x", buffer, 0), -2);
    EXPECT_EQ(BGRQuoteEscape(nullptr, buffer, 4), -1);
    EXPECT_EQ(BGRQuoteEscape(u"x", nullptr, 4), -1);
}

} // namespace
