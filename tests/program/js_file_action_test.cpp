// The --js-file action: the file the options write, the export's answer on failure
// and the parts it knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/shr/wstr.h"
#include "tf_web.h"
#include "tests/tools/host_binary.h"
#include "tests/tools/scratch_dir.h"

namespace {

// Checks that --js-file writes the same bytes as a direct tfGenJSFile call, and that its two kinds
// of failure differ: an export that fails ends with status 1, a part name it doesn't know with
// status 2. Files go into the fixture's scratch directory.
class JsFileAction : public testtools::ScratchDirTest {
protected:
    JsFileAction() : ScratchDirTest("js_file_action_") {}
};

TEST_F(JsFileAction, WritesWhatTheOptionsWriteAndAnswersFailures) {
    const std::string definition = "release 11;\ntable(column=(type=long name=a dbname=\"a\"))\n";
    const std::string out = (dir / "out.js").string();
    auto ok = testtools::runHostProgram({"-", "--js-file", out, "date,string"}, definition);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out + ok.err, "");
    // Three flags are set though the action names only two parts; the byte comparison below holds
    // the action to exactly this set.
    const int32_t options[TF_JS_OPTION_COUNT] = {0, 1, 0, 1, 0, 0, 1};
    ASSERT_EQ(tfGenJSFile(path("direct.js").c_str(), options), 0);
    EXPECT_EQ(testtools::slurpFile(out), testtools::slurpFile((dir / "direct.js").string()));

    // Nothing here creates the directory "no", so the export can't open its file and its result is
    // printed in hexadecimal.
    auto failed = testtools::runHostProgram({"-", "--js-file", (dir / "no/out.js").string()}, definition);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "--js-file: 0x80000000\n");

    // The bad part name must be refused before the output is opened, hence the check that x.js
    // doesn't exist.
    auto usage = testtools::runHostProgram({"-", "--js-file", (dir / "x.js").string(), "dates"}, definition);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("unknown part 'dates'"), std::string::npos) << usage.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.js"));
}

}  // namespace
