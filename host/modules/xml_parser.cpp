/*
 * The module of the XML parser (libzvxmlparse.so): documents parsed by the system's
 * Xerces-C library into the XML document service's tree of elements, loaded by
 * xml_document.cpp when a document is first parsed. Nothing outside the document is
 * read: no external entity, external DTD or network resource, and a limit on entity
 * expansions stops a document that would grow without bound.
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
#include <vector>

#include "host/shr/optional_modules.h"
#include "host/shr/xml_document.h"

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

// Every external entity and DTD reads as empty: nothing outside the document is read.
class NothingOutside : public X::EntityResolver {
public:
    X::InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override {
        static const XMLByte empty[1] = {0};
        return new X::MemBufInputSource(empty, 0, systemId ? systemId : u"", false);
    }
};

// Keeps the first fatal error or error of a parse.
class FirstError : public X::ErrorHandler {
public:
    explicit FirstError(ZVXmlError& error) : error_(error) {}
    void warning(const X::SAXParseException&) override {}
    void error(const X::SAXParseException& e) override { keep(e); }
    void fatalError(const X::SAXParseException& e) override { keep(e); }
    void resetErrors() override {}
    bool seen = false;

private:
    void keep(const X::SAXParseException& e) {
        if (seen) return;
        seen = true;
        error_.kind = ZV_XML_ERROR_PARSE;
        error_.message = text(e.getMessage());
        error_.line = int64_t(e.getLineNumber());
        error_.column = int64_t(e.getColumnNumber());
    }
    ZVXmlError& error_;
};

// A copy of the element's name and attributes, added as the parent's last child (as
// the root when there is no parent); answers the copy, which the tree owns.
ZVXmlElement* appendElement(const X::DOMElement* element, ZVXmlElement* parent, std::unique_ptr<ZVXmlElement>& root) {
    auto out = std::make_unique<ZVXmlElement>();
    out->name = text(element->getTagName());
    out->parent = parent;
    if (const X::DOMNamedNodeMap* attributes = element->getAttributes())
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            const X::DOMNode* a = attributes->item(i);
            out->attributes.emplace_back(text(a->getNodeName()), text(a->getNodeValue()));
        }
    ZVXmlElement* added = out.get();
    if (parent) parent->children.push_back(std::move(out));
    else root = std::move(out);
    return added;
}

// Copies the document element and everything below it, walking down with a stack of
// its own rather than a call per level: null when elements nest deeper than the
// limit, so that no reader of the copy (nor its release) goes deeper either.
std::unique_ptr<ZVXmlElement> copyTree(const X::DOMElement* top) {
    struct Open {
        ZVXmlElement* element;
        const X::DOMNode* nextChild;
    };
    std::unique_ptr<ZVXmlElement> root;
    std::vector<Open> open{{appendElement(top, nullptr, root), top->getFirstChild()}};
    while (!open.empty()) {
        const X::DOMNode* child = open.back().nextChild;
        if (!child) {
            open.pop_back();
            continue;
        }
        open.back().nextChild = child->getNextSibling();
        ZVXmlElement* parent = open.back().element;
        const auto type = child->getNodeType();
        if (type == X::DOMNode::ELEMENT_NODE) {
            if (open.size() >= kZvXmlMaxDepth) return nullptr;
            const auto* element = static_cast<const X::DOMElement*>(child);
            open.push_back({appendElement(element, parent, root), element->getFirstChild()});
        } else if (type == X::DOMNode::TEXT_NODE || type == X::DOMNode::CDATA_SECTION_NODE) {
            parent->text += text(child->getNodeValue());
        }
    }
    return root;
}

}  // namespace

extern "C" int zvXmlParseDocument(const std::u16string* source, const std::u16string* path,
                                  std::unique_ptr<ZVXmlElement>* root, ZVXmlError* error) {
    const std::u16string& value = *source;
    if (!startLibrary()) {
        error->kind = ZV_XML_ERROR_SOURCE;
        error->message = u"The XML library cannot start.";
        return ZV_XML_PARSE_ERROR;
    }
    X::XercesDOMParser parser;
    NothingOutside resolver;
    FirstError errors(*error);
    X::SecurityManager security;
    security.setEntityExpansionLimit(kZvXmlEntityExpansionLimit);
    parser.setValidationScheme(X::XercesDOMParser::Val_Never);
    parser.setDoNamespaces(false);
    parser.setDoSchema(false);
    parser.setLoadExternalDTD(false);
    parser.setSkipDTDValidation(true);
    parser.setDisableDefaultEntityResolution(true);
    parser.setCreateEntityReferenceNodes(false);
    parser.setSecurityManager(&security);
    parser.setEntityResolver(&resolver);
    parser.setErrorHandler(&errors);
    try {
        if (path) {
            X::LocalFileInputSource source(path->c_str());
            parser.parse(source);
        } else {
            // The text is handed over as UTF-16: an encoding its declaration names
            // does not apply to characters already decoded.
            X::MemBufInputSource source(reinterpret_cast<const XMLByte*>(value.data()),
                                        value.size() * sizeof(char16_t), u"text", false);
            source.setEncoding(u"UTF-16LE");
            parser.parse(source);
        }
    } catch (const X::XMLException& e) {
        if (!errors.seen) {
            error->kind = path ? ZV_XML_ERROR_SOURCE : ZV_XML_ERROR_PARSE;
            error->message = text(e.getMessage());
        }
        errors.seen = true;
    } catch (const X::DOMException& e) {
        if (!errors.seen) {
            error->kind = ZV_XML_ERROR_PARSE;
            error->message = text(e.getMessage());
        }
        errors.seen = true;
    } catch (...) {
        if (!errors.seen) {
            error->kind = ZV_XML_ERROR_PARSE;
            error->message = u"The XML document cannot be read.";
        }
        errors.seen = true;
    }
    const X::DOMDocument* document = parser.getDocument();
    if (errors.seen || !document || !document->getDocumentElement()) {
        if (!errors.seen) {
            error->kind = ZV_XML_ERROR_PARSE;
            error->message = u"The XML document has no document element.";
        }
        return ZV_XML_PARSE_ERROR;
    }
    *root = copyTree(document->getDocumentElement());
    if (!*root) {
        error->kind = ZV_XML_ERROR_PARSE;
        const std::string depth = std::to_string(kZvXmlMaxDepth);
        error->message = u"The XML document nests its elements deeper than " +
                         std::u16string(depth.begin(), depth.end()) + u" levels.";
        return ZV_XML_PARSE_ERROR;
    }
    return ZV_XML_OK;
}
