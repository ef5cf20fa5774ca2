/*
 * The importer of XML documents from a file, a string or the clipboard, through the
 * host's XML document service. In plain mode each child element of the document
 * element is a row, and the texts of its child elements fill consecutive report
 * columns from the report start column. In template mode the template's element
 * marked __zvband="detail" finds the rows, and its element texts and attribute
 * values name the columns the values below it feed. The report's import.xml settings
 * choose the template and the trace. A failure is shown in a stop box unless the
 * report may not prompt, and written to the trace when one is open.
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
    int NextColumn(int32_t* column) override;
    int SkipLeadingFields() override;

protected:
    int numberForm() const override;

private:
    // Shows and traces the failure: the message, and the document's error when given.
    void reportError(int message, const ZVXmlError* error);
    // The report's import settings: the template named by its import list, looked up
    // among its export templates, and the trace when it is switched on with a file.
    void readSettings();
    // Opens a trace on the file (mode 1: made, or emptied); the importer writes its
    // failures there. Nothing when the file cannot be made.
    void openTrace(const char16_t* path);
    void trace(const std::u16string& line);
    int openTemplate();
    int openPlain();
    int loadData();
    // Matches the template items against the report's columns and keeps those that
    // feed a column: answers the number kept.
    size_t matchItems();

    std::unique_ptr<ZVXmlService> service_;
    std::unique_ptr<ZVXmlDocument> document_;
    std::unique_ptr<ZVXmlRowReader> reader_;
    std::unique_ptr<ZVXmlTrace> trace_;
    const ZVXmlItem* item_ = nullptr;
    bool templateMode_ = false;
    std::u16string templateName_, templateText_;
    bool templateFound_ = false;
    std::vector<ZVXmlTemplateItem> items_;
};
