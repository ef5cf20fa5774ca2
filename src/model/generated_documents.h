/*
 * The documents a report's Describe answers that layers above the definition
 * language generate (the HTML page body and table with its title line, the XHTML
 * page, the XML export's data document, XML Schema and DTD, and the XSL-FO
 * document, which the PDF road also reads): each generating layer puts its operations here when the
 * engine is loaded, and the report's Describe calls them.
 */
#pragma once
#include <string>

struct TFReportRecord;

struct TFGeneratedDocuments {
    // Each gives the document's text; false when it cannot be made.
    bool (*xml)(TFReportRecord* record, std::u16string* text);
    bool (*xmlSchema)(TFReportRecord* record, std::u16string* text);
    bool (*xmlDtd)(TFReportRecord* record, std::u16string* text);
    bool (*html)(TFReportRecord* record, std::u16string* text);
    bool (*htmlTable)(TFReportRecord* record, std::u16string* text);
    // What htmltable's STYLESHEET answers: the title line of the table output.
    bool (*htmlStyleSheet)(TFReportRecord* record, std::u16string* text);
    bool (*xslfo)(TFReportRecord* record, std::u16string* text);
    // The XHTML page's serialised document.
    bool (*xhtml)(TFReportRecord* record, std::u16string* text);
};

// Places the operations the caller's layer makes; its null members leave what
// another layer placed.
void tfSetGeneratedDocuments(const TFGeneratedDocuments& documents);
// The operations, or null in a program built without the layer that makes them.
const TFGeneratedDocuments* tfGeneratedDocuments();
