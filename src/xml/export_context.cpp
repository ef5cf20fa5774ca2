/*
 * The XML export context, the run scope and the shared lookups (see
 * export_context.h).
 */
#include "xml/export_context.h"

#include <cwchar>
#include <optional>
#include <vector>

#include "crosstab/crosstab_state.h"
#include "db/default_args.h"
#include "db/retrieve_statement.h"
#include "db/select_text.h"
#include "db/report_update_site.h"
#include "expr/attr_eval.h"
#include "host/db/dbi.h"
#include "model/object_record.h"
#include "model/report_expr.h"
#include "model/report_record.h"
#include "model/argument_refs.h"
#include "model/data_templates.h"
#include "model/table_block.h"
#include "objects/object_lookup.h"
#include "rows/report_eval.h"
#include "xml/schema_writer.h"
#include "xml/xml_adapter.h"

namespace {

// Gathers what an export needs before and while it runs: the context reads the report's settings
// and chosen template once, at construction, and the free functions answer lookups against the
// report, its layout and its database. A crosstab takes its settings from its source report, which
// decides where the template name's expression is compiled. Nested contexts reach the output
// document and the declared names through their parent chain, so one export shares a single copy
// of each. Most lookups report "nothing found" as null, zero or an empty list and leave the
// decision to the caller.
constexpr uint16_t kCrosstabProcessing = 4;

// Returns a view into the caller's characters, not a copy, so the text must outlive the result.
// Text of blanks alone gives an empty view.
std::u16string_view trimmed(std::u16string_view text) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A setting's number for the current row: its constant, or its expression's value.
int32_t settingNumber(TFReportRecord* record, TFAttrValue* value, int32_t fallback) {
    // The fallback covers only a setting that is absent; one that is present is evaluated even if
    // it yields 0.
    if (!value) return fallback;
    TFRecordAttrReport attrs(record, record->currentRow);
    return tfEvalAttrLong(attrs.get(), value);
}

}  // namespace

TFXMLExportContext::TFXMLExportContext(TFReportRecord* report) : record(report) {
    if (const CTF_ExportDataXMLTemplateList* settings = tfXmlExportSettings(report)) {
        auto* values = const_cast<CTF_ExportDataXMLTemplateList*>(settings);
        metadataType = values->GetMetaDataType();
        metadataPlacement = values->GetSaveMetaData();
        headGroups = settingNumber(report, settings->headGroupsSetting(), 1);
        includeWhitespace = settingNumber(report, settings->includeWhitespaceSetting(), 0);
    }
    if (const CTF_ExportDataXMLTemplate* entry = tfFindExportTemplate(report)) {
        if (entry->text(TF_XMLT_XML)) templateText = entry->text(TF_XMLT_XML);
        if (entry->text(TF_XMLT_NAME)) dataRootName = entry->text(TF_XMLT_NAME);
        // The options are read only for schema metadata, so metadataType has to be set from the
        // settings before this test.
        if (metadataType == TF_XML_METADATA_SCHEMA && entry->text(TF_XMLT_OPTIONS))
            ReadSchemaOptions(entry->text(TF_XMLT_OPTIONS));
    }
    // Options with an empty rootname may have overwritten the default, so it is put back here.
    if (schemaRootName.empty()) schemaRootName = u"table";
}

TFXMLExportContext::~TFXMLExportContext() {
    // The writer is released while the document still exists; keep this order, so that a writer
    // holding nodes never outlives their tree.
    metadataWriter_.reset();
    document_.reset();
}

// Climbs to the outermost context. A document set on a context that has a parent is stored but not
// returned from here.
TFXML* TFXMLExportContext::document() const { return parent ? parent->document() : document_.get(); }

void TFXMLExportContext::SetDocument(std::unique_ptr<TFXML> document) { document_ = std::move(document); }

void TFXMLExportContext::SetMetadataWriter(std::unique_ptr<TFXMLSchema> writer) { metadataWriter_ = std::move(writer); }

void TFXMLExportContext::ReadSchemaOptions(const std::u16string& options) {
    TFXML scratch;
    // Options that do not parse leave the defaults in place, and the export goes on.
    if (FAILED(scratch.LoadXML(options))) return;
    ZVXmlNode* root = nullptr;
    scratch.GetDocumentElement(&root);
    // Only "schema" elements directly below the root count, and each field overwrites its target
    // separately. If a first schema gives rootname x and prefix p and a second only rootname y,
    // the result is y with p.
    for (ZVXmlNode* schema = root ? root->firstChild : nullptr; schema; schema = schema->next) {
        if (schema->type != ZV_XML_NODE_ELEMENT || schema->name != u"schema") continue;
        for (ZVXmlNode* field = schema->firstChild; field; field = field->next) {
            if (field->type != ZV_XML_NODE_ELEMENT) continue;
            std::u16string* target = field->name == u"rootname" ? &schemaRootName
                                     : field->name == u"uri"    ? &schemaNamespace
                                     : field->name == u"prefix" ? &schemaPrefix
                                                                : nullptr;
            if (target) scratch.GetText(field, target);
        }
    }
}

TFXMLValueScope::TFXMLValueScope(TFReportRecord* record)
    : heap_(record->heap), group_(zvshrPoolNewGroup(record->heap)), record_(record) {
    zvshrPoolNameGroup(heap_, group_, u"XMLExport");
    // The expression context is built only if the record has none yet. It belongs to the record
    // and is not torn down with this scope.
    if (!record->exprContext) tfBuildExprContext(record);
}

// Everything allocated in the group dies here, so compiled expressions placed in it must not be
// used after the scope ends.
TFXMLValueScope::~TFXMLValueScope() { zvshrPoolFreeGroup(heap_, group_); }

// A list that exists but is not defined counts as no settings, so callers need only the null test.
CTF_ExportDataXMLTemplateList* tfXmlExportSettings(TFReportRecord* record) {
    if (record->processing == kCrosstabProcessing && record->crosstab && record->crosstab->source)
        record = record->crosstab->source;
    CTF_ExportDataXMLTemplateList* list = tfFindXMLExportList(record);
    return list && list->defined() ? list : nullptr;
}

CTF_ExportDataXMLTemplate* tfFindExportTemplate(TFReportRecord* record) {
    CTF_ExportDataXMLTemplateList* list = tfXmlExportSettings(record);
    if (!list) return nullptr;
    const char16_t* constant = tfHostText(list->GetTemplateName());
    const char16_t* expression = tfHostText(list->GetTemplateNameExpr());
    std::u16string name = constant ? constant : u"";
    // A non-empty expression that compiles replaces the constant completely: if its value is null
    // or empty, no template is chosen, even with a constant present. If it does not compile, the
    // constant stands.
    if (expression && *expression) {
        // The expression must be compiled against the report that owns the settings. The list
        // differs from the record's own only after the switch to the crosstab's source, so that
        // pointer is known to be set here.
        TFReportRecord* owner = list == tfFindXMLExportList(record) ? record : record->crosstab->source;
        if (TFAttrValue* value = tfCompileReportExprQuietly(owner, expression, 37)) {
            TFRecordAttrReport attrs(owner, owner->currentRow);
            const char16_t* text = tfEvalAttrString(attrs.get(), value);
            // The text is copied into name before the expression is freed, so name does not depend
            // on the evaluated value's storage.
            name = text ? text : u"";
            tfFreeExpr(owner->heap, value);
        }
    }
    if (name.empty()) return nullptr;
    return list->FindByName(name.c_str());
}

TFObjectRecord* tfFindObjectByXmlName(TFReportRecord* record, std::u16string_view name) {
    // An owning string is needed because the lookup takes a terminated pointer, which a trimmed
    // view cannot give.
    std::u16string key(trimmed(name));
    if (key.empty()) return nullptr;
    return tfFindLayoutObject(record, key.c_str());
}

TFColumnDescriptions tfDescribeRetrieveColumns(TFReportRecord* record) {
    TFColumnDescriptions out;
    const TFTableBlock* table = record->table;
    if (!table) return out;
    const bool procedure = table->sourceKind == TF_SOURCE_PROCEDURE;
    std::u16string statementText;
    if (procedure) {
        statementText = tfTableSourceWithNames(*table);
    } else {
        char16_t* select = nullptr;
        if (tfGetSqlSelect(record, &select) != 0 || !select) return out;
        // The select text comes from the record's heap; it is copied and released at once, so the
        // later returns have nothing to free.
        statementText = select;
        zvshrPoolFree(record->heap, select);
    }
    TFRecordTransaction transaction(record);
    if (!transaction.transaction) return out;
    // Prepared with each argument reference standing for its default, as the
    // definition generators describe a statement before any value exists.
    const std::vector<uint8_t> block = tfTableArgumentBlock(*table);
    const std::optional<TFDefaultedStatement> defaulted = tfDefaultStatement(
        statementText.c_str(), transaction.transaction,
        block.empty() ? nullptr : reinterpret_cast<const TFArgumentBlock*>(block.data()));
    if (!defaulted) return out;
    ZVDbiTransaction* statement = nullptr;
    if (zvshrDbiNewStatement(transaction.transaction, &statement) != 0 || !statement) return out;
    // Copies each column into out, so the result does not depend on the description's lifetime.
    auto take = [&out](const ZVDbiDescription& description) {
        for (const ZVDbiColumnInfo& c : description.columns)
            out.push_back({c.name, c.type, c.nullable ? kTfColumnAcceptsNulls : 0});
    };
    if (procedure) {
        std::u16string_view call;
        const int resultSet = tfSplitResultSetNumber(defaulted->text, &call);
        if (zvshrDbiPrepareProcedure(statement, std::u16string(call).c_str(), resultSet) == 0 &&
            zvshrDbiDescribeProcedure(statement) == 0)
            if (const ZVDbiDescription* held = zvshrDbiHeldDescription(statement)) take(*held);
    } else {
        // Here the description is handed to this function, which has to free it itself.
        ZVDbiDescription* description = nullptr;
        if (zvshrDbiDescribeSelect(statement, defaulted->text.c_str(), &description, 0) == 0 && description)
            take(*description);
        zvshrDbiFreeDescription(description);
    }
    zvshrDbiFreeStatement(statement);
    return out;
}

uint16_t tfXmlObjectColumn(const TFObjectRecord* object) {
    if (!object) return 0;
    // The kind tells which record layout lies behind the pointer, so each cast is valid only under
    // its own case. Zero can mean "no column" because column numbers start at 1.
    switch (object->kind) {
    case TF_OBJ_COLUMN: return reinterpret_cast<const TFColumnRecord*>(object)->columnId;
    case TF_OBJ_TABLEBLOB: return reinterpret_cast<const TFTableBlobRecord*>(object)->columnId;
    case TF_OBJ_INKPIC: return reinterpret_cast<const TFInkPicRecord*>(object)->columnId;
    default: return 0;
    }
}

const TFColumnDescription* tfColumnDescriptionOfObject(TFReportRecord*, const TFColumnDescriptions& list,
                                                        const TFObjectRecord* object) {
    // Ink pictures have a column number too, but are left out of this lookup.
    if (!object || (object->kind != TF_OBJ_COLUMN && object->kind != TF_OBJ_TABLEBLOB)) return nullptr;
    const uint16_t column = tfXmlObjectColumn(object);
    // Column 3 is list[2]; 0 or a number past the end gives null. The pointer refers into the
    // caller's list and is lost when that list changes.
    return column >= 1 && column <= list.size() ? &list[column - 1] : nullptr;
}

const TFColumnDescription* tfColumnDescriptionByName(const TFColumnDescriptions& list, std::u16string_view name) {
    const std::u16string_view key = trimmed(name);
    // The comparison is case-sensitive, and the first of several equal names wins.
    for (const TFColumnDescription& d : list)
        if (d.name == key) return &d;
    return nullptr;
}

bool tfIsBandMarkerAttribute(std::u16string_view name, std::u16string_view value) {
    // Both parts must match exactly; the same attribute with another value is an ordinary one.
    return name == u"__zvband" && (value == u"group" || value == u"detail");
}

std::u16string tfXmlQualifiedName(std::u16string_view prefix, std::u16string_view local) {
    // "x" and "item" give "x:item"; the colon appears only when both parts are present.
    if (prefix.empty()) return std::u16string(local);
    if (local.empty()) return std::u16string(prefix);
    return std::u16string(prefix) + u":" + std::u16string(local);
}
