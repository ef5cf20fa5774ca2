/*
 * TFXML: the one class through which the XML outputs, the export-template parsers
 * and the schema writers build, read and save XML documents. It holds a reference to
 * the host's XML document service and one document of it, and offers its operations
 * in a fixed order: node factories, node readers, attribute setters, load, save and
 * the service's settings. Every operation answers the status of the last service
 * call it made (negative on failure, out-values then empty); the operations nothing
 * in the engine calls keep their places and answer E_NOTIMPL.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/xml_dom.h"
#include "host/shr/xml_writer.h"
#include "platform/com.h"

class TFXML {
public:
    TFXML();
    // The document goes before the service.
    virtual ~TFXML();
    TFXML(const TFXML&) = delete;
    TFXML& operator=(const TFXML&) = delete;

    // 1: a new content (the document type and the root element); answers the root.
    // The namespace or prefix is the root name's, which the caller writes itself.
    virtual HRESULT CreateDocument(std::u16string_view namespaceOrPrefix, std::u16string_view rootName,
                                   std::u16string_view doctypeName, std::u16string_view publicId,
                                   std::u16string_view systemId, ZVXmlNode** root);
    virtual HRESULT CreateElement(std::u16string_view name, ZVXmlNode** out);
    virtual HRESULT CreateAttribute(std::u16string_view name, ZVXmlNode** out);
    virtual HRESULT CreateTextNode(std::u16string_view text, ZVXmlNode** out);
    virtual HRESULT CreateXmlDeclaration(std::u16string_view version, std::u16string_view encoding,
                                         std::u16string_view standalone, ZVXmlNode** out);
    virtual HRESULT CreateNodeFromText(std::u16string_view text, ZVXmlNode** out);
    virtual HRESULT CreateProcessingInstruction(std::u16string_view target, std::u16string_view data,
                                                ZVXmlNode** out);
    virtual HRESULT CreateCDATASection(std::u16string_view text, ZVXmlNode** out);
    virtual HRESULT CreateComment(std::u16string_view text, ZVXmlNode** out);
    virtual HRESULT CreateNodeFromName(std::u16string_view text, ZVXmlNode** out);
    virtual HRESULT CreateEmptyNode(ZVXmlNode** out);
    // 12: version, encoding and standalone; all empty (E_FAIL) for another node.
    virtual HRESULT GetXmlDeclaration(const ZVXmlNode* node, std::u16string* version, std::u16string* encoding,
                                      std::u16string* standalone);
    virtual HRESULT GetDocumentType(const ZVXmlNode* node, std::u16string* name, std::u16string* publicId,
                                    std::u16string* systemId, std::u16string* internalSubset);
    virtual HRESULT GetProcessingInstruction(const ZVXmlNode* node, std::u16string* target, std::u16string* data);
    virtual HRESULT GetCharacterData(const ZVXmlNode* node, std::u16string* data);
    virtual HRESULT GetCharacterData2(const ZVXmlNode* node, std::u16string* data);
    virtual HRESULT GetNodeInfo3(const ZVXmlNode* node, std::u16string* a, std::u16string* b, std::u16string* c);
    virtual HRESULT GetNodeInfo2(const ZVXmlNode* node, std::u16string* a, std::u16string* b);
    virtual HRESULT AppendText(ZVXmlNode* parent, std::u16string_view text);
    // 20: the value of the node's first text child; E_FAIL (empty) without one.
    virtual HRESULT GetText(const ZVXmlNode* node, std::u16string* out);
    virtual HRESULT SetAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value);
    virtual HRESULT GetAttribute(const ZVXmlNode* element, std::u16string_view name, std::u16string* out);
    virtual HRESULT SetAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute);
    virtual HRESULT RemoveAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute);
    virtual HRESULT LoadFile(std::u16string_view source);
    virtual HRESULT SaveToFile(const std::u16string& fileName, std::u16string_view encoding, bool includeWhitespace);
    virtual HRESULT GetDocumentElement(ZVXmlNode** out);
    // 28: E_FAIL when the parse kept an error, the service's status otherwise.
    virtual HRESULT LoadXML(const std::u16string& text);
    virtual HRESULT SaveToText(bool includeWhitespace, std::u16string_view encoding, std::u16string* out);
    // 30: the last load's errors, "line L, column C: message" each, joined by CR LF.
    virtual HRESULT GetParseErrorText(std::u16string* out);
    virtual HRESULT SetDocumentOption(int value);
    // 32: the internal subset of the document's type (the text brings its brackets);
    // answers that node, null when the document has none.
    virtual HRESULT SetInternalSubset(std::u16string_view text, ZVXmlNode** doctype);
    virtual HRESULT WriteTextFile(const std::u16string& text, const std::u16string& fileName,
                                  std::u16string_view encoding);
    // What SaveToFile would write, without writing it: the text and its encoding.
    HRESULT TextForFile(std::u16string_view encoding, bool includeWhitespace, ZVXmlTextFile* out);
    // Writes the texts into their files together: none is replaced unless all are.
    static HRESULT WriteTextFiles(const std::vector<ZVXmlTextFile>& files);
    // 34: 1 in *supported when the encoding can be written. E_FAIL for none; on a
    // system whose ANSI code page has two-byte characters only "UTF-8", "UTF-16LE"
    // and "UTF-16BE", spelled so, count.
    virtual HRESULT IsEncodingSupported(const std::u16string* encoding, int* supported);
    virtual HRESULT SetLocale(int category, std::u16string_view locale);

    // The document's tree, for the node operations (links, insertions, removals).
    ZVXmlDom* dom() const { return document_.get(); }

private:
    std::unique_ptr<ZVXmlService> service_;
    std::unique_ptr<ZVXmlDom> document_;
};
