/*
 * The importer of XML documents from a file, a string or the clipboard, through the
 * host's XML document service. In plain mode each child element of the document
 * element is a row, and the texts of its child elements fill consecutive report
 * columns from the report start column. A failure is shown in a stop box unless
 * the report may not prompt, and written to the trace when one is open.
 */
#pragma once
#include <memory>

#include "host/shr/xml_document.h"
#include "import/import_data.h"

// Answers of the XML importer beyond the shared ones.
enum : int {
    TF_IMPORT_XML_FAILED = -11,     // the service, document or reader cannot be made; the data do not load
    TF_IMPORT_XML_TEMPLATE = -12,   // the template cannot be found, read or matched
};

class TFImportDataXML : public TFImportData {
public:
    TFImportDataXML(TFReportRecord* record, const TFImportOptions& options);
    ~TFImportDataXML() override;

    int Open() override;
    int Close() override;
    int NextLine() override;
    int NextField(char16_t** text) override;
    int SkipToStartRow() override;

    // Opens a trace on the file (mode 1: made, or emptied); the importer writes its
    // failures there. False when the file cannot be made.
    bool OpenTrace(const char16_t* path);

protected:
    int numberForm() const override;

private:
    // Shows and traces the failure: the message, and the document's error when given.
    void reportError(int message, const ZVXmlError* error);
    void trace(const std::u16string& line);

    std::unique_ptr<ZVXmlService> service_;
    std::unique_ptr<ZVXmlDocument> document_;
    std::unique_ptr<ZVXmlRowReader> reader_;
    std::unique_ptr<ZVXmlTrace> trace_;
    const ZVXmlItem* item_ = nullptr;
};
