// The OLE object as a definition object: its block compiled or refused, Describe,
// Modify and the written block read back.
#include <gtest/gtest.h>

#include <string>

#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "tests/describe/report_requests.h"
#include "tests/objects/report_fixture.h"

namespace {

using describetest::describe;
using describetest::modify;
using objtest::Report;

// The head declares no object, so a block added behind it is the first object of the detail band,
// and the create test starts from an empty band. The columns id and region are there for target
// and groupby to name.
const std::u16string kHead =
    u"release 11;\r\ntabulaform(units=1)\r\nheader(height=40)\r\ndetail(height=60)\r\n"
    u"table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=region dbname=\"t.region\"))\r\n";

// The extra attributes land inside the block's closing parenthesis, after the required name, band
// and place.
std::u16string oleBlock(const std::u16string& extra) {
    return kHead + u"ole(name=pic band=detail x=\"1\" y=\"2\" height=\"50\" width=\"80\" " + extra + u")\r\n";
}

// The cast holds only while the OLE block is the sole or first object in the detail band, and the
// result is null for an empty band. Callers check the report first.
TFOleRecord* firstOle(TFReportRecord* record) {
    return reinterpret_cast<TFOleRecord*>(record->detailBand->firstObject);
}

TEST(OleDefinition, BlocksWithoutAPlaceOrWithAttributesAreRefused) {
    for (const char16_t* text : {u"ole(name=a band=detail x=\"1\" y=\"2\" width=\"8\")\r\n",
                                 u"ole(name=a band=detail x=\"1\" y=\"2\" height=\"5\")\r\n",
                                 u"ole(name=a band=detail x=\"1\" y=\"2\" height=\"5\" width=\"8\" attributes=\"x\")\r\n",
                                 u"ole(name=a band=detail x=\"1\" y=\"2\" height=\"5\" width=\"8\" nosuch=1)\r\n"}) {
        // The four texts lack a width or height, carry an attributes entry, or name an unknown
        // attribute. A refused text yields no record at all, so the null pointer is the whole
        // answer.
        Report r(kHead + text);
        EXPECT_EQ(r.get(), nullptr) << objtest::narrow(text);
    }
    // With no optional attribute given, the record must hold these defaults. The binary index also
    // has a flag of its own, which tells an index that was given from one that was not.
    Report r(oleBlock(u""));
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_TRUE(r->oleFlags & TF_REPORT_OLE_OBJECTS);
    TFOleRecord* ole = firstOle(r.get());
    EXPECT_EQ(ole->header.kind, TF_OBJ_OLE);
    EXPECT_EQ(ole->activation, 1);
    EXPECT_EQ(ole->displayType, 1);
    EXPECT_EQ(ole->contentsAllowed, 2);
    EXPECT_EQ(ole->oleFlags & TF_OLEF_HAS_BINARY_INDEX, 0);
}

TEST(OleDefinition, DescribeAnswersTheBlocksValues) {
    Report r(oleBlock(u"target=\"region,id\" groupby=\"region\" binaryindex=2 range=-1 accessiblerole=7"));
    ASSERT_NE(r.get(), nullptr) << r.error();
    // An attribute left out of the block can answer in two ways: clientname and border give a
    // question mark, while activation, contentsallowed and hidesnaked give their default numbers.
    struct Case {
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {u"pic.type", "ole"},        {u"pic.clientname", "?"},   {u"pic.range", "-1"},
        {u"pic.binaryindex", "2"},   {u"pic.activation", "1"},   {u"pic.contentsallowed", "2"},
        {u"pic.target", "region,id"}, {u"pic.groupby", "region"}, {u"pic.border", "?"},
        {u"pic.accessiblerole", "7"}, {u"pic.hidesnaked", "0"},   {u"pic.band", "detail"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(r.get(), c.request), c.answer) << objtest::narrow(c.request);
    EXPECT_TRUE(firstOle(r.get())->oleFlags & TF_OLEF_HAS_BINARY_INDEX);

    // 28 names, neither activation nor hidesnaked among them.
    const std::string names = describe(r.get(), u"pic.attributes");
    // The names are separated by tabs, so there is one more name than there are tabs.
    int count = 1;
    for (char c : names) count += c == '\t';
    EXPECT_EQ(count, 28) << names;
    // Tabs are put around the list and the name searched for, so that the first and last names can
    // match too and a longer name containing this one does not.
    for (const char* hidden : {"activation", "hidesnaked", "isdragtarget"})
        EXPECT_EQ(("\t" + names + "\t").find(std::string("\t") + hidden + "\t"), std::string::npos) << hidden;
}

TEST(OleDefinition, ModifyChecksItsNumbersAndRefusesFixedAttributes) {
    Report r(oleBlock(u""));
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Modify answers an empty string when it succeeds and a message when it refuses. The Describe
    // after the refusal shows that the old value 1 was kept.
    EXPECT_NE(modify(r.get(), u"pic.activation=2"), "");
    EXPECT_EQ(describe(r.get(), u"pic.activation"), "1");
    EXPECT_EQ(modify(r.get(), u"pic.activation=0"), "");
    EXPECT_EQ(describe(r.get(), u"pic.activation"), "0");
    // The type is refused although `ole` is what it already is, so the attribute itself is fixed,
    // whatever the value. The numbers 3, 3 and -1 are refused for their values or their
    // attributes.
    for (const char16_t* refused : {u"pic.name=other", u"pic.type=ole", u"pic.binaryindex=3", u"pic.contentsallowed=3",
                                    u"pic.displaytype=-1", u"pic.attributes=\"x\""})
        EXPECT_NE(modify(r.get(), refused), "") << objtest::narrow(refused);
    EXPECT_EQ(modify(r.get(), u"pic.range=-2"), "");
    EXPECT_EQ(describe(r.get(), u"pic.range"), "-2");
    // The tilde escapes the quote within the quoted value and is not stored, so Describe gives the
    // name back without it.
    EXPECT_EQ(modify(r.get(), u"pic.clientname='Sales ~'99'"), "");
    EXPECT_EQ(describe(r.get(), u"pic.clientname"), "Sales '99");
    // The space after each number in the searched text keeps range=-2 from being found in a longer
    // number such as -20.
    const std::string text = objtest::narrow(r.syntax());
    EXPECT_NE(text.find("range=-2 "), std::string::npos) << text;
    EXPECT_NE(text.find("activation=0 "), std::string::npos) << text;
}

TEST(OleDefinition, ModifyCreatesAnObject) {
    Report r(kHead);
    ASSERT_NE(r.get(), nullptr) << r.error();
    EXPECT_EQ(modify(r.get(), u"create ole(name=made band=detail x=\"1\" y=\"2\" height=\"5\" width=\"8\" range=-2)"),
              "");
    EXPECT_EQ(describe(r.get(), u"made.range"), "-2");
    // The report's flag must also be set when its first OLE object arrives through Modify and not
    // through compiling.
    EXPECT_TRUE(r->oleFlags & TF_REPORT_OLE_OBJECTS);
    // Creating an object asks for the same place as a compiled block: without a height it is
    // refused.
    EXPECT_NE(modify(r.get(), u"create ole(name=bad band=detail x=\"1\" y=\"2\" width=\"8\")"), "");
}

// Whatever the object holds is written so that it compiles again to the same text,
// the drag-target flag of a stored record included.
TEST(OleDefinition, WrittenBlockCompilesAgain) {
    Report r(oleBlock(u"border=\"2\" target=\"region\" groupby=\"region\" clientname=\"a~\"b\" range=3 displaytype=0 "
                      u"contentsallowed=1 linkupdateoptions=1 binaryindex=4 sizetodisplay=1 "
                      u"accessiblename=\"n\" accessibledescription=\"d\" accessiblerole=9"));
    ASSERT_NE(r.get(), nullptr) << r.error();
    // Set on the record and not in the block, so the isdragtarget text below can only come from
    // the writer reading the flag.
    firstOle(r.get())->oleFlags |= TF_OLEF_DRAG_TARGET;
    const std::string text = objtest::narrow(r.syntax());
    EXPECT_NE(text.find("isdragtarget=yes "), std::string::npos) << text;
    Report again(r.syntax());
    ASSERT_NE(again.get(), nullptr) << again.error() << "\n" << text;
    // Comparing the complete texts catches any written attribute that the second compile drops or
    // changes, without naming each one.
    EXPECT_EQ(objtest::narrow(again.syntax()), text);
    EXPECT_TRUE(firstOle(again.get())->oleFlags & TF_OLEF_DRAG_TARGET);
    EXPECT_EQ(describe(again.get(), u"pic.clientname"), "a~\"b");
}

}  // namespace
