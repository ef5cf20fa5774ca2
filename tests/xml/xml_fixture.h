// A small report for the XML export's tests: columns id (long), name (char), dept
// (char), qty (number), hired (datetime) shown by column objects, a text object and
// a computed field, with the rows a test adds; the export template, metadata and
// groups come from the definition text a test adds.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "host/shr/wstr.h"
#include "host/shr/datetime.h"
#include "tests/rows/rows_fixture.h"
#include "tests/tools/command_output.h"
#include "tests/web/compiled_report.h"
#include "xml/xml_renderer.h"

namespace xmltest {

inline std::u16string definition(const std::u16string& extra, const std::u16string& groups = u"") {
    return u"release 11;\r\n"
           u"tabulaform(units=1)\r\n"
           u"detail(height=20)\r\n" +
           groups +
           u"table(column=(type=long name=id dbname=\"t.id\")\r\n"
           u" column=(type=char(40) name=name dbname=\"t.name\")\r\n"
           u" column=(type=char(20) name=dept dbname=\"t.dept\")\r\n"
           u" column=(type=number name=qty dbname=\"t.qty\")\r\n"
           u" column=(type=datetime name=hired dbname=\"t.hired\"))\r\n"
           u"column(band=detail id=1 x=\"0\" y=\"0\" height=\"16\" width=\"40\" name=id)\r\n"
           u"column(band=detail id=2 x=\"40\" y=\"0\" height=\"16\" width=\"40\" name=name)\r\n"
           u"column(band=detail id=3 x=\"80\" y=\"0\" height=\"16\" width=\"40\" name=dept)\r\n"
           u"column(band=detail id=4 x=\"120\" y=\"0\" height=\"16\" width=\"40\" name=qty)\r\n"
           u"column(band=detail id=5 x=\"160\" y=\"0\" height=\"16\" width=\"40\" name=hired)\r\n"
           u"text(band=detail x=\"200\" y=\"0\" height=\"16\" width=\"40\" text=\"Total\" name=caption)\r\n" +
           extra;
}

class Report : public CompiledReport {
public:
    using CompiledReport::CompiledReport;
    // A row; a null value for each pointer not given.
    void AddRow(int32_t id, const char16_t* name, const char16_t* dept, const double* qty = nullptr,
                const TFDateTime* hired = nullptr) {
        TFDataBuffer* p = primary();
        const uint32_t row = p->rowCount();
        p->InsertRowAt(row, 1, heapValue(get(), id));
        if (name) p->SetItem(row, 2, heapText(get(), name));
        if (dept) p->SetItem(row, 3, heapText(get(), dept));
        if (qty) p->SetItem(row, 4, heapValue(get(), *qty));
        if (hired) p->SetItem(row, 5, heapValue(get(), *hired));
    }
};

// What xmllint --noout says of a UTF-8 document: empty when it is well-formed.
inline std::string xmllintSays(const std::string& document) {
    const std::string file = ::testing::TempDir() + "xmllint_" + std::to_string(getpid()) + ".xml";
    std::ofstream(file, std::ios::binary) << document;
    const std::string answer = testtools::run("xmllint --noout '" + file + "' 2>&1");
    std::remove(file.c_str());
    return answer;
}

// The data document of the report as UTF-8 text, the declaration left out; empty
// when the export failed. A document made fails the test unless xmllint takes it.
inline std::string exported(TFReportRecord* record, std::unique_ptr<TFXMLExportContext> context = nullptr) {
    if (!context) context = std::make_unique<TFXMLExportContext>(record);
    TFXMLRenderer renderer(std::move(context));
    if (FAILED(TFXMLRenderWalker(&renderer, record).Run())) return "";
    std::u16string text;
    if (FAILED(renderer.SaveToText(&text))) return "";
    std::string out = zvshrUtf16ToUtf8(text);
    if (out.rfind("<?xml", 0) == 0) out = out.substr(out.find("?>") + 2);
    EXPECT_EQ(xmllintSays(out), "") << out;
    return out;
}

// A definition's export block holding one template in use.
inline std::u16string exportBlock(const std::u16string& xml, const std::u16string& settings = u"",
                                  const std::u16string& entry = u"") {
    std::u16string quoted;
    for (char16_t c : xml) {
        if (c == u'"') quoted += u"~\"";
        else if (c == u'~') quoted += u"~~";
        else quoted += c;
    }
    return u"export.xml(usetemplate=\"t\" " + settings + u" template=(name=\"t\" " + entry + u" xml=\"" + quoted +
           u"\"))\r\n";
}

}  // namespace xmltest
