// UTF-16 written as UTF-8: every kind of code unit, pairs and lone surrogates
// anywhere, as an independent converter (ICU) writes them.
#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <random>
#include <string>

#include "host/shr/wstr.h"

namespace {

std::string icuUtf8(const std::u16string& text) {
    std::string out;
    icu::UnicodeString(text.data(), int32_t(text.size())).toUTF8String(out);
    return out;
}

TEST(Utf8Text, WritesWhatAnIndependentConverterWrites) {
    const std::u16string cases[] = {
        u"",
        u"plain ASCII, tabs\tand\r\nbreaks",
        std::u16string(u"nul \0 inside", 12),
        u"\u00E9\u07FF\u0800\uFFFF\uFFFD",
        u"\U0001F600 pair, \U0010FFFF last",
        u"\xD800",           // a lone high surrogate at the end
        u"\xDC00x",          // a lone low surrogate
        u"\xD83D\xD83D\xDE00",   // a high one before a pair
        u"\xDE00\xD83D",     // low before high: two lone ones
    };
    for (const std::u16string& text : cases) EXPECT_EQ(zvshrUtf16ToUtf8(text), icuUtf8(text));

    std::mt19937 random(11);
    const char16_t pool[] = {u'a', u'\u00E9', u'\u4E2D', 0xD83D, 0xDE00, 0xDBFF, 0xDFFF, u'\n', 0};
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(random() % 12, u' ');
        for (char16_t& c : text) c = pool[random() % std::size(pool)];
        ASSERT_EQ(zvshrUtf16ToUtf8(text), icuUtf8(text)) << round;
    }
    // Mostly ASCII, so that runs of ASCII end at every place within four units.
    const char16_t mostlyAscii[] = {u'a', u'b', u'c', u'd', u'e', u'f', u'\u00E9', 0xD83D, 0xDE00};
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(random() % 40, u' ');
        for (char16_t& c : text) c = mostlyAscii[random() % std::size(mostlyAscii)];
        ASSERT_EQ(zvshrUtf16ToUtf8(text), icuUtf8(text)) << round;
    }
    // Long ASCII runs with one other unit at every place of them, so that a run checked
    // many units at a time stops at each place; units just above ASCII among them.
    for (const char16_t other : {char16_t(0x80), char16_t(0xFF), char16_t(0x100), char16_t(0x7F80), char16_t(0xD83D)})
        for (size_t at = 0; at < 50; ++at) {
            std::u16string text(50, u'\x7F');
            for (size_t k = 0; k < text.size(); k += 3) text[k] = char16_t(u'A' + k % 26);
            text[at] = other;
            ASSERT_EQ(zvshrUtf16ToUtf8(text), icuUtf8(text)) << unsigned(other) << " at " << at;
        }
    std::string appended = "kept ";
    zvshrAppendUtf8(appended, u"\u00E9!");
    EXPECT_EQ(appended, "kept \xC3\xA9!");
    // After what the string held: an ASCII run, then the rest from where it ended.
    zvshrAppendUtf8(appended, u" abcde\u4E2D.");
    EXPECT_EQ(appended, "kept \xC3\xA9! abcde\xE4\xB8\xAD.");
}

}  // namespace
