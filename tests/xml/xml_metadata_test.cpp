// The XML Schema and DTD of an export: the declarations of a worked template, and
// the metadata of default templates and of a template with attributes, empty and
// mixed elements, inside the document or in a file of its own, accepted by xmllint
// together with the data it describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "control/report_entries.h"
#include "control/windowless_report.h"
#include "host/shr/wstr.h"
#include "tabulaform.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/xml/xml_fixture.h"
#include "tests/xml/xml_validate.h"
#include "web/save_as.h"
#include "xml/xml_output.h"

namespace {

using xmltest::definition;
using xmltest::exportBlock;
using xmltest::Report;

// It has no data rows, so a data document made from it holds nothing that repeats. The object
// names matter more than the layout, since the template nodes take their values and types through
// them: salary is a decimal column and title is a string expression, which the expected schema
// shows as xs:decimal and xs:string.
const char16_t* const kEmployees =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(20) name=name dbname=\"e.name\")\r\n"
    u" column=(type=decimal(2) name=salary dbname=\"e.salary\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=name)\r\n"
    u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=salary)\r\n"
    u"compute(band=detail x=\"80\" y=\"0\" height=\"16\" width=\"40\" expression=\"'staff'\" name=title)\r\n";

// The settings land in the export.xml statement ahead of the template. Only the employee node
// carries __zvband, so title stands once under the root while employee repeats; the id attribute
// is there to get a declaration of its own.
std::u16string employees(const std::u16string& settings) {
    return kEmployees + exportBlock(u"<employees><title>title</title><employee __zvband=\"detail\" id=\"x\">"
                                    u"<name>name</name><salary>salary</salary></employee></employees>",
                                    settings);
}

TEST(XmlMetadata, TheWorkedTemplateGivesItsSchemaAndItsSevenDtdLines) {
    Report schema(employees(u"metadatatype=1 savemetadata=1"));
    ASSERT_NE(schema.get(), nullptr) << schema.error();
    std::u16string text;
    ASSERT_TRUE(tfGetXMLSchema(schema.get(), &text));
    // The comparison is exact, so the order counts too: elements with children come first
    // (employees, employee), then the leaves title, name and salary. __zvband itself is not
    // declared as an attribute; it shows only as minOccurs 0 and maxOccurs unbounded on the
    // reference to employee.
    EXPECT_EQ(zvshrUtf16ToUtf8(text),
              "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<xs:element name=\"employees\"><xs:complexType><xs:sequence><xs:element ref=\"title\"/>"
              "<xs:element ref=\"employee\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType>"
              "</xs:element><xs:element name=\"employee\"><xs:complexType><xs:sequence><xs:element ref=\"name\"/>"
              "<xs:element ref=\"salary\"/></xs:sequence><xs:attribute name=\"id\" type=\"xs:string\"/>"
              "</xs:complexType></xs:element><xs:element name=\"title\" type=\"xs:string\"/>"
              "<xs:element name=\"name\" type=\"xs:string\"/><xs:element name=\"salary\" type=\"xs:decimal\"/>"
              "</xs:schema>");
    // text still holds the schema here. The exact match below therefore also requires tfGetXMLDTD
    // to replace the string's content and not append to it.
    Report dtd(employees(u"metadatatype=2 savemetadata=1"));
    ASSERT_TRUE(tfGetXMLDTD(dtd.get(), &text));
    // The seven lines of the test's name start after the XML declaration, which has no line break
    // behind it; the attribute list takes two of them. The encoding named is that of the UTF-16
    // text returned, although the test compares it converted to UTF-8.
    EXPECT_EQ(zvshrUtf16ToUtf8(text),
              "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>"
              "<!ELEMENT employees (title, (employee)*)>\r\n"
              "<!ELEMENT employee (name, salary)>\r\n"
              "<!ATTLIST employee\r\n"
              "\tid CDATA #REQUIRED>\r\n"
              "<!ELEMENT title (#PCDATA)>\r\n"
              "<!ELEMENT name (#PCDATA)>\r\n"
              "<!ELEMENT salary (#PCDATA)>\r\n");
    // A template declaring itself is declared standalone with the DTD inside it, and
    // not with the DTD in a file of its own, which its document type names.
    for (int apart : {0, 1}) {
        SCOPED_TRACE(apart);
        // The template starts with its own XML declaration, and employee is the root's only child.
        // That is why its content model reads (employee*) here, but (title, (employee)*) above.
        Report declared(kEmployees + exportBlock(u"<?xml version=\"1.0\"?><employees><employee __zvband=\"detail\">"
                                                 u"<name>name</name></employee></employees>",
                                                 apart ? u"metadatatype=2 savemetadata=1" : u"metadatatype=2 savemetadata=0"));
        ASSERT_NE(declared.get(), nullptr) << declared.error();
        ASSERT_TRUE(tfGetXML(declared.get(), &text));
        // With the DTD apart the string covers the whole document: there are no rows, so the root
        // is the empty <employees/>. With the DTD inside it stops after the first element
        // declaration, because the others follow it.
        const std::string expected =
            apart ? "<?xml version=\"1.0\"?><!DOCTYPE employees SYSTEM \"t.dtd\"><employees/>"
                  : "<?xml version=\"1.0\" standalone=\"yes\"?><!DOCTYPE employees [<!ELEMENT employees (employee*)>";
        // rfind with position 0 can match only at the very start and gives npos otherwise, so this
        // is a test for a prefix.
        EXPECT_EQ(zvshrUtf16ToUtf8(text).rfind(expected, 0), 0u) << zvshrUtf16ToUtf8(text);
    }
}

TEST(XmlMetadata, WithoutADescriptionTypesComeFromTheColumnsAndTheExpressions) {
    // The one data row fills the columns in table order, so l is -7, twice gives -14 and the test
    // l < 0 holds. That comparison is written &lt; because the template is XML itself and
    // exportBlock escapes only quotes and tildes for the definition text.
    const std::u16string text =
        u"release 11;\r\ndetail(height=20)\r\n"
        u"table(column=(type=char(8) name=c dbname=\"c\") column=(type=number name=n dbname=\"n\")\r\n"
        u" column=(type=datetime name=dt dbname=\"dt\") column=(type=date name=d dbname=\"d\")\r\n"
        u" column=(type=time name=t dbname=\"t\") column=(type=decimal(2) name=dec dbname=\"dec\")\r\n"
        u" column=(type=real name=re dbname=\"re\") column=(type=long name=l dbname=\"l\")\r\n"
        u" column=(type=ulong name=u dbname=\"u\"))\r\n"
        u"compute(band=detail x=\"0\" y=\"0\" height=\"16\" width=\"40\" expression=\"l * 2\" name=twice)\r\n"
        u"data(\"a<b\", 1.5, 2024-01-31 13:05:09, 2024-02-29, 13:05:00, 12.25D, 0.5, -7, 7)\r\n" +
        exportBlock(u"<r><x __zvband=\"detail\"><c>c</c><n>n</n><dt>dt</dt><d>d</d><t>t</t><dec>dec</dec><re>re</re>"
                    u"<l>l</l><u>u</u><twice>twice</twice><s>string(l)</s><day>d</day><when>datetime(d)</when>"
                    u"<tt>t</tt><yes>l &lt; 0</yes></x></r>",
                    u"metadatatype=1 savemetadata=1");
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(text.c_str(), error, nullptr, 0);
    ASSERT_NE(record, nullptr) << zvshrUtf16ToUtf8(error);
    ASSERT_EQ(tfSetUpWindowless(record), 1);
    std::u16string schema;
    ASSERT_TRUE(tfGetXMLSchema(record, &schema));
    const std::string written = zvshrUtf16ToUtf8(schema);
    // A node naming a column takes that column's type, even under another element name, as day and
    // tt do. An expression takes its result's type: twice is a double though l is a long, and the
    // comparison in yes is declared as a string.
    const std::pair<const char*, const char*> types[] = {
        {"c", "xs:string"},      {"n", "xs:double"},  {"dt", "xs:dateTime"}, {"d", "xs:date"},
        {"t", "xs:time"},        {"dec", "xs:decimal"}, {"re", "xs:float"},  {"l", "xs:int"},
        {"u", "xs:unsignedInt"}, {"twice", "xs:double"}, {"s", "xs:string"}, {"day", "xs:date"},
        {"when", "xs:dateTime"}, {"tt", "xs:time"},   {"yes", "xs:string"},
    };
    // The closing quote after the name keeps d from matching dt, dec or day. The text searched for
    // ends at the type, so it does not depend on how the tag goes on.
    for (auto [name, type] : types) {
        const std::string declared = std::string("<xs:element name=\"") + name + "\" type=\"" + type + "\"";
        EXPECT_NE(written.find(declared), std::string::npos) << declared << " in " << written;
    }
    // The values written are of those types.
    std::u16string data;
    ASSERT_TRUE(tfGetXML(record, &data));
    DS_Destroy(record);
    const std::string dir = ::testing::TempDir();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before xmllint reads it. A named stream would need closing first.
    std::ofstream(dir + "types.xsd") << written;
    const std::string document = zvshrUtf16ToUtf8(data);
    std::ofstream(dir + "types.xml") << document;
    // xmllint reports the result on stderr, hence the 2>&1, and names the file just as it was
    // given. An exact match therefore means this one line and no warning beside it.
    EXPECT_EQ(testtools::run("xmllint --noout --schema '" + dir + "types.xsd' '" + dir + "types.xml' 2>&1"),
              dir + "types.xml validates\n")
        << document;
}

class XmlValidates : public testtools::ScratchDirTest {
protected:
    XmlValidates() : ScratchDirTest("xml_valid_") {}
};

TEST_F(XmlValidates, DefaultAndUserTemplatesWithEachKindAndPlace) {
    const std::u16string groups = u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n";
    // kind, code and lang put attributes on the root, on the repeated node and on a leaf. mark and
    // flag are empty, one outside the rows and one within, and note mixes text with an element.
    const std::u16string user =
        u"<staff xmlns:p=\"urn:p\" kind=\"k\"><title>caption</title><mark/><note>Total: <b>id</b></note>"
        u"<person __zvband=\"detail\" code=\"id\"><who lang=\"en\">name</who><qty>qty</qty><flag/></person></staff>";
    // An empty extra means an export without a template of its own. Three reports, two metadata
    // types and two places make twelve runs.
    const struct {
        const char* what;
        std::u16string extra;
        std::u16string groups;
    } reports[] = {
        {"flat", u"", u""},
        {"grouped", u"", groups},
        {"user", exportBlock(user, u"%SETTINGS%"), u""},
    };
    const double qty = 3.25;
    const TFDateTime hired{0, 120, 0, 2, 9, 30, 0, 0};
    for (const auto& r : reports)
        for (int type : {1, 2})
            for (int apart : {0, 1}) {
                const std::u16string settings = u"metadatatype=" + zvshrUtf8ToUtf16(std::to_string(type)) +
                                                u" savemetadata=" + zvshrUtf8ToUtf16(std::to_string(apart));
                std::u16string extra = r.extra;
                // The 10 is the length of %SETTINGS%, which exportBlock has placed outside the
                // quoted template, so the replacement needs no escaping.
                if (extra.empty()) extra = u"export.xml(" + settings + u")\r\n";
                else extra.replace(extra.find(u"%SETTINGS%"), 10, settings);
                Report report(definition(extra, r.groups));
                ASSERT_NE(report.get(), nullptr) << report.error();
                // The rows are added in order of dept, so the grouped report gets two groups, A
                // with two rows and B with one. The < in the first name must be escaped in the
                // data.
                report.AddRow(1, u"a<b", u"A", &qty, &hired);
                report.AddRow(2, u"c", u"A", &qty, &hired);
                report.AddRow(3, u"d", u"B", &qty, &hired);
                const std::string answer = xmltest::saveAndValidate(report.get(), dir.string(), type, apart);
                EXPECT_TRUE(xmltest::validated(answer, type))
                    << r.what << " type " << type << " apart " << apart << ":\n"
                    << answer;
            }
}

}  // namespace
