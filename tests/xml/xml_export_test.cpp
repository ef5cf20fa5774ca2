// The XML export of a report's rows: the default templates, templates by example
// (what repeats, what binds, what is evaluated), the group parser's headers, the
// values written whatever the regional settings, and failures that save nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <clocale>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/shr/lexer.h"
#include "host/shr/regional.h"
#include "host/shr/settings.h"
#include "host/shr/wstr.h"
#include "tests/describe/report_requests.h"
#include "tests/tools/command_output.h"
#include "tests/tools/scratch_dir.h"
#include "tests/xml/xml_fixture.h"
#include "tf_data_templates.h"
#include "web/save_as.h"
#include "xml/ptr_list.h"
#include "xml/interface_holder.h"
#include "xml/group_template_parser.h"
#include "xml/xml_adapter.h"
#include "xml/value_formats.h"
#include "xml/xml_encodings.h"

namespace {

using xmltest::definition;
using xmltest::exported;
using xmltest::exportBlock;
using xmltest::Report;

// The struct keeps the year as an offset from 1900 and the month from zero, so 11 August 2010 is
// stored as year 110, month 7, day 11. The other fields go in as given. No argument is checked
// before it is narrowed, so callers must pass a date that fits the small fields.
TFDateTime at(int year, int month, int day, int hour, int minute, int second, uint32_t micro = 0) {
    TFDateTime d{};
    d.year = int16_t(year - 1900);
    d.month = uint8_t(month - 1);
    d.day = uint8_t(day);
    d.hour = uint8_t(hour);
    d.minute = uint8_t(minute);
    d.second = uint8_t(second);
    d.microseconds = micro;
    return d;
}

TEST(XmlDefaultTemplate, IsMadeFromTheColumnsAndGroups) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16LE\" standalone=\"no\"?>";
    // The renderer takes ownership of the context, which is built on the record owned by the
    // report. The report is declared first, so it is destroyed last and outlives both.
    auto build = [](const std::u16string& text, const std::u16string& root) {
        Report report(text);
        EXPECT_NE(report.get(), nullptr) << report.error();
        TFXMLRenderer renderer(std::make_unique<TFXMLExportContext>(report.get()));
        return zvshrUtf16ToUtf8(renderer.BuildDefaultTemplate(root));
    };
    const std::u16string two = u"release 11;\r\ndetail(height=20)\r\n"
                               u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
                               u" column=(type=char(9) name=name dbname=\"t.name\"))\r\n";
    // Without groups the row element takes the root's name plus "_row" and carries the detail mark
    // itself. Each column becomes an element whose text is the column's own name, which is what
    // binds it when rows are exported.
    EXPECT_EQ(build(two, u"orders"),
              declaration + "<orders><orders_row __zvband=\"detail\"><id>id</id><name>name</name></orders_row></orders>");
    const std::u16string grouped = u"release 11;\r\ndetail(height=20)\r\ngroup(level=1 header.height=0 "
                                   u"trailer.height=0 by=(\"dept\"))\r\n"
                                   u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
                                   u" column=(type=char(9) name=name dbname=\"t.name\")\r\n"
                                   u" column=(type=char(9) name=dept dbname=\"t.dept\"))\r\n"
                                   u"column(band=detail id=3 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=dept)\r\n";
    // The key dept moves up into orders_row and is gone from the repeated columns. The detail mark
    // moves down to orders_group1, so the row element now stands for one group instead of one row.
    EXPECT_EQ(build(grouped, u"orders"),
              declaration + "<orders><orders_row><dept>dept</dept><orders_group1 __zvband=\"detail\"><id>id</id>"
                            "<name>name</name></orders_group1></orders_row></orders>");
    // A blob column gets no element, yet the row element stays, empty and still marked as detail.
    EXPECT_EQ(build(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=blob name=b dbname=\"t.b\"))\r\n", u"data"),
              declaration + "<data><data_row __zvband=\"detail\"></data_row></data>");
    // Two levels: each key inside the element of the level above it, neither again
    // among the columns.
    Report levels(definition(u"", u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n"
                                  u"group(level=2 header.height=0 trailer.height=0 by=(\"name\"))\r\n"));
    ASSERT_NE(levels.get(), nullptr) << levels.error();
    TFXMLRenderer renderer(std::make_unique<TFXMLExportContext>(levels.get()));
    // With two levels r_group1 is marked "group" and the innermost r_group2 "detail". Columns that
    // are no key (id, qty, hired) stay at the bottom.
    EXPECT_EQ(zvshrUtf16ToUtf8(renderer.BuildDefaultTemplate(u"r")),
              declaration + "<r><r_row><dept>dept</dept><r_group1 __zvband=\"group\"><name>name</name>"
                            "<r_group2 __zvband=\"detail\"><id>id</id><qty>qty</qty><hired>hired</hired>"
                            "</r_group2></r_group1></r_row></r>");
}

TEST(XmlValues, AreWrittenTheSameWhateverTheRegionalSettings) {
    const TFDateTime stamp = at(2010, 8, 11, 14, 5, 9);
    // The flag chooses what stands between date and time: "T" when true, a space when false.
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlFormatDateTime(stamp, true)), "2010-08-11T14:05:09");
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlFormatDateTime(stamp, false)), "2010-08-11 14:05:09");
    // The fraction is padded to six digits, so 250 microseconds give .000250 and not .250. With
    // zero microseconds, as above, the point is left out too.
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlFormatDateTime(at(2010, 8, 11, 14, 5, 9, 250), true)), "2010-08-11T14:05:09.000250");
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlFormatTime(at(2000, 1, 1, 13, 5, 0))), "13:05:00");
    TFDateTime none{};
    // The year alone marks a null date here. Month and day stay zero, and the result is empty text
    // rather than a formatted zero date.
    none.year = TF_DATE_NULL_YEAR;
    EXPECT_EQ(tfXmlFormatDateTime(none, true), u"");
    // Every stored byte is written, also a blob of fewer than five.
    const uint8_t five[] = {0x00, 0xFF, 0x10, 0xAB, 0x7E}, three[] = {1, 2, 3};
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlHexOfBytes(five, 5)), "00FF10AB7E");
    EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlHexOfBytes(three, 3)), "010203");

    // Columns and expressions under a comma-decimal locale: "." and no grouping.
    Report report(definition(exportBlock(u"<r><x __zvband=\"detail\"><q>qty</q><e>qty * 1000</e><d>hired</d>"
                                         u"<t>time(hired)</t><b>qty &gt; 1</b></x></r>")));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const double qty = 1234.5;
    const TFDateTime hired = at(2010, 8, 11, 13, 5, 0);
    report.AddRow(1, u"a", u"d", &qty, &hired);
    // setlocale may return a pointer into storage that a later call overwrites, so the name is
    // copied into a string before the locale is changed. Otherwise the restore at the end could
    // set the wrong one.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Each value would show up in the output if it were used: 1234.5 could become 1.234,5 and
    // 13:05:00 could become 1:05:00 PM.
    const std::pair<const char16_t*, const char16_t*> regional[] = {
        {u"sDecimal", u","}, {u"sThousand", u"."}, {u"sTimeFormat", u"h:mm:ss AM/PM"}};
    for (auto [key, value] : regional) zvshrSetProfileString(u"intl", key, value);
    zvshrReloadRegionalSettings();
    // This check must not leave the test on failure, since the settings changed above hold for the
    // whole process and are put back below. An ASSERT here would return early and pass them on to
    // later tests. The product 1234.5 * 1000 comes out as 1234500, without a decimal part or
    // grouping.
    EXPECT_EQ(exported(report.get()),
              "<r><x><q>1234.5</q><e>1234500</e><d>2010-08-11 13:05:00</d><t>13:05:00</t><b>true</b></x></r>");
    for (auto [key, value] : regional) zvshrSetProfileString(u"intl", key, nullptr);
    zvshrReloadRegionalSettings();
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// In a definition string ~ is the escape character, so the file name reads C:\img\a.bmp before its
// backslashes become slashes. The text "1 +" is an incomplete expression and is copied as plain
// text, and the element after it is still bound.
TEST(XmlValues, PicturesNameTheirFileWithSlashesAndATextThatDoesNotCompileIsWritten) {
    Report report(definition(
        u"bitmap(name=pic band=detail x=\"0\" y=\"0\" height=\"16\" width=\"40\" filename=\"C:~\\img~\\a.bmp\")\r\n" +
        exportBlock(u"<r><x __zvband=\"detail\"><p>pic</p><bad>1 +</bad><n>name</n></x></r>")));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"a", u"d");
    EXPECT_EQ(exported(report.get()), "<r><x><p>C:/img/a.bmp</p><bad>1 +</bad><n>a</n></x></r>");
}

TEST(XmlContext, TakesTheExportSettingsAndTheLaterSchemaOptions) {
    Report plain(definition(u""));
    ASSERT_NE(plain.get(), nullptr) << plain.error();
    // With no export settings in the definition the context falls back to its defaults: no
    // metadata and no added whitespace, but headGroups on.
    const TFXMLExportContext none(plain.get());
    EXPECT_EQ(none.metadataType, 0);
    EXPECT_EQ(none.headGroups, 1);
    EXPECT_EQ(none.includeWhitespace, 0);
    EXPECT_EQ(none.schemaRootName, u"table");
    EXPECT_EQ(none.version, u"1.0");

    // Settings are accepted both bare (metadatatype=1) and quoted (headgroups="0"). The two schema
    // parts are merged item by item: rootname b replaces a, prefix p survives because the second
    // part has none, and the uri comes from the second.
    Report set(definition(exportBlock(
        u"<r><x __zvband=\"detail\"><i>id</i></x></r>", u"metadatatype=1 headgroups=\"0\" includewhitespace=\"1\"",
        u"options=\"<o><schema><rootname>a</rootname><prefix>p</prefix></schema>"
        u"<schema><rootname>b</rootname><uri>urn:b</uri></schema></o>\"")));
    ASSERT_NE(set.get(), nullptr) << set.error();
    set.AddRow(1, u"a", u"d");
    auto context = std::make_unique<TFXMLExportContext>(set.get());
    EXPECT_EQ(context->metadataType, 1);
    EXPECT_EQ(context->headGroups, 0);
    EXPECT_EQ(context->includeWhitespace, 1);
    EXPECT_EQ(context->dataRootName, u"t");
    EXPECT_EQ(context->schemaRootName, u"b");
    EXPECT_EQ(context->schemaPrefix, u"p");
    EXPECT_EQ(context->schemaNamespace, u"urn:b");
    // Include-whitespace indents element-only content.
    context->metadataType = 0;
    // Each depth adds two spaces. The element i holds text, so it stays on one line and its value
    // gains no whitespace. The context is moved into the call and can't be used afterwards.
    EXPECT_EQ(exported(set.get(), std::move(context)), "<r>\n  <x>\n    <i>1</i>\n  </x>\n</r>\n");
}

TEST(XmlTemplate, RepeatsTheDetailPartAndCopiesTheRestOnce) {
    // The template mixes the cases: a name bound outside the detail part (kind), a text that
    // matches nothing and is kept (no such), and texts whose part after ~t is what gets evaluated,
    // both in an attribute and in CDATA.
    const std::u16string tmpl =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><staff kind=\"name\"><title>caption</title><none>no such</none>"
        u"<person __zvband=\"detail\" code=\"id\" label=\"x~tname + '!'\"><who>name</who><![CDATA[c~tdept]]>"
        u"</person><sep/></staff><?after data?><!--note-->";
    Report report(definition(exportBlock(tmpl)));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"Ann <&>\"'", u"R&D");
    // U+0001 can't occur in XML 1.0, so it must come out as U+FFFD, bytes EF BF BD. The "]]>"
    // checks that the end mark of a CDATA section is escaped in element text.
    report.AddRow(2, u"B\u0001]]>--", u"x");
    // Attributes escape the double quote but leave > alone, while element text does the reverse.
    // The kind attribute takes its value from the first row. The sep element follows the detail
    // element and repeats with it, and the instruction and note behind the root move in front of
    // it.
    EXPECT_EQ(exported(report.get()),
              "<?after data?><!--note--><staff kind=\"Ann &lt;&amp;>&quot;'\"><title>Total</title><none>no such</none>"
              "<person code=\"1\" label=\"Ann &lt;&amp;>&quot;'!\"><who>Ann &lt;&amp;&gt;\"'</who>"
              "<![CDATA[R&D]]></person><sep/>"
              "<person code=\"2\" label=\"B\xEF\xBF\xBD]]>--!\"><who>B\xEF\xBF\xBD]]&gt;--</who><![CDATA[x]]></person>"
              "<sep/></staff>");
    // No rows: no detail part.
    Report empty(definition(exportBlock(tmpl)));
    // The constant title and the unmatched text are written without rows, but the bound kind is
    // empty. The sep element disappears along with person, as it belongs to the repeated part.
    EXPECT_EQ(exported(empty.get()),
              "<?after data?><!--note--><staff kind=\"\"><title>Total</title><none>no such</none></staff>");
}

TEST(XmlTemplate, EachDetailElementWritesItsOwnItems) {
    // The two detail elements have different parents, so each one runs through all rows in its own
    // place. The rows are not interleaved: a gets 1 and 2, then b gets one and two.
    Report report(definition(exportBlock(u"<r><a><x __zvband=\"detail\">id</x></a><b><y __zvband=\"detail\">name</y></b></r>")));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"one", u"d");
    report.AddRow(2, u"two", u"d");
    EXPECT_EQ(exported(report.get()), "<r><a><x>1</x><x>2</x></a><b><y>one</y><y>two</y></b></r>");
}

TEST(XmlTemplate, TheEntryNamesTheEncodingAndIdentifiers) {
    const std::u16string tmpl = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE r><r><x __zvband=\"detail\">name</x></r>";
    Report latin(definition(exportBlock(tmpl, u"", u"encoding=\"ISO-8859-1\" publicid=\"-//P\" systemid=\"r.dtd\"")));
    ASSERT_NE(latin.get(), nullptr) << latin.error();
    // The first character exists in ISO-8859-1 and the euro sign does not, so one is written as
    // itself and the other as a character reference: U+20AC is 8364.
    latin.AddRow(1, u"\u00e9\u20ac", u"d");
    auto context = std::make_unique<TFXMLExportContext>(latin.get());
    TFXMLRenderer renderer(std::move(context));
    // The walker feeds the report's rows to the renderer, so Run has to come before SaveToText.
    // Driving both by hand gives the document with its declaration and doctype.
    ASSERT_TRUE(SUCCEEDED(TFXMLRenderWalker(&renderer, latin.get()).Run()));
    std::u16string text;
    ASSERT_TRUE(SUCCEEDED(renderer.SaveToText(&text)));
    // SaveToText answers UTF-16 text, not encoded bytes, yet the reference for the euro sign is
    // already in it. The doctype keeps its name r and gains both identifiers from the entry.
    EXPECT_EQ(zvshrUtf16ToUtf8(text), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!DOCTYPE r PUBLIC \"-//P\" "
                                      "\"r.dtd\"><r><x>\u00e9&#8364;</x></r>");
    // Without an entry encoding the template's own stands; without a doctype part
    // none is written.
    Report plain(definition(exportBlock(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><x __zvband=\"detail\">name</x></r>")));
    plain.AddRow(1, u"a", u"d");
    auto second = std::make_unique<TFXMLExportContext>(plain.get());
    TFXMLRenderer again(std::move(second));
    ASSERT_TRUE(SUCCEEDED(TFXMLRenderWalker(&again, plain.get()).Run()));
    // The string still holds the first document. The comparison below passes only if it is
    // replaced and not appended to.
    again.SaveToText(&text);
    EXPECT_EQ(zvshrUtf16ToUtf8(text), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><x>a</x></r>");
}

// The text a definition reader takes from the escaped text put in double quotes.
std::u16string quotedStringText(const std::u16string& escaped) {
    const std::u16string quoted = u"\"" + escaped + u"\"";
    ZVHeap* heap = zvshrHeapCreate(0);
    ZVLexer* lexer = zvshrLexCreate(heap, 0, quoted.c_str());
    ZVRefString* token = zvshrLexNextToken(lexer, ZV_TOKEN_STRING);
    // The text is copied out before the token is released and its heap destroyed. A missing token
    // gives a marker text, so a failed read differs from an empty string.
    std::u16string text = token ? token->text : u"(no string)";
    if (token) zvshrRefStringRelease(heap, token);
    zvshrLexDestroy(lexer);
    zvshrHeapDestroy(heap);
    return text;
}

class XmlSave : public testtools::ScratchDirTest {
protected:
    XmlSave() : ScratchDirTest("xml_save_") {}
    // Binary mode keeps the zero bytes and line ends of UTF-16 files as they are. A file that
    // can't be opened reads as an empty string.
    std::string bytes(const std::string& name) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The result is passed on unchanged. The tests below expect the number of rows written, or -1
    // when the save fails.
    int32_t save(TFReportRecord* record, const std::string& name) {
        TFSaveRowsRequest request(path(name), 17, 0);
        return tfRendererSaveAs(record, request);
    }
};

TEST_F(XmlSave, AnEncodingNoneCanWriteIsRefusedAndTheOldFileKept) {
    Report report(definition(exportBlock(u"<?xml version=\"1.0\" encoding=\"X-NONE\"?><r><x __zvband=\"detail\">name</x></r>")));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"a", u"d");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the save touches the same path.
    std::ofstream(dir / "out.xml") << "old";
    EXPECT_EQ(save(report.get(), "out.xml"), -1);
    EXPECT_EQ(bytes("out.xml"), "old");
    // A template that does not parse keeps its errors for the report and saves nothing.
    Report broken(definition(exportBlock(u"<r><x __zvband=\"detail\">name</r>")));
    broken.AddRow(1, u"a", u"d");
    EXPECT_EQ(save(broken.get(), "out.xml"), -1);
    EXPECT_EQ(bytes("out.xml"), "old");
    // A null pointer would break the conversion on the next line, so this check stops the test.
    // The error text stays on the record after the failed save and tells where parsing stopped.
    ASSERT_NE(broken.get()->xmlError, nullptr);
    EXPECT_NE(zvshrUtf16ToUtf8(broken.get()->xmlError).find("line 1"), std::string::npos);
}

TEST_F(XmlSave, ADataFileAndItsMetadataFileAreWrittenBothOrNeither) {
    Report report(definition(u"export.xml(metadatatype=1 savemetadata=1)\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const double qty = 1;
    const TFDateTime hired = at(2020, 1, 2, 3, 4, 5);
    report.AddRow(1, u"a", u"d", &qty, &hired);
    // The schema file's place is taken by a directory: the old data file stays.
    std::ofstream(dir / "out.xml") << "old";
    // A directory can't be replaced by a file, so writing the schema fails while the data file
    // could still be written. This shows that the old data file is not replaced before both can
    // be.
    std::filesystem::create_directory(dir / "out.xsd");
    EXPECT_EQ(save(report.get(), "out.xml"), -1);
    EXPECT_EQ(bytes("out.xml"), "old");
    // The data file's place is: no schema file is made.
    std::filesystem::create_directory(dir / "in.xml");
    EXPECT_EQ(save(report.get(), "in.xml"), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "in.xsd"));
    EXPECT_EQ(save(report.get(), "new.xml"), 1);
    // xmllint reports "validates" on its error stream, so 2>&1 is needed to catch it. The full
    // comparison also fails on any warning printed before it.
    EXPECT_EQ(testtools::run("xmllint --noout --schema '" + (dir / "new.xsd").string() + "' '" +
                             (dir / "new.xml").string() + "' 2>&1"),
              (dir / "new.xml").string() + " validates\n");
}

TEST_F(XmlSave, TheEntrysEncodingIsWrittenAndDeclaredInTheDataAndItsSchema) {
    Report report(definition(exportBlock(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><x __zvband=\"detail\">name</x></r>",
                                         u"metadatatype=1 savemetadata=1", u"encoding=\"ISO-8859-1\"")));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"\u00e9\u20ac", u"d");
    ASSERT_EQ(save(report.get(), "latin.xml"), 1);
    const std::string data = bytes("latin.xml");
    // Searching backwards from position 0 can match at the start only, which makes this a test for
    // a prefix.
    EXPECT_EQ(data.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << data;
    // Here the real bytes are checked: the accented letter is the single byte E9, where UTF-8
    // would need two.
    EXPECT_NE(data.find("<x>\xE9&#8364;</x>"), std::string::npos) << data;
    EXPECT_EQ(bytes("latin.xsd").rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><xs:schema", 0), 0u)
        << bytes("latin.xsd");
    EXPECT_EQ(testtools::run("xmllint --noout --schema '" + (dir / "latin.xsd").string() + "' '" +
                             (dir / "latin.xml").string() + "' 2>&1"),
              (dir / "latin.xml").string() + " validates\n");
}

TEST_F(XmlSave, TheDefaultTemplateSavesUtf16ThatXmllintAndPythonRead) {
    Report report(definition(u""));
    ASSERT_NE(report.get(), nullptr) << report.error();
    const double qty = 2.5;
    const TFDateTime hired = at(2020, 2, 29, 8, 0, 1);
    report.AddRow(7, u"<&>\"' \u00e9\nline", u"d", &qty, &hired);
    // Null texts and the omitted number and date make every column but id null in this row.
    report.AddRow(8, nullptr, nullptr);
    EXPECT_EQ(save(report.get(), "s.xml"), 2);
    const std::string file = (dir / "s.xml").string();
    // The file starts with "<" and "?" as two-byte units, low byte first, with no byte order mark.
    // The length 4 is passed because the literal contains zero bytes.
    EXPECT_EQ(bytes("s.xml").substr(0, 4), std::string("<\0?\0", 4));
    EXPECT_EQ(testtools::run("xmllint --noout '" + file + "' 2>&1"), "");
    // A second parser reads the values back after unescaping, including the line break inside a
    // text. Empty elements have no text there, so the null columns print as None.
    EXPECT_EQ(testtools::run("python3 -c \"import xml.etree.ElementTree as E,sys; r=E.parse(sys.argv[1]).getroot(); "
                             "print([[c.text for c in row] for row in r])\" '" + file + "'"),
              "[['7', '<&>\"\\' \u00e9\\nline', 'd', '2.5', '2020-02-29 08:00:01'], ['8', None, None, None, None]]\n");
}

TEST_F(XmlSave, DescribeAnswersTheDocumentTheSaveWrites) {
    Report report(definition(u"export.xml(metadatatype=1 savemetadata=0)\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"a", u"d");
    ASSERT_EQ(save(report.get(), "d.xml"), 1);
    const std::string file = bytes("d.xml");
    std::u16string text(file.size() / 2, u'\0');
    // The file holds two bytes for each UTF-16 unit, low byte first. Copying them straight into
    // char16_t gives the right text on a little-endian host.
    std::memcpy(text.data(), file.data(), text.size() * 2);
    // The answer is in the escaped form of every string answer: read as a quoted
    // definition string it gives the file's text back.
    const std::u16string answer = describetest::describeText(report.get(), u"tabulaform.data.xml");
    EXPECT_EQ(answer.rfind(u"<?xml version=~\"1.0~\" encoding=~\"UTF-16LE~\"", 0), 0u) << zvshrUtf16ToUtf8(answer);
    // The escaped answer differs from the file, for example ~" for each double quote. Passing it
    // through the lexer undoes that, so the two can be compared in full.
    EXPECT_EQ(quotedStringText(answer), text);
    const std::string schema = describetest::describe(report.get(), u"tabulaform.data.xmlschema");
    EXPECT_EQ(schema.rfind("<?xml version=~\"1.0~\"?><xs:schema", 0), 0u) << schema;
    EXPECT_EQ(describetest::describe(report.get(), u"tabulaform.data.xmldtd").rfind("<?xml", 0), 0u);
}

TEST(XmlGroups, TheHeaderIsWrittenAgainForEachGroup) {
    const std::u16string groups = u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n";
    Report report(definition(exportBlock(u"<r><head>dept<![CDATA[qty]]></head><box><row __zvband=\"detail\">name</row></box></r>"),
                             groups));
    ASSERT_NE(report.get(), nullptr) << report.error();
    // A header is due where dept differs from the row before. Rows 1 and 2 share one head and one
    // box, and row 3 opens a new pair. The CDATA text qty has no prefix, so it stays literal
    // although a column has that name.
    report.AddRow(1, u"a", u"A");
    report.AddRow(2, u"b", u"A");
    report.AddRow(3, u"c", u"B");
    EXPECT_EQ(exported(report.get()),
              "<r><head>A<![CDATA[qty]]></head><box><row>a</row><row>b</row></box>"
              "<head>B<![CDATA[qty]]></head><box><row>c</row></box></r>");
    Report none(definition(exportBlock(u"<r><head>dept</head><row __zvband=\"detail\">name</row><end/></r>"), groups));
    // Without rows the header is still written once, with its bound text empty. The detail element
    // and the end element after it are left out.
    EXPECT_EQ(exported(none.get()), "<r><head></head></r>");
}

TEST(XmlGroups, AnInnerLevelRepeatsWithoutTheHeader) {
    Report report(definition(u"", u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n"
                                  u"group(level=2 header.height=0 trailer.height=0 by=(\"name\"))\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"a", u"A");
    report.AddRow(2, u"a", u"A");
    report.AddRow(3, u"b", u"A");
    report.AddRow(4, u"c", u"B");
    auto context = std::make_unique<TFXMLExportContext>(report.get());
    // The root name also starts the names of the generated elements, so this short one gives
    // r_row, r_group1 and r_group2.
    context->dataRootName = u"r";
    // Rows 1 and 2 agree in both keys and share one r_group1. Row 3 changes only name, so a new
    // r_group1 opens inside the same r_row. Row 4 changes dept and closes both. Null qty and hired
    // still get their elements, empty.
    EXPECT_EQ(exported(report.get(), std::move(context)),
              "<r><r_row><dept>A</dept><r_group1><name>a</name><r_group2><id>1</id><qty></qty><hired></hired></r_group2>"
              "<r_group2><id>2</id><qty></qty><hired></hired></r_group2></r_group1>"
              "<r_group1><name>b</name><r_group2><id>3</id><qty></qty><hired></hired></r_group2></r_group1></r_row>"
              "<r_row><dept>B</dept><r_group1><name>c</name><r_group2><id>4</id><qty></qty><hired></hired></r_group2>"
              "</r_group1></r_row></r>");
}

TEST(XmlNames, SchemaFilesCodePagesAndCharacters) {
    // Only a dot in the last path part counts as an extension: a.b.xml loses .xml, while the dot
    // in the directory x.y is left alone with either kind of slash. Kind 1 adds .xsd, 2 adds .dtd,
    // and 0 just removes the extension.
    const struct {
        const char16_t* name;
        int kind;
        const char* file;
    } cases[] = {{u"orders", 1, "orders.xsd"},     {u"a.b.xml", 1, "a.b.xsd"},     {u"/x.y/out", 1, "/x.y/out.xsd"},
                 {u"C:\\x.y\\out", 2, "C:\\x.y\\out.dtd"}, {u"/d/o.xml", 0, "/d/o"}};
    for (const auto& c : cases) EXPECT_EQ(zvshrUtf16ToUtf8(tfXmlSchemaFileName(c.name, c.kind)), c.file);
    EXPECT_TRUE(tfHasCharsOutside1252(u"\u0416"));
    // The euro sign lies far above U+00FF but has a place in code page 1252, so a plain range
    // check on the character would give the wrong answer.
    EXPECT_FALSE(tfHasCharsOutside1252(u"\u00e9\u20ac"));
    EXPECT_FALSE(tfHasCharsOutside1252(nullptr));
    EXPECT_EQ(tfCodePageOfCharset(204), 1251);
    EXPECT_EQ(tfCodePageOfCharset(77), 0);
    EXPECT_FALSE(tfIsDoubleByteAnsiCodePage());
    ZVXmlString* encoding = nullptr;
    ASSERT_EQ(tfXMLGetDefaultEncoding(&encoding), S_OK);
    ASSERT_NE(encoding, nullptr);
    EXPECT_EQ(encoding->text(), u"UTF-16LE");
    // The string comes with a reference that belongs to the caller, who has to release it.
    encoding->Release();
    EXPECT_EQ(tfXMLGetDefaultEncoding(nullptr), E_POINTER);
}

// Starts with one reference, as a newly made interface object does. Release counts down without
// deleting, so the object can live on the stack and be inspected after its holder is gone.
struct Counted {
    int references = 1;
    void Release() { --references; }
    HRESULT Twice(int* out) {
        *out = 2;
        return S_OK;
    }
};

TEST(XmlPointerList, KeepsItsEndsAcrossRemovals) {
    TFPtrList<int> list;
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    int a = 1, b = 2, c = 3;
    // With no neighbour on either side the new node becomes both ends of the list. The list stores
    // pointers to the caller's integers, and the returned node is what Remove needs later.
    auto* only = list.InsertBetween(&b, nullptr, nullptr);
    EXPECT_EQ(list.first(), only);
    EXPECT_EQ(list.last(), only);
    list.Prepend(&a);
    list.Append(&c);
    // Taking out the middle node must join its neighbours. The iterator then goes from 1 straight
    // to 3, and both ends can still be removed.
    list.Remove(only);
    EXPECT_EQ(list.Count(), 2u);
    TFPtrListIter<int> each(list);
    EXPECT_EQ(each.Next(), nullptr);   // before First
    EXPECT_EQ(*each.First(), 1);
    EXPECT_EQ(*each.Next(), 3);
    EXPECT_EQ(each.Next(), nullptr);
    EXPECT_EQ(each.Next(), nullptr);
    EXPECT_EQ(*list.RemoveTail(), 3);
    EXPECT_EQ(*list.RemoveHead(), 1);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);

    Counted held;
    int out = 0;
    {
        TFInterfaceHolder<Counted> empty;
        // An empty holder answers E_POINTER without making the call, so out keeps its zero.
        EXPECT_EQ(empty.Forward(&Counted::Twice, &out), E_POINTER);
        EXPECT_EQ(out, 0);
        TFInterfaceHolder<Counted> holder(&held);
        EXPECT_EQ(holder.Forward(&Counted::Twice, &out), S_OK);
    }
    // The inner block has ended, so the holder is destroyed. It took over the one existing
    // reference without adding its own: one release brings 1 to 0, where an added reference would
    // leave 1.
    EXPECT_EQ(held.references, 0);
}


// A service that writes no encoding but the default.
class OnlyTheDefaultEncoding : public TFXML {
public:
    // The call itself succeeds and the refusal is in the output value, so a caller that looks at
    // the result code alone would take the encoding as supported.
    HRESULT IsEncodingSupported(const std::u16string*, int* supported) override {
        *supported = 0;
        return S_OK;
    }
};

TEST(XmlGroups, TheGroupParserRefusesEastAsianEncodingsTheServiceDoesNotWrite) {
    Report report(definition(u"", u"group(level=1 header.height=0 trailer.height=0 by=(\"dept\"))\r\n"));
    ASSERT_NE(report.get(), nullptr) << report.error();
    report.AddRow(1, u"Ann", u"north");
    for (const char16_t* encoding : {u"GB2312", u"BIG5", u"EUC-KR"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(encoding));
        const std::u16string text = u"<?xml version=\"1.0\" encoding=\"" + std::u16string(encoding) +
                                    u"\"?><r><d>dept</d><x __zvband=\"detail\"><i>id</i></x></r>";
        // Every call makes its own context, parser and document, so a refused parse can't affect
        // the next. The context is declared before the parser that points to it and therefore
        // outlives it.
        auto parse = [&](bool grouped, bool serviceWrites) {
            TFXMLExportContext context(report.get());
            std::unique_ptr<TFXMLTFTemplateParser> parser =
                grouped ? std::make_unique<TFXMLTFGroupTemplateParser>(&context)
                        : std::make_unique<TFXMLTFTemplateParser>(&context);
            std::unique_ptr<TFXML> document(serviceWrites ? new TFXML() : new OnlyTheDefaultEncoding());
            EXPECT_TRUE(SUCCEEDED(document->LoadXML(text)));
            return SUCCEEDED(parser->Parse(document.get()));
        };
        EXPECT_TRUE(parse(false, false));   // the plain parser lets the three pass by name
        // The same text and service passed with the plain parser, so the refusal comes from the
        // group parser asking the service. With a service that writes the encoding, the next line
        // succeeds.
        EXPECT_FALSE(parse(true, false));
        EXPECT_TRUE(parse(true, true));
    }
}
}  // namespace
