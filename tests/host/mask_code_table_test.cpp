/*
 * Edit-mask code tables: values lists read into entries, and typed values
 * finding their entry by the mask kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/shr/decimal.h"
#include "host/shr/mask_code_table.h"
#include "host/shr/mask_edit.h"
#include "host/shr/mask_state.h"
#include "host/shr/wstr.h"

namespace {

// The entries as "display=data" joined by "|".
std::string entries(const char16_t* values) {
    // Each entry adds at least its "=", so the text is non-empty after the first one and the
    // separator cannot go missing, even for an entry with an empty display.
    std::string out;
    for (const ZVMaskCodeEntry& e : zvshrMaskReadCodeTable(values)) {
        if (!out.empty()) out += "|";
        out += zvshrUtf16ToUtf8(e.display.c_str()) + "=" + zvshrUtf16ToUtf8(e.data.c_str());
    }
    return out;
}

// A slash ends an entry and a tab parts display from data. Without a tab the display serves as the
// data too, and slashes at either end make no empty entries. A doubled slash is a literal one:
// "a//b\t1//2/" is the single entry "a/b" with the data "1/2".
TEST(MaskCodeTableTest, ValuesListsReadAsEntries) {
    struct Case {
        const char16_t* values;
        const char* expected;
    };
    const Case cases[] = {
        {u"Red\tR/Green\tG/", "Red=R|Green=G"},
        {u"Red\tR/Green\tG", "Red=R|Green=G"},
        {u"/One\t1/", "One=1"},
        {u"Plain/Other", "Plain=Plain|Other=Other"},
        {u"a//b\t1//2/", "a/b=1/2"},
        {u"\tempty display/none\t/", "=empty display|none="},
        {u"", ""},
        {nullptr, ""},
        {u"/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(entries(c.values), c.expected) << (c.values ? zvshrUtf16ToUtf8(c.values) : "(null)");
}

// The kind decides how an entry's data is read and compared. As a number "1.0" equals 1, and as a
// decimal "0.50" equals 0.5000, while strings match by exact case. A date ignores the time of the
// value (23:00 still finds "Day") and a time ignores its date. Entries of another sort, such as
// "abc" in a search for a number, are passed over.
TEST(MaskCodeTableTest, ValuesFindTheirEntryByKind) {
    auto table = zvshrMaskReadCodeTable(
        u"Text\tabc/One\t1.0/Half\t0.50/Day\t2024-03-05/Noon\t12:00:00/Moment\t2024-03-05 08:30:00/");
    struct Case {
        int kind;
        ZVMaskValue value;
        const char* display;   // null: no entry
    };
    auto number = [](double d) { ZVMaskValue v{}; v.number = d; return v; };
    auto decimal = [](const char16_t* t) { ZVMaskValue v{}; zvshrDecimalFromText(&v.decimal, t); return v; };
    auto text = [](const char16_t* t) { ZVMaskValue v{}; v.text = t; return v; };
    auto moment = [](int y, int mo, int d, int h, int mi) {
        ZVMaskValue v{};
        // The year counts from 1900 and the month from 0, so 5 March 2024 is stored as 124, 2, 5.
        v.dateTime.year = int16_t(y - 1900);
        v.dateTime.month = uint8_t(mo - 1);
        v.dateTime.day = uint8_t(d);
        v.dateTime.hour = uint8_t(h);
        v.dateTime.minute = uint8_t(mi);
        return v;
    };
    // The number in it is 1, which would find "One", so a result of no entry shows that the null
    // flag is heeded first.
    ZVMaskValue none = number(1);
    none.isNull = 1;
    const Case cases[] = {
        {ZV_MASK_STRING, text(u"abc"), "Text"},
        {ZV_MASK_STRING, text(u"ABC"), nullptr},
        {ZV_MASK_NUMBER, number(1), "One"},
        {ZV_MASK_NUMBER, number(0.5), "Half"},
        {ZV_MASK_NUMBER, number(2), nullptr},
        {ZV_MASK_DECIMAL, decimal(u"0.5000"), "Half"},
        {ZV_MASK_DATE, moment(2024, 3, 5, 23, 0), "Day"},
        {ZV_MASK_TIME, moment(1999, 1, 1, 12, 0), "Noon"},
        {ZV_MASK_DATETIME, moment(2024, 3, 5, 8, 30), "Moment"},
        {ZV_MASK_DATETIME, moment(2024, 3, 5, 8, 31), nullptr},
        {ZV_MASK_NUMBER, none, nullptr},
    };
    for (const Case& c : cases) {
        const ZVMaskCodeEntry* found = zvshrMaskFindCode(table, c.kind, c.value);
        if (!c.display) {
            EXPECT_EQ(found, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.display;
        EXPECT_EQ(zvshrUtf16ToUtf8(found->display.c_str()), c.display);
    }
}

} // namespace
