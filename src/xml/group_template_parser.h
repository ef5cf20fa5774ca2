/*
 * The XML export template parser of a report with groups (head groups on): the part
 * of the template written once is also recorded as items and written again, with
 * the values of the new group's first row, at every row where a group of the
 * outermost level begins; the rows of that group go into the new copy of the
 * element that holds the marked element. Inside the detail part every further band
 * marker opens a nested group level, whose content repeats from the current row
 * until a group of its level or an outer one begins.
 */
#pragma once
#include <memory>
#include <set>

#include "xml/template_parser.h"

class TFGroupBreaks;
class TFXMLTFGroupTemplateParser;

// The content of a nested group level, written row after row from the cursor's row
// until a group of level 0 to its level begins; it leaves the cursor at the last
// row it wrote and makes no node of its own.
class TFXMLGroupDetailItem : public TFXMLItem {
public:
    TFXMLGroupDetailItem(TFXMLTFGroupTemplateParser* parser, std::unique_ptr<TFXMLElementItem> content, int32_t level)
        : parser_(parser), content_(std::move(content)), level_(level) {}
    int32_t Kind() const override { return TF_XML_ITEM_GROUP_DETAIL; }
    HRESULT Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) override;

private:
    TFXMLTFGroupTemplateParser* parser_;
    std::unique_ptr<TFXMLElementItem> content_;
    int32_t level_;
};

class TFXMLTFGroupTemplateParser : public TFXMLTFTemplateParser {
public:
    explicit TFXMLTFGroupTemplateParser(TFXMLExportContext* context);
    ~TFXMLTFGroupTemplateParser() override;

private:
    friend class TFXMLGroupDetailItem;
    void CopyRootContent(TFXML* templateDocument, ZVXmlNode* templateRoot) override;
    bool AcceptsEastAsianEncodingsByName() const override { return false; }
    // Copies and records the part written once; false after the marked element.
    bool CopyHeaderContent(TFXMLGroupElementItem* group, ZVXmlNode* templateElement, ZVXmlNode* output);
    void CompileGroupItems(TFXMLElementItem* parent, ZVXmlNode* templateElement, ZVXmlNode* start);
    void RenderGroupRows(ZVXmlNode* output);
    // Writes the recorded items again under `parent` for the row.
    void RenderHeaderChildren(TFXMLElementItem* element, ZVXmlNode* node, int32_t* cursor);
    // The outermost group level that begins at the row (from 1), -1 for none.
    int32_t StartLevel(int32_t row);
    bool IsMarker(const ZVXmlNode* attribute) const;
    bool HasOpenMarker(const ZVXmlNode* element) const;

    TFXMLGroupElementItem groupRoot_;
    TFXMLElementItem detail_;
    ZVXmlNode* outputRoot_ = nullptr;
    ZVXmlNode* insertionPoint_ = nullptr;
    int32_t markerCount_ = 0;
    // The marked elements already taken: the template keeps its markers, so that
    // the metadata written afterwards sees the repeating elements.
    std::set<const ZVXmlNode*> taken_;
    std::unique_ptr<TFGroupBreaks> breaks_;
};
