/*
 * A nested report written in place (see nested_export.h).
 */
#include "xml/nested_export.h"

#include <memory>

#include "model/object_record.h"
#include "nested/nested_binding.h"
#include "xml/xml_renderer.h"

// Binds the child report for the given row and walks it with an XML renderer whose context points
// back to the parent's context and node; a failed walk sets the parent's failed flag.
void tfXmlWriteNestedReport(TFReportRecord* record, TFObjectRecord* object, int32_t row,
                            TFXMLExportContext* parentContext, TFXML*, ZVXmlNode* parent) {
    if (!parentContext || !parent) return;
    // Declared before the renderer, so it is destroyed after the renderer and its context.
    TFNestedReport guard;
    const auto* nested = reinterpret_cast<const TFNestedReportRecord*>(object);
    TFReportRecord* child = guard.Bind(record, int32_t(nested->number) - 1, row, object->band, object);
    if (!child) return;
    auto context = std::make_unique<TFXMLExportContext>(child);
    context->parent = parentContext;
    context->parentNode = parent;
    TFXMLRenderer renderer(std::move(context));
    if (FAILED(TFXMLRenderWalker(&renderer, child).Run())) parentContext->failed = true;
}
