/*
 * The node tree of the host's XML document service (see xml_dom.h).
 */
#include "host/shr/xml_dom.h"

#include <algorithm>

#include "host/shr/optional_modules.h"
#include "host/shr/xml_writer.h"

namespace {

// Takes a whole code point, not a UTF-16 unit. The gaps between the ranges matter: 0xD7 and 0xF7
// (the multiplication and division signs) are refused among the Latin letters, and the surrogates
// 0xD800 to 0xDFFF fall between two ranges, so an unpaired one fails here.
bool isNameStart(char32_t c) {
    return c == u':' || (c >= u'A' && c <= u'Z') || c == u'_' || (c >= u'a' && c <= u'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// What may follow the first character: digits, "-", "." and the combining marks come on top of the
// start characters. So "a1" is a name and "1a" is not.
bool isNameChar(char32_t c) {
    return isNameStart(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The same for the ASCII characters, in line: most names are ASCII alone.
bool isAsciiNameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':'; }
bool isAsciiNameChar(char16_t c) {
    return isAsciiNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool isTopLevelOnly(ZVXmlNodeType type) { return type == ZV_XML_NODE_DECLARATION || type == ZV_XML_NODE_DOCTYPE; }

// The parser's entry, its module opened the first time; null when it cannot be
// (zvshrModuleFailure says why).
ZVXmlParseEntry parser() {
    // A null entry is not remembered as a failure: the next call tries to open the module again,
    // while an entry once found is reused without another look-up.
    static ZVXmlParseEntry entry = nullptr;
    if (!entry) entry = zvshrOptionalEntry<ZVXmlParseEntry>(kZvXmlModule, kZvXmlEntry);
    return entry;
}

}  // namespace

bool zvshrXmlParserLoads() { return parser() != nullptr; }

int zvshrXmlParse(const std::u16string* text, const std::u16string* path, ZVXmlDom* dom,
                  std::vector<ZVXmlError>* errors) {
    // Cleared before the module is asked for, so whatever is in the list afterwards comes from
    // this call, also when the parser cannot be opened.
    errors->clear();
    const ZVXmlParseEntry parse = parser();
    if (!parse) {
        // The failure gets the form of a parse error, so callers handle one kind of answer. It has
        // no position, hence line and column 0, and its source is the path, or "text" when a text
        // was to be parsed.
        errors->push_back({ZV_XML_ERROR_SOURCE, zvshrModuleFailure(), path ? *path : u"text", 0, 0});
        return ZV_XML_PARSE_ERROR;
    }
    return parse(text, path, dom, errors);
}

bool zvshrXmlIsName(std::u16string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // ASCII units are settled here by the short tests. The wide range tables below are reached
        // just for units from 0x80 up.
        if (text[i] < 0x80) {
            if (!(i == 0 ? isAsciiNameStart(text[i]) : isAsciiNameChar(text[i]))) return false;
            continue;
        }
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair into its code point: 0xD83D 0xDE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. A surrogate without its partner is left as it is and then
            // fails both tests.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        // A pair at the very front has already moved i to 1 and so is tested as a following
        // character. The answer is the same, because above 0xFFFF both tests accept exactly
        // 0x10000 to 0xEFFFF.
        if (!(i == 0 ? isNameStart(c) : isNameChar(c))) return false;
    }
    return true;
}

// A linear search with an exact comparison: case counts, and a prefix such as "a:" is simply part
// of the name.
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

// Nodes live in blocks of 256. A block is filled up to its reserved capacity and then a new one is
// begun, so emplace_back does not reallocate a block and the node pointers handed out stay valid.
// Growing a block past its capacity would leave every link into it dangling.
ZVXmlNode* ZVXmlDom::NewNode(ZVXmlNodeType type) {
    constexpr size_t kNodesABlock = 256;
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(kNodesABlock);
    }
    return &blocks_.back().emplace_back(type);
}

// Puts the child in front of `before`, or at the end when that is null. Nothing is checked: the
// child must be out of any tree, and `before` must be a child of this parent. Attributes are not
// linked this way, as they stand in their element's vector and not in the sibling chain.
void ZVXmlDom::Link(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* before) {
    child->parent = parent;
    child->next = before;
    // Read before `before->previous` is overwritten below. With children a and c, linking b before
    // c takes a as b's previous, then sets a's next and c's previous to b.
    child->previous = before ? before->previous : parent->lastChild;
    if (child->previous) child->previous->next = child;
    else parent->firstChild = child;
    if (before) before->previous = child;
    else parent->lastChild = child;
}

// Takes a node out of its place without freeing it: its memory stays with the blocks, and its own
// children stay below it. A node without a parent is left alone, so a fresh node may be passed
// too.
void ZVXmlDom::Unlink(ZVXmlNode* child) {
    ZVXmlNode* parent = child->parent;
    if (!parent) return;
    // An attribute has a parent but no siblings, so going on to the code below would overwrite the
    // element's first and last child.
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
    // Both names are checked before the old content is touched, so a refused call leaves the
    // document as it was. An empty document type name is let through.
    if (!zvshrXmlIsName(rootName) || (!doctypeName.empty() && !zvshrXmlIsName(doctypeName))) return ZV_XML_FAILED;
    while (document_.firstChild) Unlink(document_.firstChild);
    ZVXmlNode* type = NewNode(ZV_XML_NODE_DOCTYPE);
    type->name = doctypeName;
    type->publicId = publicId;
    type->systemId = systemId;
    // Link is enough here, without the checks of InsertBefore: the document has just been emptied
    // and the nodes are new. The type is linked first because it must stand before the element.
    Link(&document_, type, nullptr);
    ZVXmlNode* element = NewNode(ZV_XML_NODE_ELEMENT);
    element->name = rootName;
    Link(&document_, element, nullptr);
    if (root) *root = element;
    return ZV_XML_OK;
}

// Keeps the reason for the caller and returns the failure in one step. A call that succeeds does
// not reset it, so the text has meaning just after a failed answer.
int ZVXmlDom::fail(const char16_t* reason) {
    exception_ = reason;
    return ZV_XML_FAILED;
}

// `out` must not be null. It is cleared before the name is checked, so after a refused name the
// caller holds null and not an old pointer.
int ZVXmlDom::CreateElement(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    if (!zvshrXmlIsName(name)) return fail(u"An element's name is no XML name.");
    *out = NewNode(ZV_XML_NODE_ELEMENT);
    (*out)->name = name;
    return ZV_XML_OK;
}

// The new attribute has no value yet; that comes from text nodes appended to it. Its parent stays
// null until SetAttributeNode places it.
int ZVXmlDom::CreateAttribute(std::u16string_view name, ZVXmlNode** out) {
    *out = nullptr;
    if (!zvshrXmlIsName(name)) return fail(u"An attribute's name is no XML name.");
    *out = NewNode(ZV_XML_NODE_ATTRIBUTE);
    (*out)->name = name;
    return ZV_XML_OK;
}

// Any data is accepted. Characters that XML cannot hold, and markup characters, are dealt with
// when the document is written, not here.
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
    // Setting bit 0x20 folds the case: 'X' is 0x58 and becomes 0x78, 'x'. The size test comes
    // first, so short targets are not read past their end and "xml-stylesheet" remains allowed.
    bool reserved = target.size() == 3 && (target[0] | 0x20) == u'x' && (target[1] | 0x20) == u'm' &&
                    (target[2] | 0x20) == u'l';
    if (!zvshrXmlIsName(target) || reserved) return fail(u"A processing instruction's target is no XML name or is reserved.");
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

// A fragment is a carrier: InsertBefore moves its children into the parent and leaves the fragment
// itself outside the tree.
int ZVXmlDom::CreateFragment(ZVXmlNode** out) {
    *out = NewNode(ZV_XML_NODE_FRAGMENT);
    return ZV_XML_OK;
}

// Copies one node without its child nodes, but with its attributes. The copy has no parent, and
// its strings are its own, so the source may belong to another document.
ZVXmlNode* ZVXmlDom::copyOf(const ZVXmlNode* source) {
    ZVXmlNode* copy = NewNode(source->type);
    copy->name = source->name;
    copy->value = source->value;
    copy->publicId = source->publicId.text();
    copy->systemId = source->systemId.text();
    copy->internalSubset = source->internalSubset.text();
    // The value of an attribute lives in its text children, so it is copied even in a shallow
    // copy. Several texts become one: "a" and "b" give a single text "ab".
    if (source->type == ZV_XML_NODE_ATTRIBUTE) {
        ZVXmlNode* text = NewNode(ZV_XML_NODE_TEXT);
        text->value = AttributeValue(source);
        Link(copy, text, nullptr);
    }
    for (const ZVXmlNode* attribute : source->attributes) {
        ZVXmlNode* a = copyOf(attribute);
        a->parent = copy;
        copy->attributes.push_back(a);
    }
    return copy;
}

int ZVXmlDom::ImportNode(const ZVXmlNode* node, bool deep, ZVXmlNode** out) {
    *out = nullptr;
    if (!node) return fail(u"No node to import.");
    if (node->type == ZV_XML_NODE_DOCUMENT || isTopLevelOnly(node->type))
        return fail(u"A document, its type or its declaration cannot be imported.");
    ZVXmlNode* top = copyOf(node);
    // An attribute's text was already made by copyOf; walking its children here would double the
    // value.
    if (deep && node->type != ZV_XML_NODE_ATTRIBUTE) {
        // Walked in document order through the links, so any depth copies without recursion.
        const ZVXmlNode* source = node->firstChild;
        ZVXmlNode* parent = top;
        while (source) {
            ZVXmlNode* copy = copyOf(source);
            Link(parent, copy, nullptr);
            if (source->firstChild) {
                source = source->firstChild;
                parent = copy;
                continue;
            }
            // Climbs from the last node of a branch, with `parent` climbing in step in the copy.
            // For a(b(c), d): after c, source goes up to b and parent to the copy of a, so d is
            // linked beside b. The climb ends at `node` itself, whose own siblings are not part of
            // the copy.
            while (source != node && !source->next) {
                source = source->parent;
                parent = parent->parent;
            }
            source = source == node ? nullptr : source->next;
        }
    }
    *out = top;
    return ZV_XML_OK;
}

int ZVXmlDom::AppendChild(ZVXmlNode* parent, ZVXmlNode* child) { return InsertBefore(parent, child, nullptr); }

// All the checks for a single node come before the tree is changed, so a refused one stays where
// it was. The core of AppendChild and ReplaceChild.
int ZVXmlDom::InsertBefore(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* reference) {
    if (!parent || !child || child == parent || child->type == ZV_XML_NODE_DOCUMENT)
        return fail(u"A node is missing, or is the document.");
    if (reference && (reference->parent != parent || reference == child))
        return fail(u"The reference node is not a child of the parent.");
    // Each move takes the first child away from the fragment, which ends the loop, and placing
    // them all before the same reference keeps their order. When one is refused, those before it
    // have already moved and the rest stay in the fragment.
    if (child->type == ZV_XML_NODE_FRAGMENT) {
        while (ZVXmlNode* first = child->firstChild)
            if (int r = InsertBefore(parent, first, reference); r < 0) return r;
        return ZV_XML_OK;
    }
    const bool atTop = parent->type == ZV_XML_NODE_DOCUMENT;
    const bool holdsContent = parent->type == ZV_XML_NODE_ELEMENT || parent->type == ZV_XML_NODE_FRAGMENT;
    if (parent->type == ZV_XML_NODE_ATTRIBUTE) {
        if (child->type != ZV_XML_NODE_TEXT) return fail(u"An attribute holds only text.");
    } else if (!atTop && !holdsContent) {
        return fail(u"The parent can hold no child.");
    }
    if (child->type == ZV_XML_NODE_ATTRIBUTE) return fail(u"An attribute is no child.");
    if (!atTop && isTopLevelOnly(child->type)) return fail(u"A document type or declaration goes only at the top.");
    if (atTop) {
        if (child->type == ZV_XML_NODE_TEXT || child->type == ZV_XML_NODE_CDATA)
            return fail(u"The document holds no text outside its element.");
        // The child itself is left out of the count, so the document element or the type can be
        // moved to another place among the top-level nodes.
        if (child->type == ZV_XML_NODE_ELEMENT || isTopLevelOnly(child->type))
            for (ZVXmlNode* c = document_.firstChild; c; c = c->next)
                if (c->type == child->type && c != child) return fail(u"The document holds one of this kind already.");
    }
    // A node never goes below itself.
    for (ZVXmlNode* up = parent; up; up = up->parent)
        if (up == child) return fail(u"A node cannot go below itself.");
    // Unlinking first also repairs the reference's previous link when the child stood right before
    // it. The reference cannot be the child, which was refused above, so it is still in place for
    // Link.
    Unlink(child);
    Link(parent, child, reference);
    return ZV_XML_OK;
}

int ZVXmlDom::RemoveChild(ZVXmlNode* parent, ZVXmlNode* child) {
    // An attribute also names its element as parent, so its type must be tested separately; it is
    // detached by RemoveAttributeNode.
    if (!parent || !child || child->parent != parent || child->type == ZV_XML_NODE_ATTRIBUTE)
        return fail(u"The node is not a child of the parent.");
    Unlink(child);
    return ZV_XML_OK;
}

int ZVXmlDom::ReplaceChild(ZVXmlNode* parent, ZVXmlNode* child, ZVXmlNode* old) {
    if (!old || !parent || old->parent != parent || old->type == ZV_XML_NODE_ATTRIBUTE)
        return fail(u"The node replaced is not a child of the parent.");
    if (child == old) return ZV_XML_OK;
    // The new node goes in beside the old one, which leaves only when that worked.
    // At the top the old one leaves first, so that a new document element may come in.
    ZVXmlNode* after = old->next;
    if (parent->type == ZV_XML_NODE_DOCUMENT) {
        Unlink(old);
        if (int r = InsertBefore(parent, child, after); r < 0) {
            // Puts the old node back in front of its former next sibling, so a refused replacement
            // does not lose it.
            Link(parent, old, after);
            return r;
        }
        return ZV_XML_OK;
    }
    if (int r = InsertBefore(parent, child, old); r < 0) return r;
    Unlink(old);
    return ZV_XML_OK;
}

// Lists the elements below `node`, not `node` itself, in document order; "*" takes them all. The
// walk follows the links and not recursion, so depth costs no stack. The result is a list of its
// own: later changes to the tree do not show in it.
std::vector<ZVXmlNode*> ZVXmlDom::ElementsByTagName(const ZVXmlNode* node, std::u16string_view name) {
    std::vector<ZVXmlNode*> found;
    if (!node) return found;
    ZVXmlNode* at = node->firstChild;
    while (at) {
        if (at->type == ZV_XML_NODE_ELEMENT && (name == u"*" || at->name == name)) found.push_back(at);
        if (at->firstChild) {
            at = at->firstChild;
            continue;
        }
        while (at != node && !at->next) at = at->parent;
        at = at == node ? nullptr : at->next;
    }
    return found;
}

int ZVXmlDom::SetAttribute(ZVXmlNode* element, std::u16string_view name, std::u16string_view value) {
    if (!element || element->type != ZV_XML_NODE_ELEMENT) return fail(u"Attributes are set on an element.");
    // An existing attribute keeps its node and its place in the order, and just its text is
    // replaced. The name is checked when a new one is made, where CreateAttribute also records the
    // reason.
    ZVXmlNode* attribute = element->attributeNode(name);
    if (!attribute) {
        if (CreateAttribute(name, &attribute) < 0) return ZV_XML_FAILED;
        attribute->parent = element;
        element->attributes.push_back(attribute);
    }
    while (attribute->firstChild) Unlink(attribute->firstChild);
    ZVXmlNode* text = nullptr;
    // The old texts were unlinked and not freed, so `value` may even be a view into one of them.
    CreateText(value, &text);
    Link(attribute, text, nullptr);
    return ZV_XML_OK;
}

int ZVXmlDom::SetAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    if (!element || element->type != ZV_XML_NODE_ELEMENT || !attribute || attribute->type != ZV_XML_NODE_ATTRIBUTE)
        return fail(u"An attribute node is set on an element.");
    if (attribute->parent == element) return ZV_XML_OK;
    // An attribute has one parent, so it must be detached from its element before another one
    // takes it.
    if (attribute->parent) return fail(u"The attribute belongs to another element.");
    if (ZVXmlNode* same = element->attributeNode(attribute->name)) {
        *std::find(element->attributes.begin(), element->attributes.end(), same) = attribute;
        // The new attribute has taken the old one's slot, which keeps the order. The replaced node
        // is now free and can be set on an element again.
        same->parent = nullptr;
    } else {
        element->attributes.push_back(attribute);
    }
    attribute->parent = element;
    return ZV_XML_OK;
}

int ZVXmlDom::RemoveAttributeNode(ZVXmlNode* element, ZVXmlNode* attribute) {
    if (!element || !attribute || attribute->parent != element) return fail(u"The attribute is not the element's.");
    Unlink(attribute);
    return ZV_XML_OK;
}

// Joins the data of the children, giving an empty string when there are none. The attribute must
// not be null.
std::u16string ZVXmlDom::AttributeValue(const ZVXmlNode* attribute) {
    std::u16string value;
    for (const ZVXmlNode* c = attribute->firstChild; c; c = c->next) value += c->value;
    return value;
}

int ZVXmlDom::LoadText(const std::u16string& text) {
    while (document_.firstChild) Unlink(document_.firstChild);
    // The old content and errors go before the parse, so a failed load does not bring the former
    // document back. Its nodes keep their memory, but no longer hang in the tree.
    errors_.clear();
    return zvshrXmlParse(&text, nullptr, this, &errors_);
}

// LoadText with one more rule: the document type's internal subset may hold no entity declaration.
// It is checked on the finished tree, and a refused text leaves the document empty with the reason
// in the errors.
int ZVXmlDom::LoadMarkup(const std::u16string& text) {
    const int result = LoadText(text);
    if (result < 0) return result;
    for (const ZVXmlNode* c = document_.firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_DOCTYPE && c->internalSubset.text().find(u"<!ENTITY") != std::u16string::npos) {
            while (document_.firstChild) Unlink(document_.firstChild);
            errors_.push_back({ZV_XML_ERROR_PARSE, u"A markup text may declare no entity.", u"text", 0, 0});
            return ZV_XML_PARSE_ERROR;
        }
    return ZV_XML_OK;
}

int ZVXmlDom::SaveToText(bool indent, std::u16string_view encoding, std::u16string* out) const {
    if (!out) return ZV_XML_FAILED;
    // An empty encoding is passed on as it is: the writer then takes the declaration's, and with
    // no declaration either it writes none.
    return zvshrXmlWriteDocument(&document_, indent, encoding, out) ? ZV_XML_OK : ZV_XML_FAILED;
}

int ZVXmlDom::SaveToFile(const std::u16string& path, std::u16string_view encoding, bool indent) const {
    ZVXmlTextFile file;
    // The text is prepared in full before a file is involved, so an encoding that cannot be
    // written leaves the old file untouched. The path is filled in afterwards.
    if (TextForFile(encoding, indent, &file) != ZV_XML_OK) return ZV_XML_FAILED;
    file.path = path;
    return zvshrXmlWriteTextFiles({file});
}

int ZVXmlDom::TextForFile(std::u16string_view encoding, bool indent, ZVXmlTextFile* out) const {
    // The caller's encoding goes first, then the one in the XML declaration, then UTF-8. With an
    // empty argument and a declaration naming UTF-16, the file is written in UTF-16.
    std::u16string written(encoding);
    if (written.empty())
        for (const ZVXmlNode* c = document_.firstChild; c; c = c->next)
            if (c->type == ZV_XML_NODE_DECLARATION) written = c->encoding();
    if (written.empty()) written = u"UTF-8";
    return zvshrXmlPrepareFile(&document_, indent, written, out) ? ZV_XML_OK : ZV_XML_FAILED;
}

// Gives back the one reference that Add took for each string; a string added twice is released
// twice.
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
    // After the last string every further call ends here again, with `out` null.
    if (next_ >= list_.strings_.size()) return ZV_XML_END;
    *out = list_.strings_[next_++];
    return ZV_XML_OK;
}

int zvshrXmlStringListCreate(std::unique_ptr<ZVXmlStringList>* out) {
    if (!out) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlStringList>();
    return ZV_XML_OK;
}
