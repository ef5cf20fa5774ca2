/*
 * The DTD writer (see dtd_writer.h).
 */
#include "xml/dtd_writer.h"

#include <algorithm>
#include <stdexcept>

#include "model/object_record.h"
#include "nested/nested_binding.h"
#include "xml/export_context.h"
#include "xml/xml_adapter.h"
#include "xml/xml_renderer.h"

// Walks an export template depth first and turns it into DTD text in two stages, first collecting
// records, then writing them out. Elements with element children become records in queue_, a bound
// nested report runs its own export at once and leaves finished text in nested_, and the leaves in
// infos_ wait until the end. The set of declared names is shared with the contexts of nested
// reports, so a name passes once across all of them. Write drives both stages; text_ is only
// appended to, so a second call would add to the first text.
HRESULT TFXMLDTD::GetSchemaRoot(TFXML*, int, ZVXmlNode** root) {
    *root = nullptr;
    return E_NOTIMPL;
}

HRESULT TFXMLDTD::SetSchemaLocation(TFXML*, ZVXmlNode*, const std::u16string&) { return E_NOTIMPL; }

void TFXMLDTD::CollectElement(const ZVXmlNode* element) {
    const TFXMLElementShape shape = tfXmlElementShape(element);
    if (shape.elementChildren == 0) {
        TFObjectRecord* nested = shape.empty ? nullptr : NestedReportOf(element);
        if (!nested) {
            CollectLeaf(element);
            return;
        }
        TFNestedReport guard;
        TFReportRecord* child = guard.Bind(
            record_, int32_t(reinterpret_cast<TFNestedReportRecord*>(nested)->number) - 1, 0, nested->band, nested);
        // Without a child the data hold the element empty: it is declared as a leaf.
        if (!child) {
            CollectLeaf(element);
            return;
        }
        // The parent link makes the nested context use this export's set of declared names. The
        // renderer takes ownership of the context, so kept is valid only while renderer lives; the
        // text is copied out before the block ends.
        auto context = std::make_unique<TFXMLExportContext>(child);
        context->metadataType = TF_XML_METADATA_DTD;
        context->parent = context_;
        context->schemaElementName = element->name;
        TFXMLExportContext* kept = context.get();
        TFDTDRenderer renderer(std::move(context));
        if (FAILED(TFXMLRenderWalker(&renderer, child).Run())) throw std::runtime_error("nested DTD");
        Record inserted;
        inserted.insertedText = kept->dtdText;
        nested_.push_back(std::move(inserted));
        return;
    }
    // A repeated name returns before the descent, so the first occurrence alone decides the
    // content model, and the subtree of a later one is not visited.
    if (!context_->declaredNames().insert(element->name).second) return;
    Record record;
    record.name = element->name;
    record.mixed = shape.mixed;
    record.bandPosition = shape.bandPosition;
    const bool repeat = HeadGroupRepetition(element, templateRoot_);
    for (const ZVXmlNode* k = element->firstChild; k; k = k->next) {
        if (k->type != ZV_XML_NODE_ELEMENT) continue;
        // The child is listed even if its own declaration is then skipped as a repeat.
        record.children.push_back({k->name, repeat ? 2 : 0});
        CollectElement(k);
    }
    record.attributes = tfXmlDeclaredAttributes(element);
    // Pushed after the recursion, so an element lands in front of everything below it: for a root
    // A with parents B and C as children, the queue ends as A, C, B.
    queue_.push_front(std::move(record));
}

void TFXMLDTD::WriteDeclaration(const Record& r) {
    if (!r.children.empty()) {
        text_ += u"<!ELEMENT " + r.name + u" (";
        // Mixed content is tested first because XML allows it just one form, a starred choice led
        // by #PCDATA in which no name may appear twice.
        if (r.mixed) {
            text_ += u"#PCDATA";
            std::vector<std::u16string> listed;
            for (const Child& c : r.children) {
                if (std::find(listed.begin(), listed.end(), c.name) != listed.end()) continue;
                listed.push_back(c.name);
                text_ += u" | " + c.name;
            }
            text_ += u")*>\r\n";
        } else if (r.bandPosition > 0 && r.children.size() == 1) {
            text_ += r.children[0].name + u"*)>\r\n";
        } else if (r.bandPosition > 0) {
            // The group opens at the 1-based band position and runs to the last child: a, b, c
            // with position 2 gives "(a, (b, c)*)".
            for (size_t i = 0; i < r.children.size(); ++i) {
                if (i) text_ += u", ";
                if (int(i) + 1 == r.bandPosition) text_ += u"(";
                text_ += r.children[i].name;
            }
            text_ += u")*)>\r\n";
        } else {
            // Leaves take this branch too: their single child "#PCDATA" with occurrence 0 gives
            // "(#PCDATA)".
            for (size_t i = 0; i < r.children.size(); ++i) {
                if (i) text_ += u", ";
                text_ += r.children[i].name + (r.children[i].occurrence == 2 ? u"*" : u"");
            }
            text_ += u")>\r\n";
        }
    }
    if (!r.attributes.empty()) {
        text_ += u"<!ATTLIST " + r.name + u"\r\n";
        for (size_t i = 0; i < r.attributes.size(); ++i)
            text_ += u"\t" + r.attributes[i] + u" CDATA #REQUIRED" + (i + 1 == r.attributes.size() ? u">" : u"") + u"\r\n";
    }
    text_ += r.insertedText;
}

HRESULT TFXMLDTD::Write(TFXML* templateDocument, TFXML*, ZVXmlNode*, int, std::u16string* text) {
    HRESULT answer = S_OK;
    try {
        ZVXmlNode* root = nullptr;
        templateDocument->GetDocumentElement(&root);
        if (root) {
            templateRoot_ = root;
            CollectElement(root);
        }
        for (const Record& r : queue_) WriteDeclaration(r);
        for (const Record& r : nested_) WriteDeclaration(r);
        // Leaf names are claimed only now, so a name already declared as a parent element or by a
        // nested report is not declared again as a leaf.
        for (const auto& info : infos_) {
            if (!context_->declaredNames().insert(info->name).second) continue;
            Record leaf;
            leaf.name = info->name;
            leaf.children.push_back({u"#PCDATA", 0});
            leaf.attributes = info->attributes;
            WriteDeclaration(leaf);
        }
    } catch (...) {
        // A nested export that fails throws through the whole recursion and ends here; the caller
        // still receives whatever text_ held by then.
        answer = E_FAIL;
    }
    if (text) *text = text_;
    return answer;
}
