/*
 * The proxy of a web service: what the generator reads from a WSDL and the runtime
 * engine needs to call the service (its namespace and class, endpoint, and each
 * method's action, elements, parameters, result and structures). It is kept in a
 * proxy file of our own, an XML document written and read through the host's XML
 * document service.
 */
#pragma once
#include <string>
#include <vector>

// One value of a method or field of a structure. `type` is the service type name
// ("System.Int32", "System.Nullable`1[System.Int32]", "urn:x.Staff[]"); `xmlType` the
// schema type of one element ("int", "decimal", "" for a structure); an array's items
// are the child elements named `item` of the value's element, or, when `item` is
// empty, the value's element repeated.
struct ZVWSValue {
    std::u16string name;
    std::u16string type;
    std::u16string xmlType;
    std::u16string structure;   // the structure's qualified name, for a structure or an array of them
    std::u16string item;
    bool isArray = false;
    bool nillable = false;
    bool optional = false;      // minOccurs 0: left out when not set
    std::u16string dir = u"in"; // "in", "inout", "out"
};

struct ZVWSStructure {
    std::u16string name;        // namespace "." name
    std::vector<ZVWSValue> fields;
};

struct ZVWSMethod {
    std::u16string name;
    std::u16string action;
    std::u16string requestElement;    // the wrapper of the arguments; empty for the bare style
    std::u16string responseElement;   // the wrapper of the results; empty for the bare style
    std::vector<ZVWSValue> params;
    bool hasReturn = false;
    ZVWSValue result;
};

struct ZVWSProxy {
    std::u16string nameSpace;   // the WSDL's target namespace
    std::u16string className;   // its service's name
    std::u16string endpoint;
    std::vector<ZVWSMethod> methods;
    std::vector<ZVWSStructure> structures;

    const ZVWSMethod* method(std::u16string_view name) const;
    const ZVWSStructure* structure(std::u16string_view name) const;
};

// Writes the proxy file (replacing one that exists only once it is whole); an empty
// text, or why it could not be written.
std::u16string zvwsWriteProxy(const ZVWSProxy& proxy, const std::u16string& path);
// Reads a proxy file; an empty text, or why it could not be read.
std::u16string zvwsReadProxy(const std::u16string& path, ZVWSProxy* out);

// A name or type name of the proxy that a method definition cannot hold (one with a
// quote, "<", ">" or "&", which its readers take as the end of a value); empty when none.
std::u16string zvwsUnwritableName(const ZVWSProxy& proxy);

// A method's definition in the form the engine's callers read: <method name='M'>
// <param name='p' type='System.Int32' dir='in' ArrayDim='0'/>... <return name='r'
// type='...' ArrayDim='1'/></method>.
std::u16string zvwsMethodDefinition(const ZVWSMethod& method);
// A structure's definition: its name, "(", then "type field" entries joined by ",", ")".
std::u16string zvwsStructureDefinition(const ZVWSStructure& structure);
