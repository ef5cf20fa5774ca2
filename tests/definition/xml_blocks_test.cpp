// The import.xml(, export.xml( and export.xhtml( blocks: read from definition text,
// written back, described and modified, and the import's template looked up by its
// name; for export.xhtml also the blanks between its pairs and a bad template clause
// that costs neither the block nor the templates before it.
#include <gtest/gtest.h>

#include <string>

#include "control/report_entries.h"
#include "host/shr/wstr.h"
#include "model/host_string.h"
#include "model/data_templates.h"
#include "tabulaform.h"
#include "tf_requests.h"
#include "tests/describe/report_requests.h"

namespace {

// The smallest definition these tests build on, with none of the three blocks. The closing line
// break lets block text be appended directly.
const char16_t* const kTable = u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"t.id\"))\r\n";

// The import block has no templates of its own; its "first" names one of the export block's. The
// pairs of the second template are deliberately out of written order, and the trace file has bare
// backslashes, which the reader accepts and the writer later escapes.
const char16_t* const kBlocks =
    u"export.xml(usetemplate=\"second\" headgroups=\"yes\" metadatatype=1 savemetadata=0\r\n"
    u" template=(name=\"first\" xml=\"<rows/>\" encoding=\"UTF-8\")\r\n"
    u" template=(encoding=\"ISO-8859-1\" name=\"second\" comment=\"a ~\"quoted~\" note\" xml=\"<r/>\"))\r\n"
    u"import.xml(usetemplate=\"first\" trace=yes tracefile=\"C:\\tmp\\import.log\")\r\n";

// Ties a compiled record to a scope: the constructor compiles, the destructor frees. A failed
// compile is a normal outcome here, seen as a null get() with the message in error(). Copies are
// deleted since each would free the same record.
class Report {
public:
    explicit Report(const std::u16string& text) {
        // Starts as all zeros, so error() is empty if the compile leaves the buffer untouched.
        char16_t error[TF_ERROR_BUFFER_CHARS] = {};
        record_ = tfCompile(text.c_str(), error, nullptr, 0);
        error_ = zvshrUtf16ToUtf8(error);
    }
    ~Report() { tfFree(record_); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    TFReportRecord* get() const { return record_; }
    const std::string& error() const { return error_; }

    std::string describe(const std::u16string& request) { return describetest::describe(record_, request); }
    // The Modify's error text, empty when it succeeded.
    std::string modify(const std::u16string& request) { return describetest::modify(record_, request); }
    // The record written back as definition text, which the tests compile again to prove that
    // nothing was lost.
    std::u16string syntax() { return describetest::syntaxText(record_); }

private:
    TFReportRecord* record_ = nullptr;
    std::string error_;
};

std::string blockText(const std::u16string& syntax, const std::u16string& keyword) {
    size_t at = syntax.find(keyword);
    if (at == std::u16string::npos) return "<none>";
    return zvshrUtf16ToUtf8(syntax.substr(at, syntax.find(u"\r\n", at) - at).c_str());
}

// Without a block, trace and tracefile answer their defaults "no" and "", while usetemplate and
// metadatatype answer "?". The numbers in the definition come back as names: metadatatype 1 as
// XMLSchema!, savemetadata 0 as MetaDataInternal!. The mark that ends these names is part of the
// value; a lone "!" is the answer to a request that cannot be met, such as template[2]encoding,
// which lacks its dot.
TEST(XmlBlocks, DescribeAnswersTheSettings) {
    struct Case {
        // Chooses the report with kBlocks when true, the bare table when false.
        bool blocks;
        const char16_t* request;
        const char* answer;
    };
    const Case cases[] = {
        {false, u"tabulaform.import.xml.usetemplate", "?"},
        {false, u"tabulaform.import.xml.tracefile", ""},
        {false, u"tabulaform.import.xml.trace", "no"},
        {false, u"tabulaform.export.xml.metadatatype", "?"},
        {true, u"tabulaform.import.xml.trace", "yes"},
        {true, u"tabulaform.import.xml.tracefile", "C:\\tmp\\import.log"},
        {true, u"tabulaform.export.xml.metadatatype", "XMLSchema!"},
        {true, u"tabulaform.export.xml.savemetadata", "MetaDataInternal!"},
        {true, u"tabulaform.export.xml.templatecount", "2"},
        {true, u"tabulaform.export.xml.template[2].encoding", "ISO-8859-1"},
        {true, u"tabulaform.export.xml.template[2].comment", "a \"quoted\" note"},
        {true, u"tabulaform.export.xml.template[1].name", "first"},
        {true, u"tabulaform.export.xml.template[2].publicid", ""},
        {true, u"tabulaform.export.xml.template[2]encoding", "!"},
        {true, u"tabulaform.export.xml.template[3].name", "!"},
        {true, u"tabulaform.export.xml.template[1].nosuch", "!"},
    };
    // The cases only describe, so two reports serve them all.
    Report plain(kTable);
    Report full(std::u16string(kTable) + kBlocks);
    ASSERT_TRUE(plain.get()) << plain.error();
    ASSERT_TRUE(full.get()) << full.error();
    for (const Case& c : cases) {
        Report& r = c.blocks ? full : plain;
        EXPECT_EQ(r.describe(c.request), c.answer) << zvshrUtf16ToUtf8(c.request);
    }
    // Only looks for the name within the answer, so the rest of the answer's form is not pinned
    // here.
    EXPECT_NE(full.describe(u"tabulaform.import.xml.usetemplate").find("first"), std::string::npos);
    EXPECT_NE(full.describe(u"tabulaform.export.xml.usetemplate").find("second"), std::string::npos);
}

// Settings with a fixed set of values take either the number or the name, in any case and without
// the closing mark: xmldtd is then described as XMLDTD!. A refused value leaves the old one in
// place, so metadatatype=3 still answers the XMLSchema! of kBlocks. The template count and the
// templates themselves cannot be set, and a setting without a value is an error.
TEST(XmlBlocks, ModifyChangesWhatMayChange) {
    struct Case {
        bool blocks;
        const char16_t* request;
        // True when the Modify must return an error text.
        bool fails;
        const char16_t* describe;   // then answers `answer`, or null
        const char* answer;
    };
    const Case cases[] = {
        {true, u"tabulaform.export.xml.metadatatype=3", true, u"tabulaform.export.xml.metadatatype", "XMLSchema!"},
        {true, u"tabulaform.export.xml.metadatatype=xmldtd", false, u"tabulaform.export.xml.metadatatype", "XMLDTD!"},
        {true, u"tabulaform.export.xml.metadatatype=0", false, u"tabulaform.export.xml.metadatatype", "XMLNone!"},
        {true, u"tabulaform.export.xml.metadatatype=xmlother", true, nullptr, nullptr},
        {true, u"tabulaform.export.xml.savemetadata=MetaDataExternal", false, u"tabulaform.export.xml.savemetadata",
         "MetaDataExternal!"},
        {true, u"tabulaform.export.xml.savemetadata=2", true, nullptr, nullptr},
        {true, u"tabulaform.export.xml.templatecount=1", true, u"tabulaform.export.xml.templatecount", "2"},
        {true, u"tabulaform.export.xml.template='x'", true, nullptr, nullptr},
        {true, u"tabulaform.import.xml.trace=no", false, u"tabulaform.import.xml.trace", "no"},
        {true, u"tabulaform.import.xml.tracefile='other.log'", false, u"tabulaform.import.xml.tracefile", "other.log"},
        {true, u"tabulaform.import.xml.tracefile", true, nullptr, nullptr},
        // A report without the block takes the setting into a new one, as for import.xml.
        {false, u"tabulaform.export.xml.metadatatype=1", false, u"tabulaform.export.xml.metadatatype", "XMLSchema!"},
        {false, u"tabulaform.import.xml.usetemplate='first'", false, u"tabulaform.import.xml.usetemplate", "?"},
        {false, u"tabulaform.import.xml.trace=yes", false, u"tabulaform.import.xml.trace", "yes"},
    };
    for (const Case& c : cases) {
        // Compiled anew for each case, so that no change carries over into the next one.
        Report r(c.blocks ? std::u16string(kTable) + kBlocks : std::u16string(kTable));
        ASSERT_TRUE(r.get()) << r.error();
        // An empty text means success, hence the comparison with the negated flag.
        EXPECT_EQ(r.modify(c.request).empty(), !c.fails) << zvshrUtf16ToUtf8(c.request);
        if (c.describe) {
            EXPECT_EQ(r.describe(c.describe), c.answer) << zvshrUtf16ToUtf8(c.request);
        }
    }
}

// The import block is given "second", which exists only among the export.xml templates, so that is
// where its names are looked up. An unknown name is not an error: the request succeeds and the
// template in use stays as it was.
TEST(XmlBlocks, ModifyOfTheTemplateNameKeepsOnlyKnownTemplates) {
    Report r(std::u16string(kTable) + kBlocks);
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(r.modify(u"tabulaform.import.xml.usetemplate='second'"), "");
    EXPECT_NE(r.describe(u"tabulaform.import.xml.usetemplate").find("second"), std::string::npos);
    // Two clauses in one request, to show that the ignored name in the first does not stop the
    // second from being handled, and that both blocks keep their template.
    EXPECT_EQ(r.modify(u"tabulaform.import.xml.usetemplate='nosuch' tabulaform.export.xml.usetemplate='nosuch'"), "");
    EXPECT_NE(r.describe(u"tabulaform.import.xml.usetemplate").find("second"), std::string::npos);
    EXPECT_NE(r.describe(u"tabulaform.export.xml.usetemplate").find("second"), std::string::npos);
    EXPECT_EQ(r.modify(u"tabulaform.export.xml.usetemplate='first'"), "");
    EXPECT_NE(r.describe(u"tabulaform.export.xml.usetemplate").find("first"), std::string::npos);
}

// The import block leaves out what equals its default, so trace=no and an empty tracefile vanish
// from the text. The export block writes metadatatype and savemetadata even when both are 0 and
// were never given. Template pairs are written as comment, encoding, name, xml whatever order they
// were read in, and each backslash of the trace file gains a "~".
TEST(XmlBlocks, WrittenTextCompilesToTheSameBlocks) {
    struct Case {
        const char16_t* blocks;
        const char* importBlock;
        const char* exportBlock;
    };
    const Case cases[] = {
        {u"import.xml(usetemplate=\"a\")\r\n", "import.xml(useTemplate=\"a\" )", "<none>"},
        {u"import.xml(usetemplate=\"a\" trace=no tracefile=\"\")\r\n", "import.xml(useTemplate=\"a\" )", "<none>"},
        {u"export.xml(template=(xml=\"<r a=~\"1~\"/>\" name=\"only\"))\r\n", "<none>",
         "export.xml(metadatatype=0 savemetadata=0  template=(name=\"only\" xml=\"<r a=~\"1~\"/>\"))"},
        {kBlocks, "import.xml(useTemplate=\"first\"  trace=yes tracefile=\"C:~\\tmp~\\import.log\" )",
         "export.xml(useTemplate=\"second\" headGroups=\"yes\" metadatatype=1 savemetadata=0 "
         " template=(encoding=\"UTF-8\" name=\"first\" xml=\"<rows/>\")"
         " template=(comment=\"a ~\"quoted~\" note\" encoding=\"ISO-8859-1\" name=\"second\" xml=\"<r/>\"))"},
    };
    for (const Case& c : cases) {
        Report first(std::u16string(kTable) + c.blocks);
        ASSERT_TRUE(first.get()) << first.error();
        std::u16string written = first.syntax();
        EXPECT_EQ(blockText(written, u"import.xml("), c.importBlock);
        EXPECT_EQ(blockText(written, u"export.xml("), c.exportBlock);
        Report second(written);
        // Prints the written text as well, since that is what failed to compile.
        ASSERT_TRUE(second.get()) << second.error() << "\n" << zvshrUtf16ToUtf8(written.c_str());
        // The second writing must equal the first in full, which also covers the parts outside the
        // two blocks.
        EXPECT_EQ(second.syntax(), written);
    }
}

// Each text has one fault: an unknown key, a missing equals sign, a value that is neither yes nor
// no, a count that cannot be given, an unknown template key, a key without a value, and a text
// where a number belongs. Unlike export.xhtml, a bad template clause in export.xml fails the whole
// definition.
TEST(XmlBlocks, BadBlockTextIsASyntaxError) {
    const char16_t* const cases[] = {
        u"import.xml(nosuch=\"a\")",
        u"import.xml(trace \"a\")",
        u"import.xml(trace=maybe)",
        u"export.xml(templatecount=2)",
        u"export.xml(template=(name=\"a\" colour=\"red\"))",
        u"export.xml(template=(name))",
        u"export.xml(metadatatype=\"x\")",
    };
    for (const char16_t* blocks : cases) {
        Report r(std::u16string(kTable) + blocks + u"\r\n");
        EXPECT_EQ(r.get(), nullptr) << zvshrUtf16ToUtf8(blocks);
        EXPECT_NE(r.error().find("incorrect syntax"), std::string::npos) << r.error();
    }
}

// Keeps a missing text apart from an empty one, which the cases below rely on: an empty setting
// has the name "" but the expression "<null>".
std::string textOf(const char16_t* text) { return text ? zvshrUtf16ToUtf8(text) : "<null>"; }

// A tab in the setting parts the name from the expression: "3", a tab and 'sec' + 'ond' give the
// name "3" and the rest as expression. Without a tab the whole setting is the name and the
// expression is null. Compiling does not look the name up, so "3" is kept although the only
// template is "first".
TEST(XmlBlocks, TheTemplateInUseIsSplitIntoItsNameAndItsExpression) {
    struct Case {
        const char16_t* setting;   // as written in the definition
        const char* name;
        const char* expression;
    };
    const Case cases[] = {
        {u"first", "first", "<null>"},
        {u"3\t'sec' + 'ond'", "3", "'sec' + 'ond'"},
        {u"", "", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.setting));
        const std::u16string setting = u"usetemplate=\"" + std::u16string(c.setting) + u"\"";
        // The same setting goes into both blocks, so the export and the import list have to split
        // it alike.
        Report r(std::u16string(kTable) + u"export.xml(" + setting + u" template=(name=\"first\" xml=\"<r/>\"))\r\n" +
                 u"import.xml(" + setting + u")\r\n");
        ASSERT_TRUE(r.get()) << r.error();
        // The lists are reached through the record and are not freed here; the report stays in
        // scope while they are read.
        CTF_ExportDataXMLTemplateList* exports = tfFindXMLExportList(r.get());
        CTF_ImportDataXMLTemplateList* imports = tfFindXMLImportList(r.get());
        ASSERT_TRUE(exports && imports);
        EXPECT_EQ(textOf(tfHostText(exports->GetTemplateName())), c.name);
        EXPECT_EQ(textOf(tfHostText(exports->GetTemplateNameExpr())), c.expression);
        EXPECT_EQ(textOf(tfHostText(imports->GetTemplateName())), c.name);
        EXPECT_EQ(textOf(tfHostText(imports->GetTemplateNameExpr())), c.expression);
    }
}

// In the first request ~t stands for the tab and ~' for a quote inside the quoted value, so the
// list receives the name nosuch and an expression. With an expression an unknown name is taken,
// and an empty name is taken too, clearing the template in use. Only an unknown name on its own is
// passed over, leaving the "first" of kBlocks.
TEST(XmlBlocks, ModifyTakesAnExpressionOrAnEmptyNameWhateverTheTemplates) {
    struct Case {
        const char16_t* request;
        const char* name;         // the import list's name afterwards
        const char* expression;
    };
    const Case cases[] = {
        {u"tabulaform.import.xml.usetemplate='nosuch~t~'sec~' + ~'ond~''", "nosuch", "'sec' + 'ond'"},
        {u"tabulaform.import.xml.usetemplate=''", "", "<null>"},
        {u"tabulaform.import.xml.usetemplate='second'", "second", "<null>"},
        {u"tabulaform.import.xml.usetemplate='nosuch'", "first", "<null>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.request));
        Report r(std::u16string(kTable) + kBlocks);
        ASSERT_TRUE(r.get()) << r.error();
        // Succeeds in every case, even the one that changes nothing, so the outcome shows only in
        // the list read afterwards.
        EXPECT_EQ(r.modify(c.request), "");
        CTF_ImportDataXMLTemplateList* imports = tfFindXMLImportList(r.get());
        EXPECT_EQ(textOf(tfHostText(imports->GetTemplateName())), c.name);
        EXPECT_EQ(textOf(tfHostText(imports->GetTemplateNameExpr())), c.expression);
    }
}

// A null text gives a null string, while an empty text gives a real string object with no
// characters. Two strings made from the same text are separate objects that compare equal, so code
// must compare them by value and not by pointer.
TEST(XmlBlocks, HostStringsAreMadeFromTextsAndCompareByText) {
    // A pointer that is not null and never followed, so the check proves that the call itself
    // stores the null.
    ZVXmlString* none = reinterpret_cast<ZVXmlString*>(1);
    EXPECT_EQ(*tfWideStringToHostString(&none, nullptr), nullptr);
    ZVXmlString* first = nullptr;
    ZVXmlString* again = nullptr;
    ZVXmlString* empty = nullptr;
    // The call returns the address it was given, which lets its result be used directly, as the
    // check on the null text does.
    ASSERT_EQ(tfWideStringToHostString(&first, u"caf\u00e9"), &first);
    tfWideStringToHostString(&again, u"caf\u00e9");
    tfWideStringToHostString(&empty, u"");
    ASSERT_TRUE(first && again && empty);
    EXPECT_NE(first, again);
    EXPECT_TRUE(*first == *again);
    EXPECT_FALSE(*first == *empty);
    EXPECT_EQ(empty->text(), u"");
    // Each call above that made a string is matched by one Release; the null one has nothing to
    // release.
    for (ZVXmlString* s : {first, again, empty}) s->Release();
}

// Unlike blockText this keeps the line break and the UTF-16 text, because the expected block lines
// state their ending too. The count runs from the keyword to the break plus its 2 characters.
std::u16string blockLine(const std::u16string& syntax) {
    const size_t at = syntax.find(u"export.xhtml(");
    if (at == std::u16string::npos) return u"<none>";
    return syntax.substr(at, syntax.find(u"\r\n", at) + 2 - at);
}

// A definition without the block must not gain one, while an empty block must survive as
// "export.xhtml()". When a name is given twice the last one counts. The blanks differ from
// export.xml: a template without xhtml keeps the blank after its name, as in (name="c" ).
TEST(XhtmlBlock, WrittenFormCompilesBackToTheSameBlock) {
    struct Case {
        const char16_t* block;
        const char16_t* written;
    } cases[] = {
        {u"", u"<none>"},
        {u"export.xhtml()", u"export.xhtml()\r\n"},
        {u"export.xhtml(usetemplate=\"a\" template=(xhtml=\"<p class=~\"x~\">~~ c:~\\d</p>\" comment=\"c\" name=\"a\"))",
         u"export.xhtml(useTemplate=\"a\"  template=(comment=\"c\" name=\"a\" xhtml=\"<p class=~\"x~\">~~ c:~\\d</p>\"))\r\n"},
        {u"export.xhtml(template=(name=\"a\" xhtml=\"1\") template=(name=\"b\" name=\"c\"))",
         u"export.xhtml( template=(name=\"a\" xhtml=\"1\") template=(name=\"c\" ))\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.block));
        Report first(std::u16string(kTable) + c.block + u"\r\n");
        ASSERT_TRUE(first.get()) << first.error();
        const std::u16string written = first.syntax();
        EXPECT_EQ(blockLine(written), c.written);
        Report second(written);
        ASSERT_TRUE(second.get()) << second.error();
        // Equality of the whole text shows that the second compile lost nothing the writer can
        // express.
        EXPECT_EQ(second.syntax(), written);
    }
    // Describe answers the three characters themselves, without the "~" that stood before each in
    // the definition.
    Report quoted(std::u16string(kTable) + u"export.xhtml(template=(name=\"a\" xhtml=\"~~~\\~\"\"))\r\n");
    ASSERT_TRUE(quoted.get()) << quoted.error();
    EXPECT_EQ(quoted.describe(u"tabulaform.export.xhtml.template[1].xhtml"), "~\\\"");
}

// The cases tell apart a missing block ("?"), a block without templates ("0"), an attribute left
// unset (an empty text) and a bad index or key ("!"). Indexes count from 1, yet 0 also answers
// with the first template.
TEST(XhtmlBlock, DescribeAnswersTemplatesAndTheirCount) {
    Report empty(std::u16string(kTable) + u"export.xhtml()\r\n");
    Report two(std::u16string(kTable) +
               u"export.xhtml(usetemplate=\"b\" template=(name=\"a\" xhtml=\"<p/>\") template=(name=\"b\" comment=\"n\"))\r\n");
    Report none(kTable);
    ASSERT_TRUE(empty.get() && two.get() && none.get());
    struct Case {
        // Points at the locals above, which therefore have to be declared before the table and
        // outlive the loop.
        Report* report;
        const char16_t* request;
        const char* answer;
    } cases[] = {
        {&empty, u"tabulaform.export.xhtml.templatecount", "0"},
        {&empty, u"tabulaform.export.xhtml.template[1].name", "?\n!"},   // "?" and result 0
        {&none, u"tabulaform.export.xhtml.templatecount", "?"},
        {&two, u"tabulaform.export.xhtml.templatecount", "2"},
        {&two, u"tabulaform.export.xhtml.template[0].name", "a"},
        {&two, u"tabulaform.export.xhtml.template[1].xhtml", "<p/>"},
        {&two, u"tabulaform.export.xhtml.template[2].comment", "n"},
        {&two, u"tabulaform.export.xhtml.template[2].xhtml", ""},
        {&two, u"tabulaform.export.xhtml.template[3].name", "!"},
        {&two, u"tabulaform.export.xhtml.template[1].colour", "!"},
        {&two, u"tabulaform.export.xhtml.nosuch", "!"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.report->describe(c.request), c.answer) << zvshrUtf16ToUtf8(c.request);
    EXPECT_NE(two.describe(u"tabulaform.export.xhtml.usetemplate").find("b"), std::string::npos);
}

// Runs as one sequence on one report: the unknown name leaves "a", then "b" replaces it, then a
// name with an expression replaces that. The last two requests must fail because templates and
// their count are not settable.
TEST(XhtmlBlock, ModifyTakesOnlyAKnownTemplateOrAnExpression) {
    Report r(std::u16string(kTable) + u"export.xhtml(usetemplate=\"a\" template=(name=\"a\") template=(name=\"b\"))\r\n");
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='nosuch'"), "") << "success, and nothing changes";
    // The refused name "nosuch" has no letter a, so finding one cannot come from it.
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("a"), std::string::npos);
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='b'"), "");
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("b"), std::string::npos);
    EXPECT_EQ(r.modify(u"tabulaform.export.xhtml.usetemplate='x~tif(1=1,~\"a~\",~\"b~\")'"), "");
    EXPECT_NE(r.describe(u"tabulaform.export.xhtml.usetemplate").find("if("), std::string::npos);
    EXPECT_NE(r.modify(u"tabulaform.export.xhtml.templatecount=1"), "");
    EXPECT_NE(r.modify(u"tabulaform.export.xhtml.template='x'"), "");
}

// Dropping a clause also drops its valid pairs, so the template named "c" disappears along with
// its unknown colour. Reading goes on after each dropped clause, which is why "d" is still found,
// as number 2.
TEST(XhtmlBlock, ABadClauseCostsNeitherTheBlockNorTheTemplatesBeforeIt) {
    Report r(std::u16string(kTable) +
             u"export.xhtml(template=(name=\"a\") template=(name= ) template=(colour=\"red\" name=\"c\") "
             u"template=(name=\"d\"))\r\n");
    ASSERT_TRUE(r.get()) << r.error();
    EXPECT_EQ(r.describe(u"tabulaform.export.xhtml.templatecount"), "2");
    EXPECT_EQ(r.describe(u"tabulaform.export.xhtml.template[2].name"), "d");
    // Here the fault is a key of the block itself and not of a template clause, and that does cost
    // the whole definition.
    for (const char16_t* bad : {u"export.xhtml(templatecount=2)", u"export.xhtml(nosuch=1)"}) {
        Report b(std::u16string(kTable) + bad + u"\r\n");
        EXPECT_EQ(b.get(), nullptr) << zvshrUtf16ToUtf8(bad);
    }
}

}  // namespace
