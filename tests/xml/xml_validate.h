// The independent readers' verdict on a report's XML export with its metadata: the
// rows saved as out.xml in a directory, then xmllint (and, for a schema in its own
// file, DOMCount) read the data against its XML Schema or DTD as the placement
// keeps it.
#pragma once
#include <string>

#include "host/shr/wstr.h"
#include "tests/tools/command_output.h"
#include "web/save_as.h"

namespace xmltest {

// What the readers say; "save failed" when the save answers a failure.
inline std::string saveAndValidate(TFReportRecord* record, const std::string& dir, int type, int apart) {
    const std::string file = dir + "/out.xml";
    TFSaveRowsRequest request(zvshrUtf8ToUtf16(file), 17, 0);
    if (tfRendererSaveAs(record, request) < 0) return "save failed";
    const std::string data = "'" + file + "'";
    // A second, validating reader of the schema in its own file: it names each
    // fault "Error".
    if (type == 1 && apart)
        return testtools::run("xmllint --noout --schema '" + dir + "/out.xsd' " + data + " 2>&1") +
               testtools::run("DOMCount -v=always -n -s -f " + data + " 2>&1");
    if (type == 2 && apart)
        return testtools::run("xmllint --noout --valid " + data + " 2>&1") +
               testtools::run("xmllint --noout --dtdvalid '" + dir + "/out.dtd' " + data + " 2>&1");
    if (type == 2) return testtools::run("xmllint --noout --valid " + data + " 2>&1");
    // Inside: the schema and the data root taken out of the document.
    const std::string out = testtools::run("xmllint --xpath '/*/*[local-name()=\"schema\"]' " + data + " > '" + dir +
                                           "/in.xsd' && xmllint --xpath '/*/*[2]' " + data + " > '" + dir +
                                           "/in.xml' 2>&1");
    return out + testtools::run("xmllint --noout --schema '" + dir + "/in.xsd' '" + dir + "/in.xml' 2>&1");
}

// Whether the readers' answer for the metadata type says the data is valid.
inline bool validated(const std::string& answer, int type) {
    if (type != 1) return answer.empty();
    return answer.find("validates") != std::string::npos && answer.find("fail") == std::string::npos &&
           answer.find("Error") == std::string::npos;
}

}  // namespace xmltest
