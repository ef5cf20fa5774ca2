/*
 * The XML export template parser (see template_parser.h).
 */
#include "xml/template_parser.h"

#include "model/object_record.h"
#include "model/report_record.h"
#include "model/data_templates.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "web/reference_holders.h"
#include "xml/dtd_writer.h"
#include "xml/name_table.h"
#include "xml/schema_2001.h"
#include "xml/xml_adapter.h"
#include "xml/xml_encodings.h"

namespace {

constexpr uint16_t kNestedOnlyProcessing = 5;

// A missing entry and a missing item both come back as an empty string, so callers can build a
// string from the result or dereference it without a null test.
const char16_t* entryItem(CTF_ExportDataXMLTemplate* entry, TFXMLTemplateItem item) {
    return entry && entry->text(item) ? entry->text(item) : u"";
}

// Whether the encoding may be written: the default, one the service writes, or, when
// `byName`, one of the three the check lets pass by name.
bool encodingAccepted(TFXML* document, const std::u16string& encoding, bool byName) {
    if (encoding.empty()) return true;
    // The name is compared in the form that EncodingForm gives, not as it was spelled in the
    // template or the entry.
    TFHostStringRef held, form;
    held.Assign(encoding.c_str());
    held.EncodingForm(form);
    if (form.text() == kTfXmlDefaultEncoding) return true;
    int supported = 0;
    // A failed query counts as unsupported and falls through to the names below.
    if (SUCCEEDED(document->IsEncodingSupported(&form.text(), &supported)) && supported) return true;
    if (byName)
        for (auto name : {u"GB2312", u"BIG5", u"EUC-KR"})
            if (form.text() == name) return true;
    return false;
}

}  // namespace

TFXMLTFTemplateParser::TFXMLTFTemplateParser(TFXMLExportContext* context)
    : context_(context), record_(context->record) {
    TFXmlNameTable::Build();
    // The columns are needed for the null test in AcceptsNulls, which answers false before reading
    // them when there is no schema.
    if (schema()) columns_ = tfDescribeRetrieveColumns(record_);
}

TFXMLTFTemplateParser::~TFXMLTFTemplateParser() = default;

HRESULT TFXMLTFTemplateParser::Check(HRESULT hr) {
    // Only the first failure is kept; later ones do not overwrite it. The result is passed
    // through, so a call can be wrapped where it stands and the work goes on after a failure, with
    // Parse reporting it at the end.
    if (FAILED(hr) && SUCCEEDED(failure_)) {
        failure_ = hr;
        context_->failed = true;
    }
    return hr;
}

void TFXMLTFTemplateParser::Append(ZVXmlNode* parent, ZVXmlNode* child) {
    // Callers hand over whatever a Write or Create call left in the node, which is null after a
    // failure already noted by Check.
    if (!child) return;
    Check(output_->dom()->AppendChild(parent, child) < 0 ? E_FAIL : S_OK);
}

int32_t TFXMLTFTemplateParser::RowCount() const {
    // No rows are counted for this processing value even if the record has a table. The callers
    // take 0 as a detail part that renders nothing.
    if (record_->processing == kNestedOnlyProcessing || !record_->table) return 0;
    TFTableRows* store = tfTableRowsOf(record_);
    return store && store->primary ? int32_t(store->primary->rowCount()) : 0;
}

std::u16string TFXMLTFTemplateParser::QualifiedName(const std::u16string& name) const {
    // The prefix is used only when a namespace goes with it: prefix "p" and name "row" give
    // "p:row", but with an empty namespace the name stays "row".
    if (schema() && !context_->schemaNamespace.empty() && !context_->schemaPrefix.empty())
        return context_->schemaPrefix + u":" + name;
    return name;
}

HRESULT TFXMLTFTemplateParser::Parse(TFXML* templateDocument) {
    // No exception leaves this method; it is turned into a noted failure.
    try {
        HRESULT hr = ParseTop(templateDocument);
        if (FAILED(hr)) Check(hr);
    } catch (...) {
        Check(E_FAIL);
    }
    // The answer comes from failure_ and not from ParseTop, so a failure that was only noted by
    // Check deep in the walk still makes the parse fail. The first specific code stays in
    // failure_, while the caller gets E_FAIL.
    return FAILED(failure_) ? E_FAIL : S_OK;
}

HRESULT TFXMLTFTemplateParser::ParseTop(TFXML* templateDocument) {
    std::u16string version, encoding, standalone, doctypeName;
    ZVXmlNode* templateRoot = nullptr;
    templateDocument->GetDocumentElement(&templateRoot);
    ZVXmlNode* top = templateDocument->dom()->document();
    // An empty template succeeds without making an output document, so output_ stays null.
    if (!top->firstChild) return S_OK;
    CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(record_);
    const std::u16string publicId = entryItem(entry, TF_XMLT_PUBLICID);
    const std::u16string systemId = entryItem(entry, TF_XMLT_SYSTEMID);
    auto ensureOutput = [&](const std::u16string& pub, const std::u16string& sys) {
        // The output is made at the first node that needs it, from what the nodes before it have
        // filled in: version, encoding and standalone from the declaration, the name from the
        // doctype. Once output_ is set, later calls change nothing and their ids are not used.
        if (output_) return S_OK;
        return CreateOutputDocument(templateDocument, version, encoding, standalone, doctypeName, pub, sys);
    };
    for (ZVXmlNode* node = top->firstChild; node; node = node->next) {
        switch (node->type) {
        case ZV_XML_NODE_DECLARATION: {
            templateDocument->GetXmlDeclaration(node, &version, &encoding, &standalone);
            // The entry's encoding stands for the template's when it names one.
            if (entry && entry->text(TF_XMLT_ENCODING) && *entry->text(TF_XMLT_ENCODING))
                encoding = entry->text(TF_XMLT_ENCODING);
            // The check comes after the entry's encoding has replaced the template's, so it judges
            // the one that will be written. A refusal ends the parse.
            if (!encodingAccepted(templateDocument, encoding, AcceptsEastAsianEncodingsByName())) return E_FAIL;
            break;
        }
        case ZV_XML_NODE_DOCTYPE: {
            std::u16string unusedPublic, unusedSystem, unusedSubset;
            // Only the doctype's name is taken from the template; the public and system ids come
            // from the export template entry.
            templateDocument->GetDocumentType(node, &doctypeName, &unusedPublic, &unusedSystem, &unusedSubset);
            if (HRESULT hr = ensureOutput(publicId, systemId); FAILED(hr)) return hr;
            break;
        }
        case ZV_XML_NODE_PI:
        case ZV_XML_NODE_COMMENT: {
            if (HRESULT hr = ensureOutput(u"", u""); FAILED(hr)) return hr;
            ZVXmlNode* made = nullptr;
            if (node->type == ZV_XML_NODE_PI) Check(output_->CreateProcessingInstruction(node->name, node->value, &made));
            else Check(output_->CreateComment(node->value, &made));
            if (!made) break;
            // Top-level nodes stand before the output's root element.
            ZVXmlNode* before = insertion_;
            while (documentNode_ && before && before->parent != documentNode_) before = before->parent;
            if (documentNode_) Check(output_->dom()->InsertBefore(documentNode_, made, before) < 0 ? E_FAIL : S_OK);
            else Append(insertion_, made);
            break;
        }
        case ZV_XML_NODE_ELEMENT: {
            if (HRESULT hr = ensureOutput(u"", u""); FAILED(hr)) return hr;
            // Still null when the data element of an inline schema could not be made, because
            // CreateOutputDocument answers S_OK as long as there is a root.
            if (!insertion_) return E_FAIL;
            // The root element itself was made by CreateOutputDocument, so only its attributes and
            // content are left to do. In a nested report no element is made for the root, and
            // these attributes land on the parent's node.
            for (ZVXmlNode* a : node->attributes) BindAttribute(insertion_, a->name, ZVXmlDom::AttributeValue(a), nullptr);
            CopyRootContent(templateDocument, node);
            break;
        }
        default: break;
        }
    }
    return S_OK;
}

void TFXMLTFTemplateParser::CopyRootContent(TFXML* templateDocument, ZVXmlNode* templateRoot) {
    CopyTemplateContent(templateDocument, templateRoot, insertion_);
}

HRESULT TFXMLTFTemplateParser::CreateOutputDocument(TFXML* templateDocument, const std::u16string& version,
                                                    const std::u16string& encoding, const std::u16string& givenStandalone,
                                                    const std::u16string& givenDoctype, const std::u16string& publicId,
                                                    const std::u16string& systemId) {
    // Sets the three things the rest of the parse relies on: output_, the document written to;
    // insertion_, the element that takes the template root's content; and documentNode_, the
    // document node, null for a nested report.
    context_->outputEncoding = encoding;
    ZVXmlNode* templateRoot = nullptr;
    templateDocument->GetDocumentElement(&templateRoot);
    if (!templateRoot) return E_FAIL;
    const std::u16string& rootName = templateRoot->name;
    // A nested report writes into a document that already exists, so it makes no root, doctype or
    // declaration and drops its own metadata. It fails if the context lacks a document or a parent
    // node.
    if (context_->parent) {
        output_ = context_->document();
        context_->metadataType = TF_XML_METADATA_NONE;
        insertion_ = context_->parentNode;
        documentNode_ = nullptr;
        return output_ && insertion_ ? S_OK : E_FAIL;
    }
    // The context owns the new document; output_ only points to it.
    context_->SetDocument(std::make_unique<TFXML>());
    output_ = context_->document();
    const std::u16string doctype = givenDoctype.empty() ? rootName : givenDoctype;
    std::u16string standalone = givenStandalone;
    ZVXmlNode* root = nullptr;
    const bool prefixed = !context_->schemaNamespace.empty() && !context_->schemaPrefix.empty();
    const bool ownFile = context_->metadataPlacement == TF_XML_METADATA_OWN_FILE;
    switch (context_->metadataType) {
    case TF_XML_METADATA_DTD:
        // A DTD that is not in its own file makes the document standalone, whatever the template
        // declared.
        if (!ownFile) standalone = u"yes";
        // With the DTD in its own file and no system id given, the schema location serves as the
        // system id, so the doctype refers to that file.
        Check(output_->CreateDocument(u"", rootName, doctype, publicId,
                                      ownFile && systemId.empty() ? context_->schemaLocation : systemId, &root));
        insertion_ = root;
        break;
    case TF_XML_METADATA_SCHEMA:
        if (ownFile) {
            const std::u16string name = prefixed ? context_->schemaPrefix + u":" + rootName : rootName;
            Check(output_->CreateDocument(prefixed ? context_->schemaPrefix : u"", name, name, publicId, systemId, &root));
            auto writer = std::make_unique<TFXMLSchema2001>(record_, context_);
            writer->SetNamespace(context_->schemaPrefix, context_->schemaNamespace);
            // The location must be set while the local pointer still holds the writer, since the
            // move below hands it to the context.
            if (root) writer->SetSchemaLocation(output_, root, context_->schemaLocation);
            context_->SetMetadataWriter(std::move(writer));
            insertion_ = root;
        } else {
            // Here the document's root is a wrapper with the schema's root name, and the
            // template's root becomes a data element beneath it. Content goes into that data
            // element, not into the root.
            Check(output_->CreateDocument(u"", context_->schemaRootName, context_->schemaRootName, publicId, systemId,
                                          &root));
            ZVXmlNode* data = nullptr;
            Check(output_->CreateElement(prefixed ? context_->schemaPrefix + u":" + rootName : rootName, &data));
            if (root && data) {
                Append(root, data);
                Check(output_->SetAttribute(data, u"xmlns:xsi", TFXmlNameTable::Build().instanceNamespace));
                // The namespace is declared even without a prefix, whereas the element name takes
                // the prefix only when both are set.
                if (!context_->schemaNamespace.empty())
                    Check(output_->SetAttribute(data, tfXmlQualifiedName(u"xmlns", context_->schemaPrefix),
                                                context_->schemaNamespace));
            }
            insertion_ = data;
        }
        break;
    default:
        Check(output_->CreateDocument(u"", rootName, doctype, publicId, systemId, &root));
        insertion_ = root;
        break;
    }
    if (!root) return E_FAIL;
    documentNode_ = root->parent;
    // Taken before the declaration goes in, so it is the node that stood directly before the root
    // when the document was created. The declaration is placed in front of it.
    ZVXmlNode* doctypeNode = root->previous;
    // The test uses the template's own standalone value, so the "yes" set for an inline DTD does
    // not bring in a declaration by itself. When one is written, a missing version becomes 1.0.
    if (!version.empty() || !encoding.empty() || !givenStandalone.empty()) {
        ZVXmlNode* declaration = nullptr;
        Check(output_->CreateXmlDeclaration(version.empty() ? u"1.0" : version, context_->outputEncoding, standalone,
                                            &declaration));
        if (declaration) Check(output_->dom()->InsertBefore(documentNode_, declaration, doctypeNode) < 0 ? E_FAIL : S_OK);
    }
    CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(record_);
    // CreateDocument is given a doctype name in every case. The doctype is taken out again when
    // nothing calls for it: no DTD metadata, no doctype in the template, no ids and no internal
    // subset in the entry.
    if (context_->metadataType != TF_XML_METADATA_DTD && givenDoctype.empty() && publicId.empty() && systemId.empty() &&
        !*entryItem(entry, TF_XMLT_INTERNALSUBSET) && doctypeNode && doctypeNode->type == ZV_XML_NODE_DOCTYPE)
        output_->dom()->RemoveChild(documentNode_, doctypeNode);
    return S_OK;
}

TFXMLItem* TFXMLTFTemplateParser::ValueItem(const std::u16string& text) {
    // An object's name wins over an expression of the same text. A text that is neither is still
    // given to an expression item, which writes it unchanged. The caller owns the item.
    if (TFObjectRecord* object = tfFindObjectByXmlName(record_, text)) {
        auto* item = new TFXMLTFControlItem(record_, object, schema());
        if (object->kind == TF_OBJ_REPORT) item->SetParentContext(context_);
        return item;
    }
    return new TFXMLTFExprTextItem(record_, text, schema());
}

bool TFXMLTFTemplateParser::AcceptsNulls(const std::u16string& text) {
    if (!schema()) return false;
    const TFColumnDescription* entry = nullptr;
    // The object is tried first, as in ValueItem, and then the text as a column name. A value
    // without a column description, such as fixed text, does not accept nulls.
    if (TFObjectRecord* object = tfFindObjectByXmlName(record_, text)) entry = tfColumnDescriptionOfObject(record_, columns_, object);
    else entry = tfColumnDescriptionByName(columns_, text);
    return entry && entry->nullability == kTfColumnAcceptsNulls;
}

void TFXMLTFTemplateParser::BindAttribute(ZVXmlNode* element, const std::u16string& name, const std::u16string& value,
                                          TFXMLItem** kept) {
    // A value that names an object is bound to it; one with "~t" is bound to the expression after
    // the mark, and the part before it is dropped; any other is copied as it stands and never
    // tried as an expression.
    if (kept) *kept = nullptr;
    TFXMLItem* item = nullptr;
    std::u16string before, after;
    if (TFObjectRecord* object = tfFindObjectByXmlName(record_, value)) item = new TFXMLTFAttributeItem(record_, object, name);
    else if (tfXmlSplitAtTab(value, &before, &after)) item = new TFXMLTFExprAttributeItem(record_, name, after);
    if (!item) {
        Check(output_->SetAttribute(element, name, value));
        if (kept) *kept = new TFXMLAttributeItem(name, value);
        return;
    }
    ZVXmlNode* attribute = nullptr;
    // No cursor is given, so a new item writes its first row. An item handed back through kept has
    // thus been written once, and a row's value goes on from row 2.
    if (SUCCEEDED(Check(item->Write(output_, nullptr, nullptr, &attribute))))
        Check(output_->SetAttributeNode(element, attribute));
    // The caller takes over the item even when its write failed; without kept it is freed here.
    if (kept) *kept = item;
    else delete item;
}

void TFXMLTFTemplateParser::CopyTemplateContent(TFXML* templateDocument, ZVXmlNode* templateElement, ZVXmlNode* out) {
    const auto& names = TFXmlNameTable::Build();
    // Content before the detail element is written straight to the output once, with first-row
    // values. From the detail element on, the siblings are compiled into items and written once
    // for each row.
    for (ZVXmlNode* k = templateElement->firstChild; k; k = k->next) {
        switch (k->type) {
        case ZV_XML_NODE_ELEMENT: {
            ZVXmlNode* e = nullptr;
            Check(output_->CreateElement(k->name, &e));
            if (!e) break;
            Append(out, e);
            bool detail = false;
            for (ZVXmlNode* a : k->attributes) {
                const std::u16string value = ZVXmlDom::AttributeValue(a);
                // Band markers steer the export and are kept out of the output. The group value
                // has no further effect here.
                if (a->name == names.bandMarker && (value == names.bandDetail || value == names.bandGroup)) {
                    detail = detail || value == names.bandDetail;
                    continue;
                }
                BindAttribute(e, a->name, value, nullptr);
            }
            if (!detail) {
                CopyTemplateContent(templateDocument, k, e);
                break;
            }
            // The detail part: this element and its following siblings, once a row.
            const int32_t rows = RowCount();
            // The part is only a container: RenderRows writes its children and never the part
            // itself, so its name does not appear. With no rows it stays empty, and neither the
            // detail element nor the siblings after it are written.
            auto part = std::make_unique<TFXMLElementItem>(context_->dataRootName);
            if (rows > 0) CompileItems(part.get(), templateElement, k);
            // This element was added before its attributes showed it to be the detail. It goes
            // away because each row makes its own copy from the items.
            output_->dom()->RemoveChild(out, e);
            if (rows > 0) RenderRows(part.get(), out);
            // The part is kept after rendering, even when it is empty, and details_ owns it.
            details_.push_back(std::move(part));
            // The siblings after this element were compiled into the part, so going on with the
            // loop would write them a second time.
            return;
        }
        case ZV_XML_NODE_TEXT: {
            std::unique_ptr<TFXMLItem> item(ValueItem(k->value));
            ZVXmlNode* node = nullptr;
            Check(item->Write(output_, out, nullptr, &node));
            Append(out, node);
            // The mark goes on the enclosing element. A text node that could not be made counts as
            // an empty value.
            if (AcceptsNulls(k->value) && (!node || node->value.empty())) Check(output_->SetAttribute(out, names.nil, u"true"));
            break;
        }
        case ZV_XML_NODE_CDATA: {
            std::u16string before, after;
            ZVXmlNode* node = nullptr;
            if (tfXmlSplitAtTab(k->value, &before, &after)) {
                TFXMLTFExprCDATASectionItem item(record_, after);
                Check(item.Write(output_, nullptr, nullptr, &node));
            } else {
                Check(output_->CreateCDATASection(k->value, &node));
            }
            Append(out, node);
            break;
        }
        case ZV_XML_NODE_PI: {
            ZVXmlNode* node = nullptr;
            Check(output_->CreateProcessingInstruction(k->name, k->value, &node));
            Append(out, node);
            break;
        }
        case ZV_XML_NODE_COMMENT: {
            ZVXmlNode* node = nullptr;
            Check(output_->CreateComment(k->value, &node));
            Append(out, node);
            break;
        }
        default: break;
        }
    }
}

void TFXMLTFTemplateParser::CompileItems(TFXMLElementItem* parent, ZVXmlNode* templateElement, ZVXmlNode* start) {
    // A null start compiles all the content. Otherwise the nodes before start are skipped, since
    // they have already been copied: with children A, B and C and start at B, items are made for B
    // and C.
    bool started = start == nullptr;
    for (ZVXmlNode* k = templateElement->firstChild; k; k = k->next) {
        started = started || k == start;
        if (!started) continue;
        if (k->type != ZV_XML_NODE_ELEMENT) {
            CompileOne(parent, k);
            continue;
        }
        auto* item = new TFXMLElementItem(QualifiedName(k->name));
        // The item joins the tree before it is filled, so the tree already owns it if compiling
        // its content throws.
        parent->children().Append(item);
        CompileItems(item, k, nullptr);
        CompileAttributes(item, k, false);
    }
}

void TFXMLTFTemplateParser::CompileOne(TFXMLElementItem* parent, ZVXmlNode* k) {
    switch (k->type) {
    case ZV_XML_NODE_TEXT:
        parent->children().Append(ValueItem(k->value));
        // The flag goes on the element holding the text. Whether nil is written is decided for
        // each row, in tfXmlWriteElementAttributes.
        if (AcceptsNulls(k->value)) parent->nillable = true;
        break;
    case ZV_XML_NODE_CDATA: {
        std::u16string before, after;
        if (tfXmlSplitAtTab(k->value, &before, &after))
            parent->children().Append(new TFXMLTFExprCDATASectionItem(record_, after));
        else
            parent->children().Append(new TFXMLCDATASectionItem(k->value));
        break;
    }
    case ZV_XML_NODE_PI: parent->children().Append(new TFXMLProcessingInstructionItem(k->name, k->value)); break;
    case ZV_XML_NODE_COMMENT: parent->children().Append(new TFXMLCommentItem(k->value)); break;
    default: break;
    }
}

void TFXMLTFTemplateParser::CompileAttributes(TFXMLElementItem* item, ZVXmlNode* templateElement, bool dropMarkers) {
    const auto& names = TFXmlNameTable::Build();
    for (ZVXmlNode* a : templateElement->attributes) {
        const std::u16string value = ZVXmlDom::AttributeValue(a);
        // The detail marker is left out in any case, other band markers only with dropMarkers. The
        // remaining values are sorted as in BindAttribute, but nothing is written yet, so the
        // items still stand at row 1.
        if (a->name == names.bandMarker && value == names.bandDetail) continue;
        if (dropMarkers && tfIsBandMarkerAttribute(a->name, value)) continue;
        std::u16string before, after;
        if (TFObjectRecord* object = tfFindObjectByXmlName(record_, value))
            item->attributes().Append(new TFXMLTFAttributeItem(record_, object, a->name));
        else if (tfXmlSplitAtTab(value, &before, &after))
            item->attributes().Append(new TFXMLTFExprAttributeItem(record_, a->name, after));
        else
            item->attributes().Append(new TFXMLAttributeItem(a->name, value));
    }
}

void TFXMLTFTemplateParser::RenderChildren(TFXMLElementItem* element, ZVXmlNode* node, int32_t* cursor) {
    // The attributes are written after the children but must show the same row. They get the
    // cursor's value from before the loop, so a child item that moves the cursor does not shift
    // them. With a null cursor each item goes by its own row.
    int32_t noted = cursor ? *cursor : 0;
    bool empty = false;
    const bool single = element->children().Count() == 1;
    TFPtrListIter<TFXMLItem> each(element->children());
    for (TFXMLItem* k = each.First(); k; k = each.Next()) {
        ZVXmlNode* child = nullptr;
        Check(k->Write(output_, node, cursor, &child));
        if (child && k->Kind() == TF_XML_ITEM_ELEMENT) RenderChildren(static_cast<TFXMLElementItem*>(k), child, cursor);
        // The value matters only for an only child, the one case in which the element can be
        // marked nil.
        if (single) empty = tfXmlIsEmptyControlNode(k, child);
        // Each child is placed before the next is written, because a nested report writes straight
        // under the node and would otherwise come ahead of its earlier siblings.
        Append(node, child);
    }
    Check(tfXmlWriteElementAttributes(output_, element, node, empty, cursor ? &noted : nullptr));
}

void TFXMLTFTemplateParser::RenderRows(TFXMLElementItem* detail, ZVXmlNode* out) {
    const int32_t rows = RowCount();
    // The row number is not passed on. Each bound item keeps its own row and moves one step a
    // pass, so with 3 rows a column reads rows 0, 1 and 2. This holds only if every item is
    // written exactly once a pass and the part is freshly compiled; a second run over the same
    // part would start at row 4.
    for (int32_t r = 1; r <= rows; ++r) {
        TFPtrListIter<TFXMLItem> each(detail->children());
        for (TFXMLItem* item = each.First(); item; item = each.Next()) {
            ZVXmlNode* node = nullptr;
            Check(item->Write(output_, out, nullptr, &node));
            if (node && item->Kind() == TF_XML_ITEM_ELEMENT)
                RenderChildren(static_cast<TFXMLElementItem*>(item), node, nullptr);
            Append(out, node);
        }
    }
}

HRESULT TFXMLTFTemplateParser::WriteMetadata(TFXML* templateDocument, TFXML* output, int external) {
    try {
        if (context_->metadataType == TF_XML_METADATA_SCHEMA) {
            // This takes the place of the writer that CreateOutputDocument set for a schema in its
            // own file.
            auto writer = std::make_unique<TFXMLSchema2001>(record_, context_);
            writer->SetNamespace(context_->schemaPrefix, context_->schemaNamespace);
            context_->SetMetadataWriter(std::move(writer));
        } else if (context_->metadataType == TF_XML_METADATA_DTD) {
            context_->SetMetadataWriter(std::make_unique<TFXMLDTD>(record_, context_));
        } else {
            return S_OK;
        }
        TFXMLSchema* writer = context_->metadataWriter();
        ZVXmlNode* root = nullptr;
        std::u16string text;
        HRESULT hr = writer->GetSchemaRoot(output, external, &root);
        // E_NOTIMPL from GetSchemaRoot is not a failure, and the writer is still asked to write.
        // Any other failure skips the write and is noted as E_FAIL.
        if (SUCCEEDED(hr) || hr == E_NOTIMPL) hr = writer->Write(templateDocument, output, root, external, &text);
        if (FAILED(hr)) return Check(E_FAIL);
        // Only the DTD's text is kept in the context; for a schema the text is dropped.
        if (context_->metadataType == TF_XML_METADATA_DTD) context_->dtdText = text;
        return S_OK;
    } catch (...) {
        return Check(E_FAIL);
    }
}
