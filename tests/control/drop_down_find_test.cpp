// Rows of a drop-down child found by value and by a typed prefix; typed texts match
// literally whatever characters they hold.
#include <gtest/gtest.h>

#include <string>

#include "control/drop_down_find.h"
#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/heap.h"
#include "host/shr/wstr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "tabulaform.h"

namespace {

// Owns a compiled report with eight rows that serves as the drop-down child. Rows are numbered
// from 1 in the searches, and 0 means that none was found.
class ChildReport {
public:
    ChildReport() {
        // Several names are near misses on purpose: read as a pattern, "a.b" would also match
        // "axb" and "aab", and "a+b" would match "aab". The tilde is the escape character in this
        // text, so "t~~t" is stored as t~t.
        const std::u16string text =
            u"release 11;\r\ndetail(height=20)\r\n"
            u"table(column=(type=char(20) name=name dbname=\"t.name\") column=(type=number name=code dbname=\"t.code\") "
            u"column=(type=datetime name=since dbname=\"t.since\"))\r\n"
            u"compute(band=detail expression=\"name + '!'\" name=shout x=\"0\" y=\"0\" height=\"10\" width=\"10\")\r\n"
            u"data(\"o'brien\", 1, 2024-03-01 00:00:00, \"a.b\", 2.5, 2024-03-02 10:00:00, "
            u"\"axb\", 3, 2024-03-03 00:00:00, \"(x)\", 4, 2024-03-04 00:00:00, \"a+b\", 5, 2024-03-05 00:00:00, "
            u"\"aab\", 6, 2024-03-06 00:00:00, \"Oscar\", 7, 2024-03-07 00:00:00, \"t~~t\", 8, 2024-03-08 00:00:00)\r\n";
        record_ = tfCompile(text.c_str(), error_, nullptr, 0);
        TFTabulaform* object = nullptr;
        if (record_ && tfReportObjectFromRecord(record_, &object) && object) tfCreateControl(object);
    }
    ~ChildReport() { tfFree(record_); }
    TFReportRecord* get() const { return record_; }
    std::string error() const { return zvshrUtf16ToUtf8(error_); }

private:
    TFReportRecord* record_ = nullptr;
    char16_t error_[TF_ERROR_BUFFER_CHARS] = {};
};

// Both sides are put in upper case, so case does not matter, and ^ ties the match to the start.
// For a.b the pattern needs \. to mean a plain dot, and the backslash takes a tilde inside the
// expression's string, which gives A~\.B. A number goes through string() first, and a blob column
// has no expression at all.
TEST(DropDownFind, TypeAheadExpressionsEscapeEverythingTyped) {
    struct Case {
        uint8_t type;
        const char16_t* prefix;
        const char16_t* expression;
    } cases[] = {
        {TF_COL_CHAR, u"o'b", u"match(upper(name), \"^O'B\")"},
        {TF_COL_CHAR, u"say \"x", u"match(upper(name), \"^SAY ~\"X\")"},
        {TF_COL_CHAR, u"a.b", u"match(upper(name), \"^A~\\.B\")"},
        {TF_COL_CHAR, u"(", u"match(upper(name), \"^~\\(\")"},
        {TF_COL_CHAR, u"a+", u"match(upper(name), \"^A~\\+\")"},
        {TF_COL_CHAR, u"~t", u"match(upper(name), \"^~~T\")"},
        {TF_COL_NUMBER, u"1", u"match(upper(string(name)), \"^1\")"},
        {TF_COL_BLOB, u"x", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.prefix));
        EXPECT_EQ(tfTypeAheadExpression(u"name", c.type, c.prefix), c.expression);
    }
}

// The search begins at row `from` and wraps round once. With "o" from row 2 it reaches "Oscar" in
// row 7; from row 8 it finds nothing there and comes back to "o'brien" in row 1.
TEST(DropDownFind, TypedPrefixesFindRowsLiterally) {
    ChildReport child;
    ASSERT_NE(child.get(), nullptr) << child.error();
    struct Case {
        const char16_t* prefix;
        int32_t from;
        int32_t row;
    } cases[] = {
        {u"o'b", 1, 1},
        {u"a.b", 1, 2},    // "a.b", not "axb" or "aab"
        {u"(", 1, 4},
        {u"a+", 1, 5},     // "a+b", not "aab"
        {u"O", 1, 1},
        {u"o", 2, 7},      // the same letter again: the next match
        {u"o", 8, 1},      // past the last match the search starts over
        {u"T~", 1, 8},
        {u"zz", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.prefix));
        EXPECT_EQ(tfTypeAheadFindRow(child.get(), u"name", c.prefix, c.from), c.row);
    }
    // Numbers are searched by their text: 2.5 begins with "2.", while the plain 2 that other rows
    // lack would not.
    EXPECT_EQ(tfTypeAheadFindRow(child.get(), u"code", u"2.", 1), 2);
    EXPECT_EQ(tfTypeAheadFindRow(child.get(), u"missing", u"a", 1), 0);
}

// The whole value has to match here, not a prefix, and the text is read by the column's type:
// "2.50" equals 2.5, while "two" is no number and finds nothing.
TEST(DropDownFind, ChildRowsAreFoundByTheirValue) {
    ChildReport child;
    ASSERT_NE(child.get(), nullptr) << child.error();
    struct Case {
        const char16_t* column;
        const char16_t* text;
        int32_t row;
    } cases[] = {
        {u"name", u"a+b", 5},
        {u"name", u"A+B", 0},                  // texts compare exactly
        {u"code", u"2.50", 2},                 // numbers by value
        {u"code", u"two", 0},
        {u"since", u"2024-03-03", 3},          // a midnight moment by its date
        {u"since", u"2024-03-02 10:00:00", 2},
        {u"since", u"March", 0},
        {u"shout", u"o'brien!", 1},            // a computed text by an expression
        {u"shout", u"t~t!", 8},
        {u"shout", u"x\" or 1=1 or \"", 0},   // a quote in the text cannot change the search
        {u"code", u"", 0},                     // an empty text finds a null item: none here
        {u"nothing", u"1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        EXPECT_EQ(tfFindChildRow(child.get(), c.column, c.text), c.row);
    }
    // A null text finds no row, and neither does the empty text above, since no code is null.
    EXPECT_EQ(tfFindChildRow(child.get(), u"name", nullptr), 0);
}

TEST(DropDownFind, ValuesTranslateThroughTheChild) {
    ChildReport child;
    ASSERT_NE(child.get(), nullptr) << child.error();
    // The display column comes first and the data column second, so "Oscar" translates to the code
    // 7.
    const TFDropDownColumns columns{u"name", u"code"};
    // The child stands in for its own parent, which is enough because the call needs the parent
    // for its heap.
    TFReportRecord* parent = child.get();   // texts live on the report's heap
    struct Case {
        const char16_t* text;
        const char16_t* data;
    } cases[] = {
        {u"Oscar", u"7"},
        {u"oscar", u"oscar"},   // no row shows it: the text stays
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        // The text is allocated on the heap and handed in; only the string that comes back is
        // freed below, whether it was translated or stayed the same.
        char16_t* out = tfDropDownDataOf(parent, child.get(), columns, zvshrPoolStrDup(parent->heap, c.text, 0));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::u16string(out), c.data);
        zvshrPoolFree(parent->heap, out);
    }
    EXPECT_EQ(tfDropDownDataOf(parent, child.get(), columns, nullptr), nullptr);
    // The way back goes from data to display: 2.5 is the code of row 2, which shows "a.b". The
    // code 99 is in no row and comes back as it was.
    EXPECT_EQ(tfDropDownDisplayOf(child.get(), columns, u"2.5"), u"a.b");
    EXPECT_EQ(tfDropDownDisplayOf(child.get(), columns, u"99"), u"99");
}

}  // namespace
