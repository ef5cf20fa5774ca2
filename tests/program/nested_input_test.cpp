/*
 * The host program given XML nested deeper than the document reader takes: the
 * import ends with the parse message, while a document nested to the limit imports
 * its rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/program/host_program.h"

namespace {

const char* kDefinition =
    "release 11;\ntabulaform(units=1)\ndetail(height=20)\n"
    "table(column=(type=long name=id dbname=\"t.id\") column=(type=char(10) name=name dbname=\"t.name\"))\n";

// One row (id 7, name "deep") whose second value holds elements nested down to the
// given level, the document element being level 1.
std::string nestedRows(int levels) {
    std::string text = "<rows><r><id>7</id><name>deep";
    for (int level = 4; level <= levels; ++level) text += "<x>";
    for (int level = 4; level <= levels; ++level) text += "</x>";
    return text + "</name></r></rows>";
}

struct Outcome {
    int status;
    std::string out, err;
};

Outcome importXml(const std::string& document) {
    const std::string path = ::testing::TempDir() + "nested_input.xml";
    std::ofstream(path, std::ios::binary) << document;
    std::vector<std::string> words = {"-", "--import", "xml", path, "--data"};
    std::istringstream in(kDefinition);
    std::ostringstream out, err;
    const int status = tabulaform::runHostProgram(words, in, out, err);
    std::filesystem::remove(path);
    return {status, out.str(), err.str()};
}

TEST(HostNestedInput, XmlNestedPastTheLimitEndsWithTheParseMessage) {
    for (int levels : {1001, 100000}) {
        SCOPED_TRACE(levels);
        const Outcome r = importXml(nestedRows(levels));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("nests its elements deeper than 1000 levels"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Outcome r = importXml(nestedRows(1000));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "7\tdeep\n");
}

}  // namespace
