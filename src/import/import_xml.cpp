/*
 * The XML importer (see import_xml.h).
 */
#include "import/import_xml.h"

#include <cstdlib>
#include <cstring>

#include "host/shr/host_messages.h"
#include "host/shr/wstr.h"
#include "import/import_text.h"
#include "model/report_record.h"
#include "platform/prompt.h"

namespace {

constexpr int kMsgDocument = 1100, kMsgImportError = 1101, kMsgParseError = 1102, kMsgPosition = 1103,
              kMsgData = 1104, kMsgTraceTitle = 1110, kMsgColumns = 1119, kMsgPlain = 1120,
              kMsgImportable = 1121, kMsgPlainReader = 1113, kMsgColumnCount = 1127;

// Numbers of an XML import read in the regional form only when the environment asks.
bool regionalNumbers() {
    const char* value = std::getenv("ZV_XML_IMPORT_REGIONAL");
    if (!value || !*value) return false;
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    return *end == 0 && n == 1;
}

}  // namespace

TFImportDataXML::TFImportDataXML(TFReportRecord* record, const TFImportOptions& options)
    : TFImportData(record, options) {
    format_ = TF_IMPORT_XML;
    delimiter_ = 0;
}

TFImportDataXML::~TFImportDataXML() { TFImportDataXML::Close(); }

int TFImportDataXML::numberForm() const { return regionalNumbers() ? 0 : 1; }

bool TFImportDataXML::OpenTrace(const char16_t* path) {
    auto trace = std::make_unique<ZVXmlTrace>();
    if (trace->Open(1, path) != ZV_XML_OK) return false;
    trace_ = std::move(trace);
    this->trace(zvshrLoadMessage(kMsgTraceTitle));
    return true;
}

void TFImportDataXML::trace(const std::u16string& line) {
    if (!trace_) return;
    trace_->WriteText(line);
    trace_->EndLine();
}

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

int TFImportDataXML::Open() {
    if (startRow_ > endRow_) return TF_IMPORT_BAD_RANGE;
    if (zvshrXmlServiceCreate(&service_) != ZV_XML_OK) return TF_IMPORT_XML_FAILED;
    if (service_->CreateDocument(&document_) != ZV_XML_OK) {
        reportError(kMsgDocument, nullptr);
        return TF_IMPORT_XML_FAILED;
    }
    document_->AttachTrace(trace_.get());
    // Plain mode: the report keeps no import template in this build.
    trace(zvshrLoadMessage(kMsgPlain));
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

    ZVXmlString* text = nullptr;
    int loaded;
    switch (sourceKind_) {
    case TF_IMPORT_SOURCE_FILE:
    case TF_IMPORT_SOURCE_STRING:
        if (ZVXmlString::Create(source_, &text) != ZV_XML_OK) return TF_IMPORT_BAD_RANGE;
        loaded = sourceKind_ == TF_IMPORT_SOURCE_FILE ? document_->LoadFile(text) : document_->ParseText(text);
        break;
    case TF_IMPORT_SOURCE_CLIPBOARD: {
        std::u16string clip;
        if (int answer = tfImportClipboardText(clip)) return answer;
        ZVXmlString::Create(clip.c_str(), &text);
        loaded = document_->ParseText(text);
        break;
    }
    default: reportError(kMsgColumns, nullptr); return TF_IMPORT_BAD_RANGE;
    }
    text->Release();
    if (loaded != ZV_XML_OK) {
        reportError(kMsgData, &document_->LastError());
        return TF_IMPORT_XML_FAILED;
    }
    return SkipToStartRow();
}

int TFImportDataXML::Close() {
    item_ = nullptr;
    reader_.reset();
    document_.reset();
    service_.reset();
    trace_.reset();
    return 0;
}

int TFImportDataXML::NextLine() {
    if (!reader_) return TF_IMPORT_END;
    return reader_->NextRow(&item_) == ZV_XML_OK ? 0 : TF_IMPORT_END;
}

int TFImportDataXML::NextField(char16_t** text) {
    if (text) *text = nullptr;
    if (!item_) return TF_IMPORT_NO_TEXT;
    if (text) {
        *text = heapCopy(item_->text.data(), item_->text.size());
        if (!*text) return TF_IMPORT_NO_TEXT;
    }
    item_ = reader_->NextItem();
    return 0;
}

int TFImportDataXML::SkipToStartRow() {
    int answer = NextLine();
    for (int32_t i = 1; !answer && i < startRow_; ++i) {
        NextField(nullptr);
        answer = NextLine();
    }
    return answer;
}
