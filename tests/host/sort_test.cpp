// The sorts with a caller context: stable, through the context, for elements wider than
// a pointer; and the grouping forms, which only bring equal elements together, each
// group where its first element was, in the order of the groups' first elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shr/sort.h"

namespace {

// An element: a key the comparison reads and its place before the sort.
struct Element {
    int key;
    int place;
    char padding[20];
};

int byKey(void* context, const void* a, const void* b) {
    ++*static_cast<int*>(context);
    const int x = static_cast<const Element*>(a)->key, y = static_cast<const Element*>(b)->key;
    return x < y ? -1 : x > y ? 1 : 0;
}

std::vector<Element> elements(const std::vector<int>& keys) {
    std::vector<Element> out;
    for (size_t i = 0; i < keys.size(); ++i) out.push_back(Element{keys[i], int(i), {}});
    return out;
}

std::string shown(const std::vector<Element>& v) {
    std::string text;
    for (const Element& e : v) text += std::to_string(e.key) + "/" + std::to_string(e.place) + " ";
    return text;
}

TEST(SortWithContext, SortsStablyAndGroupsInTheOrderOfFirstElements) {
    const std::vector<int> keys{3, 1, 3, 2, 1, 3};
    const struct {
        const char* what;
        void (*sort)(void*, uint32_t, size_t, ZVSortCompare, void*);
        std::string expected;
    } cases[] = {
        {"sort", [](void* b, uint32_t n, size_t w, ZVSortCompare c, void* x) { zvshrSortWithContext(b, uint16_t(n), w, c, x); },
         "1/1 1/4 2/3 3/0 3/2 3/5 "},
        {"large sort", zvshrSortLargeWithContext, "1/1 1/4 2/3 3/0 3/2 3/5 "},
        {"group", [](void* b, uint32_t n, size_t w, ZVSortCompare c, void* x) { zvshrGroupWithContext(b, uint16_t(n), w, c, x); },
         "3/0 3/2 3/5 1/1 1/4 2/3 "},
        {"large group", zvshrGroupLargeWithContext, "3/0 3/2 3/5 1/1 1/4 2/3 "},
    };
    for (const auto& c : cases) {
        std::vector<Element> v = elements(keys);
        int comparisons = 0;
        c.sort(v.data(), uint32_t(v.size()), sizeof(Element), byKey, &comparisons);
        EXPECT_EQ(shown(v), c.expected) << c.what;
        EXPECT_GT(comparisons, 0) << c.what;
    }
    // Nothing or one element is left as it is.
    std::vector<Element> one = elements({7});
    int comparisons = 0;
    zvshrGroupLargeWithContext(one.data(), 1, sizeof(Element), byKey, &comparisons);
    zvshrGroupLargeWithContext(nullptr, 0, sizeof(Element), byKey, &comparisons);
    EXPECT_EQ(shown(one), "7/0 ");
    EXPECT_EQ(comparisons, 0);
}

}  // namespace
