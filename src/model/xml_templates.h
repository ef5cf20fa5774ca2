/*
 * The report's XML templates: the export list (its templates, the template in use,
 * the head-groups and white-space switches and the metadata settings) and the import
 * list, which names the template an XML import reads by and borrows it from the
 * export list; the PDF export settings join the export chain. Lists of each side form
 * a chain keyed by kind (0 XML, 1 PDF, 2 XHTML);
 * the report record holds the first list of each chain. Everything lives on the
 * report heap and goes with it.
 */
#pragma once
#include <cstdint>

#include "host/shr/heap.h"

struct TFAttrValue;
struct TFReportRecord;

// The items of one template, in the order of their keywords.
enum TFXMLTemplateItem : uint16_t {
    TF_XMLT_COMMENT = 0, TF_XMLT_ENCODING = 1, TF_XMLT_INTERNALSUBSET = 2, TF_XMLT_NAME = 3,
    TF_XMLT_OPTIONS = 4, TF_XMLT_PUBLICID = 5, TF_XMLT_SYSTEMID = 6, TF_XMLT_XML = 7,
    TF_XMLT_ITEM_COUNT = 8,
};

// One export template; an item is null when absent. Its xml item is the template
// document's text.
struct TFXMLTemplate {
    TFXMLTemplate* next;
    TFXMLTemplate* previous;
    char16_t* items[TF_XMLT_ITEM_COUNT];
};

enum : uint16_t { TF_XML_LIST_XML = 0, TF_XML_LIST_PDF = 1, TF_XML_LIST_XHTML = 2 };

struct TFXMLExportList {
    TFXMLExportList* next;
    TFXMLExportList* previous;
    uint16_t kind;
    TFAttrValue* templateName;        // kind 37, or null; split by tfSplitTemplateEntry
    char16_t* templateNameText;       // its constant part
    char16_t* templateNameExpr;       // its expression part, or null
    TFAttrValue* headGroups;          // kind 34, or null
    TFAttrValue* includeWhitespace;   // kind 34, or null
    uint16_t metadataType;            // 0 none, 1 XML Schema, 2 DTD
    uint16_t saveMetadata;            // 0 internal, 1 external
    TFXMLTemplate* firstTemplate;
    // The PDF list's settings: the method (0 distill, 1 XSL-FO) and the two options
    // (distill.customPostScript, xslfop.print), each with the whole number of its
    // value's constant part and the text of its expression part (null without one),
    // as tfSplitSettingText splits it.
    uint16_t pdfMethod;
    TFAttrValue* pdfOptions[2];
    int32_t pdfOptionNumbers[2];
    char16_t* pdfOptionExpressions[2];
};

struct TFXMLImportList {
    TFXMLImportList* next;
    TFXMLImportList* previous;
    uint16_t kind;
    TFAttrValue* templateName;        // kind 37, or null; split by tfSplitTemplateEntry
    char16_t* templateNameText;       // its constant part
    char16_t* templateNameExpr;       // its expression part, or null
};

// The list of the kind in the record's chain, or null.
TFXMLExportList* tfFindExportList(TFReportRecord* record, uint16_t kind);
TFXMLImportList* tfFindImportList(TFReportRecord* record, uint16_t kind);
// The list of the kind, made and linked at the chain's end when there is none.
TFXMLExportList* tfEnsureExportList(TFReportRecord* record, uint16_t kind);
TFXMLImportList* tfEnsureImportList(TFReportRecord* record, uint16_t kind);

// A new template with no item, on the report heap.
TFXMLTemplate* tfNewXMLTemplate(ZVHeap* heap);
// Appends the template at the end of the list's chain.
void tfAppendXMLTemplate(TFXMLExportList* list, TFXMLTemplate* item);
size_t tfXMLTemplateCount(const TFXMLExportList* list);
// The first template, in the order they were defined, whose name equals `name`
// (case kept), or null.
TFXMLTemplate* tfFindXMLTemplate(const TFXMLExportList* list, const char16_t* name);

// A setting's text as its two parts: the constant before its first tab and the
// expression after it (null without a tab), each a new text on the heap; both null
// without a value or text.
void tfSplitSettingText(ZVHeap* heap, const TFAttrValue* value, char16_t** constant, char16_t** expression);

// Makes `value` the list's template setting (the old one is freed) and keeps its
// constant part as the template's name and its expression part apart.
void tfSplitTemplateEntry(ZVHeap* heap, TFXMLExportList* list, TFAttrValue* value);
void tfSplitTemplateEntry(ZVHeap* heap, TFXMLImportList* list, TFAttrValue* value);

// Whether the templates of the export list may be chosen by `value`: a value with
// no text, or one whose text holds an expression (a tab), is taken as it is; a
// constant must name one of the templates.
bool tfAcceptTemplateName(const TFXMLExportList* templates, const TFAttrValue* value);
