/*
 * A nested report written in place in its parent's XML: the child bound for the
 * parent's row is exported by its own template (or default template) under the
 * parent's node, in the parent's document.
 */
#pragma once
#include <cstdint>

class TFXML;
struct TFObjectRecord;
struct TFReportRecord;
struct TFXMLExportContext;
struct ZVXmlNode;

// Writes the nested report of the object for the 0-based parent row under `parent`;
// nothing when no child is bound. A failure fails the parent's run.
void tfXmlWriteNestedReport(TFReportRecord* record, TFObjectRecord* object, int32_t row,
                            TFXMLExportContext* parentContext, TFXML* document, ZVXmlNode* parent);
