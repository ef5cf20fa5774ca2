/*
 * The module of the XML parser (libzvxmlparse.so): documents parsed by the system's
 * Xerces-C library into the XML document service's node tree (xml_dom.h), loaded by
 * xml_dom.cpp when a document is first parsed. Nothing outside the document is read:
 * every external entity and external DTD reads as empty, nothing is fetched from the
 * network, a limit on entity expansions stops a document that would grow without
 * bound, and elements nested deeper than kZvXmlMaxDepth fail the parse.
 */
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include <string>
#include <string_view>

#include "host/shr/optional_modules.h"
#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"

namespace X = xercesc;

namespace {

bool startLibrary() {
    static const bool started = [] {
        try {
            X::XMLPlatformUtils::Initialize();
            return true;
        } catch (...) {
            return false;
        }
    }();
    return started;
}

std::u16string text(const XMLCh* s) { return s ? std::u16string(s) : std::u16string(); }

class NothingOutside : public X::EntityResolver {
public:
    X::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        static const XMLByte empty[1] = {0};
        return new X::MemBufInputSource(empty, 0, systemId ? systemId : u"", false);
    }
};

// Keeps every error and fatal error of a parse, in order.
class ErrorList : public X::ErrorHandler {
public:
    explicit ErrorList(std::vector<ZVXmlError>& errors, const std::u16string& source)
        : errors_(errors), source_(source) {}
    void warning(const X::SAXParseException&) override {}
    void error(const X::SAXParseException& e) override { keep(e); }
    void fatalError(const X::SAXParseException& e) override { keep(e); }
    void resetErrors() override {}
    void Add(int kind, std::u16string message) { errors_.push_back({kind, std::move(message), source_, 0, 0}); }
    bool seen() const { return !errors_.empty(); }

private:
    void keep(const X::SAXParseException& e) {
        errors_.push_back({ZV_XML_ERROR_PARSE, text(e.getMessage()), source_, int64_t(e.getLineNumber()),
                           int64_t(e.getColumnNumber())});
    }
    std::vector<ZVXmlError>& errors_;
    std::u16string source_;
};

// The pseudo-attributes of the declaration a text opens with; false when it opens
// with none.
bool readDeclaration(std::u16string_view source, std::u16string& version, std::u16string& encoding,
                     std::u16string& standalone) {
    if (source.size() < 6 || source.substr(0, 5) != u"<?xml" ||
        !(source[5] == u' ' || source[5] == u'\t' || source[5] == u'\r' || source[5] == u'\n'))
        return false;
    size_t end = source.find(u"?>");
    std::u16string_view body = source.substr(5, end == std::u16string_view::npos ? 0 : end - 5);
    auto value = [&](std::u16string_view key) {
        size_t at = body.find(key);
        while (at != std::u16string_view::npos) {
            size_t i = at + key.size();
            while (i < body.size() && (body[i] == u' ' || body[i] == u'\t' || body[i] == u'\r' || body[i] == u'\n')) ++i;
            if (i < body.size() && body[i] == u'=') {
                ++i;
                while (i < body.size() && (body[i] == u' ' || body[i] == u'\t' || body[i] == u'\r' || body[i] == u'\n'))
                    ++i;
                if (i < body.size() && (body[i] == u'"' || body[i] == u'\'')) {
                    size_t close = body.find(body[i], i + 1);
                    if (close != std::u16string_view::npos) return std::u16string(body.substr(i + 1, close - i - 1));
                }
            }
            at = body.find(key, at + 1);
        }
        return std::u16string();
    };
    version = value(u"version");
    encoding = value(u"encoding");
    standalone = value(u"standalone");
    return true;
}

// Copies one Xerces node (not an element) into a new node of the DOM; null for a
// kind the tree does not keep.
ZVXmlNode* copyLeaf(const X::DOMNode* from, ZVXmlDom* dom) {
    ZVXmlNode* node = nullptr;
    switch (from->getNodeType()) {
    case X::DOMNode::TEXT_NODE: node = dom->NewNode(ZV_XML_NODE_TEXT); break;
    case X::DOMNode::CDATA_SECTION_NODE: node = dom->NewNode(ZV_XML_NODE_CDATA); break;
    case X::DOMNode::COMMENT_NODE: node = dom->NewNode(ZV_XML_NODE_COMMENT); break;
    case X::DOMNode::PROCESSING_INSTRUCTION_NODE: {
        node = dom->NewNode(ZV_XML_NODE_PI);
        node->name = text(from->getNodeName());
        break;
    }
    case X::DOMNode::DOCUMENT_TYPE_NODE: {
        const auto* type = static_cast<const X::DOMDocumentType*>(from);
        node = dom->NewNode(ZV_XML_NODE_DOCTYPE);
        node->name = text(type->getName());
        node->publicId = text(type->getPublicId());
        node->systemId = text(type->getSystemId());
        std::u16string subset = text(type->getInternalSubset());
        if (!subset.empty()) node->internalSubset = u"[" + subset + u"]";
        return node;
    }
    default: return nullptr;
    }
    node->value = text(from->getNodeValue());
    return node;
}

ZVXmlNode* copyElementShell(const X::DOMElement* from, ZVXmlDom* dom) {
    ZVXmlNode* node = dom->NewNode(ZV_XML_NODE_ELEMENT);
    node->name = text(from->getTagName());
    if (const X::DOMNamedNodeMap* attributes = from->getAttributes())
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            const X::DOMNode* a = attributes->item(i);
            dom->SetAttribute(node, text(a->getNodeName()), text(a->getNodeValue()));
        }
    return node;
}

// Copies the document's children and everything below them, with a stack of its
// own: false when elements nest deeper than the limit.
bool copyDocument(const X::DOMDocument* from, ZVXmlDom* dom) {
    struct Open {
        ZVXmlNode* into;
        const X::DOMNode* next;
    };
    std::vector<Open> open{{dom->document(), from->getFirstChild()}};
    while (!open.empty()) {
        const X::DOMNode* child = open.back().next;
        if (!child) {
            open.pop_back();
            continue;
        }
        open.back().next = child->getNextSibling();
        ZVXmlNode* parent = open.back().into;
        if (child->getNodeType() == X::DOMNode::ELEMENT_NODE) {
            if (open.size() > kZvXmlMaxDepth) return false;
            ZVXmlNode* element = copyElementShell(static_cast<const X::DOMElement*>(child), dom);
            dom->Link(parent, element, nullptr);
            open.push_back({element, child->getFirstChild()});
        } else if (ZVXmlNode* leaf = copyLeaf(child, dom)) {
            dom->Link(parent, leaf, nullptr);
        }
    }
    return true;
}

}  // namespace

extern "C" int zvshrXmlParseNodes(const std::u16string* source, const std::u16string* path, ZVXmlDom* dom,
                                  std::vector<ZVXmlError>* errors) {
    errors->clear();
    ErrorList list(*errors, path ? *path : u"text");
    if (!startLibrary()) {
        list.Add(ZV_XML_ERROR_SOURCE, u"The XML library cannot start.");
        return ZV_XML_PARSE_ERROR;
    }
    X::XercesDOMParser parser;
    NothingOutside resolver;
    X::SecurityManager security;
    security.setEntityExpansionLimit(kZvXmlEntityExpansionLimit);
    parser.setValidationScheme(X::XercesDOMParser::Val_Never);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setLoadExternalDTD(false);
    parser.setSkipDTDValidation(true);
    parser.setDisableDefaultEntityResolution(true);
    parser.setCreateEntityReferenceNodes(false);
    parser.setCreateCommentNodes(true);
    parser.setIncludeIgnorableWhitespace(true);
    parser.setSecurityManager(&security);
    parser.setEntityResolver(&resolver);
    parser.setErrorHandler(&list);
    try {
        if (path) {
            X::LocalFileInputSource input(path->c_str());
            parser.parse(input);
        } else {
            // The text is handed over as UTF-16: an encoding its declaration names
            // does not apply to characters already decoded.
            X::MemBufInputSource input(reinterpret_cast<const XMLByte*>(source->data()),
                                       source->size() * sizeof(char16_t), u"text", false);
            input.setEncoding(u"UTF-16LE");
            parser.parse(input);
        }
    } catch (const X::XMLException& e) {
        if (!list.seen()) list.Add(path ? ZV_XML_ERROR_SOURCE : ZV_XML_ERROR_PARSE, text(e.getMessage()));
    } catch (const X::DOMException& e) {
        if (!list.seen()) list.Add(ZV_XML_ERROR_PARSE, text(e.getMessage()));
    } catch (...) {
        if (!list.seen()) list.Add(ZV_XML_ERROR_PARSE, u"The XML document cannot be read.");
    }
    const X::DOMDocument* document = parser.getDocument();
    if (list.seen()) return ZV_XML_PARSE_ERROR;
    if (!document || !document->getDocumentElement()) {
        list.Add(ZV_XML_ERROR_PARSE, u"The XML document has no document element.");
        return ZV_XML_PARSE_ERROR;
    }
    std::u16string version, encoding, standalone;
    if (source && readDeclaration(*source, version, encoding, standalone)) {
        ZVXmlNode* declaration = nullptr;
        dom->CreateDeclaration(version, encoding, standalone, &declaration);
        dom->Link(dom->document(), declaration, nullptr);
    }
    if (!copyDocument(document, dom)) {
        while (ZVXmlNode* c = dom->document()->firstChild) dom->RemoveChild(dom->document(), c);
        list.Add(ZV_XML_ERROR_PARSE, u"The XML document nests its elements deeper than " +
                                         zvshrUtf8ToUtf16(std::to_string(kZvXmlMaxDepth)) + u" levels.");
        return ZV_XML_PARSE_ERROR;
    }
    return ZV_XML_OK;
}
