// Page-number calls of a rich-text computed field become the quoted marker the
// rich-text control numbers; only a whole word outside quoted text is a call.
#include <gtest/gtest.h>

#include <string>

#include "expr/page_call.h"

namespace {

struct Case {
    const char16_t* text;
    const char16_t* expanded;   // null: left alone
};

TEST(PageCall, CallsBecomeTheMarker) {
    const Case cases[] = {
        {u"\"Page \" + page()", u"\"Page \" + '$$PAGENO$$'"},
        {u"pageabs(  )", u"'$$PAGENO$$'"},
        {u"PAGE ( ) + ' of ' + pagecount()", u"'$$PAGENO$$' + ' of ' + pagecount()"},
        {u"pagecount()", nullptr},
        {u"page() + pageabs()", u"'$$PAGENO$$' + '$$PAGENO$$'"},
        {u"homepage()", nullptr},
        {u"page_no()", nullptr},
        {u"'see page() here'", nullptr},
        {u"\"it~\"s page()\" + Upper(Name)", nullptr},
        {u"page() + Upper( Name )", u"'$$PAGENO$$' + Upper( Name )"},
        {u"page", nullptr},
        {u"page(1)", nullptr},
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        std::u16string out = u"untouched";
        const bool expanded = tfExpandPageCalls(c.text, out);
        EXPECT_EQ(expanded, c.expanded != nullptr) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(out, c.expanded ? std::u16string(c.expanded) : u"untouched");
    }
}

TEST(PageCall, OneStepReplacesTheFirstCall) {
    std::u16string out;
    ASSERT_TRUE(tfExpandPageCall(u"page() + page()", out));
    EXPECT_EQ(out, u"'$$PAGENO$$' + page()");
    EXPECT_FALSE(tfExpandPageCall(nullptr, out));
}

}  // namespace
