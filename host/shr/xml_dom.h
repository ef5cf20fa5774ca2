/*
 * The node tree of the host's XML document service: one document of elements,
 * attributes, texts, CDATA sections, processing instructions, comments, a document
 * type and an XML declaration, built by factories or parsed from a text, walked and
 * changed by its nodes' links, and written to a text or a file in an encoding.
 *
 * The document owns every node it made, also one taken out of the tree, until the
 * document goes; a node is handed out as a plain pointer that stays valid that long.
 * Answers are ZV_XML_OK or a negative ZV_XML_* (xml_document.h).
 */
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/shr/xml_document.h"

enum ZVXmlNodeType : uint16_t {
    ZV_XML_NODE_ELEMENT = 1,
    ZV_XML_NODE_ATTRIBUTE = 2,
    ZV_XML_NODE_TEXT = 3,
    ZV_XML_NODE_CDATA = 4,
    ZV_XML_NODE_PI = 7,
    ZV_XML_NODE_COMMENT = 8,
    ZV_XML_NODE_DOCUMENT = 9,
    ZV_XML_NODE_DOCTYPE = 10,
    ZV_XML_NODE_DECLARATION = 13,
};

class ZVXmlDom;
struct ZVXmlTextFile;

// One node. `name` is an element's or attribute's name, a processing instruction's
// target or a document type's name; `value` an attribute's value, the data of a
// text, CDATA section, comment or processing instruction.
struct ZVXmlNode {
    explicit ZVXmlNode(ZVXmlNodeType kind) : type(kind) {}
    ZVXmlNodeType type;
    std::u16string name;
    std::u16string value;
    // A document type's identifiers and internal subset (its brackets included);
    // an XML declaration's version, encoding and standalone in the same three.
    std::u16string publicId, systemId, internalSubset;
    ZVXmlNode* parent = nullptr;       // for an attribute: its element
    ZVXmlNode* firstChild = nullptr;
    ZVXmlNode* lastChild = nullptr;
    ZVXmlNode* previous = nullptr;
    ZVXmlNode* next = nullptr;
    std::vector<ZVXmlNode*> attributes;   // an element's, in the order they were set

    const std::u16string& version() const { return publicId; }
    const std::u16string& encoding() const { return systemId; }
    const std::u16string& standalone() const { return internalSubset; }
    bool hasChildren() const { return firstChild != nullptr; }
    // The attribute node of the name, or null.
    ZVXmlNode* attributeNode(std::u16string_view attributeName) const;
};

// Whether the text is an XML name (the Name production of XML 1.0).
bool zvshrXmlIsName(std::u16string_view text);

class ZVXmlDom {
public:
    ZVXmlDom();
    ~ZVXmlDom();
    ZVXmlDom(const ZVXmlDom&) = delete;
    ZVXmlDom& operator=(const ZVXmlDom&) = delete;

    // The document node: its children are the declaration, the document type,
    // top-level comments and processing instructions and the document element.
    ZVXmlNode* document() { return &document_; }
    // The document element, or null.
    ZVXmlNode* root() const;

    // A fresh content: a document type named `doctypeName` (kept even when the
    // name is empty, so that a caller can find and drop it) and the document
    // element `rootName`, replacing whatever the document held.
    int CreateContent(std::u16string_view rootName, std::u16string_view doctypeName,
                      std::u16string_view publicId, std::u16string_view systemId, ZVXmlNode** root);

    // Factories: the node is made, not yet placed. Names must be XML names (a
    // processing instruction's target other than "xml" in any case): a name that is
    // none gives ZV_XML_FAILED and no node.
    int CreateElement(std::u16string_view name, ZVXmlNode** out);
    int CreateAttribute(std::u16string_view name, ZVXmlNode** out);
    int CreateText(std::u16string_view data, ZVXmlNode** out);
    int CreateCDATA(std::u16string_view data, ZVXmlNode** out);
    int CreateComment(std::u16string_view data, ZVXmlNode** out);
    int CreateProcessingInstruction(std::u16string_view target, std::u16string_view data, ZVXmlNode** out);
    int CreateDeclaration(std::u16string_view version, std::u16string_view encoding,
                          std::u16string_view standalone, ZVXmlNode** out);

    // Tree changes. A node joins one parent: one already placed is taken from its
    // place first. An attribute, a declaration or a document type is no child of an
    // element, and the document holds at most one element, declaration and type.
    int AppendChild(ZVXmlNode* parent, ZVXmlNode* child);
    int InsertBefore(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* reference);
    int RemoveChild(ZVXmlNode* parent, ZVXmlNode* child);
    // Attributes of an element: set by name (replacing the value of one that
    // exists), attached as a node (replacing one of the same name), detached.
    int SetAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value);
    int SetAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute);
    int RemoveAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute);
    // An attribute's value is its text children's data (a factory's attribute gets
    // its value by appended text nodes, as the value of a parsed one is kept).
    static std::u16string AttributeValue(const ZVXmlNode* attribute);

    // Replaces the content by the parsed text (taken as decoded UTF-16 whatever its
    // declaration names). ZV_XML_PARSE_ERROR with the errors kept.
    int LoadText(const std::u16string& text);
    // The errors of the last load, each with its line and column.
    const std::vector<ZVXmlError>& errors() const { return errors_; }

    // The document written as text or into a file (through the file service, so a
    // failed write keeps the old file). `encoding` names the encoding written and
    // declared; empty: the declaration's, else UTF-8. ZV_XML_FAILED for an encoding
    // the service cannot write, with nothing written.
    int SaveToText(bool indent, std::u16string_view encoding, std::u16string* out) const;
    int SaveToFile(const std::u16string& path, std::u16string_view encoding, bool indent) const;
    // What SaveToFile writes: the text and the encoding it is written in.
    int TextForFile(std::u16string_view encoding, bool indent, ZVXmlTextFile* out) const;

    // Used by the parser to place nodes without the checks of the public calls.
    ZVXmlNode* NewNode(ZVXmlNodeType type);
    void Link(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* before);

private:
    void Unlink(ZVXmlNode* child);
    std::deque<ZVXmlNode> nodes_;
    ZVXmlNode document_{ZV_XML_NODE_DOCUMENT};
    std::vector<ZVXmlError> errors_;
};

// Strings in order, as the schema writers collect attribute names.
class ZVXmlStringList {
public:
    ~ZVXmlStringList();
    // Adds a further reference to the string at the end.
    int Add(ZVXmlString* string);
    size_t Count() const { return strings_.size(); }
    // The enumerator: ZV_XML_OK and the string (no reference added) while one is
    // left, ZV_XML_END after the last.
    class Enumerator {
    public:
        explicit Enumerator(const ZVXmlStringList& list) : list_(list) {}
        int Next(ZVXmlString** out);

    private:
        const ZVXmlStringList& list_;
        size_t next_ = 0;
    };

private:
    std::vector<ZVXmlString*> strings_;
};

int zvshrXmlStringListCreate(std::unique_ptr<ZVXmlStringList>* out);

// The parse behind both document kinds, by the parser's module (opened at the first
// call): the text, or the file at path when path is not null, into the DOM's nodes.
// Closed to the outside like the documents. ZV_XML_PARSE_ERROR with the errors in
// `errors`; when the module cannot be loaded, one error of kind ZV_XML_ERROR_SOURCE
// that says why.
int zvshrXmlParse(const std::u16string* text, const std::u16string* path, ZVXmlDom* dom,
                  std::vector<ZVXmlError>* errors);

// Whether the parser's module is loaded (it is opened at the first call; when it
// cannot be, zvshrModuleFailure says why).
bool zvshrXmlParserLoads();
