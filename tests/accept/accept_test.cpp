// Acceptance of typed text: the checks by column type, null! and nil-is-null, the
// required check, validation rules with gettext() and their messages, the owner's
// answers to the item-changed and item-error events, and the report that may not
// prompt.
#include <gtest/gtest.h>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "db/clear_originals.h"
#include "accept_fixture.h"
#include "host/shr/settings.h"
#include "rows/item_access.h"
#include "rows/row_hooks.h"
#include "tf_update.h"

namespace {

// Columns: 1 char(5), 2 long, 3 real, 4 number, 5 decimal(2), 6 timestamp,
// 7 char(10) required, 8 char(10) nil-is-null, 9 number with a rule and message,
// 10 char(10) refusing null by rule, 11 a ddlb char(10) refusing null by rule,
// 12 char(10) without a column object, 13 char(2) whose edit takes only the data
// values of its code table, 14 number with a rule and a message that is plain text.
const char16_t* kTable =
    u"table(column=(type=char(5) name=c dbname=\"t.c\" update=yes)\r\n"
    u" column=(type=long name=l dbname=\"t.l\" update=yes)\r\n"
    u" column=(type=real name=r dbname=\"t.r\" update=yes)\r\n"
    u" column=(type=number name=n dbname=\"t.n\" update=yes)\r\n"
    u" column=(type=decimal(2) name=d dbname=\"t.d\" update=yes)\r\n"
    u" column=(type=timestamp name=ts dbname=\"t.ts\")\r\n"
    u" column=(type=char(10) name=req dbname=\"t.req\" update=yes)\r\n"
    u" column=(type=char(10) name=nil dbname=\"t.nil\" update=yes)\r\n"
    u" column=(type=number name=v dbname=\"t.v\" update=yes validation=\"real(gettext()) < 100\" "
    u"validationmsg=\"'Too big: ' + gettext()\")\r\n"
    u" column=(type=char(10) name=nn dbname=\"t.nn\" update=yes validation=\"not isnull(gettext())\")\r\n"
    u" column=(type=char(10) name=dl dbname=\"t.dl\" update=yes validation=\"not isnull(gettext())\")\r\n"
    u" column=(type=char(10) name=free dbname=\"t.free\" update=yes)\r\n"
    u" column=(type=char(2) name=code dbname=\"t.code\" update=yes values=\"North\tN/South\tS/\")\r\n"
    u" column=(type=number name=pos dbname=\"t.pos\" update=yes validation=\"real(gettext()) >= 0\" "
    u"validationmsg=\"No negative numbers.\")\r\n"
    u" update=\"t\")";

std::u16string objects() {
    std::u16string all;
    const char16_t* extra[] = {u"", u"", u"", u"", u"", u"", u" edit.required=yes", u" edit.nilisnull=yes", u"",
                               u"", u" ddlb.limit=10 ddlb.allowedit=yes", nullptr, u" edit.validatecode=yes", u""};
    for (int c = 1; c <= 14; ++c) {
        if (extra[c - 1] == nullptr) continue;
        all += u"column(band=detail id=" + zvshrUtf8ToUtf16(std::to_string(c)) +
               u" x=\"0\" y=\"0\" height=\"16\" width=\"40\"" + extra[c - 1] + u")\r\n";
    }
    return all;
}

const char16_t* kRefused = u"Tabulaform Error: Item '%s' does not pass the validation test.";

std::u16string refusedBox(const std::u16string& text) {
    std::u16string box = kRefused;
    return box.replace(box.find(u"%s"), 2, text);
}

TEST(Accept, TextsByColumnType) {
    struct Case {
        int32_t column;
        const char16_t* before;   // null: the item starts null
        const char16_t* text;     // null: the null value
        int32_t answer;
        const char16_t* after;
        const char16_t* box;      // the message shown, or null for none
    };
    const std::u16string required = u"Tabulaform Error: Value required for this item.";
    const Case cases[] = {
        {1, nullptr, u"abcde", 1, u"abcde", nullptr},
        {1, u"old", u"abcdef", 0, u"old", u"abcdef"},
        {1, u"old", u"", 1, u"", nullptr},                        // an empty text is a text
        {2, nullptr, u"2147483647", 1, u"2147483647", nullptr},
        {2, u"7", u"2147483648", 0, u"7", u"2147483648"},
        {3, nullptr, u"3.4e38", 1, u"3.4e+38", nullptr},
        {3, u"1", u"1e39", 0, u"1", u"1e39"},
        {4, nullptr, u"1,234.5", 1, u"1234.5", nullptr},
        {4, u"2", u"two", 0, u"2", u"two"},
        {5, nullptr, u"12.345", 1, u"12.35", nullptr},
        {1, u"old", u"null!", 1, u"<null>", nullptr},
        {2, u"7", u"NuLl!", 1, u"<null>", nullptr},
        {7, nullptr, u"NULL!", 0, u"<null>", required.c_str()},
        {7, u"kept", u"null!", 0, u"kept", required.c_str()},
        {8, u"old", u"", 1, u"<null>", nullptr},                  // nil-is-null
        {6, nullptr, u"abc", 1, u"<null>", nullptr},              // the server's: never set
        {9, nullptr, u"50", 1, u"50", nullptr},
        {9, u"1", u"150", 0, u"1", u"Tabulaform Error: Too big: 150"},
        // A null the rule refuses keeps the old value, whatever the style.
        {10, u"kept", nullptr, 0, u"kept", u"null!"},
        {11, u"kept", u"null!", 0, u"kept", u"null!"},
        {13, nullptr, u"S", 1, u"S", nullptr},
        {13, nullptr, u"South", 0, u"<null>", u"South"},
        {14, nullptr, u"-1", 0, u"<null>", u"Tabulaform Error: No negative numbers."},
    };
    for (const Case& c : cases) {
        AcceptReport r(kTable, objects());
        if (c.before) r.setItem(c.column, c.before);
        const std::u16string before = r.item(c.column);
        const std::string label = std::to_string(c.column) + " '" + (c.text ? u8(c.text) : "<null>") + "'";
        EXPECT_EQ(r.accept(c.column, c.text), c.answer) << label;
        EXPECT_EQ(u8(r.item(c.column)), c.after ? u8(c.after) : u8(before)) << label;
        if (c.box == nullptr) {
            EXPECT_TRUE(r.boxes.empty()) << label << ": " << (r.boxes.empty() ? "" : u8(r.boxes[0]));
            continue;
        }
        ASSERT_EQ(r.boxes.size(), 1u) << label;
        const std::u16string box = c.box;
        EXPECT_EQ(u8(r.boxes[0]), box.find(u':') != std::u16string::npos ? u8(box) : u8(refusedBox(box))) << label;
    }
}

TEST(Accept, ACommaDecimalSeparatorReadsTypedNumbers) {
    zvshrSetProfileString(u"intl", u"sDecimal", u",");
    {
        AcceptReport r(kTable, objects());
        EXPECT_EQ(r.accept(4, u"1,5"), 1);
        double value = 0;
        EXPECT_EQ(tfReportGetItemValue(r.get(), 1, 4, &value, 2, 0, false), 0);
        EXPECT_EQ(value, 1.5);
        EXPECT_EQ(r.accept(5, u"2,25"), 1);
        EXPECT_EQ(u8(r.item(5)), "2.25");
    }
    zvshrSetProfileString(u"intl", u"sDecimal", nullptr);
}

TEST(Accept, ItemChangedAnswers) {
    struct Case {
        int32_t answer;
        int32_t accepted;
        const char16_t* after;
        size_t boxes;
    };
    const Case cases[] = {
        {0, 1, u"new", 0},   // stored
        {1, 0, u"old", 1},   // refused with the error procedure
        {2, 1, u"old", 0},   // refused silently, the user may leave
    };
    for (const Case& c : cases) {
        AcceptReport r(kTable, objects());
        r.setItem(1, u"old");
        tfClearOriginalValuesBody(r.get());
        r.answers[TFN_ITEMCHANGED] = c.answer;
        EXPECT_EQ(r.accept(1, u"new"), c.accepted) << c.answer;
        EXPECT_EQ(u8(r.item(1)), u8(c.after)) << c.answer;
        ASSERT_EQ(r.boxes.size(), c.boxes) << c.answer;
        if (c.boxes) {
            EXPECT_EQ(u8(r.boxes[0]), u8(refusedBox(u"new")));
        }
        ASSERT_FALSE(r.events.empty());
        const HeardEvent& e = r.events[0];
        EXPECT_EQ(e.code, TFN_ITEMCHANGED);
        EXPECT_EQ(e.row, 1u);
        EXPECT_EQ(u8(e.name), "c");
        EXPECT_EQ(u8(e.text), "new");
        EXPECT_EQ(e.column, 1u);
        EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 1, 0), c.answer == 0 ? 1 : 0) << c.answer;
        EXPECT_EQ(r.get()->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
    }
}

TEST(Accept, ItemErrorAnswers) {
    struct Case {
        int32_t answer;
        int32_t accepted;
        const char16_t* after;
        size_t boxes;
    };
    const Case cases[] = {
        {0, 0, u"old", 1},      // the message, refused
        {1, 0, u"old", 0},      // refused without a message
        {2, 1, u"abcdef", 0},   // taken after all
        {3, 1, u"old", 0},      // refused without a message, the user may leave
    };
    for (const Case& c : cases) {
        AcceptReport r(kTable, objects());
        r.setItem(1, u"old");
        r.answers[TFN_ITEMERROR] = c.answer;
        EXPECT_EQ(r.accept(1, u"abcdef"), c.accepted) << c.answer;
        EXPECT_EQ(u8(r.item(1)), u8(c.after)) << c.answer;
        EXPECT_EQ(r.boxes.size(), c.boxes) << c.answer;
        ASSERT_FALSE(r.events.empty());
        EXPECT_EQ(r.events[0].code, TFN_ITEMERROR);
        EXPECT_EQ(u8(r.events[0].text), "abcdef");
        EXPECT_EQ(r.events[0].row, 1u);
    }
}

TEST(Accept, RetypingTheValueSendsNoEventAndTheNullOfARequiredItemSendsNoText) {
    AcceptReport r(kTable, objects());
    r.setItem(1, u"same");
    tfClearOriginalValuesBody(r.get());
    EXPECT_EQ(r.accept(1, u"same"), 1);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 1, 0), 0);

    EXPECT_EQ(r.accept(7, u"null!"), 0);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].code, TFN_ITEMERROR);
    EXPECT_FALSE(r.events[0].hasText);
}

TEST(Accept, NoMessageBoxWhenPromptsAreNotAllowed) {
    AcceptReport r(kTable, objects());
    r.get()->state2 |= TF_STATE2_NO_USER_PROMPTS;
    EXPECT_EQ(r.accept(1, u"abcdef"), 0);
    EXPECT_EQ(r.accept(7, nullptr), 0);
    EXPECT_TRUE(r.boxes.empty());
}

TEST(Accept, ARefusedLongTextIsShownCutTo80Characters) {
    AcceptReport r(kTable, objects());
    const std::u16string text(100, u'x');
    EXPECT_EQ(r.accept(1, text.c_str()), 0);
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(u8(r.boxes[0]), u8(refusedBox(text.substr(0, 80))));
}

TEST(Accept, TheItemMustBeThereAndHaveAColumnObject) {
    AcceptReport r(kTable, objects());
    EXPECT_EQ(r.accept(12, u"x"), -2);
    EXPECT_EQ(DS_AcceptText(r.get(), 2, 1, u"x"), -1);
    EXPECT_EQ(DS_AcceptText(nullptr, 1, 1, u"x"), -5);
    EXPECT_EQ(u8(r.item(12)), "<null>");
}

TEST(Accept, ARequiredItemLeftNullWithoutAnEditIsReported) {
    AcceptReport r(kTable, objects());
    ASSERT_EQ(r.accept(7, u"x"), 1);
    tfReportSetItemNull(r.get(), 1, 7, 0);
    // The required item is current and null; acceptance without a pending edit (as
    // before an update) reports it, and the item-error answer 3 lets the user leave.
    EXPECT_EQ(tfAcceptText(r.get()), 0);
    r.answers[TFN_ITEMERROR] = 3;
    EXPECT_EQ(tfAcceptText(r.get()), 1);
}

TEST(Accept, AnEditEndsWhenTheUserLeavesAndNothingIsPendingWithoutAnEditWindow) {
    // A text handed in as typed (as an input field hands it in) that the owner refuses
    // while letting the user leave the item (item-changed 1, item-error 3): the edit
    // ends there, so acceptance before an update stores nothing.
    {
        AcceptReport r(kTable, objects());
        r.setItem(1, u"old");
        tfClearOriginalValuesBody(r.get());
        ASSERT_EQ(r.accept(1, u"old"), 1);   // makes the item current
        r.answers[TFN_ITEMCHANGED] = 1;
        r.answers[TFN_ITEMERROR] = 3;
        r.get()->editFlags |= TF_EDIT_TEXT_CHANGED;
        EXPECT_EQ(tfAcceptText(r.get(), zvshrPoolStrDup(r.get()->heap, u"new", 0)), 1);
        EXPECT_EQ(r.get()->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
        r.events.clear();
        EXPECT_EQ(tfAcceptText(r.get()), 1);
        EXPECT_EQ(u8(r.item(1)), "old");
        EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 1, 0), 0);
        EXPECT_TRUE(r.events.empty());
    }
    // A changed mark with no edit window behind it (no text was typed anywhere) is no
    // pending edit: the item keeps its value and the mark goes.
    {
        AcceptReport r(kTable, objects());
        r.setItem(1, u"old");
        tfClearOriginalValuesBody(r.get());
        ASSERT_EQ(r.accept(1, u"old"), 1);   // makes the item current
        r.get()->editFlags |= TF_EDIT_TEXT_CHANGED;
        EXPECT_EQ(tfAcceptText(r.get()), 1);
        EXPECT_EQ(u8(r.item(1)), "old");
        EXPECT_EQ(tfReportGetItemStatus(r.get(), 1, 1, 0), 0);
        EXPECT_EQ(r.get()->editFlags & TF_EDIT_TEXT_CHANGED, 0u);
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(Accept, AnOwnerThatReplacesRowsOrDestroysTheReportDuringTheEvent) {
    {
        AcceptReport r(kTable, objects());
        r.setItem(1, u"old");
        // Rows inserted before the item while the event runs: the new value is dropped.
        r.during = [&r] {
            r.during = nullptr;
            DS_InsertRow(r.get(), 1);
        };
        EXPECT_EQ(r.accept(1, u"new"), 1);
        EXPECT_EQ(u8(r.item(1, 2)), "old");
        EXPECT_EQ(u8(r.item(1, 1)), "<null>");
    }
    for (uint32_t code : {uint32_t(TFN_ITEMCHANGED), uint32_t(TFN_ITEMERROR)}) {
        AcceptReport r(kTable, objects());
        r.during = [&r, code] {
            if (r.events.back().code == code) r.destroy();
        };
        TFReportRecord* record = r.get();
        EXPECT_EQ(DS_AcceptText(record, 1, 1, code == TFN_ITEMCHANGED ? u"new" : u"abcdef"), 0) << code;
        EXPECT_TRUE(r.boxes.empty());
    }
}

}  // namespace
