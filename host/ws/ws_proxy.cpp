/*
 * The proxy file: written and read as an XML document of the host's document
 * service, and the method and structure definitions made from a proxy.
 */
#include "host/ws/ws_proxy.h"

#include "host/shr/xml_dom.h"

namespace {

// Maps a proxy to an XML tree and back, and formats it as definition texts. The writer and the
// reader share the root name and use the same element and attribute names, so a change on one side
// needs the other. Parameters carry no number: their order in the file is their position in the
// runtime engine. The definition texts are joined without escaping, which is why a name check
// exists to be run before them.
constexpr char16_t kRoot[] = u"webservice-proxy";

ZVXmlNode* addElement(ZVXmlDom& dom, ZVXmlNode* parent, std::u16string_view name) {
    ZVXmlNode* element = nullptr;
    dom.CreateElement(name, &element);
    dom.AppendChild(parent, element);
    return element;
}

void writeValue(ZVXmlDom& dom, ZVXmlNode* parent, std::u16string_view tag, const ZVWSValue& v) {
    ZVXmlNode* e = addElement(dom, parent, tag);
    dom.SetAttribute(e, u"name", v.name);
    dom.SetAttribute(e, u"type", v.type);
    dom.SetAttribute(e, u"xmlType", v.xmlType);
    // Left out when empty; the reader turns a missing attribute into an empty text, so the value
    // comes back the same.
    if (!v.structure.empty()) dom.SetAttribute(e, u"structure", v.structure);
    if (!v.item.empty()) dom.SetAttribute(e, u"item", v.item);
    dom.SetAttribute(e, u"array", v.isArray ? u"1" : u"0");
    dom.SetAttribute(e, u"nillable", v.nillable ? u"1" : u"0");
    dom.SetAttribute(e, u"optional", v.optional ? u"1" : u"0");
    dom.SetAttribute(e, u"dir", v.dir);
}

std::u16string attribute(const ZVXmlNode* e, std::u16string_view name) {
    const ZVXmlNode* a = e->attributeNode(name);
    return a ? ZVXmlDom::AttributeValue(a) : std::u16string();
}

// A flag is true for exactly "1"; a missing or different text reads as false.
ZVWSValue readValue(const ZVXmlNode* e) {
    ZVWSValue v;
    v.name = attribute(e, u"name");
    v.type = attribute(e, u"type");
    v.xmlType = attribute(e, u"xmlType");
    v.structure = attribute(e, u"structure");
    v.item = attribute(e, u"item");
    v.isArray = attribute(e, u"array") == u"1";
    v.nillable = attribute(e, u"nillable") == u"1";
    v.optional = attribute(e, u"optional") == u"1";
    v.dir = attribute(e, u"dir");
    // The engine takes a direction other than "in" as something to read from the answer, so an
    // absent one must not stay empty.
    if (v.dir.empty()) v.dir = u"in";
    return v;
}

// Visits direct children in document order, which keeps methods, parameters and fields in the
// order they were written. Names are compared whole, prefix included.
template <class Visit>
void eachChild(const ZVXmlNode* parent, std::u16string_view name, Visit visit) {
    for (const ZVXmlNode* c = parent->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_ELEMENT && c->name == name) visit(c);
}

}  // namespace

// With two methods of one name the first is found. The pointer leads into the methods vector and
// holds until that is changed.
const ZVWSMethod* ZVWSProxy::method(std::u16string_view name) const {
    for (const ZVWSMethod& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

const ZVWSStructure* ZVWSProxy::structure(std::u16string_view name) const {
    for (const ZVWSStructure& s : structures)
        if (s.name == name) return &s;
    return nullptr;
}

std::u16string zvwsWriteProxy(const ZVWSProxy& proxy, const std::u16string& path) {
    ZVXmlDom dom;
    ZVXmlNode* root = nullptr;
    if (dom.CreateContent(kRoot, u"", u"", u"", &root) != ZV_XML_OK) return dom.LastException();
    // The content comes with an empty document type, which a proxy file has no use for.
    for (ZVXmlNode* c = dom.document()->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_DOCTYPE) {
            // The loop must end after this, as the removed node's next pointer can no longer be
            // relied on.
            dom.RemoveChild(dom.document(), c);
            break;
        }
    dom.SetAttribute(root, u"namespace", proxy.nameSpace);
    dom.SetAttribute(root, u"class", proxy.className);
    dom.SetAttribute(root, u"endpoint", proxy.endpoint);
    for (const ZVWSMethod& m : proxy.methods) {
        ZVXmlNode* e = addElement(dom, root, u"method");
        dom.SetAttribute(e, u"name", m.name);
        dom.SetAttribute(e, u"action", m.action);
        dom.SetAttribute(e, u"request", m.requestElement);
        dom.SetAttribute(e, u"response", m.responseElement);
        for (const ZVWSValue& p : m.params) writeValue(dom, e, u"param", p);
        // The element's presence is what sets hasReturn on reading.
        if (m.hasReturn) writeValue(dom, e, u"return", m.result);
    }
    for (const ZVWSStructure& s : proxy.structures) {
        ZVXmlNode* e = addElement(dom, root, u"structure");
        dom.SetAttribute(e, u"name", s.name);
        for (const ZVWSValue& f : s.fields) writeValue(dom, e, u"field", f);
    }
    if (dom.SaveToFile(path, u"UTF-8", true) != ZV_XML_OK) return u"The proxy file " + path + u" cannot be written.";
    return {};
}

std::u16string zvwsReadProxy(const std::u16string& path, ZVWSProxy* out) {
    ZVXmlDom dom;
    std::vector<ZVXmlError> errors;
    // A well-formed document with another root is refused too; with no parse error to quote, the
    // message ends in a full stop.
    if (zvshrXmlParse(nullptr, &path, &dom, &errors) != ZV_XML_OK || dom.root() == nullptr ||
        dom.root()->name != kRoot)
        return u"The proxy file " + path + u" cannot be read" +
               (errors.empty() ? std::u16string(u".") : u": " + errors.front().message);
    const ZVXmlNode* root = dom.root();
    // Filled apart and moved out at the end, so a failed read leaves the caller's proxy as it was.
    ZVWSProxy proxy;
    proxy.nameSpace = attribute(root, u"namespace");
    proxy.className = attribute(root, u"class");
    proxy.endpoint = attribute(root, u"endpoint");
    eachChild(root, u"method", [&](const ZVXmlNode* e) {
        ZVWSMethod m;
        m.name = attribute(e, u"name");
        m.action = attribute(e, u"action");
        m.requestElement = attribute(e, u"request");
        m.responseElement = attribute(e, u"response");
        eachChild(e, u"param", [&](const ZVXmlNode* p) { m.params.push_back(readValue(p)); });
        eachChild(e, u"return", [&](const ZVXmlNode* r) {
            m.hasReturn = true;
            m.result = readValue(r);
        });
        proxy.methods.push_back(std::move(m));
    });
    eachChild(root, u"structure", [&](const ZVXmlNode* e) {
        ZVWSStructure s;
        s.name = attribute(e, u"name");
        eachChild(e, u"field", [&](const ZVXmlNode* f) { s.fields.push_back(readValue(f)); });
        proxy.structures.push_back(std::move(s));
    });
    *out = std::move(proxy);
    return {};
}

// Looks at methods in order, each parameter's name before its type and then the result, and
// returns the first offending text itself for the caller's message.
std::u16string zvwsUnwritableName(const ZVWSProxy& proxy) {
    auto bad = [](const std::u16string& text) { return text.find_first_of(u"'<>&") != std::u16string::npos; };
    for (const ZVWSMethod& m : proxy.methods) {
        if (bad(m.name)) return m.name;
        for (const ZVWSValue& p : m.params)
            if (bad(p.name) || bad(p.type)) return bad(p.name) ? p.name : p.type;
        if (m.hasReturn && (bad(m.result.name) || bad(m.result.type)))
            return bad(m.result.name) ? m.result.name : m.result.type;
    }
    return {};
}

// The engine's selectMethod finds the name by the exact opening text, single quote included, so
// the spacing and quotes here must stay in step with it.
std::u16string zvwsMethodDefinition(const ZVWSMethod& method) {
    std::u16string text = u"<method name='" + method.name + u"'>";
    for (const ZVWSValue& p : method.params)
        text += u"<param name='" + p.name + u"' type='" + p.type + u"' dir='" + p.dir +
                u"' ArrayDim='" + (p.isArray ? u"1" : u"0") + u"'/>";
    if (method.hasReturn)
        text += u"<return name='" + method.result.name + u"' type='" + method.result.type +
                u"' ArrayDim='" + (method.result.isArray ? u"1" : u"0") + u"'/>";
    return text + u"</method>";
}

std::u16string zvwsStructureDefinition(const ZVWSStructure& structure) {
    // The last dot ends the namespace, which may hold dots itself: "urn:a.b.Staff" with fields Id
    // and Name gives "Staff(System.Int32 Id,System.String Name)", and a structure without fields
    // gives "Staff()".
    const size_t dot = structure.name.rfind(u'.');
    std::u16string text = (dot == std::u16string::npos ? structure.name : structure.name.substr(dot + 1)) + u"(";
    for (size_t i = 0; i < structure.fields.size(); ++i) {
        if (i) text += u',';
        text += structure.fields[i].type + u' ' + structure.fields[i].name;
    }
    return text + u")";
}
