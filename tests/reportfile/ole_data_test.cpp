// OLE objects' data in report files: each object's stream in "olestg" as an
// independent reader of the file layout sees it, and the data given back to the
// object, and to its container, when the file is loaded.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "control/windowless_report.h"
#include "host/vm/ole_container.h"
#include "model/band_record.h"
#include "model/object_record.h"
#include "model/ole_hooks.h"
#include "model/report_record.h"
#include "nested/nested_retrieve.h"
#include "reportfile/tlr_operations.h"
#include "tabulaform.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tf_library.h"
#include "tf_report_file.h"

namespace fs = std::filesystem;

namespace {

std::u16string oleReport(const std::u16string& index) {
    return u"release 11;\r\ntabulaform(units=1)\r\ndetail(height=40)\r\n"
           u"table(column=(type=long name=id dbname=\"t.id\"))\r\n"
           u"ole(name=pic band=detail x=\"1\" y=\"2\" height=\"30\" width=\"60\" clientname=\"pic\" " +
           index + u")\r\n";
}

TFOleRecord* oleOf(TFReportRecord* record) {
    for (TFObjectRecord* o = record->detailBand->firstObject; o; o = o->next)
        if (o->kind == TF_OBJ_OLE) return reinterpret_cast<TFOleRecord*>(o);
    return nullptr;
}

std::vector<uint8_t> block(const std::string& text) {
    std::vector<uint8_t> out(4 + text.size());
    const auto n = uint32_t(text.size());
    std::memcpy(out.data(), &n, 4);
    std::memcpy(out.data() + 4, text.data(), text.size());
    return out;
}

std::string hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The "stream olestg/..." lines of the file as the layout's own reader lists them.
std::vector<std::string> oleStreams(const fs::path& file) {
    std::istringstream lines(runCommand("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/stg_dump.py '" + file.string() +
                                        "' 2>&1"));
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("stream olestg/", 0) == 0) out.push_back(line);
    return out;
}

TEST(OleReportFile, EachObjectsDataTravelInItsStreamAndComeBackToItsContainer) {
    const fs::path dir = scratchDir("ole_data");
    const std::string data = "Tabulaform.Picture\nframed";
    // With an index of its own, and without one: the object then takes index 1, so
    // that the written definition names the stream its data are in.
    for (const char16_t* index : {u"binaryindex=3", u""}) {
        const fs::path file = dir / "ole.tlr";
        fs::remove(file);
        {
            TFReportRecord* record = tfCompile(oleReport(index).c_str(), nullptr, nullptr, 0);
            ASSERT_NE(record, nullptr);
            const std::vector<uint8_t> stored = block(data);
            ASSERT_EQ(tfOleLoadData(record, oleOf(record), stored.data()), 1);
            EXPECT_GE(tfSaveAsReportFile(record, u16(file).c_str()), 0);
            tfFree(record);
        }
        EXPECT_TRUE(zvvmOleContainers().empty());
        const std::string expectedIndex = *index ? "3" : "1";
        const std::vector<std::string> streams = oleStreams(file);
        ASSERT_EQ(streams.size(), 1u) << runCommand("/usr/bin/python3 " TF_SOURCE_DIR "/tests/tools/stg_dump.py '" +
                                                    file.string() + "'");
        EXPECT_EQ(streams[0], "stream olestg/ole_" + expectedIndex + " " + std::to_string(block(data).size()) + " " +
                                  hex(block(data)));

        TFReportRecord* loaded = tfLoadFile(u16(file).c_str(), nullptr);
        ASSERT_NE(loaded, nullptr);
        TFOleRecord* ole = oleOf(loaded);
        ASSERT_NE(ole, nullptr);
        EXPECT_EQ(std::to_string(ole->binaryIndex), expectedIndex);
        ASSERT_NE(ole->binaryData, nullptr);
        const std::vector<uint8_t> kept(ole->binaryData, ole->binaryData + 4 + data.size());
        EXPECT_EQ(kept, block(data));
        ASSERT_EQ(zvvmOleContainers().size(), 1u);
        EXPECT_EQ(zvvmOleContainerState(zvvmOleContainers().front()).progId, u"Tabulaform.Picture");
        tfFree(loaded);
        EXPECT_TRUE(zvvmOleContainers().empty());
    }
    fs::remove_all(dir);
}

TEST(OleReportFile, TheOleSaveAndLoadReachAnExistingFile) {
    const fs::path dir = scratchDir("ole_save");
    const fs::path file = dir / "ole.tlr";
    TFReportRecord* record = tfCompile(oleReport(u"").c_str(), nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    ASSERT_GE(tfSaveAsReportFile(record, u16(file).c_str()), 0);
    EXPECT_TRUE(oleStreams(file).empty());   // no data, no stream
    const std::vector<uint8_t> stored = block("Tabulaform.Text\nnew");
    tfOleLoadData(record, oleOf(record), stored.data());
    EXPECT_EQ(tfSaveOleBody(u16(file).c_str(), record), 0);
    EXPECT_EQ(oleStreams(file).size(), 1u);
    tfFree(record);

    // The data load gives a report of the same definition the object's data.
    record = tfCompile(oleReport(u"binaryindex=1").c_str(), nullptr, nullptr, 0);
    ASSERT_NE(record, nullptr);
    tfLoadDataOle(u16(file).c_str(), record);
    ASSERT_NE(oleOf(record)->binaryData, nullptr);
    ASSERT_EQ(zvvmOleContainers().size(), 1u);
    EXPECT_EQ(zvvmOleContainerState(zvvmOleContainers().front()).progId, u"Tabulaform.Text");
    tfFree(record);
    fs::remove_all(dir);
}

// A nested child's OLE data travel in the file's "olestg" under the child's number in
// the library of child definitions, and come back to the child's container when the
// child is loaded from the file.
TEST(OleReportFile, ANestedChildsObjectsKeepTheirDataUnderTheChildsNumber) {
    const fs::path dir = scratchDir("ole_child");
    const std::u16string library = u16(dir / "kids.tfl");
    const fs::path file = dir / "parent.tlr";
    const std::string data = "Tabulaform.Picture\nchild";
    {
        // The child without an index of its own: it takes one when its data are saved.
        TFReportRecord* kid = tfCompile((oleReport(u"") + u"data(1, 2)\r\n").c_str(), nullptr, nullptr, 0);
        ASSERT_NE(kid, nullptr);
        const std::vector<uint8_t> stored = block(data);
        ASSERT_EQ(tfOleLoadData(kid, oleOf(kid), stored.data()), 1);
        ASSERT_EQ(tfSaveLibrary(kid, library.c_str(), u"kid.tfo"), 1);
        tfFree(kid);
    }
    {
        TFReportRecord* parent = tfCompile(
            u"release 11;\r\ndetail(height=60)\r\ntable(column=(type=long name=id dbname=\"id\"))\r\n"
            u"data(1)\r\nreport(band=detail x=\"0\" y=\"4\" height=\"40\" width=\"100\" dataobject=\"kid\")\r\n",
            nullptr, nullptr, 0);
        ASSERT_NE(parent, nullptr);
        ASSERT_EQ(tfSetUpWindowless(parent), 1);
        const char16_t* names[] = {library.c_str()};
        ASSERT_EQ(tfSetLibrary(parent, names, 1), 0);
        TFObjectRecord* nested = parent->detailBand->firstObject;
        while (nested && nested->kind != TF_OBJ_REPORT) nested = nested->next;
        ASSERT_NE(nested, nullptr);
        ASSERT_EQ(tfRetrieveNestedChildren(parent, nested, 0, true), 1);
        EXPECT_GE(tfSaveAsReportFile(parent, u16(file).c_str()), 0);
        tfFree(parent);
    }
    EXPECT_TRUE(zvvmOleContainers().empty());
    fs::remove(library);
    EXPECT_EQ(oleStreams(file), std::vector<std::string>{"stream olestg/ole_1_1 " + std::to_string(block(data).size()) +
                                                         " " + hex(block(data))});

    TFReportRecord* loaded = tfLoadFile(u16(file).c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(zvvmOleContainers().empty());
    TFReportRecord* child = tfLoadTF(loaded, u"kid");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(oleOf(child), nullptr);
    EXPECT_EQ(oleOf(child)->binaryIndex, 1);
    ASSERT_EQ(zvvmOleContainers().size(), 1u);
    EXPECT_EQ(zvvmOleContainerState(zvvmOleContainers().front()).progId, u"Tabulaform.Picture");
    tfFree(child);
    tfFree(loaded);
    EXPECT_TRUE(zvvmOleContainers().empty());
    fs::remove_all(dir);
}

}  // namespace
