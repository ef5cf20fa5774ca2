/*
 * The generated documents' place for the report's Describe (see generated_documents.h).
 */
#include "model/generated_documents.h"

namespace {

// Merges the document operations placed by several layers into one static table, which readers see
// only after the first placement.
TFGeneratedDocuments installed{};
bool placed = false;

}  // namespace

void tfSetGeneratedDocuments(const TFGeneratedDocuments& documents) {
    auto take = [](auto& slot, auto operation) {
        // A later non-null operation replaces the earlier one.
        if (operation) slot = operation;
    };
    take(installed.xml, documents.xml);
    take(installed.xmlSchema, documents.xmlSchema);
    take(installed.xmlDtd, documents.xmlDtd);
    take(installed.html, documents.html);
    take(installed.htmlTable, documents.htmlTable);
    take(installed.htmlStyleSheet, documents.htmlStyleSheet);
    take(installed.xslfo, documents.xslfo);
    take(installed.xhtml, documents.xhtml);
    placed = true;
}

// Even a non-null table can hold null members, so callers check the operation they need.
const TFGeneratedDocuments* tfGeneratedDocuments() { return placed ? &installed : nullptr; }
