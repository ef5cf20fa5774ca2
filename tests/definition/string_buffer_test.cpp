// The growable text buffer: growth rule of both appends, termination, and a growth
// the heap cannot give.
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <string>

#include "base/string_buffer.h"
#include "host/shr/heap.h"

namespace {

// One buffer in a heap of its own. The appends take the addresses of text, capacity and length, so
// these three fields change together and describe one block.
struct Buffer {
    ZVHeap* heap = zvshrHeapCreate(0);
    // Declared after heap because members are initialised in declaration order and the new group
    // needs the heap to exist.
    ZVGroup group = zvshrPoolNewGroup(heap);
    char16_t* text = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;
    // The text block gets no free of its own; it goes with the heap. A copied Buffer would destroy
    // the same heap twice, so the tests keep it as a local.
    ~Buffer() { zvshrHeapDestroy(heap); }

    // Brings the buffer to a given capacity and length (filled with 'x').
    void shape(uint32_t cap, uint32_t len) {
        // The capacity counts characters and the allocation bytes, hence the factor. The
        // terminator goes to text[len], so len must stay below cap.
        text = static_cast<char16_t*>(zvshrPoolRealloc(heap, text, cap * sizeof(char16_t), group));
        for (uint32_t i = 0; i < len; ++i) text[i] = u'x';
        text[len] = 0;
        capacity = cap;
        length = len;
    }
    // No length is passed, so the append sees the string only up to its first zero character.
    void append(const std::u16string& s) { tfStrBufAppend(heap, group, &text, &capacity, &length, s.c_str()); }
    void appendChar(char16_t c) { tfStrBufAppendChar(heap, group, &text, &capacity, &length, c); }
};

// One row of the growth table. A capacity of 0 stands for a buffer that has no block yet.
struct TextGrowth {
    uint32_t capacity, length, textLength, expectedCapacity;
};

// Growth happens once the free space is no larger than the text, since the terminator needs a
// place too. The new capacity is the old one plus the larger of 512 and a quarter, plus the text:
// 1000 + 512 + 10 = 1522, but 4000 + 1000 + 7 = 5007.
TEST(StringBuffer, TextAppendGrowsByAQuarterAtLeast512PlusTheText) {
    const TextGrowth cases[] = {
        {0, 0, 0, 512},                // "" into an empty buffer still allocates
        {0, 0, 3, 515},
        {1000, 990, 10, 1522},         // free space equal to the text: grows
        {1000, 990, 9, 1000},          // free space larger than the text: stays
        {4000, 3999, 7, 4000 + 1000 + 7},
        {4000, 10, 3990, 4000 + 1000 + 3990},
    };
    for (const TextGrowth& c : cases) {
        Buffer b;
        // Shaping to capacity 0 would write the terminator into a block of no characters, so those
        // rows start from the null text.
        if (c.capacity) b.shape(c.capacity, c.length);
        b.append(std::u16string(c.textLength, u'a'));
        EXPECT_EQ(b.capacity, c.expectedCapacity) << c.capacity << "/" << c.length << "+" << c.textLength;
        EXPECT_EQ(b.length, c.length + c.textLength);
        ASSERT_NE(b.text, nullptr);
        EXPECT_EQ(b.text[b.length], 0);
        // Strictly less: the terminator sits at index length and has to lie inside the block.
        EXPECT_LT(b.length, b.capacity);
        EXPECT_EQ(zvshrPoolGroupBlockCount(b.heap, b.group), 1u) << "the block stays in the caller's group";
    }
}

// The character and its terminator need two places. At 10/8 both fit; at 10/9 one is free, and the
// capacity becomes 10 + 501 = 511.
TEST(StringBuffer, CharacterAppendGrowsBy501WhenFewerThanTwoAreFree) {
    struct { uint32_t capacity, length, expectedCapacity; } cases[] = {
        {0, 0, 501}, {10, 8, 10}, {10, 9, 511},
    };
    for (const auto& c : cases) {
        Buffer b;
        if (c.capacity) b.shape(c.capacity, c.length);
        b.appendChar(u'z');
        EXPECT_EQ(b.capacity, c.expectedCapacity);
        EXPECT_EQ(b.length, c.length + 1);
        EXPECT_EQ(b.text[b.length - 1], u'z');
        EXPECT_EQ(b.text[b.length], 0);
    }
}

// Crosses many growths of both kinds and compares with a std::u16string built alongside. Piece
// lengths run from 0 to 16, so empty appends come up as well, for example at i = 17.
TEST(StringBuffer, MixedAppendsKeepTheWholeText) {
    Buffer b;
    std::u16string expected;
    for (int i = 0; i < 3000; ++i) {
        if (i % 3 == 0) {
            b.appendChar(char16_t(u'a' + i % 26));
            expected += char16_t(u'a' + i % 26);
        } else {
            std::u16string piece(size_t(i % 17), char16_t(u'A' + i % 26));
            b.append(piece);
            expected += piece;
        }
        ASSERT_LT(b.length, b.capacity);
    }
    EXPECT_EQ(std::u16string(b.text, b.length), expected);
    EXPECT_EQ(b.text[b.length], 0);
}

TEST(StringBuffer, ATextFromTheBufferItselfSurvivesTheGrowth) {
    Buffer b;
    b.shape(20, 19);
    // The source lies inside the block that has to grow. It is the last 9 characters, and with one
    // place free the growth must happen before the text is complete, so the append has to keep
    // hold of the source when the block moves.
    tfStrBufAppend(b.heap, b.group, &b.text, &b.capacity, &b.length, b.text + 10);
    EXPECT_EQ(b.capacity, 20u + 512 + 9);
    // 19 + 9 = 28 characters. Building the string from the bare pointer also checks that the
    // terminator stands right behind them.
    EXPECT_EQ(std::u16string(b.text), std::u16string(28, u'x'));
}

TEST(StringBuffer, NullTextAppendsNothingButTerminates) {
    Buffer b;
    // Null counts as an empty text: the first block is 0 + 512 + 0 characters and holds just the
    // terminator.
    tfStrBufAppend(b.heap, b.group, &b.text, &b.capacity, &b.length, nullptr);
    EXPECT_EQ(b.capacity, 512u);
    EXPECT_EQ(b.length, 0u);
    EXPECT_EQ(b.text[0], 0);
}

TEST(StringBuffer, AGrowthBeyondWhatCanBeAddressedThrowsAndChangesNothing) {
    ZVHeap* heap = zvshrHeapCreate(0);
    char16_t* text = nullptr;
    // The numbers claim a nearly full block while text stays null, as a real block of this size is
    // not wanted here. Adding 501, or a quarter and the text, no longer fits 32 bits, so both
    // appends must throw before they touch text.
    uint32_t capacity = std::numeric_limits<uint32_t>::max() - 4;
    uint32_t length = capacity - 1;
    EXPECT_THROW(tfStrBufAppend(heap, 0, &text, &capacity, &length, u"abc"), std::bad_alloc);
    EXPECT_THROW(tfStrBufAppendChar(heap, 0, &text, &capacity, &length, u'a'), std::bad_alloc);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(capacity, std::numeric_limits<uint32_t>::max() - 4);
    EXPECT_EQ(length, capacity - 1);
    zvshrHeapDestroy(heap);
}

}  // namespace

TEST(StringBuffer, ReplaceAllReplacesEachOccurrenceThatWasThereOnce) {
    struct Case {
        const char16_t* text;
        const char16_t* find;
        const char16_t* replacement;
        // The answer tells whether something was replaced and is no count: two "&" in the first
        // row still give 1.
        int answer;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"a&b&c", u"&", u"&amp;", 1, u"a&amp;b&amp;c"},         // the replacement holds the find text
        {u"<p>x</p><p>y</p>", u"<p>", u"", 1, u"x</p>y</p>"},     // shrinking, also to nothing
        {u"aaaa", u"aa", u"b", 1, u"bb"},                         // occurrences do not overlap
        {u"abc", u"abc", u"xyz", 1, u"xyz"},
        {u"abc", u"d", u"e", 0, u"abc"},
        {u"abc", u"", u"e", 0, u"abc"},
        {u"ab", u"abc", u"e", 0, u"ab"},
    };
    for (const Case& c : cases) {
        Buffer b;
        b.append(c.text);
        EXPECT_EQ(tfStrBufReplaceAll(b.heap, b.group, &b.text, &b.capacity, &b.length, c.find, c.replacement), c.answer)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(std::u16string(b.text), c.after);
        // The stored length is checked apart from the text, as the comparison above reads only up
        // to the terminator.
        EXPECT_EQ(b.length, std::char_traits<char16_t>::length(c.after));
    }
}

TEST(StringBuffer, ReplaceAllGrowsAsAnAppendOfTheGrowthWouldAndKeepsTheTextAroundIt) {
    Buffer b;
    b.shape(20, 0);
    b.append(u"x<y>z");
    // Five characters fit into 20, so the growth measured at the end belongs to the replacement
    // and not to the set-up.
    ASSERT_EQ(b.capacity, 20u);
    // 10 free and six "<", each growing the text by 3: the fourth finds one free, so
    // the block grows once, by 512 plus the growth.
    const std::u16string marks = u"<<<<<";
    b.append(marks.c_str());
    ASSERT_EQ(b.length, 10u);
    EXPECT_EQ(tfStrBufReplaceAll(b.heap, b.group, &b.text, &b.capacity, &b.length, u"<", u"&lt;"), 1);
    EXPECT_EQ(std::u16string(b.text), u"x&lt;y>z&lt;&lt;&lt;&lt;&lt;");
    // Three replacements bring the length from 10 to 19. The fourth needs 3 with one place free
    // and grows the block to 535, which then holds the final 28 characters.
    EXPECT_EQ(b.capacity, 20u + 512u + 3u);
    EXPECT_EQ(b.text[b.length], 0);
}
