// The page ranges a print job reads from its range text, with the odd-or-even
// selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/heap.h"
#include "paint/print/page_ranges.h"

namespace {

std::vector<int32_t> printed(const char16_t* text, uint16_t include, int32_t pages, int* ok) {
    ZVHeap* heap = zvshrHeapCreate(0);
    std::vector<TFPageRange> ranges;
    *ok = tfParsePageRanges(heap, text, &ranges);
    std::vector<int32_t> out;
    for (int32_t n = 1; n <= pages; ++n)
        if (tfPageSelected(ranges, include, n)) out.push_back(n);
    zvshrHeapDestroy(heap);
    return out;
}

TEST(PageRanges, TextsSelectThePagesTheySay) {
    struct Case {
        const char16_t* text;
        uint16_t include;
        int ok;
        std::vector<int32_t> pages;
    } cases[] = {
        {u"2,5,8-10", 0, 1, {2, 5, 8, 9, 10}},
        {u"2,8-", 0, 0, {2}},               // the range without its end is an error after page 2
        {u"3 5", 0, 1, {3, 5}},
        {u"8-", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},   // nothing read: all pages
        {u"1-6", 1, 1, {2, 4, 6}},
        {u"1-6", 2, 1, {1, 3, 5}},
        {u"", 0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {nullptr, 2, 1, {1, 3, 5, 7, 9, 11}},
        {u"4-6 9", 0, 0, {4, 5, 6}},        // a range must end at a comma or the end
        {u"x,3", 0, 1, {3}},                // a page without digits is 0
    };
    for (const Case& c : cases) {
        int ok = -1;
        EXPECT_EQ(printed(c.text, c.include, 12, &ok), c.pages) << (c.text ? "text" : "null") << " " << c.include;
        EXPECT_EQ(ok, c.ok);
    }
}

} // namespace
