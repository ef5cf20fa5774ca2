/*
 * The XML document adapter (see xml_adapter.h).
 */
#include "xml/xml_adapter.h"

#include "host/shr/wstr.h"
#include "host/shr/xml_writer.h"
#include "xml/xml_encodings.h"

namespace {

// Wraps one document of the XML service so that callers deal in HRESULTs and node pointers. The
// constructor obtains the service and then the document; if either step fails the object still
// exists, and operations that need the document answer E_FAIL. Making a node and attaching it are
// separate calls, while the readers of declarations, document types and character data work from
// the node's own fields without the document. Service answers go through one mapping: a negative
// one is kept, and 0 or more, for example 1, becomes S_OK.
HRESULT status(int answer) { return answer < 0 ? HRESULT(answer) : S_OK; }

}  // namespace

TFXML::TFXML() {
    // A constructor has no status to answer, so a failure shows only as a null document_, which
    // the later calls test.
    if (zvshrXmlServiceCreate(&service_) >= 0) service_->CreateDom(&document_);
}

TFXML::~TFXML() {
    // The explicit resets fix the order whatever the order in which the members are declared: the
    // document was made by the service and is destroyed while that still exists.
    document_.reset();
    service_.reset();
}

HRESULT TFXML::CreateDocument(std::u16string_view, std::u16string_view rootName, std::u16string_view doctypeName,
                              std::u16string_view publicId, std::u16string_view systemId, ZVXmlNode** root) {
    *root = nullptr;
    if (!document_) return E_FAIL;
    return status(document_->CreateContent(rootName, doctypeName, publicId, systemId, root));
}

HRESULT TFXML::CreateElement(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    // The new element is not in the tree yet; the caller has to attach it, as AppendText does with
    // its text node.
    return document_ ? status(document_->CreateElement(name, out)) : E_FAIL;
}

HRESULT TFXML::CreateAttribute(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    // The attribute belongs to no element until it is passed to SetAttributeNode.
    return document_ ? status(document_->CreateAttribute(name, out)) : E_FAIL;
}

HRESULT TFXML::CreateTextNode(std::u16string_view text, ZVXmlNode** out) {
    *out = nullptr;
    return document_ ? status(document_->CreateText(text, out)) : E_FAIL;
}

HRESULT TFXML::CreateXmlDeclaration(std::u16string_view version, std::u16string_view encoding,
                                    std::u16string_view standalone, ZVXmlNode** out) {
    *out = nullptr;
    return document_ ? status(document_->CreateDeclaration(version, encoding, standalone, out)) : E_FAIL;
}

HRESULT TFXML::CreateNodeFromText(std::u16string_view, ZVXmlNode** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT TFXML::CreateProcessingInstruction(std::u16string_view target, std::u16string_view data, ZVXmlNode** out) {
    *out = nullptr;
    return document_ ? status(document_->CreateProcessingInstruction(target, data, out)) : E_FAIL;
}

HRESULT TFXML::CreateCDATASection(std::u16string_view text, ZVXmlNode** out) {
    *out = nullptr;
    return document_ ? status(document_->CreateCDATA(text, out)) : E_FAIL;
}

HRESULT TFXML::CreateComment(std::u16string_view text, ZVXmlNode** out) {
    *out = nullptr;
    return document_ ? status(document_->CreateComment(text, out)) : E_FAIL;
}

HRESULT TFXML::CreateNodeFromName(std::u16string_view, ZVXmlNode** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT TFXML::CreateEmptyNode(ZVXmlNode** out) {
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT TFXML::GetXmlDeclaration(const ZVXmlNode* node, std::u16string* version, std::u16string* encoding,
                                 std::u16string* standalone) {
    // Clearing comes before the node test, so a refused node leaves no texts of an earlier call
    // behind.
    version->clear();
    encoding->clear();
    standalone->clear();
    if (!node || node->type != ZV_XML_NODE_DECLARATION) return E_FAIL;
    *version = node->version();
    *encoding = node->encoding();
    *standalone = node->standalone();
    return S_OK;
}

HRESULT TFXML::GetDocumentType(const ZVXmlNode* node, std::u16string* name, std::u16string* publicId,
                               std::u16string* systemId, std::u16string* internalSubset) {
    if (!node || node->type != ZV_XML_NODE_DOCTYPE) return E_FAIL;
    *name = node->name;
    *publicId = node->publicId;
    *systemId = node->systemId;
    *internalSubset = node->internalSubset;
    return S_OK;
}

HRESULT TFXML::GetProcessingInstruction(const ZVXmlNode* node, std::u16string* target, std::u16string* data) {
    if (!node || node->type != ZV_XML_NODE_PI) return E_FAIL;
    *target = node->name;
    *data = node->value;
    return S_OK;
}

HRESULT TFXML::GetCharacterData(const ZVXmlNode* node, std::u16string* data) {
    data->clear();
    // Text, CDATA and comment nodes keep their characters in the same field. A processing
    // instruction uses that field too but is refused here; GetProcessingInstruction reads it
    // together with its target.
    if (!node || (node->type != ZV_XML_NODE_TEXT && node->type != ZV_XML_NODE_CDATA && node->type != ZV_XML_NODE_COMMENT))
        return E_FAIL;
    *data = node->value;
    return S_OK;
}

HRESULT TFXML::GetCharacterData2(const ZVXmlNode* node, std::u16string* data) { return GetCharacterData(node, data); }

HRESULT TFXML::GetNodeInfo3(const ZVXmlNode*, std::u16string*, std::u16string*, std::u16string*) { return E_NOTIMPL; }

HRESULT TFXML::GetNodeInfo2(const ZVXmlNode*, std::u16string*, std::u16string*) { return E_NOTIMPL; }

HRESULT TFXML::AppendText(ZVXmlNode* parent, std::u16string_view text) {
    ZVXmlNode* node = nullptr;
    HRESULT hr = CreateTextNode(text, &node);
    // document_ needs no test of its own: without a document CreateTextNode has already failed.
    return FAILED(hr) ? hr : status(document_->AppendChild(parent, node));
}

HRESULT TFXML::GetText(const ZVXmlNode* node, std::u16string* out) {
    out->clear();
    if (!node) return E_FAIL;
    // Only direct children are searched, and the search ends at the first text: for a child
    // element, the text "a", a comment and the text "b" the answer is "a". CDATA sections do not
    // count, and an empty text node still answers S_OK.
    for (const ZVXmlNode* c = node->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_TEXT) {
            *out = c->value;
            return S_OK;
        }
    return E_FAIL;
}

HRESULT TFXML::SetAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value) {
    return document_ ? status(document_->SetAttribute(element, name, value)) : E_FAIL;
}

HRESULT TFXML::GetAttribute(const ZVXmlNode*, std::u16string_view, std::u16string*) { return E_NOTIMPL; }

HRESULT TFXML::SetAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    return document_ ? status(document_->SetAttributeNode(element, attribute)) : E_FAIL;
}

HRESULT TFXML::RemoveAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    return document_ ? status(document_->RemoveAttributeNode(element, attribute)) : E_FAIL;
}

HRESULT TFXML::LoadFile(std::u16string_view) { return E_NOTIMPL; }

HRESULT TFXML::SaveToFile(const std::u16string& fileName, std::u16string_view encoding, bool includeWhitespace) {
    return document_ ? status(document_->SaveToFile(fileName, encoding, includeWhitespace)) : E_FAIL;
}

HRESULT TFXML::GetDocumentElement(ZVXmlNode** out) {
    *out = document_ ? document_->root() : nullptr;
    // A document without a root element answers E_FAIL as well, so S_OK guarantees a node.
    return *out ? S_OK : E_FAIL;
}

HRESULT TFXML::LoadXML(const std::u16string& text) {
    if (!document_) return E_FAIL;
    const int answer = document_->LoadText(text);
    // The kept errors are tested before the service's answer, so a load that answers success but
    // noted an error fails too. GetParseErrorText can then list the reasons.
    if (!document_->errors().empty()) return E_FAIL;
    return status(answer);
}

HRESULT TFXML::SaveToText(bool includeWhitespace, std::u16string_view encoding, std::u16string* out) {
    out->clear();
    return document_ ? status(document_->SaveToText(includeWhitespace, encoding, out)) : E_FAIL;
}

HRESULT TFXML::GetParseErrorText(std::u16string* out) {
    out->clear();
    if (!document_) return E_FAIL;
    for (const ZVXmlError& e : document_->errors()) {
        if (!out->empty()) *out += u"\r\n";
        if (e.line > 0)
            *out += u"line " + zvshrUtf8ToUtf16(std::to_string(e.line)) + u", column " +
                    zvshrUtf8ToUtf16(std::to_string(e.column)) + u": ";
        *out += e.message;
    }
    return S_OK;
}

HRESULT TFXML::SetDocumentOption(int) { return E_NOTIMPL; }

HRESULT TFXML::SetInternalSubset(std::u16string_view text, ZVXmlNode** doctype) {
    *doctype = nullptr;
    if (!document_) return E_FAIL;
    for (ZVXmlNode* c = document_->document()->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_DOCTYPE) {
            // The text is stored as given, and only in the first document type found directly
            // under the document node.
            c->internalSubset = text;
            *doctype = c;
            return S_OK;
        }
    // A missing document type is not a failure here, so the caller must test *doctype and not just
    // the status.
    return S_OK;
}

HRESULT TFXML::WriteTextFile(const std::u16string& text, const std::u16string& fileName, std::u16string_view encoding) {
    return status(zvshrXmlWriteTextFile(text, fileName, encoding));
}

HRESULT TFXML::TextForFile(std::u16string_view encoding, bool includeWhitespace, ZVXmlTextFile* out) {
    return document_ ? status(document_->TextForFile(encoding, includeWhitespace, out)) : E_FAIL;
}

HRESULT TFXML::WriteTextFiles(const std::vector<ZVXmlTextFile>& files) {
    return status(zvshrXmlWriteTextFiles(files));
}

HRESULT TFXML::IsEncodingSupported(const std::u16string* encoding, int* supported) {
    if (!encoding) return E_FAIL;
    // On such a system the comparison is exact, so "utf-8" gives 0. An encoding that cannot be
    // written still answers S_OK, so the caller has to look at both the status and *supported.
    if (tfIsDoubleByteAnsiCodePage()) {
        *supported = *encoding == u"UTF-8" || *encoding == u"UTF-16LE" || *encoding == u"UTF-16BE";
        return S_OK;
    }
    *supported = zvshrXmlEncodingSupported(*encoding) ? 1 : 0;
    return S_OK;
}

HRESULT TFXML::SetLocale(int category, std::u16string_view locale) {
    if (!service_) return E_FAIL;
    ZVXmlString* text = nullptr;
    // The view may lack a terminator, so it is copied into a string that lives until Create
    // returns. The reference obtained here is released once the service has answered.
    ZVXmlString::Create(std::u16string(locale).c_str(), &text);
    const int answer = service_->SetLocale(category, text);
    if (text) text->Release();
    return status(answer);
}
