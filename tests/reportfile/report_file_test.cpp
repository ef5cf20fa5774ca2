// Report files as independent readers see them: the definition file a compound-file
// reader lists and patches, the whole-report save with its entries and stream layouts,
// the argument list, the factories' choice of form, the loads through a binding and
// the data saves and copies with what they leave in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/text_buffer.h"
#include "host/shr/wstr.h"
#include "model/band_record.h"
#include "model/report_object.h"
#include "model/report_record.h"
#include "model/table_block.h"
#include "reportfile/held_elements.h"
#include "reportfile/tlr_file.h"
#include "reportfile/tlr_load.h"
#include "reportfile/tlr_operations.h"
#include "rows/data_buffer.h"
#include "rows/kept_arguments.h"
#include "storage/stg_roots.h"
#include "tabulaform.h"
#include "tests/host/file_size_limit.h"
#include "tests/reportfile/tlr_fixture.h"
#include "tests/tools/tlr_builder.h"
#include "tf_report_file.h"
#include "tf_storage.h"

namespace fs = std::filesystem;

namespace {

// A memory storage released with its holder.
struct Memory {
    // Stays null until the constructor body fills it; the destructor uses it unconditionally, so a
    // holder must be built over a creation that succeeds.
    IStorage* root = nullptr;
    // 0x1012 joins the standard storage mode bits for create (0x1000), exclusive sharing (0x10)
    // and read-write access (0x2).
    Memory() { tfCreateTempStorage(nullptr, 0x1012, 0, &root); }
    ~Memory() { root->lpVtbl->Release(root); }
    // Asks by opening the element as the given kind and releasing it at once, so nothing is held
    // open afterwards. The kind matters: a storage asked for with the default argument is opened
    // as a stream and does not count. Mode 0x10 is read access with exclusive sharing, the sharing
    // that compound storage asks for when an element is opened.
    bool has(const std::u16string& name, bool storage = false) const {
        if (storage) {
            IStorage* sub = nullptr;
            if (root->lpVtbl->OpenStorage(root, name.c_str(), nullptr, 0x10, nullptr, 0, &sub) != S_OK) return false;
            sub->lpVtbl->Release(sub);
            return true;
        }
        IStream* stream = nullptr;
        if (root->lpVtbl->OpenStream(root, name.c_str(), nullptr, 0x10, 0, &stream) != S_OK) return false;
        stream->lpVtbl->Release(stream);
        return true;
    }
};

// Saves the report whole into an own-layout file at the path.
int32_t saveWhole(TFReportRecord* record, const fs::path& path) { return tfSaveAsReportFile(record, u16(path).c_str()); }

// What the own-layout listing shows when all three buffers hold rows. The deleted and filtered
// entries depend on those rows: the primary-only save below lists neither kind. An element inside
// a storage is named by its path, as in "tfstg/tflookup". The order here carries no meaning, since
// both sides of a comparison are sorted.
const std::vector<std::string> kWholeEntries = {
    "stream FSInfo", "stream RSM", "stream data", "stream data_deleted", "stream data_filtered", "storage neststg",
    "storage nestdata_deleted", "storage nestdata_filtered", "stream object", "storage olestg",
    "stream original_data", "stream original_data_deleted", "stream original_data_filtered", "stream source",
    "storage tfstg", "stream tfstg/tflookup"};

// Takes its argument by value, so the shared constant list is copied and stays in its written
// order.
std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The save receives two descriptions of one report: the text, which becomes "source", and the
// compiled record, which becomes "object". Heights 20 and 37 then show which of them a load has
// used.
TEST(ReportFile, ADefinitionFileHoldsSourceObjectAndOleAndLoadsFromItsImageOrItsText) {
    const fs::path dir = scratchDir("definition");
    const fs::path file = dir / "report.tlr";
    FixtureReport report;
    // The text saved differs from the compiled report in its detail height, which tells
    // which of the two a load was built from.
    std::u16string text = definitionText(report.get());
    const size_t at = text.find(u"detail(height=20");
    // Must stop the test here: replacing at npos would throw instead of reporting a failed check.
    // The pattern is 16 characters long and gives way to another of 16, so the rest of the text
    // stays as it was.
    ASSERT_NE(at, std::u16string::npos);
    text.replace(at, 16, u"detail(height=37");
    ASSERT_EQ(tfSaveFile(u16(file).c_str(), text.c_str(), report.get(), 0, 0), 1);
    EXPECT_EQ(sorted(listElements(file, true)), sorted({"storage olestg", "stream object", "stream source"}));

    TFReportRecord* fromImage = tfLoadFile(u16(file).c_str(), nullptr);
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(fromImage->detailBand->height, 20);
    tfFree(fromImage);

    // Bytes 0 to 2 of the image are its "ZTF" mark and bytes 3 to 6 its four version digits. The
    // patch changes just those digits to 1050 and keeps the length, because olefile overwrites a
    // stream only with data of the same size. The image is then no longer taken, and the load must
    // compile the text, which gives height 37.
    const std::string patch = "import olefile; o = olefile.OleFileIO('" + file.string() +
                              "', write_mode=True); d = o.openstream('object').read(); "
                              "o.write_stream('object', d[:3] + b'1050' + d[7:]); o.close()";
    // An empty answer proves two things: the script printed nothing, errors included through 2>&1,
    // and it ended with status zero, since runCommand adds "(exit)" otherwise.
    ASSERT_EQ(runCommand("/usr/bin/python3 -c \"" + patch + "\" 2>&1"), "");
    TFReportRecord* fromText = tfLoadFile(u16(file).c_str(), nullptr);
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fromText->detailBand->height, 37);
    tfFree(fromText);
}

TEST(ReportFile, AFailedDefinitionSaveLeavesTheOldFile) {
    const fs::path dir = scratchDir("definition_failure");
    const fs::path file = dir / "report.tlr";
    FixtureReport report;
    const std::u16string text = definitionText(report.get());
    ASSERT_EQ(tfSaveFile(u16(file).c_str(), text.c_str(), report.get(), 0, 0), 1);
    const std::vector<uint8_t> before = fileBytes(file);
    // The padding alone is 20000 UTF-16 units, or 40000 bytes, so the new file cannot fit under
    // the limit of 4096 and the save must fail part way.
    std::u16string longer = text + std::u16string(20000, u' ');
    int16_t answer;
    {
        // The inner block ends the limit's life before the old file is read back and the directory
        // is counted.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        answer = tfSaveFile(u16(file).c_str(), longer.c_str(), report.get(), 0, 0);
    }
    // Success is 1, so zero and the negative answers alike count as a refusal here.
    EXPECT_LE(answer, 0);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a file was left beside";
}

// Two saves are compared, one with rows in each buffer and one with primary rows alone, because
// the buffers decide which entries are written. The full file is then loaded in two steps, the
// definition first and the rows after it.
TEST(ReportFile, AWholeSaveHoldsEveryEntryOfItsBuffersAndLoadsBack) {
    const fs::path dir = scratchDir("whole");
    FixtureReport full;
    full.fillStandard();
    // The answer counts primary rows: the standard filling has three of them, one filtered row and
    // one deleted row, and gives 3 rather than 5.
    EXPECT_EQ(saveWhole(full.get(), dir / "full.tlr"), 3);
    EXPECT_EQ(sorted(listElements(dir / "full.tlr", false)), sorted(kWholeEntries));

    FixtureReport primaryOnly;
    for (int32_t n : {1, 2}) primaryOnly.addRow(0, n);
    EXPECT_EQ(saveWhole(primaryOnly.get(), dir / "primary.tlr"), 2);
    EXPECT_EQ(sorted(listElements(dir / "primary.tlr", false)),
              sorted({"stream FSInfo", "stream RSM", "stream data", "storage neststg", "stream object",
                      "storage olestg", "stream original_data", "stream source", "storage tfstg",
                      "stream tfstg/tflookup"}));

    // A report file keeps no row states: the loaded rows are unchanged ones, with the
    // values and originals they had.
    TFReportRecord* loaded = tfLoadFile(u16(dir / "full.tlr").c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(tfLoadDataProg(u16(dir / "full.tlr").c_str(), loaded), 0);
    EXPECT_EQ(describeRows(loaded, 0, false),
              "[0 c0 1 row 1 1.5 2001-02-02 00:00:00 1.25][0 c0 2 changed was row 2 3 2002-03-03 00:00:00 2.25]"
              "[0 c0 3 row 3 4.5 2003-04-04 00:00:00 3.25]");
    // Kind 1 is the deleted buffer and kind 2 the filtered one. The row numbers, 5 and 4, differ
    // so that a swap of the two streams would show.
    EXPECT_EQ(describeRows(loaded, 1, false), "[0 c0 5 row 5 7.5 2005-06-06 00:00:00 5.25]");
    EXPECT_EQ(describeRows(loaded, 2, false), "[0 c0 4 row 4 6 2004-05-05 00:00:00 4.25]");
    EXPECT_EQ(tfGetTlrDataVersion(u16(dir / "full.tlr").c_str()), 110);
    tfFree(loaded);
}

// Checks "data" byte by byte: a 12-byte header, then 530 bytes for each column (524 for the name,
// 4 for the length, 1 for the type, 1 for the decimals), then the row count and the items of each
// row.
TEST(ReportFile, StreamsCarryTheirLayoutsField) {
    // A report of one char column with a 300-character name and a decimal.
    const std::u16string name(300, u'a');
    FixtureReport report(u"table(column=(type=char(9) name=" + name +
                         u" dbname=\"t.s\") column=(type=decimal(2) name=m dbname=\"t.m\") retrieve=\"select s, m from t\")");
    TFDataBuffer* rows = report.buffer(0);
    // Making row 1 in an empty buffer brings row 0 into being too, which is why the stream counts
    // two rows below. Row 0 gets one value and row 1 stays null throughout.
    rows->MakeRowAt(1);
    rows->PutItem(0, 1, u"abc");
    Memory storage;
    // The order of the two calls matters. The call without a report lays down the empty structure,
    // and the save of rows that follows needs its "neststg": a bare storage answers -8, as the
    // last test shows.
    ASSERT_EQ(tfSaveDataStorageBody(storage.root, nullptr), 0);
    ASSERT_EQ(tfSaveDataStorageBody(storage.root, report.get()), 0);
    const std::vector<uint8_t> data = streamBytes(storage.root, u"data");
    // The least size is 12 + 1590 + 4 = 1606 bytes; stopping here keeps the fixed offsets below
    // inside the vector.
    ASSERT_GE(data.size(), 12u + 3 * 530 + 4);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 6), "DAT110");
    EXPECT_EQ(data[6], 0);
    EXPECT_EQ(data[7], 0) << "no arguments, no list";
    // Three columns for two declared ones: column 0 is written as well, with an empty name.
    EXPECT_EQ(u32At(data, 8), 3u);
    // Column 0: an empty name, length 26, type 17, no decimals.
    EXPECT_TRUE(std::all_of(data.begin() + 12, data.begin() + 12 + 524, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(u32At(data, 12 + 524), 26u);
    EXPECT_EQ(data[12 + 528], 17);
    EXPECT_EQ(data[12 + 529], 0);
    // Column 1: the name cut to 261 units and terminated, length 10, type 1.
    const size_t column1 = 12 + 530;
    // Unit 260 is the last one kept of the 300 and unit 261 is the terminator, which makes 262
    // units, or the 524 bytes of the name field.
    EXPECT_EQ(u16At(data, column1 + 2 * 260), u'a');
    EXPECT_EQ(u16At(data, column1 + 2 * 261), 0);
    EXPECT_EQ(u32At(data, column1 + 524), 10u);
    EXPECT_EQ(data[column1 + 528], 1);
    const size_t column2 = column1 + 530;
    EXPECT_EQ(data[column2 + 528], 10);
    EXPECT_EQ(data[column2 + 529], 2);
    // The columns end at 12 + 3 * 530 = 1602, where the four-byte row count begins.
    size_t at = column2 + 530;
    EXPECT_EQ(u32At(data, at), 2u);
    at += 4;
    // Items follow one another in column order, each after a four-byte length. Column 0 and the
    // decimal are null, marked by a length of FFFFFFFF with no bytes after it. The text has length
    // 8: three letters and a terminator of two bytes each. That makes 4 + 12 + 4 = 20 bytes.
    const std::vector<uint8_t> row0 = {0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0,
                                       0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + long(at), data.begin() + long(at + row0.size())), row0);
    at += row0.size();
    const std::vector<uint8_t> row1(12, 0xFF);
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + long(at), data.end()), row1) << "a null item is its length alone";

    // A definition of 10 characters is a "source" of 20 bytes.
    Memory definition;
    ASSERT_EQ(tfSaveStorage(definition.root, u"0123456789", report.get(), 0, 0), 1);
    EXPECT_EQ(streamBytes(definition.root, u"source").size(), 20u);
    EXPECT_TRUE(definition.has(u"RSM"));
    EXPECT_TRUE(definition.has(u"olestg", true));
}

// Uses a report without rows, so that the list starts right after the row count and its bytes can
// be compared through to the end of the stream.
TEST(ReportFile, TheArgumentListFollowsThePrimaryRows) {
    FixtureReport report(u"table(column=(type=long name=n dbname=\"t.n\") retrieve=\"select n from t where s = :a\""
                         u" arguments=((\"a\", string) (\"b\", numberlist)))");
    const double one = 1;
    const TFKeptArgument arguments[2] = {{1, 0xFFFF, const_cast<char16_t*>(u"abc")}, {2, 0, const_cast<double*>(&one)}};
    tfSetKeptArguments(report.get(), arguments, 2);
    Memory storage;
    ASSERT_EQ(tfSaveDataStorageBody(storage.root, nullptr), 0);
    ASSERT_EQ(tfSaveDataStorageBody(storage.root, report.get()), 0);
    const std::vector<uint8_t> data = streamBytes(storage.root, u"data");
    // Byte 7 of the header tells whether an argument list follows; the report without arguments in
    // the test above has 0 here.
    EXPECT_EQ(data[7], 1);
    const size_t at = 12 + 2 * 530 + 4;
    // A two-byte count, then for each argument its type, a two-byte field, a four-byte length and
    // the value. The string takes 1 + 2 + 4 + 8 = 15 bytes. The second argument holds a number in
    // memory, yet its entry is 7 bytes ending in the null length, so it comes back without a
    // value.
    const std::vector<uint8_t> list = {2, 0, 1, 0xFF, 0xFF, 8, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0,
                                       2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + long(at), data.end()), list);

    // Read back, the string is the table's again.
    FixtureReport again(u"table(column=(type=long name=n dbname=\"t.n\") retrieve=\"select n from t where s = :a\""
                        u" arguments=((\"a\", string) (\"b\", numberlist)))");
    EXPECT_EQ(tfLoadDataStorage(storage.root, again.get(), 0), 0);
    ASSERT_EQ(again.get()->table->keptArgumentCount, 2);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(again.get()->table->keptArguments[0].value)), u"abc");
    EXPECT_EQ(again.get()->table->keptArguments[1].value, nullptr);
}

TEST(ReportFile, FactoriesChooseTheFormByTheFileInformationOrTheImage) {
    // A file information block of 132 bytes whose first byte repeats that length and whose byte 2
    // carries the version. One byte is enough for the versions used here, 99 and 110.
    auto withInfo = [](uint16_t version) {
        std::vector<uint8_t> info(132, 0);
        info[0] = 132;
        info[2] = uint8_t(version);
        return info;
    };
    // The first 12 bytes of an image: the mark, four digits and five zeros. The zeros are added by
    // count because a string literal would be cut at the first of them.
    auto withImage = [](const std::string& digits) {
        std::string header = "ZTF" + digits + std::string(5, '\0');
        return std::vector<uint8_t>(header.begin(), header.end());
    };
    struct Case {
        const char* what;
        const char16_t* stream;
        std::vector<uint8_t> bytes;
        bool ansi;
    } cases[] = {
        {"information version 99", u"FSInfo", withInfo(99), true},
        {"information version 110", u"FSInfo", withInfo(110), false},
        {"image version 1000", u"object", withImage("1000"), false},
        {"image version 0999", u"object", withImage("0999"), true},
    };
    // Each storage gets a single stream, so the choice can rest on nothing else. The image
    // versions 0999 and 1000 stand on either side of the boundary: 1000 itself already selects the
    // wide form.
    for (const Case& c : cases) {
        Memory storage;
        putStream(storage.root, c.stream, c.bytes);
        TFTLRFile* file = nullptr;
        ASSERT_EQ(tfNewTLRFileForIStorage(storage.root, &file), S_OK) << c.what;
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->ansi(), c.ansi) << c.what;
        file->Discard();
    }
    Memory empty;
    TFTLRFile* none = nullptr;
    // With neither stream present there is nothing to choose by, and the factory fails instead of
    // falling back to one of the forms.
    EXPECT_EQ(tfNewTLRFileForIStorage(empty.root, &none), E_FAIL);

    // The 8-bit form writes nothing.
    FixtureReport report;
    report.addRow(0, 1);
    TFAnsiTLRFile ansi;
    Memory target;
    TFHeldStorage wrapper = tfBorrowStorage(target.root);
    TFHeldStream data = tfMakeStream(wrapper.get(), u"data");
    EXPECT_EQ(ansi.WriteData(data.get(), report.get()->reportObject, report.buffer(0)->rows(), 1, 0, false), 1);
    // The stream has to be closed first, because streamBytes opens it again with exclusive
    // sharing. The write answered 1 all the same, so only the stream's content shows that nothing
    // was stored.
    data.reset();
    EXPECT_TRUE(streamBytes(target.root, u"data").empty());
}

TEST(ReportFile, TheOlderFormCompilesItsTextAndRefusesADamagedLookup) {
    // The 8-bit form: file information version 99 and a definition text in code page
    // 1252, whose column name holds a character of the upper half.
    const std::string text =
        "release 11;\r\ndetail(height=20)\r\ntable(column=(type=long name=caf\xE9 dbname=\"t.n\")"
        " retrieve=\"select n from t\")";
    std::vector<uint8_t> info(132, 0);
    info[0] = 132;
    info[2] = 99;
    // Builds a lookup of 48 bytes: a four-byte 1, a name field of 42 bytes and a two-byte 1.
    // Terminated, the field is five letters and 37 zeros; otherwise letters fill it to its last
    // byte and leave no room for an end.
    auto lookup = [](bool terminated) {
        std::vector<uint8_t> bytes = {1, 0, 0, 0};
        for (int i = 0; i < 42; ++i) bytes.push_back(terminated && i >= 5 ? 0 : 'c');
        bytes.insert(bytes.end(), {1, 0});
        return bytes;
    };
    for (bool terminated : {true, false}) {
        const fs::path dir = scratchDir(terminated ? "ansi" : "ansi_damaged");
        IStorage* root = nullptr;
        ASSERT_EQ(ZVStgCreateDocfile(u16(dir / "old.tlr").c_str(), 0x1012, 0, &root), S_OK);
        putStream(root, u"FSInfo", info);
        putStream(root, u"source", std::vector<uint8_t>(text.begin(), text.end()));
        // Files of this form carry images older than this engine takes.
        const std::string image = std::string("ZTF0900") + std::string(5, '\0');
        putStream(root, u"object", std::vector<uint8_t>(image.begin(), image.end()));
        IStorage* children = nullptr;
        ASSERT_EQ(root->lpVtbl->CreateStorage(root, u"tfstg", 0x1012, 0, 0, &children), S_OK);
        putStream(children, u"tflookup", lookup(terminated));
        // The child is released before its parent is committed, and the root before the load,
        // since mode 0x1012 holds the file exclusively.
        children->lpVtbl->Release(children);
        ASSERT_EQ(root->lpVtbl->Commit(root, 0), S_OK);
        root->lpVtbl->Release(root);
        TFReportRecord* loaded = tfLoadFile(u16(dir / "old.tlr").c_str(), nullptr);
        // The damaged lookup makes the whole load fail, although the definition text is the same
        // one that compiles in the other round.
        if (!terminated) {
            EXPECT_EQ(loaded, nullptr) << "a lookup name without its terminator";
            continue;
        }
        ASSERT_NE(loaded, nullptr);
        // The single byte E9 of code page 1252 has become the character U+00E9, so the text was
        // converted by its code page and not read as UTF-8. Column 1 is the first declared column.
        EXPECT_EQ(zvshrUtf16ToUtf8(loaded->table->columns[1].name), "caf\u00e9");
        tfFree(loaded);
    }
}

// A report loaded from a file is bound to it; one compiled from text is not. The calls below run
// on both, because the binding decides whether a missing element is an error.
TEST(ReportFile, ChildDefinitionsAndDataStreamsAreFoundThroughTheBinding) {
    const fs::path dir = scratchDir("binding");
    FixtureReport report;
    report.fillStandard();
    ASSERT_EQ(saveWhole(report.get(), dir / "r.tlr"), 3);
    // Not loaded from a file: nothing to look in.
    EXPECT_EQ(tfLoadTF(report.get(), u"child"), nullptr);
    TFReportRecord* loaded = tfLoadFile(u16(dir / "r.tlr").c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(tfLoadTF(loaded, u"child"), nullptr) << "no such child in the lookup";

    // A bound report needs "data"; an unbound one reads nothing without it.
    Memory noData;
    EXPECT_EQ(tfLoadDataStorage(noData.root, loaded, 0), -8);
    EXPECT_EQ(tfLoadDataStorage(noData.root, report.get(), 0), 0);
    // The unbound load that found no stream answered 0 and left the three rows where they were.
    EXPECT_EQ(report.buffer(0)->rowCount(), 3u);
    tfFree(loaded);
}

TEST(ReportFile, DataSavesAndCopiesLeaveWhatTheySayAndNothingOnFailure) {
    const fs::path dir = scratchDir("data_saves");
    const fs::path file = dir / "d.tlr";
    FixtureReport report;
    report.fillStandard();
    ASSERT_EQ(saveWhole(report.get(), file), 3);

    // Without a window the empty structure, committed.
    EXPECT_EQ(tfSaveData(u16(file).c_str(), nullptr), 0);
    IStorage* root = nullptr;
    // 0x20 opens for reading and denies writing to others. The root is released before the next
    // save, which has to write the same file.
    ASSERT_EQ(ZVStgOpenStorage(u16(file).c_str(), nullptr, 0x20, nullptr, 0, &root), S_OK);
    // The rows saved earlier are gone: "data" is now four zero bytes, too short for a "DAT110"
    // header, and the version query therefore answers -1.
    EXPECT_EQ(streamBytes(root, u"data"), std::vector<uint8_t>(4, 0));
    root->lpVtbl->Release(root);
    EXPECT_EQ(tfGetTlrDataVersion(u16(file).c_str()), -1);

    // A copy from a source without "neststg" copies "data".
    const fs::path source = dir / "source.tlr";
    ASSERT_EQ(ZVStgCreateDocfile(u16(source).c_str(), 0x1012, 0, &root), S_OK);
    putStream(root, u"data", {1, 2, 3});
    root->lpVtbl->Commit(root, 0);
    root->lpVtbl->Release(root);
    EXPECT_EQ(tfSaveDataCopy(u16(file).c_str(), u16(source).c_str(), nullptr, 0), 0);
    ASSERT_EQ(ZVStgOpenStorage(u16(file).c_str(), nullptr, 0x20, nullptr, 0, &root), S_OK);
    EXPECT_EQ(streamBytes(root, u"data"), std::vector<uint8_t>({1, 2, 3}));
    root->lpVtbl->Release(root);

    // A copy from a missing source leaves the destination byte for byte.
    const std::vector<uint8_t> before = fileBytes(file);
    EXPECT_EQ(tfSaveDataCopy(u16(file).c_str(), u16(dir / "missing.tlr").c_str(), nullptr, 0), -8);
    EXPECT_EQ(fileBytes(file), before);

    // A data save whose file cannot be written leaves it too.
    ASSERT_EQ(saveWhole(report.get(), file), 3);
    const std::vector<uint8_t> whole = fileBytes(file);
    int16_t answer;
    {
        FileSizeLimit limit(2048);
        ASSERT_TRUE(limit.active());
        answer = tfSaveDataBody(u16(file).c_str(), report.get());
    }
    EXPECT_EQ(answer, -8);
    EXPECT_EQ(fileBytes(file), whole);

    // The child library goes into a file that has none, committed.
    const fs::path definitionOnly = dir / "definition.tlr";
    const std::u16string text = definitionText(report.get());
    ASSERT_EQ(tfSaveFile(u16(definitionOnly).c_str(), text.c_str(), report.get(), 0, 0), 1);
    // The report has no child reports, yet the save still adds "tfstg" with its lookup; the three
    // entries of the definition stay beside them.
    EXPECT_EQ(tfSaveObjectsBody(u16(definitionOnly).c_str(), report.get()), 0);
    EXPECT_EQ(sorted(listElements(definitionOnly, true)),
              sorted({"storage olestg", "stream object", "stream source", "storage tfstg", "stream tfstg/tflookup"}));

    // Between storages the copy carries the children's, child library's and OLE storages.
    Memory from, to;
    ASSERT_EQ(tfSaveReportToStorage(from.root, report.get(), true), 3);
    // The target starts empty: the copy makes the storages itself and, unlike a save of rows, does
    // not need "neststg" to be there.
    EXPECT_EQ(tfSaveDataCopyStorage(to.root, from.root, nullptr, 0), 0);
    EXPECT_EQ(streamBytes(to.root, u"data"), streamBytes(from.root, u"data"));
    for (const char16_t* name : {u"neststg", u"tfstg", u"olestg"}) EXPECT_TRUE(to.has(name, true)) << zvshrUtf16ToUtf8(name);
    // A storage without "neststg" takes no rows.
    Memory bare;
    EXPECT_EQ(tfSaveDataStorageBody(bare.root, report.get()), -8);
}

} // namespace
