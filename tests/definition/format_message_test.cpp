// Messages: the string table's order, lookup and cutting, and the placeholder
// filling of tfFormatMessage.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "base/format_message.h"
#include "base/message_lookup.h"
#include "base/message_table.h"
#include "host/shr/heap.h"

namespace {

// Tests the message table on its own, then the formatting on top of it. The formatting tests share
// a heap and group per test, and take() reads an answer, checks its block and frees it. Because
// the block is freed, several answers can be taken in one test while the group still holds exactly
// one block each time.
class FormatMessage : public ::testing::Test {
protected:
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVGroup group = zvshrPoolNewGroup(heap);
    ~FormatMessage() override { zvshrHeapDestroy(heap); }

    // The answer as a string; the block is freed and must have been the only one
    // of the group (sized to fit, nothing else left behind).
    std::u16string take(char16_t* text) {
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported here and then left by hand.
        EXPECT_NE(text, nullptr);
        if (!text) return u"<null>";
        EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 1u);
        std::u16string s(text);
        EXPECT_EQ(zvshrPoolBlockSize(heap, text), (s.size() + 1) * sizeof(char16_t));
        zvshrPoolFree(heap, text);
        return s;
    }
};

TEST(MessageTable, IsSortedByIdWithoutDuplicates) {
    ASSERT_GT(tfMessageTableCount, 0u);
    for (size_t i = 1; i < tfMessageTableCount; ++i)
        EXPECT_LT(tfMessageTable[i - 1].id, tfMessageTable[i].id) << "at entry " << i;
}

TEST(MessageTable, EveryEntryIsFoundByItsId) {
    char16_t buffer[256];
    for (size_t i = 0; i < tfMessageTableCount; ++i) {
        int n = tfLoadString(tfMessageTable[i].id, buffer, 256);
        // The answer n leaves out the terminator, so a buffer of 256 holds at most 255 characters
        // of text, and longer entries are compared by that much.
        EXPECT_EQ(std::u16string(buffer, size_t(n)), std::u16string(tfMessageTable[i].text).substr(0, 255));
    }
}

TEST(MessageTable, LoadCutsToTheBufferAndAnswersZeroForAMissingId) {
    // The x makes a buffer that was left untouched differ from one that was emptied.
    char16_t buffer[8] = {u'x'};
    // Eight places hold seven characters and the terminator, which cuts "Tabulaform Error" to
    // "Tabulaf".
    EXPECT_EQ(tfLoadString(158, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Tabulaf");
    buffer[0] = u'x';
    EXPECT_EQ(tfLoadString(9999, buffer, 8), 0);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(FormatMessage, TableMessagesWithTheirValues) {
    EXPECT_EQ(take(tfFormatMessage(heap, group, 85, {2, 3})), u"Expecting 2 retrieval arguments but got 3.");
    EXPECT_EQ(take(tfFormatMessage(heap, group, 93, {12, 7})), u"Line 12  Column 7: incorrect syntax.");
    EXPECT_EQ(take(tfFormatMessage(heap, group, 158)), u"Tabulaform Error");
}

TEST_F(FormatMessage, MessageOneAnswersNullAndAllocatesNothing) {
    EXPECT_EQ(tfFormatMessage(heap, group, 1, {5}), nullptr);
    EXPECT_EQ(zvshrPoolGroupBlockCount(heap, group), 0u);
}

TEST_F(FormatMessage, AnIdWithoutAStringNamesTheId) {
    EXPECT_EQ(take(tfFormatMessage(heap, group, 9999, {42})), u"Message 9999 not in resource file.");
    EXPECT_EQ(take(tfFormatMessage(heap, group, -3)), u"Message -3 not in resource file.");
}

// The initializer list only refers to its values, which live as long as the array of cases written
// in place; a Filling copied out of that scope would point at dead values.
struct Filling {
    const char16_t* text;
    std::initializer_list<TFMessageArg> values;
    const char16_t* expected;
};

TEST_F(FormatMessage, PlaceholderFilling) {
    const std::u16string owned = u"owned";
    // For %d, 70000 is 65536 + 4464, which leaves 4464. A copied sequence such as %lx uses up no
    // value, so the 9 goes to the following %d. A value of the wrong kind is used up: with 7 and a
    // text for "[%s] [%d]" both stay empty, where a kept 7 would have filled the second.
    const Filling cases[] = {
        {u"%d and %ld", {-5, -100000}, u"-5 and -100000"},
        {u"%d", {70000}, u"4464"},                       // a 16-bit placeholder keeps the low word
        {u"%d", {-32768}, u"-32768"},
        {u"%ld", {2147483647}, u"2147483647"},
        {u"'%s' / %s", {u"a b", owned}, u"'a b' / owned"},
        {u"100% sure", {}, u"100% sure"},                // "%" and a blank are copied
        {u"%x%q%%", {1}, u"%x%q%%"},
        {u"%lx then %d", {9}, u"%lx then 9"},            // "%l" not before "d" is copied
        {u"ends in %", {}, u"ends in %"},
        {u"ends in %l", {}, u"ends in %l"},
        {u"%d %d %d", {1}, u"1  "},                      // a missing value fills nothing
        {u"[%s] [%d]", {7, u"t"}, u"[] []"},             // a value of the wrong kind fills nothing
        {u"[%s]", {static_cast<const char16_t*>(nullptr)}, u"[]"},
        {u"", {}, u""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(take(tfFormatMessageText(heap, group, cases[i].text, cases[i].values)), cases[i].expected)
            << "case " << i;
}

TEST_F(FormatMessage, ATextValueIsNotCut) {
    const std::u16string longText(1000, u'w');
    EXPECT_EQ(take(tfFormatMessageText(heap, group, u"<%s>", {longText})), u"<" + longText + u">");
}

}  // namespace
