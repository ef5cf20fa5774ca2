/*
 * The XML importer (see import_xml.h).
 */
#include "import/import_xml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "definition/xml_blocks.h"
#include "host/shr/host_messages.h"
#include "host/shr/module_registry.h"
#include "host/shr/optional_modules.h"
#include "host/shr/wstr.h"
#include "import/import_text.h"
#include "model/host_string.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "platform/prompt.h"

namespace {

// Used by template mode alone; the numbers below serve plain mode and the steps both modes share.
constexpr int kMsgTemplateMissing = 1107, kMsgTemplateParse = 1108, kMsgTemplateName = 1109,
              kMsgItemsReader = 1111, kMsgRowsReader = 1112, kMsgKept = 1115, kMsgNotFound = 1116,
              kMsgElement = 1117, kMsgAttribute = 1118, kMsgRowElement = 1122, kMsgDuplicate = 1123,
              kMsgNoRowElement = 1126, kMsgNoneKept = 1129;
constexpr int kMsgDocument = 1100, kMsgImportError = 1101, kMsgParseError = 1102, kMsgPosition = 1103,
              kMsgData = 1104, kMsgTraceTitle = 1110, kMsgColumns = 1119, kMsgPlain = 1120,
              kMsgImportable = 1121, kMsgPlainReader = 1113, kMsgColumnCount = 1127;

// Numbers of an XML import read in the regional form only when the environment asks.
bool regionalNumbers() {
    // Read again at each call. The whole value must parse to 1, so "01" counts, while "1x" and "2"
    // leave the fixed form in force.
    const char* value = std::getenv("ZV_XML_IMPORT_REGIONAL");
    if (!value || !*value) return false;
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    return *end == 0 && n == 1;
}

std::u16string number(int64_t n) { return zvshrUtf8ToUtf16(std::to_string(n)); }

}  // namespace

TFImportDataXML::TFImportDataXML(TFReportRecord* record, const TFImportOptions& options)
    : TFImportData(record, options) {
    format_ = TF_IMPORT_XML;
    delimiter_ = 0;
}

TFImportDataXML::~TFImportDataXML() { TFImportDataXML::Close(); }

int TFImportDataXML::numberForm() const { return regionalNumbers() ? 0 : 1; }

// trace_ is set only once the file is open, so after a failure it stays null and each later trace
// line is dropped. The local variable hides the method of the same name, hence this->trace.
void TFImportDataXML::openTrace(const char16_t* path) {
    auto trace = std::make_unique<ZVXmlTrace>();
    if (trace->Open(1, path) != ZV_XML_OK) return;
    trace_ = std::move(trace);
    this->trace(zvshrLoadMessage(kMsgTraceTitle));
}

void TFImportDataXML::trace(const std::u16string& line) {
    if (!trace_) return;
    trace_->WriteText(line);
    trace_->EndLine();
}

// Builds one text for both the box and the trace. The position is added only when line and column
// are both above zero, so an error that concerns no place in a text ends after its source. Error
// kind 1 selects the parse caption; anything else, a null error included, gets the import caption.
void TFImportDataXML::reportError(int message, const ZVXmlError* error) {
    std::u16string text = zvshrLoadMessage(message) + u"\r\n\r\n";
    if (error) {
        text += error->message + u"\r\n" + error->source + u", ";
        if (error->line > 0 && error->column > 0)
            text += zvshrFormatMessage(kMsgPosition, zvshrUtf8ToUtf16(std::to_string(error->line)),
                                       zvshrUtf8ToUtf16(std::to_string(error->column)));
    }
    const std::u16string caption = zvshrLoadMessage(error && error->kind == 1 ? kMsgParseError : kMsgImportError);
    if (prompt_) {
        PFPrompt box;
        box.title = caption;
        box.text = text;
        box.style = MB_OK | MB_ICONHAND | MB_TASKMODAL;
        pfPrompt(box);
    }
    trace(caption);
    trace(text);
}

// The settings come first because they open the trace, which must exist before the first failure
// that could be written to it. Then the service, the document and the reader are made in that
// order, each from the one before, and the data are loaded last. Only the row range is checked
// here; the column range is left to openPlain, as template mode sets its own.
int TFImportDataXML::Open() {
    if (startRow_ > endRow_) return TF_IMPORT_BAD_RANGE;
    readSettings();
    if (zvshrXmlServiceCreate(&service_) != ZV_XML_OK) {
        // The parser's library is missing: the box says which and why.
        ZVXmlError missing;
        missing.kind = ZV_XML_ERROR_SOURCE;
        missing.message = zvshrModuleFailure();
        missing.source = kZvXmlModule;
        reportError(kMsgDocument, &missing);
        return TF_IMPORT_XML_FAILED;
    }
    if (service_->CreateDocument(&document_) != ZV_XML_OK) {
        reportError(kMsgDocument, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    // The document and the readers get a bare pointer, null without a trace, while trace_ keeps
    // the ownership.
    document_->AttachTrace(trace_.get());
    if (templateMode_) {
        if (int answer = openTemplate()) return answer;
    } else if (int answer = openPlain()) {
        return answer;
    }
    return loadData();
}

int TFImportDataXML::openPlain() {
    trace(zvshrLoadMessage(kMsgPlain));
    // A report start column of 5 with 4 importable columns is refused here, because no field could
    // land anywhere.
    if (endColumn_ < 1 || endColumn_ < startColumn_ || reportStartColumn_ > importableColumns_) {
        reportError(kMsgColumns, nullptr);
        return TF_IMPORT_BAD_RANGE;
    }
    if (service_->CreateReader(document_.get(), ZV_XML_READER_PLAIN_ROWS, &reader_) != ZV_XML_OK) {
        reportError(kMsgPlainReader, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    reader_->AttachTrace(trace_.get());
    trace(zvshrFormatMessage(kMsgImportable, zvshrUtf8ToUtf16(std::to_string(importableColumns_))));
    if (reader_->SetColumnCount(importableColumns_) != ZV_XML_OK) {
        reportError(kMsgColumnCount, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    return 0;
}

// In template mode this loads the same document object a second time: it held the template until
// now, so openTemplate must have taken its items out before.
int TFImportDataXML::loadData() {
    ZVXmlString* text = nullptr;
    int loaded;
    switch (sourceKind_) {
    case TF_IMPORT_SOURCE_FILE:
    case TF_IMPORT_SOURCE_STRING:
        // source_ is a path for a file and the XML itself for a string; a conversion that yields
        // nothing ends the import without a box.
        if (!*tfWideStringToHostString(&text, source_)) return TF_IMPORT_BAD_RANGE;
        loaded = sourceKind_ == TF_IMPORT_SOURCE_FILE ? document_->LoadFile(text) : document_->ParseText(text);
        break;
    case TF_IMPORT_SOURCE_CLIPBOARD: {
        std::u16string clip;
        if (int answer = tfImportClipboardText(clip)) return answer;
        tfWideStringToHostString(&text, clip.c_str());
        loaded = document_->ParseText(text);
        break;
    }
    default: reportError(kMsgColumns, nullptr); return TF_IMPORT_BAD_RANGE;
    }
    // One release serves both branches above, and it comes before the test so that a failed load
    // gives the string back too.
    text->Release();
    if (loaded != ZV_XML_OK) {
        reportError(kMsgData, &document_->LastError());
        return TF_IMPORT_XML_FAILED;
    }
    return SkipToStartRow();
}

void TFImportDataXML::readSettings() {
    // Without a report (a graph's data) the plain rows are read, untraced.
    if (!record_) return;
    if ((record_->state3 & TF_STATE3_IMPORT_TRACE) && record_->importTraceFile && *record_->importTraceFile)
        openTrace(record_->importTraceFile);   // an import goes on without the trace it cannot write
    // A null or empty name means plain mode.
    const char16_t* name = tfXMLImportTemplateName(record_);
    templateMode_ = name && *name;
    if (!templateMode_) return;
    templateName_ = name;
    const CTF_ExportDataXMLTemplateList* templates = tfFindXMLExportList(record_);
    const CTF_ExportDataXMLTemplate* found = templates ? templates->FindByName(name) : nullptr;
    // A template without XML text counts as not found. The result is only noted here; openTemplate
    // reports it, once the service and document exist.
    templateFound_ = found && found->text(TF_XMLT_XML);
    templateText_ = templateFound_ ? found->text(TF_XMLT_XML) : u"";
}

int TFImportDataXML::openTemplate() {
    trace(zvshrFormatMessage(kMsgTemplateName, templateName_));
    if (!templateFound_) {
        reportError(kMsgTemplateMissing, nullptr);
        return TF_IMPORT_XML_TEMPLATE;
    }
    // Needed only to read the template, so it is local and goes away on return; reader_ is made
    // separately for the data rows.
    std::unique_ptr<ZVXmlRowReader> itemsReader;
    if (service_->CreateReader(document_.get(), ZV_XML_READER_TEMPLATE_ITEMS, &itemsReader) != ZV_XML_OK) {
        reportError(kMsgItemsReader, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    itemsReader->AttachTrace(trace_.get());
    // The template decides which columns are fed, so the column range of the options gives way to
    // all importable columns.
    startColumn_ = 1;
    endColumn_ = importableColumns_;
    items_.clear();
    ZVXmlString* text = nullptr;
    tfWideStringToHostString(&text, templateText_.c_str());
    const int parsed = document_->ParseText(text);
    text->Release();
    if (parsed != ZV_XML_OK) {
        reportError(kMsgTemplateParse, &document_->LastError());
        return TF_IMPORT_XML_TEMPLATE;
    }
    if (itemsReader->FillItems(items_) != ZV_XML_OK) {
        reportError(kMsgNoRowElement, nullptr);
        return TF_IMPORT_XML_TEMPLATE;
    }
    if (reportStartColumn_ > importableColumns_) {
        reportError(kMsgColumns, nullptr);
        return TF_IMPORT_BAD_RANGE;
    }
    if (service_->CreateReader(document_.get(), ZV_XML_READER_TEMPLATE_ROWS, &reader_) != ZV_XML_OK) {
        reportError(kMsgRowsReader, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    reader_->AttachTrace(trace_.get());
    // The row element's path stays for the reader to find the rows by.
    std::vector<ZVXmlTemplateItem> band;
    // Copied before matchItems, which keeps only items that feed a column and so drops these.
    for (const ZVXmlTemplateItem& item : items_)
        if (item.elementName == kZvXmlBandItem) band.push_back(item);
    const size_t kept = matchItems();
    if (kept == 0) {
        reportError(kMsgNoneKept, nullptr);
        return TF_IMPORT_XML_TEMPLATE;
    }
    items_.insert(items_.begin(), band.begin(), band.end());
    // The count leaves out the band items. With one band item and four column items, one of them
    // unknown to the report, kept is 3 while items_ holds 4. The reader gets the address of
    // items_, and the destructor runs Close first, so reader_ is gone before the list is.
    if (reader_->SetColumnCount(int32_t(kept)) != ZV_XML_OK || reader_->UseItems(&items_) != ZV_XML_OK) {
        reportError(kMsgColumnCount, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    return 0;
}

// Gives each item a column code: a number from 1 up for a report column, 0 for none, -1 for the
// row element and -2 for a column already taken. Only the first group survives in items_, in
// template order.
size_t TFImportDataXML::matchItems() {
    const TFTableBlock* table = record_->table;
    std::vector<ZVXmlTemplateItem> kept;
    std::vector<int32_t> taken;
    for (ZVXmlTemplateItem& item : items_) {
        int32_t duplicateOf = 0;
        if (item.elementName == kZvXmlBandItem) {
            item.column = -1;
        } else if (item.columnName.empty()) {
            // An item that names no column feeds none.
            item.column = 0;
        } else {
            item.column = 0;
            for (int32_t c = 1; c < int32_t(table->descriptorCount); ++c) {
                const char16_t* name = table->columns[c].name;
                // Names are compared without regard to case, and the first receiving column that
                // matches ends the search.
                if (!receives(c) || !name || _wcsicmp(name, item.columnName.c_str()) != 0) continue;
                bool used = std::find(taken.begin(), taken.end(), c) != taken.end();
                // With items "id" and "ID" and a report column 3 named "id", the first item gets 3
                // and the second gets -2, traced as a duplicate of 3.
                item.column = int16_t(used ? -2 : c);
                if (used) duplicateOf = c;
                break;
            }
        }
        // The strings are cut and built only when a trace is open to take them.
        if (trace_) {
            std::u16string path = item.path.substr(0, 256);
            if (item.kind == 1)
                trace(zvshrFormatMessage(kMsgAttribute, path));
            else
                trace(zvshrFormatMessage(kMsgElement, path, item.elementName.substr(0, 128)));
        }
        // A column before the report start is not kept: with a start of 4, an item matched to
        // column 2 is traced as not found and does not mark the column as taken.
        if (item.column >= 1 && item.column >= reportStartColumn_) {
            taken.push_back(item.column);
            trace(zvshrFormatMessage(kMsgKept, number(item.column), table->columns[item.column].name));
            kept.push_back(item);
        } else if (item.column == -2) {
            trace(zvshrFormatMessage(kMsgDuplicate, number(duplicateOf), table->columns[duplicateOf].name));
        } else if (item.column == -1) {
            trace(zvshrLoadMessage(kMsgRowElement));
        } else {
            trace(zvshrFormatMessage(kMsgNotFound, item.columnName));
        }
    }
    items_ = std::move(kept);
    return items_.size();
}

// Only looks at the current item and does not move on; NextField does that. In template mode the
// column comes from the item itself, so consecutive fields need not fill consecutive columns.
int TFImportDataXML::NextColumn(int32_t* column) {
    if (!templateMode_) return TFImportData::NextColumn(column);
    if (!item_) return TF_IMPORT_END;
    *column = item_->column;
    return item_->rowStart ? TF_IMPORT_LINE_ENDS : 0;
}

// Template items carry their own columns, so there is nothing to skip before the first one.
int TFImportDataXML::SkipLeadingFields() { return templateMode_ ? 0 : TFImportData::SkipLeadingFields(); }

// Released in the reverse order of use: the reader works on the document, and both were given the
// trace's pointer, so the trace goes last. A second call, as from the destructor after an explicit
// Close, finds null pointers and changes nothing.
int TFImportDataXML::Close() {
    item_ = nullptr;
    reader_.reset();
    document_.reset();
    service_.reset();
    trace_.reset();
    return 0;
}

// Any answer but ZV_XML_OK ends the import like the last row does; the caller cannot tell the two
// apart.
int TFImportDataXML::NextLine() {
    if (!reader_) return TF_IMPORT_END;
    return reader_->NextRow(&item_) == ZV_XML_OK ? 0 : TF_IMPORT_END;
}

// A null text pointer skips the field without copying it. A non-null item_ implies a live reader_,
// since only the reader sets it and Close clears both.
int TFImportDataXML::NextField(char16_t** text) {
    if (text) *text = nullptr;
    if (!item_) return TF_IMPORT_NO_TEXT;
    if (text) {
        *text = heapCopy(item_->text.data(), item_->text.size());
        // Returns before item_ moves on, so a failed copy leaves the same field current.
        if (!*text) return TF_IMPORT_NO_TEXT;
    }
    item_ = reader_->NextItem();
    return 0;
}

// One NextLine reaches row 1, and each turn of the loop goes one row further: with startRow_ 3 the
// loop runs for i = 1 and 2 and stops on row 3. Too few rows give TF_IMPORT_END, which Open passes
// on.
int TFImportDataXML::SkipToStartRow() {
    int answer = NextLine();
    for (int32_t i = 1; !answer && i < startRow_; ++i) {
        NextField(nullptr);
        answer = NextLine();
    }
    return answer;
}
