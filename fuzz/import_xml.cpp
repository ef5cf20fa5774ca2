// Fuzz target of the XML importer: the first byte picks plain or template mode and the
// start row; in template mode the rest is split at the first NUL into the template and
// the data (both UTF-8), in plain mode it is the data. Prompts are off.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/shr/wstr.h"
#include "import/import_xml.h"
#include "model/report_record.h"
#include "model/data_templates.h"
#include "rows/table_rows.h"
#include "tabulaform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool byTemplate = data[0] & 1;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string templateText;
    if (byTemplate) {
        size_t nul = rest.find('\0');
        if (nul == std::string::npos) return 0;
        templateText = rest.substr(0, nul);
        rest = rest.substr(nul + 1);
    }
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    std::u16string definition = u"release 11;\r\ndetail(height=20)\r\n"
                                u"table(column=(type=long name=id dbname=\"id\")"
                                u" column=(type=char(8) name=name dbname=\"name\")"
                                u" column=(type=number name=twice compute=\"id * 2\")"
                                u" column=(type=date name=day dbname=\"day\"))\r\n";
    if (byTemplate) definition += u"export.xml(template=(name=\"fuzz\"))\r\nimport.xml(usetemplate=\"fuzz\")\r\n";
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    tfTableRowsOf(record);
    record->state2 |= TF_STATE2_NO_USER_PROMPTS;
    const std::u16string source = zvshrUtf8ToUtf16(rest);
    const std::u16string templateSource = zvshrUtf8ToUtf16(templateText);
    TFImportOptions options;
    options.source = source.c_str();
    options.flags = TF_IMPORT_STRING | TF_IMPORT_XML;
    options.startRow = 1 + (data[0] >> 1) % 3;
    if (byTemplate) {
        // The template's text goes in as it is, past the definition's quoting.
        ZVXmlString* text = nullptr;
        tfSetHostText(&text, templateSource.c_str());
        tfFindXMLExportList(record)->firstTemplate()->SetXML(text);
        if (text) text->Release();
    }
    {
        TFImportDataXML importer(record, options);
        importer.Import();
    }
    tfFree(record);
    return 0;
}
