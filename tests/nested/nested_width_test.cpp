// The width a nested report takes in its parent's row: the allowance of its border
// style, a plain child's own width, a grid child's columns packed side by side with
// what is stacked over them, a page across started while printing, and a composite
// parent widened to hold the child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "expr/attr_value.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_binding.h"
#include "nested/nested_retrieve.h"
#include "paint/column_sheet.h"
#include "paint/grid_style.h"
#include "paint/layout/object_bounds.h"
#include "platform/metrics.h"
#include "tabulaform.h"
#include "tf_datastore.h"
#include "tests/nested/child_library.h"

namespace {

using nestedtest::ChildLibrary;

// A grid of two columns 50 and 80 wide, far apart, a header text stacked over the
// first.
const std::u16string kGridKid =
    u"release 11;\r\ntabulaform(units=1 processing=1)\r\nheader(height=20)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"a\") column=(type=long name=b dbname=\"b\"))\r\n"
    u"text(band=header x=\"10\" y=\"0\" height=\"15\" width=\"40\" text=\"A\" name=a_t)\r\n"
    u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"15\" width=\"50\" name=a)\r\n"
    u"column(band=detail id=2 x=\"300\" y=\"0\" height=\"15\" width=\"80\" name=b)\r\n"
    u"data(1, 2)\r\n";

const std::u16string kPlainKid =
    u"release 11;\r\ntabulaform(units=1 processing=0)\r\ndetail(height=20)\r\n"
    u"table(column=(type=long name=a dbname=\"a\"))\r\n"
    u"column(band=detail id=1 x=\"10\" y=\"0\" height=\"15\" width=\"70\" name=a)\r\n"
    u"data(1)\r\n";

// A parent of two rows (processing kind given) whose nested object at x 30 shows
// "kid" with the border style given.
struct Parent {
    ChildLibrary library;
    TFReportRecord* record = nullptr;
    TFObjectRecord* object = nullptr;
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};

    Parent(const std::u16string& kid, int processing, int border) {
        library.add(u"kid", kid);
        const std::u16string text =
            u"release 11;\r\ntabulaform(units=1 processing=" + zvshrUtf8ToUtf16(std::to_string(processing)) +
            u")\r\ndetail(height=60)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\ndata(1, 2)\r\n"
            u"report(band=detail x=\"30\" y=\"0\" height=\"40\" width=\"100\" dataobject=\"kid\" border=\"" +
            zvshrUtf8ToUtf16(std::to_string(border)) + u"\")\r\n";
        record = tfCompile(text.c_str(), error, nullptr, 0);
        if (!record) return;
        EXPECT_EQ(tfSetUpWindowless(record), 1);
        library.use(record);
        for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
            if (o->kind == TF_OBJ_REPORT) object = o;
        for (int32_t row = 0; row < DS_RowCount(record); ++row)
            EXPECT_EQ(tfRetrieveNestedChildren(record, object, row, true), 1) << row;
    }
    ~Parent() {
        if (record) DS_Destroy(record);
    }
    bool ok() const { return record && object; }
    TFReportRecord* child() const {
        TFNestedReport guard;
        return guard.Bind(record, 0, 0, object->band, object);
    }
};

// The x and width texts of the child's object of that name.
std::pair<std::u16string, std::u16string> placeOf(TFReportRecord* child, const char16_t* name) {
    for (TFBandRecord* band : {child->headerBands, child->detailBand})
        for (TFObjectRecord* o = band ? band->firstObject : nullptr; o; o = o->next) {
            if (!o->name || std::u16string(o->name) != name) continue;
            TFObjectBounds b;
            if (!tfObjectBounds(o, &b) || !b.x || !b.width || !b.x->text || !b.width->text) return {};
            return {b.x->text, b.width->text};
        }
    return {};
}

TEST(NestedReportWidth, TheBorderStyleAddsItsAllowanceToAPlainChildsOwnWidth) {
    const struct {
        int border;
        int32_t allowance;
    } cases[] = {{0, 2}, {1, 8}, {2, 2}, {3, 2 * GetSystemMetrics(SM_CXFRAME)}, {5, 4}, {6, 4}, {7, 2}};
    for (const auto& c : cases) {
        Parent p(kPlainKid, 0, c.border);
        ASSERT_TRUE(p.ok()) << zvshrUtf16ToUtf8(p.error);
        TFReportRecord* child = p.child();
        ASSERT_NE(child, nullptr);
        const int32_t own = child->reportWidth;   // units=1: pixels
        ASSERT_GT(own, 0);
        EXPECT_EQ(TFGridStyleService(p.record).FitNestedReportWidth(p.object, 1000), own + c.allowance) << c.border;
        EXPECT_EQ(child->reportWidth, own) << "a plain child keeps its width";
    }
}

TEST(NestedReportWidth, AGridChildsColumnsArePackedWithWhatIsStackedOverThem) {
    const struct {
        bool printing;
        int32_t available;
        const char16_t* bX;   // where the second column lands
        int32_t width;        // the answer with border style 1 (allowance 8)
    } cases[] = {
        {false, 100, u"54", 136 + 8},   // on the screen the page's width does not matter
        {true, 1000, u"54", 136 + 8},
        {true, 100, u"2", 84 + 8},      // 54 + 80 passes 100: the next page across
    };
    for (const auto& c : cases) {
        Parent p(kGridKid, 0, 1);
        ASSERT_TRUE(p.ok()) << zvshrUtf16ToUtf8(p.error);
        TFReportRecord* child = p.child();
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child->spreadSheet, nullptr);
        if (c.printing) p.record->state1 |= TF_STATE1_PRINTING;
        EXPECT_EQ(TFGridStyleService(p.record).FitNestedReportWidth(p.object, c.available), c.width) << c.available;
        p.record->state1 &= ~TF_STATE1_PRINTING;
        EXPECT_EQ(placeOf(child, u"a"), std::make_pair(std::u16string(u"2"), std::u16string(u"50")));
        EXPECT_EQ(placeOf(child, u"a_t"), std::make_pair(std::u16string(u"2"), std::u16string(u"50")))
            << "the header text stacked over the column takes its place";
        EXPECT_EQ(placeOf(child, u"b"), std::make_pair(std::u16string(c.bX), std::u16string(u"80")));
        EXPECT_EQ(child->reportWidth, c.width);
    }
}

TEST(NestedReportWidth, ACompositeParentIsWidenedToHoldTheChildAndOthersAreNot) {
    // The child ends at 30 + 144 in its parent, past the nested object's own right
    // edge at 130.
    const struct {
        int processing;
        bool widened;
    } cases[] = {{5, true}, {0, false}};
    for (const auto& c : cases) {
        Parent p(kGridKid, c.processing, 1);
        ASSERT_TRUE(p.ok()) << zvshrUtf16ToUtf8(p.error);
        const int32_t before = p.record->reportWidth;
        ASSERT_LT(before, 174);
        ASSERT_EQ(TFGridStyleService(p.record).FitNestedReportWidth(p.object, 1000), 144);
        EXPECT_EQ(p.record->reportWidth, c.widened ? 174 : before) << c.processing;
    }
}

}  // namespace
