/*
 * The layer check (scripts/check-layers.sh) over small trees of its own: the includes
 * and folders it lets through, and that each one it refuses is named with its file,
 * line and include; and, over objects compiled from such a tree, the symbols a folder
 * may use and the ones defined only above it that it refuses. The engine's own tree
 * and build keep their order too.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The status is the script's exit code, or -1 when the shell could not be started or did not end
// by a normal exit. The output holds standard output and standard error together.
struct CheckRun {
    int status;
    std::string output;
};

// Runs the script on a tree and, when a build folder is given, passes that as a second argument,
// which adds the check of the compiled objects. The paths are put in single quotes for the shell,
// so they may hold spaces but no single quote.
CheckRun runCheck(const fs::path& root, const fs::path& build = {}) {
    std::string command = "bash '" TF_SOURCE_DIR "/scripts/check-layers.sh' '" + root.string() + "'";
    if (!build.empty()) command += " '" + build.string() + "'";
    // popen reads standard output only; without this, messages on standard error would be missing
    // from the output the tests search.
    command += " 2>&1";
    CheckRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    // The pipe is read to its end first, since closing it early could cut the script off while it
    // still writes. pclose gives a wait status, not the exit code, so it has to be decoded before
    // a test can compare it with 1.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

using Files = std::map<std::string, std::string>;

// Three layers of one folder each, a public header and a host header: every include
// here is allowed.
const char* const kOrder = "# bottom first\nbase\nmodel\nrows\n";
// Paths are relative to the root of the test's tree. table.h names table_row.h without a folder,
// which resolves beside the including file.
const Files kEngine = {
    {"src/base/units.h", "#pragma once\n"},
    {"src/model/record.h", "#pragma once\n#include \"base/units.h\"\n"},
    {"src/rows/table.h", "#pragma once\n#include \"model/record.h\"\n#include \"table_row.h\"\n"},
    {"src/rows/table_row.h", "#pragma once\n"},
    {"src/rows/table.cpp", "#include \"rows/table.h\"\n\n#include <vector>\n\n#include \"host/shr/heap.h\"\n"
                           "#include \"tf_public.h\"\n"},
    {"include/tf_public.h", "#pragma once\n"},
    {"host/shr/heap.h", "#pragma once\n"},
};

// Gives each test a directory of its own and the means to fill it. Tests that loop over cases
// empty and recreate that same directory for every case, so root stays valid throughout.
class LayerCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and root
        // is taken from that string only afterwards.
        std::string templ = (fs::path(::testing::TempDir()) / "tflayersXXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = templ;
    }
    void TearDown() override { fs::remove_all(root); }

    // Creates the parent folders first, because an output stream does not. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before a script
    // or compiler reads it. An existing file is replaced.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // The small engine with its order replaced (when given) and files added.
    CheckRun check(const Files& added, const char* order = kOrder) {
        // Added files are written last, so one with the path of an engine file would take its
        // place.
        for (const auto& [path, text] : kEngine) write(path, text);
        write("src/layers.txt", order);
        for (const auto& [path, text] : added) write(path, text);
        return runCheck(root);
    }

    fs::path root;
};

TEST_F(LayerCheck, AllowedIncludesPass) {
    struct Case {
        const char* name;
        Files added;
        const char* order;
        const char* emptyFolder = nullptr;
    };
    // The rule "rows uses model" is needed in the second case because table.h includes
    // model/record.h. In the fourth, "rows/table.h" from src/model/record.cpp finds
    // src/model/rows/table.h, a file of the model itself; looked up from src/ it would be the
    // higher folder rows and be refused. The empty folder passes although the order does not list
    // src/paint.
    const std::vector<Case> cases = {
        {"downwards, into the own folder, public, host and system headers", {}, kOrder},
        {"two folders of one layer with a rule", {}, "base\nmodel rows\nrows uses model\n"},
        {"an empty folder, which git does not keep", {}, kOrder, "src/paint/empty"},
        {"a name found beside the including file first",
         {{"src/model/rows/table.h", "#pragma once\n"}, {"src/model/record.cpp", "#include \"rows/table.h\"\n"}},
         kOrder},
        {"an include of nothing in the repository", {{"src/base/units.cpp", "#include \"generated/table.h\"\n"}},
         kOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty tree; otherwise files and folders of the case before,
        // such as src/paint, would count in this one.
        fs::remove_all(root);
        fs::create_directories(root);
        if (c.emptyFolder) fs::create_directories(root / c.emptyFolder);
        CheckRun run = check(c.added, c.order);
        EXPECT_EQ(run.status, 0) << run.output;
        // A passing check prints nothing, so a stray message fails the case even with exit code 0.
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(LayerCheck, EachRefusedIncludeOrFolderIsNamed) {
    struct Case {
        const char* name;
        Files added;
        const char* order;
        // A part of the output, not all of it, since one tree can break several rules. With the
        // order "base", "model rows" and no rule, the include of model/record.h in the engine's
        // own table.h lacks its rule too.
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a lower folder includes a higher one",
         {{"src/base/units.cpp", "// units\n#include \"base/units.h\"\n#include \"rows/table.h\"\n"}}, kOrder,
         "src/base/units.cpp:3: includes \"rows/table.h\": base may not include rows, a higher layer"},
        {"a header includes upwards", {{"src/base/colours.h", "#pragma once\n#include \"model/record.h\"\n"}}, kOrder,
         "src/base/colours.h:2: includes \"model/record.h\": base may not include model, a higher layer"},
        {"through a relative path", {{"src/model/record.cpp", "#include \"../rows/table.h\"\n"}}, kOrder,
         "src/model/record.cpp:1: includes \"../rows/table.h\": model may not include rows, a higher layer"},
        {"in angle brackets", {{"src/model/record.cpp", "  #  include <rows/table.h>\n"}}, kOrder,
         "src/model/record.cpp:1: includes <rows/table.h>: model may not include rows, a higher layer"},
        {"from a subfolder", {{"src/base/text/buffer.h", "#include \"rows/table_row.h\"\n"}}, kOrder,
         "src/base/text/buffer.h:1: includes \"rows/table_row.h\": base may not include rows, a higher layer"},
        {"two folders of one layer without a rule", {{"src/model/record.cpp", "#include \"rows/table.h\"\n"}},
         "base\nmodel rows\n",
         "src/model/record.cpp:1: includes \"rows/table.h\": model and rows are one layer and src/layers.txt has "
         "no \"model uses rows\""},
        {"a rule allows one way only", {{"src/model/record.cpp", "#include \"rows/table.h\"\n"}},
         "base\nmodel rows\nrows uses model\n", "model and rows are one layer"},
        {"a folder the order does not list", {{"src/paint/paint.cpp", "#include \"rows/table.h\"\n"}}, kOrder,
         "src/paint/: a folder that src/layers.txt does not list"},
        {"an include into a folder the order does not list",
         {{"src/paint/paint.h", "#pragma once\n"}, {"src/rows/view.cpp", "#include \"paint/paint.h\"\n"}}, kOrder,
         "src/rows/view.cpp:1: includes \"paint/paint.h\" of src/paint/, a folder that src/layers.txt does not list"},
        {"a listed folder that is gone", {}, "base\nmodel\nrows\ngraph\n",
         "src/layers.txt: lists graph, which is no folder of src/"},
        {"a source file outside every folder", {{"src/loose.cpp", "#include \"base/units.h\"\n"}}, kOrder,
         "src/loose.cpp: a source file outside every folder of the order"},
        {"a folder listed twice", {}, "base\nmodel\nrows\nbase\n", "src/layers.txt:4: base is listed twice"},
        {"a rule across layers", {}, "base\nmodel\nrows\nrows uses model\n",
         "src/layers.txt: \"rows uses model\" names no two folders of one layer"},
        {"a rule that is no rule", {}, "base\nmodel rows\nrows uses\n",
         "src/layers.txt:3: a rule reads \"FOLDER uses FOLDER\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        CheckRun run = check(c.added, c.order);
        // Exactly 1, the script's own refusal; a shell that cannot find the script exits with
        // another code and does not pass for one.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

TEST_F(LayerCheck, AMissingOrderFails) {
    // Writes the tree directly, because check() would add the order file that has to be absent
    // here.
    for (const auto& [path, text] : kEngine) write(path, text);
    CheckRun run = runCheck(root);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("src/layers.txt: missing"), std::string::npos) << run.output;
}

// The link-level check over objects compiled from a small tree: each source of
// src/FOLDER/ becomes an object where the engine's build puts it, listed by folder
// in the build's engine-layers.txt (headers are only written).
class LinkCheck : public LayerCheck {
protected:
    // Compiles the sources, lists their objects and runs the check with the build.
    CheckRun checkLinks(const Files& sources, const char* order = kOrder) {
        write("src/layers.txt", order);
        // Every folder of the order needs to exist, or the script reports it as listed but gone.
        // The header creates those for which a case has no source.
        for (const char* folder : {"base", "model", "rows"}) write(std::string("src/") + folder + "/folder.h", "#pragma once\n");
        std::string manifest;
        // All files are written before the first one is compiled. The map is sorted by path, so in
        // a single pass src/model/factory.cpp would be compiled before the shape.h it includes
        // exists.
        for (const auto& [path, text] : sources) write(path, text);
        for (const auto& [path, text] : sources) {
            if (fs::path(path).extension() != ".cpp") continue;
            // The second part of the path is the folder, so each source has to lie below
            // src/FOLDER/: src/rows/table.cpp gives rows.
            const std::string folder = std::next(fs::path(path).begin())->string();   // src/FOLDER/...
            // For src/rows/table.cpp this is
            // build/CMakeFiles/tfengine_rows.dir/src/rows/table.cpp.o.
            const fs::path object = root / "build/CMakeFiles" / ("tfengine_" + folder + ".dir") / (path + ".o");
            fs::create_directories(object.parent_path());
            // No optimisation is asked for, so calls of small inline functions stay in the object
            // as symbols, which the cases with twice() and scale() rely on. The include path is
            // src/, so "model/shape.h" resolves as it does in the engine.
            const std::string compile = "'" TF_CXX_COMPILER "' -std=c++20 -I '" + (root / "src").string() + "' -c -o '" +
                                        object.string() + "' '" + (root / path).string() + "' 2>&1";
            // ADD_FAILURE records the failure and goes on; an ASSERT cannot be used in a function
            // that returns a value.
            if (std::system(compile.c_str()) != 0) ADD_FAILURE() << "does not compile: " << path;
            // One line for each object: its folder, a tab and the path of the object.
            manifest += folder + "\t" + object.string() + "\n";
        }
        write("build/engine-layers.txt", manifest);
        return runCheck(root, root / "build");
    }
};

// Shapes the model declares; the key function of Shape (its first virtual one) is
// defined where the source below says.
const char* const kShapeHeader = "#pragma once\nstruct Shape {\n    virtual ~Shape();\n    virtual int area() const;\n};\n";

TEST_F(LinkCheck, WhatAFolderMayUsePasses) {
    struct Case {
        const char* name;
        Files sources;
        const char* order = kOrder;
    };
    // A symbol is allowed if it is defined in the folder itself, in a lower one or in no listed
    // object at all, as puts is. A name that is also defined higher, like scale(), passes because
    // the user has a definition of its own. Creating a Shape in rows needs the class's virtual
    // table, which the compiler emits with the destructor, here in the model below.
    const std::vector<Case> cases = {
        {"a definition below, an inline one of the folder's own, and one outside the engine",
         {{"src/base/units.cpp", "int unitsPerInch() { return 1000; }\n"},
          {"src/model/record.cpp", "#include <cstdio>\nint unitsPerInch();\ninline int twice(int v) { return 2 * v; }\n"
                                   "int recordWidth() { std::puts(\"w\"); return twice(unitsPerInch()); }\n"}}},
        {"a name defined below and above alike",
         {{"src/base/units.cpp", "inline int scale() { return 2; }\nint baseScale() { return scale(); }\n"},
          {"src/rows/table.cpp", "inline int scale() { return 2; }\nint rowScale() { return scale(); }\n"},
          {"src/model/record.cpp", "inline int scale() { return 2; }\nint modelScale() { return scale(); }\n"}}},
        {"a class of the model whose virtual functions the model defines",
         {{"src/model/shape.h", kShapeHeader},
          {"src/model/shape.cpp", "#include \"shape.h\"\nShape::~Shape() {}\nint Shape::area() const { return 0; }\n"},
          {"src/rows/table.cpp", "#include \"model/shape.h\"\nShape* makeShape() { return new Shape; }\n"}}},
        {"two folders of one layer with a rule",
         {{"src/model/record.cpp", "int recordWidth() { return 1; }\n"},
          {"src/rows/table.cpp", "int recordWidth();\nint tableWidth() { return recordWidth(); }\n"}},
         "base\nmodel rows\nrows uses model\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        CheckRun run = checkLinks(c.sources, c.order);
        EXPECT_EQ(run.status, 0) << run.output;
        // As with the includes, an allowed tree has to pass without a word.
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(LinkCheck, AnUpwardDefinitionIsNamedWithItsUserAndWhereItLives) {
    struct Case {
        const char* name;
        Files sources;
        const char* order;
        std::string expected;
    };
    // None of these trees has an include that points upwards, so the refusal has to come from the
    // objects. In the second case factory.cpp sees only a header of its own folder, yet new Shape
    // refers to the virtual table, and that is emitted in src/rows/shape.cpp, where the destructor
    // is defined. The symbols are expected in readable C++ form, such as "rowCount()" and "vtable
    // for Shape".
    const std::vector<Case> cases = {
        {"a function declared low and defined high",
         {{"src/base/units.cpp", "int rowCount();\nint unitsOfRows() { return rowCount() * 2; }\n"},
          {"src/rows/table.cpp", "int rowCount() { return 3; }\n"}},
         kOrder, "src/base/units.cpp: uses rowCount(), defined only in src/rows/table.cpp: base may not use rows"},
        {"a class of the model whose virtual functions live higher",
         {{"src/model/shape.h", kShapeHeader},
          {"src/model/factory.cpp", "#include \"shape.h\"\nShape* makeShape() { return new Shape; }\n"},
          {"src/rows/shape.cpp", "#include \"model/shape.h\"\nShape::~Shape() {}\nint Shape::area() const { return 1; }\n"}},
         kOrder, "src/model/factory.cpp: uses vtable for Shape, defined only in src/rows/shape.cpp: model may not use rows"},
        {"two folders of one layer without a rule",
         {{"src/model/record.cpp", "int tableWidth();\nint recordWidth() { return tableWidth(); }\n"},
          {"src/rows/table.cpp", "int tableWidth() { return 1; }\n"}},
         "base\nmodel rows\n", "src/model/record.cpp: uses tableWidth(), defined only in src/rows/table.cpp: model may not use rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        CheckRun run = checkLinks(c.sources, c.order);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

// Goes through both failures in turn: first a build folder without the list, then a list that
// names an object which was never compiled. checkLinks() is not used, as it would create both.
TEST_F(LinkCheck, ABuildWithoutItsObjectListOrObjectsFails) {
    write("src/layers.txt", kOrder);
    write("src/base/units.cpp", "int unitsPerInch() { return 1000; }\n");
    fs::create_directories(root / "build");
    CheckRun run = runCheck(root, root / "build");
    EXPECT_EQ(run.status, 1);
    // The message is what identifies the refusal. The order also names model and rows, which this
    // tree does not have, so exit code 1 alone would not tell the reasons apart.
    EXPECT_NE(run.output.find("build/engine-layers.txt: missing"), std::string::npos) << run.output;

    write("build/engine-layers.txt", "base\t" + (root / "build/units.cpp.o").string() + "\n");
    run = runCheck(root, root / "build");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("units.cpp.o is not built"), std::string::npos) << run.output;
}

// Runs over the real source tree and its build folder, so the engine's objects and their list have
// to be built before this test; the test above shows that a missing one fails the check.
TEST(LayerCheckOfTheEngine, TheEngineKeepsItsOrder) {
    CheckRun run = runCheck(TF_SOURCE_DIR, TF_BINARY_DIR);
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
