/*
 * The group template parser (see group_template_parser.h).
 */
#include "xml/group_template_parser.h"

#include "model/object_record.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/group_breaks.h"
#include "rows/table_rows.h"
#include "xml/name_table.h"
#include "xml/xml_adapter.h"

// Renders a template whose repeating part is marked by band attributes, restarting the header
// whenever an outermost group begins. The first pass copies the header straight to the output and
// records it as items under groupRoot_; at the first marked element it compiles the rest of that
// level into detail_ and renders the rows. Markers found inside the detail become nested detail
// items with rising levels. One row cursor, 1-based, passes through all items: each leaves it on
// the last row it used, and the loops continue one row further.
TFXMLTFGroupTemplateParser::TFXMLTFGroupTemplateParser(TFXMLExportContext* context)
    : TFXMLTFTemplateParser(context), groupRoot_(context->dataRootName), detail_(context->dataRootName) {
    TFTableRows* store = record_->table ? tfTableRowsOf(record_) : nullptr;
    if (store && store->primary) breaks_ = std::make_unique<TFGroupBreaks>(record_, store->primary, record_->groupCount);
}

// Defined here, where TFGroupBreaks is a complete type, as deleting breaks_ requires.
TFXMLTFGroupTemplateParser::~TFXMLTFGroupTemplateParser() = default;

// Rows count from 1 here and from 0 in the breaks. Without row data the answer is -1, which
// callers treat as no group start.
int32_t TFXMLTFGroupTemplateParser::StartLevel(int32_t row) { return breaks_ ? breaks_->StartLevel(row - 1) : -1; }

bool TFXMLTFGroupTemplateParser::IsMarker(const ZVXmlNode* a) const {
    // An element in taken_ has had its marker used, so it counts as unmarked from then on.
    return tfIsBandMarkerAttribute(a->name, ZVXmlDom::AttributeValue(a)) && !taken_.count(a->parent);
}

bool TFXMLTFGroupTemplateParser::HasOpenMarker(const ZVXmlNode* element) const {
    for (const ZVXmlNode* a : element->attributes)
        if (IsMarker(a)) return true;
    return false;
}

void TFXMLTFGroupTemplateParser::CopyRootContent(TFXML*, ZVXmlNode* templateRoot) {
    // The root is remembered because each later outermost group is written below it again.
    outputRoot_ = insertion_;
    CopyHeaderContent(&groupRoot_, templateRoot, insertion_);
}

// Returns false once the marked element is met at this level, since its later siblings then belong
// to the detail. Each node is both written and recorded, so RenderHeaderChildren can repeat the
// header for later groups.
bool TFXMLTFGroupTemplateParser::CopyHeaderContent(TFXMLGroupElementItem* group, ZVXmlNode* templateElement,
                                                   ZVXmlNode* out) {
    const auto& names = TFXmlNameTable::Build();
    for (ZVXmlNode* k = templateElement->firstChild; k; k = k->next) {
        switch (k->type) {
        case ZV_XML_NODE_ELEMENT: {
            const std::u16string name = QualifiedName(k->name);
            ZVXmlNode* e = nullptr;
            Check(output_->CreateElement(name, &e));
            if (!e) break;
            Append(out, e);
            auto* h = new TFXMLGroupElementItem(name);
            group->children().Append(h);
            // Determined before the attributes are walked, and the element enters taken_ only
            // afterwards; marking it earlier would make the loop bind the marker as an ordinary
            // attribute.
            const bool marked = HasOpenMarker(k);
            for (ZVXmlNode* a : k->attributes) {
                if (IsMarker(a)) continue;
                TFXMLItem* kept = nullptr;
                BindAttribute(e, a->name, ZVXmlDom::AttributeValue(a), &kept);
                if (kept) h->attributes().Append(kept);
            }
            if (marked) {
                taken_.insert(k);
                CompileGroupItems(&detail_, templateElement, k);
                // The marked element was output and recorded as if it were header, so both copies
                // are withdrawn. RemoveTail yields h, because nothing else was added to this
                // group's children since; h must not be used after this.
                output_->dom()->RemoveChild(out, e);
                delete group->children().RemoveTail();
                group->holdsDetail = true;
                // With no rows the header already written stays, without any detail.
                if (RowCount() > 0) RenderGroupRows(out);
                return false;
            }
            // After the marked element the outer walks go on copying once.
            CopyHeaderContent(h, k, e);
            break;
        }
        case ZV_XML_NODE_TEXT: {
            TFXMLItem* item = ValueItem(k->value);
            group->children().Append(item);
            ZVXmlNode* node = nullptr;
            Check(item->Write(output_, out, nullptr, &node));
            Append(out, node);
            // The nil attribute goes on the enclosing element, and only when the value came out
            // missing or empty.
            if (AcceptsNulls(k->value)) {
                group->nillable = true;
                if (!node || node->value.empty()) Check(output_->SetAttribute(out, names.nil, u"true"));
            }
            break;
        }
        case ZV_XML_NODE_CDATA: {
            std::u16string before, after;
            TFXMLItem* item = nullptr;
            // With a tab in the section, the part after it is the expression; otherwise the whole
            // section is constant.
            if (tfXmlSplitAtTab(k->value, &before, &after)) item = new TFXMLTFExprCDATASectionItem(record_, after);
            else item = new TFXMLCDATASectionItem(k->value);
            group->children().Append(item);
            ZVXmlNode* node = nullptr;
            Check(item->Write(output_, nullptr, nullptr, &node));
            Append(out, node);
            break;
        }
        case ZV_XML_NODE_PI:
        case ZV_XML_NODE_COMMENT: {
            TFXMLItem* item = k->type == ZV_XML_NODE_PI
                                  ? static_cast<TFXMLItem*>(new TFXMLProcessingInstructionItem(k->name, k->value))
                                  : new TFXMLCommentItem(k->value);
            group->children().Append(item);
            ZVXmlNode* node = nullptr;
            Check(item->Write(output_, nullptr, nullptr, &node));
            Append(out, node);
            break;
        }
        default: break;
        }
    }
    return true;
}

void TFXMLTFGroupTemplateParser::CompileGroupItems(TFXMLElementItem* parent, ZVXmlNode* templateElement,
                                                   ZVXmlNode* start) {
    // A null start takes all children; otherwise the siblings before start are skipped, as they
    // were handled by the caller.
    bool started = start == nullptr;
    for (ZVXmlNode* k = templateElement->firstChild; k; k = k->next) {
        started = started || k == start;
        if (!started) continue;
        if (k->type != ZV_XML_NODE_ELEMENT) {
            CompileOne(parent, k);
            continue;
        }
        if (HasOpenMarker(k)) {
            // The recursion below starts again at this same element, so without this entry it
            // would find the marker again and never end.
            taken_.insert(k);
            // Counted before the recursion, so a marker inside this one gets a higher level.
            const int32_t level = ++markerCount_;
            auto content = std::make_unique<TFXMLElementItem>(k->name);
            CompileGroupItems(content.get(), templateElement, k);
            parent->children().Append(new TFXMLGroupDetailItem(this, std::move(content), level));
            // This element and its later siblings are now inside the detail item; going on would
            // compile them twice.
            return;
        }
        auto* item = new TFXMLElementItem(QualifiedName(k->name));
        parent->children().Append(item);
        CompileAttributes(item, k, true);
        CompileGroupItems(item, k, nullptr);
    }
}

void TFXMLTFGroupTemplateParser::RenderHeaderChildren(TFXMLElementItem* element, ZVXmlNode* node, int32_t* cursor) {
    // Children may advance the cursor, so the element's attributes are written from the row it
    // started on.
    int32_t noted = *cursor;
    bool empty = false;
    const bool single = element->children().Count() == 1;
    TFPtrListIter<TFXMLItem> each(element->children());
    for (TFXMLItem* j = each.First(); j; j = each.Next()) {
        ZVXmlNode* child = nullptr;
        Check(j->Write(output_, node, cursor, &child));
        if (child && j->Kind() == TF_XML_ITEM_ELEMENT) {
            // The cast holds because elements in the header tree are created only by
            // CopyHeaderContent, as group element items.
            auto* recorded = static_cast<TFXMLGroupElementItem*>(j);
            if (recorded->holdsDetail) insertionPoint_ = child;
            RenderHeaderChildren(recorded, child, cursor);
        }
        if (single) empty = tfXmlIsEmptyControlNode(j, child);
        Append(node, child);
    }
    // The output root is reused rather than created again, so its attributes are not written here.
    if (element != &groupRoot_) Check(tfXmlWriteElementAttributes(output_, element, node, empty, &noted));
}

void TFXMLTFGroupTemplateParser::RenderGroupRows(ZVXmlNode* output) {
    const int32_t rows = RowCount();
    ZVXmlNode* target = output;
    for (int32_t r = 1; r <= rows;) {
        int32_t cursor = r;
        // Row 1 is left out because CopyHeaderContent has already written the first header. With
        // five rows and an outermost group starting at row 4, rows 1 to 3 go below that header,
        // and a second one is written before row 4.
        if (r > 1 && StartLevel(r) == 0) {
            insertionPoint_ = groupRoot_.holdsDetail ? outputRoot_ : nullptr;
            RenderHeaderChildren(&groupRoot_, outputRoot_, &cursor);
            // Header items may have moved the cursor; the detail has to begin at the group's first
            // row.
            cursor = r;
            if (insertionPoint_) target = insertionPoint_;
            else if (groupRoot_.children().Count() > 0) target = outputRoot_;
        }
        TFPtrListIter<TFXMLItem> each(detail_.children());
        for (TFXMLItem* d = each.First(); d; d = each.Next()) {
            ZVXmlNode* node = nullptr;
            Check(d->Write(output_, target, &cursor, &node));
            if (node && d->Kind() == TF_XML_ITEM_ELEMENT) RenderChildren(static_cast<TFXMLElementItem*>(d), node, &cursor);
            Append(target, node);
        }
        r = cursor + 1;
    }
}

// Writes the rows of one group directly into parent and leaves out null, so the caller has no node
// to place. The cursor comes in on the group's first row.
HRESULT TFXMLGroupDetailItem::Write(TFXML* document, ZVXmlNode* parent, int32_t* cursor, ZVXmlNode** out) {
    *out = nullptr;
    const int32_t rows = parser_->RowCount();
    const int32_t start = *cursor;
    // An earlier item may have used up all rows, leaving the cursor at rows + 1.
    if (start > rows) return S_OK;
    for (int32_t r = start; r <= rows;) {
        // The first row is not tested, since it opens this group itself and would end it at once.
        if (r > start) {
            const int32_t level = parser_->StartLevel(r);
            // A start at the same or an outer level ends this item. With items at levels 1 and 2,
            // a start at 2 ends only the inner one, while a start at 1 ends both. The cursor then
            // steps back to the last row used, so the caller's + 1 lands on the new group.
            if (level >= 0 && level <= level_) {
                *cursor = r - 1;
                return S_OK;
            }
        }
        *cursor = r;
        TFPtrListIter<TFXMLItem> each(content_->children());
        for (TFXMLItem* k = each.First(); k; k = each.Next()) {
            ZVXmlNode* node = nullptr;
            parser_->Check(k->Write(document, parent, cursor, &node));
            if (node && k->Kind() == TF_XML_ITEM_ELEMENT)
                parser_->RenderChildren(static_cast<TFXMLElementItem*>(k), node, cursor);
            parser_->Append(parent, node);
        }
        // Nested detail items may have consumed several rows, so the loop continues from the
        // cursor and not from r.
        r = *cursor + 1;
    }
    *cursor = rows + 1;
    return S_OK;
}
