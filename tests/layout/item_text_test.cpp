// Item texts: the canonical data text, the edit text by kind and edit style, the
// current item's text with a code table's null entry, and display formats compiled
// with room to grow.
#include <gtest/gtest.h>

#include <string>

#include "expr/format_compile.h"
#include "host/shr/datetime.h"
#include "host/shr/display_format.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/table_block.h"
#include "objects/edit_style.h"
#include "paint/item_text.h"
#include "rows/row_insert.h"
#include "tests/layout/layout_fixture.h"

namespace {

using layouttest::Report;

// Takes a heap text of the report and frees it.
std::string take(TFReportRecord* record, char16_t* text) {
    // A missing text reads as "(none)", so a test can tell a null pointer from an empty text,
    // which comes back as "".
    if (!text) return "(none)";
    // The copy must be made before the block goes back to the heap, as the answer outlives it.
    std::string answer = zvshrUtf16ToUtf8(text);
    zvshrPoolFree(record->heap, text);
    return answer;
}

TFDateTime at(int year, int month, int day, int hour, int minute, int second, int microseconds) {
    TFDateTime d{};
    zvshrDateTimeMake(&d, year, month, day, hour, minute, second, microseconds);
    return d;
}

// Builds the expected text with the report's own format, so the tests hold whatever that format
// is.
std::string formatted(const char16_t* format, const TFDateTime& d) {
    char16_t out[256] = {};
    zvshrFormatDateTime(out, 255, format, &d, 0, nullptr);
    return zvshrUtf16ToUtf8(out);
}

class ItemText : public ::testing::Test {
protected:
    ItemText()
        : report(u"", u"height=20", {},
                 u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"50\" name=g)\r\n") {}
    // A fatal assertion needs a function returning void, so the check stands here and not in the
    // constructor; when it fails, the test body is not run.
    void SetUp() override { ASSERT_TRUE(report.ok()) << report.error(); }
    TFReportRecord* r() { return report.get(); }
    // The cast holds only while the column g is the first object of the detail band.
    TFColumnRecord* column() { return reinterpret_cast<TFColumnRecord*>(r()->detailBand->firstObject); }
    Report report;
};

TEST_F(ItemText, DataTextsAreCanonical) {
    const TFDateTime d = at(2024, 2, 29, 13, 5, 9, 250);
    const uint32_t ulong = 4294967295u;
    const int32_t negative = -12;
    // One moment is read under three kinds: 3 gives date and time, 4 the date, 5 the time, with
    // 250 microseconds padded to 000250. A null value and kind 7 both give an empty text, not a
    // null pointer.
    const struct {
        const void* value;
        uint8_t kind;
        const char* text;
    } cases[] = {
        {&d, 3, "2024-02-29 13:05:09:000250"},
        {&d, 4, "2024-02-29"},
        {&d, 5, "13:05:09:000250"},
        {&ulong, 13, "4294967295"},
        {&negative, 12, "-12"},
        {u"abc", 1, "abc"},
        {nullptr, 2, ""},
        {&d, 7, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(take(r(), tfValueDataText(r(), c.value, c.kind)), c.text) << int(c.kind);
}

TEST_F(ItemText, EditTextsByKindAndEditor) {
    const TFDateTime midnight = at(2024, 2, 29, 0, 0, 0, 0);
    const TFDateTime afternoon = at(2024, 2, 29, 13, 5, 9, 0);
    const TFDateTime quarter = at(1900, 1, 1, 10, 20, 30, 250000);
    // With all time parts zero the date format alone is used; 13:05:09 on the same day brings in
    // the datetime format.
    EXPECT_EQ(take(r(), tfFormatItemText(r(), &midnight, 3, column())), formatted(r()->dateFormat, midnight));
    EXPECT_EQ(take(r(), tfFormatItemText(r(), &afternoon, 3, column())), formatted(r()->datetimeFormat, afternoon));
    const std::string time = take(r(), tfFormatItemText(r(), &quarter, 5, column()));
    // The fraction follows the time format without its trailing zeros: 250000 microseconds become
    // ":25".
    EXPECT_EQ(time, formatted(r()->timeFormat, quarter) + ":25");
    EXPECT_EQ(take(r(), tfFormatItemText(r(), nullptr, 3, column())), "");
    const char blob[] = "bytes";
    EXPECT_EQ(take(r(), tfFormatItemText(r(), blob, 7, column())), "");

    // Only the style bits are replaced, the other bits of the field stay. Under this style the
    // same values give the canonical text, so the fraction keeps all six digits.
    column()->editStyle = (column()->editStyle & ~TF_STYLE_MASK) | TF_STYLE_EDITMASK;
    EXPECT_EQ(take(r(), tfFormatItemText(r(), &afternoon, 3, column())), "2024-02-29 13:05:09:000000");
    EXPECT_EQ(take(r(), tfFormatItemText(r(), &quarter, 5, column())), "10:20:30:250000");
}

TEST_F(ItemText, ANullCurrentItemShowsTheCodeTablesNullEntry) {
    Report coded(u"", u"height=20", {},
                 u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"15\" width=\"50\" name=g)\r\n");
    ASSERT_TRUE(coded.ok()) << coded.error();
    TFReportRecord* c = coded.get();
    // Each entry is the shown text, a tab, the data value and a slash; the item of the new row is
    // null and so finds "null!".
    c->table->columns[1].values = zvshrPoolStrDup(c->heap, u"Nothing\tnull!/One\t1/", 0);
    EXPECT_EQ(tfGetCurrentItemText(c), nullptr) << "no rows, no current item";
    ASSERT_GE(tfTableAppendNewRow(c->table, 0), 0);
    c->table->currentRow = 0;
    c->table->editCurrent = 0;
    ASSERT_GT(c->table->editCount, 0);
    EXPECT_EQ(take(c, tfGetCurrentItemText(c)), "Nothing");
    EXPECT_EQ(take(c, tfGetItemDisplayText(c, 5, reinterpret_cast<TFColumnRecord*>(c->detailBand->firstObject))), "");
}

TEST_F(ItemText, ALongFormatCompilesWithRoomToGrow) {
    // A pattern whose compiled form is far longer than the first block.
    std::u16string longPattern;
    // Nine characters sixty times make a pattern of 540.
    for (int i = 0; i < 60; ++i) longPattern += u"#,##0.00 ";
    char16_t* compiled = tfCompileFormatOnHeap(r()->heap, 0, longPattern.c_str(), 2, ZV_FORMAT_MODE_DISPLAY);
    ASSERT_NE(compiled, nullptr);
    char16_t out[1024] = {};
    zvshrFormatNumber(out, 1023, compiled, 1.5, 0, nullptr);
    // The pattern repeats, so one formatted "1.50" is looked for, not the whole output.
    EXPECT_NE(zvshrUtf16ToUtf8(out).find("1.50"), std::string::npos);
    zvshrPoolFree(r()->heap, compiled);
}

} // namespace
