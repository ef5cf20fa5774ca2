// The host's XML document service: strings compared by text, parse errors with their
// place, the trace writer's mode, and the row readers of templates and rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/shr/wstr.h"
#include "host/shr/xml_document.h"

namespace {

// The result of ParseText is not checked here, so a test can pass broken text and look at
// LastError afterwards. The string is released right after the parse, and the document has to do
// without the caller's reference.
std::unique_ptr<ZVXmlDocument> parsed(const char16_t* text) {
    auto document = std::make_unique<ZVXmlDocument>();
    ZVXmlString* s = nullptr;
    EXPECT_EQ(ZVXmlString::Create(text, &s), ZV_XML_OK);
    document->ParseText(s);
    s->Release();
    return document;
}

TEST(XmlDocument, ComparesStringsByTextAndKeepsTheErrorOfAParse) {
    ZVXmlString *a = nullptr, *b = nullptr, *none = nullptr;
    ZVXmlString::Create(u"same", &a);
    ZVXmlString::Create(u"same", &b);
    // Two separate objects are compared through their values; comparing the pointers would be
    // false.
    EXPECT_TRUE(*a == *b);
    // The pair leaves the count where Create put it, so the text must still be readable before the
    // last Release.
    a->AddRef();
    a->Release();
    EXPECT_EQ(a->text(), u"same");
    a->Release();
    b->Release();
    EXPECT_EQ(ZVXmlString::Create(nullptr, &none), ZV_XML_FAILED);

    // The mismatched end tag stands on the second line, which is the line the error has to name.
    auto broken = parsed(u"<a>\n  <b></c>\n</a>");
    EXPECT_EQ(broken->Root(), nullptr);
    EXPECT_EQ(broken->LastError().kind, ZV_XML_ERROR_PARSE);
    EXPECT_EQ(broken->LastError().line, 2);
    EXPECT_GT(broken->LastError().column, 0);
    EXPECT_FALSE(broken->LastError().message.empty());

    ZVXmlDocument missing;
    ZVXmlString* path = nullptr;
    ZVXmlString::Create(u"/nonexistent/data.xml", &path);
    EXPECT_EQ(missing.LoadFile(path), ZV_XML_PARSE_ERROR);
    // For a file, the error carries the path as its source.
    EXPECT_EQ(missing.LastError().source, u"/nonexistent/data.xml");
    path->Release();
}

TEST(XmlDocument, TraceModeOneStartsTheFileAnew) {
    std::string file = ::testing::TempDir() + "xml_trace.txt";
    std::ofstream(file) << "earlier\n";
    {
        ZVXmlTrace trace;
        // Mode 2 is refused, and the same trace object can still be opened with mode 1 afterwards.
        EXPECT_EQ(trace.Open(2, zvshrUtf8ToUtf16(file).c_str()), ZV_XML_FAILED);
        EXPECT_EQ(trace.Open(1, zvshrUtf8ToUtf16(file).c_str()), ZV_XML_OK);
        trace.WriteText(u"caf\u00E9");
        trace.EndLine();
    }
    // Read only after the block above has destroyed the trace. The bytes show that the earlier
    // content is gone and that the text went out as UTF-8.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "caf\xC3\xA9\n");
}

TEST(XmlDocument, ReadersListTemplateItemsAndReadRowsByThem) {
    // The __zvband attribute marks person as the row element. The other attribute values and the
    // element texts name columns, such as key for the id attribute.
    auto templ = parsed(u"<staff><person __zvband=\"detail\" id=\"key\"><who code=\"c\"><given>name</given></who>"
                        u"<empty/></person></staff>");
    ZVXmlService service;
    std::unique_ptr<ZVXmlRowReader> itemsReader;
    ASSERT_EQ(service.CreateReader(templ.get(), ZV_XML_READER_TEMPLATE_ITEMS, &itemsReader), ZV_XML_OK);
    std::vector<ZVXmlTemplateItem> items;
    ASSERT_EQ(itemsReader->FillItems(items), ZV_XML_OK);
    struct Expected {
        const char16_t *element, *path, *column;
        uint16_t kind;
    };
    // The row element comes first with its full path; the paths after it are relative to it, in
    // document order. Kind is 1 for an attribute and 0 for an element, and an element without text
    // has an empty column name.
    const Expected expected[] = {
        {u"__zvband", u"/staff/person", u"", 0}, {u"person", u"@id", u"key", 1}, {u"who", u"who/@code", u"c", 1},
        {u"given", u"who/given", u"name", 0},    {u"empty", u"empty", u"", 0},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].elementName, expected[i].element) << i;
        EXPECT_EQ(items[i].path, expected[i].path) << i;
        EXPECT_EQ(items[i].columnName, expected[i].column) << i;
        EXPECT_EQ(items[i].kind, expected[i].kind) << i;
    }
    // Columns as a matcher sets them: the row element -1, the others their columns.
    const int16_t columns[] = {-1, 3, 2, 1, 0};
    // This gives id column 3, code column 2 and given column 1. The item named empty gets 0 and
    // does not show up in the rows read below.
    for (size_t i = 0; i < items.size(); ++i) items[i].column = columns[i];

    // The element other does not match the row path and yields no row. The second person lacks
    // both attributes, so columns 3 and 2 must still appear, with empty text.
    auto data = parsed(u"<staff><person id=\"7\"><who code=\"x\"><given>Ann</given></who></person>"
                       u"<other/><person><who><given>Bob</given></who></person></staff>");
    std::unique_ptr<ZVXmlRowReader> rows;
    ASSERT_EQ(service.CreateReader(data.get(), ZV_XML_READER_TEMPLATE_ROWS, &rows), ZV_XML_OK);
    // The reader gets a pointer to the list, which stays alive and unchanged until the last row
    // has been read.
    ASSERT_EQ(rows->UseItems(&items), ZV_XML_OK);
    std::vector<std::string> read;
    const ZVXmlItem* item = nullptr;
    // NextRow hands over the first item of a row and NextItem the following ones until it gives
    // null. A star marks an item with rowStart set, so the first row reads *3=7 2=x 1=Ann.
    while (rows->NextRow(&item) == ZV_XML_OK) {
        std::string row;
        for (; item; item = rows->NextItem())
            row += (item->rowStart ? "*" : " ") + std::to_string(item->column) + "=" + zvshrUtf16ToUtf8(item->text);
        read.push_back(row);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"*3=7 2=x 1=Ann", "*3= 2= 1=Bob"}));

    std::unique_ptr<ZVXmlRowReader> plain;
    ASSERT_EQ(service.CreateReader(data.get(), ZV_XML_READER_PLAIN_ROWS, &plain), ZV_XML_OK);
    // This reader is given no template items, only a column count. With a count of 1 the row ends
    // after column 1.
    plain->SetColumnCount(1);
    ASSERT_EQ(plain->NextRow(&item), ZV_XML_OK);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->column, 1);
    EXPECT_EQ(plain->NextItem(), nullptr);
    EXPECT_EQ(service.CreateReader(data.get(), 5, &plain), ZV_XML_FAILED);
}

}  // namespace
