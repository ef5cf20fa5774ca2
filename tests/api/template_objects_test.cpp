// The template objects the host's painter shares with the engine: chains made by the
// exported factories count their references together, templates are found by name
// in the order they were linked and taken out without leaving their list pointing
// at them, a list accepts a template setting by its text, and the designer
// enumeration hands out a report's own chains without a new reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/attr_value.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_document.h"
#include "tests/api/api_fixture.h"
#include "tests/describe/report_requests.h"
#include "tf_data_templates.h"
#include "tf_info.h"
#include "tf_info_report.h"

namespace apitest {
namespace {

// A host string the test owns.
class HostText {
public:
    explicit HostText(const char16_t* text) { ZVXmlString::Create(text, &string_); }
    ~HostText() { string_->Release(); }
    HostText(const HostText&) = delete;
    HostText& operator=(const HostText&) = delete;
    ZVXmlString* get() const { return string_; }

private:
    ZVXmlString* string_ = nullptr;
};

std::string textOf(const ZVXmlString* text) { return text ? zvshrUtf16ToUtf8(text->text()) : "<null>"; }

// A new XML template with the name and comment.
ITF_ExportDataXMLTemplate* xmlTemplate(const char16_t* name, const char16_t* comment) {
    ITF_ExportDataXMLTemplate* made = CreateXMLTemplate();
    HostText n(name), c(comment);
    made->SetName(n.get());
    made->SetComment(c.get());
    return made;
}

// The comments of the list's templates, walked from its first along the next links.
std::string comments(ITF_DataTemplateList* list) {
    std::string out;
    for (auto* t = static_cast<ITF_ExportDataXMLTemplate*>(list->GetFirstTemplate()); t;) {
        out += textOf(t->GetComment()) + " ";
        ITF_ExportDataXMLTemplate* next = nullptr;
        t->GetNext(&next);
        t = next;
    }
    return out;
}

TEST(TemplateObjects, AChainCountsItsReferencesTogetherAndGoesWithItsLastRelease) {
    ITF_DataTemplateList* chain = CreateExportDataList();
    ASSERT_NE(chain, nullptr);
    ITF_DataTemplateList* pdf = chain->FindList(TF_TEMPLATE_LIST_PDF);
    ITF_DataTemplateList* xhtml = chain->FindList(TF_TEMPLATE_LIST_XHTML);
    ASSERT_TRUE(pdf && xhtml);
    EXPECT_EQ(chain->FindList(TF_TEMPLATE_LIST_XML), chain);
    EXPECT_EQ(chain->GetNextList(), pdf);
    EXPECT_EQ(pdf->GetNextList(), xhtml);
    EXPECT_EQ(xhtml->GetPreviousList(), pdf);
    EXPECT_EQ(xhtml->FindList(TF_TEMPLATE_LIST_XML), nullptr);
    ASSERT_NE(chain->GetProperties(), nullptr);
    ASSERT_NE(pdf->GetProperties(), nullptr);
    EXPECT_EQ(xhtml->GetProperties(), nullptr);
    EXPECT_EQ(static_cast<ITF_ExportDataXMLTemplateListProp*>(chain->GetProperties())->GetHeadGroups(), 1);
    EXPECT_EQ(static_cast<ITF_ExportDataXMLTemplateListProp*>(chain->GetProperties())->GetIncludeWhitespace(), 0);
    EXPECT_EQ(static_cast<ITF_ExportDataPDFProperties*>(pdf->GetProperties())->GetMethod(), 0);

    // A reference on the head is one on every later object.
    EXPECT_EQ(chain->AddRef(), 2);
    EXPECT_EQ(pdf->AddRef(), 3);
    EXPECT_EQ(pdf->Release(), 2);
    EXPECT_EQ(chain->Release(), 1);
    // The list owns what hangs from it; the last release frees all three objects and
    // the templates (the sanitizer build sees anything left).
    chain->SetFirstTemplate(xmlTemplate(u"a", u"1"));
    xhtml->SetFirstTemplate(CreateXHTMLTemplate());
    EXPECT_EQ(chain->Release(), 0);

    ITF_DataTemplateList* imports = CreateImportDataList();
    ASSERT_NE(imports, nullptr);
    EXPECT_EQ(imports->GetNextList(), nullptr);
    EXPECT_EQ(imports->Release(), 0);
}

TEST(TemplateObjects, FindingANameTwoTemplatesShareAnswersTheFirstInTheirOrder) {
    ITF_DataTemplateList* chain = CreateExportDataList();
    ITF_ExportDataXMLTemplate* first = xmlTemplate(u"orders", u"1");
    chain->SetFirstTemplate(first);
    first->InsertAfter(xmlTemplate(u"staff", u"2"));
    ITF_ExportDataXMLTemplate* second = nullptr;
    first->GetNext(&second);
    second->InsertAfter(xmlTemplate(u"orders", u"3"));
    EXPECT_EQ(comments(chain), "1 2 3 ");

    const HostText orders(u"orders"), none(u"none"), upper(u"ORDERS");
    ITF_ExportDataXMLTemplate* found = nullptr;
    first->FindTemplate(orders.get(), &found);
    EXPECT_EQ(found, first);
    second->FindTemplate(orders.get(), &found);
    EXPECT_EQ(textOf(found->GetComment()), "3");
    first->FindTemplate(upper.get(), &found);
    EXPECT_EQ(found, nullptr);
    first->FindTemplate(none.get(), &found);
    EXPECT_EQ(found, nullptr);
    // The import view reads the same template.
    ITF_ImportDataXMLTemplate* view = nullptr;
    first->GetImportTemplate()->FindTemplate(orders.get(), &view);
    EXPECT_EQ(view, first->GetImportTemplate());
    EXPECT_EQ(textOf(view->GetComment()), "1");
    chain->Release();
}

TEST(TemplateObjects, RemovingTheFirstTemplateMovesTheListsHeadOn) {
    ITF_DataTemplateList* chain = CreateExportDataList();
    ITF_ExportDataXMLTemplate* first = xmlTemplate(u"a", u"1");
    chain->SetFirstTemplate(first);
    first->InsertAfter(xmlTemplate(u"b", u"2"));
    ITF_ExportDataXMLTemplate* second = nullptr;
    first->GetNext(&second);
    second->InsertAfter(xmlTemplate(u"c", u"3"));

    first->Remove();
    EXPECT_EQ(chain->GetFirstTemplate(), second);
    EXPECT_EQ(comments(chain), "2 3 ");
    ITF_ExportDataXMLTemplate* previous = reinterpret_cast<ITF_ExportDataXMLTemplate*>(1);
    second->GetPrevious(&previous);
    EXPECT_EQ(previous, nullptr);
    // One linked in before the head becomes the head.
    second->InsertBefore(xmlTemplate(u"z", u"0"));
    EXPECT_EQ(comments(chain), "0 2 3 ");
    chain->Release();

    ITF_DataTemplateList* pages = CreateExportDataList();
    ITF_DataTemplateList* xhtml = pages->FindList(TF_TEMPLATE_LIST_XHTML);
    ITF_ExportDataXHTMLTemplate* page = CreateXHTMLTemplate();
    xhtml->SetFirstTemplate(page);
    page->InsertAfter(CreateXHTMLTemplate());
    ITF_ExportDataXHTMLTemplate* next = nullptr;
    page->GetNext(&next);
    page->Remove();
    EXPECT_EQ(xhtml->GetFirstTemplate(), next);
    pages->Release();
}

TEST(TemplateObjects, ASettingWithoutTextOrWithAnExpressionIsAcceptedAConstantMustNameATemplate) {
    ITF_DataTemplateList* chain = CreateExportDataList();
    chain->SetFirstTemplate(xmlTemplate(u"orders", u"1"));
    ITF_DataTemplateList* xhtml = chain->FindList(TF_TEMPLATE_LIST_XHTML);
    ITF_ExportDataXHTMLTemplate* page = CreateXHTMLTemplate();
    const HostText pageName(u"orders");
    page->SetName(pageName.get());
    xhtml->SetFirstTemplate(page);
    ITF_DataTemplateList* pdf = chain->FindList(TF_TEMPLATE_LIST_PDF);
    struct Case {
        const char16_t* text;   // null: a setting without text
        int32_t accepted;
    };
    const Case cases[] = {{nullptr, 1}, {u"", 1}, {u"none\tif(1 = 1, 'a', 'b')", 1}, {u"\t", 1},
                          {u"orders", 1}, {u"none", 0}, {u"Orders", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? zvshrUtf16ToUtf8(c.text) : "null");
        TFAttrValue setting{};
        std::u16string text = c.text ? c.text : u"";
        setting.text = c.text ? text.data() : nullptr;
        EXPECT_EQ(chain->AcceptTemplateName(&setting), c.accepted);
        EXPECT_EQ(xhtml->AcceptTemplateName(&setting), c.accepted);
        EXPECT_EQ(pdf->AcceptTemplateName(&setting), 1);
    }
    EXPECT_EQ(chain->AcceptTemplateName(nullptr), 1);
    chain->Release();
}

class DesignerChains : public ApiTest {};

TEST_F(DesignerChains, TheEnumerationHandsOutTheReportsChainsWithoutANewReference) {
    TFReportRecord* record = dataStore(
        u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n"
        u"export.xml(usetemplate=\"b\" metadatatype=1 template=(name=\"a\" xml=\"<a/>\") "
        u"template=(name=\"b\" comment=\"second\" xml=\"<b/>\"))\r\n"
        u"import.xml(usetemplate=\"a\")\r\n");
    ASSERT_NE(record, nullptr);
    TFInfoState state{};
    tfInfoBegin(record, &state);
    TFTabulaformInfo info{};
    ASSERT_EQ(tfInfoTabulaform(&state, &info), 1);
    auto* exports = static_cast<ITF_DataTemplateList*>(const_cast<void*>(info.exportTemplates));
    auto* imports = static_cast<ITF_DataTemplateList*>(const_cast<void*>(info.importTemplates));
    ASSERT_TRUE(exports && imports);
    EXPECT_EQ(textOf(exports->GetTemplateName()), "b");
    EXPECT_EQ(static_cast<ITF_ExportDataXMLTemplateListProp*>(exports->GetProperties())->GetMetaDataType(), 1);
    auto* first = static_cast<ITF_ExportDataXMLTemplate*>(exports->GetFirstTemplate());
    ASSERT_NE(first, nullptr);
    ITF_ExportDataXMLTemplate* second = nullptr;
    first->GetNext(&second);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(textOf(second->GetComment()), "second");
    // The import list borrows the export list's templates.
    EXPECT_EQ(imports->GetFirstTemplate(), first->GetImportTemplate());
    EXPECT_EQ(textOf(imports->GetTemplateName()), "a");
    EXPECT_NE(exports->FindList(TF_TEMPLATE_LIST_PDF), nullptr);
    // No reference was taken for the caller: the report's own is the only one.
    EXPECT_EQ(exports->AddRef(), 2);
    EXPECT_EQ(exports->Release(), 1);
    EXPECT_EQ(imports->AddRef(), 2);
    EXPECT_EQ(imports->Release(), 1);
    tfInfoEnd(&state);

    // A report without the blocks hands out chains too, and writes no block for them.
    TFReportRecord* plain =
        dataStore(u"release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n");
    ASSERT_NE(plain, nullptr);
    tfInfoBegin(plain, &state);
    ASSERT_EQ(tfInfoTabulaform(&state, &info), 1);
    // Pointers of the packed record are read into locals: they may lie unaligned.
    const void* plainExports = info.exportTemplates;
    const void* plainImports = info.importTemplates;
    EXPECT_NE(plainExports, nullptr);
    EXPECT_NE(plainImports, nullptr);
    tfInfoEnd(&state);
    const std::u16string text = describetest::syntaxText(plain);
    EXPECT_EQ(text.find(u"export.xml("), std::u16string::npos);
    EXPECT_EQ(text.find(u"import.xml("), std::u16string::npos);
    EXPECT_EQ(text.find(u"export.pdf("), std::u16string::npos);
}

}  // namespace
}  // namespace apitest
