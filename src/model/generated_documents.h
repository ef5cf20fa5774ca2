/*
 * The documents a report's Describe answers that layers above the definition
 * language generate (the XML export's data document, XML Schema and DTD): the
 * generating layer puts its operations here when the engine is loaded, and the
 * report's Describe calls them.
 */
#pragma once
#include <string>

struct TFReportRecord;

struct TFGeneratedDocuments {
    // Each gives the document's text; false when it cannot be made.
    bool (*xml)(TFReportRecord* record, std::u16string* text);
    bool (*xmlSchema)(TFReportRecord* record, std::u16string* text);
    bool (*xmlDtd)(TFReportRecord* record, std::u16string* text);
};

void tfSetGeneratedDocuments(const TFGeneratedDocuments& documents);
// The operations, or null in a program built without the layer that makes them.
const TFGeneratedDocuments* tfGeneratedDocuments();
