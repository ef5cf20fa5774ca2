// The import entry of the front end: the importer by the request's flags or the
// name's extension, the extension added to a name that names no file, and the
// answers for what it cannot import.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/clipboard.h"
#include "tests/import/import_fixture.h"
#include "tests/tools/scratch_dir.h"
#include "tf_save_rows.h"
#include "web/import_file.h"

namespace {

const char16_t* const kTable =
    u"table(column=(type=char(10) name=a dbname=\"a\") column=(type=long name=b dbname=\"b\"))\r\n";

class ImportFile : public testtools::ScratchDirTest {
protected:
    ImportFile() : ScratchDirTest("import_file_") {}
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    int32_t import(RowsReport& into, const std::string& name, int32_t flags) {
        const std::u16string file = path(name);
        const TFImportRequest request{file.c_str(), flags};
        return tfImportFile(into.get(), 0, &request);
    }
    RowsReport report{kTable};
};

TEST_F(ImportFile, TheFlagsOrTheExtensionPickTheImporter) {
    write("rows.csv", "x,1\r\n\"y,z\",2\r\n");
    write("rows.txt", "t\t3\r\n");
    const struct {
        const char* name;
        int32_t flags;
        int32_t answer;
    } cases[] = {
        {"rows.csv", 0x0808, 2},   // CSV by its flag
        {"rows.csv", 0x0004, 2},   // by the extension
        {"rows.txt", 0x0004, 1},
        {"rows.txt", 0x0008, 1},   // a file kind alone reads tab-separated text
        {"rows", 0x0108, 1},       // no file "rows": the text importer's ".txt" is added
        {"rows", 0x0808, 2},
        {"rows", 0x0004, -8},      // by extension without one
        {"rows.doc", 0x0004, -8},
        {"rows.txt", 0x0003, -3},  // no importer for the kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.flags));
        RowsReport fresh(kTable);
        EXPECT_EQ(import(fresh, c.name, c.flags), c.answer);
        EXPECT_EQ(fresh.primary()->rowCount(), uint32_t(std::max(c.answer, 0)));
    }
}

TEST_F(ImportFile, RowsAreAppendedAndTheClipboardIsASource) {
    write("rows.csv", "x,1\r\n\"y,z\",2\r\n");
    ASSERT_EQ(import(report, "rows.csv", 0x0808), 2);
    pfSetClipboardText(u"c\t9\r\n");
    const TFImportRequest clipboard{nullptr, 0x0101};
    EXPECT_EQ(tfImportFile(report.get(), 0, &clipboard), 1);
    EXPECT_EQ(rowTexts(report), (std::vector<std::string>{"x|1", "y,z|2", "c|9"}));
    // Without a request the import dialog would ask; it is not there.
    EXPECT_EQ(tfImportFile(report.get(), 0, nullptr), 0);
    EXPECT_EQ(tfImportFile(nullptr, 0, &clipboard), -5);
}

}  // namespace
