/*
 * The items an XML export template is compiled into: each stands for one node of
 * the output, a fixed element, attribute, CDATA section, processing instruction or
 * comment, or a value bound to the report (a layout object's value, or an
 * expression's). A parser asks each item, row by row, to make its node in the output
 * document; the caller places the node. Element items keep their attribute and child
 * items in document order and own them.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com.h"
#include "xml/ptr_list.h"

class TFXML;
struct TFAttrValue;
struct TFObjectRecord;
struct TFReportRecord;
struct TFXMLExportContext;
struct ZVXmlNode;

enum : int32_t {
    TF_XML_ITEM_ELEMENT = 1,
    TF_XML_ITEM_ATTRIBUTE = 2,
    TF_XML_ITEM_CDATA = 4,
    TF_XML_ITEM_PI = 7,
    TF_XML_ITEM_COMMENT = 8,
    TF_XML_ITEM_CONTROL = 100,
    TF_XML_ITEM_CONTROL_ATTRIBUTE = 101,
    TF_XML_ITEM_EXPR_TEXT = 102,
    TF_XML_ITEM_EXPR_ATTRIBUTE = 103,
    TF_XML_ITEM_EXPR_CDATA = 104,
    TF_XML_ITEM_GROUP_DETAIL = 105,
};

class TFXMLItem {
public:
    virtual ~TFXMLItem() = default;
    virtual int32_t Kind() const = 0;
    // Makes the item's node in the document for its row, or for the row the cursor
    // gives (from 1); the caller places the node. A failed service call is answered,
    // *out then null.
    virtual HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) = 0;
};

using TFXMLItemList = TFPtrList<TFXMLItem>;

class TFXMLElementItem : public TFXMLItem {
public:
    explicit TFXMLElementItem(std::u16string_view name) : name_(name) {}
    ~TFXMLElementItem() override;
    int32_t Kind() const override { return TF_XML_ITEM_ELEMENT; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;
    TFXMLItemList& attributes() { return attributes_; }
    TFXMLItemList& children() { return children_; }
    const std::u16string& name() const { return name_; }
    // Set when the element's one value may be null: it then carries xsi:nil="true".
    bool nillable = false;

private:
    TFXMLItemList attributes_;
    TFXMLItemList children_;
    std::u16string name_;
};

class TFXMLGroupElementItem : public TFXMLElementItem {
public:
    using TFXMLElementItem::TFXMLElementItem;
    // Set on the recorded header element that holds the marked element.
    bool holdsDetail = false;
};

class TFXMLAttributeItem : public TFXMLItem {
public:
    TFXMLAttributeItem(std::u16string_view name, std::u16string_view value) : name_(name), value_(value) {}
    int32_t Kind() const override { return TF_XML_ITEM_ATTRIBUTE; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string name_, value_;
};

class TFXMLCDATASectionItem : public TFXMLItem {
public:
    explicit TFXMLCDATASectionItem(std::u16string_view text) : text_(text) {}
    int32_t Kind() const override { return TF_XML_ITEM_CDATA; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string text_;
};

class TFXMLProcessingInstructionItem : public TFXMLItem {
public:
    TFXMLProcessingInstructionItem(std::u16string_view target, std::u16string_view data) : target_(target), data_(data) {}
    int32_t Kind() const override { return TF_XML_ITEM_PI; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string target_, data_;
};

class TFXMLCommentItem : public TFXMLItem {
public:
    explicit TFXMLCommentItem(std::u16string_view text) : text_(text) {}
    int32_t Kind() const override { return TF_XML_ITEM_COMMENT; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string text_;
};

// A layout object's value as a text node. Objects that stand for a row's value
// (columns, computed fields, table blobs, nested reports) move on one row a write.
class TFXMLTFControlItem : public TFXMLItem {
public:
    TFXMLTFControlItem(TFReportRecord* record, TFObjectRecord* object, bool schema)
        : record_(record), object_(object), schema_(schema) {}
    int32_t Kind() const override { return TF_XML_ITEM_CONTROL; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;
    // A nested report's items write under the parent context's document.
    void SetParentContext(TFXMLExportContext* context) { parentContext_ = context; }
    TFObjectRecord* object() const { return object_; }

protected:
    // The value for the item's row, which then moves on for a row's value.
    std::u16string TakeValue(TFXML* document, ZVXmlNode* parent, int32_t* cursor);

    TFReportRecord* record_;
    TFObjectRecord* object_;
    int32_t row_ = 1;
    bool schema_;
    TFXMLExportContext* parentContext_ = nullptr;
};

class TFXMLTFAttributeItem : public TFXMLTFControlItem {
public:
    TFXMLTFAttributeItem(TFReportRecord* record, TFObjectRecord* object, std::u16string_view name)
        : TFXMLTFControlItem(record, object, false), name_(name) {}
    int32_t Kind() const override { return TF_XML_ITEM_CONTROL_ATTRIBUTE; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string name_;
};

// An expression's value as a text node; a text that does not compile is written as
// it stands. The item moves on one row a write.
class TFXMLTFExprTextItem : public TFXMLItem {
public:
    TFXMLTFExprTextItem(TFReportRecord* record, std::u16string_view text, bool schema);
    ~TFXMLTFExprTextItem() override;
    int32_t Kind() const override { return TF_XML_ITEM_EXPR_TEXT; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;
    const std::u16string& text() const { return text_; }

protected:
    std::u16string TakeValue(int32_t* cursor);

    TFReportRecord* record_;
    TFAttrValue* expression_ = nullptr;
    std::u16string text_;
    int32_t row_ = 1;
    bool schema_;
};

class TFXMLTFExprAttributeItem : public TFXMLTFExprTextItem {
public:
    TFXMLTFExprAttributeItem(TFReportRecord* record, std::u16string_view name, std::u16string_view text)
        : TFXMLTFExprTextItem(record, text, false), name_(name) {}
    int32_t Kind() const override { return TF_XML_ITEM_EXPR_ATTRIBUTE; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    std::u16string name_;
};

class TFXMLTFExprCDATASectionItem : public TFXMLTFExprTextItem {
public:
    TFXMLTFExprCDATASectionItem(TFReportRecord* record, std::u16string_view text)
        : TFXMLTFExprTextItem(record, text, false) {}
    int32_t Kind() const override { return TF_XML_ITEM_EXPR_CDATA; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;
};

// Writes the element item's attribute items for the row and attaches them to its
// node; then xsi:nil="true" when the item is nillable, has one child item and that
// value was empty. The first failed write is answered.
HRESULT tfXmlWriteElementAttributes(TFXML* document, TFXMLElementItem* item, ZVXmlNode* node, bool empty,
                                    int32_t* cursor);
// Deletes every item of the list and empties it.
void tfXmlDeleteItemList(TFXMLItemList& list);
// The text before and after the first "~t"; false (all of it before) without one.
bool tfXmlSplitAtTab(std::u16string_view text, std::u16string* before, std::u16string* after);
// Whether the item is a value item (kinds 100, 102) whose node has no value.
bool tfXmlIsEmptyControlNode(const TFXMLItem* item, const ZVXmlNode* node);
