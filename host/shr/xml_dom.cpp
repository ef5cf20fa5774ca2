/*
 * The node tree of the host's XML document service (see xml_dom.h).
 */
#include "host/shr/xml_dom.h"

#include <algorithm>

#include "host/shr/optional_modules.h"
#include "host/shr/xml_writer.h"

namespace {

bool isNameStart(char32_t c) {
    return c == u':' || (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isTopLevelOnly(ZVXmlNodeType type) { return type == ZV_XML_NODE_DECLARATION || type == ZV_XML_NODE_DOCTYPE; }

// The parser's entry, its module opened the first time; null when it cannot be
// (zvshrModuleFailure says why).
ZVXmlParseEntry parser() {
    static ZVXmlParseEntry entry = nullptr;
    if (!entry) entry = zvshrOptionalEntry<ZVXmlParseEntry>(kZvXmlModule, kZvXmlEntry);
    return entry;
}

}  // namespace

bool zvshrXmlParserLoads() { return parser() != nullptr; }

int zvshrXmlParse(const std::u16string* text, const std::u16string* path, ZVXmlDom* dom,
                  std::vector<ZVXmlError>* errors) {
    errors->clear();
    const ZVXmlParseEntry parse = parser();
    if (!parse) {
        errors->push_back({ZV_XML_ERROR_SOURCE, zvshrModuleFailure(), path ? *path : u"text", 0, 0});
        return ZV_XML_PARSE_ERROR;
    }
    return parse(text, path, dom, errors);
}

bool zvshrXmlIsName(std::u16string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        if (!(i == 0 ? isNameStart(c) : isNameChar(c))) return false;
    }
    return true;
}

ZVXmlNode* ZVXmlNode::attributeNode(std::u16string_view attributeName) const {
    for (ZVXmlNode* a : attributes)
        if (a->name == attributeName) return a;
    return nullptr;
}

ZVXmlDom::ZVXmlDom() = default;
ZVXmlDom::~ZVXmlDom() = default;

ZVXmlNode* ZVXmlDom::root() const {
    for (ZVXmlNode* c = document_.firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_ELEMENT) return c;
    return nullptr;
}

ZVXmlNode* ZVXmlDom::NewNode(ZVXmlNodeType type) { return &nodes_.emplace_back(type); }

void ZVXmlDom::Link(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* before) {
    child->parent = parent;
    child->next = before;
    child->previous = before ? before->previous : parent->lastChild;
    if (child->previous) child->previous->next = child;
    else parent->firstChild = child;
    if (before) before->previous = child;
    else parent->lastChild = child;
}

void ZVXmlDom::Unlink(ZVXmlNode* child) {
    ZVXmlNode* parent = child->parent;
    if (!parent) return;
    if (child->type == ZV_XML_NODE_ATTRIBUTE) {
        std::erase(parent->attributes, child);
        child->parent = nullptr;
        return;
    }
    if (child->previous) child->previous->next = child->next;
    else parent->firstChild = child->next;
    if (child->next) child->next->previous = child->previous;
    else parent->lastChild = child->previous;
    child->parent = child->previous = child->next = nullptr;
}

int ZVXmlDom::CreateContent(std::u16string_view rootName, std::u16string_view doctypeName,
                            std::u16string_view publicId, std::u16string_view systemId, ZVXmlNode** root) {
    if (root) *root = nullptr;
    if (!zvshrXmlIsName(rootName) || (!doctypeName.empty() && !zvshrXmlIsName(doctypeName))) return ZV_XML_FAILED;
    while (document_.firstChild) Unlink(document_.firstChild);
    ZVXmlNode* type = NewNode(ZV_XML_NODE_DOCTYPE);
    type->name = doctypeName;
    type->publicId = publicId;
    type->systemId = systemId;
    Link(&document_, type, nullptr);
    ZVXmlNode* element = NewNode(ZV_XML_NODE_ELEMENT);
    element->name = rootName;
    Link(&document_, element, nullptr);
    if (root) *root = element;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateElement(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    if (!zvshrXmlIsName(name)) return ZV_XML_FAILED;
    *out = NewNode(ZV_XML_NODE_ELEMENT);
    (*out)->name = name;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateAttribute(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    if (!zvshrXmlIsName(name)) return ZV_XML_FAILED;
    *out = NewNode(ZV_XML_NODE_ATTRIBUTE);
    (*out)->name = name;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateText(std::u16string_view data, ZVXmlNode** out) {
    *out = NewNode(ZV_XML_NODE_TEXT);
    (*out)->value = data;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateCDATA(std::u16string_view data, ZVXmlNode** out) {
    *out = NewNode(ZV_XML_NODE_CDATA);
    (*out)->value = data;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateComment(std::u16string_view data, ZVXmlNode** out) {
    *out = NewNode(ZV_XML_NODE_COMMENT);
    (*out)->value = data;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateProcessingInstruction(std::u16string_view target, std::u16string_view data, ZVXmlNode** out) {
    *out = nullptr;
    bool reserved = target.size() == 3 && (target[0] | 0x20) == u'x' && (target[1] | 0x20) == u'm' &&
                    (target[2] | 0x20) == u'l';
    if (!zvshrXmlIsName(target) || reserved) return ZV_XML_FAILED;
    *out = NewNode(ZV_XML_NODE_PI);
    (*out)->name = target;
    (*out)->value = data;
    return ZV_XML_OK;
}

int ZVXmlDom::CreateDeclaration(std::u16string_view version, std::u16string_view encoding,
                                std::u16string_view standalone, ZVXmlNode** out) {
    *out = NewNode(ZV_XML_NODE_DECLARATION);
    (*out)->publicId = version;
    (*out)->systemId = encoding;
    (*out)->internalSubset = standalone;
    return ZV_XML_OK;
}

int ZVXmlDom::AppendChild(ZVXmlNode* parent, ZVXmlNode* child) { return InsertBefore(parent, child, nullptr); }

int ZVXmlDom::InsertBefore(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* reference) {
    if (!parent || !child || child == parent || child->type == ZV_XML_NODE_DOCUMENT) return ZV_XML_FAILED;
    if (reference && (reference->parent != parent || reference == child)) return ZV_XML_FAILED;
    const bool atTop = parent->type == ZV_XML_NODE_DOCUMENT;
    if (parent->type == ZV_XML_NODE_ATTRIBUTE) {
        if (child->type != ZV_XML_NODE_TEXT) return ZV_XML_FAILED;
    } else if (!atTop && parent->type != ZV_XML_NODE_ELEMENT) {
        return ZV_XML_FAILED;
    }
    if (child->type == ZV_XML_NODE_ATTRIBUTE) return ZV_XML_FAILED;
    if (!atTop && isTopLevelOnly(child->type)) return ZV_XML_FAILED;
    if (atTop) {
        if (child->type == ZV_XML_NODE_TEXT || child->type == ZV_XML_NODE_CDATA) return ZV_XML_FAILED;
        if (child->type == ZV_XML_NODE_ELEMENT || isTopLevelOnly(child->type))
            for (ZVXmlNode* c = document_.firstChild; c; c = c->next)
                if (c->type == child->type && c != child) return ZV_XML_FAILED;
    }
    // A node never goes below itself.
    for (ZVXmlNode* up = parent; up; up = up->parent)
        if (up == child) return ZV_XML_FAILED;
    Unlink(child);
    Link(parent, child, reference);
    return ZV_XML_OK;
}

int ZVXmlDom::RemoveChild(ZVXmlNode* parent, ZVXmlNode* child) {
    if (!parent || !child || child->parent != parent || child->type == ZV_XML_NODE_ATTRIBUTE) return ZV_XML_FAILED;
    Unlink(child);
    return ZV_XML_OK;
}

int ZVXmlDom::SetAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value) {
    if (!element || element->type != ZV_XML_NODE_ELEMENT) return ZV_XML_FAILED;
    ZVXmlNode* attribute = element->attributeNode(name);
    if (!attribute) {
        if (CreateAttribute(name, &attribute) < 0) return ZV_XML_FAILED;
        attribute->parent = element;
        element->attributes.push_back(attribute);
    }
    while (attribute->firstChild) Unlink(attribute->firstChild);
    ZVXmlNode* text = nullptr;
    CreateText(value, &text);
    Link(attribute, text, nullptr);
    return ZV_XML_OK;
}

int ZVXmlDom::SetAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    if (!element || element->type != ZV_XML_NODE_ELEMENT || !attribute || attribute->type != ZV_XML_NODE_ATTRIBUTE)
        return ZV_XML_FAILED;
    if (attribute->parent == element) return ZV_XML_OK;
    if (attribute->parent) return ZV_XML_FAILED;   // it belongs to another element
    if (ZVXmlNode* same = element->attributeNode(attribute->name)) {
        *std::find(element->attributes.begin(), element->attributes.end(), same) = attribute;
        same->parent = nullptr;
    } else {
        element->attributes.push_back(attribute);
    }
    attribute->parent = element;
    return ZV_XML_OK;
}

int ZVXmlDom::RemoveAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    if (!element || !attribute || attribute->parent != element) return ZV_XML_FAILED;
    Unlink(attribute);
    return ZV_XML_OK;
}

std::u16string ZVXmlDom::AttributeValue(const ZVXmlNode* attribute) {
    std::u16string value;
    for (const ZVXmlNode* c = attribute->firstChild; c; c = c->next) value += c->value;
    return value;
}

int ZVXmlDom::LoadText(const std::u16string& text) {
    while (document_.firstChild) Unlink(document_.firstChild);
    errors_.clear();
    return zvshrXmlParse(&text, nullptr, this, &errors_);
}

int ZVXmlDom::SaveToText(bool indent, std::u16string_view encoding, std::u16string* out) const {
    if (!out) return ZV_XML_FAILED;
    return zvshrXmlWriteDocument(&document_, indent, encoding, out) ? ZV_XML_OK : ZV_XML_FAILED;
}

int ZVXmlDom::SaveToFile(const std::u16string& path, std::u16string_view encoding, bool indent) const {
    ZVXmlTextFile file;
    if (TextForFile(encoding, indent, &file) != ZV_XML_OK) return ZV_XML_FAILED;
    return zvshrXmlWriteTextFile(file.text, path, file.encoding);
}

int ZVXmlDom::TextForFile(std::u16string_view encoding, bool indent, ZVXmlTextFile* out) const {
    std::u16string written(encoding);
    if (written.empty())
        for (const ZVXmlNode* c = document_.firstChild; c; c = c->next)
            if (c->type == ZV_XML_NODE_DECLARATION) written = c->encoding();
    if (written.empty()) written = u"UTF-8";
    out->encoding = written;
    return zvshrXmlWriteDocument(&document_, indent, written, &out->text) ? ZV_XML_OK : ZV_XML_FAILED;
}

ZVXmlStringList::~ZVXmlStringList() {
    for (ZVXmlString* s : strings_) s->Release();
}

int ZVXmlStringList::Add(ZVXmlString* string) {
    if (!string) return ZV_XML_FAILED;
    string->AddRef();
    strings_.push_back(string);
    return ZV_XML_OK;
}

int ZVXmlStringList::Enumerator::Next(ZVXmlString** out) {
    if (!out) return ZV_XML_FAILED;
    *out = nullptr;
    if (next_ >= list_.strings_.size()) return ZV_XML_END;
    *out = list_.strings_[next_++];
    return ZV_XML_OK;
}

int zvshrXmlStringListCreate(std::unique_ptr<ZVXmlStringList>* out) {
    if (!out) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlStringList>();
    return ZV_XML_OK;
}
