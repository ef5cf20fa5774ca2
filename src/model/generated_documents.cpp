/*
 * The generated documents' place for the report's Describe (see generated_documents.h).
 */
#include "model/generated_documents.h"

namespace {

TFGeneratedDocuments installed{};
bool placed = false;

}  // namespace

void tfSetGeneratedDocuments(const TFGeneratedDocuments& documents) {
    installed = documents;
    placed = true;
}

const TFGeneratedDocuments* tfGeneratedDocuments() { return placed ? &installed : nullptr; }
