/*
 * The XML Schema writer (see schema_2001.h).
 */
#include "xml/schema_2001.h"

#include <algorithm>
#include <stdexcept>

#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "nested/nested_binding.h"
#include "objects/object_lookup.h"
#include "xml/name_table.h"
#include "xml/xml_adapter.h"
#include "xml/xml_renderer.h"

namespace {

// The type of a description's type code; null for none.
const char16_t* descriptionType(int32_t code) {
    // The type code is the index, so the order of the entries is fixed: 3 gives xs:double, 9 gives
    // xs:dateTime. A null slot such as 10 means the code tells no type.
    static const char16_t* const types[23] = {
        nullptr,          u"xs:string", u"xs:string", u"xs:double",        u"xs:decimal",     u"xs:int",
        u"xs:short",      u"xs:date",   u"xs:time",   u"xs:dateTime",      nullptr,           u"xs:byte",
        nullptr,          nullptr,      u"xs:string", u"xs:hexBinary",     u"xs:byte",        u"xs:decimal",
        nullptr,          u"xs:unsignedShort", u"xs:unsignedInt", u"xs:float", u"xs:int"};
    return code >= 0 && code <= 22 ? types[code] : nullptr;
}

// The type of a table column type code; null for none.
const char16_t* columnType(int32_t code) {
    // These codes are numbered apart from those of descriptionType: 3 is xs:dateTime here and
    // xs:double there, so the two functions can't stand in for each other.
    switch (code) {
    case 1: return u"xs:string";
    case 2: return u"xs:double";
    case 3: return u"xs:dateTime";
    case 4: return u"xs:date";
    case 5: return u"xs:time";
    case 7: return u"xs:hexBinary";
    case 8: return u"xs:string";
    case 9: return u"xs:boolean";
    case 10: return u"xs:decimal";
    case 11: return u"xs:float";
    case 12: return u"xs:int";
    case 13: return u"xs:unsignedInt";
    default: return nullptr;
    }
}

// The type of an expression's result.
const char16_t* resultType(const TFExprNode* node) {
    switch (tfExprResultType(node)) {
    case TF_TYPE_TEXT:
    case TF_TYPE_BOOLEAN:
    case TF_TYPE_PICTURE: return u"xs:string";
    case TF_TYPE_NUMBER: return u"xs:double";
    case TF_TYPE_TIME: return u"xs:time";
    case TF_TYPE_DATE: return u"xs:dateTime";
    case TF_TYPE_DECIMAL: return u"xs:decimal";
    default: return nullptr;
    }
}

}  // namespace

// Works on output_, which Write sets before any declaration is made. A failure is thrown rather
// than returned, so the recursive writers need no checks; Write catches it and answers E_FAIL.
ZVXmlNode* TFXMLSchema2001::Append(ZVXmlNode* parent, const char16_t* name) {
    ZVXmlNode* node = nullptr;
    if (FAILED(output_->CreateElement(name, &node)) || output_->dom()->AppendChild(parent, node) < 0)
        throw std::runtime_error("schema element");
    return node;
}

// To be called before GetSchemaRoot and SetSchemaLocation, which read both values; an empty URI
// makes them leave out the attributes that carry it.
void TFXMLSchema2001::SetNamespace(const std::u16string& prefix, const std::u16string& namespaceUri) {
    prefix_ = prefix;
    namespaceUri_ = namespaceUri;
}

// Finds or makes the element for the declarations: a nested external run gets the parent's schema
// root, another external run the document element of output, and an inline schema a new xs:schema
// placed as the first child of the data root.
HRESULT TFXMLSchema2001::GetSchemaRoot(TFXML* output, int external, ZVXmlNode** root) {
    *root = nullptr;
    output_ = output;
    const auto& names = TFXmlNameTable::Build();
    try {
        // The shared root is handed back as it is, so a nested report's own namespace settings
        // don't overwrite the attributes already on it.
        if (external && context_->parent) {
            *root = context_->parentSchemaRoot;
            return *root ? S_OK : E_FAIL;
        }
        ZVXmlNode* schema = nullptr;
        if (external) {
            output->GetDocumentElement(&schema);
        } else {
            ZVXmlNode* documentRoot = nullptr;
            output->GetDocumentElement(&documentRoot);
            if (!documentRoot || FAILED(output->CreateElement(u"xs:schema", &schema))) return E_FAIL;
            output->dom()->InsertBefore(documentRoot, schema, documentRoot->firstChild);
        }
        if (!schema) return E_FAIL;
        output->SetAttribute(schema, names.xmlnsXs, names.schemaNamespace);
        if (!namespaceUri_.empty()) {
            output->SetAttribute(schema, u"targetNamespace", namespaceUri_);
            // Unprefixed references resolve in the target namespace.
            output->SetAttribute(schema, names.xmlns, namespaceUri_);
            if (!external && !prefix_.empty()) output->SetAttribute(schema, tfXmlQualifiedName(names.xmlns, prefix_), namespaceUri_);
            output->SetAttribute(schema, u"elementFormDefault", u"qualified");
            output->SetAttribute(schema, u"attributeFormDefault", u"unqualified");
        }
        *root = schema;
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TFXMLSchema2001::SetSchemaLocation(TFXML* output, ZVXmlNode* dataRoot, const std::u16string& location) {
    const auto& names = TFXmlNameTable::Build();
    output->SetAttribute(dataRoot, names.xmlnsXsi, names.instanceNamespace);
    if (!namespaceUri_.empty()) {
        output->SetAttribute(dataRoot, tfXmlQualifiedName(names.xmlns, prefix_), namespaceUri_);
        // schemaLocation takes pairs of namespace and location parted by a space, so urn:a and
        // a.xsd give "urn:a a.xsd"; without a namespace the location stands alone in
        // noNamespaceSchemaLocation.
        output->SetAttribute(dataRoot, names.schemaLocation, namespaceUri_ + u" " + location);
    } else if (!location.empty()) {
        output->SetAttribute(dataRoot, names.noNamespaceSchemaLocation, location);
    }
    return S_OK;
}

// The object decides when the leaf has one, otherwise the leaf's text is looked up as a column
// name. Write fills columns_ before it asks for types.
const TFColumnDescription* TFXMLSchema2001::DescriptionOf(const TFXMLSchemaInfo& info) const {
    if (info.object) return tfColumnDescriptionOfObject(record_, columns_, info.object);
    return tfColumnDescriptionByName(columns_, info.text);
}

// Tries the sources in turn and takes the first that yields a type; a source that matches but has
// no mapped type doesn't end the search. The order matters, because a described column wins over
// what the object or the text would give.
std::u16string TFXMLSchema2001::ResolveType(const TFXMLSchemaInfo& info) const {
    if (const TFColumnDescription* d = DescriptionOf(info))
        if (const char16_t* t = descriptionType(d->typeCode)) return t;
    const TFTableBlock* table = record_->table;
    if (const TFObjectRecord* object = info.object) {
        if (object->kind == TF_OBJ_COMPUTE) {
            const TFAttrValue* e = reinterpret_cast<const TFComputeRecord*>(object)->expression;
            if (const char16_t* t = e ? resultType(e->expr ? e->expr : e) : nullptr) return t;
        } else if (const uint16_t column = tfXmlObjectColumn(object); table && column >= 1 && column < table->descriptorCount) {
            if (const char16_t* t = columnType(table->columns[column].type)) return t;
        }
    }
    if (table)
        for (uint16_t c = 1; c < table->descriptorCount; ++c)
            if (table->columns[c].name && info.text == table->columns[c].name)
                if (const char16_t* t = columnType(table->columns[c].type)) return t;
    if (!info.text.empty())
        if (TFAttrValue* value = tfCompileReportExprQuietly(record_, info.text.c_str(), TF_ATTR_ANY)) {
            const char16_t* t = value->expr ? resultType(value->expr) : nullptr;
            // t points at a string literal, not into value, so it stays valid after the free;
            // freeing before the test also covers the case where no type was found.
            tfFreeExpr(record_->heap, value);
            if (t) return t;
        }
    return u"xs:string";
}

void TFXMLSchema2001::WriteAttributes(const std::vector<std::u16string>& names, ZVXmlNode* complexType) {
    for (const std::u16string& name : names) {
        // A namespace declaration is no attribute of the element in a schema.
        if (name == u"xmlns" || name.rfind(u"xmlns:", 0) == 0) continue;
        ZVXmlNode* attribute = Append(complexType, u"xs:attribute");
        output_->SetAttribute(attribute, u"name", name);
        output_->SetAttribute(attribute, u"type", u"xs:string");
    }
}

// The particle refers to a top-level declaration by name, so that name has to be declared too. An
// occurs of 2 means zero or more; for another value no bounds are written, and XML Schema's
// default of exactly one applies.
void TFXMLSchema2001::WriteParticle(const ZVXmlNode* element, ZVXmlNode* container, int occurs) {
    ZVXmlNode* particle = Append(container, u"xs:element");
    output_->SetAttribute(particle, u"ref", element->name);
    if (occurs == 2) {
        output_->SetAttribute(particle, u"minOccurs", u"0");
        output_->SetAttribute(particle, u"maxOccurs", u"unbounded");
    }
}

// Declares an element with element children at once and then recurses; a plain leaf is only
// collected, and Write declares it after the walk.
void TFXMLSchema2001::WriteElement(const ZVXmlNode* element, ZVXmlNode* root) {
    const TFXMLElementShape shape = tfXmlElementShape(element);
    if (shape.elementChildren == 0) {
        if (TFObjectRecord* nested = shape.empty ? nullptr : NestedReportOf(element)) NestedSchema(element, nested, root);
        else CollectLeaf(element);
        return;
    }
    // insert answers false for a name already declared; a second top-level declaration of one name
    // would make the schema invalid.
    if (!context_->declaredNames().insert(element->name).second) return;
    ZVXmlNode* declaration = Append(root, u"xs:element");
    output_->SetAttribute(declaration, u"name", element->name);
    ZVXmlNode* type = Append(declaration, u"xs:complexType");
    if (shape.mixed) output_->SetAttribute(type, u"mixed", u"true");
    ZVXmlNode* sequence = Append(type, u"xs:sequence");
    ZVXmlNode* repeating = nullptr;
    const bool repeatAll = HeadGroupRepetition(element, templateRoot_);
    int position = 0;
    for (const ZVXmlNode* k = element->firstChild; k; k = k->next) {
        if (k->type != ZV_XML_NODE_ELEMENT) continue;
        ++position;
        // With children a, b and c and the marker on b, bandPosition is 2 of 3: a is written
        // before the band, b and c go into one repeating inner sequence. With the marker on c,
        // bandPosition equals elementChildren and c repeats by its own bounds.
        if (shape.bandPosition > 0 && position >= shape.bandPosition) {
            if (shape.bandPosition == shape.elementChildren) {
                WriteParticle(k, sequence, 2);
            } else {
                // Made at the first child from the band on and shared by those after it, so that b
                // c b c is valid; separate bounds on b and c would allow b b c c instead.
                if (!repeating) {
                    repeating = Append(sequence, u"xs:sequence");
                    output_->SetAttribute(repeating, u"minOccurs", u"0");
                    output_->SetAttribute(repeating, u"maxOccurs", u"unbounded");
                }
                WriteParticle(k, repeating, 0);
            }
        } else {
            WriteParticle(k, sequence, repeatAll ? 2 : 0);
        }
    }
    // XML Schema wants the attributes after the content model, so this has to follow the sequence.
    WriteAttributes(tfXmlDeclaredAttributes(element), type);
    for (const ZVXmlNode* k = element->firstChild; k; k = k->next)
        if (k->type == ZV_XML_NODE_ELEMENT) WriteElement(k, root);
}

// Runs the child's own schema renderer with a context that carries this root and the element's
// name. The child's declarations thus land beside the parent's, and its template root is renamed
// to the element, so that the parent's particle finds its declaration.
void TFXMLSchema2001::NestedSchema(const ZVXmlNode* element, TFObjectRecord* nested, ZVXmlNode* root) {
    TFNestedReport guard;
    TFReportRecord* child =
        guard.Bind(record_, int32_t(reinterpret_cast<TFNestedReportRecord*>(nested)->number) - 1, 0, nested->band, nested);
    // Without a child the data hold the element empty: it is declared as a leaf.
    if (!child) {
        CollectLeaf(element);
        return;
    }
    auto context = std::make_unique<TFXMLExportContext>(child);
    context->metadataType = TF_XML_METADATA_SCHEMA;
    context->parent = context_;
    context->parentSchemaRoot = root;
    context->schemaElementName = element->name;
    TFXSDRenderer renderer(std::move(context));
    if (FAILED(TFXMLRenderWalker(&renderer, child).Run())) throw std::runtime_error("nested schema");
}

HRESULT TFXMLSchema2001::Write(TFXML* templateDocument, TFXML* output, ZVXmlNode* root, int, std::u16string*) {
    output_ = output;
    try {
        if (!root) return E_FAIL;
        columns_ = tfDescribeRetrieveColumns(record_);
        ZVXmlNode* templateRoot = nullptr;
        templateDocument->GetDocumentElement(&templateRoot);
        if (!templateRoot) return E_FAIL;
        // Set before the walk, since HeadGroupRepetition compares each element with it by address.
        templateRoot_ = templateRoot;
        WriteElement(templateRoot, root);
        for (const auto& info : infos_) {
            // A leaf whose name is already declared, for instance by an element with children
            // elsewhere in the template, is skipped and the earlier declaration stands.
            if (!context_->declaredNames().insert(info->name).second) continue;
            const std::u16string type = ResolveType(*info);
            const TFColumnDescription* d = DescriptionOf(*info);
            const bool nillable = d && d->nullability == kTfColumnAcceptsNulls;
            ZVXmlNode* declaration = nullptr;
            if (info->empty) {
                declaration = Append(root, u"xs:element");
                output_->SetAttribute(declaration, u"name", info->name);
                WriteAttributes(info->attributes, Append(declaration, u"xs:complexType"));
                continue;
            }
            // Namespace declarations don't count, so a leaf with nothing but xmlns keeps its plain
            // simple type.
            const bool attributed = std::any_of(info->attributes.begin(), info->attributes.end(), [](const std::u16string& a) {
                return a != u"xmlns" && a.rfind(u"xmlns:", 0) != 0;
            });
            if (attributed) {
                // A simple type can't carry attributes, so a leaf price of type xs:double with an
                // attribute gets the complex type price_type, which extends xs:double, and the
                // element refers to price_type.
                ZVXmlNode* complexType = Append(root, u"xs:complexType");
                output_->SetAttribute(complexType, u"name", info->name + u"_type");
                ZVXmlNode* extension = Append(Append(complexType, u"xs:simpleContent"), u"xs:extension");
                output_->SetAttribute(extension, u"base", type);
                WriteAttributes(info->attributes, extension);
            }
            declaration = Append(root, u"xs:element");
            output_->SetAttribute(declaration, u"name", info->name);
            output_->SetAttribute(declaration, u"type", attributed ? info->name + u"_type" : type);
            if (nillable) output_->SetAttribute(declaration, u"nillable", u"true");
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}
