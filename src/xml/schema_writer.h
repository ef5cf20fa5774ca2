/*
 * What the XML Schema and DTD writers share: the abstract writer, the leaf records
 * both collect (one per leaf element name, its first occurrence deciding) and the
 * terms they read a template by: band markers, declared attributes, the band
 * position, mixed, empty and leaf elements, nested-report elements and the
 * repetition of the root's children under head groups.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/com.h"

class TFXML;
struct TFObjectRecord;
struct TFReportRecord;
struct TFXMLExportContext;
struct ZVXmlNode;

struct TFXMLSchemaInfo {
    TFObjectRecord* object = nullptr;   // what the leaf's text names
    std::u16string name;
    std::u16string text;                // the leaf's first text, or empty
    std::vector<std::u16string> attributes;   // declared attribute names in order
    bool empty = false;                 // the element has no child node
};

// What a template element holds, as the writers read it.
struct TFXMLElementShape {
    int elementChildren = 0;
    int bandPosition = 0;    // from 1, of the last element child with a band marker; 0 for none
    bool mixed = false;      // a text child
    bool empty = false;      // no child node at all
};
TFXMLElementShape tfXmlElementShape(const ZVXmlNode* element);
// The element's attributes other than band markers, in order.
std::vector<std::u16string> tfXmlDeclaredAttributes(const ZVXmlNode* element);

class TFXMLSchema {
public:
    TFXMLSchema(TFReportRecord* record, TFXMLExportContext* context) : record_(record), context_(context) {}
    virtual ~TFXMLSchema() = default;
    // The element the declarations go into (the XML Schema writer's); E_NOTIMPL for
    // the DTD writer, which writes text.
    virtual HRESULT GetSchemaRoot(TFXML* output, int external, ZVXmlNode** root) = 0;
    // Writes every declaration of the template; the DTD writer answers its text.
    virtual HRESULT Write(TFXML* templateDocument, TFXML* output, ZVXmlNode* root, int external,
                          std::u16string* text) = 0;
    // Names the metadata file on the data document's root element.
    virtual HRESULT SetSchemaLocation(TFXML* output, ZVXmlNode* dataRoot, const std::u16string& location) = 0;

protected:
    // Records the leaf (its first occurrence only).
    void CollectLeaf(const ZVXmlNode* element);
    const TFXMLSchemaInfo* FindInfo(const std::u16string& name) const;
    // Whether the root's children repeat (the report has groups, head groups on).
    bool HeadGroupRepetition(const ZVXmlNode* element, const ZVXmlNode* templateRoot) const;
    // The nested-report object a text child of the element names (the last one), or null.
    TFObjectRecord* NestedReportOf(const ZVXmlNode* element) const;

    TFReportRecord* record_;
    TFXMLExportContext* context_;
    std::vector<std::unique_ptr<TFXMLSchemaInfo>> infos_;
};
