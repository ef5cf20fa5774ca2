// Graph texts: tilde escapes, rotations and their names, formats, the texts by index
// with their display attributes, rotated extents, and measuring by each character's
// own width.
#include <string>

#include "tests/graph/graph_fixture.h"
#include "base/message_lookup.h"
#include "graph/engine/text_escapes.h"
#include "graph/engine/text_object.h"
#include "platform/gdi.h"
#include "platform/text.h"

using namespace graphtest;

namespace {

// The buffer starts zeroed, so a load that writes nothing gives an empty string, which equals none
// of the expected names.
std::u16string message(int32_t id) {
    char16_t buffer[128] = {};
    tfLoadString(int16_t(id), buffer, 128);
    return buffer;
}

TEST(GraphTexts, TildeEscapesDecode) {
    // Bare digits are decimal, ~h is hex and ~o octal, so 065, 41 and 101 all give 65, an A. A
    // code past one byte wraps: 321 - 256 = 65. Digits end at the first character that doesn't
    // fit, so ~h4g is code 4 followed by g, and a prefix with no digits, as in ab~o, gives
    // nothing.
    struct Case {
        const char16_t* source;
        std::u16string decoded;
    } cases[] = {
        {u"a~nb", u"a\nb"},     {u"~065", u"A"},        {u"~h41", u"A"},   {u"~o101", u"A"},
        {u"~x", u"x"},          {u"~~", u"~"},          {u"~t~r", u"\t\r"}, {u"~f~v", u"\v\v"},
        {u"~h4g", u"\x04g"},    {u"~321", u"A"},        {u"ab~o", u"ab"},   {u"~b", u"\b"},
    };
    for (const Case& c : cases) EXPECT_EQ(BGRDecodeEscapes(c.source), c.decoded) << show(c.source);
    // The count is taken from the undecoded source: one escaped line feed makes two lines, and an
    // empty text still counts as one.
    EXPECT_EQ(BGRText::LineCount(u"a~nb"), 2);
    EXPECT_EQ(BGRText::LineCount(u""), 1);
}

TEST(GraphTexts, RotationsNormaliseAndHaveNames) {
    // Angles are in tenths of a degree and wrap into 0 to 3599: -900 + 3600 = 2700, and 7200
    // becomes 0. Only exactly 450 and 3150 have the 45 degree names; 451 and 1800 are named 90
    // left, 1801 is already 90 right.
    struct Case {
        int32_t tenths, normalised;
        const char16_t* name;
    } cases[] = {{-900, 2700, u"90 Degrees Right"}, {0, 0, u"(None)"},          {450, 450, u"45 Degrees Left"},
                 {451, 451, u"90 Degrees Left"},    {1800, 1800, u"90 Degrees Left"}, {3150, 3150, u"45 Degrees Right"},
                 {1801, 1801, u"90 Degrees Right"}, {7200, 0, u"(None)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BGRNormaliseRotation(c.tenths), c.normalised) << c.tenths;
        // The name is asked for with the raw angle, so -900 and 7200 also check that the lookup
        // copes with values outside one turn.
        EXPECT_EQ(message(BGRRotationNameId(c.tenths)), c.name) << c.tenths;
    }
    // At 45 degrees both sides become (100 + 20) * 0.7071 = 84.85, rounded to 85. A quarter turn
    // either way swaps width and height, a half turn keeps them.
    struct Extent {
        int32_t rotation, width, height;
    } extents[] = {{450, 85, 85}, {900, 20, 100}, {-900, 20, 100}, {1800, 100, 20}, {0, 100, 20}};
    for (const Extent& e : extents) {
        int32_t w = 0, h = 0;
        BGRRotatedSize(100, 20, e.rotation, &w, &h);
        EXPECT_EQ(w, e.width) << e.rotation;
        EXPECT_EQ(h, e.height) << e.rotation;
    }
}

TEST_F(GraphTest, TextsByIndexAndTheirDisplayAttributes) {
    // Indexes 0 and 8 give one shared object, which is why the height set through 0 below is read
    // back through 8.
    EXPECT_EQ(graph->TextObject(0), graph->TextObject(8));
    EXPECT_EQ(graph->TextObject(10), nullptr);
    EXPECT_EQ(BGR_SetFontHeight(graph, 0, 33), 0);
    EXPECT_EQ(BGR_GetFontHeight(graph, 8), 33);
    EXPECT_EQ(BGR_GetFontHeight(graph, 10), -1);
    EXPECT_EQ(BGR_SetFontHeight(graph, -1, 3), -1);

    BGRDisplayAttributes record{};
    EXPECT_EQ(BGR_GetDisplayAttributes(graph, 10, &record), -1);
    ASSERT_EQ(BGR_GetDisplayAttributes(graph, 1, &record), 0);
    EXPECT_EQ(+record.font.lfWeight, 700);  // (a packed field, read by value)
    EXPECT_EQ(text(record.format), u"[General]");
    EXPECT_EQ(text(record.expression), u"title");
    record.colour = 0x00336699;
    // 7 is not kept as an alignment: the set still answers 0, and the alignment reads back as 0
    // below while the other fields come back as written.
    record.horizontalAlignment = 7;
    record.font.lfEscapement = 450;
    record.format = u"@@@";
    record.expression = u"'Total: ' + title";
    // Cleared first, so the 1 found afterwards can only come from setting the attributes.
    graph->changed = 0;
    ASSERT_EQ(BGR_SetDisplayAttributes(graph, 1, &record), 0);
    EXPECT_EQ(graph->changed, 1);
    // A fresh record is read into, so the values compared come from the graph and not from what
    // was passed in.
    BGRDisplayAttributes back{};
    BGR_GetDisplayAttributes(graph, 1, &back);
    EXPECT_EQ(+back.colour, 0x00336699);
    EXPECT_EQ(+back.horizontalAlignment, 0);
    EXPECT_EQ(+back.font.lfEscapement, 450);
    EXPECT_EQ(text(back.format), u"@@@");
    EXPECT_EQ(text(back.expression), u"'Total: ' + title");

    // The same format for the same type answers 1.
    BGRText* value = graph->TextObject(7);
    EXPECT_EQ(value->SetFormat(u"#,##0.00", kBGRNumber, true), 0);
    EXPECT_EQ(value->SetFormat(u"#,##0.00", kBGRNumber, true), 1);
    // A null format answers -1 and the type 6 answers -2, both distinct from the 1 for an
    // unchanged format.
    EXPECT_EQ(value->SetFormat(nullptr, kBGRNumber, true), -1);
    EXPECT_EQ(value->SetFormat(u"0", 6, true), -2);
}

// Every character is measured by its own width, a text beyond Latin-1 as the system
// measures it; a text of line feeds only has no extent to size by.
TEST_F(GraphTest, TextsMeasureEveryCharacterByItsOwnCode) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BGRText* text = graph->defaultText;
    // Font() gives access to the text's own font, so this changes the text itself; the copy taken
    // next only serves to build the same font for the system's measurement.
    text->Font().lfHeight = 20;
    LOGFONTW font = text->Font();
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ oldFont = SelectObject(dc, made);
    for (const char16_t* sample : {u"\u0391\u03B2\u03B3\u03B4\u03B5", u"\u0416\u0438\u0437\u043D\u044C",
                                   u"abc \u00E9\u00FC", u"\u4E2D\u6587"}) {
        const std::u16string s(sample);
        SIZE expected{};
        GetTextExtentPoint32W(dc, s.c_str(), int(s.size()), &expected);
        // The context gets its original font back before Measure, so equal widths show that
        // Measure applies the text's own font and doesn't depend on what was selected. The made
        // font returns at the end of the round for the next sample.
        SelectObject(dc, oldFont);
        int32_t w = 0, h = 0;
        ASSERT_EQ(text->Measure(dc, sample, &w, &h), 0);
        EXPECT_EQ(w, expected.cx) << show(sample);
        SelectObject(dc, made);
    }
    // GDI objects must be deselected before they are deleted; the bitmap is handled the same way
    // at the end.
    SelectObject(dc, oldFont);
    DeleteObject(made);
    int32_t w = 0, h = 0;
    EXPECT_EQ(text->Measure(dc, u"", &w, &h), 1);
    // After decoding, this is two line feeds and nothing to size by, so it answers -3 like the
    // empty text. A box of zero width answers -2, and the height of 20 survives all three
    // refusals.
    EXPECT_EQ(text->AutoSize(dc, u"~n~n", 100, 100), -3);
    EXPECT_EQ(text->AutoSize(dc, u"", 100, 100), -3);
    EXPECT_EQ(text->AutoSize(dc, u"x", 0, 100), -2);
    EXPECT_EQ(text->Font().lfHeight, 20);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The widths a text keeps between measures belong to one font: a change of height,
// weight or rotation is measured anew, as the system measures the text in that font,
// and a context that is gone answers -1 however often the font was measured before.
TEST_F(GraphTest, TextsMeasuredAgainFollowTheirFont) {
    HDC dc = CreateCompatibleDC(nullptr);
    BGRText* text = graph->defaultText;
    const std::u16string sample = u"Quarterly 2024";
    // Captures by reference and reads the font when called, so it has to run after the change is
    // applied. It selects the old font back before returning, leaving nothing of its own in the
    // context that Measure uses next.
    auto expected = [&] {
        LOGFONTW font = text->Font();
        font.lfOrientation = font.lfEscapement;
        font.lfOutPrecision = font.lfEscapement ? 7 : 0;
        HFONT made = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(dc, made);
        SIZE size{};
        GetTextExtentPoint32W(dc, sample.c_str(), int(sample.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        DeleteObject(made);
        // The sample is a single line, so its height is one line height: the font's height plus
        // external leading.
        return std::pair<int32_t, int32_t>(size.cx, metrics.tmHeight + metrics.tmExternalLeading);
    };
    // The changes add up on one font: bold is applied at height 40, and height 9 is measured while
    // still bold.
    const struct Change {
        const char* what;
        void (*apply)(LOGFONTW&);
    } changes[] = {
        {"height 20", [](LOGFONTW& f) { f.lfHeight = 20; }},
        {"height 40", [](LOGFONTW& f) { f.lfHeight = 40; }},
        {"bold", [](LOGFONTW& f) { f.lfWeight = FW_BOLD; }},
        {"height 9", [](LOGFONTW& f) { f.lfHeight = 9; }},
    };
    int32_t previous = -1;
    for (const Change& change : changes) {
        change.apply(text->Font());
        int32_t w = 0, h = 0;
        ASSERT_EQ(text->Measure(dc, sample.c_str(), &w, &h), 0) << change.what;
        const auto [width, lineHeight] = expected();
        EXPECT_EQ(w, width) << change.what;
        EXPECT_EQ(h, lineHeight) << change.what;
        EXPECT_EQ(text->LineHeight(dc), lineHeight) << change.what;
        // Each step must also differ from the one before; otherwise widths kept from the earlier
        // font could go unnoticed.
        EXPECT_NE(w, previous) << change.what;
        previous = w;
    }
    DeleteDC(dc);
    // Set to 1 so that the zeros below show Measure clears both results even when it fails.
    int32_t w = 1, h = 1;
    EXPECT_EQ(text->Measure(dc, sample.c_str(), &w, &h), -1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

}  // namespace
