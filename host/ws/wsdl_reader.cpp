/*
 * Reading a WSDL into a proxy: the schema's elements and complex types, the
 * messages, the port type's operations with the binding's actions and styles, and
 * the service's name and address. Schema types become the service type names the
 * engine's callers read ("System.Int32", the nullable form for a nillable element,
 * "T[]" for a repeated element, namespace "." name for a structure).
 */
#include "host/ws/wsdl_reader.h"

#include <map>
#include <set>

#include "host/shr/xml_dom.h"

namespace {

// Elements are matched by these URIs after their prefix is resolved, so a document may bind any
// prefix to them. A port bound through another SOAP namespace has no address that matches kSoap
// and is passed over.
constexpr std::u16string_view kWsdl = u"http://schemas.xmlsoap.org/wsdl/";
constexpr std::u16string_view kSchema = u"http://www.w3.org/2001/XMLSchema";
constexpr std::u16string_view kSoap = u"http://schemas.xmlsoap.org/wsdl/soap/";

using QName = std::pair<std::u16string, std::u16string>;   // namespace, local name

// Cuts at the first colon: "xs:element" gives "element", and a name without a prefix comes back
// whole.
std::u16string localName(const std::u16string& name) {
    const size_t colon = name.find(u':');
    return colon == std::u16string::npos ? name : name.substr(colon + 1);
}

// An absent attribute and an empty one both read as an empty string, so callers test with empty().
std::u16string attribute(const ZVXmlNode* e, std::u16string_view name) {
    const ZVXmlNode* a = e->attributeNode(name);
    return a ? ZVXmlDom::AttributeValue(a) : std::u16string();
}

// The namespace a prefix stands for at an element (the default one for no prefix).
std::u16string namespaceOf(const ZVXmlNode* e, const std::u16string& prefix) {
    // Climbs from the element to the root and takes the nearest declaration, as XML scoping asks.
    // An undeclared prefix gives an empty namespace, which then matches none of the three
    // constants.
    const std::u16string name = prefix.empty() ? u"xmlns" : u"xmlns:" + prefix;
    for (; e && e->type == ZV_XML_NODE_ELEMENT; e = e->parent)
        if (const ZVXmlNode* a = e->attributeNode(name)) return ZVXmlDom::AttributeValue(a);
    return {};
}

// The local name is compared first, so the climb through the ancestors is made just for nodes that
// could match.
bool is(const ZVXmlNode* e, std::u16string_view ns, std::u16string_view local) {
    if (e->type != ZV_XML_NODE_ELEMENT || localName(e->name) != local) return false;
    const size_t colon = e->name.find(u':');
    return namespaceOf(e, colon == std::u16string::npos ? u"" : e->name.substr(0, colon)) == ns;
}

// Turns a name written in an attribute value into a map key: "tns:Order" where xmlns:tns is
// "urn:a" gives {"urn:a", "Order"}. The node passed must be the one carrying the attribute, since
// an inner element may rebind the prefix.
QName resolve(const ZVXmlNode* at, const std::u16string& qualified) {
    const size_t colon = qualified.find(u':');
    if (colon == std::u16string::npos) return {namespaceOf(at, u""), qualified};
    return {namespaceOf(at, qualified.substr(0, colon)), qualified.substr(colon + 1)};
}

// Visits direct children in document order. A null parent has none, which lets calls be chained
// without a check at each level. The walk can't be stopped early, so a visitor that wants the
// first match or the first error has to guard for it.
template <class Visit>
void children(const ZVXmlNode* parent, std::u16string_view ns, std::u16string_view local, Visit visit) {
    for (const ZVXmlNode* c = parent ? parent->firstChild : nullptr; c; c = c->next)
        if (is(c, ns, local)) visit(c);
}

// The first match in document order, or null when there is none or the parent itself is null.
const ZVXmlNode* child(const ZVXmlNode* parent, std::u16string_view ns, std::u16string_view local) {
    const ZVXmlNode* found = nullptr;
    children(parent, ns, local, [&](const ZVXmlNode* c) {
        if (!found) found = c;
    });
    return found;
}

struct SimpleType {
    const char16_t* xml;
    const char16_t* service;
};
// Several schema types share one service type (integer and decimal, date and dateTime), so the
// service name alone can't be mapped back; typeOf keeps the schema name in xmlType beside it.
constexpr SimpleType kSimpleTypes[] = {
    {u"string", u"System.String"},   {u"int", u"System.Int32"},        {u"short", u"System.Int16"},
    {u"long", u"System.Int64"},      {u"byte", u"System.SByte"},       {u"unsignedByte", u"System.Byte"},
    {u"unsignedShort", u"System.UInt16"}, {u"unsignedInt", u"System.UInt32"}, {u"unsignedLong", u"System.UInt64"},
    {u"float", u"System.Single"},    {u"double", u"System.Double"},    {u"decimal", u"System.Decimal"},
    {u"integer", u"System.Decimal"}, {u"boolean", u"System.Boolean"},  {u"dateTime", u"System.DateTime"},
    {u"date", u"System.DateTime"},   {u"duration", u"System.TimeSpan"},
};

const char16_t* serviceTypeOf(const std::u16string& xml) {
    for (const SimpleType& t : kSimpleTypes)
        if (xml == t.xml) return t.service;
    return nullptr;
}

// Reads one description. The maps point into the parsed document without owning it, so the
// document must outlive the reader. Each step that can fail returns its error text, with an empty
// string for success, and callers stop at the first text they get.
class Reader {
public:
    std::u16string read(const ZVXmlNode* definitions, ZVWSProxy* out);

private:
    // These three recurse into one another: valueOf reads an element's attributes and asks typeOf
    // for its type, typeOf hands a structure to structureOf, and that calls valueOf for each field
    // one level deeper.
    std::u16string valueOf(const ZVXmlNode* element, ZVWSValue* out, int depth);
    std::u16string typeOf(const QName& type, bool nillable, ZVWSValue* out, int depth);
    std::u16string structureOf(const QName& type, const ZVXmlNode* complex, int depth);
    // Null for a null type and for a type without a direct sequence; callers then find no
    // elements, so such a type becomes a structure without fields.
    const ZVXmlNode* sequenceOf(const ZVXmlNode* complex) const {
        return complex ? child(complex, kSchema, u"sequence") : nullptr;
    }
    const ZVXmlNode* elementNamed(const QName& name) const {
        auto it = elements_.find(name);
        return it == elements_.end() ? nullptr : it->second;
    }
    // The complex type of a global element (named or written inside it), or null.
    const ZVXmlNode* complexOfElement(const ZVXmlNode* element) const {
        // A type written inside the element wins over its type attribute. An element of a simple
        // type ends as null, because its type isn't among the complex ones.
        if (const ZVXmlNode* inside = child(element, kSchema, u"complexType")) return inside;
        const std::u16string type = attribute(element, u"type");
        if (type.empty()) return nullptr;
        auto it = complexTypes_.find(resolve(element, type));
        return it == complexTypes_.end() ? nullptr : it->second;
    }
    std::u16string methodOf(const ZVXmlNode* operation, const ZVXmlNode* binding, ZVWSMethod* out);

    // Keyed by namespace and local name. The first two are filled by read before any type is
    // resolved; complexTypes_ also gains entries later, when valueOf meets a type written inside
    // an element.
    std::map<QName, const ZVXmlNode*> elements_, complexTypes_, messages_;
    ZVWSProxy* proxy_ = nullptr;
};

// Bounds recursion that the structure list doesn't end: an array type isn't entered there, so a
// type whose one repeated element is of that same type would descend without end. Depth 32 is
// still read, 33 is refused.
constexpr int kMaxTypeDepth = 32;

std::u16string Reader::typeOf(const QName& type, bool nillable, ZVWSValue* out, int depth) {
    if (depth > kMaxTypeDepth) return u"The WSDL's types nest too deep.";
    if (type.first == kSchema) {
        const char16_t* service = serviceTypeOf(type.second);
        if (service == nullptr) return u"The schema type xs:" + type.second + u" is not supported.";
        // Schema types end the recursion. A nillable xs:int gives type "System.Int32" wrapped as
        // "System.Nullable`1[System.Int32]", while xmlType stays "int".
        out->xmlType = type.second;
        out->type = nillable ? u"System.Nullable`1[" + std::u16string(service) + u"]" : service;
        return {};
    }
    auto it = complexTypes_.find(type);
    if (it == complexTypes_.end()) return u"The type " + type.second + u" is not defined in the WSDL.";
    const ZVXmlNode* complex = it->second;
    const ZVXmlNode* sequence = sequenceOf(complex);
    std::vector<const ZVXmlNode*> items;
    children(sequence, kSchema, u"element", [&](const ZVXmlNode* e) { items.push_back(e); });
    // Just a sequence of exactly one element can stand for an array; with a second element beside
    // it the type is a structure holding an array field.
    if (items.size() == 1) {
        const std::u16string max = attribute(items[0], u"maxOccurs");
        if (max == u"unbounded" || (!max.empty() && max != u"0" && max != u"1")) {
            // A type of one repeated element is an array of that element's type.
            ZVWSValue item;
            if (std::u16string why = valueOf(items[0], &item, depth + 1); !why.empty()) return why;
            // The item's own "[]" is the array this type makes; the caller adds it.
            out->type = item.type.substr(0, item.type.size() - 2);
            out->xmlType = item.xmlType;
            out->structure = item.structure;
            // The repeated element's name is kept apart, since out->name already holds the name of
            // the element around the array. An element "ids" whose type repeats "int" has name
            // "ids" and item "int".
            out->item = item.name;
            out->isArray = true;
            return {};
        }
    }
    // Type "Order" in namespace "urn:a" becomes "urn:a.Order". Nillability doesn't alter this
    // name; it stays in the value's own flag.
    out->structure = type.first + u"." + type.second;
    out->type = out->structure;
    return structureOf(type, complex, depth);
}

std::u16string Reader::structureOf(const QName& type, const ZVXmlNode* complex, int depth) {
    const std::u16string name = type.first + u"." + type.second;
    // A structure is listed once. The entry found here may be finished, or still waiting for its
    // fields in an outer call; either way the name is enough for the caller.
    if (proxy_->structure(name)) return {};
    ZVWSStructure s;
    s.name = name;
    proxy_->structures.push_back(s);   // placed first, so a type naming itself ends
    // Fields gather in a local list because reading them can add further structures to the proxy.
    // No reference to this entry is held meanwhile; it is looked up again by name below.
    std::vector<ZVWSValue> fields;
    for (const ZVXmlNode* e = sequenceOf(complex) ? sequenceOf(complex)->firstChild : nullptr; e; e = e->next) {
        // Text between the elements and anything else in the sequence is skipped without an error.
        if (!is(e, kSchema, u"element")) continue;
        ZVWSValue field;
        if (std::u16string why = valueOf(e, &field, depth + 1); !why.empty()) return why;
        fields.push_back(field);
    }
    for (ZVWSStructure& kept : proxy_->structures)
        if (kept.name == name) kept.fields = std::move(fields);
    return {};
}

std::u16string Reader::valueOf(const ZVXmlNode* element, ZVWSValue* out, int depth) {
    std::u16string ref = attribute(element, u"ref");
    if (!ref.empty()) {
        // The reference is resolved at the element that carries it, before the target replaces it,
        // since the prefix belongs to the referring element's scope.
        const ZVXmlNode* target = elementNamed(resolve(element, ref));
        if (target == nullptr) return u"The element " + ref + u" is not defined in the WSDL.";
        element = target;
    }
    out->name = attribute(element, u"name");
    out->nillable = attribute(element, u"nillable") == u"true";
    out->optional = attribute(element, u"minOccurs") == u"0";
    const std::u16string max = attribute(element, u"maxOccurs");
    // "unbounded" and a number such as "5" mean repeated; a missing value, "0" and "1" don't.
    const bool repeated = max == u"unbounded" || (!max.empty() && max != u"0" && max != u"1");
    const std::u16string type = attribute(element, u"type");
    std::u16string why;
    if (!type.empty()) {
        why = typeOf(resolve(element, type), out->nillable, out, depth);
    } else if (const ZVXmlNode* inside = child(element, kSchema, u"complexType")) {
        // A type written inside the element has no name of its own, so it goes by the element's
        // name in the WSDL's target namespace. Entering it in the map lets typeOf treat it like a
        // named type.
        const QName anonymous{proxy_->nameSpace, out->name};
        complexTypes_[anonymous] = inside;
        why = typeOf(anonymous, false, out, depth);
    } else {
        // With neither a type attribute nor a complex type inside, the element is read as a
        // string.
        why = typeOf({std::u16string(kSchema), u"string"}, out->nillable, out, depth);
    }
    if (!why.empty()) return why;
    if (repeated) {
        // typeOf has already set isArray when the type itself is an array, so repeating such an
        // element would need two dimensions, and a service type here carries a single "[]".
        if (out->isArray) return u"The element " + out->name + u" is an array of arrays, which is not supported.";
        out->isArray = true;
    }
    // The one place the suffix is added, whether the array came from the type or from the
    // repetition: a repeated xs:int ends as "System.Int32[]".
    if (out->isArray) out->type += u"[]";
    return {};
}

// Joins the two halves of an operation: the port type gives its messages, the binding its action
// and style. Style and use are checked first, so parameters are read for document/literal
// operations alone.
std::u16string Reader::methodOf(const ZVXmlNode* operation, const ZVXmlNode* binding, ZVWSMethod* out) {
    out->name = attribute(operation, u"name");
    // The style starts as document, the binding's own style replaces it, and a style on the
    // operation replaces both.
    std::u16string style = u"document";
    if (const ZVXmlNode* soapBinding = child(binding, kSoap, u"binding"))
        if (!attribute(soapBinding, u"style").empty()) style = attribute(soapBinding, u"style");
    const ZVXmlNode* bound = nullptr;
    children(binding, kWsdl, u"operation", [&](const ZVXmlNode* o) {
        if (attribute(o, u"name") == out->name) bound = o;
    });
    if (bound == nullptr) return u"The operation " + out->name + u" has no SOAP binding.";
    if (const ZVXmlNode* soapOp = child(bound, kSoap, u"operation")) {
        out->action = attribute(soapOp, u"soapAction");
        if (!attribute(soapOp, u"style").empty()) style = attribute(soapOp, u"style");
    }
    // Encoded use in either direction is enough to refuse the operation. A direction without a
    // soap:body has no say.
    bool encoded = false;
    for (const char16_t* direction : {u"input", u"output"})
        if (const ZVXmlNode* body = child(child(bound, kWsdl, direction), kSoap, u"body"))
            encoded = encoded || attribute(body, u"use") == u"encoded";
    if (style != u"document" || encoded)
        return u"The operation " + out->name +
               u" uses the rpc style or encoded use; only document/literal services are supported.";

    // The parts of the input and output messages: each names a global element.
    auto parts = [&](const ZVXmlNode* direction, std::vector<const ZVXmlNode*>* elements) -> std::u16string {
        // An operation may lack an input or an output, as a one-way operation does; that gives no
        // parts and is no error.
        if (direction == nullptr) return {};
        auto message = messages_.find(resolve(direction, attribute(direction, u"message")));
        if (message == messages_.end()) return u"The message of operation " + out->name + u" is not defined.";
        std::u16string why;
        children(message->second, kWsdl, u"part", [&](const ZVXmlNode* part) {
            const std::u16string element = attribute(part, u"element");
            const ZVXmlNode* found = element.empty() ? nullptr : elementNamed(resolve(part, element));
            // The first bad part sets the message. A null is still added to the list, but the text
            // returned makes methodOf leave before the list is used.
            if (found == nullptr && why.empty())
                why = u"The part " + attribute(part, u"name") + u" of operation " + out->name +
                      u" names no element of the schema.";
            elements->push_back(found);
        });
        return why;
    };
    std::vector<const ZVXmlNode*> in, outParts;
    if (std::u16string why = parts(child(operation, kWsdl, u"input"), &in); !why.empty()) return why;
    if (std::u16string why = parts(child(operation, kWsdl, u"output"), &outParts); !why.empty()) return why;

    // Wrapped: one part whose element bears the operation's name and holds a sequence
    // (or nothing); its children are the parameters.
    auto wrapperChildren = [&](const ZVXmlNode* element, std::vector<ZVWSValue>* values) -> std::u16string {
        // The wrapper itself doesn't become a value; each element of its sequence does, in the
        // order written.
        const ZVXmlNode* complex = complexOfElement(element);
        for (const ZVXmlNode* e = sequenceOf(complex) ? sequenceOf(complex)->firstChild : nullptr; e; e = e->next) {
            if (!is(e, kSchema, u"element")) continue;
            ZVWSValue v;
            if (std::u16string why = valueOf(e, &v, 0); !why.empty()) return why;
            values->push_back(v);
        }
        return {};
    };
    // Operation "Add" with one input part, an element "Add" holding a and b, gets parameters a and
    // b. If any of the three conditions fails, each part's element is a value itself, and
    // requestElement isn't set.
    const bool wrapped = in.size() == 1 && attribute(in[0], u"name") == out->name && complexOfElement(in[0]);
    std::vector<ZVWSValue> results;
    if (wrapped) {
        out->requestElement = attribute(in[0], u"name");
        if (std::u16string why = wrapperChildren(in[0], &out->params); !why.empty()) return why;
        if (outParts.size() == 1 && complexOfElement(outParts[0])) {
            out->responseElement = attribute(outParts[0], u"name");
            if (std::u16string why = wrapperChildren(outParts[0], &results); !why.empty()) return why;
        }
    } else {
        for (const ZVXmlNode* e : in) {
            ZVWSValue v;
            if (std::u16string why = valueOf(e, &v, 0); !why.empty()) return why;
            out->params.push_back(v);
        }
        for (const ZVXmlNode* e : outParts) {
            ZVWSValue v;
            if (std::u16string why = valueOf(e, &v, 0); !why.empty()) return why;
            results.push_back(v);
        }
    }
    // A result named like a parameter comes back in it (in-out); the first other one
    // is the return value, and a further one an out parameter.
    for (ZVWSValue& r : results) {
        // Name and type must both match. With parameters a and b and results b, r and s, where b
        // has the same type in both, b becomes in-out, r the return value and s an added out
        // parameter.
        bool inOut = false;
        for (ZVWSValue& p : out->params)
            if (p.name == r.name && p.type == r.type) {
                p.dir = u"inout";
                inOut = true;
            }
        if (inOut) continue;
        if (!out->hasReturn) {
            out->hasReturn = true;
            out->result = r;
            out->result.dir = u"out";
        } else {
            r.dir = u"out";
            out->params.push_back(r);
        }
    }
    return {};
}

// Order matters: the target namespace comes first because message keys and inside types use it,
// then schemas and messages are indexed, and operations are read last because they look up both.
std::u16string Reader::read(const ZVXmlNode* definitions, ZVWSProxy* out) {
    if (definitions == nullptr || !is(definitions, kWsdl, u"definitions"))
        return u"The document is not a WSDL 1.1 description.";
    proxy_ = out;
    out->nameSpace = attribute(definitions, u"targetNamespace");
    // Each schema's entries go under its own target namespace, so equal names in two schemas stay
    // apart. Whole schemas are indexed before any type is followed, which lets a type refer to one
    // written later.
    children(child(definitions, kWsdl, u"types"), kSchema, u"schema", [&](const ZVXmlNode* schema) {
        const std::u16string tns = attribute(schema, u"targetNamespace");
        children(schema, kSchema, u"element", [&](const ZVXmlNode* e) { elements_[{tns, attribute(e, u"name")}] = e; });
        children(schema, kSchema, u"complexType",
                 [&](const ZVXmlNode* t) { complexTypes_[{tns, attribute(t, u"name")}] = t; });
    });
    children(definitions, kWsdl, u"message",
             [&](const ZVXmlNode* m) { messages_[{out->nameSpace, attribute(m, u"name")}] = m; });
    const ZVXmlNode* service = child(definitions, kWsdl, u"service");
    if (service == nullptr) return u"The WSDL describes no service.";
    out->className = attribute(service, u"name");
    const ZVXmlNode* binding = nullptr;
    children(service, kWsdl, u"port", [&](const ZVXmlNode* port) {
        const ZVXmlNode* address = child(port, kSoap, u"address");
        // The first port with a SOAP address and a binding found in the document is taken. If the
        // binding isn't found, the next such port overwrites the endpoint, so address and binding
        // come from the same port.
        if (binding != nullptr || address == nullptr) return;
        out->endpoint = attribute(address, u"location");
        const QName name = resolve(port, attribute(port, u"binding"));
        children(definitions, kWsdl, u"binding", [&](const ZVXmlNode* b) {
            if (attribute(b, u"name") == name.second) binding = b;
        });
    });
    if (binding == nullptr) return u"The service " + out->className + u" has no SOAP 1.1 port.";
    const QName portTypeName = resolve(binding, attribute(binding, u"type"));
    const ZVXmlNode* portType = nullptr;
    children(definitions, kWsdl, u"portType", [&](const ZVXmlNode* p) {
        if (attribute(p, u"name") == portTypeName.second) portType = p;
    });
    if (portType == nullptr) return u"The port type " + portTypeName.second + u" is not defined.";
    std::u16string why;
    children(portType, kWsdl, u"operation", [&](const ZVXmlNode* operation) {
        // The walk goes on after a failure, so this keeps the first error from being overwritten
        // by a later operation. The failed method is still added, but the caller discards the
        // whole proxy.
        if (!why.empty()) return;
        ZVWSMethod method;
        why = methodOf(operation, binding, &method);
        out->methods.push_back(std::move(method));
    });
    return why;
}

}  // namespace

// Returns an empty string on success, otherwise the reason as text.
std::u16string zvwsReadWsdl(const std::u16string& text, ZVWSProxy* out) {
    ZVXmlDom dom;
    if (dom.LoadText(text) != ZV_XML_OK) {
        const std::vector<ZVXmlError>& errors = dom.errors();
        return u"The WSDL does not parse" + (errors.empty() ? std::u16string(u".") : u": " + errors.front().message);
    }
    // Filled apart from the caller's proxy, which is assigned once everything has been read; after
    // a failure *out is as it was. The document is declared before the reader, so it outlives the
    // node pointers held there.
    ZVWSProxy proxy;
    Reader reader;
    if (std::u16string why = reader.read(dom.root(), &proxy); !why.empty()) return why;
    *out = std::move(proxy);
    return {};
}
