// The host program's --syntax: the definition as the engine writes it back, read from
// standard input here, with line feeds at the console.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/program/host_program.h"

namespace {

TEST(SyntaxAction, PrintsTheWrittenDefinitionThatReadsBack) {
    const std::string definition =
        "release 11;\ndetail(height=20)\ntable(column=(type=char(10) name=a dbname=\"t.a\"))\n"
        "text(band=detail x=\"1\" y=\"2\" height=\"3\" width=\"4\" text=\"hi\" font.orientation=\"900\")\n";
    std::istringstream in(definition);
    std::ostringstream out, err;
    ASSERT_EQ(tabulaform::runHostProgram({"-", "--syntax"}, in, out, err), 0) << err.str();
    std::string written = out.str();
    EXPECT_EQ(written.rfind("release 11;\ntabulaform ( units=0", 0), 0u) << written;
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_NE(written.find("text(band=detail font.orientation=\"900\" x=\"1\""), std::string::npos) << written;

    std::istringstream again(written);
    std::ostringstream out2, err2;
    ASSERT_EQ(tabulaform::runHostProgram({"-", "--syntax"}, again, out2, err2), 0) << err2.str();
    EXPECT_EQ(out2.str(), written);
}

} // namespace
