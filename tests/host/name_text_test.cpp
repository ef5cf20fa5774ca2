// Headings from database names, and the trims of trailing blanks.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/name_text.h"
#include "host/shr/wstr.h"

namespace {

// Names turn into headings one character for one, underscores becoming blanks and words starting
// with a capital, while the trims shorten a text in place and answer its new length.
TEST(NameText, NamesBecomeHeadings) {
    struct Case {
        const char16_t* name;
        const char* expected;
    };
    const Case cases[] = {
        {u"order_date", "Order Date"}, {u"CUST_ID", "Cust Id"}, {u"name", "Name"},
        {u"_x__y", " X  Y"},           {u"", ""},
    };
    char16_t out[32];
    for (const Case& c : cases) {
        EXPECT_EQ(zvshrNameToHeading(c.name, out, 31), int(std::char_traits<char16_t>::length(c.name)));
        EXPECT_EQ(zvshrUtf16ToUtf8(out), c.expected);
    }
    char16_t inPlace[] = u"unit_price";
    // Source and target may be the same buffer, as no character changes its place.
    zvshrNameToHeading(inPlace, inPlace, 10);
    EXPECT_EQ(zvshrUtf16ToUtf8(inPlace), "Unit Price");
    char16_t small[5] = {u'#', u'#', u'#', u'#', u'#'};
    // The size leaves out the terminator: three characters and a null fill four places, and the
    // fifth keeps its #.
    EXPECT_EQ(zvshrNameToHeading(u"order_date", small, 3), -1);
    EXPECT_EQ(zvshrUtf16ToUtf8(small), "Ord");
    EXPECT_EQ(small[4], u'#');
}

TEST(NameText, TrimsRemoveTrailingBlanksByMode) {
    char16_t spaces[] = u"  ab \t  ";
    // Mode 0 removes spaces only and stops at the tab; mode 1 below also takes tabs, line ends and
    // the no-break space.
    EXPECT_EQ(zvshrTrimRight(spaces, 0), 6u);
    EXPECT_EQ(zvshrUtf16ToUtf8(spaces), "  ab \t");
    char16_t white[] = u"  ab \t\r\n\u00A0 ";
    EXPECT_EQ(zvshrTrimTrailing(white, 1), 4u);
    EXPECT_EQ(zvshrUtf16ToUtf8(white), "  ab");
    char16_t blank[] = u"   ";
    EXPECT_EQ(zvshrTrimRight(blank, 0), 0u);
    EXPECT_EQ(zvshrTrimRight(nullptr, 1), 0u);
}

}  // namespace
