// The host program's --syntax: the definition as the engine writes it back, read from
// standard input here, with line feeds at the console; what it writes reads back and
// writes the same text again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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


// Written, read back and written again, a definition gives the same text: every
// definition the program ships, and grid reports whose header texts stand over several
// columns (one header band, or several, in pixels and in base units).
std::string writtenAgain(const std::string& definition, const std::string& what) {
    std::istringstream in(definition);
    std::ostringstream out, err;
    EXPECT_EQ(tabulaform::runHostProgram({"-", "--syntax"}, in, out, err), 0) << what << ": " << err.str();
    return out.str();
}

void expectWrittenAgainAlike(const std::string& definition, const std::string& what) {
    const std::string first = writtenAgain(definition, what);
    ASSERT_FALSE(first.empty()) << what;
    EXPECT_EQ(writtenAgain(first, what), first) << what;
}

TEST(SyntaxAction, TheShippedDefinitionsWriteBackAlike) {
    // The web-service example reads its WSDL and makes its proxy from the repository's
    // root, as the sample job runs it: a scratch folder laid out alike stands for it.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("shipped-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "examples");
    std::filesystem::create_directories(root / "build");
    std::filesystem::copy_file(TF_SOURCE_DIR "/examples/staff_service.wsdl", root / "examples/staff_service.wsdl");
    std::filesystem::current_path(root);
    for (const char* folder : {TF_SOURCE_DIR "/examples", TF_SOURCE_DIR "/resources/definitions"})
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".tfs") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            expectWrittenAgainAlike(text.str(), entry.path().filename().string());
        }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
}

TEST(SyntaxAction, GridHeadersOverSeveralColumnsWriteBackAlike) {
    struct Case {
        const char* what;
        int units, columns, width, titleWidth;
        bool twoHeaders;
    } cases[] = {
        {"a title over four columns, pixels", 1, 4, 100, 400, false},
        {"a title over four columns, base units", 0, 4, 490, 1960, false},
        {"a title over three of six columns", 1, 6, 60, 250, false},
        {"a title past the last column", 0, 3, 490, 2000, false},
        {"a heading over four columns of the second header band", 0, 4, 490, 1960, true},
    };
    for (const Case& c : cases) {
        std::ostringstream d;
        d << "release 11;\ntabulaform(units=" << c.units << " processing=1)\nheader(height=40)\n"
          << (c.twoHeaders ? "header[2](height=40)\n" : "") << "detail(height=20)\ntable(";
        for (int i = 0; i < c.columns; ++i) d << "column=(type=char(20) name=c" << i << " dbname=\"c" << i << "\") ";
        d << ")\ntext(band=" << (c.twoHeaders ? "header[2]" : "header") << " text=\"Title\" x=\"5\" y=\"2\" height=\"16\""
          << " width=\"" << c.titleWidth << "\" name=title)\n";
        for (int i = 0; i < c.columns; ++i) {
            const int x = 5 + i * (c.width + 4);
            d << "text(band=header text=\"H" << i << "\" x=\"" << x << "\" y=\"20\" height=\"16\" width=\"" << c.width
              << "\" name=c" << i << "_t)\ncolumn(band=detail id=" << i + 1 << " x=\"" << x
              << "\" y=\"2\" height=\"16\" width=\"" << c.width << "\" name=c" << i << ")\n";
        }
        expectWrittenAgainAlike(d.str(), c.what);
    }
}

} // namespace
