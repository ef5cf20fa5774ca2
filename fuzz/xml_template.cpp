// Fuzz target of the XML export templates: the input (UTF-8) is the export template
// of a fixed report of three rows (grouped when the first byte's bit 1 is set, with
// an XML Schema or DTD inside by its bits 2 and 3), exported as text; the text of an
// export that succeeds must parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/shr/wstr.h"
#include "host/shr/xml_dom.h"
#include "model/report_record.h"
#include "rows/data_buffer.h"
#include "rows/table_rows.h"
#include "tabulaform.h"
#include "xml/xml_output.h"

namespace {

std::u16string quoted(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c == u'"' || c == u'~') out += u'~';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::u16string tmpl = zvshrUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const int metadata = (data[0] >> 2) & 3;
    std::u16string definition = u"release 11;\r\ndetail(height=20)\r\n";
    if (data[0] & 2) definition += u"group(level=1 header.height=0 trailer.height=0 by=(\"name\"))\r\n";
    definition += u"table(column=(type=long name=id dbname=\"id\") column=(type=char(8) name=name dbname=\"name\"))\r\n"
                  u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=id)\r\n"
                  u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=name)\r\n"
                  u"export.xml(usetemplate=\"t\" metadatatype=" +
                  std::u16string(1, char16_t(u'0' + (metadata == 3 ? 0 : metadata))) +
                  u" savemetadata=0 template=(name=\"t\" xml=\"" + quoted(tmpl) + u"\"))\r\n";
    char16_t error[TF_ERROR_BUFFER_CHARS] = {};
    TFReportRecord* record = tfCompile(definition.c_str(), error, nullptr, 0);
    if (!record) return 0;
    TFDataBuffer* rows = tfTableRowsOf(record)->primary;
    for (int32_t i = 0; i < 3; ++i) {
        auto* id = static_cast<int32_t*>(zvshrPoolAlloc(record->heap, sizeof(int32_t), 0));
        *id = i;
        rows->InsertRowAt(uint32_t(i), 1, id);
        rows->SetItem(uint32_t(i), 2, zvshrPoolStrDup(record->heap, i < 2 ? u"a<&" : u"b]]>", 0));
    }
    std::u16string text;
    if (tfGetXML(record, &text)) {
        ZVXmlDom parsed;
        if (parsed.LoadText(text) != ZV_XML_OK) std::abort();
    }
    tfFree(record);
    return 0;
}
