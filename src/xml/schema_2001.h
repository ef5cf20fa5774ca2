/*
 * The XML Schema writer: declarations of the XML an export template produces, in
 * the W3C XML Schema of 2001 (prefix "xs"). Every element name is declared once at
 * the top level, by its first occurrence, and referred to from its parents' content
 * models: an element with element children by its sequence (the band element and
 * what follows it, and under head groups the root's children, repeating), a leaf by
 * the type its value resolves to (with a named simple-content type when it carries
 * attributes), an empty element by a complex type without content. A column that
 * takes nulls is nillable.
 */
#pragma once
#include "xml/export_context.h"
#include "xml/schema_writer.h"

class TFXMLSchema2001 : public TFXMLSchema {
public:
    using TFXMLSchema::TFXMLSchema;
    HRESULT GetSchemaRoot(TFXML* output, int external, ZVXmlNode** root) override;
    HRESULT Write(TFXML* templateDocument, TFXML* output, ZVXmlNode* root, int external, std::u16string* text) override;
    HRESULT SetSchemaLocation(TFXML* output, ZVXmlNode* dataRoot, const std::u16string& location) override;
    void SetNamespace(const std::u16string& prefix, const std::u16string& namespaceUri);

    // The XML Schema type of a leaf, by its column's description, its object, a
    // column of its name, or its text compiled; "xs:string" when none tells.
    std::u16string ResolveType(const TFXMLSchemaInfo& info) const;

private:
    void WriteElement(const ZVXmlNode* element, ZVXmlNode* root);
    void WriteParticle(const ZVXmlNode* element, ZVXmlNode* container, int occurs);
    void WriteAttributes(const std::vector<std::u16string>& names, ZVXmlNode* complexType);
    void NestedSchema(const ZVXmlNode* element, TFObjectRecord* nested, ZVXmlNode* root);
    const TFColumnDescription* DescriptionOf(const TFXMLSchemaInfo& info) const;
    ZVXmlNode* Append(ZVXmlNode* parent, const char16_t* name);

    TFXML* output_ = nullptr;
    const ZVXmlNode* templateRoot_ = nullptr;
    TFColumnDescriptions columns_;
    std::u16string prefix_, namespaceUri_;
};
