// The node tree of the XML document service and its one writer: every node kind
// written in each Unicode form is taken by xmllint and parses back the same, markup
// and forbidden characters in data keep the document well-formed, the declaration
// names what is written, factories refuse what is no XML name, and a parse reads
// nothing outside its text.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "host/shr/xml_writer.h"
#include "../tools/command_output.h"

namespace {

namespace fs = std::filesystem;

// An empty encoding has a meaning of its own: the document's declared encoding is used, and
// without a declaration none is written. The default of UTF-8 asks for that form by name.
std::u16string written(const ZVXmlDom& dom, std::u16string_view encoding = u"UTF-8", bool indent = false) {
    std::u16string out;
    EXPECT_EQ(dom.SaveToText(indent, encoding, &out), ZV_XML_OK);
    return out;
}

// Opened as binary so that byte-order marks, zero bytes and line ends are compared exactly as they
// were written.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A document with one node of every kind the service keeps.
void buildEveryKind(ZVXmlDom& dom) {
    // The nodes belong to the document, so these pointers are never freed here. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ZVXmlNode *root, *declaration, *node;
    ASSERT_EQ(dom.CreateContent(u"orders", u"orders", u"", u"", &root), ZV_XML_OK);
    // CreateContent puts a document type in front of the root element, so the first child is that
    // type.
    ZVXmlNode* type = dom.document()->firstChild;
    // The encoding is left empty; the writer fills in the one it writes.
    dom.CreateDeclaration(u"1.0", u"", u"no", &declaration);
    dom.InsertBefore(dom.document(), declaration, type);
    // The subset is stored together with its square brackets.
    type->internalSubset = u"[<!ELEMENT orders ANY>]";
    // A comment may not contain two hyphens in a row, so the writer has to part them with a blank.
    dom.CreateComment(u"made -- here", &node);
    dom.InsertBefore(dom.document(), node, root);
    dom.CreateProcessingInstruction(u"style", u"a?>b", &node);
    dom.InsertBefore(dom.document(), node, root);
    // Holds a quote, markup characters, a tab and a line break. The last two must be written as
    // references, because a parser turns them into blanks when they stand literally in an
    // attribute.
    dom.SetAttribute(root, u"note", u"x\"y<z&\tw\nv");
    ZVXmlNode* item;
    dom.CreateElement(u"item", &item);
    dom.AppendChild(root, item);
    // Besides markup, the text has characters that take two, three and four bytes in UTF-8; the
    // last is a surrogate pair in UTF-16.
    dom.CreateText(u"a<b&c>\"' \u00E9\u20AC\U0001F600", &node);
    dom.AppendChild(item, node);
    // The data contains the end mark of a CDATA section. It is written as two sections, the first
    // holding x]] and the second >y, so the mark never appears whole inside one.
    dom.CreateCDATA(u"x]]>y", &node);
    dom.AppendChild(root, node);
}

TEST(XmlDom, EveryKindInEachUnicodeFormIsTakenByXmllintAndReadsBackTheSame) {
    ZVXmlDom dom;
    buildEveryKind(dom);
    const std::u16string utf8 = written(dom);
    // The first 54 characters are exactly the declaration, with the encoding placed between
    // version and standalone.
    EXPECT_EQ(utf8.substr(0, 54), u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    EXPECT_NE(utf8.find(u"note=\"x&quot;y&lt;z&amp;&#9;w&#10;v\""), std::u16string::npos);
    EXPECT_NE(utf8.find(u"a&lt;b&amp;c&gt;\"'"), std::u16string::npos);
    EXPECT_NE(utf8.find(u"<![CDATA[x]]]]><![CDATA[>y]]>"), std::u16string::npos);
    EXPECT_NE(utf8.find(u"<!--made - - here-->"), std::u16string::npos);
    EXPECT_NE(utf8.find(u"<?style a? >b?>"), std::u16string::npos);

    const fs::path dir = fs::path(::testing::TempDir()) / "xml_dom_forms";
    fs::create_directories(dir);
    for (std::u16string form : {u"UTF-8", u"UTF-16LE", u"UTF-16BE", u"UTF-16"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(form));
        const fs::path file = dir / (zvshrUtf16ToUtf8(form) + ".xml");
        ASSERT_EQ(dom.SaveToFile(zvshrUtf8ToUtf16(file.string()), form, false), ZV_XML_OK);
        // xmllint prints nothing for a well-formed file, and its error messages are redirected
        // into the compared output.
        EXPECT_EQ(testtools::run("xmllint --noout '" + file.string() + "' 2>&1"), "");
        // What xmllint reads back is what was built.
        EXPECT_EQ(testtools::run("xmllint --xpath 'string(/orders/item)' '" + file.string() + "'"),
                  "a<b&c>\"' \u00E9\u20AC\U0001F600\n");
        EXPECT_EQ(testtools::run("xmllint --xpath 'string(/orders/@note)' '" + file.string() + "'"), "x\"y<z&\tw\nv\n");
        const std::string bytes = fileBytes(file);
        // Only plain UTF-16 starts with a byte-order mark, the little-endian one. The two forms
        // that name their byte order start directly with the opening bracket of the declaration.
        if (form == u"UTF-16") { EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE"); }
        if (form == u"UTF-16LE") { EXPECT_EQ(bytes.substr(0, 2), std::string("<\0", 2)); }
        if (form == u"UTF-16BE") { EXPECT_EQ(bytes.substr(0, 2), std::string("\0<", 2)); }
    }
    // Parsed back, the tree writes the same text.
    ZVXmlDom again;
    ASSERT_EQ(again.LoadText(utf8), ZV_XML_OK);
    // Writing is stable after one pass: the parted hyphens and the split CDATA sections come back
    // as they were written and need no further change.
    EXPECT_EQ(written(again), utf8);
    EXPECT_EQ(ZVXmlDom::AttributeValue(again.root()->attributeNode(u"note")), u"x\"y<z&\tw\nv");
}

TEST(XmlDom, ALargeTextOrDocumentGoesIntoItsFileAsTheSameBytesInEachUnicodeForm) {
    // Texts longer than the pieces a file is written in, with a character outside
    // the basic plane on each side of a piece's end and astride it.
    const fs::path file = fs::path(::testing::TempDir()) / "xml_dom_large.xml";
    // With 32,766 units in front, the surrogate pair fills places 32,766 and 32,767. With 32,767
    // it lies across the 32,768 mark, and with 65,535 across the 65,536 mark.
    for (size_t before : {32766u, 32767u, 65535u}) {
        std::u16string text(before, u'a');
        text += u"\U0001F600<\u00E9>";
        // Enough text follows for the writer to go on well past the pair.
        text += std::u16string(40000, u'b');
        for (std::u16string form : {u"UTF-8", u"UTF-16LE", u"UTF-16BE", u"UTF-16"}) {
            SCOPED_TRACE(zvshrUtf16ToUtf8(form) + " after " + std::to_string(before));
            std::string whole;
            // The whole text encoded in one go is the reference for the bytes of the file.
            ASSERT_TRUE(zvshrXmlEncode(text, form, &whole));
            ASSERT_EQ(zvshrXmlWriteTextFile(text, zvshrUtf8ToUtf16(file.string()), form), ZV_XML_OK);
            // Comparing inside EXPECT_TRUE keeps a failure from printing two very long strings.
            EXPECT_TRUE(fileBytes(file) == whole);
        }
    }
    // UTF-16 is the last form of the loop, so the file left behind carries its mark.
    EXPECT_EQ(fileBytes(file).substr(0, 2), "\xFF\xFE");

    // A document of many pieces goes into its file as the bytes of its whole text,
    // laid out or as it stands.
    ZVXmlDom dom;
    ZVXmlNode *root, *node;
    dom.CreateContent(u"rows", u"", u"", u"", &root);
    for (int i = 0; i < 20000; ++i) {
        ZVXmlNode* row;
        dom.CreateElement(u"row", &row);
        dom.AppendChild(root, row);
        dom.SetAttribute(row, u"n", zvshrUtf8ToUtf16(std::to_string(i)));
        // Rows 0, 3, 6 and so on hold a surrogate pair; the others hold an ampersand that grows to
        // five characters when escaped. Output length and input length therefore drift apart along
        // the document.
        dom.CreateText(i % 3 ? u"a&b" : u"\U0001F600\u00E9", &node);
        dom.AppendChild(row, node);
    }
    for (bool indent : {false, true})
        for (std::u16string form : {u"UTF-8", u"UTF-16LE", u"UTF-16BE", u"UTF-16"}) {
            SCOPED_TRACE(zvshrUtf16ToUtf8(form) + (indent ? " laid out" : ""));
            std::u16string text;
            std::string whole;
            ASSERT_EQ(dom.SaveToText(indent, form, &text), ZV_XML_OK);
            // Guards the test itself: a short document would not reach past the first pieces.
            ASSERT_GT(text.size(), 300000u);
            ASSERT_TRUE(zvshrXmlEncode(text, form, &whole));
            ASSERT_EQ(dom.SaveToFile(zvshrUtf8ToUtf16(file.string()), form, indent), ZV_XML_OK);
            EXPECT_TRUE(fileBytes(file) == whole);
        }
    // The file read here is the last one written, laid out and in UTF-16, and it still has all its
    // rows.
    EXPECT_EQ(testtools::run("xmllint --xpath 'count(/rows/row)' '" + file.string() + "'"), "20000\n");
}

TEST(XmlDom, CharactersTheDocumentCannotHoldStayWellFormed) {
    ZVXmlDom dom;
    ZVXmlNode *root, *node;
    dom.CreateContent(u"r", u"", u"", u"", &root);
    // U+0001, U+FFFE and a lone surrogate are no XML characters, so each is replaced by U+FFFD.
    // The literal is split before the last d because the hex escape would otherwise take it as a
    // digit.
    dom.CreateText(u"a\u0001b\uFFFEc\xD800" u"d", &node);
    dom.AppendChild(root, node);
    dom.CreateCDATA(u"x\u0002]]>\u20AC", &node);
    dom.AppendChild(root, node);
    // A hyphen at the very end would run into the closing mark of the comment, so a blank has to
    // follow it.
    dom.CreateComment(u"end-", &node);
    dom.AppendChild(root, node);
    // The attribute holds one character the encoding lacks and one that XML forbids; the first
    // survives as a reference, the second becomes U+FFFD.
    dom.SetAttribute(root, u"a", u"\u20AC\u0003");
    // ISO-8859-1 holds "é" as a byte; the euro sign becomes a reference, also in CDATA.
    dom.CreateText(u"\u00E9", &node);
    dom.AppendChild(root, node);
    const fs::path file = fs::path(::testing::TempDir()) / "xml_dom_latin1.xml";
    ASSERT_EQ(dom.SaveToFile(zvshrUtf8ToUtf16(file.string()), u"ISO-8859-1", false), ZV_XML_OK);
    const std::string bytes = fileBytes(file);
    // The document type made from empty names writes nothing, so the root follows the declaration
    // directly.
    EXPECT_EQ(bytes.find("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r "), 0u);
    // ISO-8859-1 has no byte for the replacement character either, so it appears as the reference
    // 65533.
    EXPECT_NE(bytes.find("a&#65533;b&#65533;c&#65533;d"), std::string::npos);
    // References are not recognised inside CDATA, so the section is closed before each one and
    // opened again after it. The end mark in the data is split as well, and the section opened
    // after the euro sign stays empty.
    EXPECT_NE(bytes.find("<![CDATA[x]]>&#65533;<![CDATA[]]]]><![CDATA[>]]>&#8364;<![CDATA[]]>"), std::string::npos);
    EXPECT_NE(bytes.find("<!--end- -->"), std::string::npos);
    EXPECT_NE(bytes.find("\xE9</r>"), std::string::npos);
    EXPECT_EQ(testtools::run("xmllint --noout '" + file.string() + "' 2>&1"), "");
    EXPECT_EQ(testtools::run("xmllint --xpath 'string(/r/@a)' '" + file.string() + "'"), "\u20AC\uFFFD\n");

    // A name holds no reference: a name the encoding cannot hold refuses the document.
    ZVXmlDom named;
    ZVXmlNode* euro = nullptr;
    named.CreateContent(u"\u20AC", u"", u"", u"", &euro);
    std::u16string refused;
    EXPECT_EQ(named.SaveToText(false, u"ISO-8859-1", &refused), ZV_XML_FAILED);
    // The same document is accepted in UTF-8, so the refusal depends on the encoding and not on
    // the name.
    EXPECT_EQ(named.SaveToText(false, u"UTF-8", &refused), ZV_XML_OK);

    EXPECT_FALSE(zvshrXmlEncodingSupported(u"X-NONE"));
    EXPECT_EQ(dom.SaveToFile(zvshrUtf8ToUtf16(file.string()), u"X-NONE", false), ZV_XML_FAILED);
    EXPECT_EQ(fileBytes(file), bytes);   // the refused save kept the file
    for (auto name : {u"windows-1252", u"GB2312", u"BIG5", u"EUC-KR", u"Shift_JIS", u"UTF-16"})
        EXPECT_TRUE(zvshrXmlEncodingSupported(name)) << zvshrUtf16ToUtf8(name);
}

TEST(XmlDom, TheDeclarationNamesTheEncodingWrittenAndLeavesEmptyOnesOut) {
    ZVXmlDom dom;
    // The text is already UTF-16 when it is parsed, so the declared ISO-8859-1 is only remembered
    // for a later save.
    ASSERT_EQ(dom.LoadText(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"), ZV_XML_OK);
    EXPECT_EQ(written(dom, u"UTF-8"), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>");
    EXPECT_EQ(written(dom, u""), u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>");
    ZVXmlDom none;
    ASSERT_EQ(none.LoadText(u"<a><b>x</b><b/></a>"), ZV_XML_OK);
    EXPECT_EQ(written(none, u""), u"<a><b>x</b><b/></a>");
    // A form a reader cannot tell from the bytes alone gets a declaration.
    EXPECT_EQ(written(none, u"UTF-16LE"), u"<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><a><b>x</b><b/></a>");
    // Indented: element-only content one child a line, two blanks a level.
    ASSERT_EQ(none.LoadText(u"<a><b><c>x</c></b><d>y<e/></d></a>"), ZV_XML_OK);
    // Only b and a hold nothing but elements and are spread over lines. The element d contains
    // text, where added blanks would change the content, so it stays on one line.
    EXPECT_EQ(written(none, u"", true), u"<a>\n  <b>\n    <c>x</c>\n  </b>\n  <d>y<e/></d>\n</a>\n");
}

TEST(XmlDom, FactoriesRefuseWhatIsNoXmlNameAndTreeChangesKeepOneRoot) {
    ZVXmlDom dom;
    ZVXmlNode* node = nullptr;
    // Digits, hyphen and dot are refused only as the first character, while blanks, markup, a
    // slash and U+007F are refused anywhere. The good names below use digits, dot and hyphen
    // further in.
    for (auto bad : {u"", u"1a", u"a b", u"a<b", u"-x", u".a", u"a\u007F", u"a/b"}) {
        EXPECT_EQ(dom.CreateElement(bad, &node), ZV_XML_FAILED) << zvshrUtf16ToUtf8(bad);
        // A refused call sets the result to null and does not leave an older pointer in it.
        EXPECT_EQ(node, nullptr);
        EXPECT_EQ(dom.CreateAttribute(bad, &node), ZV_XML_FAILED);
    }
    // The target xml is reserved in every mix of upper and lower case.
    EXPECT_EQ(dom.CreateProcessingInstruction(u"XmL", u"", &node), ZV_XML_FAILED);
    EXPECT_EQ(dom.CreateElement(u"xs:schema", &node), ZV_XML_OK);
    EXPECT_EQ(dom.CreateElement(u"_Z:9.-", &node), ZV_XML_OK);
    EXPECT_EQ(dom.CreateElement(u"\u00E9l\u00E9ment_1.a-b", &node), ZV_XML_OK);

    ZVXmlNode *root, *second, *child;
    dom.CreateContent(u"r", u"", u"", u"", &root);
    dom.CreateElement(u"s", &second);
    // The document already has r as its element and may hold only one.
    EXPECT_EQ(dom.AppendChild(dom.document(), second), ZV_XML_FAILED);
    dom.CreateElement(u"c", &child);
    dom.AppendChild(root, child);
    // Here root is an ancestor of child, so the call would close a cycle.
    EXPECT_EQ(dom.AppendChild(child, root), ZV_XML_FAILED);   // never below itself
    // Removing the document type leaves the element the only child.
    EXPECT_EQ(dom.RemoveChild(dom.document(), dom.document()->firstChild), ZV_XML_OK);
    EXPECT_EQ(dom.document()->firstChild, root);
    EXPECT_EQ(written(dom, u""), u"<r><c/></r>");
}

TEST(XmlDom, AParseJoinsItsErrorsWithTheirPlaceAndReadsNothingOutside) {
    ZVXmlDom dom;
    EXPECT_EQ(dom.LoadText(u"<a>\n <b></c>\n</a>"), ZV_XML_PARSE_ERROR);
    // The first error is indexed next, so an empty list has to end the test here.
    ASSERT_FALSE(dom.errors().empty());
    EXPECT_EQ(dom.errors()[0].line, 2);
    EXPECT_GT(dom.errors()[0].column, 0);
    // A failed parse leaves no partial tree behind.
    EXPECT_EQ(dom.root(), nullptr);

    // An external entity naming a local file reads as empty.
    const fs::path secret = fs::path(::testing::TempDir()) / "xml_dom_secret.txt";
    std::ofstream(secret) << "SECRET";
    // The parse succeeds even though the entity is not read. The document that just failed is used
    // again, so an earlier error does not block a later load.
    ASSERT_EQ(dom.LoadText(u"<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + zvshrUtf8ToUtf16(secret.string()) +
                           u"\">]><a>&e;</a>"),
              ZV_XML_OK);
    EXPECT_EQ(written(dom, u"").find(u"SECRET"), std::u16string::npos);

    // A system identifier on a listener of this machine gets no connection.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays zero, which lets the system choose a free one; getsockname then tells which
    // it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    listen(listener, 4);
    const int port = ntohs(address.sin_port);
    // The result is not checked, since only a connection attempt matters here.
    dom.LoadText(u"<!DOCTYPE a SYSTEM \"http://127.0.0.1:" + zvshrUtf8ToUtf16(std::to_string(port)) +
                 u"/x.dtd\"><a/>");
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(listener, &ready);
    timeval wait{0, 200000};
    // A connection would wait in the listen queue and make the socket readable without any accept.
    // A result of 0 means that 200,000 microseconds passed with nothing pending.
    EXPECT_EQ(select(listener + 1, &ready, nullptr, nullptr, &wait), 0);
    close(listener);
}

TEST(XmlDom, StringListKeepsItsStringsInOrder) {
    std::unique_ptr<ZVXmlStringList> list;
    ASSERT_EQ(zvshrXmlStringListCreate(&list), ZV_XML_OK);
    ZVXmlString *a, *b;
    ZVXmlString::Create(u"a", &a);
    ZVXmlString::Create(u"b", &b);
    // Added as b, then a, so a list that sorted its strings would be noticed.
    list->Add(b);
    list->Add(a);
    // The caller gives up its references here, yet the strings are read below, so the list has to
    // keep them alive itself.
    a->Release();
    b->Release();
    EXPECT_EQ(list->Count(), 2u);
    ZVXmlStringList::Enumerator each(*list);
    ZVXmlString* s = nullptr;
    ASSERT_EQ(each.Next(&s), ZV_XML_OK);
    EXPECT_EQ(s->text(), u"b");
    ASSERT_EQ(each.Next(&s), ZV_XML_OK);
    EXPECT_EQ(s->text(), u"a");
    // The end has its own code, distinct from success and from failure.
    EXPECT_EQ(each.Next(&s), ZV_XML_END);
}

}  // namespace

namespace {

// <r><a id="1"><b/><a id="2"/></a><c/><a id="3"/></r>, built by the factories.
ZVXmlNode* buildNested(ZVXmlDom& dom) {
    ZVXmlNode *root, *a1, *b, *a2, *c, *a3;
    dom.CreateContent(u"r", u"", u"", u"", &root);
    // Drops the document type so that the root is the document's only child.
    dom.RemoveChild(dom.document(), dom.document()->firstChild);
    dom.CreateElement(u"a", &a1);
    dom.SetAttribute(a1, u"id", u"1");
    dom.CreateElement(u"b", &b);
    dom.CreateElement(u"a", &a2);
    dom.SetAttribute(a2, u"id", u"2");
    dom.CreateElement(u"c", &c);
    dom.CreateElement(u"a", &a3);
    dom.SetAttribute(a3, u"id", u"3");
    dom.AppendChild(root, a1);
    dom.AppendChild(a1, b);
    dom.AppendChild(a1, a2);
    dom.AppendChild(root, c);
    dom.AppendChild(root, a3);
    return root;
}

// Names each element by its id, or by its tag name when it has none, so order and membership can
// be compared as one short string.
std::u16string ids(const std::vector<ZVXmlNode*>& elements) {
    std::u16string out;
    for (const ZVXmlNode* e : elements)
        out += e->attributeNode(u"id") ? ZVXmlDom::AttributeValue(e->attributeNode(u"id")) : e->name;
    return out;
}

TEST(XmlDom, TreeCallsKeepTheirDomMeaning) {
    ZVXmlDom dom;
    ZVXmlNode* root = buildNested(dom);
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(root, u"a")), u"123") << "document order, the nested one in between";
    // The element the search starts from is not part of the result: r is missing. Searching from
    // the document, as below, finds it.
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(root, u"*")), u"1b2c3");
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(dom.document(), u"r")), u"r");
    EXPECT_EQ(root->firstChild->previous, nullptr);
    EXPECT_EQ(root->lastChild->next, nullptr);

    // setAttribute replaces a value where the name first stood.
    dom.SetAttribute(root, u"z", u"1");
    dom.SetAttribute(root, u"a", u"2");
    dom.SetAttribute(root, u"z", u"3");
    // Three calls leave two attributes. The second call for z changes the value at place 0 and
    // does not move it behind a.
    ASSERT_EQ(root->attributes.size(), 2u);
    EXPECT_EQ(root->attributes[0]->name, u"z");
    EXPECT_EQ(ZVXmlDom::AttributeValue(root->attributes[0]), u"3");

    // replaceChild and insertBefore; a failed call says why, a good one leaves that text.
    EXPECT_EQ(dom.LastException(), u"NO EXCEPTION OCCURRED.");
    // The pointer c is the middle child of the root, between the elements with ids 1 and 3.
    ZVXmlNode *d, *e, *c = root->firstChild->next;
    dom.CreateElement(u"d", &d);
    dom.CreateElement(u"e", &e);
    // The new node comes before the old one in the arguments. The sequence goes from 1b2c3 to
    // 1b2d3, and inserting e before d makes it 1b2ed3.
    ASSERT_EQ(dom.ReplaceChild(root, d, c), ZV_XML_OK);
    // The replaced node is detached but still belongs to the document, so it can be used in the
    // next calls.
    EXPECT_EQ(c->parent, nullptr);
    ASSERT_EQ(dom.InsertBefore(root, e, d), ZV_XML_OK);
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(root, u"*")), u"1b2ed3");
    EXPECT_EQ(dom.ReplaceChild(root, c, c), ZV_XML_FAILED) << "c is no child any more";
    EXPECT_NE(dom.LastException(), u"NO EXCEPTION OCCURRED.");
    // A null reference node means appending at the end. The call is refused because root would
    // land below its own first child.
    EXPECT_EQ(dom.InsertBefore(root->firstChild, root, nullptr), ZV_XML_FAILED);
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(root, u"*")), u"1b2ed3") << "a refused call changes nothing";

    // A second document element cannot replace anything but the first one.
    ZVXmlNode* other;
    dom.CreateElement(u"other", &other);
    EXPECT_EQ(dom.InsertBefore(dom.document(), other, nullptr), ZV_XML_FAILED);
    // Replacing the document element itself is allowed, as the document still has one element
    // afterwards. The root is put back below because the fragment check works on it.
    ASSERT_EQ(dom.ReplaceChild(dom.document(), other, root), ZV_XML_OK);
    EXPECT_EQ(dom.root(), other);
    ASSERT_EQ(dom.ReplaceChild(dom.document(), root, other), ZV_XML_OK);

    // A fragment's children move where it is placed, in order.
    ZVXmlNode *fragment, *x, *y;
    dom.CreateFragment(&fragment);
    dom.CreateElement(u"x", &x);
    dom.CreateElement(u"y", &y);
    dom.AppendChild(fragment, x);
    dom.AppendChild(fragment, y);
    // The fragment itself is not inserted. Its children x and y land between e and d, which gives
    // 1b2exyd3, and the fragment is left empty.
    ASSERT_EQ(dom.InsertBefore(root, fragment, d), ZV_XML_OK);
    EXPECT_FALSE(fragment->hasChildren());
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(root, u"*")), u"1b2exyd3");
}

TEST(XmlDom, ImportAndCloneCopyDeepOrShallowFromAnyDocument) {
    ZVXmlDom source, target;
    ZVXmlNode* from = buildNested(source);
    ZVXmlNode* text;
    source.CreateText(u"t", &text);
    // The text goes last, behind b and the nested a, so the deep copy has to keep the order of
    // mixed children.
    source.AppendChild(from->firstChild, text);
    ZVXmlNode *root, *deep, *shallow, *clone;
    target.CreateContent(u"page", u"", u"", u"", &root);
    ASSERT_EQ(target.ImportNode(from->firstChild, true, &deep), ZV_XML_OK);
    // A shallow copy keeps the attributes and drops the children, which is why the second a in the
    // output is empty but still has its id.
    ASSERT_EQ(target.ImportNode(from->firstChild, false, &shallow), ZV_XML_OK);
    EXPECT_EQ(deep->parent, nullptr) << "an imported node is not placed yet";
    target.AppendChild(root, deep);
    target.AppendChild(root, shallow);
    std::u16string out;
    target.SaveToText(false, u"UTF-8", &out);
    EXPECT_NE(out.find(u"<page><a id=\"1\"><b/><a id=\"2\"/>t</a><a id=\"1\"/></page>"), std::u16string::npos) << zvshrUtf16ToUtf8(out);
    // The copy is the target's own: changing it leaves the source as it was.
    target.SetAttribute(deep, u"id", u"9");
    EXPECT_EQ(ZVXmlDom::AttributeValue(from->firstChild->attributeNode(u"id")), u"1");
    // Cloning stays within one document. The copied root is again left out by the search, so the
    // result equals that of the original.
    ASSERT_EQ(source.CloneNode(from, true, &clone), ZV_XML_OK);
    EXPECT_EQ(ids(ZVXmlDom::ElementsByTagName(clone, u"*")), u"1b2c3");
    // A document node cannot be imported, not even as a deep copy.
    EXPECT_EQ(target.ImportNode(source.document(), true, &clone), ZV_XML_FAILED);
}

TEST(XmlDom, ATextWithCrLfAndCharactersBeyondTheBmpRoundTripsInBothForms) {
    // A parser turns a literal CR LF into a single LF, and line breaks in an attribute into
    // blanks. The value survives in both places only if the writer turns them into references.
    const std::u16string value = u"\u00E9\U0001F600\r\nnext";
    ZVXmlDom dom;
    ZVXmlNode *root, *text;
    dom.CreateContent(u"t", u"", u"", u"", &root);
    dom.RemoveChild(dom.document(), dom.document()->firstChild);
    dom.CreateText(value, &text);
    dom.AppendChild(root, text);
    dom.SetAttribute(root, u"v", value);
    const fs::path dir = fs::path(::testing::TempDir()) / "xml_dom_crlf";
    fs::create_directories(dir);
    for (std::u16string form : {u"UTF-16", u"UTF-8"}) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(form));
        std::u16string out;
        ASSERT_EQ(dom.SaveToText(false, form, &out), ZV_XML_OK);
        ZVXmlDom again;
        ASSERT_EQ(again.LoadText(out), ZV_XML_OK);
        ASSERT_NE(again.root(), nullptr);
        // The whole value sits in the first child, so the references in it do not split the text
        // into several nodes.
        EXPECT_EQ(again.root()->firstChild->value, value);
        EXPECT_EQ(ZVXmlDom::AttributeValue(again.root()->attributeNode(u"v")), value);
        const fs::path file = dir / (zvshrUtf16ToUtf8(form) + ".xml");
        ASSERT_EQ(dom.SaveToFile(zvshrUtf8ToUtf16(file.string()), form, false), ZV_XML_OK);
        EXPECT_EQ(testtools::run("xmllint --noout '" + file.string() + "' 2>&1"), "");
    }
}

TEST(XmlDom, MarkupTextsRefuseEntitiesAndBillionLaughsFailsEveryParse) {
    // The flag asMarkup picks the loader. The same internal entity is refused by LoadMarkup and
    // accepted by LoadText, so the two rows differ only in that flag.
    struct Case {
        const char16_t* text;
        bool asMarkup;
        int expected;
    } cases[] = {
        {u"<b>plain</b>", true, ZV_XML_OK},
        {u"<!DOCTYPE b [<!ENTITY e \"x\">]><b>&e;</b>", true, ZV_XML_PARSE_ERROR},
        {u"<!DOCTYPE b [<!ENTITY e \"x\">]><b>&e;</b>", false, ZV_XML_OK},
        {u"<!DOCTYPE b [<!ENTITY e SYSTEM \"/etc/passwd\">]><b>&e;</b>", true, ZV_XML_PARSE_ERROR},
        {u"<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         u"<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         u"<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><l>&e;&e;&e;</l>",
         false, ZV_XML_PARSE_ERROR},
    };
    // In the last row each entity is ten times the one before: a has 10 characters, b 100, c
    // 1,000, d 10,000 and e 100,000. Three uses of e would make 300,000 characters from a few
    // hundred, and LoadText has to fail on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(zvshrUtf16ToUtf8(c.text));
        ZVXmlDom dom;
        EXPECT_EQ(c.asMarkup ? dom.LoadMarkup(c.text) : dom.LoadText(c.text), c.expected);
        // Each refusal must leave an error to report and no tree to work with.
        if (c.expected != ZV_XML_OK) {
            EXPECT_FALSE(dom.errors().empty());
            EXPECT_EQ(dom.root(), nullptr);
        }
    }
}

TEST(XmlDom, HostStringsCompareCutJoinRaiseAndFind) {
    ZVXmlString *a, *b, *part, *joined, *upper;
    ZVXmlString::Create(u"ab\u00E9c", &a);
    ZVXmlString::Create(u"c", &b);
    EXPECT_LT(a->Compare(*b), 0);
    EXPECT_EQ(b->Compare(*b), 0);
    // The arguments are start and length. From place 1 only three units are left, so asking for
    // ten gives those three.
    a->Substring(1, 10, &part);
    EXPECT_EQ(part->text(), u"b\u00E9c") << "a substring stops at the end";
    part->Release();
    // A start behind the end gives an empty string, which is still an object the caller has to
    // release.
    a->Substring(9, 1, &part);
    EXPECT_EQ(part->text(), u"");
    part->Release();
    a->Concat(*b, &joined);
    EXPECT_EQ(joined->text(), u"ab\u00E9cc");
    joined->UpperCase(&upper);
    // Raising covers letters outside ASCII too.
    EXPECT_EQ(upper->text(), u"AB\u00C9CC");
    // The first argument is where the search starts. The joined text has c at places 3 and 4, so
    // starts of 0 and 4 find those, and a start of 5, the length of the text, finds nothing.
    EXPECT_EQ(joined->Find(0, *b), 3);
    EXPECT_EQ(joined->Find(4, *b), 4);
    EXPECT_EQ(joined->Find(5, *b), -1);
    for (ZVXmlString* s : {a, b, joined, upper}) s->Release();
}

TEST(XmlDom, TenThousandNodesBuiltAndDeeplyCopiedAreReleasedWithTheirDocument) {
    auto dom = std::make_unique<ZVXmlDom>();
    ZVXmlNode *root, *at, *copy;
    dom->CreateContent(u"r", u"", u"", u"", &root);
    at = root;
    for (int i = 0; i < 10000; ++i) {
        ZVXmlNode* e;
        dom->CreateElement(u"e", &e);
        dom->SetAttribute(e, u"n", u"v");
        // Even rounds append to the root, odd ones below the last nested element, which then
        // becomes the new place: rounds 1, 3, 5 and so on form the chain.
        dom->AppendChild(i % 2 ? at : root, e);
        if (i % 2) at = e;   // half of them nested, 5,000 levels deep
    }
    // The copy is never placed in the tree, so the document has to release it as a node without a
    // parent.
    ASSERT_EQ(dom->ImportNode(root, true, &copy), ZV_XML_OK);
    EXPECT_EQ(ZVXmlDom::ElementsByTagName(copy, u"e").size(), 10000u);
    // Destroys the document at a known point, with both the original and the copied chain of 5,000
    // levels still in it.
    dom.reset();
}

}  // namespace
