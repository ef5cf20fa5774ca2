/*
 * What one XML export carries from the renderer front end to the template parsers,
 * items and schema writers: the export context (the report, the output document,
 * the metadata writer, the export settings, the template's texts and the XML Schema
 * options), the run scope the items' expressions compile in, and the lookups over
 * the report the parsers and writers share (the export settings, the export template
 * in use, a layout object by element name, the database description of the result
 * columns, the band marker and qualified names).
 */
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/shr/heap.h"

class TFXML;
class TFXMLSchema;
struct TFExprContext;
struct TFObjectRecord;
struct TFReportRecord;
class CTF_ExportDataXMLTemplateList;
class CTF_ExportDataXMLTemplate;
struct ZVXmlNode;

// One result column of the report's retrieve as the database describes it.
struct TFColumnDescription {
    std::u16string name;
    int32_t typeCode = 0;      // the database interface's type code
    int32_t nullability = 0;   // kTfColumnAcceptsNulls when the column takes nulls
};
inline constexpr int32_t kTfColumnAcceptsNulls = 20;
using TFColumnDescriptions = std::vector<TFColumnDescription>;

// Metadata kinds and places of the export settings.
enum : int32_t { TF_XML_METADATA_NONE = 0, TF_XML_METADATA_SCHEMA = 1, TF_XML_METADATA_DTD = 2 };
enum : int32_t { TF_XML_METADATA_INSIDE = 0, TF_XML_METADATA_OWN_FILE = 1 };

struct TFXMLExportContext {
    explicit TFXMLExportContext(TFReportRecord* record);
    ~TFXMLExportContext();
    TFXMLExportContext(const TFXMLExportContext&) = delete;
    TFXMLExportContext& operator=(const TFXMLExportContext&) = delete;

    // The output document: the context's own, or the parent's for a nested report.
    TFXML* document() const;
    // Replaces the context's own document (a nested context borrows its parent's).
    void SetDocument(std::unique_ptr<TFXML> document);
    void SetMetadataWriter(std::unique_ptr<TFXMLSchema> writer);
    TFXMLSchema* metadataWriter() const { return metadataWriter_.get(); }

    TFReportRecord* record;
    std::u16string version = u"1.0";
    std::u16string outputEncoding;
    std::u16string templateText;
    std::u16string schemaLocation;     // the metadata file's name without its folder
    std::u16string schemaRootName = u"table";
    std::u16string schemaNamespace;
    std::u16string schemaPrefix;
    std::u16string dtdText;
    std::u16string dataRootName;
    int32_t metadataType = TF_XML_METADATA_NONE;
    int32_t metadataPlacement = TF_XML_METADATA_INSIDE;
    int32_t headGroups = 1;
    int32_t includeWhitespace = 0;
    TFXMLExportContext* parent = nullptr;   // a nested report's parent context
    ZVXmlNode* parentNode = nullptr;        // where a nested report's elements go
    ZVXmlNode* parentSchemaRoot = nullptr;  // a nested writer's schema root
    std::u16string schemaElementName;       // the parent's element that binds a nested report
    // The names the metadata writers of this export (a nested report's with its
    // parent's) have declared: none is declared twice.
    std::set<std::u16string>& declaredNames() { return parent ? parent->declaredNames() : declared_; }
    // The first failure of the run (a walk, a service call or the metadata); the
    // save then writes nothing.
    bool failed = false;

    // The template's options: the last "schema" element's rootname, uri and prefix.
    void ReadSchemaOptions(const std::u16string& options);

private:
    std::set<std::u16string> declared_;
    std::unique_ptr<TFXML> document_;
    std::unique_ptr<TFXMLSchema> metadataWriter_;
};

// The scope one template run's expressions compile in: the report's heap with an
// allocation group of its own, labelled "XMLExport", freed in one call at the end.
class TFXMLValueScope {
public:
    explicit TFXMLValueScope(TFReportRecord* record);
    ~TFXMLValueScope();
    TFXMLValueScope(const TFXMLValueScope&) = delete;
    TFXMLValueScope& operator=(const TFXMLValueScope&) = delete;
    ZVHeap* heap() const { return heap_; }
    ZVGroup group() const { return group_; }
    TFReportRecord* record() const { return record_; }

private:
    ZVHeap* heap_;
    ZVGroup group_;
    TFReportRecord* record_;
};

// The export settings of the report (of a crosstab's source report), or null.
CTF_ExportDataXMLTemplateList* tfXmlExportSettings(TFReportRecord* record);
// The export template the settings name (a constant, or its expression's value for
// the current row), compared exactly; null when none is named or none matches.
CTF_ExportDataXMLTemplate* tfFindExportTemplate(TFReportRecord* record);
// The layout object the text names (white space around it dropped), or null.
TFObjectRecord* tfFindObjectByXmlName(TFReportRecord* record, std::u16string_view name);
// The database's description of the report's retrieve select or procedure call, each
// argument reference standing for its argument's default, prepared and described but
// never run; empty without a select or procedure, a transaction or a description.
TFColumnDescriptions tfDescribeRetrieveColumns(TFReportRecord* record);
// The entry of the column a column or table-blob object shows, or null.
const TFColumnDescription* tfColumnDescriptionOfObject(TFReportRecord* record, const TFColumnDescriptions& list,
                                                        const TFObjectRecord* object);
// The entry whose name is the text (white space around it dropped), or null.
const TFColumnDescription* tfColumnDescriptionByName(const TFColumnDescriptions& list, std::u16string_view name);
bool tfIsBandMarkerAttribute(std::u16string_view name, std::u16string_view value);
// "prefix:local", or whichever of the two is given.
std::u16string tfXmlQualifiedName(std::u16string_view prefix, std::u16string_view local);
// The table column number a column, table-blob or ink-picture object shows, or 0.
uint16_t tfXmlObjectColumn(const TFObjectRecord* object);
