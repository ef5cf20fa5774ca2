/*
 * What the XML Schema and DTD writers share (see schema_writer.h).
 */
#include "xml/schema_writer.h"

#include "expr/attr_value.h"
#include "host/shr/xml_dom.h"
#include "model/object_record.h"
#include "model/report_record.h"
#include "xml/export_context.h"

// Reads template elements for the metadata writers: their shape, their attributes without band
// markers, and the report objects their text names. CollectLeaf gathers one record per leaf name
// in infos_, in the order of the walk, and uses FindInfo to keep later elements of the same name
// out. The records stay in infos_ for the derived writer to declare from.
TFXMLElementShape tfXmlElementShape(const ZVXmlNode* element) {
    TFXMLElementShape shape;
    shape.empty = element->firstChild == nullptr;
    int position = 0;
    for (const ZVXmlNode* c = element->firstChild; c; c = c->next) {
        if (c->type == ZV_XML_NODE_TEXT) shape.mixed = true;
        if (c->type != ZV_XML_NODE_ELEMENT) continue;
        ++position;
        ++shape.elementChildren;
        // A later marker overwrites an earlier one: with markers on the second and third of four
        // element children the result is 3.
        for (const ZVXmlNode* a : c->attributes)
            if (tfIsBandMarkerAttribute(a->name, ZVXmlDom::AttributeValue(a))) shape.bandPosition = position;
    }
    return shape;
}

std::vector<std::u16string> tfXmlDeclaredAttributes(const ZVXmlNode* element) {
    std::vector<std::u16string> names;
    for (const ZVXmlNode* a : element->attributes)
        if (!tfIsBandMarkerAttribute(a->name, ZVXmlDom::AttributeValue(a))) names.push_back(a->name);
    return names;
}

const TFXMLSchemaInfo* TFXMLSchema::FindInfo(const std::u16string& name) const {
    for (const auto& info : infos_)
        if (info->name == name) return info.get();
    return nullptr;
}

void TFXMLSchema::CollectLeaf(const ZVXmlNode* element) {
    if (FindInfo(element->name)) return;
    auto info = std::make_unique<TFXMLSchemaInfo>();
    bool textTaken = false;
    for (const ZVXmlNode* c = element->firstChild; c; c = c->next) {
        // An element child means this is no leaf; the unfinished record is dropped with nothing
        // added to infos_.
        if (c->type == ZV_XML_NODE_ELEMENT) return;
        if (c->type != ZV_XML_NODE_TEXT) continue;
        TFObjectRecord* object = tfFindObjectByXmlName(record_, c->value);
        // A computed field whose expression names an object stands for that object.
        if (object && object->kind == TF_OBJ_COMPUTE) {
            // The name is followed one step, so a computed field that names another computed field
            // stands for that one.
            const TFAttrValue* e = reinterpret_cast<const TFComputeRecord*>(object)->expression;
            if (TFObjectRecord* named = e && e->text ? tfFindObjectByXmlName(record_, e->text) : nullptr) object = named;
        }
        // Each text child sets the object anew, so the last one decides, while the text stays that
        // of the first.
        info->object = object;
        if (!textTaken) info->text = c->value;
        textTaken = true;
    }
    info->name = element->name;
    info->attributes = tfXmlDeclaredAttributes(element);
    info->empty = element->firstChild == nullptr;
    infos_.push_back(std::move(info));
}

// Elements are compared by address, so a deeper element with the root's name doesn't count as the
// root.
bool TFXMLSchema::HeadGroupRepetition(const ZVXmlNode* element, const ZVXmlNode* templateRoot) const {
    return element == templateRoot && record_->groups && context_->headGroups != 0;
}

TFObjectRecord* TFXMLSchema::NestedReportOf(const ZVXmlNode* element) const {
    TFObjectRecord* found = nullptr;
    for (const ZVXmlNode* c = element->firstChild; c; c = c->next) {
        if (c->type != ZV_XML_NODE_TEXT) continue;
        TFObjectRecord* object = tfFindObjectByXmlName(record_, c->value);
        if (object && object->kind == TF_OBJ_REPORT) found = object;
    }
    return found;
}
