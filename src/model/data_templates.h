/*
 * The report's template objects (include/tf_data_templates.h): the XML and XHTML
 * export templates, the XML export list with the "export.xml" settings, the PDF
 * export properties, the XHTML list and the XML import list, which borrows the
 * export list's templates. The report record holds the head of its export chain and
 * its import list, made when first needed and released with the report; the
 * definition blocks, the compiled image, the exports and the import read and write
 * them here. A setting's attribute record stays on the report heap it came from.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "host/shr/heap.h"
#include "host/shr/xml_document.h"
#include "tf_data_templates.h"

struct TFReportRecord;

// The fields of an XML template, in the order of their keywords.
enum TFXMLTemplateItem : uint16_t {
    TF_XMLT_COMMENT = 0, TF_XMLT_ENCODING = 1, TF_XMLT_INTERNALSUBSET = 2, TF_XMLT_NAME = 3,
    TF_XMLT_OPTIONS = 4, TF_XMLT_PUBLICID = 5, TF_XMLT_SYSTEMID = 6, TF_XMLT_XML = 7,
    TF_XMLT_ITEM_COUNT = 8,
};

// A setting's text as its two parts: the constant before its first TAB and the
// expression after it.
struct TFSettingParts {
    bool present = false;          // the setting has a text
    std::u16string constant;
    bool hasExpression = false;    // the text holds a TAB
    std::u16string expression;
};
TFSettingParts tfSplitSettingText(const TFAttrValue* value);

// Replaces the host string in *slot by `text` (a reference taken; null for none),
// releasing the old one.
void tfSetHostString(ZVXmlString** slot, ZVXmlString* text);
// The same from an engine text (null for none).
void tfSetHostText(ZVXmlString** slot, const char16_t* text);
// The string's text, or null for no string.
const char16_t* tfHostText(const ZVXmlString* text);

class CTF_DataTemplateList : public ITF_DataTemplateList {
public:
    ITF_DataTemplateList* FindList(int32_t kind) override;
    void* GetFirstTemplate() override { return first_; }
    ITF_DataTemplateList* SetFirstTemplate(void* first) override;
    ZVXmlString* GetTemplateName() override { return templateName_; }
    ZVXmlString* GetTemplateNameExpr() override { return templateNameExpr_; }
    int32_t SetTemplateName(ZVXmlString* text) override;
    int32_t SetTemplateNameExpr(ZVXmlString* text) override;
    ITF_DataTemplateList* GetNextList() override { return next_; }
    ITF_DataTemplateList* GetPreviousList() override { return previous_; }
    void* GetProperties() override { return nullptr; }
    int32_t AddRef() override;
    int32_t Release() override;
    int32_t AcceptTemplateName(const TFAttrValue*) override { return 1; }

    int32_t kind() const { return kind_; }
    // Whether the definition holds the object's block (it is written, described and
    // kept in the compiled image only then); the object itself may exist without.
    bool defined() const { return defined_; }
    void setDefined() { defined_ = true; }
    // Appends the object at the end of this chain.
    void Append(CTF_DataTemplateList* list);
    // The template setting's attribute record (null when none).
    TFAttrValue* templateSetting() const { return templateSetting_; }
    // Makes `value` the template setting (the old record is freed on the heap) and
    // keeps its constant part as the template name and its expression apart.
    void SplitTemplateEntry(ZVHeap* heap, TFAttrValue* value);

protected:
    explicit CTF_DataTemplateList(int32_t kind) : kind_(kind) {}
    virtual ~CTF_DataTemplateList();
    // 1 for a setting without text or with an expression, else whether `found`.
    static int32_t acceptsWhenNamed(const TFAttrValue* setting, bool (*found)(void* first, const ZVXmlString* name),
                                    void* first);

    void* first_ = nullptr;
    int32_t kind_;
    TFAttrValue* templateSetting_ = nullptr;
    ZVXmlString* templateName_ = nullptr;
    ZVXmlString* templateNameExpr_ = nullptr;
    CTF_DataTemplateList* next_ = nullptr;
    CTF_DataTemplateList* previous_ = nullptr;
    std::atomic<int32_t> references_{1};
    bool defined_ = false;
};

// The chain operations both template kinds share (data_templates.cpp).
struct TFTemplateChain;

class CTF_ExportDataXMLTemplate final : public ITF_ExportDataXMLTemplate, public ITF_ImportDataXMLTemplate {
    friend struct TFTemplateChain;

public:
    CTF_ExportDataXMLTemplate() = default;
    ~CTF_ExportDataXMLTemplate();
    CTF_ExportDataXMLTemplate(const CTF_ExportDataXMLTemplate&) = delete;
    CTF_ExportDataXMLTemplate& operator=(const CTF_ExportDataXMLTemplate&) = delete;

    int32_t FindTemplate(const ZVXmlString* name, ITF_ExportDataXMLTemplate** out) override;
    int32_t FindTemplate(const ZVXmlString* name, ITF_ImportDataXMLTemplate** out) override;
    int32_t GetNext(ITF_ExportDataXMLTemplate** out) override;
    int32_t GetNext(ITF_ImportDataXMLTemplate** out) override;
    int32_t GetPrevious(ITF_ExportDataXMLTemplate** out) override;
    int32_t GetPrevious(ITF_ImportDataXMLTemplate** out) override;
    int32_t InsertAfter(ITF_ExportDataXMLTemplate* added) override;
    int32_t InsertBefore(ITF_ExportDataXMLTemplate* added) override;
    int32_t Remove() override;
    ZVXmlString* GetName() override { return texts_[TF_XMLT_NAME]; }
    int32_t SetName(ZVXmlString* text) override { return setField(TF_XMLT_NAME, text); }
    ZVXmlString* GetComment() override { return texts_[TF_XMLT_COMMENT]; }
    int32_t SetComment(ZVXmlString* text) override { return setField(TF_XMLT_COMMENT, text); }
    ZVXmlString* GetXML() override { return texts_[TF_XMLT_XML]; }
    int32_t SetXML(ZVXmlString* text) override { return setField(TF_XMLT_XML, text); }
    ZVXmlString* GetEncoding() override { return texts_[TF_XMLT_ENCODING]; }
    int32_t SetEncoding(ZVXmlString* text) override { return setField(TF_XMLT_ENCODING, text); }
    ZVXmlString* GetPublicId() override { return texts_[TF_XMLT_PUBLICID]; }
    int32_t SetPublicId(ZVXmlString* text) override { return setField(TF_XMLT_PUBLICID, text); }
    ZVXmlString* GetSystemId() override { return texts_[TF_XMLT_SYSTEMID]; }
    int32_t SetSystemId(ZVXmlString* text) override { return setField(TF_XMLT_SYSTEMID, text); }
    ZVXmlString* GetInternalSubset() override { return texts_[TF_XMLT_INTERNALSUBSET]; }
    int32_t SetInternalSubset(ZVXmlString* text) override { return setField(TF_XMLT_INTERNALSUBSET, text); }
    ZVXmlString* GetOptions() override { return texts_[TF_XMLT_OPTIONS]; }
    int32_t SetOptions(ZVXmlString* text) override { return setField(TF_XMLT_OPTIONS, text); }
    ITF_ImportDataXMLTemplate* GetImportTemplate() override { return this; }
    int32_t SetNext(ITF_ExportDataXMLTemplate* next) override;
    int32_t SetPrevious(ITF_ExportDataXMLTemplate* previous) override;

    CTF_ExportDataXMLTemplate* next() const { return next_; }
    // A field by its keyword; null when absent.
    ZVXmlString* field(TFXMLTemplateItem item) const { return texts_[item]; }
    const char16_t* text(TFXMLTemplateItem item) const { return tfHostText(texts_[item]); }
    int32_t setField(TFXMLTemplateItem item, ZVXmlString* text);
    // The list whose templates this one is among, which it keeps while it is linked.
    void setOwner(CTF_DataTemplateList* owner) { owner_ = owner; }
    // The template itself behind its import view.
    static CTF_ExportDataXMLTemplate* of(ITF_ImportDataXMLTemplate* view) {
        return static_cast<CTF_ExportDataXMLTemplate*>(view);
    }

private:
    CTF_ExportDataXMLTemplate* find(const ZVXmlString* name);
    ZVXmlString* texts_[TF_XMLT_ITEM_COUNT] = {};
    CTF_ExportDataXMLTemplate* next_ = nullptr;
    CTF_ExportDataXMLTemplate* previous_ = nullptr;
    CTF_DataTemplateList* owner_ = nullptr;
};

class CTF_ExportDataXHTMLTemplate final : public ITF_ExportDataXHTMLTemplate {
    friend struct TFTemplateChain;

public:
    CTF_ExportDataXHTMLTemplate() = default;
    ~CTF_ExportDataXHTMLTemplate();
    CTF_ExportDataXHTMLTemplate(const CTF_ExportDataXHTMLTemplate&) = delete;
    CTF_ExportDataXHTMLTemplate& operator=(const CTF_ExportDataXHTMLTemplate&) = delete;

    int32_t FindTemplate(const ZVXmlString* name, ITF_ExportDataXHTMLTemplate** out) override;
    int32_t GetNext(ITF_ExportDataXHTMLTemplate** out) override;
    int32_t GetPrevious(ITF_ExportDataXHTMLTemplate** out) override;
    int32_t InsertAfter(ITF_ExportDataXHTMLTemplate* added) override;
    int32_t InsertBefore(ITF_ExportDataXHTMLTemplate* added) override;
    int32_t Remove() override;
    ZVXmlString* GetName() override { return name_; }
    int32_t SetName(ZVXmlString* text) override;
    ZVXmlString* GetComment() override { return comment_; }
    int32_t SetComment(ZVXmlString* text) override;
    ZVXmlString* GetXHTML() override { return xhtml_; }
    int32_t SetXHTML(ZVXmlString* text) override;
    int32_t SetNext(ITF_ExportDataXHTMLTemplate* next) override;
    int32_t SetPrevious(ITF_ExportDataXHTMLTemplate* previous) override;

    CTF_ExportDataXHTMLTemplate* next() const { return next_; }
    void setOwner(CTF_DataTemplateList* owner) { owner_ = owner; }

private:
    ZVXmlString* name_ = nullptr;
    ZVXmlString* comment_ = nullptr;
    ZVXmlString* xhtml_ = nullptr;
    CTF_ExportDataXHTMLTemplate* next_ = nullptr;
    CTF_ExportDataXHTMLTemplate* previous_ = nullptr;
    CTF_DataTemplateList* owner_ = nullptr;
};

class CTF_ExportDataXMLTemplateList : public CTF_DataTemplateList, public ITF_ExportDataXMLTemplateListProp {
public:
    CTF_ExportDataXMLTemplateList() : CTF_DataTemplateList(TF_TEMPLATE_LIST_XML) {}
    ITF_DataTemplateList* SetFirstTemplate(void* first) override;
    void* GetProperties() override { return static_cast<ITF_ExportDataXMLTemplateListProp*>(this); }
    int32_t AcceptTemplateName(const TFAttrValue* setting) override;

    int32_t GetHeadGroups() override { return headGroups_; }
    ZVXmlString* GetHeadGroupsExpr() override { return headGroupsExpr_; }
    int32_t SetHeadGroups(int32_t value) override;
    int32_t SetHeadGroupsExpr(ZVXmlString* text) override;
    int32_t GetIncludeWhitespace() override { return includeWhitespace_; }
    ZVXmlString* GetIncludeWhitespaceExpr() override { return includeWhitespaceExpr_; }
    int32_t SetIncludeWhitespace(int32_t value) override;
    int32_t SetIncludeWhitespaceExpr(ZVXmlString* text) override;
    int32_t GetMetaDataType() override { return metadataType_; }
    int32_t SetMetaDataType(int32_t value) override;
    int32_t GetSaveMetaData() override { return saveMetadata_; }
    int32_t SetSaveMetaData(int32_t value) override;

    CTF_ExportDataXMLTemplate* firstTemplate() const {
        return static_cast<CTF_ExportDataXMLTemplate*>(static_cast<ITF_ExportDataXMLTemplate*>(first_));
    }
    // Appends the template after the last one, the list owning it.
    void AppendTemplate(CTF_ExportDataXMLTemplate* added);
    size_t TemplateCount() const;
    // The first template, in the order they were defined, named `name`, or null.
    CTF_ExportDataXMLTemplate* FindByName(const char16_t* name) const;
    // The head-groups and include-whitespace settings' attribute records; a new one
    // is stored, its old one freed on the heap, and split into value and expression.
    TFAttrValue* headGroupsSetting() const { return headGroupsSetting_; }
    TFAttrValue* includeWhitespaceSetting() const { return includeWhitespaceSetting_; }
    TFAttrValue** headGroupsSlot() { return &headGroupsSetting_; }
    TFAttrValue** includeWhitespaceSlot() { return &includeWhitespaceSetting_; }
    void SplitHeadGroups(ZVHeap* heap, TFAttrValue* value);
    void SplitIncludeWhitespace(ZVHeap* heap, TFAttrValue* value);

protected:
    ~CTF_ExportDataXMLTemplateList() override;

private:
    TFAttrValue* headGroupsSetting_ = nullptr;
    TFAttrValue* includeWhitespaceSetting_ = nullptr;
    int32_t headGroups_ = 1;
    int32_t includeWhitespace_ = 0;
    int32_t metadataType_ = 0;
    int32_t saveMetadata_ = 0;
    ZVXmlString* headGroupsExpr_ = nullptr;
    ZVXmlString* includeWhitespaceExpr_ = nullptr;
};

class CTF_ExportDataPDF : public CTF_DataTemplateList, public ITF_ExportDataPDFProperties {
public:
    // The two options, in the order of their attribute records.
    enum : int { kCustomPostScript = 0, kPrint = 1 };

    CTF_ExportDataPDF() : CTF_DataTemplateList(TF_TEMPLATE_LIST_PDF) {}
    void* GetProperties() override { return static_cast<ITF_ExportDataPDFProperties*>(this); }

    int32_t GetMethod() override { return method_; }
    int32_t SetMethod(int32_t value) override;
    int32_t GetCustomPostScript() override { return numbers_[kCustomPostScript]; }
    ZVXmlString* GetCustomPostScriptExpr() override { return expressions_[kCustomPostScript]; }
    int32_t SetCustomPostScript(int32_t value) override;
    int32_t SetCustomPostScriptExpr(ZVXmlString* text) override;
    int32_t GetPrint() override { return numbers_[kPrint]; }
    ZVXmlString* GetPrintExpr() override { return expressions_[kPrint]; }
    int32_t SetPrint(int32_t value) override;
    int32_t SetPrintExpr(ZVXmlString* text) override;

    // An option's attribute record (null when none).
    TFAttrValue* optionSetting(int option) const { return settings_[option]; }
    // Makes `value` the option's setting (the old record freed on the heap), its
    // constant part read as a whole number and its expression kept apart.
    void SetOption(ZVHeap* heap, int option, TFAttrValue* value);

protected:
    ~CTF_ExportDataPDF() override;

private:
    TFAttrValue* settings_[2] = {};
    int32_t method_ = 0;
    int32_t numbers_[2] = {};
    ZVXmlString* expressions_[2] = {};
};

class CTF_ExportDataXHTMLTemplateList : public CTF_DataTemplateList {
public:
    CTF_ExportDataXHTMLTemplateList() : CTF_DataTemplateList(TF_TEMPLATE_LIST_XHTML) {}
    ITF_DataTemplateList* SetFirstTemplate(void* first) override;
    int32_t AcceptTemplateName(const TFAttrValue* setting) override;

    CTF_ExportDataXHTMLTemplate* firstTemplate() const {
        return static_cast<CTF_ExportDataXHTMLTemplate*>(static_cast<ITF_ExportDataXHTMLTemplate*>(first_));
    }
    // Appends the template after the last one, the list owning it.
    void AppendTemplate(CTF_ExportDataXHTMLTemplate* added);
    size_t TemplateCount() const;

protected:
    ~CTF_ExportDataXHTMLTemplateList() override;
};

class CTF_ImportDataXMLTemplateList : public CTF_DataTemplateList {
public:
    CTF_ImportDataXMLTemplateList() : CTF_DataTemplateList(TF_TEMPLATE_LIST_XML) {}
    // The import view of the lending list's first template when it borrows one.
    void* GetFirstTemplate() override;
    int32_t AcceptTemplateName(const TFAttrValue* setting) override;
    // The export list whose templates this list reads (kept only while it lives).
    void BorrowFrom(const CTF_ExportDataXMLTemplateList* lender) { lender_ = lender; }

private:
    const CTF_ExportDataXMLTemplateList* lender_ = nullptr;
};

// The objects the factories make; null when memory runs out.
CTF_ExportDataXMLTemplateList* tfNewExportChain();
CTF_ImportDataXMLTemplateList* tfNewImportList();

// The record's objects, or null when it has none yet.
CTF_ExportDataXMLTemplateList* tfFindXMLExportList(const TFReportRecord* record);
CTF_ExportDataPDF* tfFindPDFExport(const TFReportRecord* record);
CTF_ExportDataXHTMLTemplateList* tfFindXHTMLExportList(const TFReportRecord* record);
CTF_ImportDataXMLTemplateList* tfFindXMLImportList(const TFReportRecord* record);
// The same, the record's export chain and import list made when missing.
CTF_ExportDataXMLTemplateList* tfEnsureXMLExportList(TFReportRecord* record);
CTF_ExportDataPDF* tfEnsurePDFExport(TFReportRecord* record);
CTF_ExportDataXHTMLTemplateList* tfEnsureXHTMLExportList(TFReportRecord* record);
CTF_ImportDataXMLTemplateList* tfEnsureXMLImportList(TFReportRecord* record);
// Releases the record's export chain and import list.
void tfReleaseTemplateChains(TFReportRecord* record);
