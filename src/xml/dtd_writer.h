/*
 * The DTD writer: element and attribute-list declarations of the XML an export
 * template produces, one a line ended by CR LF, as one text. Elements with element
 * children come first (each element before those below it, the subtrees of sibling
 * elements last child first), a nested report's declarations after them, the leaves
 * last in first-occurrence order. Every name is declared once, by its first
 * occurrence; the band element and what follows it repeat.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "xml/schema_writer.h"

class TFXMLDTD : public TFXMLSchema {
public:
    using TFXMLSchema::TFXMLSchema;
    HRESULT GetSchemaRoot(TFXML* output, int external, ZVXmlNode** root) override;
    HRESULT Write(TFXML* templateDocument, TFXML* output, ZVXmlNode* root, int external, std::u16string* text) override;
    HRESULT SetSchemaLocation(TFXML* output, ZVXmlNode* dataRoot, const std::u16string& location) override;

private:
    struct Child {
        std::u16string name;
        int occurrence;   // 0 once, 2 any number ("*")
    };
    struct Record {
        std::u16string name;
        bool mixed = false;
        int bandPosition = 0;
        std::vector<Child> children;
        std::vector<std::u16string> attributes;
        std::u16string insertedText;   // a nested report's declarations
    };
    void CollectElement(const ZVXmlNode* element);
    void WriteDeclaration(const Record& record);

    const ZVXmlNode* templateRoot_ = nullptr;
    std::deque<Record> queue_;
    std::deque<Record> nested_;
    std::u16string text_;
};
