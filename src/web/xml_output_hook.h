/*
 * The way from the save of rows to the XML and XSL-FO outputs, which lie above this
 * layer: the XML layer puts its saves here when the engine is loaded, and the saves
 * of types 17 and 18 call them.
 */
#pragma once
#include <cstdint>
#include <string>

struct TFReportRecord;

struct TFXmlOutputHooks {
    // The rows saved as an XML file (with its XML Schema or DTD file when the export
    // settings keep them apart): the number of rows, or -1 with no file made or replaced.
    int32_t (*saveFile)(TFReportRecord* record, const std::u16string& fileName);
    // The XSL-FO document saved as a UTF-16LE file (type 18): the number of rows, or
    // -1 with no file made or replaced.
    int32_t (*saveXslFo)(TFReportRecord* record, const std::u16string& fileName);
};

void tfSetXmlOutputHooks(const TFXmlOutputHooks& hooks);
// The hooks the XML layer placed; a program linked without that layer stops here,
// naming it, rather than answering as if the output were refused.
const TFXmlOutputHooks& tfXmlOutputHooks();
