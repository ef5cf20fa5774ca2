/*
 * The host's XML document service (see xml_document.h).
 */
#include "host/shr/xml_document.h"

#include <memory>
#include <string>
#include <string_view>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "host/shr/xml_writer.h"

namespace {

// A copy of the element's name, attributes and own character data (its texts and
// CDATA sections joined), added as the parent's last child (as the root when there
// is no parent); answers the copy, which the tree owns.
ZVXmlElement* appendElement(const ZVXmlNode* element, ZVXmlElement* parent, std::unique_ptr<ZVXmlElement>& root) {
    // The copy stays in a local unique_ptr until it is handed to the tree, so an exception while
    // copying frees it. The source nodes are only read.
    auto out = std::make_unique<ZVXmlElement>();
    out->name = element->name;
    out->parent = parent;
    for (const ZVXmlNode* a : element->attributes) out->attributes.emplace_back(a->name, ZVXmlDom::AttributeValue(a));
    // Direct children alone are looked at, so text inside a nested element goes to that element's
    // own copy. For <a>x<b>y</b>z</a>, a gets "xz" and b gets "y".
    for (const ZVXmlNode* c = element->firstChild; c; c = c->next)
        if (c->type == ZV_XML_NODE_TEXT || c->type == ZV_XML_NODE_CDATA) out->text += c->value;
    // The plain pointer is taken before the move empties out. It stays good when the parent's list
    // grows, because the list holds pointers and the element itself does not move.
    ZVXmlElement* added = out.get();
    if (parent) parent->children.push_back(std::move(out));
    else root = std::move(out);
    return added;
}

// The elements of the parsed tree, walked with a stack of its own (the parse has
// kept the nesting within its limit).
std::unique_ptr<ZVXmlElement> copyTree(const ZVXmlNode* top) {
    // One level of the walk: a copied element, and the source child to look at next when the walk
    // comes back to it.
    struct Open {
        ZVXmlElement* element;
        const ZVXmlNode* nextChild;
    };
    std::unique_ptr<ZVXmlElement> root;
    std::vector<Open> open{{appendElement(top, nullptr, root), top->firstChild}};
    while (!open.empty()) {
        const ZVXmlNode* child = open.back().nextChild;
        if (!child) {
            open.pop_back();
            continue;
        }
        // The step to the sibling is stored before the push, since push_back may move the stack's
        // storage and the walk has to resume after this child. Other node types are passed over
        // here; appendElement has already taken the texts.
        open.back().nextChild = child->next;
        if (child->type == ZV_XML_NODE_ELEMENT) open.push_back({appendElement(child, open.back().element, root), child->firstChild});
    }
    return root;
}

}  // namespace

// Each element taken from the list first gives its own children to the list, so its destructor
// finds nothing left to free and the call depth stays constant however deep the tree is.
ZVXmlElement::~ZVXmlElement() {
    std::vector<std::unique_ptr<ZVXmlElement>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<ZVXmlElement> element = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<ZVXmlElement>& child : element->children) pending.push_back(std::move(child));
        // Moving the children out leaves null pointers behind. Without the clear, the element's
        // own destructor would take those nulls into its list and dereference them.
        element->children.clear();
    }
}

// The text is copied up to its terminating zero, and the new object starts with one reference that
// belongs to the caller. A null value sets *out to null and fails.
int ZVXmlString::Create(const char16_t* value, ZVXmlString** out) {
    if (!out) return ZV_XML_FAILED;
    *out = value ? new ZVXmlString(value) : nullptr;
    return value ? ZV_XML_OK : ZV_XML_FAILED;
}

// The count is a plain long, so references to one string must not be added and released from two
// threads at once.
void ZVXmlString::Release() {
    if (--references_ == 0) delete this;
}

int ZVXmlString::Substring(size_t start, size_t count, ZVXmlString** out) const {
    if (!out) return ZV_XML_FAILED;
    // substr throws when the start lies beyond the end, hence the test; it cuts the count by
    // itself. From "abcd", start 2 and count 10 give "cd", and start 4 gives an empty string.
    const std::u16string part = start < text_.size() ? text_.substr(start, count) : std::u16string();
    return Create(part.c_str(), out);
}

int ZVXmlString::Concat(const ZVXmlString& other, ZVXmlString** out) const {
    if (!out) return ZV_XML_FAILED;
    return Create((text_ + other.text_).c_str(), out);
}

int ZVXmlString::UpperCase(ZVXmlString** out) const {
    if (!out) return ZV_XML_FAILED;
    std::u16string upper = text_;
    // In Latin-1 the capitals stand 0x20 below the small letters: 0xE9 becomes 0xC9. 0xF7 is left
    // out because it is the division sign, and 0xDF and 0xFF stay because their capitals are not
    // in Latin-1.
    for (char16_t& c : upper)
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = char16_t(c - 0x20);
    return Create(upper.c_str(), out);
}

// The position counts from the start of the text, not from `from`: "bc" in "abcabc" from 2 is at
// 4. An empty other text is found at `from` itself, unless that is beyond the end.
long ZVXmlString::Find(size_t from, const ZVXmlString& other) const {
    const size_t at = text_.find(other.text_, from);
    return at == std::u16string::npos ? -1 : long(at);
}

ZVXmlTrace::~ZVXmlTrace() {
    if (file_) file_->Commit();
}

int ZVXmlTrace::Open(int mode, const char16_t* path) {
    if (mode != 1 || !path) return ZV_XML_FAILED;
    auto file = std::make_unique<PFFileReplacement>();
    if (!file->Begin(zvshrUtf16ToUtf8(path))) return ZV_XML_FAILED;
    // The earlier file is committed once the new one has begun, so a failed Open leaves the writer
    // on the file it had.
    if (file_) file_->Commit();
    file_ = std::move(file);
    return ZV_XML_OK;
}

// Writes the line without its end, which EndLine adds. Both fail until an Open has succeeded, and
// a short write counts as a failure.
int ZVXmlTrace::WriteText(const std::u16string& line) {
    if (!file_) return ZV_XML_FAILED;
    const std::string bytes = zvshrUtf16ToUtf8(line);
    return file_->Write(bytes.data(), bytes.size()) == bytes.size() ? ZV_XML_OK : ZV_XML_FAILED;
}

int ZVXmlTrace::EndLine() {
    if (!file_) return ZV_XML_FAILED;
    return file_->Write("\n", 1) == 1 ? ZV_XML_OK : ZV_XML_FAILED;
}

ZVXmlDocument::ZVXmlDocument() = default;
ZVXmlDocument::~ZVXmlDocument() = default;

int ZVXmlDocument::ParseText(const ZVXmlString* value) {
    if (!value) return ZV_XML_FAILED;
    return parse(value->text(), nullptr);
}

int ZVXmlDocument::LoadFile(const ZVXmlString* path) {
    if (!path) return ZV_XML_FAILED;
    // The empty text is only a placeholder: a path that is not null makes parse ignore it.
    return parse(std::u16string(), &path->text());
}

int ZVXmlDocument::parse(const std::u16string& value, const std::u16string* path) {
    // The old tree goes before the new parse starts, so a failed parse leaves Root null. Element
    // pointers taken earlier, including the rows a reader has found, are no longer valid.
    root_.reset();
    error_ = ZVXmlError{};
    ZVXmlDom dom;
    std::vector<ZVXmlError> errors;
    if (zvshrXmlParse(path ? nullptr : &value, path, &dom, &errors) < 0) {
        if (!errors.empty()) error_ = errors.front();
        return ZV_XML_PARSE_ERROR;
    }
    // The node tree dies with the local dom at the return, so what the document keeps must be a
    // full copy.
    root_ = copyTree(dom.root());
    return ZV_XML_OK;
}

// The count starts at 0, so until it is set plain rows are delivered without items.
int ZVXmlRowReader::SetColumnCount(int32_t count) {
    if (count < 0) return ZV_XML_FAILED;
    columnCount_ = count;
    return ZV_XML_OK;
}

namespace {

// Answers a pointer into the element, good while the tree lives; null means no such attribute,
// unlike an attribute with an empty value.
const std::u16string* attributeOf(const ZVXmlElement& element, std::u16string_view name) {
    for (const auto& [key, value] : element.attributes)
        if (key == name) return &value;
    return nullptr;
}

// Searches depth first, so the first marked element in document order wins. On entry path is the
// element's own path; on success it becomes that of the element found, such as "/a/b/c" from "/a",
// and otherwise it is unchanged.
const ZVXmlElement* findRowElement(const ZVXmlElement& element, std::u16string& path) {
    const std::u16string* band = attributeOf(element, kZvXmlBandItem);
    if (band && *band == u"detail") return &element;
    for (const auto& child : element.children) {
        std::u16string childPath = path + u"/" + child->name;
        if (const ZVXmlElement* found = findRowElement(*child, childPath)) {
            path = childPath;
            return found;
        }
    }
    return nullptr;
}

void collectItems(const ZVXmlElement& element, const std::u16string& path, std::vector<ZVXmlTemplateItem>& items) {
    for (const auto& [name, value] : element.attributes) {
        if (name == kZvXmlBandItem) continue;
        items.push_back({element.name, path.empty() ? u"@" + name : path + u"/@" + name, value, 0, 1});
    }
    // Only an element without child elements gives a text item; text standing beside child
    // elements is not listed. <name lang="x">Col</name> gives "name/@lang" with "x", then "name"
    // with "Col".
    if (element.children.empty()) {
        if (!path.empty()) items.push_back({element.name, path, element.text, 0, 0});
        return;
    }
    for (const auto& child : element.children)
        collectItems(*child, path.empty() ? child->name : path + u"/" + child->name, items);
}

// The elements at the slash-separated path below the element (a leading slash and the
// element's own name first for a path from the document element).
void elementsAt(const ZVXmlElement& element, std::u16string_view path, std::vector<const ZVXmlElement*>& out) {
    if (path.empty()) {
        out.push_back(&element);
        return;
    }
    size_t slash = path.find(u'/');
    std::u16string_view step = path.substr(0, slash);
    std::u16string_view rest = slash == std::u16string_view::npos ? std::u16string_view() : path.substr(slash + 1);
    // Every child of the step's name is followed, so a repeated element gives several results, in
    // document order.
    for (const auto& child : element.children)
        if (child->name == step) elementsAt(*child, rest, out);
}

// The text at an item's path below the row element; empty when the row has none.
std::u16string textAt(const ZVXmlElement& row, const ZVXmlTemplateItem& item) {
    std::u16string_view path = item.path;
    std::u16string_view attribute;
    if (item.kind == 1) {
        // In "price/@cur" the @ is at 6: the attribute is "cur" and the element path is the first
        // 5 characters, "price". In "@id" it is at 0, which leaves an empty path, the row element
        // itself.
        size_t at = path.rfind(u'@');
        attribute = path.substr(at + 1);
        path = at == 0 ? std::u16string_view() : path.substr(0, at - 1);
    }
    std::vector<const ZVXmlElement*> found;
    elementsAt(row, path, found);
    // Where the path matches several elements, the first one alone supplies the value, even if it
    // lacks the attribute and a later one has it.
    if (found.empty()) return {};
    if (item.kind != 1) return found[0]->text;
    const std::u16string* value = attributeOf(*found[0], attribute);
    return value ? *value : std::u16string();
}

}  // namespace

int ZVXmlRowReader::FillItems(std::vector<ZVXmlTemplateItem>& items) {
    const ZVXmlElement* root = document_ ? document_->Root() : nullptr;
    if (kind_ != ZV_XML_READER_TEMPLATE_ITEMS || !root) return ZV_XML_FAILED;
    std::u16string path = u"/" + root->name;
    const ZVXmlElement* row = findRowElement(*root, path);
    if (!row) return ZV_XML_FAILED;
    // The row element's item goes in first under the reserved name, with a path from the document
    // element; the items after it have paths relative to the row. A template without a row element
    // has failed before this, with nothing appended.
    items.push_back({kZvXmlBandItem, path, u"", 0, 0});
    for (const auto& [name, value] : row->attributes)
        if (name != kZvXmlBandItem) items.push_back({row->name, u"@" + name, value, 0, 1});
    for (const auto& child : row->children) collectItems(*child, child->name, items);
    return ZV_XML_OK;
}

int ZVXmlRowReader::UseItems(const std::vector<ZVXmlTemplateItem>* items) {
    if (kind_ != ZV_XML_READER_TEMPLATE_ROWS || !items) return ZV_XML_FAILED;
    template_ = items;
    rowsFound_ = false;
    return ZV_XML_OK;
}

int ZVXmlRowReader::NextRow(const ZVXmlItem** item) {
    if (item) *item = nullptr;
    const ZVXmlElement* root = document_ ? document_->Root() : nullptr;
    if (!root) return ZV_XML_END;
    // Item pointers given out for the previous row end here.
    items_.clear();
    current_ = 0;
    if (kind_ == ZV_XML_READER_TEMPLATE_ROWS) {
        if (!template_) return ZV_XML_END;
        if (!rowsFound_) {
            rowsFound_ = true;
            for (const ZVXmlTemplateItem& t : *template_) {
                if (t.elementName != kZvXmlBandItem) continue;
                // The path starts with the document element's name.
                std::u16string_view path = t.path;
                // "/data/row" becomes "data/row": "data" must be the document element's name and
                // "row" is searched below it. For "/data" alone the rest is empty, so the document
                // element is the single row. With another document element no rows are found.
                if (!path.empty() && path[0] == u'/') path.remove_prefix(1);
                size_t slash = path.find(u'/');
                if (path.substr(0, slash) == root->name)
                    elementsAt(*root, slash == std::u16string_view::npos ? u"" : path.substr(slash + 1), rows_);
                break;
            }
        }
        if (nextRow_ >= rows_.size()) return ZV_XML_END;
        const ZVXmlElement& row = *rows_[nextRow_++];
        for (const ZVXmlTemplateItem& t : *template_) {
            // Drops the row element (-1), duplicates (-2) and unmatched items (0), so just the
            // items tied to a report column are delivered.
            if (t.column < 1) continue;
            items_.push_back({uint16_t(t.column), textAt(row, t), items_.empty()});
        }
    } else {
        if (nextRow_ >= root->children.size()) return ZV_XML_END;
        const ZVXmlElement& row = *root->children[nextRow_++];
        for (const auto& child : row.children) {
            // Columns are numbered by position, so an empty child element still takes its number,
            // and children beyond the column count are ignored.
            if (int32_t(items_.size()) >= columnCount_) break;
            items_.push_back({uint16_t(items_.size() + 1), child->text, items_.empty()});
        }
    }
    // A row without items still answers ZV_XML_OK with a null item, so callers must tell the end
    // by ZV_XML_END and not by the null.
    if (item && !items_.empty()) *item = &items_[0];
    return ZV_XML_OK;
}

const ZVXmlItem* ZVXmlRowReader::NextItem() {
    // Adding to current_ rather than subtracting from the size keeps an empty row from wrapping
    // below zero. Setting current_ to the size makes further calls answer null until the next row.
    if (current_ + 1 >= items_.size()) {
        current_ = items_.size();
        return nullptr;
    }
    return &items_[++current_];
}

int ZVXmlService::CreateTrace(std::unique_ptr<ZVXmlTrace>* out) {
    if (!out) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlTrace>();
    return ZV_XML_OK;
}

int ZVXmlService::CreateDocument(std::unique_ptr<ZVXmlDocument>* out) {
    if (!out) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlDocument>();
    return ZV_XML_OK;
}

// The reader keeps the plain document pointer, so the document must outlive it. On a failure *out
// is left as it was.
int ZVXmlService::CreateReader(const ZVXmlDocument* document, int kind, std::unique_ptr<ZVXmlRowReader>* out) {
    if (!out || !document || kind < ZV_XML_READER_TEMPLATE_ITEMS || kind > ZV_XML_READER_TEMPLATE_ROWS)
        return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlRowReader>(document, kind);
    return ZV_XML_OK;
}

int ZVXmlService::CreateDom(std::unique_ptr<ZVXmlDom>* out) {
    if (!out) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlDom>();
    return ZV_XML_OK;
}

int ZVXmlService::IsEncodingSupported(const ZVXmlString* encoding, int* supported) {
    if (!encoding || !supported) return ZV_XML_FAILED;
    *supported = zvshrXmlEncodingSupported(encoding->text()) ? 1 : 0;
    return ZV_XML_OK;
}

int ZVXmlService::WriteTextFile(const ZVXmlString* text, const ZVXmlString* path, const ZVXmlString* encoding) {
    if (!text || !path) return ZV_XML_FAILED;
    // Without an encoding the file is written as UTF-8.
    return zvshrXmlWriteTextFile(text->text(), path->text(), encoding ? encoding->text() : u"UTF-8");
}

int ZVXmlService::SetLocale(int, const ZVXmlString*) { return ZV_XML_OK; }

int zvshrXmlServiceCreate(std::unique_ptr<ZVXmlService>* out) {
    // The parser is tried here, so a caller learns that it is missing when making the service
    // rather than at the first parse.
    if (!out || !zvshrXmlParserLoads()) return ZV_XML_FAILED;
    *out = std::make_unique<ZVXmlService>();
    return ZV_XML_OK;
}

namespace {
// One sink for the whole process, held without a lock, so it should be set before other threads
// report errors.
ZVXmlErrorSink errorSink = nullptr;
}  // namespace

void zvshrXmlSetErrorSink(ZVXmlErrorSink sink) { errorSink = sink; }
bool zvshrXmlErrorChannelActive() { return errorSink != nullptr; }

void zvshrXmlReportError(const char16_t* title, const char16_t* text) {
    // The sink gets empty texts in place of null ones, and with no sink set the error is dropped.
    if (errorSink) errorSink(title ? title : u"", text ? text : u"");
}
