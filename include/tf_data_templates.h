/*
 * The report's export and import settings as the host's report painter shares them:
 * XML and XHTML export templates (named texts with their properties), the lists
 * that hold them with the settings of the "export.xml", "import.xml", "export.xhtml"
 * and "export.pdf" blocks, and the PDF export properties. A report keeps two of
 * them: its export chain (the XML export list, the PDF properties and the XHTML
 * list, linked in that order) and its XML import list, which borrows the export
 * list's templates; the designer enumeration (tfInfoTabulaform) hands both out.
 *
 * Texts are host strings of the XML document service (ZVXmlString): a getter answers
 * the string without taking a reference; a setter releases the old one and takes a
 * reference on the new one (null for no text). Lists count their references and a
 * reference on the head of a chain is one on every later object of it; templates are
 * not counted: a list owns the templates that hang from its first template. Status
 * answers are 0.
 */
#pragma once
#include <cstdint>

#include "tf_export.h"

class ZVXmlString;
struct TFAttrValue;

// Kinds of a list.
enum : int32_t { TF_TEMPLATE_LIST_XML = 0, TF_TEMPLATE_LIST_PDF = 1, TF_TEMPLATE_LIST_XHTML = 2 };

class ITF_ImportDataXMLTemplate {
public:
    // From this template on along the next links, the first whose name equals
    // `name` (its import view), or null.
    virtual int32_t FindTemplate(const ZVXmlString* name, ITF_ImportDataXMLTemplate** out) = 0;
    virtual int32_t GetNext(ITF_ImportDataXMLTemplate** out) = 0;
    virtual int32_t GetPrevious(ITF_ImportDataXMLTemplate** out) = 0;
    virtual ZVXmlString* GetName() = 0;
    virtual ZVXmlString* GetComment() = 0;
    virtual ZVXmlString* GetXML() = 0;
    virtual ZVXmlString* GetEncoding() = 0;
    virtual ZVXmlString* GetPublicId() = 0;
    virtual ZVXmlString* GetSystemId() = 0;
    virtual ZVXmlString* GetInternalSubset() = 0;
    virtual ZVXmlString* GetOptions() = 0;

protected:
    ~ITF_ImportDataXMLTemplate() = default;
};

class ITF_ExportDataXMLTemplate {
public:
    virtual int32_t FindTemplate(const ZVXmlString* name, ITF_ExportDataXMLTemplate** out) = 0;
    virtual int32_t GetNext(ITF_ExportDataXMLTemplate** out) = 0;
    virtual int32_t GetPrevious(ITF_ExportDataXMLTemplate** out) = 0;
    // Links `added` after (before) this template.
    virtual int32_t InsertAfter(ITF_ExportDataXMLTemplate* added) = 0;
    virtual int32_t InsertBefore(ITF_ExportDataXMLTemplate* added) = 0;
    // Takes this template out of its list (the list's first template moves on when
    // it was this one) and frees it.
    virtual int32_t Remove() = 0;
    virtual ZVXmlString* GetName() = 0;
    virtual int32_t SetName(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetComment() = 0;
    virtual int32_t SetComment(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetXML() = 0;
    virtual int32_t SetXML(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetEncoding() = 0;
    virtual int32_t SetEncoding(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetPublicId() = 0;
    virtual int32_t SetPublicId(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetSystemId() = 0;
    virtual int32_t SetSystemId(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetInternalSubset() = 0;
    virtual int32_t SetInternalSubset(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetOptions() = 0;
    virtual int32_t SetOptions(ZVXmlString* text) = 0;
    // The read-only view of the same template.
    virtual ITF_ImportDataXMLTemplate* GetImportTemplate() = 0;
    // Store one link without touching the other template.
    virtual int32_t SetNext(ITF_ExportDataXMLTemplate* next) = 0;
    virtual int32_t SetPrevious(ITF_ExportDataXMLTemplate* previous) = 0;

protected:
    ~ITF_ExportDataXMLTemplate() = default;
};

class ITF_ExportDataXHTMLTemplate {
public:
    virtual int32_t FindTemplate(const ZVXmlString* name, ITF_ExportDataXHTMLTemplate** out) = 0;
    virtual int32_t GetNext(ITF_ExportDataXHTMLTemplate** out) = 0;
    virtual int32_t GetPrevious(ITF_ExportDataXHTMLTemplate** out) = 0;
    virtual int32_t InsertAfter(ITF_ExportDataXHTMLTemplate* added) = 0;
    virtual int32_t InsertBefore(ITF_ExportDataXHTMLTemplate* added) = 0;
    virtual int32_t Remove() = 0;
    virtual ZVXmlString* GetName() = 0;
    virtual int32_t SetName(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetComment() = 0;
    virtual int32_t SetComment(ZVXmlString* text) = 0;
    virtual ZVXmlString* GetXHTML() = 0;
    virtual int32_t SetXHTML(ZVXmlString* text) = 0;
    virtual int32_t SetNext(ITF_ExportDataXHTMLTemplate* next) = 0;
    virtual int32_t SetPrevious(ITF_ExportDataXHTMLTemplate* previous) = 0;

protected:
    ~ITF_ExportDataXHTMLTemplate() = default;
};

// The "export.xml" settings of the XML export list.
class ITF_ExportDataXMLTemplateListProp {
public:
    virtual int32_t GetHeadGroups() = 0;
    virtual ZVXmlString* GetHeadGroupsExpr() = 0;
    virtual int32_t SetHeadGroups(int32_t value) = 0;
    virtual int32_t SetHeadGroupsExpr(ZVXmlString* text) = 0;
    virtual int32_t GetIncludeWhitespace() = 0;
    virtual ZVXmlString* GetIncludeWhitespaceExpr() = 0;
    virtual int32_t SetIncludeWhitespace(int32_t value) = 0;
    virtual int32_t SetIncludeWhitespaceExpr(ZVXmlString* text) = 0;
    // 0 none, 1 XML Schema, 2 DTD.
    virtual int32_t GetMetaDataType() = 0;
    virtual int32_t SetMetaDataType(int32_t value) = 0;
    // 0 inside the document, 1 in a file of its own.
    virtual int32_t GetSaveMetaData() = 0;
    virtual int32_t SetSaveMetaData(int32_t value) = 0;

protected:
    ~ITF_ExportDataXMLTemplateListProp() = default;
};

// The "export.pdf" settings.
class ITF_ExportDataPDFProperties {
public:
    // 0 distill, 1 XSL-FO.
    virtual int32_t GetMethod() = 0;
    virtual int32_t SetMethod(int32_t value) = 0;
    virtual int32_t GetCustomPostScript() = 0;
    virtual ZVXmlString* GetCustomPostScriptExpr() = 0;
    virtual int32_t SetCustomPostScript(int32_t value) = 0;
    virtual int32_t SetCustomPostScriptExpr(ZVXmlString* text) = 0;
    virtual int32_t GetPrint() = 0;
    virtual ZVXmlString* GetPrintExpr() = 0;
    virtual int32_t SetPrint(int32_t value) = 0;
    virtual int32_t SetPrintExpr(ZVXmlString* text) = 0;

protected:
    ~ITF_ExportDataPDFProperties() = default;
};

class ITF_DataTemplateList {
public:
    // From this object on along the next-list links, the first of the kind, or null.
    virtual ITF_DataTemplateList* FindList(int32_t kind) = 0;
    // The head of the list's templates (an ITF_ExportDataXMLTemplate of an XML
    // export list, its ITF_ImportDataXMLTemplate view for an import list, an
    // ITF_ExportDataXHTMLTemplate of an XHTML list), or null.
    virtual void* GetFirstTemplate() = 0;
    virtual ITF_DataTemplateList* SetFirstTemplate(void* first) = 0;
    // The template setting: its value and the expression after its TAB.
    virtual ZVXmlString* GetTemplateName() = 0;
    virtual ZVXmlString* GetTemplateNameExpr() = 0;
    virtual int32_t SetTemplateName(ZVXmlString* text) = 0;
    virtual int32_t SetTemplateNameExpr(ZVXmlString* text) = 0;
    virtual ITF_DataTemplateList* GetNextList() = 0;
    virtual ITF_DataTemplateList* GetPreviousList() = 0;
    // ITF_ExportDataXMLTemplateListProp of the XML export list,
    // ITF_ExportDataPDFProperties of the PDF object; null for the others.
    virtual void* GetProperties() = 0;
    // Count a reference on this object and every later one of its chain.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    // 1 when the setting may choose the template: a setting without text or holding
    // an expression (a TAB), or one naming a template of the list; else 0.
    virtual int32_t AcceptTemplateName(const TFAttrValue* setting) = 0;

protected:
    ~ITF_DataTemplateList() = default;
};

// An XML export template with every field null; null when memory runs out.
TF_EXPORT ITF_ExportDataXMLTemplate* CreateXMLTemplate();
// An XHTML export template with every field null.
TF_EXPORT ITF_ExportDataXHTMLTemplate* CreateXHTMLTemplate();
// A new export chain (the XML export list, the PDF properties, the XHTML list, each
// counted once), answered by its head.
TF_EXPORT ITF_DataTemplateList* CreateExportDataList();
// A new XML import list.
TF_EXPORT ITF_DataTemplateList* CreateImportDataList();

// The encoding the XML export's generated declarations name ("UTF-16LE"), as a new
// host string the caller releases: 0, E_POINTER (0x80004003) without an out-parameter,
// E_FAIL (0x80004005) when the string cannot be made.
TF_EXPORT int32_t tfXMLGetDefaultEncoding(ZVXmlString** out);
