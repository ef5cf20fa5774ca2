// A nested report in the XML export: each parent row's child rows written in place
// under the parent's node by the child's own template (its root's content), and the metadata of a parent
// with a nested report and of a composite report, each name declared once, accepted
// by xmllint together with the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "nested/nested_retrieve.h"
#include "tabulaform.h"
#include "tests/nested/child_library.h"
#include "tests/tools/scratch_dir.h"
#include "tests/xml/xml_fixture.h"
#include "tests/xml/xml_validate.h"
#include "tf_datastore.h"
#include "xml/xml_output.h"

namespace {

using xmltest::exportBlock;

// The height of 40 leaves room for the nested report at y 20, below the columns that end at 16.
// The strings below are built from this one during static initialization, so it has to stay
// defined ahead of them.
const std::u16string kHead = u"release 11;\r\ndetail(height=40)\r\n";

// The data values run row by row: (1, "a") and (2, "b<"), the second needing an escape. There is
// no export block, so the child is written by a default template unless a test appends one.
const std::u16string kKid = kHead +
                            u"table(column=(type=long name=k dbname=\"k\") column=(type=char(10) name=v dbname=\"v\"))\r\n"
                            u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=k)\r\n"
                            u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=v)\r\n"
                            u"data(1, \"a\", 2, \"b<\")\r\n";

// The dataobject name has to equal the name under which the tests add the child to their library.
const std::u16string kNested =
    u"report(band=detail x=\"0\" y=\"20\" height=\"20\" width=\"100\" dataobject=\"kid\" name=kids)\r\n";

// A parent, set up window-less with its library, each row's child retrieved.
class Parent {
public:
    // The steps depend on their order: compile, set up, attach the library, then retrieve. A
    // constructor cannot use ASSERT macros, which return from a void function, so a failed compile
    // leaves record_ null and the tests check get() themselves.
    Parent(nestedtest::ChildLibrary& library, const std::u16string& text, bool compositeRow = true) {
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        EXPECT_NE(record_, nullptr) << zvshrUtf16ToUtf8(error);
        if (!record_) return;
        EXPECT_EQ(tfSetUpWindowless(record_), 1);
        library.use(record_);
        TFObjectRecord* object = nullptr;
        // The loop runs to the end of the band's list, so with several nested reports the last one
        // would be taken; the definitions here hold one.
        for (TFObjectRecord* o = record_->detailBand->firstObject; o; o = o->next)
            if (o->kind == TF_OBJ_REPORT) object = o;
        EXPECT_NE(object, nullptr);
        // A composite report holds the one row its children hang from.
        if (compositeRow && record_->processing == 5 && DS_RowCount(record_) == 0) {
            EXPECT_EQ(DS_InsertRow(record_, 0), 1);
        }
        // Rows count from 0. Without a row nothing is retrieved, which is the state that passing
        // false for compositeRow keeps for a composite.
        for (int32_t row = 0; object && row < DS_RowCount(record_); ++row)
            EXPECT_EQ(tfRetrieveNestedChildren(record_, object, row, true), 1) << row;
    }
    // Parent owns the record and destroys it once, so it must not be copied.
    ~Parent() {
        if (record_) DS_Destroy(record_);
    }
    TFReportRecord* get() const { return record_; }

private:
    TFReportRecord* record_ = nullptr;
};

class XmlNested : public testtools::ScratchDirTest {
protected:
    XmlNested() : ScratchDirTest("xml_nested_") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        library.add(u"kid", kKid);
    }
    nestedtest::ChildLibrary library;
};

TEST_F(XmlNested, EachRowsChildIsWrittenUnderItsParentsNode) {
    Parent parent(library, kHead + u"table(column=(type=long name=p dbname=\"p\"))\r\ndata(10, 20)\r\n"
                                   u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=p)\r\n" +
                               kNested +
                               exportBlock(u"<r><row __zvband=\"detail\"><p>p</p><kids>kids</kids></row></r>"));
    ASSERT_NE(parent.get(), nullptr);
    // The child's root does not appear: its kid_row nodes stand directly in kids. The child's data
    // does not depend on p, so both parents hold the same two rows.
    EXPECT_EQ(xmltest::exported(parent.get()),
              "<r><row><p>10</p><kids><kid_row><k>1</k><v>a</v></kid_row><kid_row><k>2</k><v>b&lt;</v></kid_row>"
              "</kids></row><row><p>20</p><kids><kid_row><k>1</k><v>a</v></kid_row><kid_row><k>2</k>"
              "<v>b&lt;</v></kid_row></kids></row></r>");
}

TEST_F(XmlNested, TheMetadataOfAParentAndOfACompositeDeclareEachNameOnce) {
    const std::u16string parentTable =
        u"table(column=(type=long name=p dbname=\"p\"))\r\ndata(10, 20)\r\n"
        u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=p)\r\n";
    const std::u16string parent = kHead + parentTable + kNested;
    const std::u16string composite = u"release 11;\r\ntabulaform(processing=5)\r\ndetail(height=40)\r\n"
                                     u"table(column=(type=long name=a dbname=\"a\") unbound=\"yes\")\r\n" +
                                     kNested;
    // A composite without its row binds no child: its element stays empty.
    const struct {
        // text is a reference to the definitions above, which outlive the loops. It also keeps
        // them reachable where the inner Parent variable hides the string named parent.
        const char* what;
        const std::u16string& text;
        bool row;
    } cases[] = {{"parent", parent, true}, {"composite", composite, true}, {"composite without a row", composite, false}};
    for (const auto& c : cases)
        for (int type : {1, 2})
            for (int apart : {0, 1}) {
                SCOPED_TRACE(std::string(c.what) + " type " + std::to_string(type) + " apart " + std::to_string(apart));
                const std::u16string settings = u"export.xml(metadatatype=" + zvshrUtf8ToUtf16(std::to_string(type)) +
                                                u" savemetadata=" + zvshrUtf8ToUtf16(std::to_string(apart)) + u")\r\n";
                // The settings name no template, so parent and child are both written by default
                // templates here.
                Parent parent(library, c.text + settings, c.row);
                ASSERT_NE(parent.get(), nullptr);
                const std::string answer = xmltest::saveAndValidate(parent.get(), dir.string(), type, apart);
                EXPECT_TRUE(xmltest::validated(answer, type)) << answer;
            }
}

}  // namespace

namespace {

// A child whose own template does not parse fails its parent's metadata: nothing is saved.
TEST_F(XmlNested, AChildThatCannotBeWrittenFailsItsParentsMetadata) {
    // A library of its own is used because the fixture's already holds a working kid.
    nestedtest::ChildLibrary broken;
    // The x element is closed by the tag of k, so the template is not well-formed. The child still
    // compiles and is retrieved, as Parent checks; the failure shows only when XML or its metadata
    // is made.
    broken.add(u"kid", kKid + exportBlock(u"<k><x __zvband=\"detail\">k</k>"));
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        // The parent's own template is well-formed, which leaves the child as the cause of the
        // failure.
        Parent parent(broken, kHead + u"table(column=(type=long name=p dbname=\"p\"))\r\ndata(10)\r\n" + kNested +
                                  exportBlock(u"<r><row __zvband=\"detail\"><p>p</p><kids>kids</kids></row></r>",
                                              u"metadatatype=" + zvshrUtf8ToUtf16(std::to_string(type)) +
                                                  u" savemetadata=1"));
        ASSERT_NE(parent.get(), nullptr);
        std::u16string text;
        EXPECT_FALSE(type == 1 ? tfGetXMLSchema(parent.get(), &text) : tfGetXMLDTD(parent.get(), &text));
        EXPECT_EQ(xmltest::saveAndValidate(parent.get(), dir.string(), type, 1), "save failed");
        // A failed save must not leave a partial document behind either.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.xml"));
    }
}

}  // namespace
