// The XML Schema and DTD of an export: the declarations of a worked template, and
// the metadata of default templates and of a template with attributes, empty and
// mixed elements, inside the document or in a file of its own, accepted by xmllint
// together with the data it describes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/shr/wstr.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/xml/xml_fixture.h"
#include "web/save_as.h"
#include "xml/xml_output.h"

namespace {

using xmltest::definition;
using xmltest::exportBlock;
using xmltest::Report;

const char16_t* const kEmployees =
    u"release 11;\r\ndetail(height=20)\r\n"
    u"table(column=(type=char(20) name=name dbname=\"e.name\")\r\n"
    u" column=(type=decimal(2) name=salary dbname=\"e.salary\"))\r\n"
    u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=name)\r\n"
    u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=salary)\r\n"
    u"compute(band=detail x=\"80\" y=\"0\" height=\"16\" width=\"40\" expression=\"'staff'\" name=title)\r\n";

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
    EXPECT_EQ(zvshrUtf16ToUtf8(text),
              "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
              "<xs:element name=\"employees\"><xs:complexType><xs:sequence><xs:element ref=\"title\"/>"
              "<xs:element ref=\"employee\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType>"
              "</xs:element><xs:element name=\"employee\"><xs:complexType><xs:sequence><xs:element ref=\"name\"/>"
              "<xs:element ref=\"salary\"/></xs:sequence><xs:attribute name=\"id\" type=\"xs:string\"/>"
              "</xs:complexType></xs:element><xs:element name=\"title\" type=\"xs:string\"/>"
              "<xs:element name=\"name\" type=\"xs:string\"/><xs:element name=\"salary\" type=\"xs:decimal\"/>"
              "</xs:schema>");
    Report dtd(employees(u"metadatatype=2 savemetadata=1"));
    ASSERT_TRUE(tfGetXMLDTD(dtd.get(), &text));
    EXPECT_EQ(zvshrUtf16ToUtf8(text),
              "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>"
              "<!ELEMENT employees (title, (employee)*)>\r\n"
              "<!ELEMENT employee (name, salary)>\r\n"
              "<!ATTLIST employee\r\n"
              "\tid CDATA #REQUIRED>\r\n"
              "<!ELEMENT title (#PCDATA)>\r\n"
              "<!ELEMENT name (#PCDATA)>\r\n"
              "<!ELEMENT salary (#PCDATA)>\r\n");
}

class XmlValidates : public testtools::ScratchDirTest {
protected:
    XmlValidates() : ScratchDirTest("xml_valid_") {}
    std::string file(const std::string& name) { return (dir / name).string(); }
    // Saves the rows as out.xml and answers what xmllint (and, for a schema file,
    // DOMCount) says of the data against its metadata, by how the metadata is kept.
    std::string validate(Report& report, int type, int apart) {
        TFSaveRowsRequest request(path("out.xml"), 17, 0);
        if (tfRendererSaveAs(report.get(), request) < 0) return "save failed";
        const std::string data = "'" + file("out.xml") + "'";
        // A second, validating reader of the schema in its own file: it names each
        // fault "Error".
        if (type == 1 && apart)
            return testtools::run("xmllint --noout --schema '" + file("out.xsd") + "' " + data + " 2>&1") +
                   testtools::run("DOMCount -v=always -n -s -f " + data + " 2>&1");
        if (type == 2 && apart)
            return testtools::run("xmllint --noout --valid " + data + " 2>&1") +
                   testtools::run("xmllint --noout --dtdvalid '" + file("out.dtd") + "' " + data + " 2>&1");
        if (type == 2) return testtools::run("xmllint --noout --valid " + data + " 2>&1");
        // Inside: the schema and the data root taken out of the document.
        std::string out = testtools::run("xmllint --xpath '/*/*[local-name()=\"schema\"]' " + data + " > '" +
                                         file("in.xsd") + "' && xmllint --xpath '/*/*[2]' " + data + " > '" +
                                         file("in.xml") + "' 2>&1");
        return out + testtools::run("xmllint --noout --schema '" + file("in.xsd") + "' '" + file("in.xml") + "' 2>&1");
    }
};

TEST_F(XmlValidates, DefaultAndUserTemplatesWithEachKindAndPlace) {
    const std::u16string groups = u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n";
    const std::u16string user =
        u"<staff xmlns:p=\"urn:p\" kind=\"k\"><title>caption</title><mark/><note>Total: <b>id</b></note>"
        u"<person __zvband=\"detail\" code=\"id\"><who lang=\"en\">name</who><qty>qty</qty><flag/></person></staff>";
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
                if (extra.empty()) extra = u"export.xml(" + settings + u")\r\n";
                else extra.replace(extra.find(u"%SETTINGS%"), 10, settings);
                Report report(definition(extra, r.groups));
                ASSERT_NE(report.get(), nullptr) << report.error();
                report.AddRow(1, u"a<b", u"A", &qty, &hired);
                report.AddRow(2, u"c", u"A", &qty, &hired);
                report.AddRow(3, u"d", u"B", &qty, &hired);
                const std::string answer = validate(report, type, apart);
                const bool valid = type == 1 ? answer.find("validates") != std::string::npos &&
                                                   answer.find("fail") == std::string::npos &&
                                                   answer.find("Error") == std::string::npos
                                             : answer.empty();
                EXPECT_TRUE(valid)
                    << r.what << " type " << type << " apart " << apart << ":\n"
                    << answer;
            }
}

}  // namespace
