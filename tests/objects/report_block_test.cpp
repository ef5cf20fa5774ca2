// The report block's checks and defaults, and the forms it writes back.
#include <gtest/gtest.h>

#include "definition/report_block.h"
#include "report_fixture.h"

namespace {

using objtest::Report;

// Only the attributes of the report block vary; the band and the table stay the same, so a compile
// that fails points to the attribute under test.
std::u16string withBlock(const std::u16string& attributes) {
    return u"release 11;\r\ntabulaform(" + attributes +
           u")\r\ndetail(height=20)\r\ntable(column=(type=long name=a dbname=\"t.a\"))\r\n";
}

TEST(ReportBlock, ValuesOutsideTheirChecksFail) {
    // Several values sit just past a limit: 32001 fails as a paper size where 32000 is accepted
    // below, and -1 copies fails where 0 passes. A number in quotes, as in units="1", fails too.
    const char16_t* bad[] = {
        u"print.copies=-1",        u"rows_per_detail=0",        u"row.resize=0",
        u"print.columns=0",        u"print.columns.width=0",    u"print.custompage.width=0",
        u"print.custompage.length=0", u"print.paper.size=32001", u"processing=10",
        u"label.shape=triangle",   u"print.orientation=4",      u"nosuchproperty=1",
        u"units=\"1\"",
    };
    for (const char16_t* attribute : bad) {
        Report r(withBlock(attribute));
        EXPECT_EQ(r.get(), nullptr) << objtest::narrow(attribute);
    }
}

TEST(ReportBlock, DefaultsAndStoredForms) {
    Report r(withBlock(u"print.copies=0 print.paper.size=32000 grid.color=65535"));
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Zero copies is accepted but stored as 1. The grid color 65535 is 0xFFFF, which read as a
    // signed 16-bit value is -1. The last two values were not given and show the defaults.
    EXPECT_EQ(r->copies, 1);
    EXPECT_EQ(r->paperSize, 32000);
    EXPECT_EQ(r->gridColor, -1);
    EXPECT_EQ(r->rowsPerDetail, 1);
    EXPECT_EQ(r->color, 0x40000000);
}

TEST(ReportBlock, WrittenFormsReadBack) {
    // The written text keeps its own order and names: ellipse comes back as oval, and grid.lines
    // goes before grid.columnmove whatever order was given. With two columns and no width,
    // selected.mouse follows at once, which shows that no width is written.
    struct Case {
        const char16_t* attributes;
        const char* written;
    } cases[] = {
        {u"processing=2 label.shape=ellipse", " label.shape=oval "},
        {u"processing=2 label.shape=rectangle label.topdown=yes", " label.topdown=yes label.sheet=no label.shape=rectangle"},
        {u"processing=1 grid.columnmove=no grid.lines=2", " grid.lines=2 grid.columnmove=no"},
        {u"print.columns=2", " print.columns=2 selected.mouse"},
        {u"print.columns=3 print.columns.width=500", " print.columns=3 print.columns.width=500"},
        {u"rows_per_detail=3 row.resize=2", " row.resize=2 rows_per_detail=3 )"},
        {u"print.documentname=\"a ~\"b~\"\" print.preview.outline=no htmltf=yes", " print.documentname=\"a ~\"b~\"\""},
        {u"pointer=\"Cross!\"", "pointer=\"Cross!\""},
    };
    for (const Case& c : cases) {
        Report r(withBlock(c.attributes));
        ASSERT_NE(r.get(), nullptr) << objtest::narrow(c.attributes) << ": " << r.error();
        std::string text = objtest::narrow(r.syntax());
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        Report again(r.syntax());
        ASSERT_NE(again.get(), nullptr) << again.error() << "\n" << text;
        // The second writing must match the first, so renamed or reordered attributes settle after
        // one pass.
        EXPECT_EQ(objtest::narrow(again.syntax()), text);
    }
}

} // namespace
