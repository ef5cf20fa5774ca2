/*
 * The XML export template items (see template_items.h).
 */
#include "xml/template_items.h"

#include "expr/attr_value.h"
#include "expr/expr_node.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "xml/name_table.h"
#include "xml/nested_export.h"
#include "xml/value_formats.h"
#include "xml/xml_adapter.h"

namespace {

// An attribute node of the name holding the text.
HRESULT attributeWithText(TFXML* document, std::u16string_view name, std::u16string_view text, ZVXmlNode** out) {
    *out = nullptr;
    // *out stays null until the text has been added, so a failure in either call never hands the
    // caller a half-filled attribute.
    ZVXmlNode* attribute = nullptr;
    HRESULT hr = document->CreateAttribute(name, &attribute);
    if (FAILED(hr)) return hr;
    hr = document->AppendText(attribute, text);
    if (FAILED(hr)) return hr;
    *out = attribute;
    return S_OK;
}

// Kinds whose value belongs to a row. TakeValue steps row_ for these only; an object of another
// kind is read with the same row at each write unless a cursor says otherwise.
bool movesWithRows(const TFObjectRecord* object) {
    return object->kind == TF_OBJ_COLUMN || object->kind == TF_OBJ_COMPUTE || object->kind == TF_OBJ_TABLEBLOB ||
           object->kind == TF_OBJ_REPORT;
}

}  // namespace

TFXMLElementItem::~TFXMLElementItem() {
    // Deleting a child element runs this destructor in turn, so deleting the top element frees the
    // whole tree below it.
    tfXmlDeleteItemList(children_);
    tfXmlDeleteItemList(attributes_);
}

HRESULT TFXMLElementItem::Write(TFXML* document, ZVXmlNode*, int32_t*, ZVXmlNode** out) {
    return document->CreateElement(name_, out);
}

HRESULT TFXMLAttributeItem::Write(TFXML* document, ZVXmlNode*, int32_t*, ZVXmlNode** out) {
    return attributeWithText(document, name_, value_, out);
}

HRESULT TFXMLCDATASectionItem::Write(TFXML* document, ZVXmlNode*, int32_t*, ZVXmlNode** out) {
    return document->CreateCDATASection(text_, out);
}

HRESULT TFXMLProcessingInstructionItem::Write(TFXML* document, ZVXmlNode*, int32_t*, ZVXmlNode** out) {
    return document->CreateProcessingInstruction(target_, data_, out);
}

HRESULT TFXMLCommentItem::Write(TFXML* document, ZVXmlNode*, int32_t*, ZVXmlNode** out) {
    return document->CreateComment(text_, out);
}

// Rows count from 1 here and from 0 in the value functions. Without a cursor the first write reads
// row 0 and leaves row_ at 2; with a cursor of 5 it reads row 4 and leaves row_ at 6. The cursor
// itself is not changed.
std::u16string TFXMLTFControlItem::TakeValue(TFXML* document, ZVXmlNode* parent, int32_t* cursor) {
    if (cursor) row_ = *cursor;
    const int32_t row = row_;
    if (movesWithRows(object_)) ++row_;
    // A nested report puts its nodes straight under the parent, so there is no text to give back
    // and Write goes on to make a text node from an empty string.
    if (object_->kind == TF_OBJ_REPORT) {
        tfXmlWriteNestedReport(record_, object_, row - 1, parentContext_, document, parent);
        return {};
    }
    return tfXmlObjectValue(record_, object_, row - 1, schema_);
}

HRESULT TFXMLTFControlItem::Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) {
    const std::u16string value = TakeValue(document, parent, cursor);
    return document->CreateTextNode(value, out);
}

HRESULT TFXMLTFAttributeItem::Write(TFXML* document, ZVXmlNode*, int32_t* cursor, ZVXmlNode** out) {
    const std::u16string value = TakeValue(document, nullptr, cursor);
    return attributeWithText(document, name_, value, out);
}

TFXMLTFExprTextItem::TFXMLTFExprTextItem(TFReportRecord* record, std::u16string_view text, bool schema)
    : record_(record), text_(text), schema_(schema) {
    // An empty text or one that fails to compile leaves expression_ null, which TakeValue takes as
    // the sign to give the text itself.
    if (!text_.empty()) expression_ = tfCompileReportExprQuietly(record, text_.c_str(), TF_ATTR_ANY);
}

TFXMLTFExprTextItem::~TFXMLTFExprTextItem() {
    // The expression is freed on the record's heap, so the record must outlive the item.
    if (expression_) tfFreeExpr(record_->heap, expression_);
}

std::u16string TFXMLTFExprTextItem::TakeValue(int32_t* cursor) {
    if (cursor) row_ = *cursor;
    if (!expression_) return text_;
    // The post-increment passes the current row less one and then moves on: row_ 1 reads row 0 and
    // becomes 2.
    return tfXmlExpressionValue(record_, expression_, row_++ - 1, schema_);
}

HRESULT TFXMLTFExprTextItem::Write(TFXML* document, ZVXmlNode*, int32_t* cursor, ZVXmlNode** out) {
    return document->CreateTextNode(TakeValue(cursor), out);
}

HRESULT TFXMLTFExprAttributeItem::Write(TFXML* document, ZVXmlNode*, int32_t* cursor, ZVXmlNode** out) {
    return attributeWithText(document, name_, TakeValue(cursor), out);
}

HRESULT TFXMLTFExprCDATASectionItem::Write(TFXML* document, ZVXmlNode*, int32_t* cursor, ZVXmlNode** out) {
    return document->CreateCDATASection(TakeValue(cursor), out);
}

HRESULT tfXmlWriteElementAttributes(TFXML* document, TFXMLElementItem* item, ZVXmlNode* node, bool empty,
                                    int32_t* cursor) {
    HRESULT first = S_OK;
    TFPtrListIter<TFXMLItem> each(item->attributes());
    for (TFXMLItem* a = each.First(); a; a = each.Next()) {
        ZVXmlNode* attribute = nullptr;
        // All attribute items get the same cursor, so they read the same row. A failed one is left
        // off the node and the loop goes on with the rest.
        HRESULT hr = a->Write(document, node, cursor, &attribute);
        if (SUCCEEDED(hr)) hr = document->SetAttributeNode(node, attribute);
        if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
    // With more than one child item the element may have other content, so one empty value does
    // not make it nil.
    if (item->nillable && empty && item->children().Count() == 1) {
        HRESULT hr = document->SetAttribute(node, TFXmlNameTable::Build().nil, u"true");
        if (FAILED(hr) && SUCCEEDED(first)) first = hr;
    }
    return first;
}

void tfXmlDeleteItemList(TFXMLItemList& list) {
    while (TFXMLItem* item = list.RemoveHead()) delete item;
}

bool tfXmlSplitAtTab(std::u16string_view text, std::u16string* before, std::u16string* after) {
    // The mark is the two characters tilde and t, hence the step of 2. Only the first one splits:
    // "a~tb~tc" gives "a" and "b~tc".
    const size_t at = text.find(u"~t");
    if (at == std::u16string_view::npos) {
        *before = text;
        after->clear();
        return false;
    }
    *before = text.substr(0, at);
    *after = text.substr(at + 2);
    return true;
}

bool tfXmlIsEmptyControlNode(const TFXMLItem* item, const ZVXmlNode* node) {
    // The kinds are compared exactly, so the attribute and CDATA items derived from the value
    // items do not count. A null node, as after a failed write, counts as empty.
    if (!item || (item->Kind() != TF_XML_ITEM_CONTROL && item->Kind() != TF_XML_ITEM_EXPR_TEXT)) return false;
    return !node || node->value.empty();
}
