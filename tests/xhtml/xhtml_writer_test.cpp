// The XHTML 1.0 writer: the page root, attribute texts, common attributes, colours
// and lengths, the element tables (attribute orders, flags valued by their names),
// style blocks split at a line feed, links and script blocks on the element and the
// text page, markup and nested pages taken in, error reports, template sections,
// and the CSS rule document (one rule per distinct style, its declarations); the
// page written with hostile values stays well formed for xmllint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../web/compiled_report.h"
#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "model/object_record.h"
#include "objects/object_lookup.h"
#include "tests/tools/command_output.h"
#include "web/cell_style.h"
#include "xhtml/css_writer.h"
#include "xhtml/xhtml_writer.h"

namespace {

namespace fs = std::filesystem;

// Turns expected and actual texts into bytes, for failure messages and for comparison with what
// xmllint and Chromium print.
std::string utf8(const std::u16string& s) { return zvshrUtf16ToUtf8(s); }

// With units=0 the lengths in the tests come out in inches, one unit being a thousandth: a cell
// left of 250 is written 0.250in.
const char16_t* kReport =
    u"release 11;\r\ntabulaform(units=0 color=16777215)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n";
// The same report with units=1, so the browser test can set a cell left of 10 and read back
// exactly 10px.
const char16_t* kPixelReport =
    u"release 11;\r\ntabulaform(units=1 color=16777215)\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n";

// Keeps the attributes in the order they hang on the element, so comparing the result with a list
// checks their order as well as their names and values.
std::vector<std::pair<std::u16string, std::u16string>> attributesOf(const ZVXmlNode* e) {
    std::vector<std::pair<std::u16string, std::u16string>> out;
    for (const ZVXmlNode* a : e->attributes) out.emplace_back(a->name, ZVXmlDom::AttributeValue(a));
    return out;
}

using Attributes = std::vector<std::pair<std::u16string, std::u16string>>;

// What the rule document says, one rule a line: "selectors{name:value;...}".
std::u16string rulesOf(const ZVXmlDom* css) {
    // The rule document is a tree: a child of the root for each rule, holding selector elements
    // and a declarations element. The text is built in document order, so a test can also check
    // which rule comes first.
    std::u16string out;
    for (const ZVXmlNode* rule = css->root()->firstChild; rule; rule = rule->next) {
        for (const ZVXmlNode* c = rule->firstChild; c; c = c->next) {
            // A comma goes before a selector that has a sibling in front of it, which gives
            // ".x,.one" for two. The text child is read without a null check, so a selector
            // element must have one.
            if (c->name == u"selector") out += (c->previous ? u"," : u"") + c->firstChild->value;
            if (c->name != u"declarations") continue;
            out += u"{";
            // A declaration is an element named after the property with the value as its text: an
            // element background-color holding "transparent" becomes
            // "background-color:transparent;". Repeated properties stay visible, since nothing is
            // merged.
            for (const ZVXmlNode* d = c->firstChild; d; d = d->next) out += d->name + u":" + d->firstChild->value + u";";
            out += u"}";
        }
        // The line feed after a rule lets a test cut out the first rule with a search for it.
        out += u"\n";
    }
    return out;
}

void setFont(TFCellStyle& cell, const char16_t* font) { cell.fontText = font; }

// recordError has no parameter for its destination, so the test that installs it points this at
// its own list. While it is null, errors are dropped.
std::vector<std::pair<std::u16string, std::u16string>>* reported = nullptr;
void recordError(const char16_t* title, const char16_t* text) {
    // Both texts are copied into strings here, so the entries can be checked after the call that
    // reported them has returned. Neither pointer may be null.
    if (reported) reported->emplace_back(title, text);
}

// Each test gets a new fixture, and with it its own compiled report, XML service and cell. Writers
// are locals of the test body, so they are destroyed before the report. That order matters because
// a writer touches the report's objects once more when it ends.
class XhtmlWriter : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the report
    // and the service without checking them again.
    void SetUp() override {
        ASSERT_NE(report.get(), nullptr) << report.error();
        ASSERT_EQ(zvshrXmlServiceCreate(&service), ZV_XML_OK);
        tfInitCellRecord(&cell);
    }
    // Returns a writer whose page and rule document are both started, so a test can write at once.
    // With a parent the new writer is given the parent's rule document and style table, as a
    // nested report would be, and its rules land among the parent's.
    std::unique_ptr<TFXHTML10> make(bool ie = false, bool netscape = false, bool grid = false,
                                    TFXHTML10* parent = nullptr) {
        auto w = std::make_unique<TFXHTML10>(report.get(), service.get(), u"obj", false, u"tf_p", ie, netscape, grid,
                                             parent ? parent->cssDocument() : nullptr,
                                             parent ? parent->styleTable() : nullptr);
        // EXPECT is used here because ASSERT returns without a value and so does not compile in a
        // function that returns a pointer. With both flags false the page root is a plain div.
        EXPECT_EQ(w->StartPageDocument(false, false, u""), ZV_XML_OK);
        EXPECT_EQ(w->StartStyleSheet(), ZV_XML_OK);
        return w;
    }
    // Saves the tree as it stands at the moment of the call, so it can be called after each step
    // to see what that step added.
    std::u16string page(const TFXHTML10& w) {
        std::u16string out;
        w.pageDocument()->SaveToText(false, u"UTF-8", &out);
        return out;
    }
    // Declared first and therefore destroyed last, after the service and the cell.
    CompiledReport report{kReport};
    std::unique_ptr<ZVXmlService> service;
    TFCellStyle cell;
};

TEST_F(XhtmlWriter, ObjectsAreMeasuredAgainWhenAWriterStartsAndEnds) {
    // The two rectangles lie in different bands, and their positions and sizes are quoted texts,
    // so they are kept as attribute values that can be marked stale.
    CompiledReport shapes(u"release 11;\r\ntabulaform(units=0)\r\nheader(height=40)\r\ndetail(height=20)\r\n"
                          u"table(column=(type=char(10) name=a dbname=\"a\"))\r\n"
                          u"rectangle(name=h band=header x=\"1\" y=\"2\" height=\"3\" width=\"4\")\r\n"
                          u"rectangle(name=d band=detail x=\"5\" y=\"6\" height=\"7\" width=\"8\")\r\n");
    ASSERT_NE(shapes.get(), nullptr) << shapes.error();
    // The lookup result is cast without a check of its kind. That holds here because h and d are
    // both rectangles in the source above.
    auto* h = reinterpret_cast<TFRectRecord*>(tfFindLayoutObject(shapes.get(), u"h"));
    auto* d = reinterpret_cast<TFRectRecord*>(tfFindLayoutObject(shapes.get(), u"d"));
    ASSERT_TRUE(h && d);
    auto clear = [&] {
        // A sample that covers both bands and the four kinds of measure: x and width from h, y and
        // height from d.
        for (TFAttrValue* v : {h->x, h->width, d->y, d->height}) v->stale = 0;
    };
    auto allStale = [&] { return h->x->stale && h->width->stale && d->y->stale && d->height->stale; };
    // The marks are taken away first, so that finding them set afterwards proves that the writer
    // set them.
    clear();
    // Constructing the writer is enough: no page is started before the check.
    auto w = std::make_unique<TFXHTML10>(shapes.get(), service.get(), u"obj", false, u"tf_p", false, false, false,
                                         nullptr, nullptr);
    EXPECT_TRUE(allStale()) << "at the start";
    clear();
    // Destroys the writer, whose end must mark the values again after the second clear.
    w.reset();
    EXPECT_TRUE(allStale()) << "at the end";
}

// useForm decides whether the attributes are written and noForm only changes the element's name,
// so with both set a div carries name, method, action and onsubmit. Without useForm the name "f"
// is dropped.
TEST_F(XhtmlWriter, ThePageRootIsAFormOrADivCarryingTheFormAttributes) {
    struct Case {
        bool useForm, noForm;
        const char16_t* root;
        Attributes attributes;
    } cases[] = {
        {true, false, u"form", {{u"name", u"f"}, {u"method", u""}, {u"action", u""}, {u"onsubmit", u"{return false;}"}}},
        {true, true, u"div", {{u"name", u"f"}, {u"method", u""}, {u"action", u""}, {u"onsubmit", u"{return false;}"}}},
        {false, true, u"div", {}},
        {false, false, u"div", {}},
    };
    for (const Case& c : cases) {
        // Built directly, because make() already starts a page with both flags false.
        TFXHTML10 w(report.get(), service.get(), u"obj", false, u"p", false, false, false, nullptr, nullptr);
        ASSERT_EQ(w.StartPageDocument(c.useForm, c.noForm, u"f"), ZV_XML_OK);
        ASSERT_NE(w.pageDocument()->root(), nullptr);
        EXPECT_EQ(w.pageDocument()->document()->firstChild, w.pageDocument()->root()) << "no document type before it";
        EXPECT_EQ(w.currentNode()->name, c.root);
        EXPECT_EQ(attributesOf(w.currentNode()), c.attributes);
    }
    // The constructor accepts a null service, and the failure shows when the page is started.
    TFXHTML10 none(report.get(), nullptr, u"obj", false, u"p", false, false, false, nullptr, nullptr);
    EXPECT_EQ(none.StartPageDocument(false, false, u""), kTfXhtmlFail) << "no service, no page";
}

// The cases pin down the parsing: names are lowered (onClick becomes onclick), a bare name gets
// its lowered self as value, blanks around "=" and tabs between pairs are allowed, one kind of
// quote may stand inside the other, and a quote that is never closed runs to the end of the text.
TEST_F(XhtmlWriter, AttributeTextsSetEveryPairAndValueABareNameByItself) {
    struct Case {
        const char16_t* text;
        Attributes attributes;
    } cases[] = {
        {u"a=1 checked b='x y'", {{u"a", u"1"}, {u"checked", u"checked"}, {u"b", u"x y"}}},
        {u"  onClick = \"f('a b')\"\tSELECTED", {{u"onclick", u"f('a b')"}, {u"selected", u"selected"}}},
        {u"c=\"open", {{u"c", u"open"}}},
        {u"", {}},
    };
    auto w = make();
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.text));
        ZVXmlNode* e;
        // Each case has a new element, so attributes from the case before cannot add to the list.
        // It is never appended to the page.
        w->pageDocument()->CreateElement(u"input", &e);
        EXPECT_EQ(w->ApplyAttributeText(e, c.text), ZV_XML_OK);
        EXPECT_EQ(attributesOf(e), c.attributes);
    }
    ZVXmlNode* e;
    w->pageDocument()->CreateElement(u"input", &e);
    // The check is on the sign of the result, and says nothing of whether ok=1 stays on the
    // element.
    EXPECT_LT(w->ApplyAttributeText(e, u"ok=1 1bad=2"), 0) << "a name that is no XML name fails the text";
}

// Colours hold red in the low byte, so 0xFF8000 has red 00, green 80 and blue ff and is written
// #0080ff. With ie set, a system colour is written by its CSS name where it has one.
TEST_F(XhtmlWriter, ColoursAndLengthsAsCss) {
    struct Case {
        int32_t colour;
        bool ie;
        const char16_t* text;
    } colours[] = {
        {0xFF8000, false, u"#0080ff"},
        {0x4000000, true, u"buttonface"},
        {0x8000012, true, u"buttontext"},
        {0x8000080, true, u"#0000ff"},   // extra index 128 has no name: resolved
        {0x8000081, false, u"#ff0000"},
    };
    // Prints a failing colour in hexadecimal, as it stands in the table.
    for (const Case& c : colours) EXPECT_EQ(tfXhtmlFormatColor(c.colour, c.ie), c.text) << std::hex << c.colour;
    // The expected text is worked out from the resolved value instead of being fixed here, so the
    // test does not depend on which colour the system entry stands for.
    const uint32_t face = tfXhtmlResolveColor(0x4000000);
    // Holds exactly "#", six digits and the terminator. Masking each part to a byte below keeps it
    // at two digits.
    char expected[8];
    std::snprintf(expected, sizeof expected, "#%02x%02x%02x", face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
    EXPECT_EQ(utf8(tfXhtmlFormatColor(0x4000000, false)), expected);
    // Kinds 0 and 2 are written in inches with three decimals, a unit being a thousandth, and kind
    // 1 as whole pixels.
    EXPECT_EQ(tfXhtmlFormatLength(7, 0), u"0.007in");
    EXPECT_EQ(tfXhtmlFormatLength(1234, 2), u"1.234in");
    EXPECT_EQ(tfXhtmlFormatLength(7, 1), u"7px");
}

// A tab index of 0xFFFF writes no attribute, a small one is written as it is, and the two high
// values come out negative: 32766 as -32766. The lists also fix the order: dir, class, tabindex,
// readonly.
TEST_F(XhtmlWriter, CommonAttributesOfAnInputWriteItsTabIndexDirectionAndReadOnly) {
    struct Case {
        uint16_t tabIndex;
        bool rightToLeft, readOnly;
        Attributes attributes;
    } cases[] = {
        {0xFFFF, false, false, {{u"class", u"c"}}},
        {32766, false, false, {{u"class", u"c"}, {u"tabindex", u"-32766"}}},
        {32765, true, true, {{u"dir", u"rtl"}, {u"class", u"c"}, {u"tabindex", u"-32765"}, {u"readonly", u"readonly"}}},
        {12, false, false, {{u"class", u"c"}, {u"tabindex", u"12"}}},
    };
    auto w = make();
    for (const Case& c : cases) {
        // Starts each case from a fresh cell, since writer calls may change the one they are
        // given, as WriteBandStart does with borderStyle.
        tfInitCellRecord(&cell);
        cell.tabIndex = c.tabIndex;
        cell.rightToLeft = c.rightToLeft;
        cell.readOnly = c.readOnly;
        ZVXmlNode* e;
        w->pageDocument()->CreateElement(u"input", &e);
        ASSERT_EQ(w->WriteCommonAttributes(e, &cell, u"c", true), ZV_XML_OK);
        EXPECT_EQ(attributesOf(e), c.attributes);
    }
}

TEST_F(XhtmlWriter, TablesAndCellsWriteTheirAttributesInOrder) {
    auto w = make();
    // The flag wins over the number: with it set, even a border of -1 gives border="border".
    // Without it, 2 is written as "2" and -1 leaves the attribute out.
    struct Border {
        bool flag;
        int32_t border;
        const char16_t* written;   // null: none
    } borders[] = {{true, -1, u"border"}, {true, 0, u"border"}, {false, 2, u"2"}, {false, -1, nullptr}};
    for (const Border& b : borders) {
        ASSERT_EQ(w->WriteTableStart(b.flag, nullptr, b.border, 0, -1, 3, -1, nullptr), ZV_XML_OK);
        const ZVXmlNode* border = w->currentNode()->attributeNode(u"border");
        if (b.written) {
            ASSERT_NE(border, nullptr);
            EXPECT_EQ(ZVXmlDom::AttributeValue(border), b.written);
        } else {
            EXPECT_EQ(border, nullptr);
        }
        EXPECT_EQ(ZVXmlDom::AttributeValue(w->currentNode()->attributeNode(u"cellpadding")), u"3");
        // Climbs back out of the table, so the next one is a sibling and not nested in the last.
        w->WriteTableEnd();
    }
    cell.noRule = 1;
    cell.alignment = 0;
    // The caller's own attribute text, x=1, comes after the writer's attributes. Of the counts 2
    // and 1 just the 2 shows, as colspan, and the 50 becomes a percentage. Alignment 0 writes no
    // align on this cell.
    w->WriteCellStart(u"x=1", &cell, 2, 1, 50, true);
    EXPECT_EQ(attributesOf(w->currentNode()),
              (Attributes{{u"nowrap", u"nowrap"}, {u"colspan", u"2"},
                          {u"width", u"50%"}, {u"x", u"1"}}));
    w->WriteCellEnd();
    // Browsers centre header cells by default, so a centred one needs no align, while left has to
    // be written out. That is the reverse of a plain cell, where left goes unwritten.
    cell.alignment = 2;
    w->WriteHeaderCellStart(nullptr, &cell, 1, 1, 0);
    EXPECT_EQ(w->currentNode()->attributeNode(u"align"), nullptr) << "a centred header cell writes no align";
    w->WriteHeaderCellEnd();
    cell.alignment = 0;
    w->WriteHeaderCellStart(nullptr, &cell, 1, 1, 0);
    EXPECT_EQ(ZVXmlDom::AttributeValue(w->currentNode()->attributeNode(u"align")), u"left");
    w->WriteHeaderCellEnd();
    // Every start above had one matching end, so the writer must stand at the root again.
    EXPECT_EQ(w->currentNode(), w->pageDocument()->root());
}

TEST_F(XhtmlWriter, BandsRulesAndVerticalRulesAreNamedByPrefixNestingAndNumber) {
    auto page = make(false, false, true);
    // Declared after the writer whose rule document it shares, so it is destroyed before it.
    auto nested = make(false, false, true, page.get());
    cell.noRule = 1;
    // The class is put together from the writer's prefix, the word band and the number: "tf_p",
    // "_band_" and 3 give tf_p_band_3.
    ASSERT_EQ(page->WriteBandStart(3, nullptr, &cell, nullptr, nullptr, 0), ZV_XML_OK);
    EXPECT_EQ(ZVXmlDom::AttributeValue(page->currentNode()->attributeNode(u"class")), u"tf_p_band_3");
    EXPECT_EQ(page->currentNode()->attributeNode(u"__zvband"), nullptr) << "no band name, no band attribute";
    // The writer changes the caller's cell here, so a cell that is used again keeps this border
    // until it is set up anew.
    EXPECT_EQ(cell.borderStyle, 9) << "a grid band gets the grid cell border";
    page->WriteBandEnd();
    // With a null cell no class is written. The band name goes into __zvband and b1 becomes the
    // id.
    ASSERT_EQ(nested->WriteBandStart(4, nullptr, nullptr, u"detail", u"b1", 2), ZV_XML_OK);
    EXPECT_EQ(attributesOf(nested->currentNode()), (Attributes{{u"id", u"b1"}, {u"__zvband", u"detail"}}));
    nested->WriteBandEnd();
    page->WriteRule(nullptr, 0);
    page->WriteRule(nullptr, 0);
    nested->WriteRule(nullptr, 5);
    EXPECT_EQ(page->pageDocument()->root()->lastChild->name, u"hr");

    // The band start changed the cell's border and the test set noRule, so the cell is set up
    // again before it is used for the vertical rule.
    tfInitCellRecord(&cell);
    cell.left = 40;
    // The id joins the prefix, the rule's number 2 and the nesting 0: tf_p_vr2_0. The same text is
    // the selector of its CSS rules.
    ASSERT_EQ(page->WriteVerticalRule(2, &cell, 0), ZV_XML_OK);
    EXPECT_EQ(ZVXmlDom::AttributeValue(page->pageDocument()->root()->lastChild->attributeNode(u"id")), u"tf_p_vr2_0");
    // The height reaches the rule document by a call of its own, after the rule was placed. The
    // 1000 given comes out as 0.970in, 30 thousandths less.
    page->WriteVerticalRuleHeight(1000, 1, 0);
    const std::u16string rules = rulesOf(page->cssDocument());
    EXPECT_EQ(rules.substr(0, rules.find(u'\n')),
              u".tf_p_vr2_0{background-color:transparent;border-style:groove;border-width:1px;width:1px;height:0.970in;}")
        << "the vertical-rule rule comes first, once, though the nested writer shares the document";
    // A second rule with the same selector holds just the position, and a browser applies both.
    // The left of 40 is written as 0.020in, 20 thousandths less.
    EXPECT_NE(rules.find(u".tf_p_vr2_0{position:absolute;left:0.020in;top:0.000in;}"), std::u16string::npos)
        << utf8(rules);
}

TEST_F(XhtmlWriter, EqualStylesShareOneRuleAndDeclarationsFollowTheCellStyle) {
    auto w = make();
    // Asks for a rule for a cell on a new element that is never appended. With an empty class name
    // the writer makes one up and leaves it in the cell's className, which the checks read back.
    auto rule = [&](TFCellStyle& c, const char16_t* className, bool* present) {
        ZVXmlNode* e;
        w->pageDocument()->CreateElement(u"div", &e);
        return w->WriteStyleRule(e, &c, className, present);
    };
    // Starts true, so that finding it false after the first call proves the call wrote it.
    bool present = true;
    TFCellStyle a, b;
    tfInitCellRecord(&a);
    tfInitCellRecord(&b);
    ASSERT_EQ(rule(a, u"", &present), ZV_XML_OK);
    EXPECT_FALSE(present);
    ASSERT_EQ(rule(b, u"", &present), ZV_XML_OK);
    EXPECT_EQ(std::u16string(a.className), std::u16string(b.className)) << "the second takes the first's class";
    EXPECT_TRUE(present);
    // The style has a rule already, but no class "one" is among its selectors. The call therefore
    // adds the name to that rule and reports it as not present, and the same call for b then finds
    // it.
    EXPECT_EQ(rule(a, u"one", &present), ZV_XML_OK);
    EXPECT_FALSE(present);
    EXPECT_EQ(rule(b, u"one", &present), ZV_XML_OK);
    EXPECT_TRUE(present) << "already there only when the name is";
    EXPECT_EQ(rulesOf(w->cssDocument()), u"." + std::u16string(a.className) + u",.one{background-color:transparent;}\n");

    // Cells apart only in their border colour write different rules.
    TFCellStyle red, blue;
    // The two cells differ in nothing but the colour, so separate classes show that the border
    // colour takes part in the comparison of styles.
    for (auto [c, colour] : {std::pair{&red, 0x0000FF}, std::pair{&blue, 0xFF0000}}) {
        tfInitCellRecord(c);
        c->borderPixels = 1;
        c->borderColor = colour;
        ASSERT_EQ(rule(*c, u"", &present), ZV_XML_OK);
    }
    // Holds the answer of the last call, for the blue cell, whose style must not be taken for the
    // red one's.
    EXPECT_FALSE(present);
    EXPECT_NE(std::u16string(red.className), std::u16string(blue.className));

    // A new rule document starts with no rules: an earlier style gets its rule again.
    ASSERT_EQ(w->StartStyleSheet(), ZV_XML_OK);
    ASSERT_EQ(rule(a, u"", &present), ZV_XML_OK);
    EXPECT_FALSE(present);
    EXPECT_EQ(rulesOf(w->cssDocument()), u"." + std::u16string(a.className) + u"{background-color:transparent;}\n");

    // Each case sets a few fields on a fresh cell and lists the whole rule. For Netscape the font
    // text is cut at its first blank: "10pt" becomes the size and the rest the family, and without
    // a blank neither is written. Otherwise the text goes into the font shorthand unchanged. A
    // right-to-left cell with no alignment set is aligned right.
    struct Case {
        const char* what;
        void (*set)(TFCellStyle&);
        bool netscape;
        const char16_t* declarations;
    } cases[] = {
        {"background 0", [](TFCellStyle& c) { c.backgroundColor = 0; }, false, u"{background-color:transparent;}"},
        {"a background", [](TFCellStyle& c) { c.backgroundColor = 0xFF; }, false,
         u"{background-color:#ff0000;width:100%;}"},
        {"font for Netscape",
         [](TFCellStyle& c) {
             setFont(c, u"10pt \"Arial\", sans-serif");
             c.alignment = 1;
         },
         true,
         u"{background-color:transparent;color:#000000;font-size:10pt;font-family:\"Arial\", sans-serif;font-style:normal;font-weight:normal;"
         u"text-decoration:none;text-align:right;}"},
        {"font without a blank for Netscape", [](TFCellStyle& c) { setFont(c, u"Arial"); }, true,
         u"{background-color:transparent;color:#000000;font-style:normal;font-weight:normal;text-decoration:none;text-align:left;}"},
        {"underline, strike-out, right-to-left",
         [](TFCellStyle& c) {
             setFont(c, u"8pt Arial");
             c.underline = c.strikeOut = c.rightToLeft = 1;
             c.fontWeight = 700;
         },
         false,
         u"{background-color:transparent;color:#000000;font:8pt Arial;font-style:normal;font-weight:bold;text-decoration:underline;"
         u"text-decoration:line-through;text-align:right;}"},
        {"border kind 4",
         [](TFCellStyle& c) {
             setFont(c, u"8pt Arial");
             c.borderStyle = 4;
             c.borderPixels = 2;
             c.borderColor = 0xFF;
         },
         false,
         u"{background-color:transparent;color:#000000;font:8pt Arial;font-style:normal;font-weight:normal;text-decoration:none;text-align:left;"
         u"border-style:none none solid;border-width:2px;border-color:#ff0000;}"},
        {"cursors 0 and 25 write none", [](TFCellStyle& c) { c.cursor = 25; }, false, u"{background-color:transparent;}"},
        {"cursor 10, hidden", [](TFCellStyle& c) { c.cursor = 10; c.hidden = 1; }, false, u"{background-color:transparent;cursor:pointer;visibility:hidden;}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new writer for each case keeps the rule document to the one rule that is compared.
        auto one = make(false, c.netscape);
        TFCellStyle s;
        tfInitCellRecord(&s);
        c.set(s);
        ZVXmlNode* e;
        one->pageDocument()->CreateElement(u"div", &e);
        // The last argument may be null when the caller does not ask whether the name was there.
        ASSERT_EQ(one->WriteStyleRule(e, &s, u"k", nullptr), ZV_XML_OK);
        EXPECT_EQ(rulesOf(one->cssDocument()), u".k" + std::u16string(c.declarations) + u"\n");
    }

    // A right-to-left cell is placed from the right.
    TFCellStyle rtl;
    tfInitCellRecord(&rtl);
    rtl.rightToLeft = 1;
    // The cell's left is written as a distance from the right edge, 5 becoming right:0.005in, and
    // widthIsPercent turns the width of 30 into 30% instead of a length.
    rtl.left = 5;
    rtl.width = 30;
    rtl.widthIsPercent = 1;
    rtl.zOrder = 2;
    auto one = make();
    ASSERT_EQ(one->WritePositionRule(&rtl, u"r", false), ZV_XML_OK);
    EXPECT_EQ(rulesOf(one->cssDocument()), u".r{position:absolute;right:0.005in;width:30%;z-index:2;}\n");
}

TEST_F(XhtmlWriter, StyleBlocksSplitAfterALineFeedAndKeepTheirTextInTheElement) {
    auto w = make();
    // Gives the root a child, so that the style blocks go into the element page. They must land in
    // front of this text, as the checks on firstChild show.
    w->WriteText(u"content");
    // 149,990 letters, the line feed and 10 more letters make one character more than 150,000. The
    // cut falls right after the line feed, so the first block holds 149,991 characters and the
    // second 10, and no line is torn apart.
    std::u16string css(149990, u'a');
    css += u"\n";
    css += std::u16string(10, u'b');   // 150,001 characters
    ASSERT_EQ(w->WriteStyleBlock(css, u"s", false), ZV_XML_OK);
    const ZVXmlNode* root = w->pageDocument()->root();
    ASSERT_EQ(root->firstChild->name, u"style");
    ASSERT_EQ(root->firstChild->next->name, u"style");
    EXPECT_EQ(root->firstChild->firstChild->value, css.substr(0, 149991));
    EXPECT_EQ(root->firstChild->next->firstChild->value, std::u16string(10, u'b'));
    // The text is a plain text node, so it is escaped when saved and read back unchanged by an XML
    // parser.
    EXPECT_EQ(root->firstChild->firstChild->type, ZV_XML_NODE_TEXT);

    // With the last argument true the block goes to the text page instead, inside an HTML comment,
    // and a null id leaves the attribute out. The page text is compared whole, so it also shows
    // that the two blocks above added nothing to it.
    ASSERT_EQ(w->WriteStyleBlock(u".x{}\n", nullptr, true), ZV_XML_OK);
    EXPECT_EQ(std::u16string(w->pageText().text, w->pageText().length),
              u"<style type=\"text/css\">\r\n<!--\r\n.x{}\n-->\r\n</style>\r\n");
}

TEST_F(XhtmlWriter, LinksAndScriptTagsOfTheTextPageAreAttributeEscaped) {
    auto w = make();
    EXPECT_EQ(w->WriteStyleSheetLink(u"a\"b<c>.css", u"i'd"), ZV_XML_OK);
    EXPECT_EQ(w->pageDocument()->root()->firstChild, nullptr) << "no child yet: the link is text only";
    // The address holds a quote followed by a handler. Escaped as &quot; it stays part of src and
    // adds no attribute.
    w->WriteScriptStartText(u"text/javascript", u"x\" onload=\"evil()", nullptr);
    const std::u16string text(w->pageText().text, w->pageText().length);
    EXPECT_EQ(text, u"<link id=\"i&#39;d\" rel=\"Stylesheet\" href=\"a&quot;b&lt;c&gt;.css\" type=\"text/css\" "
                    u"media=\"all\" /><script type=\"text/javascript\" src=\"x&quot; onload=&quot;evil()\">\r\n")
        << utf8(text);
    // Once the root has a child, the link is also put into the element page, ahead of that child.
    w->WriteText(u"t");
    EXPECT_EQ(w->WriteStyleSheetLink(u"s.css", nullptr), ZV_XML_OK);
    EXPECT_EQ(w->pageDocument()->root()->firstChild->name, u"link");
}

TEST_F(XhtmlWriter, MarkupThatParsesIsTakenInAndTheRestStaysText) {
    auto w = make();
    // Well-formed markup becomes nodes. Markup that does not parse is kept as escaped text, and so
    // is markup with a document type, whose entity is therefore never expanded.
    struct Case {
        const char16_t* markup;
        const char16_t* written;
    } cases[] = {
        {u"<b class=\"x\">bold <i>it</i></b>", u"<b class=\"x\">bold <i>it</i></b>"},
        {u"<b>unclosed", u"&lt;b&gt;unclosed"},
        {u"<!DOCTYPE b [<!ENTITY e \"x\">]><b>&e;</b>", u"&lt;!DOCTYPE b [&lt;!ENTITY e \"x\"&gt;]&gt;&lt;b&gt;&amp;e;&lt;/b&gt;"},
    };
    for (const Case& c : cases) {
        // A division for each case lets the search below match its whole content between the tags.
        ASSERT_EQ(w->WriteDivStart(nullptr, nullptr, nullptr, nullptr, nullptr), ZV_XML_OK);
        EXPECT_EQ(w->WriteMarkup(c.markup, true), ZV_XML_OK);
        w->WriteDivEnd();
        // The division is marked valueishtml in all three cases, also where the markup stayed
        // text.
        EXPECT_NE(page(*w).find(u"<div valueishtml=\"1\">" + std::u16string(c.written) + u"</div>"), std::u16string::npos)
            << utf8(page(*w));
    }
    EXPECT_EQ(w->WriteMarkup(nullptr, false), kTfXhtmlFail);
}

// The nested root keeps its own style, width:1in, and the cell's position is added behind it: 250
// and 1000 thousandths become 0.250in and 1.000in.
TEST_F(XhtmlWriter, ANestedPageIsPlacedAtItsCellWithItsBandMark) {
    auto w = make();
    ZVXmlDom nested;
    nested.LoadText(u"<div style=\"width:1in;\"><span>n</span></div>");
    cell.left = 250;
    cell.top = 1000;
    ASSERT_EQ(w->WriteNestedDocument(&nested, &cell, true), ZV_XML_OK);
    EXPECT_NE(page(*w).find(u"<div style=\"width:1in; left:0.250in; top:1.000in;\" __zvband=\"detail\"><span>n</span></div>"),
              std::u16string::npos)
        << utf8(page(*w));
}

TEST_F(XhtmlWriter, ErrorsShowTheHostsExceptionTextOrTheMessage) {
    std::vector<std::pair<std::u16string, std::u16string>> errors;
    // Points at a local list, so it has to be null again before the test returns, or a later error
    // would write into a list that is gone.
    reported = &errors;
    zvshrXmlSetErrorSink(recordError);
    auto w = make();
    w->ReportError(TF_XHTML_MSG_ASCEND);
    EXPECT_EQ(w->WriteDivEnd(), kTfXhtmlFail) << "the root has no parent to climb to";
    // 1x cannot be an XML name, so the attribute text is refused and the picture with it. The XML
    // host has a text of its own for this, which is shown in place of the writer's message.
    EXPECT_EQ(w->WriteImage(nullptr, nullptr, nullptr, -1, -1, u"1x=2", nullptr), ZV_XML_FAILED);
    zvshrXmlSetErrorSink(nullptr);
    w->ReportError(TF_XHTML_MSG_ASCEND);   // no channel: nothing shown
    reported = nullptr;
    // The direct report, the failed ascent and the refused picture make three. The report after
    // the sink was taken away must not be counted.
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) EXPECT_EQ(e.first, u"XML Web Tabulaform Error:");
    EXPECT_EQ(errors[0].second, u"Unknown DOM exception ascending tree.");
    EXPECT_EQ(errors[1].second, u"Unknown DOM exception ascending tree.");
    EXPECT_EQ(errors[2].second, u"An attribute's name is no XML name.") << "the host's text when it has one";
    EXPECT_EQ(w->pageDocument()->root()->firstChild, nullptr) << "a refused element is not appended";
}

// A section runs from its "#s name" line to "#es". The script in the second one holds double
// quotes and a line break, both of which matter once it is packed into a string.
const char16_t kTemplate[] =
    u"#s Plain\nplain text\n#es\n"
    u"#s TransformMozilla\n<div id=\"m\">mask</div><script language=\"JavaScript\">f(\"a\");\r\ng();</script>\n#es\n";

int published = 0;
void countPublished(int32_t, int32_t, const char16_t*) { ++published; }

TEST_F(XhtmlWriter, OnlyTransformSectionsAreWrappedForThePublishedPage) {
    auto w = make();
    w->SetPublishCallback(countPublished);
    SH_TEMPLATE_ARGS args;
    w->WriteTemplateSection(kTemplate, u"Plain", &args, nullptr);
    // The lines that mark the section are not part of what is written.
    EXPECT_EQ(std::u16string(w->pageText().text, w->pageText().length), u"plain text\n");
    EXPECT_EQ(w->scriptWrapper().length, 0u);
    w->WriteTemplateSection(kTemplate, u"TransformMozilla", &args, nullptr);
    // The script is taken without its tags and packed into the double-quoted argument of
    // setTimeout. For that its double quotes become single ones and its line break is dropped. Its
    // own last semicolon and the one the wrapper adds give the ";;".
    EXPECT_EQ(std::u16string(w->scriptWrapper().text, w->scriptWrapper().length),
              u"window.setTimeout(\"ZV_ShowMask();f('a');g();;ZV_HideMask();\", 200);");
}

TEST_F(XhtmlWriter, HostileValuesInEveryOperationLeaveTheDocumentWellFormed) {
    // Holds what can end each place it is put in: both quotes for attributes, "<" and "&" for
    // text, "]]>" for CDATA, "--" for comments, a closing style tag, and a letter that takes two
    // bytes in UTF-8.
    const std::u16string v = u"\"'<&]]>--\u00e9</style>";
    const char16_t* h = v.c_str();
    auto w = make();
    cell.noRule = 1;
    ASSERT_EQ(w->WriteDivStart(h, nullptr, &cell, nullptr, h), ZV_XML_OK);
    w->WriteAnchorStart(h, h, h, nullptr, nullptr);
    w->WriteText(h);
    w->WriteAnchorEnd();
    w->WriteImage(h, h, h, 1, 2, nullptr, nullptr);
    w->WriteSpanStart(nullptr, nullptr, nullptr, h);
    w->WriteComment(h);
    w->WriteSpanEnd();
    w->WriteScriptStart(u"text/javascript", h, h);
    // An empty buffer on the report's heap that grows as text is appended. The test owns its text
    // and has to free it to the same heap, after WriteScriptEnd has read it.
    TFTextBuffer script{report.get()->heap, 0, nullptr, 0, 0};
    tfTextAppend(&script, u"*/\nvar s = \"]]>\"; // -- </script>");
    w->WriteScriptEnd(&script, nullptr, false);
    zvshrPoolFree(script.heap, script.text);
    w->WriteStyleBlock(u".a{font-family:\"x--y\";}\n", h, false);
    w->WriteMarkup(h, false);
    w->WriteDivEnd();
    const fs::path file = fs::path(::testing::TempDir()) / "xhtml_hostile.xhtml";
    std::u16string body = page(*w);
    // Drops whatever the saved text has ahead of the root division, because the body is put into a
    // complete page below.
    body = body.substr(body.find(u"<div"));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // xmllint opens the file.
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                        << "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body>"
                        << utf8(body) << "</body></html>\n";
    // Error output is joined to the result, so any message fails the test. With --nonet the DTD
    // named in the page is not fetched.
    EXPECT_EQ(testtools::run("xmllint --noout --nonet '" + file.string() + "' 2>&1"), "");
    // Reads the script as a parser hands it on: "]]>" and "</script>" come back whole, and the
    // closing "//" is the writer's. The last line feed is xmllint's own, as it is in the two
    // checks below.
    EXPECT_EQ(testtools::run("xmllint --xpath 'string(//*[local-name()=\"script\"])' '" + file.string() + "'"),
              "/**/\nvar s = \"]]>\"; // -- </script>//\n");
    EXPECT_EQ(testtools::run("xmllint --xpath 'string(//*[local-name()=\"a\"]/@href)' '" + file.string() + "'"),
              utf8(v) + "\n");
    EXPECT_EQ(testtools::run("xmllint --xpath 'string(//*[local-name()=\"style\"])' '" + file.string() + "'"),
              ".a{font-family:\"x--y\";}\n\n");
}

}  // namespace

namespace {

TEST_F(XhtmlWriter, FormControlsSetTheirAttributesInTheirOrder) {
    auto w = make();
    // These controls are leaves: writing one leaves the current node where it was, so the newest
    // is its last child.
    auto last = [&] { return attributesOf(w->currentNode()->lastChild); };
    TFCellStyle none;
    tfInitCellRecord(&none);
    none.noRule = 1;
    // A null value still gives value="", so the field is submitted empty.
    w->WriteHidden(u"h", nullptr, nullptr, nullptr);
    EXPECT_EQ(last(), (Attributes{{u"type", u"hidden"}, {u"name", u"h"}, {u"value", u""}}));
    // A read-only check box gets an onclick that returns false, because browsers do not apply
    // readonly to check boxes. The tab index 0xFFFF writes nothing, and the caller's x=1 comes
    // last.
    w->WriteCheckbox(u"c", u"Y", true, nullptr, 0xFFFF, true, u"x=1", &none, u"k");
    EXPECT_EQ(last(), (Attributes{{u"class", u"k"}, {u"type", u"checkbox"}, {u"name", u"c"}, {u"checked", u"checked"},
                                  {u"value", u"Y"}, {u"onclick", u"{return false;}"}, {u"x", u"1"}}));
    w->WriteRadio(u"r", u"1", false, nullptr, 3, true, nullptr, nullptr, nullptr, u"grp");
    EXPECT_EQ(last(), (Attributes{{u"type", u"radio"}, {u"name", u"r"}, {u"value", u"1"}, {u"tabindex", u"3"},
                                  {u"onclick", u"{return false;}"}, {u"ZVReadOnlyRadioBtnName", u"grp"}}));
    // Stays off for the controls below that take this cell, so the select is disabled too.
    none.enabled = 0;
    w->WriteButton(u"b", nullptr, nullptr, &none);
    EXPECT_EQ(last(), (Attributes{{u"type", u"button"}, {u"name", u"b"}, {u"value", u""}, {u"class", u"b"},
                                  {u"disabled", u"disabled"}}));
    w->WriteTextInput(u"t", u"10", nullptr, u"v", nullptr, nullptr, u"onchange='f()'");
    EXPECT_EQ(last(), (Attributes{{u"type", u"text"}, {u"name", u"t"}, {u"size", u"10"}, {u"value", u"v"},
                                  {u"onchange", u"f()"}}));
    ASSERT_EQ(w->WriteSelectStart(u"s", nullptr, &none, nullptr), ZV_XML_OK);
    w->WriteOptionStart(u"o", true, true);
    // An open option is itself the current node, so it is read directly. The select can be read as
    // the last child only after both ends.
    EXPECT_EQ(attributesOf(w->currentNode()),
              (Attributes{{u"value", u"o"}, {u"selected", u"selected"}, {u"notinoption", u"true"}}));
    w->WriteOptionEnd();
    w->WriteSelectEnd();
    EXPECT_EQ(last(), (Attributes{{u"name", u"s"}, {u"class", u"s"}, {u"disabled", u"disabled"}}));

    TFCellStyle area;
    // noRule stays unset on this cell, because the check needs the rule that the text area writes.
    tfInitCellRecord(&area);
    ASSERT_EQ(w->WriteTextAreaStart(u"ta", 3, 20, false, nullptr, &area, nullptr), ZV_XML_OK);
    w->WriteTextAreaEnd();
    EXPECT_NE(rulesOf(w->cssDocument()).find(u"overflow:auto;"), std::u16string::npos)
        << "an unset overflow is written auto";
}

// The disabled button is a picture without a link, and the onclick text it was given does not
// appear. The picture's width and height are the cell's numbers without a unit.
TEST_F(XhtmlWriter, ADisabledImageButtonForNetscapeIsAPictureInABorderedDivision) {
    auto w = make(false, true);
    TFCellStyle c;
    tfInitCellRecord(&c);
    c.noRule = 1;
    c.enabled = 0;
    c.width = 16;
    c.height = 12;
    ASSERT_EQ(w->WriteImageButton(u"go", u"go.png", nullptr, u"onclick='f()'", &c), ZV_XML_OK);
    EXPECT_EQ(w->currentNode(), w->pageDocument()->root()) << "one ascent for the division";
    EXPECT_NE(page(*w).find(u"<div style=\"display:block;visibility:visible;border-width:3px;border-style:outset;\">"
                            u"<img name=\"go\" src=\"go.png\" width=\"16\" height=\"12\"/></div>"),
              std::u16string::npos)
        << utf8(page(*w));
    c.enabled = 1;
    // Enabled, the picture is wrapped in a link instead, and the writer must still climb all the
    // way back to the root.
    ASSERT_EQ(w->WriteImageButton(u"go", u"go.png", nullptr, nullptr, &c), ZV_XML_OK);
    EXPECT_EQ(w->currentNode(), w->pageDocument()->root());
    EXPECT_NE(page(*w).find(u"<a href=\"#\"><img"), std::u16string::npos);
}

TEST_F(XhtmlWriter, TheTextFormsOfFormAndHiddenTagsKeepTheirValuesInTheirAttributes) {
    auto w = make();
    // The action is expected to hold its "&amp;" once and not escaped again, while the quotes
    // around 2 are escaped.
    w->WriteFormStartText(u"f\"x", u"post", u"a.asp?x=1&amp;y=\"2\"");
    w->WriteHiddenText(u"h", nullptr, false);
    // With the flag false the value is escaped twice over: first as a script string, then as an
    // attribute. The quote becomes a backslash and &quot;, the backslash two backslashes, and the
    // line feed a backslash and "n".
    w->WriteHiddenText(u"s", u"a\"b<c>\\\n", false);
    // With the flag true just the attribute escape is applied, and it takes in the "&" of "&lt;"
    // as well, giving "&amp;lt;".
    w->WriteHiddenText(u"e", u"&lt;\"", true);
    w->WriteFormEndText();
    EXPECT_EQ(std::u16string(w->pageText().text, w->pageText().length),
              u"<form name=\"f&quot;x\" method=\"post\" action=\"a.asp?x=1&amp;y=&quot;2&quot;\">\r\n"
              u"<input type=\"hidden\" name=\"h\" value=\"\" />\r\n"
              u"<input type=\"hidden\" name=\"s\" value=\"a\\&quot;b&lt;c&gt;\\\\\\n\" />\r\n"
              u"<input type=\"hidden\" name=\"e\" value=\"&amp;lt;&quot;\" />\r\n"
              u"</form>\r\n");
}

}  // namespace

namespace {

// A page of hostile values and its own style sheet, loaded by Chromium as XHTML: no
// parser error, every value read back as given, and the computed style of the styled
// division as its rules declare (a ";" inside its font family included).
TEST(XhtmlPageInChromium, LoadsAsXhtmlWithTheValuesAndStylesGiven) {
    CompiledReport report(kPixelReport);
    ASSERT_NE(report.get(), nullptr) << report.error();
    std::unique_ptr<ZVXmlService> service;
    ASSERT_EQ(zvshrXmlServiceCreate(&service), ZV_XML_OK);
    TFXHTML10 w(report.get(), service.get(), u"obj", false, u"tf_p", false, false, false, nullptr, nullptr);
    ASSERT_EQ(w.StartPageDocument(false, false, u""), ZV_XML_OK);
    ASSERT_EQ(w.StartStyleSheet(), ZV_XML_OK);
    const std::u16string v = u"\"'<&]]>--\u00e9</style>";
    TFCellStyle cell;
    tfInitCellRecord(&cell);
    cell.left = 10;
    cell.top = 20;
    cell.width = 30;
    cell.height = 40;
    // With red in the low byte, 0x0000FF is read back as rgb(255, 0, 0) and 0x00FF00 as rgb(0,
    // 255, 0).
    cell.textColor = 0x0000FF;
    cell.backgroundColor = 0x00FF00;
    // The ";" and "}" are inside the quoted family name. If the rule were cut at either, the
    // family and size read back would differ.
    setFont(cell, u"12px \"x;y}\", monospace");
    ASSERT_EQ(w.WriteDivStart(nullptr, nullptr, &cell, nullptr, u"target"), ZV_XML_OK);
    w.WriteText(v.c_str());
    w.WriteDivEnd();
    w.WriteAnchorStart(nullptr, v.c_str(), v.c_str(), nullptr, nullptr);
    w.WriteAnchorEnd();
    TFTextBuffer script{report.get()->heap, 0, nullptr, 0, 0};
    tfTextAppend(&script, u"*/\nvar tfScript = \"]]>\";\n");
    w.WriteScriptStart(u"text/javascript", nullptr, nullptr);
    w.WriteScriptEnd(&script, nullptr, false);
    zvshrPoolFree(script.heap, script.text);
    std::u16string css;
    // The rules are written out only after the elements are done, since each styled element may
    // add one. The style block itself comes last for the same reason.
    ASSERT_EQ(TFCSSWriter().WriteToString(w.cssDocument(), &css), 0);
    ASSERT_EQ(w.WriteStyleBlock(css, nullptr, false), ZV_XML_OK);
    std::u16string body;
    w.pageDocument()->SaveToText(false, u"UTF-8", &body);

    const fs::path dir = fs::path(::testing::TempDir()) / "xhtml_chromium";
    // Clears the page and the browser profile of an earlier run, so no stored state can affect
    // this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path page = dir / "page.xhtml";
    // The script at the end of the page runs after the elements above it exist. It puts the
    // computed style and the values read back into the pre element as JSON, where the dump can be
    // searched for them.
    std::ofstream(page, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
        << "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body>" << utf8(body)
        << "<pre id=\"out\"></pre><script type=\"text/javascript\"><![CDATA[\n"
           "var t = document.getElementById('target'), s = getComputedStyle(t);\n"
           "document.getElementById('out').textContent = JSON.stringify({\n"
           "  text: t.textContent, href: document.getElementsByTagName('a')[0].getAttribute('href'),\n"
           "  script: typeof tfScript === 'undefined' ? 'none' : tfScript,\n"
           "  position: s.position, left: s.left, top: s.top, width: s.width, height: s.height,\n"
           "  color: s.color, background: s.backgroundColor, font: s.fontFamily, size: s.fontSize});\n"
           "]]></script></body></html>\n";
    EXPECT_EQ(testtools::run("xmllint --noout --nonet '" + page.string() + "' 2>&1"), "");
    // python's own XML reader takes the page and finds the values.
    EXPECT_EQ(testtools::run("python3 -c \"import sys, xml.etree.ElementTree as E; n = {'h': 'http://www.w3.org/1999/xhtml'}; "
                             "r = E.parse(sys.argv[1]).getroot(); "
                             "print(r.find('.//h:div[@id=\\'target\\']', n).text == sys.argv[2], "
                             "r.find('.//h:a', n).get('href') == sys.argv[2])\" '" +
                             page.string() + "' \"$(printf '%s' '" + utf8(u"\"'<&]]>--\u00e9</style>").replace(1, 1, "'\\''") +
                             "')\""),
              "True True\n");
    // Without Chromium the test fails here and is not skipped.
    ASSERT_EQ(testtools::run("command -v chromium >/dev/null && echo yes"), "yes\n") << "chromium is not installed";
    // The profile is kept in the test's own directory, and the proxy setting keeps requests off
    // the network. The virtual time budget lets the page's script finish before the DOM is
    // printed.
    const std::string dumped = testtools::run(
        "chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --user-data-dir='" + (dir / "profile").string() +
        "' --proxy-server=127.0.0.1:9 --virtual-time-budget=5000 --dump-dom 'file://" + page.string() + "' 2>/dev/null");
    // Chromium shows XML errors by putting a parsererror element into the page, so its name in the
    // dump means the page was refused.
    EXPECT_EQ(dumped.find("parsererror"), std::string::npos) << dumped;
    // Collects the text inside the pre element, with character references decoded, and reads it as
    // JSON. The quoted here-document mark keeps the shell from expanding anything in the dump. The
    // Python code uses single quotes because the shell wraps it in double ones.
    const std::string findings = testtools::run(
        "python3 -c \"import sys, json, html.parser\n"
        "class R(html.parser.HTMLParser):\n"
        "  def __init__(s): super().__init__(); s.on = False; s.t = ''\n"
        "  def handle_starttag(s, tag, a): s.on = s.on or ('id', 'out') in a\n"
        "  def handle_endtag(s, tag): s.on = s.on and tag != 'pre'\n"
        "  def handle_data(s, d): s.t += d if s.on else ''\n"
        "r = R(); r.feed(sys.stdin.read()); f = json.loads(r.t)\n"
        "print('|'.join(str(f[k]) for k in ['position','left','top','width','height','color','background','font','size','script']))\n"
        "print(f['text']); print(f['href'])\" <<'EOF_DUMP'\n" + dumped + "\nEOF_DUMP\n");
    EXPECT_EQ(findings, "absolute|10px|20px|30px|40px|rgb(255, 0, 0)|rgb(0, 255, 0)|\"x;y}\", monospace|12px|]]>\n" +
                            utf8(v) + "\n" + utf8(v) + "\n");
}

}  // namespace

namespace {

TEST_F(XhtmlWriter, AButtonElementHoldsItsPictureAndTextInsetInAStyleOfTheirOwn) {
    auto w = make();
    TFCellStyle c;
    tfInitCellRecord(&c);
    c.enabled = 0;
    c.width = 1000;
    c.height = 300;
    c.left = 40;
    // Writes the button, the picture and the text and closes them again, so one call leaves the
    // writer where it was.
    ASSERT_EQ(w->WriteButtonElement(u"b", u"p.png", u"Go", nullptr, &c), ZV_XML_OK);
    EXPECT_EQ(w->currentNode(), w->pageDocument()->root());
    const ZVXmlNode* button = w->pageDocument()->root()->lastChild;
    ASSERT_EQ(button->name, u"button");
    // The class is the button's name, as with WriteButton.
    EXPECT_EQ(attributesOf(button),
              (Attributes{{u"type", u"button"}, {u"value", u"Go"}, {u"class", u"b"}, {u"disabled", u"disabled"}}));
    ASSERT_NE(button->firstChild, nullptr);
    EXPECT_EQ(button->firstChild->name, u"img");
    EXPECT_EQ(button->lastChild->name, u"div");
    EXPECT_EQ(button->lastChild->firstChild->value, u"Go");
    const std::u16string rules = rulesOf(w->cssDocument());
    // The inner style: placed at 0, 5 pixels (52 thousandths) smaller, a default cursor, no background.
    EXPECT_NE(rules.find(u"{position:absolute;left:0.000in;top:0.000in;width:0.948in;height:0.248in;}"),
              std::u16string::npos)
        << utf8(rules);
    EXPECT_NE(rules.find(u"{background-color:transparent;cursor:default;}"), std::u16string::npos) << utf8(rules);
}

}  // namespace

namespace {

TEST_F(XhtmlWriter, UrlAndScriptEscapesOfTheWriter) {
    auto w = make();
    TFTextBuffer url{report.get()->heap, 0, nullptr, 0, 0}, script{report.get()->heap, 0, nullptr, 0, 0};
    // The text is encoded byte by byte in UTF-8, so the accented letter gives %C3%A9. A blank
    // becomes %20 and not "+", and "/" and "~" are encoded too.
    w->UrlEncode(&url, u"a b+c\u0001\u00e9/~");
    EXPECT_EQ(std::u16string(url.text, url.length), u"a%20b%2Bc%01%C3%A9%2F%7E") << "as the HTML writer encodes";
    // Quote and backslash get a backslash in front, and the line break becomes the letters \r\n,
    // so the result fits on one line inside a script string.
    w->ScriptEscape(&script, u"a\"b\\c\r\nd");
    EXPECT_EQ(std::u16string(script.text, script.length), u"a\\\"b\\\\c\\r\\nd");
    // Both buffers grew on the report's heap and are freed to it while the report still exists.
    zvshrPoolFree(url.heap, url.text);
    zvshrPoolFree(script.heap, script.text);
}

}  // namespace
