/*
 * The XML outputs of the renderer front end: a report's rows as an XML file (save
 * type 17) with its XML Schema or DTD inside it or in a file of its own, and the
 * three documents as texts. A label report's copies stand aside meanwhile, so that
 * the export sees the definition as compiled.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

// The rows saved into the file in the export's output encoding (UTF-16LE for the
// default template), and the metadata file beside it (the file name with ".xsd" or
// ".dtd") when the settings keep it apart: the number of rows, or -1 when any part
// failed, with no file made or replaced.
int32_t tfXmlSaveFile(TFReportRecord* record, const std::u16string& fileName);

// The data document, its XML Schema and its DTD as texts; false when they cannot
// be made.
bool tfGetXML(TFReportRecord* record, std::u16string* text);
bool tfGetXMLSchema(TFReportRecord* record, std::u16string* text);
bool tfGetXMLDTD(TFReportRecord* record, std::u16string* text);
