/*
 * Attribute evaluation per row: constants as the fallback of a null, truncation and
 * unit conversion of whole numbers, the stale flag, display formats, cursors by name
 * and computed fields' texts.
 */
#include <map>

#include "eval_fixture.h"
#include "expr/attr_eval.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"

namespace {

// Evaluates compiled attributes against rows held in memory and checks the value, the cached copy
// and the stale flag that evaluation leaves behind. The fixture links the report, the items and a
// fake cursor loader, then releases what the tests compiled. The fake returns handles from
// separate ranges, so a test can tell from the number alone whether a cursor came from the class,
// the system or a file.
class FakeCursors : public TFCursorLoader {
public:
    uintptr_t classCursor() override { return 1000; }
    uintptr_t systemCursor(TFSystemCursor c) override { return 2000 + uintptr_t(c); }
    uintptr_t loadFile(const char16_t* name) override {
        std::u16string n(name);
        // Counted before the handle is computed, so the first file gets 3001. Loading the same
        // name again would return the same handle, as the map does not grow; only the count
        // reveals a second load.
        ++loads[n];
        // Zero reports a failed load, and evaluation then falls back to the class cursor.
        return n == u"missing.cur" ? 0 : 3000 + loads.size();
    }
    std::map<std::u16string, int> loads;
};

class EvalAttrTest : public EvalTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because report and items are read from it just below.
        EvalTest::SetUp();
        attrs.eval = report;
        attrs.items = items;
        attrs.cursors = &cursors;
    }
    void TearDown() override {
        // The cursor cache and the attributes are released before the base TearDown, while the
        // heap they are freed to is still in use.
        tfFreeCursorCache(&attrs);
        for (TFAttrValue* v : values)
            tfFreeExpr(heap, v);
        EvalTest::TearDown();
    }
    // The attribute of the kind from "constant<TAB>expression" (either may be absent).
    TFAttrValue* attr(const std::string& text, int kind) {
        TFAttrValue* v = compile(text, kind, true);
        // ASSERT_NE needs a function returning void, so a failed compile is only recorded here and
        // the null is still returned.
        EXPECT_NE(v, nullptr) << text << ": " << error();
        // TearDown frees everything in this list, so a test must not free an attribute it got from
        // attr().
        values.push_back(v);
        return v;
    }

    TFAttrReport attrs;
    FakeCursors cursors;
    std::vector<TFAttrValue*> values;
};

TEST_F(EvalAttrTest, WidthInThousandthsOfAnInchBecomesPixels) {
    attrs.scale.units = TF_UNITS_THOUSANDTHS_INCH;
    TFAttrValue* width = attr("100", TF_ATTR_WHOLE);
    width->unit = TF_UNIT_HORIZONTAL;
    // Set by hand so that the 0 checked after evaluation shows that evaluating a constant cleared
    // it.
    width->stale = 1;
    EXPECT_EQ(tfEvalAttrLong(&attrs, width), 10);   // (96 x 100 + 499) / 1000
    EXPECT_EQ(width->stale, 0);
    EXPECT_EQ(width->cached.whole, 10);
    EXPECT_EQ(tfAttrConstPixels(&attrs, width), 10);
}

TEST_F(EvalAttrTest, WholeNumbersTruncateAndFallBackToTheConstant) {
    TFAttrValue* v = attr("5\tx", TF_ATTR_WHOLE);
    // The row without x must come first: later rows write x into row 0, where it stays. Cutting
    // goes toward zero, so -2.9 gives -2 and not -3, and 1e12 is limited to INT32_MAX.
    const struct {
        bool present;
        double x;
        int32_t expected;
    } cases[] = {{false, 0, 5}, {true, 2.9, 2}, {true, -2.9, -2}, {true, 1e12, INT32_MAX}};
    for (const auto& c : cases) {
        if (c.present)
            set(0, "x", c.x);
        else
            items->addRow();
        EXPECT_EQ(tfEvalAttrLong(&attrs, v), c.expected) << c.x;
        EXPECT_EQ(v->stale, 1);   // an expression keeps it stale
    }
}

TEST_F(EvalAttrTest, TextsFallBackToTheConstant) {
    items->addRow();   // row 0: every item null
    TFAttrValue* text = attr("none\tname", TF_ATTR_TEXT);
    EXPECT_EQ(std::u16string(tfEvalAttrString(&attrs, text)), u"none");
    setText(0, "name", u"Ann");
    EXPECT_EQ(std::u16string(tfEvalAttrString(&attrs, text)), u"Ann");
    EXPECT_EQ(std::u16string(text->cached.text), u"Ann");
    TFAttrValue* constant = attr("fixed", TF_ATTR_TEXT);
    // Unlike the attribute with an expression, a pure constant needs no further evaluation once
    // its text has been produced.
    constant->stale = 1;
    EXPECT_EQ(std::u16string(tfEvalAttrString(&attrs, constant)), u"fixed");
    EXPECT_EQ(constant->stale, 0);
}

TEST_F(EvalAttrTest, RegionalFormatsStayStale) {
    // Bracketed names, in any case, leave the flag at 1, so they are evaluated again next time.
    // Masks written out in full clear it. Kind 2 goes with the number formats here and kind 4 with
    // the dates.
    const struct {
        const char* text;
        uint16_t kind;
        uint16_t staleAfter;
    } cases[] = {
        {"[shortdate]", 4, 1}, {"[SHORTDATE]", 4, 1}, {"[LongDate]", 4, 1}, {"[currency]", 2, 1},
        {"#,##0", 2, 0}, {"mm/dd/yyyy", 4, 0},
    };
    for (const auto& c : cases) {
        TFAttrValue* f = attr(c.text, TF_ATTR_FORMAT);
        f->formatKind = c.kind;
        f->stale = 1;
        EXPECT_NE(tfEvalAttrFormat(&attrs, f), nullptr) << c.text;
        EXPECT_EQ(f->stale, c.staleAfter) << c.text;
    }
    TFAttrValue* grouped = attr("#,##0", TF_ATTR_FORMAT);
    grouped->formatKind = 2;
    const char16_t* compiled = tfEvalAttrFormat(&attrs, grouped);
    // One unit more than the 50 passed to the formatter, leaving room for a terminating zero.
    char16_t out[51];
    zvshrFormatNumber(out, 50, compiled, 1234567.0, 0, nullptr);
    EXPECT_EQ(std::u16string(out), u"1,234,567");
    char16_t* mask = tfEvalAttrEditMask(&attrs, grouped);
    EXPECT_NE(mask, nullptr);
    // The edit mask belongs to the caller and must be freed, unlike the compiled format above,
    // which stays with its attribute.
    zvshrPoolFree(heap, mask);
}

TEST_F(EvalAttrTest, PointersByNameInAnyCase) {
    items->addRow();
    for (const char* name : {"HOURGLASS!", "hourglass!", "HourGlass!"})
        EXPECT_EQ(tfEvalAttrPointer(&attrs, attr(name, TF_ATTR_POINTER)), 2000u + TF_CURSOR_WAIT) << name;
    EXPECT_EQ(tfEvalAttrPointer(&attrs, attr("ICON!", TF_ATTR_POINTER)), 2000u + TF_CURSOR_ARROW);
    EXPECT_EQ(tfEvalAttrPointer(&attrs, nullptr), 1000u);
    // A file name loads once; the second use of the name takes the cache entry.
    uintptr_t first = tfEvalAttrPointer(&attrs, attr("hand.cur", TF_ATTR_POINTER));
    // This is a second attribute with the same name, so the shared handle has to come from the
    // cache kept with attrs, not from the first attribute's own cached value.
    uintptr_t second = tfEvalAttrPointer(&attrs, attr("hand.cur", TF_ATTR_POINTER));
    EXPECT_EQ(first, second);
    EXPECT_EQ(cursors.loads[u"hand.cur"], 1);
    EXPECT_EQ(tfEvalAttrPointer(&attrs, attr("missing.cur", TF_ATTR_POINTER)), 1000u);
}

}  // namespace

namespace {

TEST_F(EvalAttrTest, ComputedFieldText) {
    set(0, "x", 1234.5);
    setText(0, "name", u"Ann");
    setTime(0, "start", 10, 20, 30);
    TFAttrValue* format = attr("#,##0.00", TF_ATTR_FORMAT);
    format->formatKind = 2;
    // Starts at a value other than 0, so the check in the loop shows that the call really wrote
    // the status.
    int status = -1;
    // Each value begins with a tab, meaning an expression without a constant. The same x shows as
    // "1,234.50" with the format and as "1234.5" without one.
    const struct {
        const char* value;
        int kind;
        TFAttrValue* format;
        const char* expected;
    } cases[] = {
        {"\tx", TF_ATTR_NUMBER, format, "1,234.50"},
        {"\tx", TF_ATTR_NUMBER, nullptr, "1234.5"},
        {"\tname + '!'", TF_ATTR_TEXT, nullptr, "Ann!"},
        {"\tx > 1", TF_ATTR_BOOLEAN, nullptr, "true"},
        {"\tdec('2.5')", TF_ATTR_DECIMAL, format, "2.50"},
    };
    attrs.currentRow = 3;   // beyond the last row: the last row is shown
    for (const auto& c : cases) {
        char16_t* text = tfEvalComputeText(&attrs, attr(c.value, c.kind), c.format, &status);
        EXPECT_EQ(zvshrUtf16ToUtf8(text), c.expected) << c.value;
        EXPECT_EQ(status, 0) << c.value;
        // Each computed text is a fresh pool block owned by the caller.
        zvshrPoolFree(heap, text);
    }
}

}  // namespace

namespace {

TEST_F(EvalAttrTest, ReleasingAnAttributeReleasesWhatItsEvaluationCached) {
    set(0, "x", 1);
    // Counted after the row is filled but before anything is compiled, so the difference covers
    // only the attribute and what its evaluation stored.
    size_t before = zvshrHeapBlockCount(heap);
    for (const auto& [text, kind] : {std::pair{"#,##0", TF_ATTR_FORMAT}, std::pair{"a\tstring(x)", TF_ATTR_TEXT},
                                     std::pair{"HOURGLASS!", TF_ATTR_POINTER}}) {
        // Calls compile directly instead of attr(), because this test frees the attribute itself
        // and TearDown would free it a second time.
        TFAttrValue* v = compile(text, kind, true);
        ASSERT_NE(v, nullptr) << error();
        v->formatKind = 2;
        if (kind == TF_ATTR_FORMAT)
            EXPECT_NE(tfEvalAttrFormat(&attrs, v), nullptr);
        else if (kind == TF_ATTR_TEXT)
            EXPECT_NE(tfEvalAttrString(&attrs, v), nullptr);
        else
            EXPECT_NE(tfEvalAttrPointer(&attrs, v), 0u);
        tfFreeExpr(heap, v);
        // Checked after each kind, so a block left behind is reported against the attribute that
        // caused it.
        EXPECT_EQ(zvshrHeapBlockCount(heap), before) << text;
    }
}

}  // namespace
