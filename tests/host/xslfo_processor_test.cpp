// The host's XSL-FO processor run, with a stand-in processor that records how it was
// started: the argument vector, the configuration for wide texts, the proxies of
// the processor's Java, the output replaced only after a clean exit, the error lines
// of a failure, a missing processor and a run out of time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/shr/wstr.h"
#include "host/shr/xslfo_processor.h"
#include "tests/host/fake_xslfo_processor.h"

namespace {

namespace fs = std::filesystem;

// Each test converts in.fo to out.pdf in a fresh temporary directory through `convert`, then
// checks the return code, the error text, the arguments recorded by the fake processor and the
// files that remain. Environment variables steer the run, and since they belong to the whole
// process, a test has to set them before it calls `convert`. out.pdf starts with the text "old",
// so its content afterwards shows whether the target was replaced.
class XslFoProcessor : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and `dir` is taken from it only afterwards.
        char pattern[] = "/tmp/tabulaform-fop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        processor = std::make_unique<fakefop::Processor>(dir);
        std::ofstream(dir / "in.fo") << "<fo:root/>";
        std::ofstream(dir / "out.pdf") << "old";
    }
    void TearDown() override {
        // The fake processor goes first, while the directory it was given still exists.
        processor.reset();
        fs::remove_all(dir);
    }
    // Returns the converter's code: 0 for a finished run, -1 for a failed one.
    int32_t convert(const ZVXslFoOptions& options, std::u16string* error = nullptr) {
        return zvshrXslFoToPdf(zvshrUtf8ToUtf16((dir / "in.fo").string()).c_str(),
                               zvshrUtf8ToUtf16((dir / "out.pdf").string()).c_str(), options, error);
    }
    // What is left in the directory besides the processor's records.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "fop" && name != "args" && name != "java_args" && name != "conf") names.push_back(name);
        }
        // A directory is listed in no fixed order; sorting lets the tests compare with a literal
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir;
    std::unique_ptr<fakefop::Processor> processor;
};

TEST_F(XslFoProcessor, TheArgumentVectorIsExactlyTheDocumentedOne) {
    const std::string in = (dir / "in.fo").string();
    struct Case {
        bool quiet, fonts;
        std::vector<std::string> leading;
    };
    // Only the leading options vary; four arguments follow them. With both flags set there are
    // three leading ones, so seven in all and "-fo" stands at index 3.
    for (const Case& c : {Case{false, false, {}}, Case{true, false, {"-q"}}, Case{false, true, {"-c", in + ".xconf"}},
                          Case{true, true, {"-q", "-c", in + ".xconf"}}}) {
        ZVXslFoOptions options;
        options.quiet = c.quiet;
        options.unicodeFonts = c.fonts;
        ASSERT_EQ(convert(options), 0);
        std::vector<std::string> args = processor->arguments();
        // An ASSERT, because the lines below index into the vector.
        ASSERT_EQ(args.size(), c.leading.size() + 4);
        EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + long(c.leading.size())), c.leading);
        EXPECT_EQ(args[c.leading.size()], "-fo");
        EXPECT_EQ(args[c.leading.size() + 1], in);
        EXPECT_EQ(args[c.leading.size() + 2], "-pdf");
        // The processor writes beside the target, which takes its place afterwards.
        EXPECT_EQ(fs::path(args.back()).parent_path(), dir);
        EXPECT_NE(args.back(), (dir / "out.pdf").string());
        EXPECT_EQ(fakefop::Processor::text(dir / "out.pdf"), "%PDF-new");
        // The configuration passed with -c is in.fo.xconf in this same directory, so this also
        // shows that it is removed after the run.
        EXPECT_EQ(leftOver(), (std::vector<std::string>{"in.fo", "out.pdf"})) << "no temporary file stays";
    }
    // With the other options left at their defaults nothing precedes "-fo", which puts the output
    // switch at index 2.
    ZVXslFoOptions postScript;
    postScript.output = ZV_XSLFO_TO_POSTSCRIPT;
    ASSERT_EQ(convert(postScript), 0);
    EXPECT_EQ(processor->arguments()[2], "-ps");
}

TEST_F(XslFoProcessor, WideTextsGetDejaVuSansAsCyberbit) {
    ZVXslFoOptions options;
    options.unicodeFonts = true;
    ASSERT_EQ(convert(options), 0);
    // Read from the fake's own record, because the .xconf file is gone once the conversion
    // returns.
    const std::string conf = processor->configuration();
    EXPECT_NE(conf.find("<base>.</base>"), std::string::npos) << conf;
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                             "DejaVuSans-BoldOblique.ttf"})
        EXPECT_NE(conf.find(std::string("/usr/share/fonts/truetype/dejavu/") + face), std::string::npos) << face;
    EXPECT_EQ(conf.find("name=\"Cyberbit\" style=\"italic\" weight=\"bold\"") != std::string::npos, true);
}

TEST_F(XslFoProcessor, JavaReachesTheNetworkOnlyThroughARefusingLoopbackProxy) {
    // A caller's own JAVA_ARGS must survive beside the proxy settings, so -Xmx64m is looked for
    // below as well.
    setenv("JAVA_ARGS", "-Xmx64m", 1);
    ASSERT_EQ(convert({}), 0);
    unsetenv("JAVA_ARGS");
    const std::string args = processor->javaArgs();
    // The blank after `nonProxyHosts=` is part of the match: a host listed there to bypass the
    // proxy would fail the test.
    for (const char* part : {"-Dhttp.proxyHost=127.0.0.1", "-Dhttps.proxyHost=127.0.0.1",
                             "-DsocksProxyHost=127.0.0.1", "-Dhttp.nonProxyHosts= ", "-Dhttps.nonProxyHosts= ",
                             "-Xmx64m"})
        EXPECT_NE(args.find(part), std::string::npos) << part << " in " << args;
    EXPECT_EQ(args.find("-Dhttp.proxyPort=0 "), std::string::npos) << args;
}

TEST_F(XslFoProcessor, AFailureKeepsTheOldOutputAndSaysWhy) {
    setenv("FOP_EXIT", "1", 1);
    std::u16string error;
    EXPECT_EQ(convert({}, &error), -1);
    // Both error lines are kept, joined by a line feed with none at the end.
    EXPECT_EQ(zvshrUtf16ToUtf8(error), "[ERROR] FOP - the document is broken\nDec 30, 2026 SEVERE: worse still");
    EXPECT_EQ(fakefop::Processor::text(dir / "out.pdf"), "old");
    EXPECT_EQ(leftOver(), (std::vector<std::string>{"in.fo", "out.pdf"}));
}

TEST_F(XslFoProcessor, NoProcessorIsAFailureWithItsMessage) {
    // The first round names a program that does not exist; the second unsets ZV_FOP and points
    // PATH at a directory that was not created, so a search finds nothing.
    for (const char* program : {"/no/such/fop", ""}) {
        // Copied into a string because setenv may invalidate the pointer that getenv returned.
        std::string keptPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        if (*program) setenv("ZV_FOP", program, 1);
        else {
            unsetenv("ZV_FOP");
            setenv("PATH", (dir / "empty").c_str(), 1);
        }
        std::u16string error;
        EXPECT_EQ(convert({}, &error), -1) << program;
        setenv("PATH", keptPath.c_str(), 1);
        EXPECT_EQ(zvshrUtf16ToUtf8(error), "no XSL-FO processor") << program;
        EXPECT_EQ(fakefop::Processor::text(dir / "out.pdf"), "old");
    }
}

TEST_F(XslFoProcessor, ARunOutOfTimeIsKilled) {
    setenv("FOP_SLEEP", "30", 1);
    ZVXslFoOptions options;
    options.timeoutSeconds = 1;
    std::u16string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(convert(options, &error), -1);
    // The fake would sleep 30 seconds and the limit is 1, so ending within 10 proves that the
    // converter did not wait for it, with room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(zvshrUtf16ToUtf8(error), "the XSL-FO processor ran out of time");
    EXPECT_EQ(fakefop::Processor::text(dir / "out.pdf"), "old");
}

}  // namespace
